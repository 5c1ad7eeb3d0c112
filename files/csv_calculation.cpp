#include "files/csv_calculation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "files/output_buffer.h"
#include "model/corruption_computation.h"

namespace {

// The columns a header may name: the inputs, then the results. A misspelt column is also
// recognised by its option's spelling ("closer" for closer_cities).
constexpr std::size_t kInputColumns = kCityFields.size();
constexpr auto kKnownColumns = [] {
    std::array<KnownColumn, kInputColumns + kResultColumns.size()> columns{};
    for (std::size_t i = 0; i < kInputColumns; ++i)
        columns[i] = {kCityFields[i].column, OptionSpelling(kCityFields[i])};
    for (std::size_t i = 0; i < kResultColumns.size(); ++i)
        columns[kInputColumns + i] = {kResultColumns[i].name, {}};
    return columns;
}();

// A header cell that names an input, and the field it fills.
struct InputColumn {
    std::size_t nCell;
    const CityField* field;
};

// A header cell that names a result, written over with it.
struct ResultCell {
    std::size_t nCell;
    const ResultColumn* result;
};

struct Header {
    std::vector<InputColumn> inputs;
    std::vector<ResultCell> results; // in the order of the cells
    std::vector<const ResultColumn*> appended;
    std::size_t nCells = 0;
    char separator = ',';
    std::string lineEnd;
};

std::string ListOfInputColumns() {
    return ListedWords(std::span(kKnownColumns).first(kInputColumns), " and ",
                       [](const KnownColumn& column) { return column.name; });
}

// Binds the known columns of the header. A header that names no input is refused: every
// row would be worked out from the initial values, which is never what was meant.
bool ReadHeader(const CsvReader& reader, Header& header, std::string& message,
                const std::function<void(std::string_view)>& warn) {
    std::vector<std::size_t> named;
    if (!MatchHeader(reader, kKnownColumns, named, message, warn))
        return false;
    header.nCells = named.size();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i] < kInputColumns)
            header.inputs.push_back({i, &kCityFields[named[i]]});
        else if (named[i] < kKnownColumns.size())
            header.results.push_back({i, &kResultColumns[named[i] - kInputColumns]});
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
        if (std::find(named.begin(), named.end(), kInputColumns + i) == named.end())
            header.appended.push_back(&kResultColumns[i]);
    }
    if (header.inputs.empty()) {
        message = Joined({AtLine(reader.RowLine()),
                          "the header names no input column; the columns read are ",
                          ListOfInputColumns()});
        return false;
    }
    header.separator = reader.Separator();
    header.lineEnd = reader.LineEnd().empty() ? "\n" : reader.LineEnd();
    return true;
}

void WriteHeader(const CsvReader& reader, const Header& header, CsvWriter& writer) {
    if (reader.HadByteOrderMark())
        writer.Raw("\xEF\xBB\xBF");
    writer.Raw(reader.RowText());
    for (const ResultColumn* result : header.appended) {
        writer.Raw(std::string_view(&header.separator, 1));
        writer.Raw(result->name);
    }
    writer.Raw(header.lineEnd);
}

// The row with the cells of the result columns it has written over with the results, and
// the others appended; the rest is written as it came.
void WriteRow(const CsvReader& reader, const Header& header, const CorruptionResults& results,
              CsvWriter& writer) {
    std::array<CsvWriter::Replacement, kResultColumns.size()> replaced;
    for (std::size_t i = 0; i < header.results.size(); ++i)
        replaced[i] = {reader.Cells()[header.results[i].nCell],
                       results.*header.results[i].result->value};
    std::array<int, kResultColumns.size()> appended;
    for (std::size_t i = 0; i < header.appended.size(); ++i)
        appended[i] = results.*header.appended[i]->value;
    writer.RowOver(reader.RowText(), std::span(replaced).first(header.results.size()),
                   std::span(appended).first(header.appended.size()));
}

// Reads the bound cells of the current row into the record. The row and its cells are held
// in locals: the stores into the record could otherwise make the compiler reload them.
bool ReadRecord(const CsvReader& reader, const std::vector<InputColumn>& inputs,
                CCorruptionRecord& record, std::string& message) {
    const char* const row = reader.RowText().data();
    const CsvCell* const cells = reader.Cells().data();
    for (const InputColumn& column : inputs) {
        const CsvCell cell = cells[column.nCell];
        const std::size_t nQuote = cell.bQuoted ? 1 : 0;
        const std::string_view value(row + cell.nBegin + nQuote,
                                     cell.nEnd - cell.nBegin - 2 * nQuote);
        const CityField& field = *column.field;
        int nValue = 0;
        if (!ParseFieldValue(field, value, nValue)) {
            message = AtCell(reader.CellLine(column.nCell), field.column) +
                      DescribeRefusedValue(field, value);
            return false;
        }
        record.*field.member = nValue;
    }
    return true;
}

} // namespace

CsvOutcome CalculateCsv(CsvReader& reader, OutputBuffer& output, std::string& message,
                        const std::function<void(std::string_view)>& warn) {
    CsvStatus status = ReadHeaderRow(reader, kKnownColumns);
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return CsvOutcome::BadInput;
    }
    if (status == CsvStatus::End) {
        message = kEmptyInput;
        return CsvOutcome::BadInput;
    }
    Header header;
    if (!ReadHeader(reader, header, message, warn))
        return CsvOutcome::BadInput;
    CsvWriter writer(output, header.separator, header.lineEnd);
    WriteHeader(reader, header, writer);

    while ((status = reader.ReadRow()) == CsvStatus::Row) {
        if (reader.Cells().size() != header.nCells) {
            message = RaggedRow(reader.RowLine(), reader.Cells().size(), header.nCells);
            return output.Flush() ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
        }
        CCorruptionRecord record;
        if (!ReadRecord(reader, header.inputs, record, message))
            return output.Flush() ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
        WriteRow(reader, header, Compute(record), writer);
    }
    const bool bWritten = output.Flush();
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return bWritten ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
    }
    return bWritten ? CsvOutcome::Done : CsvOutcome::WriteFailed;
}

#include "files/csv_calculation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

// The most digits ReadShortDigits reads: a word of four bytes.
constexpr std::uint32_t kShortDigits = 4;

// A header cell that names an input, the field it fills, and how its common value, a few
// plain digits in the field's range, is read quickly.
struct InputColumn {
    std::size_t nCell;
    const CityField* field;
    int CCorruptionRecord::*member;
    std::uint32_t nMaxDigits; // at most kShortDigits
    FieldRange range;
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
        if (named[i] < kInputColumns) {
            const CityField& field = kCityFields[named[i]];
            const auto nMaxDigits = std::min<std::uint32_t>(MaxPlainDigits(field), kShortDigits);
            header.inputs.push_back({i, &field, field.member, nMaxDigits, field.range});
        } else if (named[i] < kKnownColumns.size())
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

// The value of a cell of 1 to kShortDigits plain digits, read from one word without a loop
// (the row's slack makes reading past a short cell safe); false for any other cell. The
// digits are moved to the top of the word, so that the missing ones read as leading zeros,
// checked all at once, and summed in pairs.
bool ReadShortDigits(const char* p, std::uint32_t nLength, int& nValue) {
    static_assert(CsvReader::kReadableAfterRow >= kShortDigits);
    const auto byte = [p](int i) { return std::uint32_t{static_cast<unsigned char>(p[i])}; };
    // The first byte lowest, whatever the machine's byte order; compilers make it one load.
    const std::uint32_t word = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    // Only '0' to '9' become 0 to 9; every byte of the cell must be at most 9.
    const std::uint32_t digits = (word ^ 0x30303030u) << (8 * (kShortDigits - nLength));
    if (((((digits & 0x7F7F7F7Fu) + 0x76767676u) | digits) & 0x80808080u) != 0)
        return false;
    const std::uint32_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
    nValue = static_cast<int>((pairs * 100 + (pairs >> 16)) & 0xFFFFu);
    return true;
}

// Reads a cell that is not a few plain digits in range into the record: quoted, a level's
// name, or a value to refuse with a message naming its line and column.
[[gnu::noinline]] bool ReadOtherValue(const CsvReader& reader, const InputColumn& column,
                                      CCorruptionRecord& record, std::string& message) {
    const std::string_view value = reader.CellValue(column.nCell);
    if (ParseFieldValue(*column.field, value, record.*column.member))
        return true;
    message = AtCell(reader.CellLine(column.nCell), column.field->column) +
              DescribeRefusedValue(*column.field, value);
    return false;
}

// Reads the bound cells of the current row into the record. The row and its cells are held
// in locals: the stores into the record could otherwise make the compiler reload them.
bool ReadRecord(const CsvReader& reader, const std::vector<InputColumn>& inputs,
                CCorruptionRecord& record, std::string& message) {
    const char* const row = reader.RowText().data();
    const CsvCell* const cells = reader.Cells().data();
    for (const InputColumn& column : inputs) {
        // A quoted cell starts with its quote, which is not a digit.
        const CsvCell cell = cells[column.nCell];
        const std::uint32_t nLength = cell.nEnd - cell.nBegin;
        int nValue = 0;
        if (nLength - 1 < column.nMaxDigits &&
            ReadShortDigits(row + cell.nBegin, nLength, nValue) && column.range.Contains(nValue))
            record.*column.member = nValue;
        else if (!ReadOtherValue(reader, column, record, message))
            return false;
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

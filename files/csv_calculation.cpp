#include "files/csv_calculation.h"

#include <algorithm>
#include <array>
#include <bit>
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
    std::uint32_t nRangeSpan; // range.nMax - range.nMin, for one comparison
};

// A header cell that names a result, written over with it.
struct ResultCell {
    std::size_t nCell;
    const ResultColumn* result;
};

// What reading a row from its text does with a cell: passes over it, reads an input from
// it, or notes where it stands so that a result is written over it.
struct CellStep {
    const InputColumn* input; // nullptr where the cell is not read
    bool bResult;
};

struct Header {
    std::vector<InputColumn> inputs;
    std::vector<ResultCell> results; // in the order of the cells
    std::vector<const ResultColumn*> appended;
    // One step a cell, up to the last one read or written over.
    std::vector<CellStep> steps;
    std::size_t nCells = 0;
    char separator = ',';
    std::string lineEnd;
};

std::string ListOfInputColumns() {
    return ListedWords(std::span(kKnownColumns).first(kInputColumns), Translate("file", " and "),
                       [](const KnownColumn& column) { return column.name; });
}

// The steps that read a row from its text, once the inputs and results are bound.
void PlanSteps(Header& header) {
    std::size_t nLast = header.inputs.back().nCell;
    if (!header.results.empty())
        nLast = std::max(nLast, header.results.back().nCell);
    header.steps.assign(nLast + 1, {nullptr, false});
    for (const InputColumn& input : header.inputs)
        header.steps[input.nCell].input = &input;
    for (const ResultCell& result : header.results)
        header.steps[result.nCell].bResult = true;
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
            const auto nRangeSpan = static_cast<std::uint32_t>(field.range.nMax) -
                                    static_cast<std::uint32_t>(field.range.nMin);
            header.inputs.push_back({i, &field, field.member, nMaxDigits, field.range, nRangeSpan});
        } else if (named[i] < kKnownColumns.size())
            header.results.push_back({i, &kResultColumns[named[i] - kInputColumns]});
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
        if (std::find(named.begin(), named.end(), kInputColumns + i) == named.end())
            header.appended.push_back(&kResultColumns[i]);
    }
    if (header.inputs.empty()) {
        message = Joined({AtLine(reader.RowLine()),
                          FileMessage(Marked("file", "the header names no input column; the "
                                                     "columns read are %1"),
                                      {ListOfInputColumns()})});
        return false;
    }
    PlanSteps(header);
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

// The cells of the result columns of a row, in the order of header.results.
using ResultCells = std::array<CsvCell, kResultColumns.size()>;

// The row with the cells of the result columns written over with the results, and the
// others appended; the rest is written as it came.
void WriteRow(std::string_view rowText, const Header& header, const ResultCells& cells,
              const CorruptionResults& results, CsvWriter& writer) {
    std::array<CsvWriter::Replacement, kResultColumns.size()> replaced;
    for (std::size_t i = 0; i < header.results.size(); ++i)
        replaced[i] = {cells[i], results.*header.results[i].result->value};
    std::array<int, kResultColumns.size()> appended;
    for (std::size_t i = 0; i < header.appended.size(); ++i)
        appended[i] = results.*header.appended[i]->value;
    writer.RowOver(rowText, std::span(replaced).first(header.results.size()),
                   std::span(appended).first(header.appended.size()));
}

// The value of a cell of 1 to kShortDigits plain digits, read from one word without a loop
// (the row's slack makes reading past a short cell safe); false for any other cell. The
// digits are moved to the top of the word, so that the missing ones read as leading zeros,
// checked all at once, and summed in pairs.
[[gnu::always_inline]] inline bool ReadShortDigits(const char* text, std::uint32_t nLength,
                                                   int& nValue) {
    static_assert(CsvReader::kReadableAfterRow >= kShortDigits);
    const auto byte = [text](int i) { return std::uint32_t{static_cast<unsigned char>(text[i])}; };
    // The first byte lowest, whatever the machine's byte order; compilers make it one load.
    const std::uint32_t word = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    // Only '0' to '9' become 0 to 9; a byte above 9 gets its top bit set.
    const std::uint32_t digits = (word ^ 0x30303030u) << (8 * (kShortDigits - nLength));
    if (((((digits & 0x7F7F7F7Fu) + 0x76767676u) | digits) & 0x80808080u) != 0)
        return false;
    const std::uint32_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
    nValue = static_cast<int>((pairs * 100 + (pairs >> 16)) & 0xFFFFu);
    return true;
}

// The value of a cell of nLength bytes if it is 1 to nMaxDigits plain digits in the
// column's range. A flag, one digit, needs no word; the branch on it goes the same way for a
// column on every row.
[[gnu::always_inline]] inline bool ReadShortCell(const InputColumn& column, const char* text,
                                                 std::uint32_t nLength, int& nValue) {
    if (column.nMaxDigits == 1)
        nValue = text[0] - '0';
    else if (nLength - 1 >= column.nMaxDigits || !ReadShortDigits(text, nLength, nValue))
        return false;
    return (column.nMaxDigits != 1 || nLength == 1) &&
           static_cast<std::uint32_t>(nValue - column.range.nMin) <= column.nRangeSpan;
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

// Reads the text of an unquoted cell that is not a few plain digits in range, a level's name
// say, into the record; false where it is refused.
[[gnu::noinline]] bool ReadOtherText(const InputColumn& column, std::string_view text,
                                     CCorruptionRecord& record) {
    return ParseFieldValue(*column.field, text, record.*column.member);
}

// Reads the bound cells of the current row into the record, and notes the result cells.
// The row and its cells are held in locals: the stores into the record could otherwise make
// the compiler reload them.
bool ReadRecord(const CsvReader& reader, const Header& header, CCorruptionRecord& record,
                ResultCells& resultCells, std::string& message) {
    const char* const row = reader.RowText().data();
    const CsvCell* const cells = reader.Cells().data();
    for (const InputColumn& column : header.inputs) {
        // A quoted cell starts with its quote, which is not a digit.
        const CsvCell cell = cells[column.nCell];
        int nValue = 0;
        if (ReadShortCell(column, row + cell.nBegin, cell.nEnd - cell.nBegin, nValue))
            record.*column.member = nValue;
        else if (!ReadOtherValue(reader, column, record, message))
            return false;
    }
    for (std::size_t i = 0; i < header.results.size(); ++i)
        resultCells[i] = cells[header.results[i].nCell];
    return true;
}

// The common row read without the reader's cells: it holds no quote, so its cells end where
// CellEnds marks, and each cell's text is its value. Going from mark to mark keeps the cells
// independent of each other, where finding each cell's end from the one before would chain
// them all. False at the first refused value, with the record partly read, for ReadRecord
// to read the row again and say what is wrong.
bool ReadUnquotedRecord(const CsvReader& reader, const Header& header, CCorruptionRecord& record,
                        ResultCells& resultCells) {
    const char* const row = reader.RowText().data();
    const std::uint64_t* words = reader.CellEnds();
    std::uint64_t ends = *words;
    std::uint32_t nWordStart = 0;
    std::uint32_t nCellBegin = 0;
    std::size_t nResult = 0;
    for (const CellStep& step : header.steps) {
        while (ends == 0) {
            ends = *++words;
            nWordStart += 64;
        }
        const std::uint32_t nCellEnd =
            nWordStart + static_cast<std::uint32_t>(std::countr_zero(ends));
        ends &= ends - 1;
        if (step.input != nullptr) {
            const InputColumn& column = *step.input;
            int nValue = 0;
            if (ReadShortCell(column, row + nCellBegin, nCellEnd - nCellBegin, nValue))
                record.*column.member = nValue;
            else if (!ReadOtherText(column, {row + nCellBegin, nCellEnd - nCellBegin}, record))
                return false;
        } else if (step.bResult) {
            resultCells[nResult++] = {nCellBegin, nCellEnd, false};
        }
        nCellBegin = nCellEnd + 1;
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
        message = Translate("file", kEmptyInput);
        return CsvOutcome::BadInput;
    }
    Header header;
    if (!ReadHeader(reader, header, message, warn))
        return CsvOutcome::BadInput;
    CsvWriter writer(output, header.separator, header.lineEnd);
    WriteHeader(reader, header, writer);

    while ((status = reader.ReadRow()) == CsvStatus::Row) {
        if (reader.CellCount() != header.nCells) {
            message = RaggedRow(reader.RowLine(), reader.CellCount(), header.nCells);
            return output.Flush() ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
        }
        CCorruptionRecord record;
        ResultCells resultCells;
        if (!(reader.RowIsUnquoted() && ReadUnquotedRecord(reader, header, record, resultCells)) &&
            !ReadRecord(reader, header, record, resultCells, message))
            return output.Flush() ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
        WriteRow(reader.RowText(), header, resultCells, Compute(record), writer);
    }
    const bool bWritten = output.Flush();
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return bWritten ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
    }
    return bWritten ? CsvOutcome::Done : CsvOutcome::WriteFailed;
}

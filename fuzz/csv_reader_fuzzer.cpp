// The CSV reader of varnelle-calc on any bytes, read in blocks as small as one byte, with
// each separator, and through reads that come short or fail: no sanitizer report and no
// hang; every row it hands out is a true piece of the input, its cells counted and, where it
// holds no quote, their ends marked as they are; an input it accepts reads back the same
// when written out again in canonical form; a failed read is reported as such, with the rows
// before it as they are; and the whole CSV calculation runs on the same input, its output
// holding every row with the results that Compute gives for the columns the header names,
// or, where a read failed, the start of that output.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/city_fields.h"
#include "files/csv_calculation.h"
#include "files/csv_header.h"
#include "files/csv_reader.h"
#include "files/output_buffer.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scripted_source.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The first byte picks the block size (tiny blocks split rows, quotes and line ends across
// reads), the longest row allowed, the output buffer of the calculation and the separator
// the reader is given.
struct Sizes {
    std::size_t nBlock;
    std::size_t nMaxRow;
    std::size_t nOutput;
    char separator = ',';
};

Sizes PickSizes(std::uint8_t nByte) {
    constexpr std::array<std::size_t, 8> kBlocks = {1, 2, 3, 7, 8, 9, 64, 4096};
    constexpr std::array<std::size_t, 4> kMaxRows = {CsvReader::kMaxRowSize, 16, 100, 1000};
    constexpr std::array<std::size_t, 2> kOutputs = {1 << 16, 5};
    constexpr std::array<char, 4> kSeparators = {',', ';', '\t', ','};
    return {kBlocks[nByte & 7], kMaxRows[(nByte >> 3) & 3], kOutputs[(nByte >> 5) & 1],
            kSeparators[nByte >> 6]};
}

// The length of the line end at the start of text: CR CR LF, CRLF, LF or a bare CR; 0 when
// text starts with none.
std::size_t LineEndLength(std::string_view text) {
    for (std::string_view end : {"\r\r\n", "\r\n", "\n", "\r"}) {
        if (text.starts_with(end))
            return end.size();
    }
    return 0;
}

// The length of the blank line at the start of text: nothing but the separator, then a line
// end or the end of the input; 0 where the line holds anything else.
std::size_t BlankLineLength(std::string_view text, char separator) {
    const std::size_t nSeparators = std::min(text.find_first_not_of(separator), text.size());
    const std::size_t nEnd = LineEndLength(text.substr(nSeparators));
    return nEnd > 0 || nSeparators == text.size() ? nSeparators + nEnd : 0;
}

// Whether a row holds nothing but separators of any kind: before the header, where the
// separator is not yet known, that is a blank line too.
bool IsSeparatorsOnly(std::string_view row) {
    return row.find_first_not_of(",;\t") == std::string_view::npos;
}

// The line ends in text, each counted once.
long long CountLineEnds(std::string_view text) {
    long long nCount = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t nEnd = LineEndLength(text.substr(i));
        nCount += nEnd > 0 ? 1 : 0;
        i += nEnd > 0 ? nEnd : 1;
    }
    return nCount;
}

// A cell's value with the doubled quotes of a quoted cell made single again.
std::string Unescaped(const CsvReader& reader, std::size_t nCell) {
    const std::string_view value = reader.CellValue(nCell);
    if (!reader.Cells()[nCell].bQuoted)
        return std::string(value);
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        text.push_back(value[i]);
        if (value[i] == '"') {
            Require(i + 1 < value.size() && value[i + 1] == '"', "a lone quote in a quoted cell");
            ++i;
        }
    }
    return text;
}

// The cells tile the row: each starts one past the separator that ends the one before, a
// quoted cell is enclosed in quotes, and an unquoted one holds no separator, CR or LF.
void CheckCells(const CsvReader& reader) {
    const char separator = reader.Separator();
    const char kEnds[] = {separator, '\r', '\n', '\0'};
    const std::string_view row = reader.RowText();
    const auto cells = reader.Cells();
    Require(!cells.empty(), "a row without cells");
    std::size_t nExpectedBegin = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CsvCell& cell = cells[i];
        Require(cell.nBegin == nExpectedBegin && cell.nBegin <= cell.nEnd &&
                    cell.nEnd <= row.size(),
                "cells do not tile the row");
        const std::string_view text = row.substr(cell.nBegin, cell.nEnd - cell.nBegin);
        if (cell.bQuoted)
            Require(text.size() >= 2 && text.front() == '"' && text.back() == '"',
                    "a quoted cell is not enclosed in quotes");
        else
            Require(text.find_first_of(kEnds) == std::string_view::npos,
                    "an unquoted cell holds a separator or a line end");
        const bool bLast = i + 1 == cells.size();
        Require(bLast ? cell.nEnd == row.size() : row[cell.nEnd] == separator,
                "cells are not separated by single separators");
        nExpectedBegin = cell.nEnd + 1;
    }
}

// An unquoted row holds no quote, and its marks of cell ends are the ends of its cells and
// nothing else; every row counts its cells before they are found.
void CheckCellEnds(const CsvReader& reader) {
    const std::size_t nCount = reader.CellCount();
    if (reader.RowIsUnquoted()) {
        const std::string_view row = reader.RowText();
        Require(row.find('"') == std::string_view::npos && row.size() < CsvReader::kMaxUnquotedRow,
                "a row with a quote or too long is taken for unquoted");
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i <= row.size(); ++i) {
            if ((reader.CellEnds()[i / 64] >> (i % 64) & 1) != 0)
                ends.push_back(i);
        }
        Require(ends.size() == nCount, "the marks of cell ends are not one a cell");
        for (std::size_t i = 0; i < ends.size(); ++i)
            Require(reader.Cells()[i].nEnd == ends[i], "a mark is not where a cell ends");
    }
    Require(reader.Cells().size() == nCount, "a row counts other cells than it has");
}

// What a failed read makes of the reader's message.
std::string FailedReadMessage() {
    return "cannot read: " + std::string(ScriptedSource::kFailure);
}

// Reads the whole input, checking that each row is the input's next line, skipped blank
// lines aside, and lies on the line it says; false, with the rows so far and the message,
// on an error. bHeader skips the rows of separators before the first, as the header's
// reader does.
bool ReadAll(ByteSource& source, std::string_view input, const Sizes& sizes, Rows& rows,
             std::string* pMessage = nullptr, bool bHeader = false) {
    CsvReader reader(source, sizes.nBlock, sizes.nMaxRow);
    reader.SetSeparator(sizes.separator);
    std::size_t nPos = 0;
    long long nLine = 1;
    const auto skipBlankLines = [&] {
        for (std::size_t nBlank;
             (nBlank = BlankLineLength(input.substr(nPos), sizes.separator)) > 0; ++nLine)
            nPos += nBlank;
    };
    for (;;) {
        const CsvStatus status = reader.ReadRow();
        if (status == CsvStatus::Error) {
            const std::string message = reader.ErrorMessage();
            Require(!message.empty(), "an error without a message");
            // Nothing read after a failed read may be taken for data, whatever is asked.
            if (message == FailedReadMessage())
                Require(reader.ReadRow() == CsvStatus::Error &&
                            reader.RereadRow() == CsvStatus::Error &&
                            reader.ErrorMessage() == message,
                        "the reader goes on after a failed read");
            if (pMessage != nullptr)
                *pMessage = message;
            return false;
        }
        if (nPos == 0 && reader.HadByteOrderMark()) {
            Require(input.starts_with("\xEF\xBB\xBF"), "a byte-order mark that is not there");
            nPos = 3;
        }
        skipBlankLines();
        if (status == CsvStatus::End) {
            Require(nPos == input.size(), "the reader ended before the input did");
            return true;
        }
        const std::string_view line = reader.RowText();
        const std::string_view end = reader.LineEnd();
        Require((!end.empty() && LineEndLength(end) == end.size()) ||
                    (end.empty() && nPos + line.size() == input.size()),
                "a row ends in something other than a line end or the end of the input");
        Require(end.empty() || LineEndLength(input.substr(nPos + line.size())) == end.size(),
                "a row's line end is not the longest line end there");
        Require(input.substr(nPos, line.size()) == line &&
                    input.substr(nPos + line.size(), end.size()) == end,
                "a row is not the next line of the input");
        Require(reader.RowLine() == nLine, "a row is given the wrong line number");
        Require(line.size() + 1 != reader.CellCount(), "a row of empty cells is not skipped");
        if (bHeader && rows.empty() && IsSeparatorsOnly(line)) {
            nLine += end.empty() ? 0 : 1;
            nPos += line.size() + end.size();
            continue;
        }
        CheckCellEnds(reader);
        CheckCells(reader);
        // Line ends inside quoted cells move the later cells to later lines.
        std::size_t nCounted = 0;
        for (std::size_t i = 0; i < reader.Cells().size(); ++i) {
            const std::size_t nCell = reader.Cells()[i].nBegin;
            const long long nEnds = CountLineEnds(line.substr(nCounted, nCell - nCounted));
            nLine += nEnds;
            nCounted = nCell;
            // CellLine counts from the row's start: asked of every cell, it would make the
            // check quadratic, so only where the line may change.
            if (i == 0 || nEnds > 0 || i + 1 == reader.Cells().size())
                Require(reader.CellLine(i) == nLine, "a cell is given the wrong line number");
        }
        nLine += CountLineEnds(line.substr(nCounted)) + (end.empty() ? 0 : 1);
        nPos += line.size() + end.size();

        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t i = 0; i < reader.Cells().size(); ++i)
            cells.push_back(Unescaped(reader, i));
    }
}

// Every cell quoted, quotes doubled, rows ending in LF: what any reader of RFC 4180 reads.
std::string Canonical(const Rows& rows, char separator) {
    std::string text;
    for (const std::vector<std::string>& cells : rows) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += separator;
            text += "\"";
            for (char ch : cells[i])
                text += ch == '"' ? std::string_view("\"\"") : std::string_view(&ch, 1);
            text += '"';
        }
        text += '\n';
    }
    return text;
}

// The columns the calculation reads and writes, from the field table.
struct KnownColumns {
    std::vector<KnownColumn> columns;
    KnownColumns() {
        for (const CityField& field : kCityFields)
            columns.push_back({field.column, {}});
        for (const ResultColumn& result : kResultColumns)
            columns.push_back({result.name, {}});
    }
};

// What a finished calculation wrote: the header and every row of the input, each with the
// three results Compute gives for the record its named cells make, in the result columns
// the input had and appended after the others.
void CheckResults(const Rows& input, const Rows& output) {
    static const KnownColumns s_known;
    const std::vector<KnownColumn>& known = s_known.columns;
    Require(!input.empty() && output.size() == input.size(), "rows lost or added");
    const std::vector<std::string>& header = input[0];
    std::vector<std::size_t> named(header.size());
    std::vector<std::size_t> appended;
    for (std::size_t i = 0; i < header.size(); ++i)
        named[i] = FindColumn(known, header[i]);
    for (std::size_t nResult = 0; nResult < kResultColumns.size(); ++nResult) {
        if (std::find(named.begin(), named.end(), kCityFields.size() + nResult) == named.end())
            appended.push_back(nResult);
    }
    Require(output[0].size() == header.size() + appended.size(), "a header of the wrong width");
    for (std::size_t nRow = 1; nRow < input.size(); ++nRow) {
        const std::vector<std::string>& cells = input[nRow];
        const std::vector<std::string>& written = output[nRow];
        Require(written.size() == cells.size() + appended.size(), "a row of the wrong width");
        CCorruptionRecord record;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (named[i] < kCityFields.size())
                Require(ParseFieldValue(kCityFields[named[i]], cells[i],
                                        record.*kCityFields[named[i]].member),
                        "a row was finished with a value the calculation refuses");
        }
        const CorruptionResults results = Compute(record);
        const auto resultText = [&](std::size_t nResult) {
            return std::to_string(results.*kResultColumns[nResult].value);
        };
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool bResult = named[i] >= kCityFields.size() && named[i] < known.size();
            Require(written[i] == (bResult ? resultText(named[i] - kCityFields.size()) : cells[i]),
                    "a cell was not passed through, or a result written over it is wrong");
        }
        for (std::size_t j = 0; j < appended.size(); ++j)
            Require(written[cells.size() + j] == resultText(appended[j]),
                    "an appended result is wrong");
    }
}

struct Calculation {
    CsvOutcome outcome;
    std::string message;
    std::string written;
    char separator;
};

Calculation Calculate(std::string_view input, const Sizes& sizes, std::uint8_t nScript) {
    StringSink out;
    ScriptedSource source(input, nScript);
    CsvReader reader(source, sizes.nBlock, sizes.nMaxRow);
    Calculation calculation;
    {
        OutputBuffer output(out, sizes.nOutput);
        calculation.outcome = CalculateCsv(reader, output, calculation.message, {});
    }
    calculation.written = out.Text();
    calculation.separator = reader.Separator();
    Require(calculation.outcome != CsvOutcome::WriteFailed, "writing to memory failed");
    Require((calculation.outcome == CsvOutcome::BadInput) == !calculation.message.empty(),
            "bad input without a message, or a message without bad input");
    Require(source.Failed() == (calculation.message == FailedReadMessage()),
            "a failed read went unreported, or one was reported that did not happen");
    return calculation;
}

// Runs the calculation, which finds the separator itself, and checks what it wrote. Where a
// read failed, it must say so (unless the input was refused before), and have written the
// start of what it writes when every read succeeds.
void CheckCalculation(std::string_view input, const Sizes& sizes, std::uint8_t nScript) {
    const Calculation calculation = Calculate(input, sizes, nScript);
    if (nScript != 0) {
        const Calculation plain = Calculate(input, sizes, 0);
        if (calculation.message == FailedReadMessage()) {
            Require(std::string_view(plain.written).starts_with(calculation.written),
                    "a failed read changed the rows written before it");
            return;
        }
        Require(calculation.outcome == plain.outcome && calculation.message == plain.message &&
                    calculation.written == plain.written,
                "reads that come short change the calculation");
    }
    if (calculation.outcome != CsvOutcome::Done)
        return;
    // The input again, with the separator the calculation chose, and its output.
    const Sizes chosen{sizes.nBlock, CsvReader::kMaxRowSize, 0, calculation.separator};
    const std::string& written = calculation.written;
    if (input.starts_with("\xEF\xBB\xBF"))
        Require(std::string_view(written).starts_with("\xEF\xBB\xBF"),
                "the byte-order mark was dropped");
    Rows inputRows, outputRows;
    TextSource inputSource(input), outputSource(written);
    Require(ReadAll(inputSource, input, chosen, inputRows, nullptr, true),
            "the input read differently");
    Require(ReadAll(outputSource, written, chosen, outputRows), "the output cannot be read");
    CheckResults(inputRows, outputRows);
}

// Whether the rows are the first rows of all.
bool StartsWith(const Rows& all, const Rows& rows) {
    return rows.size() <= all.size() && std::equal(rows.begin(), rows.end(), all.begin());
}

} // namespace

// The first byte picks the sizes, the second how the reads go (ScriptedSource); the rest is
// the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const Sizes sizes = PickSizes(data[0]);
    const std::uint8_t nScript = data[1];
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    Rows rows;
    std::string message;
    ScriptedSource source(input, nScript);
    const bool bAccepted = ReadAll(source, input, sizes, rows, &message);

    // How the input is cut into blocks and reads changes nothing: one block holding all of
    // it reads the same rows, and refuses the input only where the longest row is at fault.
    // A failed read stops the reading there, with the rows before it read as they are.
    Rows wholeRows;
    const Sizes whole{input.size() + 1, CsvReader::kMaxRowSize, 0, sizes.separator};
    TextSource wholeSource(input);
    const bool bWholeAccepted = ReadAll(wholeSource, input, whole, wholeRows);
    Require(source.Failed() == (!bAccepted && message == FailedReadMessage()),
            "a failed read went unreported, or one was reported that did not happen");
    if (source.Failed()) {
        Require(StartsWith(wholeRows, rows), "a failed read changed the rows before it");
    } else if (bAccepted || sizes.nMaxRow == CsvReader::kMaxRowSize) {
        Require(bAccepted == bWholeAccepted, "the block size decides whether the input is read");
        Require(rows == wholeRows, "the block size changes the rows");
    }

    if (bAccepted) {
        // Canonical text can be longer than the input, so it may use the longest rows.
        const std::string canonical = Canonical(rows, sizes.separator);
        TextSource again(canonical);
        Rows rowsAgain;
        Require(ReadAll(again, canonical,
                        {sizes.nBlock, CsvReader::kMaxRowSize, 0, sizes.separator}, rowsAgain),
                "the canonical form of an accepted input is refused");
        Require(rowsAgain == rows, "the canonical form reads back different cells");
    }
    CheckCalculation(input, sizes, nScript);
    return 0;
}

// The CSV reader of varnelle-calc on any bytes, read in blocks as small as one byte: no
// sanitizer report and no hang; every row it hands out is a true piece of the input; an
// input it accepts reads back the same when written out again in canonical form; and the
// whole CSV calculation runs on the same input.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "csv_calculation.h"
#include "csv_reader.h"
#include "fuzz_check.h"
#include "output_buffer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// An in-memory file holding the text, read from its start; closed with the object.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view text) : m_fd(memfd_create("csv", 0)) {
        Require(m_fd >= 0, "memfd_create failed");
        for (std::size_t nDone = 0; nDone < text.size();) {
            const ssize_t n = write(m_fd, text.data() + nDone, text.size() - nDone);
            Require(n > 0, "cannot write the memory file");
            nDone += static_cast<std::size_t>(n);
        }
        Rewind();
    }
    ~MemoryFile() { close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int Fd() const { return m_fd; }
    void Rewind() const { Require(lseek(m_fd, 0, SEEK_SET) == 0, "cannot rewind"); }

private:
    int m_fd;
};

// The first byte picks the block size (tiny blocks split rows, quotes and CRLF pairs across
// reads), the longest row allowed, and the output buffer of the calculation.
struct Sizes {
    std::size_t nBlock;
    std::size_t nMaxRow;
    std::size_t nOutput;
};

Sizes PickSizes(std::uint8_t nByte) {
    constexpr std::array<std::size_t, 8> kBlocks = {1, 2, 3, 7, 8, 9, 64, 4096};
    constexpr std::array<std::size_t, 4> kMaxRows = {CsvReader::kMaxRowSize, 16, 100, 1000};
    constexpr std::array<std::size_t, 2> kOutputs = {1 << 16, 5};
    return {kBlocks[nByte & 7], kMaxRows[(nByte >> 3) & 3], kOutputs[(nByte >> 5) & 1]};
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

// The cells tile the row: each starts one past the comma that ends the one before, a quoted
// cell is enclosed in quotes, and an unquoted one holds no comma or line feed.
void CheckCells(const CsvReader& reader) {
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
            Require(text.find_first_of(",\n") == std::string_view::npos,
                    "an unquoted cell holds a comma or a line feed");
        const bool bLast = i + 1 == cells.size();
        Require(bLast ? cell.nEnd == row.size() : row[cell.nEnd] == ',',
                "cells are not separated by single commas");
        nExpectedBegin = cell.nEnd + 1;
    }
}

// Reads the whole input, checking that each row is the input's next line, skipped blank
// lines aside, and lies on the line it says; false, with the rows so far, on an error.
bool ReadAll(int fd, std::string_view input, const Sizes& sizes, Rows& rows) {
    CsvReader reader(fd, sizes.nBlock, sizes.nMaxRow);
    std::size_t nPos = 0;
    long long nLine = 1;
    const auto skipBlankLines = [&] {
        for (;;) {
            if (input.substr(nPos).starts_with("\n"))
                nPos += 1;
            else if (input.substr(nPos).starts_with("\r\n"))
                nPos += 2;
            else
                return;
            ++nLine;
        }
    };
    for (;;) {
        const CsvStatus status = reader.ReadRow();
        if (status == CsvStatus::Error) {
            Require(!reader.ErrorMessage().empty(), "an error without a message");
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
        Require(end == "\n" || end == "\r\n" || (end.empty() && nPos + line.size() == input.size()),
                "a row ends in something other than a line end or the end of the input");
        Require(input.substr(nPos, line.size()) == line &&
                    input.substr(nPos + line.size(), end.size()) == end,
                "a row is not the next line of the input");
        Require(reader.RowLine() == nLine, "a row is given the wrong line number");
        CheckCells(reader);
        // Line feeds inside quoted cells move the later cells to later lines.
        const char* pCounted = line.data();
        for (std::size_t i = 0; i < reader.Cells().size(); ++i) {
            const char* const pCell = line.data() + reader.Cells()[i].nBegin;
            const long long nFeeds = std::count(pCounted, pCell, '\n');
            nLine += nFeeds;
            pCounted = pCell;
            // CellLine counts from the row's start: asked of every cell, it would make the
            // check quadratic, so only where the line may change.
            if (i == 0 || nFeeds > 0 || i + 1 == reader.Cells().size())
                Require(reader.CellLine(i) == nLine, "a cell is given the wrong line number");
        }
        nLine += std::count(pCounted, line.data() + line.size(), '\n') + (end.empty() ? 0 : 1);
        nPos += line.size() + end.size();

        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t i = 0; i < reader.Cells().size(); ++i)
            cells.push_back(Unescaped(reader, i));
    }
}

// Every cell quoted, quotes doubled, rows ending in LF: what any reader of RFC 4180 reads.
std::string Canonical(const Rows& rows) {
    std::string text;
    for (const std::vector<std::string>& cells : rows) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += i == 0 ? "\"" : ",\"";
            for (char ch : cells[i])
                text += ch == '"' ? std::string_view("\"\"") : std::string_view(&ch, 1);
            text += '"';
        }
        text += '\n';
    }
    return text;
}

void CheckCalculation(const MemoryFile& file, const Sizes& sizes) {
    static const int s_nNull = open("/dev/null", O_WRONLY);
    Require(s_nNull >= 0, "cannot open /dev/null");
    file.Rewind();
    CsvReader reader(file.Fd(), sizes.nBlock, sizes.nMaxRow);
    OutputBuffer output(s_nNull, sizes.nOutput);
    std::string message;
    const CsvOutcome outcome = CalculateCsv(reader, output, message);
    Require(outcome != CsvOutcome::WriteFailed, "writing to /dev/null failed");
    Require((outcome == CsvOutcome::BadInput) == !message.empty(),
            "bad input without a message, or a message without bad input");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Sizes sizes = PickSizes(data[0]);
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const MemoryFile file(input);

    Rows rows;
    const bool bAccepted = ReadAll(file.Fd(), input, sizes, rows);

    // How the input is cut into blocks changes nothing: one block holding all of it reads
    // the same rows, and refuses the input only where the longest row is at fault.
    file.Rewind();
    Rows wholeRows;
    const Sizes whole{input.size() + 1, CsvReader::kMaxRowSize, 0};
    const bool bWholeAccepted = ReadAll(file.Fd(), input, whole, wholeRows);
    if (bAccepted || sizes.nMaxRow == CsvReader::kMaxRowSize) {
        Require(bAccepted == bWholeAccepted, "the block size decides whether the input is read");
        Require(rows == wholeRows, "the block size changes the rows");
    }

    if (bAccepted) {
        // Canonical text can be longer than the input, so it may use the longest rows.
        const std::string canonical = Canonical(rows);
        const MemoryFile again(canonical);
        Rows rowsAgain;
        Require(
            ReadAll(again.Fd(), canonical, {sizes.nBlock, CsvReader::kMaxRowSize, 0}, rowsAgain),
            "the canonical form of an accepted input is refused");
        Require(rowsAgain == rows, "the canonical form reads back different cells");
    }
    CheckCalculation(file, sizes);
    return 0;
}

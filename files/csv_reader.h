#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "files/byte_io.h"

// One cell as offsets into its row's text, quotes included, so that it can be written
// back exactly as it came. Rows are shorter than 4 GiB (see kMaxRowSize).
struct CsvCell {
    std::uint32_t nBegin;
    std::uint32_t nEnd;
    bool bQuoted;
};

enum class CsvStatus { Row, End, Error };

// Reads RFC 4180 CSV from a source of bytes (or a text in memory) in large blocks and hands out one
// row at a time without allocating per row: a row is a view into the block, its cells are offsets
// kept in an array that is reused. Cells are separated by a comma, or by the separator
// set; quoted cells may hold separators, doubled quotes and line ends. Rows end in LF,
// CRLF, a bare CR (old Mac files) or CR CR LF (CRLF written through a text-mode stream);
// a UTF-8 byte-order mark at the start is skipped. Blank lines are skipped: those holding
// nothing at all, and those holding nothing but separators (empty cells, unquoted). A quote inside
// an unquoted cell is an ordinary character, but a closed quoted cell must be followed by a
// separator or a line end.
//
// Memory is bounded by the row: a row may be kMaxRowSize bytes long and hold kMaxCells
// cells; a longer row, or one with more cells, is refused.
class CsvReader {
public:
    // Large enough that a read costs little a row, small enough to stay in the processor's
    // cache while it is split and to take few page faults to set up.
    static constexpr std::size_t kBlockSize = std::size_t{1} << 17;
    static constexpr std::size_t kMaxRowSize = std::size_t{64} << 20;
    static constexpr std::size_t kMaxCells = std::size_t{1} << 16;
    static_assert(kMaxRowSize < (std::uint64_t{1} << 32));
    static constexpr std::size_t kReadableAfterRow = 8;
    // The marks of CellEnds cover rows shorter than this; a longer one is split as any other.
    static constexpr std::size_t kMaxUnquotedRow = 4096;
    static_assert(kMaxUnquotedRow <= kMaxCells);

    // The source must outlive the reader.
    explicit CsvReader(ByteSource& source, std::size_t nBlockSize = kBlockSize,
                       std::size_t nMaxRowSize = kMaxRowSize);
    // Reads a text held in memory (which must outlive the reader) as it reads a file
    // holding it.
    explicit CsvReader(std::string_view text, std::size_t nBlockSize = kBlockSize,
                       std::size_t nMaxRowSize = kMaxRowSize);
    // The reader points into itself when it reads a text.
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The byte between cells, ',' until set; not a quote, CR or LF.
    void SetSeparator(char separator);
    char Separator() const { return m_separator; }

    // The next row, the end of the input, or an error described by ErrorMessage. Once the
    // input cannot be read, every later call gives that error again.
    CsvStatus ReadRow();
    // Reads the row that the last ReadRow returned or refused once more from its start,
    // for example with another separator.
    CsvStatus RereadRow();

    // The current row without its line end, and the line end itself: "\n", "\r\n", "\r",
    // "\r\r\n", or "" when the input ends without one. At least kReadableAfterRow bytes
    // after the row's text may be read (they hold its line end, later data or padding), so
    // that a caller may take a short cell in one word without checking where it ends.
    std::string_view RowText() const { return m_rowText; }
    std::string_view LineEnd() const { return m_lineEnd; }
    std::span<const CsvCell> Cells() const {
        FindCells();
        return {m_cells.get(), m_nCells};
    }
    std::size_t CellCount() const { return m_nCells; }
    // Whether the row holds no quote at all, so that each separator in its text ends a cell,
    // and CellEnds tells where. Only such rows shorter than kMaxUnquotedRow are marked so.
    bool RowIsUnquoted() const { return m_bUnquoted; }
    // Where the cells of an unquoted row end: bit i % 64 of word i / 64 is set where byte i
    // of the row's text is a separator, and at the row's end, so that a caller may go from
    // cell to cell without the work of Cells.
    const std::uint64_t* CellEnds() const { return m_cellEnds.data(); }
    // The cell's value: the surrounding quotes are removed; doubled quotes stay doubled,
    // which no value the program reads can contain anyway.
    std::string_view CellValue(std::size_t nCell) const {
        FindCells();
        const CsvCell& cell = m_cells[nCell];
        const std::size_t nQuotes = cell.bQuoted ? 1 : 0;
        return {m_rowText.data() + cell.nBegin + nQuotes, cell.nEnd - cell.nBegin - 2 * nQuotes};
    }
    // The cell's value with its doubled quotes undone too: the text it stands for.
    std::string CellText(std::size_t nCell) const;
    // The 1-based line of the input on which a cell of the current row starts. Asked of the
    // cells in order, it counts each line end of the row once.
    long long CellLine(std::size_t nCell) const;
    long long RowLine() const { return m_nRowLine; }

    bool HadByteOrderMark() const { return m_bByteOrderMark; }
    const std::string& ErrorMessage() const { return m_error; }

private:
    enum class Scan { Complete, NeedMore, NotPlain, Error };

    // Reads pSource, or the text where there is none.
    CsvReader(ByteSource* pSource, std::string_view text, std::size_t nBlockSize,
              std::size_t nMaxRowSize);

    Scan ScanRow();
    Scan ScanUnquotedRow();
    Scan ScanPlainRow();
    Scan CompleteRow(const char* row, std::size_t nLength, std::size_t nLineEnd);
    void FindCells() const {
        if (!m_bCellsFound)
            SplitUnquotedRow();
    }
    void SplitUnquotedRow() const;
    bool ReadMore();
    bool Fill();
    Scan Fail(long long nLine, std::string_view what);
    Scan FailTooManyCells();
    bool AddCell(std::uint32_t nBegin, std::uint32_t nEnd, bool bQuoted) {
        if (m_nCells == m_nCellCapacity && !GrowCells())
            return false;
        m_cells[m_nCells++] = {nBegin, nEnd, bQuoted};
        return true;
    }
    bool GrowCells();

    TextSource m_text;     // the text to read, when the reader was given one
    ByteSource* m_pSource; // m_text or the caller's source
    std::size_t m_nCapacity;
    std::size_t m_nMaxRowSize;
    // m_nCapacity bytes of data, then room for a sentinel line end after the data and for
    // reading a whole chunk of the plain scan at it; all of it initialised.
    static constexpr std::size_t kSlack = 1 + 16;
    static_assert(kSlack >= kReadableAfterRow);
    std::unique_ptr<char[]> m_data;
    std::size_t m_nStart = 0; // where the next row starts
    std::size_t m_nEnd = 0;   // end of the data read so far
    bool m_bEof = false;
    bool m_bReadFailed = false; // the input could not be read: nothing more comes
    bool m_bStarted = false;
    bool m_bByteOrderMark = false;

    char m_separator = ',';
    std::array<bool, 256> m_endsCell{}; // the separator, CR and LF

    long long m_nNextLine = 1;
    long long m_nRowLine = 1;
    // Where the row last scanned starts, and its line, for RereadRow.
    std::size_t m_nScanStart = 0;
    long long m_nScanLine = 1;
    std::string_view m_rowText;
    std::string_view m_lineEnd;
    // The cell CellLine was last asked of in this row and its line, to count on from.
    mutable std::size_t m_nLineCell = 0;
    mutable long long m_nLineCellLine = 1;
    // Kept across rows; it grows only for a row with more cells than any before it.
    std::unique_ptr<CsvCell[]> m_cells;
    std::size_t m_nCells = 0;
    std::size_t m_nCellCapacity = 0;
    // Whether m_cells holds the current row's cells: those of an unquoted row are only
    // counted when it is read, and found when first asked for, since the calculation reads
    // such a row from its text.
    mutable bool m_bCellsFound = true;
    bool m_bUnquoted = false;
    std::array<std::uint64_t, kMaxUnquotedRow / 64> m_cellEnds{};
    std::string m_error;
};

// The line ends in a text (a cell's, say) as the reader counts a file's lines: each LF, and
// each CR that is not the start of CRLF or of CR CR LF.
long long CountLineEnds(std::string_view text);

#include "files/csv_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/message_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the bytes of a chunk that the plain scan looks for lie: separators, and the bytes it
// stops at (LF, CR and the quote). Byte i of the chunk stands at bit i * kBitsPerByte.
struct ChunkMarks {
    std::uint64_t separators;
    std::uint64_t stops;
};

#if defined(__SSE2__)

// Sixteen bytes compared at once: every x86-64 processor has SSE2.
constexpr std::uint32_t kChunk = 16;
constexpr std::uint32_t kBitsPerByte = 1;

[[gnu::always_inline]] inline ChunkMarks MarkChunk(const char* p, char separator) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto equal = [&](char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); };
    const __m128i stops = _mm_or_si128(_mm_or_si128(equal('\n'), equal('\r')), equal('"'));
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(equal(separator))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(stops))};
}

#else

// Eight bytes compared at once in a word, where there is no SSE2.
constexpr std::uint32_t kChunk = 8;
constexpr std::uint32_t kBitsPerByte = 8;

constexpr std::uint64_t EveryByte(char byte) {
    return 0x0101010101010101ull * static_cast<unsigned char>(byte);
}

// 0x80 in each byte of the word that equals the byte in every byte of pattern, 0 in the
// others.
std::uint64_t MarkBytes(std::uint64_t word, std::uint64_t pattern) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ pattern;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

[[gnu::always_inline]] inline ChunkMarks MarkChunk(const char* p, char separator) {
    std::uint64_t word = 0; // the first byte lowest, whatever the machine's byte order
    for (std::uint32_t i = 0; i < kChunk; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return {MarkBytes(word, EveryByte(separator)), MarkBytes(word, EveryByte('\n')) |
                                                       MarkBytes(word, EveryByte('\r')) |
                                                       MarkBytes(word, EveryByte('"'))};
}

#endif

// The bits of the bytes of a chunk before byte nByte.
std::uint64_t BitsBefore(std::uint32_t nByte) {
    const std::uint32_t nBits = nByte * kBitsPerByte;
    return nBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << nBits) - 1;
}

// How many bits of a byte are set: the separators of a chunk are counted in a table, since
// without SSE4's POPCNT, which not every x86-64 processor has, std::popcount is a call.
constexpr auto kBitsSet = [] {
    std::array<std::uint8_t, 256> counts{};
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] = static_cast<std::uint8_t>(counts[i / 2] + i % 2);
    return counts;
}();

// The marks of a chunk with one bit a byte, byte i at bit i.
std::uint32_t OneBitPerByte(std::uint64_t marks) {
    if constexpr (kBitsPerByte == 1)
        return static_cast<std::uint32_t>(marks);
    // Each top bit of a byte multiplied up into the top byte, in its byte's place.
    return static_cast<std::uint32_t>(((marks >> 7) * 0x0102040810204080ull) >> 56);
}

std::uint32_t FirstMarked(std::uint64_t marks) {
    return static_cast<std::uint32_t>(std::countr_zero(marks)) / kBitsPerByte;
}

// The first LF, CR or quote at or after p; the sentinel line end behind the data stops it.
const char* FindStop(const char* p, char separator) {
    for (;; p += kChunk) {
        const std::uint64_t stops = MarkChunk(p, separator).stops;
        if (stops != 0)
            return p + FirstMarked(stops);
    }
}

// A CR ends a line on its own unless it is the start of CRLF or of CR CR LF, which end a
// line together. p[1] and p[2] may lie past the data: the buffer's slack holds them.
bool IsBareCr(const char* p) {
    return *p == '\r' && p[1] != '\n' && !(p[1] == '\r' && p[2] == '\n');
}

// The line ends in [begin, end): each LF, and each CR that ends a line on its own.
long long CountLineEnds(const char* begin, const char* end) {
    long long nLineEnds = std::count(begin, end, '\n');
    for (const char* p = begin;; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        if (p == nullptr)
            return nLineEnds;
        nLineEnds += IsBareCr(p) ? 1 : 0;
    }
}

// The length of the line end, LF or CRLF, at row[nPos] before the end of the data at nData;
// 0 where none is (a quote, a bare CR, or more data to come).
std::size_t LineEndAt(const char* row, std::size_t nPos, std::size_t nData) {
    if (row[nPos] == '\n' && nPos < nData)
        return 1;
    if (row[nPos] == '\r' && row[nPos + 1] == '\n' && nPos + 1 < nData)
        return 2;
    return 0;
}

} // namespace

CsvReader::CsvReader(ByteSource& source, std::size_t nBlockSize, std::size_t nMaxRowSize)
    : CsvReader(&source, {}, nBlockSize, nMaxRowSize) {}

// A text shorter than a block needs no more room than itself (and one byte, to see its end).
CsvReader::CsvReader(std::string_view text, std::size_t nBlockSize, std::size_t nMaxRowSize)
    : CsvReader(nullptr, text, std::min(nBlockSize, text.size() + 1), nMaxRowSize) {}

CsvReader::CsvReader(ByteSource* pSource, std::string_view text, std::size_t nBlockSize,
                     std::size_t nMaxRowSize)
    : m_text(text), m_pSource(pSource != nullptr ? pSource : &m_text), m_nCapacity(nBlockSize),
      m_nMaxRowSize(std::max(nMaxRowSize, nBlockSize)), m_data(new char[nBlockSize + kSlack]()) {
    SetSeparator(',');
    GrowCells();
}

void CsvReader::SetSeparator(char separator) {
    m_endsCell.fill(false);
    m_separator = separator;
    for (char ends : {separator, '\n', '\r'})
        m_endsCell[static_cast<unsigned char>(ends)] = true;
}

bool CsvReader::GrowCells() {
    if (m_nCellCapacity >= kMaxCells)
        return false;
    const std::size_t nCapacity = m_nCellCapacity == 0 ? 64 : m_nCellCapacity * 2;
    std::unique_ptr<CsvCell[]> cells(new CsvCell[nCapacity]);
    std::copy(m_cells.get(), m_cells.get() + m_nCells, cells.get());
    m_cells = std::move(cells);
    m_nCellCapacity = nCapacity;
    return true;
}

std::string CsvReader::CellText(std::size_t nCell) const {
    const std::string_view value = CellValue(nCell);
    if (!m_cells[nCell].bQuoted)
        return std::string(value);
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        text.push_back(value[i]);
        i += value[i] == '"' ? 1 : 0; // a quote inside a quoted cell is always doubled
    }
    return text;
}

long long CsvReader::CellLine(std::size_t nCell) const {
    FindCells();
    const char* const row = m_rowText.data();
    if (m_nLineCell > nCell) {
        m_nLineCell = 0;
        m_nLineCellLine = m_nRowLine;
    }
    m_nLineCellLine +=
        CountLineEnds(row + m_cells[m_nLineCell].nBegin, row + m_cells[nCell].nBegin);
    m_nLineCell = nCell;
    return m_nLineCellLine;
}

CsvStatus CsvReader::ReadRow() {
    // The buffer holds nothing sound after a failed read: nothing may scan it.
    if (m_bReadFailed)
        return CsvStatus::Error;
    // Until a row is read, there is none, and no cells.
    m_nCells = 0;
    m_bCellsFound = true;
    m_bUnquoted = false;
    if (!m_bStarted) {
        m_bStarted = true;
        if (!Fill())
            return CsvStatus::Error;
        // A block shorter than the mark cannot show whether the input starts with one.
        while (m_nEnd < kByteOrderMark.size() && !m_bEof &&
               kByteOrderMark.starts_with(std::string_view(m_data.get(), m_nEnd))) {
            if (!ReadMore())
                return CsvStatus::Error;
        }
        if (std::string_view(m_data.get(), m_nEnd).starts_with(kByteOrderMark)) {
            m_bByteOrderMark = true;
            m_nStart = kByteOrderMark.size();
        }
    }
    for (;;) {
        if (m_nStart == m_nEnd && m_bEof)
            return CsvStatus::End;
        m_nScanStart = m_nStart;
        m_nScanLine = m_nNextLine;
        switch (ScanRow()) {
        case Scan::Error:
            return CsvStatus::Error;
        case Scan::NeedMore:
        case Scan::NotPlain:
            if (!ReadMore())
                return CsvStatus::Error;
            continue;
        case Scan::Complete:
            break;
        }
        // A row of nothing but separators is what a spreadsheet leaves under its data: a
        // blank line too. Every cell of it is empty and unquoted just where it has one cell
        // more than it has bytes, which costs the common row one comparison.
        if (m_rowText.size() + 1 != m_nCells)
            return CsvStatus::Row;
    }
}

CsvStatus CsvReader::RereadRow() {
    if (m_bReadFailed)
        return CsvStatus::Error;
    m_nStart = m_nScanStart;
    m_nNextLine = m_nScanLine;
    m_error.clear();
    return ReadRow();
}

// Scans the row at m_nStart. Rows are rescanned from their start after more data arrives;
// that happens once a block, and each time a row outgrows the buffer, which then doubles.
CsvReader::Scan CsvReader::ScanRow() {
    Scan plain = ScanUnquotedRow();
    if (plain == Scan::NotPlain)
        plain = ScanPlainRow();
    if (plain != Scan::NotPlain)
        return plain;
    m_bCellsFound = true;
    m_bUnquoted = false;
    const char* const row = m_data.get() + m_nStart;
    const char* const end = m_data.get() + m_nEnd;
    const char* p = row;
    long long nLineEnds = 0;
    m_nCells = 0;
    for (;;) {
        const char* const cellBegin = p;
        const bool bQuoted = *p == '"'; // at the end of the data *p is the sentinel
        if (bQuoted) {
            ++p;
            for (;;) {
                const void* quote = std::memchr(p, '"', static_cast<std::size_t>(end - p));
                if (quote == nullptr) {
                    if (!m_bEof)
                        return Scan::NeedMore;
                    return Fail(m_nNextLine + CountLineEnds(row, cellBegin),
                                Translate("file", "a quoted cell is never closed"));
                }
                p = static_cast<const char*>(quote) + 1;
                if (p == end || *p != '"')
                    break; // at the end of the data this may yet be a doubled quote: below
                ++p;
            }
            nLineEnds += CountLineEnds(cellBegin, p);
        } else {
            while (!m_endsCell[static_cast<unsigned char>(*p)]) // the sentinel stops this
                ++p;
        }
        if (p == end && !m_bEof)
            return Scan::NeedMore;
        if (p < end && *p == m_separator) {
            if (!AddCell(std::uint32_t(cellBegin - row), std::uint32_t(p - row), bQuoted))
                return FailTooManyCells();
            ++p;
            continue;
        }
        // A line end, or the end of the input. A CR at the end of the data may be the start
        // of CRLF or CR CR LF: that waits for more.
        std::string_view lineEnd;
        if (p == end) {
            lineEnd = "";
        } else if (*p == '\n') {
            lineEnd = "\n";
        } else if (*p == '\r') {
            const std::size_t nAfter = static_cast<std::size_t>(end - p) - 1;
            if (!m_bEof && (nAfter == 0 || (nAfter == 1 && p[1] == '\r')))
                return Scan::NeedMore;
            if (nAfter >= 1 && p[1] == '\n')
                lineEnd = "\r\n";
            else if (nAfter >= 2 && p[1] == '\r' && p[2] == '\n')
                lineEnd = "\r\r\n";
            else
                lineEnd = "\r";
        } else {
            return Fail(m_nNextLine + nLineEnds,
                        Translate("file", "a quoted cell is followed by text instead of a "
                                          "separator or a line end"));
        }
        if (!AddCell(std::uint32_t(cellBegin - row), std::uint32_t(p - row), bQuoted))
            return FailTooManyCells();
        m_lineEnd = lineEnd;
        break;
    }
    m_rowText = std::string_view(row, static_cast<std::size_t>(p - row));
    m_nRowLine = m_nNextLine;
    m_nLineCell = 0;
    m_nLineCellLine = m_nRowLine;
    m_nNextLine += nLineEnds + (m_lineEnd.empty() ? 0 : 1);
    m_nStart += m_rowText.size() + m_lineEnd.size();
    return Scan::Complete;
}

// The common row: complete in the buffer and on one line, ending in LF or CRLF, its quoted
// cells followed by a separator or the line end. It is split a chunk at a time, stopping only
// at separators, quotes and line ends. Anything else (a bare CR, a line end inside quotes, a
// row that reaches the end of the data, text after a closing quote, a row wider than the
// cells can grow) is left to ScanRow, which also finds the errors.
CsvReader::Scan CsvReader::ScanPlainRow() {
    const char* const row = m_data.get() + m_nStart;
    const std::size_t nData = m_nEnd - m_nStart; // row[nData] is the sentinel line end
    const char separator = m_separator;
    // The cells go through locals: stores into the array could otherwise alias the members
    // and make the compiler reload them for every cell.
    CsvCell* cells = m_cells.get();
    std::size_t nCells = 0;
    std::uint32_t nCellBegin = 0;
    std::uint32_t nPos = 0;
    bool bQuoted = false; // whether the row's last cell is quoted
    for (;;) {
        // A chunk adds at most kChunk cells, and the row's end one more.
        if (m_nCellCapacity - nCells <= kChunk) {
            m_nCells = nCells;
            if (!GrowCells())
                return Scan::NotPlain;
            cells = m_cells.get();
        }
        const ChunkMarks marks = MarkChunk(row + nPos, separator);
        const std::uint32_t nStop = marks.stops == 0 ? kChunk : FirstMarked(marks.stops);
        for (std::uint64_t separators = marks.separators & BitsBefore(nStop); separators != 0;
             separators &= separators - 1) {
            const std::uint32_t nCellEnd = nPos + FirstMarked(separators);
            cells[nCells++] = {nCellBegin, nCellEnd, false};
            nCellBegin = nCellEnd + 1;
        }
        nPos += nStop;
        if (marks.stops == 0)
            continue;
        if (row[nPos] == '"') {
            if (nPos != nCellBegin) {
                ++nPos; // a quote inside an unquoted cell is an ordinary byte
                continue;
            }
            // A quoted cell: its closing quote is the first one not doubled.
            const char* quote = row + nPos;
            for (;;) {
                quote = FindStop(quote + 1, separator);
                if (*quote != '"' || std::size_t(quote + 1 - row) >= nData)
                    return Scan::NotPlain; // a line end inside, or more data to come
                if (quote[1] != '"')
                    break;
                ++quote;
            }
            nPos = std::uint32_t(quote + 1 - row);
            if (row[nPos] == separator) {
                cells[nCells++] = {nCellBegin, nPos, true};
                nCellBegin = ++nPos;
                continue;
            }
            bQuoted = true;
        }
        const std::size_t nLineEnd = LineEndAt(row, nPos, nData);
        if (nLineEnd == 0)
            return Scan::NotPlain;
        cells[nCells++] = {nCellBegin, nPos, bQuoted};
        m_nCells = nCells;
        m_bCellsFound = true;
        m_bUnquoted = false;
        return CompleteRow(row, nPos, nLineEnd);
    }
}

// The row of nLength bytes at row, which ends on its own line with a line end of nLineEnd
// bytes, LF or CRLF, as the current row.
CsvReader::Scan CsvReader::CompleteRow(const char* row, std::size_t nLength, std::size_t nLineEnd) {
    m_rowText = std::string_view(row, nLength);
    m_lineEnd = nLineEnd == 1 ? "\n" : "\r\n";
    m_nRowLine = m_nNextLine++;
    m_nLineCell = 0;
    m_nLineCellLine = m_nRowLine;
    m_nStart += nLength + nLineEnd;
    return Scan::Complete;
}

// The most common row of all: as ScanPlainRow takes, and without a quote. Only its end and
// its separators are found, counted a chunk at a time; its cells are found when asked for.
CsvReader::Scan CsvReader::ScanUnquotedRow() {
    const char* const row = m_data.get() + m_nStart;
    const std::size_t nData = m_nEnd - m_nStart; // row[nData] is the sentinel line end
    const char separator = m_separator;
    std::uint64_t* const words = m_cellEnds.data();
    std::uint64_t word = 0; // the marks of the 64 bytes that nPos lies in
    std::size_t nSeparators = 0;
    std::uint32_t nPos = 0;
    for (;;) {
        const ChunkMarks marks = MarkChunk(row + nPos, separator);
        const std::uint32_t nStop = marks.stops == 0 ? kChunk : FirstMarked(marks.stops);
        const std::uint32_t separators = OneBitPerByte(marks.separators & BitsBefore(nStop));
        nSeparators += kBitsSet[separators & 0xFF] + kBitsSet[separators >> 8];
        word |= std::uint64_t{separators} << (nPos % 64);
        if (marks.stops != 0) {
            nPos += nStop;
            break;
        }
        nPos += kChunk;
        if (nPos % 64 == 0) {
            words[nPos / 64 - 1] = word;
            word = 0;
            if (nPos == kMaxUnquotedRow)
                return Scan::NotPlain; // too long for the marks
        }
    }
    const std::size_t nLineEnd = LineEndAt(row, nPos, nData);
    if (nLineEnd == 0)
        return Scan::NotPlain;
    words[nPos / 64] = word | std::uint64_t{1} << (nPos % 64);
    // Room for the cells now, so that finding them later cannot fail.
    m_nCells = 0;
    while (m_nCellCapacity <= nSeparators)
        GrowCells(); // cannot fail: the row is shorter than kMaxCells
    m_nCells = nSeparators + 1;
    m_bCellsFound = false;
    m_bUnquoted = true;
    return CompleteRow(row, nPos, nLineEnd);
}

// The cells of an unquoted row, from the marks of their ends.
void CsvReader::SplitUnquotedRow() const {
    CsvCell* const cells = m_cells.get();
    std::size_t nCells = 0;
    std::uint32_t nCellBegin = 0;
    for (std::uint32_t nWord = 0; nCells < m_nCells; ++nWord) {
        for (std::uint64_t ends = m_cellEnds[nWord]; ends != 0; ends &= ends - 1) {
            const std::uint32_t nCellEnd =
                64 * nWord + static_cast<std::uint32_t>(std::countr_zero(ends));
            cells[nCells++] = {nCellBegin, nCellEnd, false};
            nCellBegin = nCellEnd + 1;
        }
    }
    m_bCellsFound = true;
}

// Moves the unfinished row to the front and reads behind it, doubling the buffer when the
// row alone fills it, up to the longest row allowed.
bool CsvReader::ReadMore() {
    const std::size_t nKept = m_nEnd - m_nStart;
    if (nKept == m_nCapacity) {
        if (m_nCapacity >= m_nMaxRowSize) {
            const bool bMiB = m_nMaxRowSize % (std::size_t{1} << 20) == 0;
            const std::string size = std::to_string(bMiB ? m_nMaxRowSize >> 20 : m_nMaxRowSize);
            m_error = AtLine(m_nNextLine) +
                      FileMessage(bMiB ? Marked("file", "a row is longer than %1 MiB; is a quoted "
                                                        "cell left open?")
                                       : Marked("file", "a row is longer than %1 bytes; is a "
                                                        "quoted cell left open?"),
                                  {size});
            return false;
        }
        const std::size_t nCapacity = std::min(m_nCapacity * 2, m_nMaxRowSize);
        std::unique_ptr<char[]> data(new char[nCapacity + kSlack]());
        std::memcpy(data.get(), m_data.get() + m_nStart, nKept);
        m_data = std::move(data);
        m_nCapacity = nCapacity;
    } else if (m_nStart > 0) {
        std::memmove(m_data.get(), m_data.get() + m_nStart, nKept);
    }
    m_nStart = 0;
    m_nScanStart = 0;
    m_nEnd = nKept;
    return Fill();
}

// Reads until the buffer is full or the input ends: short reads from a pipe would
// otherwise make a long row be rescanned once per read.
bool CsvReader::Fill() {
    while (m_nEnd < m_nCapacity && !m_bEof) {
        std::string why;
        const std::optional<std::size_t> nRead =
            m_pSource->Read({m_data.get() + m_nEnd, m_nCapacity - m_nEnd}, why);
        if (!nRead) {
            m_bReadFailed = true;
            m_error = FileMessage(Marked("file", "cannot read: %1"), {why});
            return false;
        }
        m_bEof = *nRead == 0;
        m_nEnd += std::min(*nRead, m_nCapacity - m_nEnd);
    }
    m_data[m_nEnd] = '\n';
    return true;
}

CsvReader::Scan CsvReader::Fail(long long nLine, std::string_view what) {
    m_error = AtLine(nLine);
    m_error.append(what);
    return Scan::Error;
}

CsvReader::Scan CsvReader::FailTooManyCells() {
    return Fail(m_nNextLine, FileMessage(Marked("file", "a row holds more than %1 cells"),
                                         {std::to_string(kMaxCells)}));
}

long long CountLineEnds(std::string_view text) {
    long long nLineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view after = text.substr(i + 1, 2);
        nLineEnds += text[i] == '\n' || (text[i] == '\r' && !after.starts_with('\n') &&
                                         after != std::string_view("\r\n"));
    }
    return nLineEnds;
}

#include "csv_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The two bytes that end an unquoted cell, looked up rather than compared one by one.
constexpr std::array<bool, 256> kEndsCell = [] {
    std::array<bool, 256> ends{};
    ends[static_cast<unsigned char>(',')] = true;
    ends[static_cast<unsigned char>('\n')] = true;
    return ends;
}();

// 0x80 in each byte of the word that is a comma, 0 in every other byte.
std::uint64_t MarkCommas(std::uint64_t word) {
    constexpr std::uint64_t kCommas = 0x2C2C2C2C2C2C2C2Cull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ kCommas;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

long long CountLineEnds(const char* begin, const char* end) {
    return std::count(begin, end, '\n');
}

} // namespace

CsvReader::CsvReader(int fd, std::size_t nBlockSize, std::size_t nMaxRowSize)
    : m_fd(fd), m_nCapacity(nBlockSize), m_nMaxRowSize(std::max(nMaxRowSize, nBlockSize)),
      m_data(new char[nBlockSize + kSlack]()) {
    GrowCells();
}

void CsvReader::GrowCells() {
    const std::size_t nCapacity = m_nCellCapacity == 0 ? 64 : m_nCellCapacity * 2;
    std::unique_ptr<CsvCell[]> cells(new CsvCell[nCapacity]);
    std::copy(m_cells.get(), m_cells.get() + m_nCells, cells.get());
    m_cells = std::move(cells);
    m_nCellCapacity = nCapacity;
}

long long CsvReader::CellLine(std::size_t nCell) const {
    const char* const row = m_rowText.data();
    return m_nRowLine + CountLineEnds(row, row + m_cells[nCell].nBegin);
}

CsvStatus CsvReader::ReadRow() {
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
        switch (ScanRow()) {
        case Scan::Error:
            return CsvStatus::Error;
        case Scan::NeedMore:
            if (!ReadMore())
                return CsvStatus::Error;
            continue;
        case Scan::Complete:
            break;
        }
        if (!m_rowText.empty() || m_lineEnd.empty())
            return CsvStatus::Row;
    }
}

// Scans the row at m_nStart. Rows are rescanned from their start after more data arrives;
// that happens once a block, and each time a row outgrows the buffer, which then doubles.
CsvReader::Scan CsvReader::ScanRow() {
    if (ScanPlainRow())
        return Scan::Complete;
    const char* const row = m_data.get() + m_nStart;
    const char* const end = m_data.get() + m_nEnd;
    const char* p = row;
    long long nLineEnds = 0;
    m_nCells = 0;
    for (;;) {
        const char* const cellBegin = p;
        if (*p == '"') { // at the end of the data *p is the sentinel
            ++p;
            for (;;) {
                const void* quote = std::memchr(p, '"', static_cast<std::size_t>(end - p));
                if (quote == nullptr) {
                    if (!m_bEof)
                        return Scan::NeedMore;
                    return Fail(m_nNextLine + CountLineEnds(row, cellBegin),
                                "a quoted cell is never closed");
                }
                p = static_cast<const char*>(quote) + 1;
                if (p == end && !m_bEof)
                    return Scan::NeedMore; // the quote might be the first of a doubled pair
                if (p == end || *p != '"')
                    break;
                ++p;
            }
            nLineEnds += CountLineEnds(cellBegin, p);
            AddCell(std::uint32_t(cellBegin - row), std::uint32_t(p - row), true);
            if (p == end) {
                m_lineEnd = {};
                break;
            }
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p == '\n') {
                m_lineEnd = "\n";
                break;
            }
            if (*p == '\r' && end - p == 1 && !m_bEof)
                return Scan::NeedMore;
            if (*p == '\r' && end - p > 1 && p[1] == '\n') {
                m_lineEnd = "\r\n";
                break;
            }
            return Fail(m_nNextLine + nLineEnds,
                        "a quoted cell is followed by text instead of a comma or a line end");
        }
        while (!kEndsCell[static_cast<unsigned char>(*p)]) // the sentinel stops this
            ++p;
        if (*p == ',') {
            AddCell(std::uint32_t(cellBegin - row), std::uint32_t(p - row), false);
            ++p;
            continue;
        }
        if (p == end && !m_bEof)
            return Scan::NeedMore;
        m_lineEnd = p == end ? "" : "\n";
        if (p < end && p > cellBegin && p[-1] == '\r') {
            m_lineEnd = "\r\n";
            --p;
        }
        AddCell(std::uint32_t(cellBegin - row), std::uint32_t(p - row), false);
        break;
    }
    m_rowText = std::string_view(row, static_cast<std::size_t>(p - row));
    m_nRowLine = m_nNextLine;
    m_nNextLine += nLineEnds + (m_lineEnd.empty() ? 0 : 1);
    m_nStart += m_rowText.size() + m_lineEnd.size();
    return Scan::Complete;
}

// The common row: complete in the buffer and without a quote, so that it splits at every
// comma. The commas are found eight bytes at a time.
bool CsvReader::ScanPlainRow() {
    const char* const row = m_data.get() + m_nStart;
    const char* const end = m_data.get() + m_nEnd;
    const auto* lineEnd = static_cast<const char*>(std::memchr(row, '\n', std::size_t(end - row)));
    if (lineEnd == nullptr)
        return false;
    const bool bCrLf = lineEnd > row && lineEnd[-1] == '\r';
    const std::size_t nLength = std::size_t(lineEnd - row) - (bCrLf ? 1 : 0);
    if (std::memchr(row, '"', nLength) != nullptr)
        return false;
    // The cells go through locals: stores into the array could otherwise alias the members
    // and make the compiler reload them for every cell.
    CsvCell* cells = m_cells.get();
    std::size_t nCells = 0;
    std::uint32_t nCellBegin = 0;
    const auto addCell = [&](std::uint32_t nCellEnd) {
        if (nCells == m_nCellCapacity) {
            m_nCells = nCells;
            GrowCells();
            cells = m_cells.get();
        }
        cells[nCells++] = {nCellBegin, nCellEnd, false};
        nCellBegin = nCellEnd + 1;
    };
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t i = 0; i < nLength; i += 8) {
            std::uint64_t word; // the slack behind the buffer makes this read safe
            std::memcpy(&word, row + i, sizeof word);
            std::uint64_t commas = MarkCommas(word);
            if (nLength - i < 8)
                commas &= (std::uint64_t{1} << ((nLength - i) * 8)) - 1;
            for (; commas != 0; commas &= commas - 1)
                addCell(std::uint32_t(i + std::size_t(std::countr_zero(commas)) / 8));
        }
    } else {
        for (std::size_t i = 0; i < nLength; ++i) {
            if (row[i] == ',')
                addCell(std::uint32_t(i));
        }
    }
    addCell(std::uint32_t(nLength));
    m_nCells = nCells;
    m_rowText = std::string_view(row, nLength);
    m_lineEnd = bCrLf ? "\r\n" : "\n";
    m_nRowLine = m_nNextLine++;
    m_nStart += std::size_t(lineEnd - row) + 1;
    return true;
}

// Moves the unfinished row to the front and reads behind it, doubling the buffer when the
// row alone fills it, up to the longest row allowed.
bool CsvReader::ReadMore() {
    const std::size_t nKept = m_nEnd - m_nStart;
    if (nKept == m_nCapacity) {
        if (m_nCapacity >= m_nMaxRowSize) {
            const bool bMiB = m_nMaxRowSize % (std::size_t{1} << 20) == 0;
            m_error = "line " + std::to_string(m_nNextLine) + ": a row is longer than " +
                      std::to_string(bMiB ? m_nMaxRowSize >> 20 : m_nMaxRowSize) +
                      (bMiB ? " MiB" : " bytes") + "; is a quoted cell left open?";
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
    m_nEnd = nKept;
    return Fill();
}

// Reads until the buffer is full or the input ends: short reads from a pipe would
// otherwise make a long row be rescanned once per read.
bool CsvReader::Fill() {
    while (m_nEnd < m_nCapacity && !m_bEof) {
        const ssize_t nRead = read(m_fd, m_data.get() + m_nEnd, m_nCapacity - m_nEnd);
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            m_error = std::string("cannot read the input: ") + std::strerror(errno);
            return false;
        }
        if (nRead == 0)
            m_bEof = true;
        m_nEnd += static_cast<std::size_t>(nRead);
    }
    m_data[m_nEnd] = '\n';
    return true;
}

CsvReader::Scan CsvReader::Fail(long long nLine, std::string_view what) {
    m_error = "line " + std::to_string(nLine) + ": ";
    m_error.append(what);
    return Scan::Error;
}

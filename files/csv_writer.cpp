/*
 * Builds CSV rows in an output buffer, either cell by cell or by copying an existing row's text
 * with some cells replaced and integers appended. In the first mode a flag shared by the cell
 * methods puts a separator before each cell but the first, until EndRow clears it. Whole-row
 * copies neither read nor change that flag, so they belong between finished rows.
 */
#include "files/csv_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "files/csv_header.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// Checks for every separator in kSeparators, not just the one in use. A leading byte-order mark
// also forces quotes, since CsvReader would skip it at the start of a file.
bool CsvWriter::NeedsQuotes(std::string_view text) {
    const bool bSeparator =
        std::any_of(kSeparators.begin(), kSeparators.end(),
                    [&](char separator) { return text.find(separator) != std::string_view::npos; });
    return bSeparator || text.find_first_of("\"\r\n") != std::string_view::npos ||
           text.starts_with(kByteOrderMark);
}

void CsvWriter::StartCell() {
    if (m_bRowStarted)
        m_output.Append(std::string_view(&m_separator, 1));
    m_bRowStarted = true;
}

void CsvWriter::Cell(std::string_view text) {
    if (NeedsQuotes(text)) {
        QuotedCell(text);
        return;
    }
    StartCell();
    m_output.Append(text);
}

void CsvWriter::QuotedCell(std::string_view text) {
    StartCell();
    m_output.Append("\"");
    // Each pass copies up to and including a quote, then adds a second: a"b goes out as a"" and
    // then b.
    for (std::size_t nQuote; (nQuote = text.find('"')) != std::string_view::npos;) {
        m_output.Append(text.substr(0, nQuote + 1));
        m_output.Append("\"");
        text.remove_prefix(nQuote + 1);
    }
    m_output.Append(text);
    m_output.Append("\"");
}

void CsvWriter::Number(std::int64_t nValue) {
    StartCell();
    // The longest 64-bit value, the minimum, takes 20 characters, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, nValue);
    m_output.Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void CsvWriter::EndRow() {
    m_output.Append(m_lineEnd);
    m_bRowStarted = false;
}

void CsvWriter::RowOver(std::string_view rowText, std::span<const Replacement> replaced,
                        std::span<const int> appended) {
    // The common row is written straight into the output's buffer; one too long for it
    // goes piece by piece.
    const std::size_t nMost = rowText.size() +
                              (replaced.size() + appended.size()) * (1 + kMaxIntChars) +
                              m_lineEnd.size();
    char* p = m_output.Reserve(nMost);
    if (p == nullptr) {
        RowOverInPieces(rowText, replaced, appended);
        return;
    }
    // Replacements must be in ascending order without overlap, or the unsigned gap nBegin - nDone
    // wraps round. With a,12,c, replacing bytes 2 to 4 by 7 and appending 5 gives a,7,c,5.
    std::size_t nDone = 0;
    for (const Replacement& replacement : replaced) {
        std::memcpy(p, rowText.data() + nDone, replacement.cell.nBegin - nDone);
        p = WriteDecimal(p + (replacement.cell.nBegin - nDone), replacement.nValue);
        nDone = replacement.cell.nEnd;
    }
    std::memcpy(p, rowText.data() + nDone, rowText.size() - nDone);
    p += rowText.size() - nDone;
    for (int nValue : appended) {
        *p++ = m_separator;
        p = WriteDecimal(p, nValue);
    }
    for (char ending : m_lineEnd)
        *p++ = ending;
    m_output.Commit(p);
}

void CsvWriter::RowOverInPieces(std::string_view rowText, std::span<const Replacement> replaced,
                                std::span<const int> appended) {
    std::size_t nDone = 0;
    for (const Replacement& replacement : replaced) {
        m_output.Append(rowText.substr(nDone, replacement.cell.nBegin - nDone));
        m_output.AppendInt(replacement.nValue);
        nDone = replacement.cell.nEnd;
    }
    m_output.Append(rowText.substr(nDone));
    for (int nValue : appended) {
        m_output.Append(std::string_view(&m_separator, 1));
        m_output.AppendInt(nValue);
    }
    m_output.Append(m_lineEnd);
}

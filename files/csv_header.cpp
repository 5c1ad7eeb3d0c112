/*
 * Works out which separator a CSV header uses and which known column each of its cells names.
 * ReadHeaderRow splits the same row under each separator in turn and leaves the reader on the
 * winner; MatchHeader then goes over the cells of that current row, so no other row may be read in
 * between. Both look names up with FindColumn, and only a cell it does not know goes on to the
 * edit distance. The separator and the position in the input live in the reader, not here.
 */
#include "files/csv_header.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/ascii_case.h"
#include "files/message_text.h"

namespace {

// The Levenshtein distance of a and b without regard to case, or anything above nLimit
// when it is larger than that: it stops as soon as no way through stays within nLimit, so
// a long cell costs no more than a short one.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t nLimit) {
    // With a the shorter, the subtraction below cannot wrap around, and b alone sets the width of
    // the rows.
    if (a.size() > b.size())
        std::swap(a, b);
    // Each edit changes the length by at most one, so the difference in length is a lower bound.
    if (b.size() - a.size() > nLimit)
        return nLimit + 1;
    constexpr std::size_t kLongest = 64;
    // This also bounds the arrays: index b.size() is at most 63.
    if (b.size() >= kLongest)
        return nLimit + 1; // no column name is anywhere near that long
    std::array<std::size_t, kLongest + 1> previous{}, current{};
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t nRowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t nChange = LowerAscii(a[i - 1]) == LowerAscii(b[j - 1]) ? 0 : 1;
            // The cheapest of dropping a letter of a, adding one of b, or matching and changing.
            // For "closr" and "closer" the last cell takes the 1 of "clos" against "close" and
            // adds 0 for the equal r, giving 1.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + nChange});
            nRowBest = std::min(nRowBest, current[j]);
        }
        // Later rows are built from this one only by adding, so their minimum cannot fall below
        // it.
        if (nRowBest > nLimit)
            return nLimit + 1;
        std::swap(previous, current);
    }
    // The swap has put the last finished row in previous; with a empty it still holds the starting
    // row, whose last entry is b's length.
    return previous[b.size()];
}

int CountKnownCells(const CsvReader& reader, std::span<const KnownColumn> columns) {
    int nKnown = 0;
    for (std::size_t i = 0; i < reader.Cells().size(); ++i)
        nKnown += FindColumn(columns, reader.CellValue(i)) < columns.size() ? 1 : 0;
    return nKnown;
}

bool IsSeparatorsOnly(std::string_view row) {
    return std::all_of(row.begin(), row.end(), [](char ch) {
        return std::find(kSeparators.begin(), kSeparators.end(), ch) != kSeparators.end();
    });
}

} // namespace

std::string_view TrimmedBlanks(std::string_view cell) {
    const std::size_t nFirst = cell.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    // A byte that is not blank was found above, so the search from the end cannot fail.
    return cell.substr(nFirst, cell.find_last_not_of(" \t") - nFirst + 1);
}

std::size_t FindColumn(std::span<const KnownColumn> columns, std::string_view cell) {
    const std::string_view name = TrimmedBlanks(cell);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (EqualsIgnoringCase(name, columns[i].name))
            return i;
    }
    return columns.size();
}

std::size_t FindResembledColumn(std::span<const KnownColumn> columns, std::string_view cell) {
    const std::string_view name = TrimmedBlanks(cell);
    std::size_t nBest = columns.size();
    // One above the limit, which is what EditDistance returns for a spelling too far off, so such
    // a spelling never passes the strict comparison below.
    std::size_t nBestDistance = kMaxMisspelling + 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (std::string_view spelling : {columns[i].name, columns[i].alias}) {
            // Any cell of one or two letters would be within two edits of an empty alias.
            if (spelling.empty())
                continue;
            const std::size_t nDistance = EditDistance(name, spelling, kMaxMisspelling);
            if (nDistance < nBestDistance) {
                nBest = i;
                nBestDistance = nDistance;
            }
        }
    }
    return nBest;
}

CsvStatus ReadHeaderRow(CsvReader& reader, std::span<const KnownColumn> columns) {
    reader.SetSeparator(kSeparators[0]);
    CsvStatus status = reader.ReadRow();
    // Until the header is read the separator is not known: a row of nothing but separators
    // of any kind is blank under the one the file uses, whichever that is.
    while (status == CsvStatus::Row && IsSeparatorsOnly(reader.RowText()))
        status = reader.ReadRow();
    // An error does not return here: the row may still be readable under another separator.
    if (status == CsvStatus::End)
        return status;
    // The comma stays unless another separator makes more cells name known columns; a
    // separator under which the header cannot be read at all scores below every other.
    char best = kSeparators[0];
    int nBestScore = status == CsvStatus::Row ? CountKnownCells(reader, columns) : -1;
    // If the comma cannot read the row, its score of -1 counts as 0 here, so another separator
    // must name at least one known column to replace it.
    const int nCommaScore = std::max(nBestScore, 0);
    for (std::size_t i = 1; i < kSeparators.size(); ++i) {
        reader.SetSeparator(kSeparators[i]);
        if (reader.RereadRow() != CsvStatus::Row)
            continue;
        const int nScore = CountKnownCells(reader, columns);
        if (nScore > nBestScore && nScore > nCommaScore) {
            best = kSeparators[i];
            nBestScore = nScore;
        }
    }
    // The loop leaves the reader on the last separator tried, so the row is split again under the
    // chosen one. If that fails, this reread also sets the error message anew.
    reader.SetSeparator(best);
    return reader.RereadRow();
}

bool MatchHeader(const CsvReader& reader, std::span<const KnownColumn> columns,
                 std::vector<std::size_t>& named, std::string& message,
                 const std::function<void(std::string_view)>& warn) {
    named.assign(reader.Cells().size(), columns.size());
    std::vector<bool> bSeen(columns.size(), false);
    std::size_t nWarnings = 0;
    for (std::size_t i = 0; i < named.size(); ++i) {
        const std::string_view cell = reader.CellValue(i);
        const auto line = [&] { return AtLine(reader.CellLine(i)); };
        named[i] = FindColumn(columns, cell);
        if (named[i] == columns.size()) {
            const std::size_t nResembled = FindResembledColumn(columns, cell);
            // Without a callback nothing is counted, so the closing warning below never calls an
            // empty function. The count goes on past the limit: seven such cells give five
            // warnings and then one for the other 2.
            if (nResembled < columns.size() && warn && nWarnings++ < kMaxHeaderWarnings)
                warn(Joined({line(), FileMessage(Marked("file", "warning: header cell %1 is not a "
                                                                "known column and passes through "
                                                                "unread; did you mean %2?"),
                                                 {QuotedText(cell), columns[nResembled].name})}));
            continue;
        }
        // Unknown cells have already been passed over, so two of them may share a name.
        if (bSeen[named[i]]) {
            message =
                Joined({line(), FileMessage(Marked("file", "column %1 appears twice in the header"),
                                            {columns[named[i]].name})});
            return false;
        }
        bSeen[named[i]] = true;
    }
    if (nWarnings > kMaxHeaderWarnings) {
        const std::size_t nMore = nWarnings - kMaxHeaderWarnings;
        warn(Joined({AtLine(reader.RowLine()),
                     FilledIn(TranslatePlural("file",
                                              "warning: %1 more header cell looks like a misspelt "
                                              "column and passes through unread",
                                              "warning: %1 more header cells look like misspelt "
                                              "columns and pass through unread",
                                              nMore),
                              {std::to_string(nMore)})}));
    }
    return true;
}

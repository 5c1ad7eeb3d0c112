#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/csv_reader.h"

// Reading the header of a CSV against the columns a program knows: which cell names which
// column, which cells look like a misspelt column, and which separator the file uses.

// The bytes a file may separate its cells with, the comma first: the header decides which.
inline constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

// A column the program reads, and another spelling a user may write for it by mistake
// (an option's name, say), or empty.
struct KnownColumn {
    std::string_view name;
    std::string_view alias;
};

// The cell without the spaces and tabs around it: spreadsheets and hand-written headers
// often have them, and they are never part of a column's name.
std::string_view TrimmedBlanks(std::string_view cell);

// The position in columns of the column the header cell names (blanks around it aside,
// letters in any case), or columns.size().
std::size_t FindColumn(std::span<const KnownColumn> columns, std::string_view cell);

// The largest number of letters added, removed or changed by which a header cell that
// names no column is taken for a misspelling of one.
inline constexpr std::size_t kMaxMisspelling = 2;

// The position of the column whose name or alias the cell comes within kMaxMisspelling
// edits of, the nearest and then the first, or columns.size(). Meant for a cell that
// FindColumn does not know.
std::size_t FindResembledColumn(std::span<const KnownColumn> columns, std::string_view cell);

// Reads the first row of the input as a header. A spreadsheet saved in a locale with a
// decimal comma separates its cells with ';', and some with a tab: the separator kept is
// the one under which the most header cells name known columns, the comma when none does
// better. The reader then uses it for every row. Rows before the header holding nothing
// but separators, of any of the three, are blank lines.
CsvStatus ReadHeaderRow(CsvReader& reader, std::span<const KnownColumn> columns);

// The most header cells warned about one by one; the rest are counted in one more warning.
inline constexpr std::size_t kMaxHeaderWarnings = 5;

// Which column each cell of the header row names, its position in columns or columns.size()
// for none. A cell that names none but resembles one is passed to warn, as a message that
// names the line and the column meant; past kMaxHeaderWarnings, one last warning says how
// many more there are. A column named twice is refused, since one of the
// two values would be silently lost: false, with the message.
bool MatchHeader(const CsvReader& reader, std::span<const KnownColumn> columns,
                 std::vector<std::size_t>& named, std::string& message,
                 const std::function<void(std::string_view)>& warn);

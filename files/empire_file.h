#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/empire_document.h"
#include "files/empire_reader.h"

// The empire as a CSV file, the one varnelle-calc --empire reads, and read exactly as it reads
// it: one row per city with its position, seat and own inputs, and the empire-wide settings in
// columns that hold the same value on every row. A name column and any column not read pass
// through. The worked-out columns (distances, Closer, Total, results, losses) are not read, as
// they are worked out again: a save fills each where the file had it, as varnelle-calc
// --empire fills it for the empire as saved, and leaves it empty where the empire cannot be
// worked out (no capital yet); the losses of a yield the file does not give pass through, as
// they do there. The cities' shields and trade are kept where the empire gives them.
// A file is written back in its own dialect (FileDialect): its encoding, separator,
// byte-order mark, line end and column order, the columns the planner adds at the end; a new
// empire with commas and CRLF line ends (RFC 4180).

// The column the planner keeps each city's name in; the command line passes it through.
inline constexpr std::string_view kNameColumn = "name";

// The largest empire file the planners open: no empire comes near it, and a larger file is
// surely not one.
inline constexpr unsigned long long kMaxEmpireFileSize = 256ULL << 20;

// What reading a file said: why it was refused, or what looks amiss in its header.
struct EmpireFileReport {
    std::string error;                 // with where: "line 7, column buildings: ..."
    std::vector<std::string> warnings; // each with where, for a file that was read
};

// The text, then what looks amiss in the header, "; " between: a refusal names the misspelt
// column that may be its cause, an opened file the cells passed through unread.
std::string WithHeaderWarnings(std::string text, const EmpireFileReport& report);

// Reads a whole file. On any fault nothing is kept: document is written only on success. A
// text that is not UTF-8 (after any byte-order mark) is read as Windows-1252, and the
// document says so.
bool ReadEmpireFile(std::string_view text, EmpireDocument& document, EmpireFileReport& report,
                    CapitalRule capitalRule = CapitalRule::Required);

// The file that ReadEmpireFile reads back to the same document, in its dialect. Where a
// text cannot be written in the document's encoding (an edit should have been refused), or
// its Windows-1252 bytes would read back as UTF-8 and so as other text, the file is written
// in UTF-8 instead: nothing is lost. The empire is worked out only for a file with a
// worked-out column.
std::string WriteEmpireFile(const EmpireDocument& document);

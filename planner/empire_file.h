#pragma once

#include <string>
#include <string_view>

#include "empire_reader.h"
#include "planner/empire_document.h"

// The empire as a CSV file, the one varnelle-calc --empire reads (RFC 4180; a UTF-8 byte-order mark
// and LF or CRLF line ends are read, CRLF is written): one row per city with its position, seat and
// own inputs, and the empire-wide settings in columns that hold the same value on every row.
// Per-city cells are read exactly as the one-city CSV reads them; a name column and any column not
// read pass through; computed columns (distances, Closer, Total, results) are dropped, as they are
// worked out again.

// The column the planner keeps each city's name in; the command line passes it through.
inline constexpr std::string_view kNameColumn = "name";

// Why a file was refused, with where: "line 7, column buildings: ..." or "line 3: ...".
struct EmpireFileError {
    long long nLine = 0; // 0 where no single line is at fault
    std::string column;  // empty where no single column is at fault
    std::string message; // the whole message, place included
};

enum class CapitalRule {
    Required, // no capital is an error, as for the command line
    Optional, // an empire being planned may lack one for a while
};

// Reads a whole file. On any fault nothing is kept: document is written only on success.
bool ReadEmpireFile(std::string_view text, EmpireDocument& document, EmpireFileError& error,
                    CapitalRule capitalRule = CapitalRule::Required);

// The file that ReadEmpireFile reads back to the same document.
std::string WriteEmpireFile(const EmpireDocument& document);

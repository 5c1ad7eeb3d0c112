#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/text_encoding.h"
#include "model/empire.h"

// What the planner keeps of one city beyond the engine's inputs: its name and the cells of
// the columns it does not read, so that a file's own columns survive an edit and a save.
struct CityNotes {
    std::string name;               // UTF-8, whatever the file's encoding
    std::vector<std::string> extra; // one per EmpireDocument::extraColumns

    friend bool operator==(const CityNotes&, const CityNotes&) = default;
};

// One column of the file, in the file's order: the header cell as the file had it, and the
// planner's column it holds (its own name: "name", "pos_nwse", "level", "total"...), or
// empty for the next of the columns passed through.
struct FileColumn {
    std::string header;
    std::string_view column;

    friend bool operator==(const FileColumn&, const FileColumn&) = default;
};

// How the file is written, so that a save gives back the file a spreadsheet made: its
// encoding, separator, byte-order mark, line end and the order of its columns. A new
// empire's is commas and CRLF (RFC 4180) in UTF-8, the planner's columns in its own order.
struct FileDialect {
    TextEncoding encoding = TextEncoding::Utf8;
    char separator = ',';
    bool bByteOrderMark = false;
    std::string lineEnd = "\r\n";
    std::vector<FileColumn> columns; // empty: the planner's order

    friend bool operator==(const FileDialect&, const FileDialect&) = default;
};

// An empire as its file holds it: the engine's empire, and beside each city its notes.
struct EmpireDocument {
    Empire empire;
    std::vector<CityNotes> notes;          // by city
    std::vector<std::string> extraColumns; // the header names of the columns passed through
    FileDialect dialect;
};

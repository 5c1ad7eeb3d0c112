#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/csv_reader.h"
#include "files/output_buffer.h"

// Writes CSV in a file's own dialect: its separator between cells and its line end after
// every row. Two ways to write a row: cell by cell, each text quoted where a reader could take
// it for more than one cell; or a row as it was read, passed through byte for byte with some
// of its cells written over and values appended.
class CsvWriter {
public:
    CsvWriter(OutputBuffer& output, char separator, std::string_view lineEnd)
        : m_output(output), m_separator(separator), m_lineEnd(lineEnd) {}

    // Bytes as they are: a byte-order mark, a header as it was read.
    void Raw(std::string_view bytes) { m_output.Append(bytes); }

    // One cell of a row written cell by cell, after a separator unless it is the row's first.
    void Cell(std::string_view text);
    // A cell in quotes whether it needs them or not.
    void QuotedCell(std::string_view text);
    void Number(std::int64_t nValue);
    void EndRow();

    // A value written over a cell of a row as read.
    struct Replacement {
        CsvCell cell;
        int nValue;
    };
    // The row's text (without its line end) with the cells of replaced, which go left to right,
    // holding their values, and then each appended value in a cell of its own; then the line
    // end.
    void RowOver(std::string_view rowText, std::span<const Replacement> replaced,
                 std::span<const int> appended);

    // Whether a cell holding text must be quoted to read back as that one text: where it holds
    // a separator that any file may use (the reader picks one from the header), a quote or a
    // line end, or starts like a byte-order mark.
    static bool NeedsQuotes(std::string_view text);

private:
    void StartCell();
    void RowOverInPieces(std::string_view rowText, std::span<const Replacement> replaced,
                         std::span<const int> appended);

    OutputBuffer& m_output;
    char m_separator;
    std::string m_lineEnd;
    bool m_bRowStarted = false;
};

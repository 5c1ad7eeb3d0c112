/*
 * Adds the computed columns to a CSV in a single pass. CalculateCsv takes the first row as the
 * header and binds its known columns to record fields; for each later row it fills a new record
 * from the bound cells, computes it, and writes the row's own text followed by the results. What
 * the reader hands out describes the current row, so it is used or copied before the next ReadRow.
 * A failure stops the pass with a message, but the rows already appended are still flushed.
 */
#include "csv_calculation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <vector>

#include "city_fields.h"
#include "csv_reader.h"
#include "model/corruption_computation.h"
#include "output_buffer.h"

namespace {

// A header cell that names a record input, and the field it fills.
struct BoundColumn {
    // Index of the cell in the header and, since every accepted row has as many cells, in the rows
    // too.
    std::size_t nCell;
    const CityField* field;
};

// ",total,distance,cities" and the line end, formatted into the caller's buffer.
std::string_view FormatResults(const CCorruptionRecord& record, std::string_view lineEnd,
                               std::array<char, 48>& buffer) {
    // 48 chars suffice: a 32-bit int takes at most 11, so three with their commas take 36, and the
    // line end adds at most 2. That is why the error code of to_chars is not looked at.
    char* p = buffer.data();
    char* const end = p + buffer.size();
    for (int nValue :
         {record.m_nTotalCorruption, record.m_nDistanceCorruption, record.m_nCityCorruption}) {
        *p++ = ',';
        p = std::to_chars(p, end, nValue).ptr;
    }
    p = std::copy(lineEnd.begin(), lineEnd.end(), p);
    return {buffer.data(), static_cast<std::size_t>(p - buffer.data())};
}

std::string LinePrefix(long long nLine) {
    return "line " + std::to_string(nLine) + ": ";
}

// Binds the known columns of the header; a known column named twice is refused, since one
// of the two values would be silently lost.
bool BindColumns(const CsvReader& reader, std::vector<BoundColumn>& bound, std::string& message) {
    for (std::size_t i = 0; i < reader.Cells().size(); ++i) {
        const CityField* field = FindFieldByColumn(reader.CellValue(i));
        // Unknown names are no error; their cells still reach the output, as rows are copied as
        // text.
        if (field == nullptr)
            continue;
        for (const BoundColumn& earlier : bound) {
            if (earlier.field == field) {
                message = LinePrefix(reader.CellLine(i)) + "column " + std::string(field->column) +
                          " appears twice in the header";
                return false;
            }
        }
        bound.push_back({i, field});
    }
    return true;
}

// Reads the bound cells of the current row into the record. The row and its cells are held
// in locals: the stores into the record could otherwise make the compiler reload them.
bool ReadRecord(const CsvReader& reader, const std::vector<BoundColumn>& bound,
                CCorruptionRecord& record, std::string& message) {
    const char* const row = reader.RowText().data();
    const CsvCell* const cells = reader.Cells().data();
    for (const BoundColumn& column : bound) {
        const CsvCell cell = cells[column.nCell];
        // The quotes lie inside the cell's range: a quoted 12 spanning 5 to 9 gives the two
        // characters from 6.
        const std::size_t nQuote = cell.bQuoted ? 1 : 0;
        const std::string_view value(row + cell.nBegin + nQuote,
                                     cell.nEnd - cell.nBegin - 2 * nQuote);
        int nValue = 0;
        if (!ParseFieldValue(*column.field, value, nValue)) {
            message = "line " + std::to_string(reader.CellLine(column.nCell)) + ", column " +
                      std::string(column.field->column) + ": " +
                      DescribeRefusedValue(*column.field, value);
            return false;
        }
        record.*column.field->member = nValue;
    }
    return true;
}

} // namespace

CsvOutcome CalculateCsv(CsvReader& reader, OutputBuffer& output, std::string& message) {
    CsvStatus status = reader.ReadRow();
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return CsvOutcome::BadInput;
    }
    // ReadRow skips blank lines, so an input of nothing else ends up here too.
    if (status == CsvStatus::End) {
        message = "the input is empty: the first line must name the columns";
        return CsvOutcome::BadInput;
    }
    std::vector<BoundColumn> bound;
    if (!BindColumns(reader, bound, message))
        return CsvOutcome::BadInput;
    const std::size_t nColumns = reader.Cells().size();
    const std::string lineEnd(reader.LineEnd().empty() ? "\n" : reader.LineEnd());

    // The reader leaves the mark out of the header's text, so it has to be written separately, and
    // first.
    if (reader.HadByteOrderMark())
        output.Append("\xEF\xBB\xBF");
    output.Append(reader.RowText());
    output.Append(",total,distance,cities");
    output.Append(lineEnd);

    std::array<char, 48> results;
    while ((status = reader.ReadRow()) == CsvStatus::Row) {
        // Besides refusing uneven rows, this keeps every bound nCell in range for ReadRecord,
        // which indexes the cells unchecked.
        if (reader.Cells().size() != nColumns) {
            const std::size_t nCells = reader.Cells().size();
            message = LinePrefix(reader.RowLine()) + std::to_string(nCells) +
                      (nCells == 1 ? " cell" : " cells") + ", but the header names " +
                      std::to_string(nColumns) + " columns";
            // A failed write outranks the bad row, since the earlier rows then did not all arrive.
            return output.Flush() ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
        }
        CCorruptionRecord record;
        if (!ReadRecord(reader, bound, record, message))
            return output.Flush() ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
        Calculate(record);
        output.Append(reader.RowText());
        output.Append(FormatResults(record, lineEnd, results));
    }
    // End and Error both leave the loop, and the rows before a read error must go out as well.
    const bool bWritten = output.Flush();
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return bWritten ? CsvOutcome::BadInput : CsvOutcome::WriteFailed;
    }
    return bWritten ? CsvOutcome::Done : CsvOutcome::WriteFailed;
}

/*
 * Writes one city's results as a single line in one pass over kResultColumns, so that text and
 * JSON share names and order. It only appends to the caller's buffer.
 */
#include "cli/city_output.h"

#include "files/city_fields.h"
#include "files/output_buffer.h"

void WriteCityResult(const CorruptionResults& results, bool bJson, OutputBuffer& output) {
    output.Append(bJson ? "{" : "");
    for (const ResultColumn& column : kResultColumns) {
        if (bJson) {
            // The first column is recognised by its address, so the loop variable must stay a
            // reference.
            output.Append(&column == kResultColumns.data() ? "\"" : ",\"");
            output.Append(column.name);
            output.Append("\":");
            output.AppendInt(results.*column.value);
        } else {
            output.Append(&column == kResultColumns.data() ? "" : ", ");
            output.Append(column.name);
            output.Append(" ");
            output.AppendInt(results.*column.value);
            output.Append(" %");
        }
    }
    output.Append(bJson ? "}\n" : "\n");
}

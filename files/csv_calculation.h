#pragma once

#include <functional>
#include <string>
#include <string_view>

class CsvReader;
class OutputBuffer;

enum class CsvOutcome { Done, BadInput, WriteFailed };

// Copies the CSV from the reader to the output with the results total, distance and cities
// of each row, each row computed on a fresh initial record from the columns the header
// names. Result columns the input already has are written over in place; the others are
// appended. The separator (',', or ';' or a tab, see ReadHeaderRow) is kept. Every line
// written ends the way the header line ends (LF when the input has no line end at all); a
// byte-order mark in front of the input is kept. A header cell that looks like a misspelt
// column is passed to warn. On bad input, the rows before the bad one are written in full
// and nothing after; the message ("line 7, column closer_cities: ...") goes to message.
CsvOutcome CalculateCsv(CsvReader& reader, OutputBuffer& output, std::string& message,
                        const std::function<void(std::string_view)>& warn);

#pragma once

#include <string>

class CsvReader;
class OutputBuffer;

enum class CsvOutcome { Done, BadInput, WriteFailed };

// Copies the CSV from the reader to the output with total,distance,cities appended to the
// header and to every row, each row computed on a fresh initial record from the columns
// the header names. Every line written ends the way the header line ends (LF when the
// input has no line end at all); a byte-order mark in front of the input is kept. On bad
// input, the rows before the bad one are written in full and nothing after; the message
// ("line 7, column closer_cities: ...") goes to message.
CsvOutcome CalculateCsv(CsvReader& reader, OutputBuffer& output, std::string& message);

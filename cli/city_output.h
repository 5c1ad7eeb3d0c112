#pragma once

#include "model/corruption_record.h"

class OutputBuffer;

// The three results of a calculated record on one line: readable, or as a JSON object
// such as {"total":56,"distance":18,"cities":38}.
void WriteCityResult(const CCorruptionRecord& record, bool bJson, OutputBuffer& output);

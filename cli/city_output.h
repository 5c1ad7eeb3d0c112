#pragma once

#include "model/corruption_computation.h"

class OutputBuffer;

// The three results on one line: readable, "total 56 %, distance 18 %, cities 38 %", or as
// a JSON object such as {"total":56,"distance":18,"cities":38}.
void WriteCityResult(const CorruptionResults& results, bool bJson, OutputBuffer& output);

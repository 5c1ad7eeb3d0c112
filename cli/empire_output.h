#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "files/empire_reader.h"
#include "model/empire_decisions.h"

class OutputBuffer;

// The file as it was read, each line followed by (or, where the file has the column,
// with in place) the worked-out distances, Closer, Total and the three results. Every line
// ends the way the header ends; a byte-order mark is kept.
void WriteEmpireCsv(const EmpireFile& file, const std::vector<CityStanding>& standings,
                    OutputBuffer& output);

// The reports, as text or as one line of JSON each. Cities are named by their line.
void WriteSummary(const EmpireFile& file, const std::vector<CityStanding>& standings, bool bJson,
                  OutputBuffer& output);
void WriteLevelSums(const std::array<std::int64_t, kCorruptionLevelNames.size()>& sums, bool bJson,
                    OutputBuffer& output);
void WritePalaceSites(const EmpireFile& file, const PalaceRanking& ranking, int nCount, bool bJson,
                      OutputBuffer& output);
void WriteWhatIf(const WhatIfTable& table, bool bJson, OutputBuffer& output);

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "files/empire_reader.h"
#include "model/empire_decisions.h"
#include "model/next_building.h"

class OutputBuffer;

// The reports, as text or as one line of JSON each. Cities are named by their line. The
// summary gives the shields and the trade lost where the file gives them.
void WriteSummary(const EmpireFile& file, const std::vector<CityStanding>& standings, bool bJson,
                  OutputBuffer& output);
void WriteLevelSums(const std::array<std::int64_t, kCorruptionLevelNames.size()>& sums, bool bJson,
                    OutputBuffer& output);
void WritePalaceSites(const EmpireFile& file, const PalaceRanking& ranking, int nCount, bool bJson,
                      OutputBuffer& output);
void WriteNextBuildings(const EmpireFile& file, const NextBuildingRanking& ranking, int nCount,
                        bool bJson, OutputBuffer& output);
void WriteWhatIf(const WhatIfTable& table, bool bJson, OutputBuffer& output);

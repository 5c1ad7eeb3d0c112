#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/empire.h"

// The empire-wide questions a player asks of an empire.

// Where the Forbidden Palace pays most: every city but the capital tried as its site.
struct PalaceSite {
    std::size_t nCity;
    std::int64_t nSumTotal;
};

struct PalaceRanking {
    std::int64_t nCurrent;         // the empire as it is
    std::int64_t nNone;            // with no Forbidden Palace
    std::vector<PalaceSite> sites; // smallest sum first; a tie goes to the earlier city
};

// Needs what WorkOut needs. Costs about one Compute per site and city: a site's cities are
// ranked by a counting sort, and their parts come from tables filled once per empire.
std::optional<PalaceRanking> RankPalaceSites(const Empire& empire);

// The empire's sum of totals under each level, in level order.
std::optional<std::array<std::int64_t, kCorruptionLevelNames.size()>>
SumsUnderLevels(const Empire& empire);

// One city's results for each level from Rampant to Communal, against 0 to 3 more
// buildings, without and with the Forbidden Palace.
inline constexpr int kWhatIfLevels = Communal + 1;
inline constexpr int kWhatIfMoreBuildings = 4;

struct WhatIfTable {
    // [Forbidden Palace 0 or 1][level][more buildings]
    std::array<std::array<std::array<CorruptionResults, kWhatIfMoreBuildings>, kWhatIfLevels>, 2>
        cells;

    const CorruptionResults& At(int bPalace, int nLevel, int nMoreBuildings) const {
        return cells[bPalace != 0 ? 1 : 0][static_cast<std::size_t>(nLevel)]
                    [static_cast<std::size_t>(nMoreBuildings)];
    }
};

WhatIfTable WhatIf(const CCorruptionRecord& record);

// The empire at a glance.
struct EmpireSummary {
    std::size_t nCities = 0;
    std::int64_t nSumTotal = 0;
    double mean = 0.0;                // of the totals; 0 for no city
    std::size_t nWorstCity = kNoCity; // the highest total, the earlier city on a tie
    std::size_t nAlsoWorst = 0;       // the other cities with that same total
};

EmpireSummary Summarize(const std::vector<CityStanding>& standings);

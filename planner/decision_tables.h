#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/default_presets.h"
#include "model/empire_calculation.h"
#include "model/empire_decisions.h"

// The numbers behind the planner's decision panels, worked out here so that a view only puts
// them into cells and words.

// The what-if of one city: where it stands now, and its table of each level against 0 to 3
// more buildings, without and with the Forbidden Palace.
struct CityWhatIf {
    int nTotalNow;  // its total corruption (%) with the empire as it is
    int nBuildings; // the buildings it has
    WhatIfTable table;
};

// Nothing for a city the empire lacks, or an empire that cannot be worked out.
std::optional<CityWhatIf> WhatIfOfCity(const EmpireCalculation& calculation, std::size_t nCity);

// The what-if table's columns as shown: 0 to 3 more buildings without the palace, then the
// same with it.
inline constexpr int kWhatIfColumns = 2 * kWhatIfMoreBuildings;

struct WhatIfColumn {
    bool bPalace;
    int nMoreBuildings;
};

constexpr WhatIfColumn WhatIfColumnAt(int nColumn) {
    return {nColumn >= kWhatIfMoreBuildings, nColumn % kWhatIfMoreBuildings};
}

// The Forbidden Palace sites, best first, as the ranking shows them.
struct PalaceSiteRow {
    int nRank; // from 1
    std::size_t nCity;
    std::int64_t nSumTotal; // the empire's sum of totals with the palace there
    std::int64_t nChange;   // against the empire as it is: negative is better
    bool bPalaceNow;        // the palace stands there already
};

struct PalaceSiteTable {
    std::int64_t nCurrent; // the empire's sum of totals as it is
    std::int64_t nNone;    // with no Forbidden Palace
    std::vector<PalaceSiteRow> rows;
};

// Nothing for an empire that cannot be worked out.
std::optional<PalaceSiteTable> PalaceSites(const Empire& empire);

// One government of the Set Defaults presets, with the empire's sum of totals under its level.
struct GovernmentRow {
    std::string_view government;
    int nLevel;
    std::optional<std::int64_t> nSumTotal; // nothing for an empire that cannot be worked out
    bool bCurrent;                         // its level is the empire's
};

std::array<GovernmentRow, kGovernmentPresets.size()> GovernmentTable(const Empire& empire);

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/default_presets.h"
#include "model/empire_calculation.h"
#include "model/empire_decisions.h"
#include "model/next_building.h"
#include "planner/empire_editor.h"

// The numbers behind the planner's decision panels, worked out here so that a view only puts
// them into cells and words.

// The what-if of one city: where it stands now, and its table of each level against 0 to 3
// more buildings, once for the empire with no Forbidden Palace and once as it is. Without the
// palace the city's distance and Closer are worked out again for an empire where the palace is
// an ordinary city, as the engine would: clearing the city's flag alone would keep the
// distance to the palace, and show far less corruption than the city would have.
struct CityWhatIf {
    int nTotalNow;  // its total corruption (%) with the empire as it is
    int nBuildings; // the buildings it has
    WhatIfTable withoutPalace;
    WhatIfTable asNow;
    int bPalaceNow; // the flag the city has as it is, the row of asNow to read
};

// Nothing for a city the empire lacks, or an empire that cannot be worked out.
std::optional<CityWhatIf> WhatIfOfCity(const EmpireCalculation& calculation, std::size_t nCity);

// The what-if table's columns as shown: 0 to 3 more buildings with no palace, then the same
// with the empire as it is.
inline constexpr int kWhatIfColumns = 2 * kWhatIfMoreBuildings;

struct WhatIfColumn {
    bool bAsNow;
    int nMoreBuildings;
};

constexpr WhatIfColumn WhatIfColumnAt(int nColumn) {
    return {nColumn >= kWhatIfMoreBuildings, nColumn % kWhatIfMoreBuildings};
}

const CorruptionResults& WhatIfCell(const CityWhatIf& whatIf, int nLevel, WhatIfColumn column);

// The empire with its Forbidden Palace an ordinary city, every flag saying there is none.
Empire WithoutPalace(Empire empire);

// The mean of the cities' total corruption (%), from their sum; 0 for no city.
double AveragePercent(std::int64_t nSumTotal, std::size_t nCities);

// The Forbidden Palace sites, best first, as the ranking shows them.
struct PalaceSiteRow {
    int nRank; // from 1
    std::size_t nCity;
    std::int64_t nSumTotal; // the sum of the cities' totals with the palace there
    double average;         // their mean
    double change;          // of the mean against the empire as it is: negative is better
    bool bPalaceNow;        // the palace stands there already
};

struct PalaceSiteTable {
    double current; // the mean of the cities' totals as it is
    double none;    // with no Forbidden Palace
    std::vector<PalaceSiteRow> rows;
};

// Nothing for an empire that cannot be worked out.
std::optional<PalaceSiteTable> PalaceSites(const Empire& empire);

// One government of the Set Defaults presets, with the cities' mean total under its level.
struct GovernmentRow {
    std::string_view government;
    int nLevel;
    std::optional<std::int64_t> nSumTotal; // nothing for an empire that cannot be worked out
    std::optional<double> average;
    bool bCurrent; // its level is the empire's
};

std::array<GovernmentRow, kGovernmentPresets.size()> GovernmentTable(const Empire& empire);

// Where the next anti-corruption building pays most, highest saving first.
struct NextBuildingTable {
    bool bSavesYields; // savings are lost shields plus trade a turn rather than points
    std::vector<NextBuilding> rows;
};

// Nothing for an empire that cannot be worked out.
std::optional<NextBuildingTable> NextBuildings(const EmpireCalculation& calculation);

// Whether the Forbidden Palace can move to the city: one the empire has that holds no seat
// (not the palace's own site, nor the capital).
bool CanMovePalace(const Empire& empire, std::size_t nCity);

// Whether the city can take one more anti-corruption building: one the empire has, with fewer
// than the most a city can have.
bool CanAddBuilding(const Empire& empire, std::size_t nCity);

// Adds one anti-corruption building to the city as one edit named text; false, changing
// nothing, where CanAddBuilding says no.
bool AddBuilding(EmpireEditor& editor, std::size_t nCity, std::string text);

/*
 * Turns the model's calculations and rankings into the rows the decision panels show, and holds
 * the tests for moving the palace or adding a building. The table functions only read the empire;
 * where it cannot be worked out they return nothing, except the governments, whose rows then lack
 * their figures. AddBuilding alone changes anything, through the editor.
 */
#include "planner/decision_tables.h"

#include "model/record_fields.h"

// Works on its own copy, so the caller's empire keeps its palace. Seat and flag are tested
// separately, so a city with just one of them is cleared too.
Empire WithoutPalace(Empire empire) {
    for (EmpireCity& city : empire.cities) {
        if (city.seat == Seat::ForbiddenPalace)
            city.seat = Seat::None;
        if (city.forbiddenPalace)
            city.forbiddenPalace = 0;
    }
    return empire;
}

// A sum of 130 over 4 cities gives 32.5; no cities give 0 instead of a division by zero.
double AveragePercent(std::int64_t nSumTotal, std::size_t nCities) {
    return nCities == 0 ? 0.0 : static_cast<double>(nSumTotal) / static_cast<double>(nCities);
}

std::optional<CityWhatIf> WhatIfOfCity(const EmpireCalculation& calculation, std::size_t nCity) {
    if (!calculation.IsWorkedOut() || nCity >= calculation.Standings().size())
        return std::nullopt;
    const Empire& empire = calculation.GetEmpire();
    const CityStanding& standing = calculation.Standings()[nCity];
    const CCorruptionRecord record = CityRecord(empire, nCity, standing);
    CityWhatIf whatIf{
        standing.results.nTotal, record.m_nNumBldgs, {}, WhatIf(record), record.m_bForbiddenPalace};
    // With no palace to take away the city stands as it is; otherwise the whole empire is
    // worked out again, since the palace's cities now count their distance to the capital.
    if (FindSeats(empire).nPalace == kNoCity) {
        whatIf.withoutPalace = whatIf.asNow;
        return whatIf;
    }
    const Empire without = WithoutPalace(empire);
    const std::optional<std::vector<CityStanding>> standings = WorkOut(without);
    if (!standings)
        return std::nullopt;
    // The same nCity fits both empires, because WithoutPalace neither adds, drops nor reorders
    // cities.
    whatIf.withoutPalace = WhatIf(CityRecord(without, nCity, (*standings)[nCity]));
    return whatIf;
}

// Returns a reference into whatIf, which must therefore outlive it. The table without the palace
// is read at palace 0 whatever the city has now.
const CorruptionResults& WhatIfCell(const CityWhatIf& whatIf, int nLevel, WhatIfColumn column) {
    return column.bAsNow ? whatIf.asNow.At(whatIf.bPalaceNow, nLevel, column.nMoreBuildings)
                         : whatIf.withoutPalace.At(0, nLevel, column.nMoreBuildings);
}

std::optional<PalaceSiteTable> PalaceSites(const Empire& empire) {
    const std::optional<PalaceRanking> ranking = RankPalaceSites(empire);
    if (!ranking)
        return std::nullopt;
    const std::size_t nCities = empire.cities.size();
    const double current = AveragePercent(ranking->nCurrent, nCities);
    PalaceSiteTable table{current, AveragePercent(ranking->nNone, nCities), {}};
    int nRank = 0;
    for (const PalaceSite& site : ranking->sites) {
        const double average = AveragePercent(site.nSumTotal, nCities);
        // The difference is below zero where the site beats the present: with 4 cities, a current
        // sum of 200 and a site's sum of 180, the averages are 50 and 45 and the difference is -5.
        // Ranks count from 1 in the order the ranking gives.
        table.rows.push_back({++nRank, site.nCity, site.nSumTotal, average, average - current,
                              empire.cities[site.nCity].seat == Seat::ForbiddenPalace});
    }
    return table;
}

std::array<GovernmentRow, kGovernmentPresets.size()> GovernmentTable(const Empire& empire) {
    const auto sums = SumsUnderLevels(empire);
    std::array<GovernmentRow, kGovernmentPresets.size()> rows{};
    for (std::size_t i = 0; i < kGovernmentPresets.size(); ++i) {
        const GovernmentPreset& government = kGovernmentPresets[i];
        // A row counts as the present government by its corruption level, not its name, so presets
        // that share a level would both be marked. This holds even when there are no sums.
        rows[i] = {government.name, government.nGovCorruption, std::nullopt, std::nullopt,
                   government.nGovCorruption == empire.settings.m_nGovCorruption};
        if (sums) {
            const std::int64_t nSum = (*sums)[static_cast<std::size_t>(government.nGovCorruption)];
            rows[i].nSumTotal = nSum;
            rows[i].average = AveragePercent(nSum, empire.cities.size());
        }
    }
    return rows;
}

std::optional<NextBuildingTable> NextBuildings(const EmpireCalculation& calculation) {
    if (!calculation.IsWorkedOut())
        return std::nullopt;
    NextBuildingRanking ranking =
        RankNextBuilding(calculation.GetEmpire(), calculation.Standings());
    return NextBuildingTable{ranking.bSavesYields, std::move(ranking.cities)};
}

// A city with any seat is refused, not just the one that has the palace already.
bool CanMovePalace(const Empire& empire, std::size_t nCity) {
    return nCity < empire.cities.size() && empire.cities[nCity].seat == Seat::None;
}

bool CanAddBuilding(const Empire& empire, std::size_t nCity) {
    // Strictly below the maximum, so that one more building still falls within the range.
    return nCity < empire.cities.size() &&
           empire.cities[nCity].nBuildings < RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax;
}

bool AddBuilding(EmpireEditor& editor, std::size_t nCity, std::string text) {
    if (!CanAddBuilding(editor.GetEmpire(), nCity))
        return false;
    // The test above must come first, as it keeps an index past the last city from reaching Entry.
    // The change is made on an entry held here and handed over in a single EditCities call.
    CityEntry entry = editor.Entry(nCity);
    ++entry.city.nBuildings;
    editor.EditCities(std::move(text), {{nCity, std::move(entry)}});
    return true;
}

#include "planner/decision_tables.h"

std::optional<CityWhatIf> WhatIfOfCity(const EmpireCalculation& calculation, std::size_t nCity) {
    if (!calculation.IsWorkedOut() || nCity >= calculation.Standings().size())
        return std::nullopt;
    const CityStanding& standing = calculation.Standings()[nCity];
    const CCorruptionRecord record = CityRecord(calculation.GetEmpire(), nCity, standing);
    return CityWhatIf{standing.results.nTotal, record.m_nNumBldgs, WhatIf(record)};
}

std::optional<PalaceSiteTable> PalaceSites(const Empire& empire) {
    const std::optional<PalaceRanking> ranking = RankPalaceSites(empire);
    if (!ranking)
        return std::nullopt;
    PalaceSiteTable table{ranking->nCurrent, ranking->nNone, {}};
    int nRank = 0;
    for (const PalaceSite& site : ranking->sites) {
        table.rows.push_back({++nRank, site.nCity, site.nSumTotal,
                              site.nSumTotal - ranking->nCurrent,
                              empire.cities[site.nCity].seat == Seat::ForbiddenPalace});
    }
    return table;
}

std::array<GovernmentRow, kGovernmentPresets.size()> GovernmentTable(const Empire& empire) {
    const auto sums = SumsUnderLevels(empire);
    std::array<GovernmentRow, kGovernmentPresets.size()> rows{};
    for (std::size_t i = 0; i < kGovernmentPresets.size(); ++i) {
        const GovernmentPreset& government = kGovernmentPresets[i];
        rows[i] = {government.name, government.nGovCorruption, std::nullopt,
                   government.nGovCorruption == empire.settings.m_nGovCorruption};
        if (sums)
            rows[i].nSumTotal = (*sums)[static_cast<std::size_t>(government.nGovCorruption)];
    }
    return rows;
}

/*
 * Ranks cities by what one more building would save. One index reads both the empire's cities and
 * the standings, so the two must be in the same order.
 */
#include "model/next_building.h"

#include <algorithm>

#include "model/corruption_computation.h"
#include "model/corruption_losses.h"
#include "model/record_fields.h"

NextBuildingRanking RankNextBuilding(const Empire& empire,
                                     const std::vector<CityStanding>& standings) {
    const int nMaxBuildings = RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax;
    NextBuildingRanking ranking;
    ranking.bSavesYields = empire.bHasShields || empire.bHasTrade;
    CCorruptionRecord record = EmpireRecord(empire);
    const bool bEmpirePalace = FindSeats(empire).nPalace != kNoCity;
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        // With a maximum of 100, a city at 99 is still tried at 100, and the increment below
        // cannot overflow.
        if (city.nBuildings >= nMaxBuildings)
            continue;
        FillCityInputs(record, city, standings[i], bEmpirePalace);
        // Copied after the fill, so the two records differ in the building count alone.
        CCorruptionRecord after = record;
        ++after.m_nNumBldgs;
        NextBuilding next{i, city.nBuildings, Compute(record).nTotal, Compute(after).nTotal, 0};
        // In points, a total falling from 40 to 37 saves 3.
        next.nSaved = ranking.bSavesYields
                          ? ComputeLosses(record, city.nShields, city.nTrade).Sum() -
                                ComputeLosses(after, city.nShields, city.nTrade).Sum()
                          : std::int64_t{next.nTotal} - next.nTotalAfter;
        ranking.cities.push_back(next);
    }
    // Stable, so equal savings keep the loop's city order.
    std::stable_sort(
        ranking.cities.begin(), ranking.cities.end(),
        [](const NextBuilding& a, const NextBuilding& b) { return a.nSaved > b.nSaved; });
    return ranking;
}

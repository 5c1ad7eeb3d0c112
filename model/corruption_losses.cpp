/*
 * Turns corruption totals into lost shields and trade. LossesOf refills one record city by city
 * and passes it to ComputeLosses, and SumOfLosses adds up what comes back. The standings must
 * belong to the same empire, since cities and standings are matched by index alone.
 */
#include "model/corruption_losses.h"

#include <cstddef>

#include "model/corruption_computation.h"

namespace {

// nAmount x nPercent / 100 rounded down, negative products included (a record far outside
// the ranges may carry a negative total). Any two ints multiply exactly in 64 bits.
std::int64_t PercentOf(int nAmount, int nPercent) {
    const std::int64_t nProduct = std::int64_t{nAmount} * nPercent;
    // Integer division truncates toward zero, so a negative product is negated, rounded up and
    // negated back: -150 gives -((150 + 99) / 100) = -2, where -150 / 100 would give -1.
    return nProduct >= 0 ? nProduct / 100 : -((-nProduct + 99) / 100);
}

} // namespace

CorruptionLosses ComputeLosses(const CCorruptionRecord& record, int nShields, int nTrade) {
    CCorruptionRecord withoutWltk = record;
    withoutWltk.m_bWltk = 0;
    return {PercentOf(nShields, Compute(record).nTotal),
            PercentOf(nTrade, Compute(withoutWltk).nTotal)};
}

std::vector<CorruptionLosses> LossesOf(const Empire& empire,
                                       const std::vector<CityStanding>& standings) {
    CCorruptionRecord record = EmpireRecord(empire);
    const bool bEmpirePalace = FindSeats(empire).nPalace != kNoCity;
    std::vector<CorruptionLosses> losses;
    losses.reserve(standings.size());
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        FillCityInputs(record, city, standings[i], bEmpirePalace);
        losses.push_back(ComputeLosses(record, city.nShields, city.nTrade));
    }
    return losses;
}

CorruptionLosses SumOfLosses(const std::vector<CorruptionLosses>& losses) {
    CorruptionLosses sum;
    for (const CorruptionLosses& city : losses) {
        sum.nLostShields += city.nLostShields;
        sum.nLostTrade += city.nLostTrade;
    }
    return sum;
}

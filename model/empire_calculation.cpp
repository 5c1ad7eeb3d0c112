/*
 * Answers two questions without working out the whole empire each time: how a new city would fare
 * at a position, and what changes when a city moves. FoundingOutlook computes a result for every
 * doubled seat distance up front, leaving StandingAt a lookup. EmpireCalculation keeps the
 * standings together with each city's doubled distance, the number of cities at each distance and
 * the sum of totals. Recompute rebuilds all of these, and MoveCity must keep them in step.
 */
#include "model/empire_calculation.h"

#include <utility>

FoundingOutlook::FoundingOutlook(const Empire& empire, const EmpireCity& newcomer)
    : m_closer(kSeatDistanceCount, 0), m_results(kSeatDistanceCount) {
    const EmpireSeats seats = FindSeats(empire);
    if (!seats.CanWorkOut())
        return; // every position then reads as a city with no results
    m_finder = SeatFinder(empire, seats);
    // The newcomer counts in its own total but not in m_closer, which covers only the existing
    // cities.
    m_nTotalCities = static_cast<int>(empire.cities.size()) + 1;

    std::vector<int> twiceDistance;
    twiceDistance.reserve(empire.cities.size());
    for (const EmpireCity& city : empire.cities)
        twiceDistance.push_back(m_finder.Reach(city.nPosNwSe, city.nPosNeSw).nTwiceDistance);
    CountBelow(twiceDistance, m_closer);

    // Every pair of distances with the same 2 max + min gives DistanceFactor the same x,
    // exactly (halves of small whole numbers), so one pair per value stands for them all.
    CCorruptionRecord record = EmpireRecord(empire);
    const bool bEmpirePalace = seats.nPalace != kNoCity;
    for (std::size_t v = 0; v < kSeatDistanceCount; ++v) {
        // The pair v / 2 and v % 2 has doubled distance v: 7 gives 3 and 1, and 2 x 3 + 1 = 7. The
        // exception is 1, which no pair of whole distances produces, so its entry is not looked
        // up.
        const CityStanding standing{seats.nCapital,          static_cast<int>(v / 2),
                                    static_cast<int>(v % 2), m_closer[v],
                                    m_nTotalCities,          {}};
        FillCityInputs(record, newcomer, standing, bEmpirePalace);
        m_results[v] = Compute(record);
    }
}

CityStanding FoundingOutlook::StandingAt(int nPosNwSe, int nPosNeSw) const {
    const SeatReach reach = m_finder.Reach(nPosNwSe, nPosNeSw);
    // The position must be in kPositionRange, since v indexes both tables unchecked.
    const auto v = static_cast<std::size_t>(reach.nTwiceDistance);
    return {reach.nSeat, reach.nDistNwSe, reach.nDistNeSw,
            m_closer[v], m_nTotalCities,  m_results[v]};
}

EmpireCalculation::EmpireCalculation(Empire empire) {
    SetEmpire(std::move(empire));
}

void EmpireCalculation::SetEmpire(Empire empire) {
    m_empire = std::move(empire);
    Recompute();
}

void EmpireCalculation::Recompute() {
    auto standings = WorkOut(m_empire);
    // Without standings the counts and the sum end up at 0, and the cleared flag sends later moves
    // through Recompute.
    m_bWorkedOut = standings.has_value();
    m_standings = m_bWorkedOut ? std::move(*standings) : std::vector<CityStanding>{};
    m_twiceDistance.clear();
    m_citiesAtTwiceDistance.assign(kSeatDistanceCount, 0);
    for (const CityStanding& standing : m_standings) {
        const int nTwice = TwiceSeatDistance(standing.nDistNwSe, standing.nDistNeSw);
        m_twiceDistance.push_back(nTwice);
        ++m_citiesAtTwiceDistance[static_cast<std::size_t>(nTwice)];
    }
    m_nSumTotal = SumOfTotals(m_standings);
}

void EmpireCalculation::MoveCity(std::size_t nCity, int nPosNwSe, int nPosNeSw) {
    if (nCity >= m_empire.cities.size())
        return;
    EmpireCity& city = m_empire.cities[nCity];
    city.nPosNwSe = nPosNwSe;
    city.nPosNeSw = nPosNeSw;
    // Moving a seat can change every city's distances, and an empire not worked out has no
    // standings to adjust. A position out of range must not reach the count table.
    if (!m_bWorkedOut || city.seat != Seat::None || !kPositionRange.Contains(nPosNwSe) ||
        !kPositionRange.Contains(nPosNeSw)) {
        Recompute();
        return;
    }
    // Only this city's distance changes; the others keep theirs, and their Closer changes
    // only where this city crosses their distance.
    const EmpireSeats seats = FindSeats(m_empire);
    const SeatReach reach = SeatFinder(m_empire, seats).Reach(nPosNwSe, nPosNeSw);
    // The old distance has to leave the counts before m_twiceDistance is overwritten.
    --m_citiesAtTwiceDistance[static_cast<std::size_t>(m_twiceDistance[nCity])];
    ++m_citiesAtTwiceDistance[static_cast<std::size_t>(reach.nTwiceDistance)];
    m_twiceDistance[nCity] = reach.nTwiceDistance;
    CityStanding& moved = m_standings[nCity];
    moved.nSeat = reach.nSeat;
    moved.nDistNwSe = reach.nDistNwSe;
    moved.nDistNeSw = reach.nDistNeSw;

    // CountsToBelow works in place, so it gets a copy; the next move needs the plain counts.
    std::vector<int> below = m_citiesAtTwiceDistance;
    CountsToBelow(below);
    CCorruptionRecord record = EmpireRecord(m_empire);
    const bool bEmpirePalace = seats.nPalace != kNoCity;
    for (std::size_t i = 0; i < m_standings.size(); ++i) {
        CityStanding& standing = m_standings[i];
        const int nCloser = below[static_cast<std::size_t>(m_twiceDistance[i])];
        // A move from doubled distance 10 to 6 adds one to Closer for the other cities at 7 to 10
        // and leaves the rest alone. The moved city is always computed again, as its distances may
        // differ even when its Closer does not.
        if (nCloser == standing.nCloserCities && i != nCity)
            continue;
        standing.nCloserCities = nCloser;
        FillCityInputs(record, m_empire.cities[i], standing, bEmpirePalace);
        m_nSumTotal -= standing.results.nTotal;
        standing.results = Compute(record);
        m_nSumTotal += standing.results.nTotal;
    }
}

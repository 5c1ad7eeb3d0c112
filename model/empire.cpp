/*
 * Checks an empire and works out every city's seat, Closer count and corruption. FindProblem looks
 * for the first fault, while WorkOut asks only for what FindSeats reports: a capital and positions
 * in range. WorkOut passes over the cities twice, because a Closer count needs the doubled
 * distances of all cities. The first pass feeds CountBelow; the second puts each city into one
 * shared record with FillCityInputs and runs Compute on it.
 */
#include "model/empire.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

bool PositionInRange(const EmpireCity& city) {
    return kPositionRange.Contains(city.nPosNwSe) && kPositionRange.Contains(city.nPosNeSw);
}

// The earlier of two problems: by the city at fault, then by the order of the kinds.
bool Before(const EmpireProblem& a, const EmpireProblem& b) {
    return std::tie(a.nCity, a.kind) < std::tie(b.nCity, b.kind);
}

// Keeps the earliest problem seen so far, so FindProblem can run its checks in any order. On a
// full tie the one already held stays.
void Keep(std::optional<EmpireProblem>& first, const EmpireProblem& problem) {
    if (!first || Before(problem, *first))
        first = problem;
}

// Cities on one position, found by sorting (position, index) pairs: each city after the
// first on a position clashes with the first, which starts its run of equal keys.
void FindSharedPosition(const Empire& empire, std::optional<EmpireProblem>& first) {
    std::vector<std::pair<std::int64_t, std::size_t>> keys;
    keys.reserve(empire.cities.size());
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        // The second coordinate spans less than one step of 2^32, so two keys are equal only when
        // both coordinates match: (0, 1) gives 1 and (1, 0) gives 4294967296.
        keys.emplace_back(std::int64_t{city.nPosNwSe} * (std::int64_t{1} << 32) + city.nPosNeSw, i);
    }
    // Equal keys are ordered by index, so each run starts with its lowest city. Cities 2, 5 and 7
    // on one position give 5 against 2, then 7 against 2.
    std::sort(keys.begin(), keys.end());
    std::size_t nFirst = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].first != keys[nFirst].first)
            nFirst = i;
        else
            Keep(first, {EmpireProblem::SharedPosition, keys[i].second, keys[nFirst].second});
    }
}

} // namespace

std::optional<EmpireProblem> FindProblem(const Empire& empire) {
    std::optional<EmpireProblem> first;
    std::size_t nCapital = kNoCity, nPalace = kNoCity;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        if (!kPositionRange.Contains(city.nPosNwSe))
            Keep(first, {EmpireProblem::PositionOutOfRange, i, kNoCity, false});
        else if (!kPositionRange.Contains(city.nPosNeSw))
            Keep(first, {EmpireProblem::PositionOutOfRange, i, kNoCity, true});
        // nCapital stays at the first capital, so a third one is also reported against the first,
        // not the second. The palace below works the same way.
        if (city.seat == Seat::Capital) {
            if (nCapital != kNoCity)
                Keep(first, {EmpireProblem::SecondCapital, i, nCapital});
            else
                nCapital = i;
        }
        if (city.seat == Seat::ForbiddenPalace) {
            if (nPalace != kNoCity)
                Keep(first, {EmpireProblem::SecondPalace, i, nPalace});
            else
                nPalace = i;
        }
    }
    FindSharedPosition(empire, first);
    // The limit is also the index of the first city too many, so a fault in any city before it
    // still comes first.
    if (empire.cities.size() > kMaxEmpireCities)
        Keep(first, {EmpireProblem::TooManyCities, kMaxEmpireCities});
    if (!first && nCapital == kNoCity)
        first = EmpireProblem{EmpireProblem::NoCapital};
    return first;
}

EmpireSeats FindSeats(const Empire& empire) {
    EmpireSeats seats;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        if (city.seat == Seat::Capital && seats.nCapital == kNoCity)
            seats.nCapital = i;
        if (city.seat == Seat::ForbiddenPalace && seats.nPalace == kNoCity)
            seats.nPalace = i;
        // Once cleared, this stays cleared. WorkOut depends on it: coordinates from 0 to 1000 keep
        // every doubled distance within 0 to 3000, the slots of the count table.
        seats.bPositionsInRange &= PositionInRange(city);
    }
    return seats;
}

void CountsToBelow(std::vector<int>& counts) {
    int nBelow = 0;
    // std::exchange puts the running sum into the slot and returns the old count, which then joins
    // the sum: 2, 0, 3 becomes 0, 2, 2. Cities at the same distance therefore do not count as
    // closer than each other.
    for (int& nCount : counts)
        nBelow += std::exchange(nCount, nBelow);
}

// The distances index the table unchecked, so each must lie between 0 and 3000.
void CountBelow(const std::vector<int>& twiceDistance, std::vector<int>& below) {
    below.assign(kSeatDistanceCount, 0);
    for (int nTwice : twiceDistance)
        ++below[static_cast<std::size_t>(nTwice)];
    CountsToBelow(below);
}

CCorruptionRecord EmpireRecord(const Empire& empire) {
    CCorruptionRecord record = empire.settings;
    const CCorruptionRecord initial;
    record.m_nTotalCorruption = initial.m_nTotalCorruption;
    record.m_nDistanceCorruption = initial.m_nDistanceCorruption;
    record.m_nCityCorruption = initial.m_nCityCorruption;
    return record;
}

// Overwrites every per-city input, which is what lets callers reuse one record for city after city
// without carrying values over.
void FillCityInputs(CCorruptionRecord& record, const EmpireCity& city, const CityStanding& standing,
                    bool bEmpirePalace) {
    record.m_nDistNwSe = standing.nDistNwSe;
    record.m_nDistNeSw = standing.nDistNeSw;
    record.m_nCloserCities = standing.nCloserCities;
    record.m_nTotalCities = standing.nTotalCities;
    record.m_nNumBldgs = city.nBuildings;
    record.m_bWltk = city.bWltk;
    record.m_bConnected = city.bConnected;
    // A flag set on the city wins even when it is 0 and the empire has a palace; only an unset one
    // falls back to the empire.
    record.m_bForbiddenPalace = city.forbiddenPalace.value_or(bEmpirePalace ? 1 : 0);
}

// Each call scans the cities for a palace, so loops over a whole empire fill a shared record
// instead. nCity must be a valid index.
CCorruptionRecord CityRecord(const Empire& empire, std::size_t nCity,
                             const CityStanding& standing) {
    CCorruptionRecord record = EmpireRecord(empire);
    FillCityInputs(record, empire.cities[nCity], standing, FindSeats(empire).nPalace != kNoCity);
    return record;
}

std::optional<std::vector<CityStanding>> WorkOut(const Empire& empire) {
    const EmpireSeats seats = FindSeats(empire);
    if (!seats.CanWorkOut())
        return std::nullopt;
    const SeatFinder finder(empire, seats);
    const std::size_t nCities = empire.cities.size();
    // Only the doubled distances are kept from the first pass: finding a seat again costs
    // less than storing and reloading it for ten thousand cities.
    std::vector<int> twiceDistance(nCities);
    for (std::size_t i = 0; i < nCities; ++i) {
        const EmpireCity& city = empire.cities[i];
        twiceDistance[i] = finder.Reach(city.nPosNwSe, city.nPosNeSw).nTwiceDistance;
    }
    std::vector<int> below;
    CountBelow(twiceDistance, below);

    // The record is filled once; only the per-city inputs change from city to city.
    CCorruptionRecord record = EmpireRecord(empire);
    const bool bEmpirePalace = seats.nPalace != kNoCity;
    std::vector<CityStanding> standings;
    standings.reserve(nCities);
    for (std::size_t i = 0; i < nCities; ++i) {
        const EmpireCity& city = empire.cities[i];
        const SeatReach reach = finder.Reach(city.nPosNwSe, city.nPosNeSw);
        // The results start empty because Compute needs the record, which is filled from this
        // standing. A city at doubled distance 7 takes below[7], the number of cities at 0 to 6,
        // so it does not count itself.
        CityStanding standing{reach.nSeat,
                              reach.nDistNwSe,
                              reach.nDistNeSw,
                              below[static_cast<std::size_t>(reach.nTwiceDistance)],
                              static_cast<int>(nCities),
                              {}};
        FillCityInputs(record, city, standing, bEmpirePalace);
        // Compute does not change the record, so one city's results cannot reach the next through
        // it.
        standing.results = Compute(record);
        standings.push_back(standing);
    }
    return standings;
}

std::int64_t SumOfTotals(const std::vector<CityStanding>& standings) {
    std::int64_t nSum = 0;
    for (const CityStanding& standing : standings)
        nSum += standing.results.nTotal;
    return nSum;
}

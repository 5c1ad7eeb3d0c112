#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/corruption_computation.h"
#include "model/corruption_record.h"
#include "model/record_fields.h"

// A whole empire laid out on the map: where each city stands, which cities are the seats of
// government, and what follows for every city's corruption.
//
// The rules:
//   - a position is two whole numbers in kPositionRange, counted along the two diagonals
//     from the same corner of the map; two cities never share one;
//   - exactly one capital and at most one Forbidden Palace, both cities of the empire;
//   - for a city and a seat, a and b are the differences of the two coordinates and the
//     seat distance is x = max(a, b) + min(a, b) / 2; a city's seat is the seat with the
//     smaller x, the capital on a tie, and its distances are that seat's a and b;
//   - Closer counts the other cities whose x is strictly smaller; Total counts every city;
//   - each city's results are the one-city computation of the record this gives.

inline constexpr FieldRange kPositionRange{0, 1000};

// A city's shields and trade a turn, before corruption takes its share.
inline constexpr FieldRange kShieldsRange{0, 1000};
inline constexpr FieldRange kTradeRange{0, 1000};

// The most cities an empire holds: a city's record counts them all, and its count has this
// as its largest value. Reading and growing an empire stop here.
inline constexpr std::size_t kMaxEmpireCities =
    static_cast<std::size_t>(RangeOf(&CCorruptionRecord::m_nTotalCities).nMax);

// The inputs the empire sets once for all its cities, and those each city has of its own
// (EmpireCity); the rest of a city's record is worked out from the map.
inline constexpr std::array<int CCorruptionRecord::*, 6> kEmpireWideInputs = {
    &CCorruptionRecord::m_nGovCorruption, &CCorruptionRecord::m_nMapWidth,
    &CCorruptionRecord::m_nMapHeight,     &CCorruptionRecord::m_nOptimalCities,
    &CCorruptionRecord::m_nMultip,        &CCorruptionRecord::m_bCommercial,
};
inline constexpr std::array<int CCorruptionRecord::*, 4> kCityOwnInputs = {
    &CCorruptionRecord::m_nNumBldgs,
    &CCorruptionRecord::m_bWltk,
    &CCorruptionRecord::m_bConnected,
    &CCorruptionRecord::m_bForbiddenPalace,
};
// What the map gives each city, in the order a worked-out empire lists them.
inline constexpr std::array<int CCorruptionRecord::*, 4> kWorkedOutInputs = {
    &CCorruptionRecord::m_nDistNwSe,
    &CCorruptionRecord::m_nDistNeSw,
    &CCorruptionRecord::m_nCloserCities,
    &CCorruptionRecord::m_nTotalCities,
};
// Every input of the record is in exactly one of the three.
static_assert([] {
    for (const RecordField& field : kRecordFields) {
        const auto count = [&](const auto& group) {
            return std::count(group.begin(), group.end(), field.member);
        };
        const auto nGroups =
            count(kEmpireWideInputs) + count(kCityOwnInputs) + count(kWorkedOutInputs);
        if (nGroups != (field.kind == FieldKind::Result ? 0 : 1))
            return false;
    }
    return true;
}());

// Seat distances are kept doubled, as whole numbers: 2x = 2 max(a, b) + min(a, b), from 0
// to 3000. Ranking by them is a counting sort over these few values.
inline constexpr int kMaxTwiceSeatDistance = 3 * kPositionRange.nMax;
inline constexpr std::size_t kSeatDistanceCount = kMaxTwiceSeatDistance + 1;

constexpr int TwiceSeatDistance(int a, int b) {
    return 2 * std::max(a, b) + std::min(a, b);
}

inline constexpr std::size_t kNoCity = static_cast<std::size_t>(-1);

enum class Seat { None, Capital, ForbiddenPalace };

struct EmpireCity {
    int nPosNwSe = 0;
    int nPosNeSw = 0;
    Seat seat = Seat::None;
    int nBuildings = CCorruptionRecord{}.m_nNumBldgs;
    int bWltk = CCorruptionRecord{}.m_bWltk;
    int bConnected = CCorruptionRecord{}.m_bConnected;
    // The city's own Forbidden Palace flag; without one, the flag says whether the empire
    // has a Forbidden Palace.
    std::optional<int> forbiddenPalace;
    // Its shields and trade a turn before losses; 0 where the empire does not give them.
    int nShields = 0;
    int nTrade = 0;

    friend bool operator==(const EmpireCity&, const EmpireCity&) = default;
};

struct Empire {
    // The empire-wide inputs: level, map size, optimal count, multiplier, Commercial Civ.
    // Its per-city fields and results are not read.
    CCorruptionRecord settings;
    std::vector<EmpireCity> cities;
    // Whether the cities' shields and trade are given (a file has their columns): only then
    // are their losses to corruption worth telling.
    bool bHasShields = false;
    bool bHasTrade = false;
};

// What stops an empire from being one: the first problem in city order.
struct EmpireProblem {
    enum Kind {
        PositionOutOfRange, // nCity's coordinate named by bNeSw is outside kPositionRange
        SecondCapital,      // nCity is a capital, and so is nOther
        SecondPalace,       // nCity is a Forbidden Palace, and so is nOther
        SharedPosition,     // nCity stands where nOther stands
        TooManyCities,      // nCity is the first city past kMaxEmpireCities
        NoCapital,          // no city is the capital
    };
    Kind kind;
    std::size_t nCity = kNoCity;
    std::size_t nOther = kNoCity; // the earlier city it clashes with
    bool bNeSw = false;           // for PositionOutOfRange: pos_nesw rather than pos_nwse

    friend bool operator==(const EmpireProblem&, const EmpireProblem&) = default;
};

// The first problem, by the index of the city at fault (a missing capital comes last), or
// nothing when the empire is sound. O(N log N).
std::optional<EmpireProblem> FindProblem(const Empire& empire);

// What the rules work out for one city.
struct CityStanding {
    std::size_t nSeat; // the city that is its seat
    int nDistNwSe;
    int nDistNeSw;
    int nCloserCities;
    int nTotalCities;
    CorruptionResults results;

    friend bool operator==(const CityStanding&, const CityStanding&) = default;
};

// The empire's settings with the results of the initial record, so that a level that keeps
// the record's results (Catastrophic) keeps the same ones for every city.
CCorruptionRecord EmpireRecord(const Empire& empire);

// Puts a city's own inputs and its standing (distances, Closer, Total; not its results)
// into a record made by EmpireRecord.
void FillCityInputs(CCorruptionRecord& record, const EmpireCity& city, const CityStanding& standing,
                    bool bEmpirePalace);

// The record of the one-city computation for a city with the given standing.
CCorruptionRecord CityRecord(const Empire& empire, std::size_t nCity, const CityStanding& standing);

// Every city's standing, in city order, in O(N + 3001) besides one Compute per city. Needs
// only a capital and positions in range (the first capital and the first Forbidden Palace
// count); without them, nothing.
std::optional<std::vector<CityStanding>> WorkOut(const Empire& empire);

std::int64_t SumOfTotals(const std::vector<CityStanding>& standings);

// The pieces the fast paths share with WorkOut.

// The first capital and the first Forbidden Palace, kNoCity where there is none, and
// whether every position is in range, found in one pass.
struct EmpireSeats {
    std::size_t nCapital = kNoCity;
    std::size_t nPalace = kNoCity;
    bool bPositionsInRange = true;

    // A capital and every position in range: all that working an empire out needs.
    bool CanWorkOut() const { return nCapital != kNoCity && bPositionsInRange; }
};

EmpireSeats FindSeats(const Empire& empire);

// A city's seat and its distances to it.
struct SeatReach {
    std::size_t nSeat;
    int nDistNwSe;
    int nDistNeSw;
    int nTwiceDistance;
};

// Finds a position's seat. Inline and free of branches on the data, since it runs once a
// city (or once a map position), and which seat is nearer is as good as random.
class SeatFinder {
public:
    // Every position's seat is kNoCity, at distance 0: for an empire with no capital.
    SeatFinder() = default;
    // The empire must have a capital.
    SeatFinder(const Empire& empire, const EmpireSeats& seats)
        : m_nCapital(seats.nCapital),
          m_nPalace(seats.nPalace == kNoCity ? seats.nCapital : seats.nPalace),
          m_nCapitalNwSe(empire.cities[m_nCapital].nPosNwSe),
          m_nCapitalNeSw(empire.cities[m_nCapital].nPosNeSw),
          m_nPalaceNwSe(empire.cities[m_nPalace].nPosNwSe),
          m_nPalaceNeSw(empire.cities[m_nPalace].nPosNeSw) {}

    SeatReach Reach(int nPosNwSe, int nPosNeSw) const {
        const int a1 = Gap(nPosNwSe, m_nCapitalNwSe), b1 = Gap(nPosNeSw, m_nCapitalNeSw);
        const int a2 = Gap(nPosNwSe, m_nPalaceNwSe), b2 = Gap(nPosNeSw, m_nPalaceNeSw);
        const int v1 = TwiceSeatDistance(a1, b1), v2 = TwiceSeatDistance(a2, b2);
        // Strictly nearer: on a tie, and with no palace (it then stands in for the capital),
        // the capital stays the seat.
        const bool bPalace = v2 < v1;
        return {bPalace ? m_nPalace : m_nCapital, bPalace ? a2 : a1, bPalace ? b2 : b1,
                bPalace ? v2 : v1};
    }

private:
    // Positions are in range, so the difference cannot overflow.
    static int Gap(int a, int b) { return a > b ? a - b : b - a; }

    std::size_t m_nCapital = kNoCity;
    std::size_t m_nPalace = kNoCity;
    int m_nCapitalNwSe = 0, m_nCapitalNeSw = 0;
    int m_nPalaceNwSe = 0, m_nPalaceNeSw = 0;
};

// below[v] becomes the number of cities whose doubled seat distance is less than v, for
// every v from 0 to 3000: a city's Closer is below[its own]. O(N + 3001).
void CountBelow(const std::vector<int>& twiceDistance, std::vector<int>& below);
// The same from the counts of cities at each doubled seat distance, turned in place into the
// counts below each: the one step of the counting sort that every Closer comes from.
void CountsToBelow(std::vector<int>& counts);

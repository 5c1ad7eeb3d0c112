// The engine's fast paths against a plain reading of the rules on random empires: seat
// distances as doubles, Closer counted pair by pair, the palace moved and everything worked
// out again for every site.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/empire.h"
#include "model/empire_calculation.h"
#include "model/empire_decisions.h"

namespace {

// Empires with settings anywhere in the accepted ranges and every level, cities crowded
// into a corner now and then so that seat distances tie often.
class RandomEmpires {
public:
    // A fixed seed repeats the same empires on every run with the same standard library, so the
    // number in a failure message is enough to find the case again. An added or reordered draw
    // changes the empires after it.
    explicit RandomEmpires(unsigned nSeed) : m_random(nSeed) {}

    // Both ends are included, and nMin must not exceed nMax.
    int Between(int nMin, int nMax) { return std::uniform_int_distribution(nMin, nMax)(m_random); }

    Empire Next() {
        Empire empire;
        CCorruptionRecord& settings = empire.settings;
        settings.m_nGovCorruption = Between(Rampant, Catastrophic);
        settings.m_nMapWidth = Between(1, 1000);
        settings.m_nMapHeight = Between(0, 1) == 0 ? settings.m_nMapWidth : Between(1, 1000);
        settings.m_nOptimalCities = Between(1, 60);
        settings.m_nMultip = Between(1, 100);
        settings.m_bCommercial = Between(0, 1);
        // About half the empires keep positions within 0 to 12, where equal seat distances are
        // common; the others use the whole accepted range.
        const int nSpread = Between(0, 1) == 0 ? 12 : kPositionRange.nMax;
        const int nCities = Between(1, 60);
        for (int i = 0; i < nCities; ++i) {
            EmpireCity city;
            city.nPosNwSe = Between(0, nSpread);
            city.nPosNeSw = Between(0, nSpread);
            city.nBuildings = Between(0, 3);
            city.bWltk = Between(0, 3) == 0;
            city.bConnected = Between(0, 1);
            // About one city in five gets its own palace flag, on or off; the others leave it
            // unset and follow the empire.
            if (Between(0, 4) == 0)
                city.forbiddenPalace = Between(0, 1);
            empire.cities.push_back(city);
        }
        empire.cities[Pick(empire)].seat = Seat::Capital;
        // The capital is already seated, and the palace goes only to a city without a seat. A pick
        // that hits the capital, certain in an empire of one city, therefore leaves the empire
        // without a palace.
        const std::size_t nPalace = Pick(empire);
        if (Between(0, 2) != 0 && empire.cities[nPalace].seat == Seat::None)
            empire.cities[nPalace].seat = Seat::ForbiddenPalace;
        return empire;
    }

    // Needs at least one city: with none, the range would run from 0 to -1.
    std::size_t Pick(const Empire& empire) {
        return static_cast<std::size_t>(Between(0, static_cast<int>(empire.cities.size()) - 1));
    }

private:
    std::mt19937 m_random;
};

// Adds half the shorter axis to the longer: offsets 4 and 2 give 5, the same as 5 and 0. Halves
// are exact in a double, so ties need no tolerance.
double SeatDistance(const EmpireCity& a, const EmpireCity& b) {
    const int nNwSe = std::abs(a.nPosNwSe - b.nPosNwSe), nNeSw = std::abs(a.nPosNeSw - b.nPosNeSw);
    return std::max(nNwSe, nNeSw) + std::min(nNwSe, nNeSw) * 0.5;
}

// The rules read literally, O(N^2).
std::vector<CityStanding> Reference(const Empire& empire) {
    // Relies on the empire having a capital, as nCapital later indexes the cities unchecked.
    // Should a seat occur twice, the first city holding it counts.
    std::size_t nCapital = kNoCity, nPalace = kNoCity;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        if (empire.cities[i].seat == Seat::Capital && nCapital == kNoCity)
            nCapital = i;
        if (empire.cities[i].seat == Seat::ForbiddenPalace && nPalace == kNoCity)
            nPalace = i;
    }
    std::vector<double> x;
    std::vector<CityStanding> standings;
    for (const EmpireCity& city : empire.cities) {
        // The palace takes a city only when strictly nearer; at equal distance the capital stays
        // its seat.
        std::size_t nSeat = nCapital;
        if (nPalace != kNoCity && SeatDistance(city, empire.cities[nPalace]) <
                                      SeatDistance(city, empire.cities[nCapital]))
            nSeat = nPalace;
        const EmpireCity& seat = empire.cities[nSeat];
        x.push_back(SeatDistance(city, seat));
        standings.push_back({nSeat,
                             std::abs(city.nPosNwSe - seat.nPosNwSe),
                             std::abs(city.nPosNeSw - seat.nPosNeSw),
                             0,
                             static_cast<int>(empire.cities.size()),
                             {}});
    }
    // A second pass, because the closer count needs the seat distances of all cities. Ties do not
    // count: distances 3, 5, 5 and 7 give 0, 1, 1 and 3.
    for (std::size_t i = 0; i < standings.size(); ++i) {
        for (std::size_t j = 0; j < standings.size(); ++j)
            standings[i].nCloserCities += j != i && x[j] < x[i];
        const EmpireCity& city = empire.cities[i];
        // Settings come first, then the city's own inputs overwrite them. Compute is called as it
        // is, so this reference checks how the inputs are gathered, not the formula.
        CCorruptionRecord record = empire.settings;
        record.m_nDistNwSe = standings[i].nDistNwSe;
        record.m_nDistNeSw = standings[i].nDistNeSw;
        record.m_nCloserCities = standings[i].nCloserCities;
        record.m_nTotalCities = standings[i].nTotalCities;
        record.m_nNumBldgs = city.nBuildings;
        record.m_bWltk = city.bWltk;
        record.m_bConnected = city.bConnected;
        // A flag set on the city wins even when it is off; only an unset one asks whether the
        // empire has a palace.
        record.m_bForbiddenPalace = city.forbiddenPalace.value_or(nPalace != kNoCity);
        standings[i].results = Compute(record);
    }
    return standings;
}

std::int64_t ReferenceSum(const Empire& empire) {
    std::int64_t nSum = 0;
    for (const CityStanding& standing : Reference(empire))
        nSum += standing.results.nTotal;
    return nSum;
}

// The tests that take many steps within each empire run a third of this number.
constexpr int kEmpires = 300;

TEST(FastPaths, WorkOutFollowsTheRules) {
    RandomEmpires random(1);
    for (int n = 0; n < kEmpires; ++n) {
        const Empire empire = random.Next();
        const auto standings = WorkOut(empire);
        // Must stop the test on failure, as the next line dereferences the result.
        ASSERT_TRUE(standings.has_value());
        ASSERT_EQ(*standings, Reference(empire)) << "empire " << n;
    }
}

TEST(FastPaths, PalaceRankingEqualsMovingThePalaceToEachSite) {
    RandomEmpires random(2);
    for (int n = 0; n < kEmpires; ++n) {
        const Empire empire = random.Next();
        const auto ranking = RankPalaceSites(empire);
        ASSERT_TRUE(ranking.has_value());
        EXPECT_EQ(ranking->nCurrent, ReferenceSum(empire)) << "empire " << n;
        // The empire without a palace is also the starting point for each candidate site, so no
        // old palace is left beside the new one.
        Empire none = empire;
        std::vector<std::int64_t> expected;
        std::size_t nCapital = kNoCity;
        for (std::size_t i = 0; i < none.cities.size(); ++i) {
            if (none.cities[i].seat == Seat::ForbiddenPalace)
                none.cities[i].seat = Seat::None;
            if (none.cities[i].seat == Seat::Capital)
                nCapital = i;
        }
        EXPECT_EQ(ranking->nNone, ReferenceSum(none)) << "empire " << n;
        std::vector<PalaceSite> sites;
        // The capital cannot take the palace and is left out. Sites are gathered in city order and
        // sorted stably, so the ranking must also list equal sums by city index.
        for (std::size_t i = 0; i < none.cities.size(); ++i) {
            if (i == nCapital)
                continue;
            Empire moved = none;
            moved.cities[i].seat = Seat::ForbiddenPalace;
            sites.push_back({i, ReferenceSum(moved)});
        }
        std::stable_sort(sites.begin(), sites.end(),
                         [](const auto& a, const auto& b) { return a.nSumTotal < b.nSumTotal; });
        // The sizes come first because the loop indexes both lists.
        ASSERT_EQ(ranking->sites.size(), sites.size());
        for (std::size_t i = 0; i < sites.size(); ++i) {
            ASSERT_EQ(ranking->sites[i].nCity, sites[i].nCity) << "empire " << n << " place " << i;
            ASSERT_EQ(ranking->sites[i].nSumTotal, sites[i].nSumTotal) << "empire " << n;
        }
    }
}

TEST(FastPaths, MovesKeepTheEmpireWorkedOut) {
    RandomEmpires random(3);
    for (int n = 0; n < kEmpires / 3; ++n) {
        Empire empire = random.Next();
        // One calculation lives through all 20 moves, so an error left by an earlier update can
        // surface in a later comparison. The test's own empire takes the same moves and is worked
        // out afresh.
        EmpireCalculation calculation(empire);
        for (int nMove = 0; nMove < 20; ++nMove) {
            const std::size_t nCity = random.Pick(empire);
            // Now and then off the map, and back: the calculation must recover.
            const int nNwSe = random.Between(0, 30) == 0 ? 1001 : random.Between(0, 40);
            const int nNeSw = random.Between(0, 40);
            calculation.MoveCity(nCity, nNwSe, nNeSw);
            empire.cities[nCity].nPosNwSe = nNwSe;
            empire.cities[nCity].nPosNeSw = nNeSw;
            const auto expected = WorkOut(empire);
            // A city sent to 1001 stays there until it is picked again, so several moves in a row
            // may have no result. Both sides must agree on that before standings are compared.
            ASSERT_EQ(calculation.IsWorkedOut(), expected.has_value());
            if (!expected)
                continue;
            ASSERT_EQ(calculation.Standings(), *expected) << "empire " << n << " move " << nMove;
            ASSERT_EQ(calculation.SumTotal(), SumOfTotals(*expected));
        }
    }
}

TEST(FastPaths, FoundingOutlookEqualsAddingTheCity) {
    RandomEmpires random(4);
    for (int n = 0; n < kEmpires / 3; ++n) {
        const Empire empire = random.Next();
        EmpireCity newcomer;
        newcomer.nBuildings = random.Between(0, 2);
        newcomer.bConnected = random.Between(0, 1);
        // Built once per empire and then asked about 30 places, while the reference adds the
        // newcomer to a fresh copy each time, so that earlier newcomers do not pile up.
        const FoundingOutlook outlook(empire, newcomer);
        for (int nPlace = 0; nPlace < 30; ++nPlace) {
            Empire grown = empire;
            newcomer.nPosNwSe = random.Between(0, 1000);
            newcomer.nPosNeSw = random.Between(0, 1000);
            grown.cities.push_back(newcomer);
            // The newcomer was appended last, so its standing is the last one, and its total of
            // cities includes itself.
            const CityStanding expected = Reference(grown).back();
            ASSERT_EQ(outlook.StandingAt(newcomer.nPosNwSe, newcomer.nPosNeSw), expected)
                << "empire " << n << " at " << newcomer.nPosNwSe << "," << newcomer.nPosNeSw;
            // The query for results alone must agree with the results inside the full standing.
            ASSERT_EQ(outlook.ResultsAt(newcomer.nPosNwSe, newcomer.nPosNeSw), expected.results);
        }
    }
}

} // namespace

// Where one more anti-corruption building pays: the hand empire worked out by hand, and the
// rule read literally, city by city from the one-city computation, on random empires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "model/corruption_computation.h"
#include "model/corruption_losses.h"
#include "model/next_building.h"
#include "model/record_fields.h"
#include "tests/model/hand_empire.h"

namespace {

// One row of an expected ranking; the brace lists in the tests rely on this field order. nSaved is
// in points of total corruption, or in shields plus trade where the ranking's bSavesYields is set.
struct Expected {
    std::size_t nCity;
    int nBuildings, nTotal, nTotalAfter;
    std::int64_t nSaved;
};

// Compares by position, so the order of the ranking is checked along with its numbers; the trace
// gives the rank, not the city. A wrong size ends this helper but not the calling test, which goes
// on after it.
void ExpectRanking(const NextBuildingRanking& ranking, const std::vector<Expected>& expected) {
    ASSERT_EQ(ranking.cities.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const NextBuilding& next = ranking.cities[i];
        const Expected& e = expected[i];
        EXPECT_EQ(next.nCity, e.nCity);
        EXPECT_EQ(next.nBuildings, e.nBuildings);
        EXPECT_EQ(next.nTotal, e.nTotal);
        EXPECT_EQ(next.nTotalAfter, e.nTotalAfter);
        EXPECT_EQ(next.nSaved, e.nSaved);
    }
}

// One more building (n counts WLTK too), with r = trunc((n x 0.25 + g) x 13.6):
//   A, B  3.6 / 2 = 1, nothing closer: 1
//   C     10.71 / 2 = 5; r = 18 (FP, n = 1): 100 / 18 = 5; 10
//   D     81 / 2 = 40; r = 17 (its flag off): 250 / 17 = 14; 54
//   E     18 / 2 = 9; r = 18: 150 / 18 = 8; 17
//   F     n = 2: 18 / 4 = 4; r = 21: 150 / 21 = 7; 11
//   G     n = 2: 216 / 4 = 54; r = 21: 300 / 21 = 14; 68
TEST(NextBuilding, RanksByPointsOfTotalCorruption) {
    const Empire empire = HandEmpire();
    const NextBuildingRanking ranking = RankNextBuilding(empire, *WorkOut(empire));
    // The savings here are in points and start from the capped total: G's parts add up to 108 + 16
    // = 124, but it stands at 95, so the drop to 68 saves 27 and not 56.
    EXPECT_FALSE(ranking.bSavesYields);
    // A and B save the same: the earlier city first.
    ExpectRanking(ranking, {{D, 0, 95, 54, 41},
                            {G, 1, 95, 68, 27},
                            {E, 0, 28, 17, 11},
                            {C, 0, 17, 10, 7},
                            {F, 0, 17, 11, 6},
                            {A, 0, 3, 1, 2},
                            {B, 0, 3, 1, 2}});
}

// With shields and trade (YieldEmpire's table), the losses after one more building:
//   A  20 x 1 %, 30 x 1 %: 0 + 0, saves 0          B  the same: 0
//   C  12 x 10 %, 25 x 10 %: 1 + 2, saves 6 - 3     D  8 x 54 %, 6 x 54 %: 4 + 3, saves 12 - 7
//   E  40 x 17 %: 6, saves 11 - 6                   G  3 x 68 %, 100 x 68 %: 2 + 68, saves 97 - 70
//   F  shields at 11 %: 5; trade at the total without WLTK but with the building, 17 %: 8;
//      saves 22 - 13
TEST(NextBuilding, RanksByShieldsAndTradeWhereTheEmpireGivesThem) {
    const Empire empire = YieldEmpire();
    const NextBuildingRanking ranking = RankNextBuilding(empire, *WorkOut(empire));
    // Counting yields changes the order. F rises from fifth to second because its trade is lost at
    // the total without WLTK: 8 + 14 before, 5 + 8 after, 9 saved. A falls from 3 to 1 point, yet
    // saves nothing, as 20 x 3 % and 30 x 3 % already round down to 0.
    EXPECT_TRUE(ranking.bSavesYields);
    // The totals stay in points; D and E save the same.
    ExpectRanking(ranking, {{G, 1, 95, 68, 27},
                            {F, 0, 17, 11, 9},
                            {D, 0, 95, 54, 5},
                            {E, 0, 28, 17, 5},
                            {C, 0, 17, 10, 3},
                            {A, 0, 3, 1, 0},
                            {B, 0, 3, 1, 0}});
}

TEST(NextBuilding, LeavesOutTheCitiesAtTheMostBuildings) {
    // The limit comes from the field table, so the test follows a change of range there.
    const int nMax = RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax;
    Empire empire = HandEmpire();
    empire.cities[G].nBuildings = nMax;
    // One below the most is the boundary: there is still room for one building, so A has to stay
    // in the list while G drops out.
    empire.cities[A].nBuildings = nMax - 1;
    const NextBuildingRanking ranking = RankNextBuilding(empire, *WorkOut(empire));
    ASSERT_EQ(ranking.cities.size(), 6u);
    EXPECT_TRUE(std::none_of(ranking.cities.begin(), ranking.cities.end(),
                             [](const NextBuilding& next) { return next.nCity == G; }));
    // 3.6 halved 99 times truncates to 0, before and after. A tie would put A first, being the
    // earliest row, so finding it last also shows that the other five each save something.
    EXPECT_EQ(ranking.cities.back().nCity, A); // nothing left to save at the capital
    EXPECT_EQ(ranking.cities.back().nBuildings, nMax - 1);
    EXPECT_EQ(ranking.cities.back().nSaved, 0);
}

// The rule read literally: for each city its seat and Closer from the positions, its record
// built field by field, the totals from Compute, the losses as the percentage rounded down.
double SeatDistance(const EmpireCity& a, const EmpireCity& b) {
    // The longer axis counts in full and the shorter one by half: C at (3, 1) gives 3.5, E at (2,
    // 4) gives 5. Halves are exact in a double, so equal distances compare equal and ties can be
    // tested without a tolerance.
    const int nNwSe = std::abs(a.nPosNwSe - b.nPosNwSe), nNeSw = std::abs(a.nPosNeSw - b.nPosNeSw);
    return std::max(nNwSe, nNeSw) + std::min(nNwSe, nNeSw) / 2.0;
}

struct LiteralCity {
    CCorruptionRecord record;
    CorruptionLosses losses;
};

// Shields are lost at the record's own total, trade at the total with WLTK cleared: F loses 50 x
// 17 / 100 = 8 shields and 50 x 28 / 100 = 14 trade. Only the yields are read from the city, so a
// caller may pass a changed record with the same city. The products are widened to 64 bits before
// they are multiplied.
CorruptionLosses LiteralLosses(const CCorruptionRecord& record, const EmpireCity& city) {
    CCorruptionRecord withoutWltk = record;
    withoutWltk.m_bWltk = 0;
    return {std::int64_t{city.nShields} * Compute(record).nTotal / 100,
            std::int64_t{city.nTrade} * Compute(withoutWltk).nTotal / 100};
}

// Works in two passes, because the Closer count of a city needs the seat distances of the whole
// empire first. The result keeps the row order of the empire. A capital is a precondition: without
// one, row 0 would be taken for it.
std::vector<LiteralCity> LiteralCities(const Empire& empire) {
    std::size_t nCapital = 0, nPalace = kNoCity;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        if (empire.cities[i].seat == Seat::Capital)
            nCapital = i;
        if (empire.cities[i].seat == Seat::ForbiddenPalace)
            nPalace = i;
    }
    std::vector<std::size_t> seats;
    std::vector<double> x;
    for (const EmpireCity& city : empire.cities) {
        const double toCapital = SeatDistance(city, empire.cities[nCapital]);
        // The strict comparison gives a tie to the capital, as for D with 22.5 to both seats.
        // kNoCity is not an index, so it has to be ruled out before the palace is looked up.
        const bool bPalace =
            nPalace != kNoCity && SeatDistance(city, empire.cities[nPalace]) < toCapital;
        seats.push_back(bPalace ? nPalace : nCapital);
        x.push_back(SeatDistance(city, empire.cities[seats.back()]));
    }
    std::vector<LiteralCity> cities;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        const EmpireCity& seat = empire.cities[seats[i]];
        CCorruptionRecord record;
        record.m_nGovCorruption = empire.settings.m_nGovCorruption;
        record.m_nMapWidth = empire.settings.m_nMapWidth;
        record.m_nMapHeight = empire.settings.m_nMapHeight;
        record.m_nOptimalCities = empire.settings.m_nOptimalCities;
        record.m_nMultip = empire.settings.m_nMultip;
        record.m_bCommercial = empire.settings.m_bCommercial;
        record.m_nDistNwSe = std::abs(city.nPosNwSe - seat.nPosNwSe);
        record.m_nDistNeSw = std::abs(city.nPosNeSw - seat.nPosNeSw);
        // Each city is measured to its own seat, and only strictly smaller distances count. The
        // city itself and those level with it are left out: E and F, both at 5, each have 3
        // closer.
        record.m_nCloserCities =
            static_cast<int>(std::count_if(x.begin(), x.end(), [&](double y) { return y < x[i]; }));
        record.m_nTotalCities = static_cast<int>(empire.cities.size());
        record.m_nNumBldgs = city.nBuildings;
        record.m_bWltk = city.bWltk;
        record.m_bConnected = city.bConnected;
        // A city's own flag wins over the empire's: D is set to 0 and goes without the bonus
        // although a palace stands. Without an own flag, the palace counts for a city even when
        // its seat is the capital.
        record.m_bForbiddenPalace = city.forbiddenPalace.value_or(nPalace != kNoCity ? 1 : 0);
        cities.push_back({record, LiteralLosses(record, city)});
    }
    return cities;
}

// Expects the cities in the row order of the empire, as LiteralCities returns them, since one
// index serves both.
std::vector<Expected> LiteralRanking(const Empire& empire, const std::vector<LiteralCity>& cities) {
    const bool bYields = empire.bHasShields || empire.bHasTrade;
    std::vector<Expected> ranking;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        if (city.nBuildings >= RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax)
            continue;
        // A building moves no city, so the distances and the Closer count stay as they were and
        // only the building count changes.
        CCorruptionRecord after = cities[i].record;
        after.m_nNumBldgs += 1;
        const int nBefore = Compute(cities[i].record).nTotal, nAfter = Compute(after).nTotal;
        const CorruptionLosses lost = cities[i].losses, lostAfter = LiteralLosses(after, city);
        ranking.push_back({i, city.nBuildings, nBefore, nAfter,
                           bYields ? lost.nLostShields + lost.nLostTrade - lostAfter.nLostShields -
                                         lostAfter.nLostTrade
                                   : nBefore - nAfter});
    }
    // Rows with equal savings go by city index. No two rows share an index, so the order is fully
    // determined even though std::sort is not stable.
    std::sort(ranking.begin(), ranking.end(), [](const Expected& a, const Expected& b) {
        return a.nSaved != b.nSaved ? a.nSaved > b.nSaved : a.nCity < b.nCity;
    });
    return ranking;
}

// Takes the generator by reference, so successive calls continue one sequence and give different
// empires. Adding or moving a draw changes the empires that follow.
Empire RandomEmpire(std::mt19937& rng) {
    const auto pick = [&](int nMin, int nMax) {
        return std::uniform_int_distribution<int>(nMin, nMax)(rng);
    };
    Empire empire;
    empire.settings.m_nGovCorruption = pick(Rampant, Catastrophic);
    empire.settings.m_nMapWidth = pick(10, 200);
    empire.settings.m_nMapHeight = pick(0, 1) == 0 ? empire.settings.m_nMapWidth : pick(10, 200);
    empire.settings.m_nOptimalCities = pick(1, 30);
    empire.settings.m_nMultip = pick(1, 100);
    empire.settings.m_bCommercial = pick(0, 1);
    empire.bHasShields = pick(0, 1) == 1;
    empire.bHasTrade = pick(0, 1) == 1;
    // At most 30 cities share 61 x 61 = 3721 positions, so the redrawing below soon finds a free
    // one, while the grid is small enough to bring cities level with each other.
    const int nCities = pick(1, 30);
    std::set<std::pair<int, int>> taken;
    while (static_cast<int>(empire.cities.size()) < nCities) {
        EmpireCity city;
        city.nPosNwSe = pick(0, 60);
        city.nPosNeSw = pick(0, 60);
        // A position already taken is drawn again and does not count towards nCities; two cities
        // on one position would make the empire unsound.
        if (!taken.insert({city.nPosNwSe, city.nPosNeSw}).second)
            continue;
        // Mostly few buildings, and now and then at or just under the most.
        city.nBuildings = pick(0, 9) == 0 ? pick(98, 100) : pick(0, 3);
        city.bWltk = pick(0, 1);
        city.bConnected = pick(0, 1);
        // About a quarter of the cities get a flag of their own; the others leave it empty and
        // follow the empire.
        if (pick(0, 3) == 0)
            city.forbiddenPalace = pick(0, 1);
        city.nShields = empire.bHasShields ? pick(0, 1000) : 0;
        city.nTrade = empire.bHasTrade ? pick(0, 1000) : 0;
        empire.cities.push_back(city);
    }
    empire.cities[static_cast<std::size_t>(pick(0, nCities - 1))].seat = Seat::Capital;
    // A palace drawn on the capital is dropped, which keeps the one capital in place. Otherwise
    // about half the empires get a palace, so both kinds are tried.
    const std::size_t nPalace = static_cast<std::size_t>(pick(0, nCities - 1));
    if (empire.cities[nPalace].seat == Seat::None && pick(0, 1) == 1)
        empire.cities[nPalace].seat = Seat::ForbiddenPalace;
    return empire;
}

TEST(NextBuilding, FollowsTheRuleReadLiterallyOnRandomEmpires) {
    // The fixed seed repeats the same empires on each run with the same standard library; the
    // distributions may draw differently in another one.
    std::mt19937 rng(20261215);
    for (int nEmpire = 0; nEmpire < 400; ++nEmpire) {
        SCOPED_TRACE(nEmpire);
        const Empire empire = RandomEmpire(rng);
        const auto standings = WorkOut(empire);
        ASSERT_TRUE(standings.has_value());
        const std::vector<LiteralCity> cities = LiteralCities(empire);
        // The losses are compared before the ranking, so that an error in them shows up by city
        // and not merely as a wrong saving or order.
        const std::vector<CorruptionLosses> losses = LossesOf(empire, *standings);
        ASSERT_EQ(losses.size(), cities.size());
        for (std::size_t i = 0; i < cities.size(); ++i)
            ASSERT_EQ(losses[i], cities[i].losses) << "city " << i;
        const NextBuildingRanking ranking = RankNextBuilding(empire, *standings);
        EXPECT_EQ(ranking.bSavesYields, empire.bHasShields || empire.bHasTrade);
        ExpectRanking(ranking, LiteralRanking(empire, cities));
        // A failed assertion inside ExpectRanking ends only that helper. This check stops at the
        // first empire that fails, so one error is not reported again for hundreds of others.
        if (HasFailure())
            return;
    }
}

} // namespace

// A small empire worked out by hand from the rules, and the refusals of unsound empires.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "model/empire.h"
#include "model/empire_decisions.h"
#include "tests/model/hand_empire.h"

namespace {

struct Expected {
    const char* name;
    std::size_t nSeat;
    int nDistNwSe, nDistNeSw, nCloser, nTotal, nTotalCorruption, nDistance, nCities;
};

const Expected kHandResults[] = {
    // x raised to 1: c = 0.036, distance 3; nothing closer.
    {"A_Capital", A, 0, 0, 0, 7, 3, 3, 0},
    {"B_Palace", B, 0, 0, 0, 7, 3, 3, 0},
    // x = 3.5, c = 0.126 x 0.85 = 0.1071: 10; closer A, B: 2 x 50 / 14 = 7.
    {"C_Connected", A, 3, 1, 2, 7, 17, 10, 7},
    // The tie goes to the capital. x = 22.5, c = 0.81: 81; closer A B C E F: 5 x 50 / 13
    // (its own flag 0) = 19; 100 is capped at 95.
    {"D_TieOwnFlagOff", A, 15, 15, 5, 7, 95, 81, 19},
    // x = 5, c = 0.18: 18; closer A B C (F at the same x does not count): 3 x 50 / 14 = 10.
    {"E_NearerThePalace", B, 2, 4, 3, 7, 28, 18, 10},
    // The same x as E; WLTK counts as a building: 9, and 3 x 50 / 18 = 8.
    {"F_SameXAsE", A, 4, 2, 3, 7, 17, 9, 8},
    // x = 60, c = 2.16, one building: 108 (a part alone may pass 100); 6 x 50 / 18 = 16.
    {"G_Farthest", A, 40, 40, 6, 7, 95, 108, 16},
};

class HandEmpireCity : public testing::TestWithParam<std::size_t> {};

TEST_P(HandEmpireCity, HasItsHandWorkedStanding) {
    const std::size_t nCity = GetParam();
    const Expected& e = kHandResults[nCity];
    const auto standings = WorkOut(HandEmpire());
    ASSERT_TRUE(standings.has_value());
    ASSERT_EQ(standings->size(), std::size(kHandResults));
    const CityStanding& s = (*standings)[nCity];
    EXPECT_EQ(s.nSeat, e.nSeat);
    EXPECT_EQ(s.nDistNwSe, e.nDistNwSe);
    EXPECT_EQ(s.nDistNeSw, e.nDistNeSw);
    EXPECT_EQ(s.nCloserCities, e.nCloser);
    EXPECT_EQ(s.nTotalCities, e.nTotal);
    EXPECT_EQ(s.results, (CorruptionResults{e.nTotalCorruption, e.nDistance, e.nCities,
                                            CorruptionResults::Computed}));
}

INSTANTIATE_TEST_SUITE_P(Empire, HandEmpireCity, testing::Range(A, G + 1), [](const auto& info) {
    return std::string(kHandResults[info.param].name);
});

TEST(HandEmpire, SummaryNamesTheFirstOfTheWorstCities) {
    const EmpireSummary summary = Summarize(*WorkOut(HandEmpire()));
    EXPECT_EQ(summary.nCities, 7u);
    EXPECT_EQ(summary.nSumTotal, 3 + 3 + 17 + 95 + 28 + 17 + 95);
    EXPECT_DOUBLE_EQ(summary.mean, 258.0 / 7.0);
    EXPECT_EQ(summary.nWorstCity, D); // D and G both have 95
}

// With no Forbidden Palace every city's seat is A and every flag is off:
//   2x: A 0, C 7, F 10, D 45, E 82, B 90, G 120, so Closer 0 1 2 3 4 5 6;
//   A 3; B 162 + 19 -> 95; C 10 + 50/13 = 13; D 81 + 150/13 = 92; E 147 + .. -> 95;
//   F 9 + 100/17 = 14; G 108 -> 95. Sum 407.
// Each site's sum is checked against moving the palace there and working it all out again.
TEST(HandEmpire, PalaceRankingHasTheCurrentAndTheNoneSums) {
    const auto ranking = RankPalaceSites(HandEmpire());
    ASSERT_TRUE(ranking.has_value());
    EXPECT_EQ(ranking->nCurrent, 258);
    EXPECT_EQ(ranking->nNone, 407);
    ASSERT_EQ(ranking->sites.size(), 6u); // every city but the capital
    for (const PalaceSite& site : ranking->sites) {
        Empire moved = HandEmpire();
        moved.cities[B].seat = Seat::None;
        moved.cities[site.nCity].seat = Seat::ForbiddenPalace;
        EXPECT_EQ(site.nSumTotal, SumOfTotals(*WorkOut(moved))) << "site " << site.nCity;
    }
    for (std::size_t i = 1; i < ranking->sites.size(); ++i)
        EXPECT_LE(ranking->sites[i - 1].nSumTotal, ranking->sites[i].nSumTotal);
    // The palace where it stands is one of the sites, with the current sum.
    EXPECT_NE(std::find_if(ranking->sites.begin(), ranking->sites.end(),
                           [](const PalaceSite& s) { return s.nCity == B && s.nSumTotal == 258; }),
              ranking->sites.end());
}

TEST(HandEmpire, SitesWithTheSameSumKeepTheirRowOrder) {
    // Two cities mirrored about the capital, with nothing else: either site gives the same
    // sum, and the earlier row comes first.
    Empire empire;
    empire.cities = {City(50, 50, Seat::Capital), City(70, 50), City(30, 50), City(50, 90)};
    const auto ranking = RankPalaceSites(empire);
    ASSERT_TRUE(ranking.has_value());
    ASSERT_EQ(ranking->sites.size(), 3u);
    EXPECT_EQ(ranking->nNone, ranking->nCurrent);
    const auto place = [&](std::size_t nCity) {
        return std::find_if(ranking->sites.begin(), ranking->sites.end(),
                            [&](const PalaceSite& s) { return s.nCity == nCity; });
    };
    EXPECT_EQ(place(1)->nSumTotal, place(2)->nSumTotal);
    EXPECT_LT(place(1), place(2));
}

TEST(HandEmpire, SumsUnderEachLevel) {
    const auto sums = SumsUnderLevels(HandEmpire());
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ((*sums)[Rampant], 258);
    // Communal: c = 0.3 (x 0.85 for C), halved per building; the city part is
    // (7 / 2) x 20 / r = 60 / r with r = 19, 20 (n = 1) or 16 (D's flag off): 3 for all.
    // A 33, B 33, C 25 + 3, D 33, E 33, F 15 + 3, G 15 + 3.
    EXPECT_EQ((*sums)[Communal], 196);
    EXPECT_EQ((*sums)[Catastrophic], 700);
    for (int nLevel = Problematic; nLevel <= Minimal; ++nLevel) {
        Empire empire = HandEmpire();
        empire.settings.m_nGovCorruption = nLevel;
        EXPECT_EQ((*sums)[static_cast<std::size_t>(nLevel)], SumOfTotals(*WorkOut(empire)))
            << kCorruptionLevelNames[static_cast<std::size_t>(nLevel)];
    }
}

TEST(HandEmpire, WhatIfForCityE) {
    const Empire empire = HandEmpire();
    const CCorruptionRecord record = CityRecord(empire, E, (*WorkOut(empire))[E]);
    const WhatIfTable table = WhatIf(record);
    using R = CorruptionResults;
    // As it stands (Rampant, no more buildings, with the palace): 28 / 18 / 10.
    EXPECT_EQ(table.At(1, Rampant, 0), (R{28, 18, 10, R::Computed}));
    // Without the palace r = 13: 150 / 13 = 11.
    EXPECT_EQ(table.At(0, Rampant, 0), (R{29, 18, 11, R::Computed}));
    // One more building: 9, and r = 18: 8.
    EXPECT_EQ(table.At(1, Rampant, 1), (R{17, 9, 8, R::Computed}));
    // Three more: 0.18 / 8 x 100 = 2.25: 2; r = trunc(1.85 x 13.6) = 25: 150 / 25 = 6.
    EXPECT_EQ(table.At(1, Rampant, 3), (R{8, 2, 6, R::Computed}));
    // Communal with the palace: 30, and 60 / 19 = 3.
    EXPECT_EQ(table.At(1, Communal, 0), (R{33, 30, 3, R::Computed}));
    for (int bPalace = 0; bPalace < 2; ++bPalace) {
        for (int nLevel = Rampant; nLevel < kWhatIfLevels; ++nLevel) {
            for (int nMore = 0; nMore < kWhatIfMoreBuildings; ++nMore) {
                CCorruptionRecord changed = record;
                changed.m_bForbiddenPalace = bPalace;
                changed.m_nGovCorruption = nLevel;
                changed.m_nNumBldgs += nMore;
                EXPECT_EQ(table.At(bPalace, nLevel, nMore), Compute(changed))
                    << bPalace << " " << nLevel << " " << nMore;
            }
        }
    }
}

struct ProblemCase {
    const char* name;
    std::vector<EmpireCity> cities;
    EmpireProblem expected;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsoundEmpire : public testing::TestWithParam<ProblemCase> {};

TEST_P(UnsoundEmpire, IsRefusedWithTheFirstProblem) {
    Empire empire;
    empire.cities = GetParam().cities;
    EXPECT_EQ(FindProblem(empire), GetParam().expected);
}

using P = EmpireProblem;

const ProblemCase kProblems[] = {
    {"NoCityAtAll", {}, {P::NoCapital}},
    {"NoCapital", {City(1, 1, Seat::ForbiddenPalace), City(2, 2)}, {P::NoCapital}},
    {"TwoCapitals",
     {City(1, 1, Seat::Capital), City(2, 2), City(3, 3, Seat::Capital)},
     {P::SecondCapital, 2, 0}},
    {"TwoPalaces",
     {City(1, 1, Seat::ForbiddenPalace), City(2, 2, Seat::Capital),
      City(3, 3, Seat::ForbiddenPalace)},
     {P::SecondPalace, 2, 0}},
    {"SharedPosition",
     {City(5, 7, Seat::Capital), City(2, 2), City(7, 5), City(5, 7)},
     {P::SharedPosition, 3, 0}},
    {"ThreeOnOnePositionNameTheFirst",
     {City(9, 9), City(5, 7, Seat::Capital), City(9, 9), City(9, 9)},
     {P::SharedPosition, 2, 0}},
    {"NwSeBelowRange", {City(0, 0, Seat::Capital), City(-1, 0)}, {P::PositionOutOfRange, 1}},
    {"NeSwAboveRange",
     {City(0, 0, Seat::Capital), City(1000, 1001)},
     {P::PositionOutOfRange, 1, kNoCity, true}},
    // The earliest city at fault wins, whatever the kind; a missing capital comes last.
    {"EarliestFirst",
     {City(4, 4), City(3, 3, Seat::ForbiddenPalace), City(4, 4), City(3, 3, Seat::ForbiddenPalace),
      City(2000, 0)},
     {P::SharedPosition, 2, 0}},
    {"OutOfRangeBeforeNoCapital",
     {City(0, 0), City(0, 2000)},
     {P::PositionOutOfRange, 1, kNoCity, true}},
};

// Cities on a line of the map, the first the capital.
std::vector<EmpireCity> Line(std::size_t nCities) {
    std::vector<EmpireCity> cities;
    for (std::size_t i = 0; i < nCities; ++i)
        cities.push_back(City(0, static_cast<int>(i) % 1001, i == 0 ? Seat::Capital : Seat::None));
    return cities;
}

// Many cities on few positions: each later one names the first on its position.
TEST(UnsoundEmpire, CrowdedPositionsNameTheirFirstCity) {
    Empire empire;
    empire.cities.assign(200'000, City(3, 3));
    empire.cities.insert(empire.cities.begin(), City(1, 1, Seat::Capital));
    EXPECT_EQ(FindProblem(empire), (EmpireProblem{P::SharedPosition, 2, 1}));
    empire.cities = {City(1, 1, Seat::Capital), City(2, 2), City(3, 3), City(2, 2), City(3, 3)};
    EXPECT_EQ(FindProblem(empire), (EmpireProblem{P::SharedPosition, 3, 1}));
}

// An empire holds as many cities as a city's record counts, and not one more; a fault among
// those before comes first.
TEST(UnsoundEmpire, HoldsAtMostTheCitiesARecordCounts) {
    Empire empire;
    empire.cities = Line(kMaxEmpireCities);
    EXPECT_EQ(FindProblem(empire), std::nullopt);
    empire.cities.push_back(City(1, 0));
    EXPECT_EQ(FindProblem(empire), (EmpireProblem{P::TooManyCities, kMaxEmpireCities}));
    empire.cities[0].seat = Seat::None;
    EXPECT_EQ(FindProblem(empire), (EmpireProblem{P::TooManyCities, kMaxEmpireCities}));
    empire.cities[5] = empire.cities[4];
    EXPECT_EQ(FindProblem(empire), (EmpireProblem{P::SharedPosition, 5, 4}));
}

INSTANTIATE_TEST_SUITE_P(Empire, UnsoundEmpire, testing::ValuesIn(kProblems),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundEmpire, HasNoProblem) {
    EXPECT_EQ(FindProblem(HandEmpire()), std::nullopt);
    Empire alone;
    alone.cities = {City(1000, 0, Seat::Capital)};
    EXPECT_EQ(FindProblem(alone), std::nullopt);
}

TEST(UnworkableEmpire, GivesNoStandings) {
    Empire noCapital;
    noCapital.cities = {City(1, 1)};
    EXPECT_FALSE(WorkOut(noCapital).has_value());
    EXPECT_FALSE(RankPalaceSites(noCapital).has_value());
    EXPECT_FALSE(SumsUnderLevels(noCapital).has_value());
    Empire outside = HandEmpire();
    outside.cities[G].nPosNwSe = 1001;
    EXPECT_FALSE(WorkOut(outside).has_value());
}

} // namespace

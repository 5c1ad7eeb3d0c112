// What corruption takes of a city's shields and trade, worked out by hand.
#include <gtest/gtest.h>

#include <ostream>

#include "model/corruption_losses.h"
#include "tests/model/hand_empire.h"

namespace {

struct LossCase {
    const char* name;
    CCorruptionRecord record;
    int nShields, nTrade;
    CorruptionLosses expected;
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

CCorruptionRecord Record(int nDistNwSe, int nDistNeSw, int nCloser, int nTotalCities) {
    CCorruptionRecord record;
    record.m_nDistNwSe = nDistNwSe;
    record.m_nDistNeSw = nDistNeSw;
    record.m_nCloserCities = nCloser;
    record.m_nTotalCities = nTotalCities;
    return record;
}

CCorruptionRecord With(CCorruptionRecord record, int CCorruptionRecord::*member, int nValue) {
    record.*member = nValue;
    return record;
}

using R = CCorruptionRecord;

// Totals by hand (initial settings): 4,2 with 10 closer is 18 + 500 / 13 = 56; with WLTK it
// is 9 + 500 / 17 = 38. At the capital the total is 3. Far out it is capped at 95.
const LossCase kLossCases[] = {
    // 10 x 56 / 100 = 5.6 and 7 x 56 / 100 = 3.92: both rounded down.
    {"RoundedDown", Record(4, 2, 10, 20), 10, 7, {5, 3}},
    // WLTK lowers the shields' share to 38 %; trade is still lost at 56 %.
    {"WltkForShieldsOnly", With(Record(4, 2, 10, 20), &R::m_bWltk, 1), 100, 100, {38, 56}},
    // 33 x 3 / 100 = 0.99 is nothing; 34 x 3 / 100 = 1.02 is one.
    {"JustUnderAndOverOne", Record(0, 0, 0, 1), 33, 34, {0, 1}},
    {"CappedAt95", Record(400, 400, 0, 1), 1000, 999, {950, 949}},
    {"NothingToLose", Record(400, 400, 0, 1), 0, 0, {0, 0}},
    // Catastrophic takes everything, celebration or not.
    {"Catastrophic",
     With(With(Record(4, 2, 10, 20), &R::m_nGovCorruption, Catastrophic), &R::m_bWltk, 1),
     7,
     9,
     {7, 9}},
    // A level outside the list keeps the record's own total, here -1: -0.5 rounds down to -1.
    {"NegativeTotalRoundsDown",
     With(With(Record(0, 0, 0, 1), &R::m_nGovCorruption, 7), &R::m_nTotalCorruption, -1),
     50,
     0,
     {-1, 0}},
};

class Losses : public testing::TestWithParam<LossCase> {};

TEST_P(Losses, AreTheTotalsShareRoundedDown) {
    const LossCase& c = GetParam();
    EXPECT_EQ(ComputeLosses(c.record, c.nShields, c.nTrade), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Record, Losses, testing::ValuesIn(kLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The losses by hand are in YieldEmpire's table.
TEST(HandEmpireLosses, EachCityAndTheSum) {
    const Empire empire = YieldEmpire();
    const std::vector<CorruptionLosses> losses = LossesOf(empire, *WorkOut(empire));
    const std::vector<CorruptionLosses> expected = {{0, 0},  {0, 0},  {2, 4}, {7, 5},
                                                    {11, 0}, {8, 14}, {2, 95}};
    EXPECT_EQ(losses, expected);
    EXPECT_EQ(SumOfLosses(losses), (CorruptionLosses{30, 118}));
}

} // namespace

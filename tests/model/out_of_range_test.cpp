// Records the window refuses can still reach the computation. These run under the
// sanitizer build too, where any undefined arithmetic aborts the test.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "model/corruption_computation.h"
#include "model/record_fields.h"

namespace {

using R = CCorruptionRecord;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct Case {
    const char* name;
    int R::*field;
    int nValue;
    int nTotal;
    int nDistance;
    int nCities;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class OutOfRange : public testing::TestWithParam<Case> {};

TEST_P(OutOfRange, GivesTheDocumentedResults) {
    const Case& c = GetParam();
    R record;
    record.*c.field = c.nValue;
    Calculate(record);
    EXPECT_EQ(record.m_nTotalCorruption, c.nTotal);
    EXPECT_EQ(record.m_nDistanceCorruption, c.nDistance);
    EXPECT_EQ(record.m_nCityCorruption, c.nCities);
}

const Case kCases[] = {
    // Far beyond the map: the distance part saturates, the total is capped as ever.
    {"DistanceMax", &R::m_nDistNwSe, kMax, 95, kMax, 0},
    {"DistanceMin", &R::m_nDistNeSw, kMin, 3, 3, 0},
    {"WidthMax", &R::m_nMapWidth, kMax, 0, 0, 0},
    // A negative map makes a negative distance factor, truncated toward zero.
    {"WidthMin", &R::m_nMapWidth, kMin, 0, 0, 0},
    {"WidthMinusHeight", &R::m_nMapWidth, -100, 95, kMax, 0},
    {"BuildingsMax", &R::m_nNumBldgs, kMax, 0, 0, 0},
    {"BuildingsMin", &R::m_nNumBldgs, kMin, 95, kMax, 0},
    {"BuildingsMinusOne", &R::m_nNumBldgs, -1, 7, 7, 0},
    {"CloserMax", &R::m_nCloserCities, kMax, 95, 3, kMax},
    {"CloserMin", &R::m_nCloserCities, kMin, kMin + 3, 3, kMin},
    {"OptimalMin", &R::m_nOptimalCities, kMin, 3, 3, 0},
    {"MultipZero", &R::m_nMultip, 0, 3, 3, 0},
    {"MultipMax", &R::m_nMultip, kMax, 3, 3, 0},
    // A flag counts as on whenever it is non-zero.
    {"WltkMin", &R::m_bWltk, kMin, 1, 1, 0},
    {"ConnectedTwo", &R::m_bConnected, 2, 3, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Computation, OutOfRange, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutOfRange, MapOfNoSizeSaturatesTheDistancePart) {
    R record;
    record.m_nMapWidth = 0;
    record.m_nMapHeight = 0;
    EXPECT_EQ(DistanceFactor(record), std::numeric_limits<double>::infinity());
    Calculate(record);
    EXPECT_EQ(record.m_nDistanceCorruption, kMax);
    EXPECT_EQ(record.m_nTotalCorruption, 95);

    // Enough buildings make the factor 0 x infinity, which is NaN and gives 0.
    record.m_nNumBldgs = 2000;
    Calculate(record);
    EXPECT_EQ(record.m_nDistanceCorruption, 0);
}

TEST(OutOfRange, CommunalWithExtremeCityCounts) {
    R record;
    record.m_nGovCorruption = Communal;
    record.m_nTotalCities = kMax;
    Calculate(record);
    EXPECT_EQ(record.m_nCityCorruption, 1342177278);
    EXPECT_EQ(record.m_nTotalCorruption, 95);
    record.m_nTotalCities = kMin;
    Calculate(record);
    EXPECT_EQ(record.m_nCityCorruption, -1342177280);
}

// Every field at every extreme, alone and all together, at every level: nothing traps,
// and the total is either the Catastrophic 100 or capped at 95.
TEST(OutOfRange, EveryFieldAtEveryExtreme) {
    const int kValues[] = {kMin, kMin + 1, -1000, -1, 0, 1, 1001, kMax - 1, kMax};
    for (int nLevel = Rampant; nLevel <= Catastrophic; ++nLevel) {
        for (const int nValue : kValues) {
            R all;
            all.m_nGovCorruption = nLevel;
            // Every field but the level, which the loop sets, results included.
            for (const RecordField& field : kRecordFields) {
                if (field.member == &R::m_nGovCorruption)
                    continue;
                R record;
                record.m_nGovCorruption = nLevel;
                record.*field.member = nValue;
                all.*field.member = nValue;
                Calculate(record);
                EXPECT_TRUE(record.m_nTotalCorruption <= 95 ||
                            (nLevel == Catastrophic && record.m_nTotalCorruption == 100));
            }
            Calculate(all);
            EXPECT_TRUE(all.m_nTotalCorruption <= 95 || nLevel == Catastrophic);
        }
    }
}

} // namespace

/*
 * Pins the corruption formulas to known figures: a record goes in, and the total, the distance
 * part and the city part must come out exactly. Small constexpr builders derive records from the
 * defaults, two tables pair a record with its three results, and one parameterized test runs both
 * through Calculate on a copy. The remaining tests compare Compute with Calculate, check the
 * distance factor as an exact double, and cover halving by buildings, the level that sets only the
 * total, and levels outside the list. The tests share no mutable state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "model/corruption_computation.h"

namespace {

// The three numbers of a calculation, bundled so that one EXPECT_EQ compares them together and a
// failure prints, for example, 56 / 18 / 38.
struct Results {
    int nTotal;
    int nDistance;
    int nCities;
    friend bool operator==(const Results&, const Results&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Results& r) {
        return os << r.nTotal << " / " << r.nDistance << " / " << r.nCities;
    }
};

// The name becomes part of the generated test's name, so within a table it must be unique and hold
// only letters, digits and underscores.
struct Case {
    const char* name;
    CCorruptionRecord record;
    Results expected;
};

// Takes the record by value, so Calculate writes into a copy and the caller's record, often a
// const table row, stays as it was.
Results CalculateResults(CCorruptionRecord record) {
    Calculate(record);
    return {record.m_nTotalCorruption, record.m_nDistanceCorruption, record.m_nCityCorruption};
}

// Distances 4 and 2 with the given closer count: the base of most of the game's examples.
constexpr CCorruptionRecord FourTwo(int nCloser) {
    CCorruptionRecord record;
    record.m_nDistNwSe = 4;
    record.m_nDistNeSw = 2;
    record.m_nCloserCities = nCloser;
    return record;
}

// Distances 4 and 2, closer 10, total 10, at the given level.
constexpr CCorruptionRecord LevelCase(int nLevel) {
    CCorruptionRecord record = FourTwo(10);
    // Communal counts the total instead of the closer cities: 10 / 2 x 20 = 100, and 100 / 16
    // gives 6. Rampant gives the same 38 here as with a single city.
    record.m_nTotalCities = 10;
    record.m_nGovCorruption = nLevel;
    return record;
}

// Returns a changed copy, so calls nest to set several fields. The flags are ints like the counts,
// which lets one member pointer type serve both.
constexpr CCorruptionRecord With(CCorruptionRecord record, int CCorruptionRecord::*field,
                                 int nValue) {
    record.*field = nValue;
    return record;
}

using R = CCorruptionRecord;

// GoogleTest finds this overload through the argument's namespace; without it a failing row would
// print as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KnownResults : public testing::TestWithParam<Case> {};

TEST_P(KnownResults, MatchTheGame) {
    EXPECT_EQ(CalculateResults(GetParam().record), GetParam().expected);
}

// Rows start from the defaults and change only what they name. Multiplier 85 and optimal count 16
// make the divisor trunc(13.6) = 13: 10 closer cities give 500 / 13 = 38, 13 give 50, and 14, past
// the optimum, give 1400 / 13 - 50 = 57. The total adds the two truncated parts and stops at 95,
// while the parts are not capped, as 450 and 103 show.
const Case kKnownResults[] = {
    {"InitialRecord", R{}, {3, 3, 0}},
    {"DistanceOneZero", With(R{}, &R::m_nDistNwSe, 1), {3, 3, 0}},
    {"DistanceZeroOne", With(R{}, &R::m_nDistNeSw, 1), {3, 3, 0}},
    {"DistanceOneOne", With(With(R{}, &R::m_nDistNwSe, 1), &R::m_nDistNeSw, 1), {5, 5, 0}},
    {"FourTwo", FourTwo(10), {56, 18, 38}},
    {"TwoFour", With(With(FourTwo(10), &R::m_nDistNwSe, 2), &R::m_nDistNeSw, 4), {56, 18, 38}},
    {"Rampant", LevelCase(Rampant), {56, 18, 38}},
    {"Problematic", LevelCase(Problematic), {50, 12, 38}},
    {"Nuisance", LevelCase(Nuisance), {47, 12, 35}},
    // 0.18 x 0.444444 x 100 is 7.99999..., truncated, not rounded.
    {"Minimal", LevelCase(Minimal), {42, 7, 35}},
    {"Communal", LevelCase(Communal), {36, 30, 6}},
    {"CloserEqualToOptimal", FourTwo(13), {68, 18, 50}},
    {"CloserAboveOptimal", FourTwo(14), {75, 18, 57}},
    {"ForbiddenPalace", With(FourTwo(14), &R::m_bForbiddenPalace, 1), {68, 18, 50}},
    {"Commercial", With(FourTwo(14), &R::m_bCommercial, 1), {59, 18, 41}},
    {"PalaceAndCommercial",
     With(With(FourTwo(14), &R::m_bForbiddenPalace, 1), &R::m_bCommercial, 1),
     {56, 18, 38}},
    {"OneBuilding", With(FourTwo(14), &R::m_nNumBldgs, 1), {50, 9, 41}},
    {"WltkCountsAsABuilding", With(FourTwo(14), &R::m_bWltk, 1), {50, 9, 41}},
    {"BuildingAndConnected",
     With(With(LevelCase(Rampant), &R::m_nNumBldgs, 1), &R::m_bConnected, 1),
     {36, 7, 29}},
    {"CommunalOneCity", With(R{}, &R::m_nGovCorruption, Communal), {30, 30, 0}},
    {"CommunalThreeCities",
     With(With(R{}, &R::m_nGovCorruption, Communal), &R::m_nTotalCities, 3),
     {31, 30, 1}},
    {"CommunalHundredCities",
     With(With(R{}, &R::m_nGovCorruption, Communal), &R::m_nTotalCities, 100),
     {92, 30, 62}},
    {"CommunalIgnoresCloser",
     With(With(R{}, &R::m_nGovCorruption, Communal), &R::m_nCloserCities, 1000),
     {30, 30, 0}},
    {"OptimalRaisedToOne",
     With(With(With(R{}, &R::m_nMultip, 1), &R::m_nOptimalCities, 1), &R::m_nCloserCities, 5),
     {95, 3, 450}},
    {"SmallMap",
     [] {
         // Distance 6 + 3 / 2 = 7.5 gives 7.5 / 60 x 3.6 = 0.45, so 45. The optimal count 12 x
         // 0.85 = 10.2 truncates to 10, and 8 closer cities give 400 / 10 = 40.
         R record = With(With(R{}, &R::m_nMapWidth, 60), &R::m_nMapHeight, 60);
         record.m_nOptimalCities = 12;
         record.m_nDistNwSe = 6;
         record.m_nDistNeSw = 3;
         record.m_nCloserCities = 8;
         return record;
     }(),
     {85, 45, 40}},
    {"TotalCapped",
     With(With(With(R{}, &R::m_nDistNwSe, 10), &R::m_nDistNeSw, 5), &R::m_nCloserCities, 20),
     {95, 45, 103}},
    // The largest distance part the accepted ranges allow.
    {"OneByOneMapFarAway",
     [] {
         // 1000 + 500 = 1500, divided by a size of 1 and multiplied by 3.6, is 5400, or 540000 as
         // a percentage; the total still stops at 95.
         R record = With(With(R{}, &R::m_nMapWidth, 1), &R::m_nMapHeight, 1);
         record.m_nDistNwSe = 1000;
         record.m_nDistNeSw = 1000;
         return record;
     }(),
     {95, 540000, 0}},
};

INSTANTIATE_TEST_SUITE_P(Computation, KnownResults, testing::ValuesIn(kKnownResults),
                         [](const auto& info) { return std::string(info.param.name); });

// Communal with every condition that touches its own parameters (c replaced by 0.3, then
// g 1.2, e 0.2, f 0.1), 100 cities, optimal 16 and multiplier 85 unless named: the city part
// is (100 / 2 x 20) / r with r = trunc((n x f + g) x 85 x 16 x 0.01).
constexpr CCorruptionRecord Communal100(int CCorruptionRecord::*field = nullptr, int nValue = 0) {
    CCorruptionRecord record;
    record.m_nGovCorruption = Communal;
    record.m_nTotalCities = 100;
    // The named field is set after the base values, so it can also replace one of them, as the row
    // with 40 cities does. A null member pointer must not be dereferenced, hence the test.
    if (field != nullptr)
        record.*field = nValue;
    return record;
}

// Distances stay at zero, as under Communal the distance part is 0.5^n x c x 100 whatever the
// distance, here 30 without buildings. A celebration adds one to n, so WLTK with one building
// counts as two. The truncated parts add up to the total: 30 + 62 = 92.
const Case kCommunalCombinations[] = {
    // r = trunc(1.2 x 13.6) = 16, 1000 / 16 = 62
    {"Plain", Communal100(), {92, 30, 62}},
    // n = 1: distance 0.5 x 0.3 x 100 = 15; r = trunc(1.3 x 13.6) = 17, 1000 / 17 = 58
    {"OneBuilding", Communal100(&R::m_nNumBldgs, 1), {73, 15, 58}},
    {"WltkAsOneBuilding", Communal100(&R::m_bWltk, 1), {73, 15, 58}},
    // n = 3: 3.75 truncated to 3; r = trunc(1.5 x 13.6) = 20
    {"ThreeBuildings", Communal100(&R::m_nNumBldgs, 3), {53, 3, 50}},
    // g = e + g = 1.4: r = trunc(19.04) = 19
    {"ForbiddenPalace", Communal100(&R::m_bForbiddenPalace, 1), {82, 30, 52}},
    // g = 1.45: r = trunc(19.72) = 19
    {"Commercial", Communal100(&R::m_bCommercial, 1), {82, 30, 52}},
    // g = 1.65: r = trunc(22.44) = 22, 1000 / 22 = 45
    {"PalaceAndCommercial",
     With(Communal100(&R::m_bForbiddenPalace, 1), &R::m_bCommercial, 1),
     {75, 30, 45}},
    // c = 0.3 x 0.85 = 0.255: 25.5 truncated to 25; r unchanged
    {"Connected", Communal100(&R::m_bConnected, 1), {87, 25, 62}},
    // n = 2, g = 1.4: distance 0.25 x 0.255 x 100 = 6.375; r = trunc(1.6 x 13.6) = 21
    {"ConnectedTwoBuildingsPalace",
     With(With(Communal100(&R::m_bConnected, 1), &R::m_nNumBldgs, 2), &R::m_bForbiddenPalace, 1),
     {53, 6, 47}},
    // n = 2, g = 1.45: distance 7.5 truncated; r = trunc(1.65 x 13.6) = 22
    {"WltkBuildingCommercial",
     With(With(Communal100(&R::m_bWltk, 1), &R::m_nNumBldgs, 1), &R::m_bCommercial, 1),
     {52, 7, 45}},
    // 40 cities: 20 x 20 = 400; n = 4, g = 1.4: distance 1.875; r = trunc(1.8 x 13.6) = 24
    {"FortyCitiesFourBuildingsPalace",
     With(With(Communal100(&R::m_nTotalCities, 40), &R::m_nNumBldgs, 4), &R::m_bForbiddenPalace, 1),
     {17, 1, 16}},
};

// The prefix differs from the first table's, which keeps the test names apart although rows such
// as OneBuilding and ForbiddenPalace occur in both.
INSTANTIATE_TEST_SUITE_P(Communal, KnownResults, testing::ValuesIn(kCommunalCombinations),
                         [](const auto& info) { return std::string(info.param.name); });

// Compute gives what Calculate writes, says how it came by it, and touches nothing.
TEST(Computation, ComputeGivesWhatCalculateWritesAndSaysWhy) {
    struct Row {
        R record;
        CorruptionResults::Outcome outcome;
    };
    // Results of an earlier calculation are planted in these records. Catastrophic must answer 100
    // with the old 12 and 38 carried over, and the unlisted level must hand back the old 7, so
    // Compute returns the record's own values where it works none out.
    R catastrophic = LevelCase(Catastrophic);
    catastrophic.m_nDistanceCorruption = 12;
    catastrophic.m_nCityCorruption = 38;
    R unknown = LevelCase(6);
    unknown.m_nTotalCorruption = 7;
    for (const Row& row : {Row{FourTwo(10), CorruptionResults::Computed},
                           Row{LevelCase(Communal), CorruptionResults::Computed},
                           Row{catastrophic, CorruptionResults::PartsKept},
                           Row{unknown, CorruptionResults::Unchanged}}) {
        const R before = row.record;
        const CorruptionResults results = Compute(row.record);
        EXPECT_EQ(row.record, before);
        EXPECT_EQ(results.outcome, row.outcome);
        EXPECT_EQ((Results{results.nTotal, results.nDistance, results.nCities}),
                  CalculateResults(row.record));
    }
}

// A distance of zero is raised to 1 and gives 0.036; 4 and 2 make 5 and give 0.18. The doubles are
// compared exactly, so the order of operations counts: multiplying first could round the last bit
// differently and tip a truncated percentage.
TEST(Computation, DistanceFactorRaisesXToOneAndDividesBeforeMultiplying) {
    EXPECT_EQ(DistanceFactor(R{}), 1.0 / 100.0 * 3.6);
    EXPECT_EQ(DistanceFactor(FourTwo(0)), 5.0 / 100.0 * 3.6);
    // The halves of the sum are taken after adding the two dimensions as integers.
    EXPECT_EQ(DistanceFactor(With(R{}, &R::m_nMapHeight, 101)), 1.0 / 100.5 * 3.6);
}

TEST(Computation, EachBuildingHalvesTheDistancePartAtAnyCount) {
    // Far apart on the smallest map, so that the part is still whole after many halvings.
    const R far = With(With(With(With(R{}, &R::m_nDistNwSe, 2'000'000'000), &R::m_nDistNeSw, 0),
                            &R::m_nMapWidth, 1),
                       &R::m_nMapHeight, 1);
    for (const R& base : {FourTwo(0), far}) {
        // The near base soon runs out (18, 9, 2, 0), while the far one, 7.2e11 before any halving,
        // still gives 686645 at 20 buildings and 20 at 35. Around 1022 and 1074, powers of one
        // half leave the normal range of a double and then become zero.
        for (const int nBuildings : {0, 1, 3, 20, 35, 1021, 1022, 1023, 1074, 1075, 100000}) {
            const R record = With(base, &R::m_nNumBldgs, nBuildings);
            const double exact = std::pow(0.5, nBuildings) * DistanceFactor(record) * 100.0;
            // Converting a double beyond int's range is undefined, so those cases are skipped: the
            // far base with 0, 1 or 3 buildings.
            if (exact >= std::numeric_limits<int>::max())
                continue;
            EXPECT_EQ(Compute(record).nDistance, static_cast<int>(exact))
                << nBuildings << " buildings, distance " << record.m_nDistNwSe;
        }
    }
}

TEST(Computation, CatastrophicSetsTheTotalAndKeepsBothParts) {
    R record = LevelCase(Catastrophic);
    record.m_nDistanceCorruption = 12;
    record.m_nCityCorruption = 38;
    // Copied before the call and changed only in its total, so comparing whole records also
    // catches an altered input or a cleared part.
    R expected = record;
    expected.m_nTotalCorruption = 100;
    Calculate(record);
    EXPECT_EQ(record, expected);
}

TEST(Computation, LevelOutsideTheListChangesNothing) {
    // Values on both sides of the list, down to the lowest int. Three different old results would
    // expose a swap as well as a reset.
    for (const int nLevel : {6, -1, 1000, std::numeric_limits<int>::min()}) {
        R record = LevelCase(nLevel);
        record.m_nTotalCorruption = 7;
        record.m_nDistanceCorruption = 8;
        record.m_nCityCorruption = 9;
        const R before = record;
        Calculate(record);
        EXPECT_EQ(record, before) << "level " << nLevel;
    }
}

TEST(Computation, WritesOnlyTheResults) {
    R record = With(LevelCase(Nuisance), &R::m_bConnected, 1);
    // The three results are copied in after the calculation, so the comparison can fail only over
    // an input.
    R inputs = record;
    Calculate(record);
    inputs.m_nTotalCorruption = record.m_nTotalCorruption;
    inputs.m_nDistanceCorruption = record.m_nDistanceCorruption;
    inputs.m_nCityCorruption = record.m_nCityCorruption;
    EXPECT_EQ(record, inputs);
}

} // namespace

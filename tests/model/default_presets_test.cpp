/*
 * Runs each row of a table through both forms of ApplyTo, starting from a new record each time,
 * and compares the whole record with the row's numbers. Rows with a bad index also pin down how
 * far the writing gets before it stops. A separate test checks the choices held in globals.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "model/default_presets.h"

namespace {

// These are globals, so the values hold only if nothing run earlier in the process has changed
// them.
TEST(DefaultPresets, RememberedChoicesStartAtDespotismRegentStandard) {
    EXPECT_EQ(g_nGovernmentChoice, Despotism);
    EXPECT_EQ(g_nLevelChoice, Regent);
    EXPECT_EQ(g_nMapChoice, Standard);
}

struct Case {
    const char* name;
    int nMap, nLevel, nGovernment;
    bool bResult;
    int nWidth, nHeight, nOptimal, nMultip, nGovCorruption;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ApplyToTable : public testing::TestWithParam<Case> {};

// Starts from the initial record and checks all five fields, so a partial write shows.
TEST_P(ApplyToTable, WritesTheFieldsOfEachValidStep) {
    const Case& c = GetParam();
    CCorruptionRecord record;
    const CCorruptionRecord before = record;
    EXPECT_EQ(ApplyTo(c.nMap, c.nLevel, c.nGovernment, record.m_nMapWidth, record.m_nMapHeight,
                      record.m_nOptimalCities, record.m_nMultip, record.m_nGovCorruption),
              c.bResult);
    // Fields outside the five keep their initial values here, which matters for the second form,
    // as it gets the whole record.
    CCorruptionRecord expected = before;
    expected.m_nMapWidth = c.nWidth;
    expected.m_nMapHeight = c.nHeight;
    expected.m_nOptimalCities = c.nOptimal;
    expected.m_nMultip = c.nMultip;
    expected.m_nGovCorruption = c.nGovCorruption;
    EXPECT_EQ(record, expected);
    // The three choices named together, as the planner and the command line give them.
    CCorruptionRecord chosen;
    EXPECT_EQ(
        ApplyTo({.nGovernment = c.nGovernment, .nDifficulty = c.nLevel, .nMap = c.nMap}, chosen),
        c.bResult);
    EXPECT_EQ(chosen, expected);
}

// Map, level and government are applied in that order, and the first bad index stops the rest:
// level 6 on Huge leaves 160, 160, 32 written but the multiplier at its initial 85.
const Case kCases[] = {
    {"StartingChoices", Standard, Regent, Despotism, true, 100, 100, 16, 90, Rampant},
    {"CommunismDeityHuge", Huge, Deity, Communism, true, 160, 160, 32, 70, Communal},
    {"AnarchyChieftainTiny", Tiny, Chieftain, Anarchy, true, 60, 60, 12, 100, Catastrophic},
    {"MonarchyWarlordSmall", Small, Warlord, Monarchy, true, 80, 80, 14, 95, Problematic},
    {"RepublicMonarchLarge", Large, Monarch, Republic, true, 130, 130, 24, 85, Nuisance},
    {"DemocracyEmperor", Standard, Emperor, Democracy, true, 100, 100, 16, 80, Minimal},
    {"MapOutOfTable", 5, Deity, Communism, false, 100, 100, 16, 85, Rampant},
    {"NegativeMap", -1, Deity, Communism, false, 100, 100, 16, 85, Rampant},
    {"LevelOutOfTable", Huge, 6, Communism, false, 160, 160, 32, 85, Rampant},
    {"GovernmentOutOfTable", Tiny, Deity, 6, false, 60, 60, 12, 70, Rampant},
    {"NegativeGovernment", Tiny, Deity, -1, false, 60, 60, 12, 70, Rampant},
};

// Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(DefaultPresets, ApplyToTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

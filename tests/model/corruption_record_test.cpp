/*
 * Fixes the record's starting values and checks the two tables that must stay in step with it: the
 * level names and the field list.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "model/record_fields.h"

// Other tests build on these values and change only a few; the default 16 and 85, for instance,
// give the 13.6 behind many expected city parts.
TEST(CorruptionRecord, StartsAtTheInitialValues) {
    const CCorruptionRecord record;
    EXPECT_EQ(record.m_bConnected, 0);
    EXPECT_EQ(record.m_nDistNwSe, 0);
    EXPECT_EQ(record.m_nDistNeSw, 0);
    EXPECT_EQ(record.m_nMapWidth, 100);
    EXPECT_EQ(record.m_nMapHeight, 100);
    EXPECT_EQ(record.m_nNumBldgs, 0);
    EXPECT_EQ(record.m_nTotalCities, 1);
    EXPECT_EQ(record.m_nCloserCities, 0);
    EXPECT_EQ(record.m_nOptimalCities, 16);
    EXPECT_EQ(record.m_nTotalCorruption, 0);
    EXPECT_EQ(record.m_bWltk, 0);
    EXPECT_EQ(record.m_nGovCorruption, Rampant);
    EXPECT_EQ(record.m_nMultip, 85);
    EXPECT_EQ(record.m_nCityCorruption, 0);
    EXPECT_EQ(record.m_nDistanceCorruption, 0);
    EXPECT_EQ(record.m_bCommercial, 0);
    EXPECT_EQ(record.m_bForbiddenPalace, 0);
}

// Names are looked up by level value, so a level inserted without its name shifts the later ones
// and fails here.
TEST(CorruptionRecord, LevelNamesFollowTheLevelValues) {
    EXPECT_EQ(kCorruptionLevelNames[Rampant], "Rampant");
    EXPECT_EQ(kCorruptionLevelNames[Communal], "Communal");
    EXPECT_EQ(kCorruptionLevelNames[Catastrophic], "Catastrophic");
}

// The field table lists the members in the record's own order, which is the order in which
// the window reads its controls.
TEST(RecordFields, FollowTheRecordsOrder) {
    const CCorruptionRecord record;
    const auto* const pBase = reinterpret_cast<const char*>(&record);
    for (std::size_t i = 0; i < kRecordFields.size(); ++i) {
        // Entry i must lie i x sizeof(int) bytes from the record's start, which holds only while
        // the listed members are ints with nothing between them.
        const auto* const pField =
            reinterpret_cast<const char*>(&(record.*kRecordFields[i].member));
        EXPECT_EQ(pField - pBase, static_cast<std::ptrdiff_t>(i * sizeof(int)))
            << kRecordFields[i].name;
    }
}

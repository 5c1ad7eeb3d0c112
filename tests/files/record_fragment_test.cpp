// A city's record in the calculator's link: written with every input by its column's name,
// read back to the same record, and refused whole where any part of it is not understood.
#include <gtest/gtest.h>

#include <string>

#include "files/record_fragment.h"

namespace {

CCorruptionRecord City() {
    CCorruptionRecord record;
    record.m_bConnected = 1;
    record.m_nDistNwSe = 12;
    record.m_nDistNeSw = 7;
    record.m_nMapWidth = 130;
    record.m_nMapHeight = 90;
    record.m_nNumBldgs = 2;
    record.m_nTotalCities = 24;
    record.m_nCloserCities = 5;
    record.m_nOptimalCities = 20;
    record.m_bWltk = 1;
    record.m_nGovCorruption = Nuisance;
    record.m_nMultip = 70;
    record.m_bCommercial = 1;
    record.m_bForbiddenPalace = 1;
    return record;
}

TEST(RecordFragment, NamesEveryInputAndReadsBackToTheSameRecord) {
    const CCorruptionRecord city = City();
    EXPECT_EQ(RecordFragment(city),
              "level=Nuisance&dist_nwse=12&dist_nesw=7&map_width=130&map_height=90&buildings=2&"
              "total_cities=24&closer_cities=5&optimal=20&multip=70&connected=1&wltk=1&"
              "commercial=1&forbidden_palace=1");
    EXPECT_EQ(ReadRecordFragment(RecordFragment(city), CCorruptionRecord()), city);
    // The results are the calculator's to work out, not the link's to give.
    CCorruptionRecord computed = city;
    computed.m_nTotalCorruption = 40;
    EXPECT_EQ(RecordFragment(computed), RecordFragment(city));
}

TEST(RecordFragment, FieldsLeftOutKeepTheBaseAndLevelsReadByNumberOrAnyCase) {
    const CCorruptionRecord base = City();
    CCorruptionRecord expected = base;
    expected.m_nCloserCities = 0;
    expected.m_nGovCorruption = Communal;
    EXPECT_EQ(ReadRecordFragment("closer_cities=0&LEVEL=communal", base), expected);
    EXPECT_EQ(ReadRecordFragment("closer_cities=0&level=4", base), expected);
}

TEST(RecordFragment, RefusesAFragmentWithAnyPartNotUnderstood) {
    for (const char* fragment : {
             "",                        // no record at all
             "dist_nwse",               // no value
             "dist_nwse=4&",            // an empty pair
             "distance_nwse=4",         // no such input
             "total=3",                 // a result, not an input
             "dist_nwse=1001",          // out of its range
             "dist_nwse=4x",            // not a number
             "connected=2",             // not a flag
             "level=Lawless",           // not a level
             "dist_nwse=4&dist_nwse=5", // one field twice
         }) {
        SCOPED_TRACE(fragment);
        EXPECT_EQ(ReadRecordFragment(fragment, CCorruptionRecord()), std::nullopt);
    }
}

} // namespace

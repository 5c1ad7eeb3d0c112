// The decision panels' numbers, worked out with no window: a city's what-if, the palace
// sites and the governments, against the empire they come from.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/record_fields.h"
#include "planner/decision_tables.h"
#include "tests/model/city_at.h"

namespace {

// A capital, a palace far from it, and cities near each and between.
Empire FiveCities() {
    Empire empire;
    empire.settings.m_nGovCorruption = Problematic;
    empire.cities = {City(10, 10, Seat::Capital), City(60, 60, Seat::ForbiddenPalace),
                     City(14, 12, Seat::None, 2), City(35, 38), City(62, 57)};
    return empire;
}

Empire WithoutCapital(Empire empire) {
    for (EmpireCity& city : empire.cities) {
        if (city.seat == Seat::Capital)
            city.seat = Seat::None;
    }
    return empire;
}

// The planner's sample empire: Mediolanum is the palace, serving Genua, Massilia and the
// cities of the north-west.
Empire Sample() {
    struct Row {
        int nPosNwSe, nPosNeSw;
        Seat seat;
        int nBuildings, bWltk, bConnected;
    };
    static constexpr Row kRows[] = {
        {40, 44, Seat::Capital, 1, 0, 1},         // Rome
        {44, 40, Seat::None, 0, 0, 1},            // Antium
        {36, 41, Seat::None, 0, 0, 1},            // Ostia
        {47, 49, Seat::None, 1, 0, 1},            // Capua
        {52, 53, Seat::None, 0, 1, 1},            // Neapolis
        {60, 58, Seat::None, 0, 0, 1},            // Tarentum
        {66, 63, Seat::None, 0, 0, 1},            // Brundisium
        {30, 56, Seat::None, 0, 0, 1},            // Ravenna
        {22, 66, Seat::ForbiddenPalace, 1, 0, 1}, // Mediolanum
        {18, 58, Seat::None, 0, 0, 1},            // Genua
        {26, 76, Seat::None, 0, 0, 0},            // Aquileia
        {74, 48, Seat::None, 0, 0, 0},            // Syracusae
        {82, 30, Seat::None, 0, 0, 0},            // Carthago
        {12, 48, Seat::None, 0, 0, 1},            // Massilia
        {18, 52, Seat::None, 0, 0, 1},            // Pisa
    };
    Empire empire;
    empire.settings.m_nGovCorruption = Problematic;
    empire.settings.m_nMapWidth = empire.settings.m_nMapHeight = 100;
    empire.settings.m_nOptimalCities = 16;
    empire.settings.m_nMultip = 85;
    for (const Row& row : kRows) {
        EmpireCity city = City(row.nPosNwSe, row.nPosNeSw, row.seat, row.nBuildings);
        city.bWltk = row.bWltk;
        city.bConnected = row.bConnected;
        empire.cities.push_back(city);
    }
    return empire;
}

// "No palace" is the empire with the palace an ordinary city: the cities it served count their
// distance to Rome again, and every city's Closer is counted anew. The totals are those
// varnelle-calc --empire gives for the sample file with Mediolanum's seat cleared.
TEST(WhatIfOfCity, WithoutThePalaceTheEmpireIsWorkedOutAgain) {
    EmpireCalculation calculation;
    calculation.SetEmpire(Sample());
    const struct {
        const char* name;
        std::size_t nCity;
        int nWithoutPalace;
    } kCases[] = {
        {"Genua, served by the palace", 9, 89},
        {"Mediolanum, the palace itself", 8, 60},
        {"Antium, served by Rome: fewer cities closer", 1, 19},
        {"Neapolis, served by Rome", 4, 27},
    };
    for (const auto& test : kCases) {
        const std::optional<CityWhatIf> whatIf = WhatIfOfCity(calculation, test.nCity);
        ASSERT_TRUE(whatIf) << test.name;
        EXPECT_EQ(WhatIfCell(*whatIf, Problematic, {false, 0}).nTotal, test.nWithoutPalace)
            << test.name;
        EXPECT_EQ(WhatIfCell(*whatIf, Problematic, {true, 0}).nTotal,
                  calculation.Standings()[test.nCity].results.nTotal)
            << test.name;
    }
}

TEST(WhatIfOfCity, NoTableForACityNotThereOrAnEmpireNotWorkedOut) {
    EmpireCalculation calculation;
    calculation.SetEmpire(FiveCities());
    EXPECT_FALSE(WhatIfOfCity(calculation, 5));
    EXPECT_FALSE(WhatIfOfCity(calculation, kNoCity));
    calculation.SetEmpire(WithoutCapital(FiveCities()));
    EXPECT_FALSE(WhatIfOfCity(calculation, 0));
}

// The empire's own level with no more buildings is the city as it stands; more buildings
// never make it worse.
TEST(WhatIfOfCity, TheCellOfNoChangeIsTheCityNowAndBuildingsNeverHurt) {
    EmpireCalculation calculation;
    Empire empire = FiveCities();
    empire.cities[1].seat = Seat::None; // "without the palace" is then the empire as it is
    calculation.SetEmpire(empire);
    for (std::size_t nCity : {std::size_t{2}, std::size_t{3}}) {
        const std::optional<CityWhatIf> whatIf = WhatIfOfCity(calculation, nCity);
        ASSERT_TRUE(whatIf);
        EXPECT_EQ(whatIf->nTotalNow, calculation.Standings()[nCity].results.nTotal);
        EXPECT_EQ(whatIf->nBuildings, empire.cities[nCity].nBuildings);
        for (const bool bAsNow : {false, true}) {
            EXPECT_EQ(WhatIfCell(*whatIf, Problematic, {bAsNow, 0}).nTotal, whatIf->nTotalNow);
            for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
                for (int nMore = 1; nMore < kWhatIfMoreBuildings; ++nMore)
                    EXPECT_LE(WhatIfCell(*whatIf, nLevel, {bAsNow, nMore}).nTotal,
                              WhatIfCell(*whatIf, nLevel, {bAsNow, nMore - 1}).nTotal);
            }
        }
    }
}

TEST(WhatIfColumnAt, WithoutThePalaceFirstThenAsNow) {
    EXPECT_EQ(kWhatIfColumns, 8);
    for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
        const WhatIfColumn column = WhatIfColumnAt(nColumn);
        EXPECT_EQ(column.bAsNow, nColumn >= 4) << nColumn;
        EXPECT_EQ(column.nMoreBuildings, nColumn % 4) << nColumn;
    }
}

TEST(PalaceSites, RanksEveryCityButTheCapitalBestFirstAgainstTheEmpireNow) {
    const Empire empire = FiveCities();
    const std::optional<PalaceSiteTable> table = PalaceSites(empire);
    ASSERT_TRUE(table);
    EmpireCalculation calculation;
    calculation.SetEmpire(empire);
    EXPECT_DOUBLE_EQ(table->current, static_cast<double>(calculation.SumTotal()) / 5);
    ASSERT_EQ(table->rows.size(), 4u);
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const PalaceSiteRow& row = table->rows[i];
        EXPECT_EQ(row.nRank, static_cast<int>(i) + 1);
        EXPECT_NE(row.nCity, 0u) << "the capital is no site";
        EXPECT_DOUBLE_EQ(row.average, static_cast<double>(row.nSumTotal) / 5);
        EXPECT_DOUBLE_EQ(row.change, row.average - table->current);
        EXPECT_EQ(row.bPalaceNow, row.nCity == 1);
        if (i > 0) {
            EXPECT_LE(table->rows[i - 1].nSumTotal, row.nSumTotal);
        }
    }
    // The site where the palace stands changes nothing.
    const auto palace = std::find_if(table->rows.begin(), table->rows.end(),
                                     [](const PalaceSiteRow& row) { return row.bPalaceNow; });
    ASSERT_NE(palace, table->rows.end());
    EXPECT_EQ(palace->change, 0.0);
    EXPECT_FALSE(PalaceSites(WithoutCapital(empire)));
}

TEST(GovernmentTable, EveryPresetInOrderWithItsLevelsSumAndTheEmpiresMarked) {
    const Empire empire = FiveCities();
    EmpireCalculation calculation;
    calculation.SetEmpire(empire);
    const auto rows = GovernmentTable(empire);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].government, kGovernmentPresets[i].name);
        EXPECT_EQ(rows[i].nLevel, kGovernmentPresets[i].nGovCorruption);
        EXPECT_EQ(rows[i].bCurrent, rows[i].nLevel == Problematic) << rows[i].government;
        ASSERT_TRUE(rows[i].nSumTotal);
        if (rows[i].bCurrent) {
            EXPECT_EQ(*rows[i].nSumTotal, calculation.SumTotal());
        }
        ASSERT_TRUE(rows[i].average);
        EXPECT_DOUBLE_EQ(*rows[i].average, static_cast<double>(*rows[i].nSumTotal) / 5);
    }
    // Monarchy is the empire's; Despotism's higher corruption costs more.
    EXPECT_TRUE(rows[1].bCurrent);
    EXPECT_GT(*rows[0].nSumTotal, *rows[1].nSumTotal);
    for (const GovernmentRow& row : GovernmentTable(WithoutCapital(empire)))
        EXPECT_FALSE(row.nSumTotal || row.average) << row.government;
}

// The ranking as the panel lists it, and the edit a row makes.
TEST(NextBuildings, RankedBySavingAndTheTopRowsBuildingLandsAsOneEdit) {
    EmpireEditor editor;
    EmpireDocument document;
    document.empire = Sample();
    document.empire.cities[3].nBuildings = RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax;
    editor.SetDocument(document);
    std::optional<NextBuildingTable> table = NextBuildings(editor.Calculation());
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->bSavesYields);
    ASSERT_EQ(table->rows.size(), 14u) << "Capua holds the most buildings already";
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const NextBuilding& row = table->rows[i];
        EXPECT_NE(row.nCity, 3u);
        EXPECT_EQ(row.nTotal, editor.Calculation().Standings()[row.nCity].results.nTotal);
        EXPECT_EQ(row.nSaved, row.nTotal - row.nTotalAfter);
        if (i > 0) {
            const NextBuilding& before = table->rows[i - 1];
            EXPECT_TRUE(before.nSaved > row.nSaved ||
                        (before.nSaved == row.nSaved && before.nCity < row.nCity));
        }
    }
    const NextBuilding top = table->rows.front();
    EXPECT_GT(top.nSaved, 0);
    ASSERT_TRUE(AddBuilding(editor, top.nCity, "Add a building"));
    EXPECT_EQ(editor.GetEmpire().cities[top.nCity].nBuildings, top.nBuildings + 1);
    EXPECT_EQ(editor.Calculation().Standings()[top.nCity].results.nTotal, top.nTotalAfter);
    EXPECT_EQ(editor.History().UndoText(), "Add a building");
    editor.History().Undo();
    EXPECT_EQ(editor.GetEmpire().cities[top.nCity].nBuildings, top.nBuildings);

    // No building past the most, none for a city not there.
    EXPECT_FALSE(AddBuilding(editor, 3, "Add"));
    EXPECT_FALSE(AddBuilding(editor, 15, "Add"));
    EXPECT_FALSE(editor.History().CanUndo());

    // With shields and trade, the saving is what they lose a turn.
    document.empire.bHasShields = true;
    document.empire.cities[9].nShields = 40;
    editor.SetDocument(document);
    table = NextBuildings(editor.Calculation());
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->bSavesYields);
    EXPECT_EQ(table->rows.front().nCity, 9u);

    document.empire.cities[0].seat = Seat::None;
    editor.SetDocument(document);
    EXPECT_FALSE(NextBuildings(editor.Calculation()));
}

} // namespace

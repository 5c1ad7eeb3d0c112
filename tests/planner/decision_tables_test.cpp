// The decision panels' numbers, worked out with no window: a city's what-if, the palace
// sites and the governments, against the empire they come from.
#include <gtest/gtest.h>

#include <algorithm>

#include "planner/decision_tables.h"

namespace {

EmpireCity City(int nPosNwSe, int nPosNeSw, Seat seat = Seat::None, int nBuildings = 0) {
    EmpireCity city;
    city.nPosNwSe = nPosNwSe;
    city.nPosNeSw = nPosNeSw;
    city.seat = seat;
    city.nBuildings = nBuildings;
    return city;
}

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
        EXPECT_EQ(whatIf->table.At(0, Problematic, 0).nTotal, whatIf->nTotalNow);
        for (int bPalace = 0; bPalace < 2; ++bPalace) {
            for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
                for (int nMore = 1; nMore < kWhatIfMoreBuildings; ++nMore)
                    EXPECT_LE(whatIf->table.At(bPalace, nLevel, nMore).nTotal,
                              whatIf->table.At(bPalace, nLevel, nMore - 1).nTotal);
            }
        }
    }
}

TEST(WhatIfColumnAt, WithoutThePalaceFirstThenWithIt) {
    EXPECT_EQ(kWhatIfColumns, 8);
    for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
        const WhatIfColumn column = WhatIfColumnAt(nColumn);
        EXPECT_EQ(column.bPalace, nColumn >= 4) << nColumn;
        EXPECT_EQ(column.nMoreBuildings, nColumn % 4) << nColumn;
    }
}

TEST(PalaceSites, RanksEveryCityButTheCapitalBestFirstAgainstTheEmpireNow) {
    const Empire empire = FiveCities();
    const std::optional<PalaceSiteTable> table = PalaceSites(empire);
    ASSERT_TRUE(table);
    EmpireCalculation calculation;
    calculation.SetEmpire(empire);
    EXPECT_EQ(table->nCurrent, calculation.SumTotal());
    ASSERT_EQ(table->rows.size(), 4u);
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const PalaceSiteRow& row = table->rows[i];
        EXPECT_EQ(row.nRank, static_cast<int>(i) + 1);
        EXPECT_NE(row.nCity, 0u) << "the capital is no site";
        EXPECT_EQ(row.nChange, row.nSumTotal - table->nCurrent);
        EXPECT_EQ(row.bPalaceNow, row.nCity == 1);
        if (i > 0) {
            EXPECT_LE(table->rows[i - 1].nSumTotal, row.nSumTotal);
        }
    }
    // The site where the palace stands changes nothing.
    const auto palace = std::find_if(table->rows.begin(), table->rows.end(),
                                     [](const PalaceSiteRow& row) { return row.bPalaceNow; });
    ASSERT_NE(palace, table->rows.end());
    EXPECT_EQ(palace->nChange, 0);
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
    }
    // Monarchy is the empire's; Despotism's higher corruption costs more.
    EXPECT_TRUE(rows[1].bCurrent);
    EXPECT_GT(*rows[0].nSumTotal, *rows[1].nSumTotal);
    for (const GovernmentRow& row : GovernmentTable(WithoutCapital(empire)))
        EXPECT_FALSE(row.nSumTotal) << row.government;
}

} // namespace

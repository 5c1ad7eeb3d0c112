// The decision panels as a view sees them, with no window: each panel's table and its current
// row, what choosing a row selects, and each panel's act with its refusals.
#include <gtest/gtest.h>

#include <vector>

#include "model/record_fields.h"
#include "planner/decision_panels.h"
#include "planner/planner_text.h"
#include "tests/model/city_at.h"

namespace {

using planner::DecisionPanels;
using planner::Panel;
using planner::PanelTable;

// A capital with its Forbidden Palace beside it, where it serves next to nothing, and cities
// further off, each named.
EmpireDocument FiveCities() {
    EmpireDocument document;
    document.empire.settings.m_nGovCorruption = Problematic;
    document.empire.cities = {City(10, 10, Seat::Capital), City(14, 12, Seat::ForbiddenPalace),
                              City(60, 60, Seat::None, 2), City(35, 38), City(62, 57)};
    for (const char* name : {"Roma", "Arx", "Ostia", "Medio", "Ultima"})
        document.notes.push_back({name, {}});
    return document;
}

struct Panels {
    explicit Panels(EmpireDocument document = FiveCities()) { editor.SetDocument(document); }
    EmpireEditor editor;
    DecisionPanels panels{editor};
};

std::vector<std::size_t> Cities(const PanelTable& table) {
    std::vector<std::size_t> cities;
    for (const planner::PanelRow& row : table.rows)
        cities.push_back(row.nCity);
    return cities;
}

TEST(DecisionPanels, EachPanelsTitleColumnsActAndCurrentRow) {
    const struct {
        Panel panel;
        const char* key;
        const char* title;
        std::vector<bool> numbers;
        int nNameColumn; // the column of cities' names, or -1
        const char* act;
        std::size_t nCurrent;
    } kCases[] = {
        {Panel::WhatIf, "whatIf", "What If", std::vector<bool>(8, true), -1, "", planner::kNoRow},
        {Panel::PalaceSites,
         "palaceSites",
         "Forbidden Palace Sites",
         {true, false, false, true, true},
         1,
         "Move the Forbidden Palace there",
         0},
        {Panel::Governments, "governments", "Governments", {false, true}, -1, "", planner::kNoRow},
        {Panel::NextBuilding,
         "nextBuilding",
         "Next Building",
         {false, true, true, true},
         0,
         "Add a building there",
         0},
    };
    Panels p;
    p.panels.SetSelectedCity(2);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(planner::PanelKey(c.panel), c.key);
        EXPECT_EQ(planner::PanelOfKey(c.key), c.panel);
        EXPECT_EQ(planner::PanelTitle(c.panel), c.title);
        const PanelTable& table = p.panels.Table(c.panel);
        std::vector<bool> numbers, names;
        for (const planner::PanelColumn& column : table.columns) {
            numbers.push_back(column.bNumber);
            names.push_back(column.bName);
        }
        EXPECT_EQ(numbers, c.numbers);
        std::vector<bool> wantNames(c.numbers.size());
        if (c.nNameColumn >= 0)
            wantNames[static_cast<std::size_t>(c.nNameColumn)] = true;
        EXPECT_EQ(names, wantNames);
        EXPECT_EQ(table.act, c.act);
        EXPECT_FALSE(table.rows.empty());
        EXPECT_EQ(table.nCurrent, c.nCurrent);
    }
    EXPECT_FALSE(planner::PanelOfKey("settings"));
    // The What If is about the selected city, a row a level.
    const PanelTable& whatIf = p.panels.Table(Panel::WhatIf);
    EXPECT_EQ(whatIf.summary.rfind("Ostia: ", 0), 0u) << whatIf.summary;
    EXPECT_EQ(Cities(whatIf), std::vector<std::size_t>(kWhatIfLevels, 2));
    // With no city its levels stay, empty, so that the panel keeps its shape.
    p.panels.SetSelectedCity(kNoCity);
    const PanelTable& none = p.panels.Table(Panel::WhatIf);
    EXPECT_EQ(Cities(none), std::vector<std::size_t>(kWhatIfLevels, kNoCity));
    EXPECT_EQ(none.rows.at(Problematic).heading, "Problematic");
    EXPECT_EQ(none.rows[0].cells, std::vector<std::string>(kWhatIfColumns));
}

// The current row starts at the top, follows the city chosen wherever the ranking moves it,
// and goes back to the top where its city leaves the list or another empire comes.
TEST(DecisionPanels, TheCurrentRowFollowsItsCity) {
    Panels p;
    const std::vector<std::size_t> ranked = Cities(p.panels.Table(Panel::NextBuilding));
    ASSERT_GE(ranked.size(), 3u);
    const std::size_t nTop = ranked[0];
    EXPECT_EQ(p.panels.ChooseRow(Panel::NextBuilding, 0), nTop);
    // Buildings at the top city move it down the ranking; it stays current there.
    CityEntry built = p.editor.Entry(nTop);
    built.city.nBuildings += 3;
    p.editor.EditCities("Build", {{nTop, built}});
    const PanelTable& after = p.panels.Table(Panel::NextBuilding);
    ASSERT_NE(Cities(after)[0], nTop);
    ASSERT_LT(after.nCurrent, after.rows.size());
    EXPECT_EQ(after.rows[after.nCurrent].nCity, nTop);

    // A row chosen, then a city inserted and one deleted before it: the same city is current.
    const std::size_t nChosen = Cities(after)[1];
    EXPECT_EQ(p.panels.ChooseRow(Panel::NextBuilding, 1), nChosen);
    ASSERT_FALSE(p.editor.InsertCity("Add", 0, p.editor.NewCityEntry(90, 90, "Nova")).has_value());
    const std::size_t nMoved = nChosen + 1;
    auto current = [&] {
        const PanelTable& table = p.panels.Table(Panel::NextBuilding);
        return table.rows.at(table.nCurrent).nCity;
    };
    EXPECT_EQ(current(), nMoved);
    p.editor.DeleteCities("Delete", {nMoved});
    EXPECT_EQ(p.panels.Table(Panel::NextBuilding).nCurrent, 0u) << "its city is gone";

    // A city that can take no more buildings leaves the list, and its row the current one.
    EXPECT_EQ(p.panels.ChooseRow(Panel::NextBuilding, 1),
              Cities(p.panels.Table(Panel::NextBuilding))[1]);
    const std::size_t nFull = current();
    CityEntry entry = p.editor.Entry(nFull);
    entry.city.nBuildings = RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax;
    p.editor.EditCities("Full", {{nFull, entry}});
    EXPECT_EQ(p.panels.Table(Panel::NextBuilding).nCurrent, 0u);
    EXPECT_NE(current(), nFull);

    // Another empire starts at the top again.
    EXPECT_EQ(p.panels.ChooseRow(Panel::PalaceSites, 2),
              Cities(p.panels.Table(Panel::PalaceSites))[2]);
    p.editor.SetDocument(FiveCities());
    EXPECT_EQ(p.panels.Table(Panel::PalaceSites).nCurrent, 0u);

    // A row of no city selects none, and rows that do nothing have none current; a row past
    // the table's is no choice.
    EXPECT_EQ(p.panels.ChooseRow(Panel::Governments, 1), kNoCity);
    EXPECT_EQ(p.panels.Table(Panel::Governments).nCurrent, planner::kNoRow);
    EXPECT_EQ(p.panels.ChooseRow(Panel::PalaceSites, 99), kNoCity);
    EXPECT_EQ(p.panels.Table(Panel::PalaceSites).nCurrent, 0u);
}

// Acting with no row chosen acts on the top row, not on the file's first city; each act is
// one edit in the panels' words, and an act that would change nothing is refused.
TEST(DecisionPanels, ActingOnTheCurrentRowAndItsRefusals) {
    Panels p;
    const std::size_t nTop = p.panels.Table(Panel::NextBuilding).rows.at(0).nCity;
    ASSERT_NE(nTop, 0u);
    const int nBuildings = p.editor.GetEmpire().cities[nTop].nBuildings;
    ASSERT_TRUE(p.panels.Act(Panel::NextBuilding));
    EXPECT_EQ(p.editor.GetEmpire().cities[nTop].nBuildings, nBuildings + 1);
    EXPECT_EQ(p.editor.GetEmpire().cities[0].nBuildings, 0);
    EXPECT_EQ(p.editor.History().UndoText(), "Add a building to " + p.editor.Notes(nTop).name);
    p.editor.History().Undo();

    // The best palace site, then the palace's own site, which is no move.
    const PanelTable& sites = p.panels.Table(Panel::PalaceSites);
    const std::size_t nBest = sites.rows.at(0).nCity;
    ASSERT_NE(nBest, 1u) << "the palace's own site is no good one";
    ASSERT_TRUE(p.panels.Act(Panel::PalaceSites));
    EXPECT_EQ(p.editor.GetEmpire().cities[nBest].seat, Seat::ForbiddenPalace);
    EXPECT_EQ(p.editor.GetEmpire().cities[1].seat, Seat::None);
    EXPECT_EQ(p.editor.History().UndoText(),
              "Move the Forbidden Palace to " + p.editor.Notes(nBest).name);
    const PanelTable& moved = p.panels.Table(Panel::PalaceSites);
    ASSERT_EQ(moved.rows.at(moved.nCurrent).nCity, nBest);
    EXPECT_TRUE(moved.rows[moved.nCurrent].bEmphasis);
    EXPECT_FALSE(moved.rows[moved.nCurrent].bActs);
    EXPECT_FALSE(p.panels.Act(Panel::PalaceSites));
    EXPECT_EQ(p.editor.History().UndoText(),
              "Move the Forbidden Palace to " + p.editor.Notes(nBest).name);

    // Panels with no act, and an empire that cannot be worked out (no capital): no rows.
    for (const Panel panel : {Panel::WhatIf, Panel::Governments})
        EXPECT_FALSE(p.panels.Act(panel));
    EmpireDocument noCapital = FiveCities();
    noCapital.empire.cities[0].seat = Seat::None;
    p.editor.SetDocument(noCapital);
    for (const Panel panel : {Panel::PalaceSites, Panel::NextBuilding}) {
        EXPECT_TRUE(p.panels.Table(panel).rows.empty());
        EXPECT_EQ(p.panels.Table(panel).summary, planner::ProblemText(p.editor));
        EXPECT_FALSE(p.panels.Act(panel));
    }
    EXPECT_FALSE(p.editor.History().CanUndo());
}

} // namespace

/*
 * Keeps one table per panel: a change in the editor marks the tables stale, and the next request
 * for a stale one works it out afresh. The current row is remembered by its city rather than its
 * number, so it is found again after the ranking moves it. Choosing a row reads the table as last
 * given, while acting asks for an up-to-date one first.
 */
#include "planner/decision_panels.h"

#include "planner/panel_actions.h"
#include "planner/planner_text.h"

namespace planner {

namespace {

// Indexed by the value of Panel, so the order must match the enum; a panel added without a key
// here would still compile and get an empty one.
constexpr std::array<std::string_view, kPanels.size()> kPanelKeys = {"whatIf", "palaceSites",
                                                                     "governments", "nextBuilding"};

} // namespace

std::string_view PanelKey(Panel panel) {
    return kPanelKeys.at(static_cast<std::size_t>(panel));
}

std::optional<Panel> PanelOfKey(std::string_view key) {
    for (const Panel panel : kPanels) {
        if (PanelKey(panel) == key)
            return panel;
    }
    return std::nullopt;
}

std::string PanelTitle(Panel panel) {
    switch (panel) {
    case Panel::WhatIf:
        return WhatIfTitle();
    case Panel::PalaceSites:
        return PalaceSitesTitle();
    case Panel::Governments:
        return GovernmentsTitle();
    case Panel::NextBuilding:
        return NextBuildingTitle();
    }
    return {};
}

DecisionPanels::DecisionPanels(EmpireEditor& editor, CityNamer titleName)
    : m_editor(editor), m_titleName(std::move(titleName)) {
    // The editor must outlive this object, since the destructor still calls it to unregister.
    m_editor.AddObserver(*this);
}

DecisionPanels::~DecisionPanels() {
    m_editor.RemoveObserver(*this);
}

void DecisionPanels::Changed(const EditorChange& change) {
    switch (change.kind) {
    case EditorChange::History:
        return;
    case EditorChange::Reset:
        // Another empire's lists start at their top rows.
        for (Shown& shown : m_shown)
            shown.nCurrentCity = kNoCity;
        break;
    case EditorChange::Inserted:
    case EditorChange::Removed:
        // The current rows follow their cities to their new places; a city deleted leaves its
        // list's current row to the top.
        for (Shown& shown : m_shown) {
            std::size_t& nCity = shown.nCurrentCity;
            // Cities before the change keep their index, and kNoCity must not be shifted as if it
            // were one. With city 5 current, an insertion at 3 makes it 6, a removal of 3 makes it
            // 4, and a removal of 5 itself clears it.
            if (nCity == kNoCity || nCity < change.nCity)
                continue;
            if (change.kind == EditorChange::Inserted)
                ++nCity;
            else
                nCity = nCity == change.nCity ? kNoCity : nCity - 1;
        }
        break;
    case EditorChange::Cities:
    case EditorChange::Settings:
        break;
    }
    for (Shown& shown : m_shown)
        shown.bStale = true;
}

PanelTable DecisionPanels::WorkOut(Panel panel) const {
    const auto listName = [this](std::size_t nCity) { return CityName(m_editor, nCity); };
    switch (panel) {
    case Panel::WhatIf:
        // An empty m_titleName falls back to the naming the lists use.
        return WhatIfPanelTable(m_editor.Calculation(), m_nSelected,
                                m_titleName ? m_titleName : CityNamer(listName),
                                ProblemText(m_editor));
    case Panel::PalaceSites:
        return PalaceSitesPanelTable(m_editor.GetEmpire(), listName, ProblemText(m_editor));
    case Panel::Governments:
        return GovernmentsPanelTable(m_editor.GetEmpire());
    case Panel::NextBuilding:
        return NextBuildingPanelTable(m_editor.Calculation(), listName, ProblemText(m_editor));
    }
    return {};
}

void DecisionPanels::MarkCurrent(Shown& shown) const {
    PanelTable& table = shown.table;
    table.nCurrent = kNoRow;
    if (table.act.empty() || table.rows.empty()) {
        shown.nCurrentCity = kNoCity;
        return;
    }
    for (std::size_t nRow = 0; nRow < table.rows.size(); ++nRow) {
        if (table.rows[nRow].nCity == shown.nCurrentCity) {
            table.nCurrent = nRow;
            return;
        }
    }
    // Taking the top row's city along with its number makes the default stick: if city 3 is on top
    // now and third after an edit, row 2 becomes current, not the new top.
    table.nCurrent = 0;
    shown.nCurrentCity = table.rows.front().nCity;
}

const PanelTable& DecisionPanels::Table(Panel panel) {
    Shown& shown = Of(panel);
    // The What If follows the selected city, which the editor does not tell of.
    if (shown.bStale || panel == Panel::WhatIf) {
        shown.table = WorkOut(panel);
        shown.bStale = false;
    }
    MarkCurrent(shown);
    return shown.table;
}

// Reads the stored table without refreshing it, because a refresh could put another city at nRow
// than the one the player chose.
std::size_t DecisionPanels::ChooseRow(Panel panel, std::size_t nRow) {
    Shown& shown = Of(panel);
    if (nRow >= shown.table.rows.size())
        return kNoCity;
    const std::size_t nCity = shown.table.rows[nRow].nCity;
    if (!shown.table.act.empty()) {
        shown.nCurrentCity = nCity;
        shown.table.nCurrent = nRow;
    }
    return nCity;
}

bool DecisionPanels::Act(Panel panel) {
    // Asking through Table brings a stale list up to date and finds the current city's row again,
    // so the act follows the city and not an old row number. The range test below also covers an
    // empty list.
    const PanelTable& table = Table(panel);
    if (table.nCurrent >= table.rows.size() || !table.rows[table.nCurrent].bActs)
        return false;
    const std::size_t nCity = table.rows[table.nCurrent].nCity;
    const std::string name = CityName(m_editor, nCity);
    switch (panel) {
    case Panel::PalaceSites:
        return MovePalace(m_editor, nCity, name);
    case Panel::NextBuilding:
        return AddBuildingTo(m_editor, nCity, name);
    case Panel::WhatIf:
    case Panel::Governments:
        break;
    }
    return false;
}

} // namespace planner

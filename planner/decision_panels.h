#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "planner/empire_editor.h"
#include "planner/panel_text.h"

// The decision panels as every view shows them: each panel's title and table (its words from
// panel_text.h), which row is current, what choosing a row selects and what acting on the
// current row does. A view forwards here and adds only how it draws a table; the rules (which
// panels act, on what, and when an act changes nothing) are the core's.

namespace planner {

// In the order of the View menu, of Ctrl+3 and on, and of Tab.
enum class Panel { WhatIf, PalaceSites, Governments, NextBuilding };
inline constexpr std::array<Panel, 4> kPanels = {Panel::WhatIf, Panel::PalaceSites,
                                                 Panel::Governments, Panel::NextBuilding};

// The panel's name where a view keys its parts by one (the page's ids): "whatIf",
// "palaceSites", "governments", "nextBuilding".
std::string_view PanelKey(Panel panel);
std::optional<Panel> PanelOfKey(std::string_view key);
std::string PanelTitle(Panel panel);

class DecisionPanels : private EditorObserver {
public:
    // titleName names the What If's city in its title (a view may cut a long name to its
    // font); the lists name cities as CityName does.
    explicit DecisionPanels(EmpireEditor& editor, CityNamer titleName = {});
    ~DecisionPanels() override;
    DecisionPanels(const DecisionPanels&) = delete;
    DecisionPanels& operator=(const DecisionPanels&) = delete;

    // The city the What If is about: the one selected in the table and on the map.
    void SetSelectedCity(std::size_t nCity) { m_nSelected = nCity; }
    std::size_t SelectedCity() const { return m_nSelected; }

    // The panel's table as the empire stands, its current row marked (PanelTable::nCurrent).
    // The What If is worked out at each call; the others try every city, so each is worked
    // out once for a change of the empire, when it is next asked for.
    const PanelTable& Table(Panel panel);

    // A row the player chose (a click, the arrows) of the table last given for the panel:
    // where the panel's rows act it becomes current, and stays so while its city is listed,
    // wherever the ranking moves it. The city it is about, to be selected everywhere, or
    // kNoCity for a row of none.
    std::size_t ChooseRow(Panel panel, std::size_t nRow);

    // The panel's act on its current row (the Forbidden Palace moved there, a building added
    // there), one edit; false, changing nothing, where the panel has no act, no rows, or the
    // row's act would change nothing (the palace's own site).
    bool Act(Panel panel);

private:
    struct Shown {
        PanelTable table{};
        bool bStale = true;
        std::size_t nCurrentCity = kNoCity; // the city of the current row, where rows act
    };

    void Changed(const EditorChange& change) override;
    PanelTable WorkOut(Panel panel) const;
    // The current row where the chosen city is no longer listed: the top one.
    void MarkCurrent(Shown& shown) const;
    Shown& Of(Panel panel) { return m_shown[static_cast<std::size_t>(panel)]; }

    EmpireEditor& m_editor;
    CityNamer m_titleName;
    std::size_t m_nSelected = kNoCity;
    std::array<Shown, kPanels.size()> m_shown{};
};

} // namespace planner

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "files/record_fragment.h"
#include "model/default_presets.h"
#include "model/empire.h"
#include "model/empire_calculation.h"
#include "planner/panel_actions.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"
#include "planner_web/page_instance.h"

// The decision panels' side of the page: what the script of planner_panels.js calls. The
// tables come from the core in words; the page only puts them into cells.

using emscripten::val;

namespace {

EmpireEditor& Editor() {
    return ThePage().Editor();
}

std::string CityName(std::size_t nCity) {
    return planner::CityName(Editor(), nCity);
}

// The script's city (an index, or -1 for none) as the core's.
std::size_t CityOf(int nCity) {
    return nCity < 0 ? kNoCity : static_cast<std::size_t>(nCity);
}

val Texts(const std::vector<std::string>& texts) {
    val out = val::array();
    for (const std::string& text : texts)
        out.call<void>("push", text);
    return out;
}

template <typename Names> val List(std::string label, const Names& names, int nChosen) {
    std::vector<std::string> shown;
    for (std::string_view name : names)
        shown.push_back(planner::PresetName(name));
    val list = val::object();
    list.set("label", planner::WithoutMnemonic(label));
    list.set("names", Texts(shown));
    list.set("chosen", nChosen);
    return list;
}

// The words that stay the same while the page is open: titles, the Set Defaults lists, the
// buttons.
val PanelWords() {
    val words = val::object();
    words.set("defaults", planner::DefaultsTitle());
    words.set("whatIf", planner::WhatIfTitle());
    words.set("palaceSites", planner::PalaceSitesTitle());
    words.set("governments", planner::GovernmentsTitle());
    words.set("nextBuilding", planner::NextBuildingTitle());
    val lists = val::array();
    lists.call<void>("push",
                     List(planner::GovernmentLabel(), kGovernmentNames, g_nGovernmentChoice));
    lists.call<void>("push", List(planner::DifficultyLabel(), kLevelNames, g_nLevelChoice));
    lists.call<void>("push", List(planner::MapSizeLabel(), kMapNames, g_nMapChoice));
    words.set("presets", lists);
    words.set("applyDefaults", planner::WithoutMnemonic(planner::ApplyDefaultsText()));
    words.set("movePalace", planner::WithoutMnemonic(planner::MovePalaceButtonText()));
    words.set("addBuilding", planner::WithoutMnemonic(planner::AddBuildingButtonText()));
    words.set("openInCalculator", planner::WithoutMnemonic(planner::OpenInCalculatorText()));
    return words;
}

val Table(const planner::PanelTable& table) {
    val columns = val::array();
    for (const planner::PanelColumn& column : table.columns) {
        val c = val::object();
        c.set("heading", column.heading);
        c.set("tip", column.tip);
        c.set("number", column.bNumber);
        c.set("group", column.group);
        c.set("part", column.part);
        columns.call<void>("push", c);
    }
    val rows = val::array();
    for (const planner::PanelRow& row : table.rows) {
        val r = val::object();
        r.set("heading", row.heading);
        r.set("cells", Texts(row.cells));
        r.set("tips", Texts(row.tips));
        r.set("city", row.nCity == kNoCity ? -1.0 : static_cast<double>(row.nCity));
        r.set("emphasis", row.bEmphasis);
        rows.call<void>("push", r);
    }
    val out = val::object();
    out.set("summary", table.summary);
    out.set("tip", table.tip);
    out.set("rowHeading", table.rowHeading);
    out.set("columns", columns);
    out.set("rows", rows);
    return out;
}

// The empire-wide tables try every city as a site or a building: they are worked out once for
// each change of the empire, not again for every look (a city selected, a panel shown).
class EmpireTables : private EditorObserver {
public:
    EmpireTables() { Editor().AddObserver(*this); }

    val Get() {
        if (!m_tables) {
            const std::string problem = planner::ProblemText(Editor());
            m_tables = {planner::PalaceSitesPanelTable(Editor().GetEmpire(), CityName, problem),
                        planner::GovernmentsPanelTable(Editor().GetEmpire()),
                        planner::NextBuildingPanelTable(Editor().Calculation(), CityName, problem)};
        }
        val tables = val::object();
        tables.set("palaceSites", Table(m_tables->palaceSites));
        tables.set("governments", Table(m_tables->governments));
        tables.set("nextBuilding", Table(m_tables->nextBuilding));
        return tables;
    }

private:
    struct Tables {
        planner::PanelTable palaceSites, governments, nextBuilding;
    };

    void Changed(const EditorChange& change) override {
        if (change.kind != EditorChange::History)
            m_tables.reset();
    }

    std::optional<Tables> m_tables;
};

val Tables() {
    static EmpireTables tables;
    return tables.Get();
}

// How many documents the page has had: another empire (new, opened, the sample) counts one
// more, and the Set Defaults lists then start again from their first choices, as the
// desktop's do.
class DocumentCount : private EditorObserver {
public:
    DocumentCount() { Editor().AddObserver(*this); }

    int Get() const { return m_nDocuments; }

private:
    void Changed(const EditorChange& change) override {
        if (change.kind == EditorChange::Reset)
            ++m_nDocuments;
    }

    int m_nDocuments = 0;
};

int Documents() {
    static DocumentCount count;
    return count.Get();
}

val CityWhatIfTable(int nCity) {
    const std::string problem = planner::ProblemText(Editor());
    return Table(
        planner::WhatIfPanelTable(Editor().Calculation(), CityOf(nCity), CityName, problem));
}

// The city's record for the calculator, as the fragment of its link; empty where there is
// none to give (no city, or an empire whose corruption cannot be worked out).
std::string CalculatorRecord(int nCity) {
    const EmpireCalculation& calculation = Editor().Calculation();
    const std::size_t n = CityOf(nCity);
    if (!calculation.IsWorkedOut() || n >= calculation.Standings().size())
        return {};
    return RecordFragment(CityRecord(calculation.GetEmpire(), n, calculation.Standings()[n]));
}

bool MovePalace(int nCity) {
    return planner::MovePalace(Editor(), CityOf(nCity), CityName(CityOf(nCity)));
}

bool AddBuildingAt(int nCity) {
    return planner::AddBuildingTo(Editor(), CityOf(nCity), CityName(CityOf(nCity)));
}

bool ApplyDefaults(int nGovernment, int nDifficulty, int nMap) {
    return planner::ApplyDefaults(Editor(), nMap, nDifficulty, nGovernment);
}

} // namespace

EMSCRIPTEN_BINDINGS(varnelle_empire_panels) {
    emscripten::function("panelWords", &PanelWords);
    emscripten::function("panelTables", &Tables);
    emscripten::function("panelDocuments", &Documents);
    emscripten::function("whatIf", &CityWhatIfTable);
    emscripten::function("calculatorRecord", &CalculatorRecord);
    emscripten::function("movePalace", &MovePalace);
    emscripten::function("addBuilding", &AddBuildingAt);
    emscripten::function("applyDefaults", &ApplyDefaults);
}

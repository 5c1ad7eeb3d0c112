#include <emscripten/bind.h>

#include <optional>
#include <string>
#include <vector>

#include "files/json_text.h"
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

void WriteTexts(JsonText& json, const std::vector<std::string>& texts) {
    json.BeginArray();
    for (const std::string& text : texts)
        json.Value(text);
    json.EndArray();
}

template <typename Names>
void WriteList(JsonText& json, std::string label, const Names& names, int nChosen) {
    json.BeginObject().Field("label", planner::WithoutMnemonic(label)).Key("names").BeginArray();
    for (std::string_view name : names)
        json.Value(planner::PresetName(name));
    json.EndArray().Field("chosen", nChosen).EndObject();
}

// The words that stay the same while the page is open: titles, the Set Defaults lists, the
// buttons.
std::string PanelWords() {
    JsonText words;
    words.BeginObject()
        .Field("defaults", planner::DefaultsTitle())
        .Field("whatIf", planner::WhatIfTitle())
        .Field("palaceSites", planner::PalaceSitesTitle())
        .Field("governments", planner::GovernmentsTitle())
        .Field("nextBuilding", planner::NextBuildingTitle())
        .Key("presets")
        .BeginArray();
    WriteList(words, planner::GovernmentLabel(), kGovernmentNames, g_nGovernmentChoice);
    WriteList(words, planner::DifficultyLabel(), kLevelNames, g_nLevelChoice);
    WriteList(words, planner::MapSizeLabel(), kMapNames, g_nMapChoice);
    words.EndArray()
        .Field("applyDefaults", planner::WithoutMnemonic(planner::ApplyDefaultsText()))
        .Field("movePalace", planner::WithoutMnemonic(planner::MovePalaceButtonText()))
        .Field("addBuilding", planner::WithoutMnemonic(planner::AddBuildingButtonText()))
        .Field("openInCalculator", planner::WithoutMnemonic(planner::OpenInCalculatorText()))
        .EndObject();
    return words.Text();
}

void WriteTable(JsonText& json, const planner::PanelTable& table) {
    json.BeginObject()
        .Field("summary", table.summary)
        .Field("tip", table.tip)
        .Field("rowHeading", table.rowHeading)
        .Key("columns")
        .BeginArray();
    for (const planner::PanelColumn& column : table.columns) {
        json.BeginObject()
            .Field("heading", column.heading)
            .Field("tip", column.tip)
            .Field("number", column.bNumber)
            .Field("group", column.group)
            .Field("part", column.part)
            .EndObject();
    }
    json.EndArray().Key("rows").BeginArray();
    for (const planner::PanelRow& row : table.rows) {
        json.BeginObject().Field("heading", row.heading).Key("cells");
        WriteTexts(json, row.cells);
        json.Key("tips");
        WriteTexts(json, row.tips);
        json.Field("city", row.nCity == kNoCity ? -1.0 : static_cast<double>(row.nCity))
            .Field("emphasis", row.bEmphasis)
            .EndObject();
    }
    json.EndArray().EndObject();
}

// The empire-wide tables try every city as a site or a building: they are worked out once for
// each change of the empire, not again for every look (a city selected, a panel shown).
class EmpireTables : private EditorObserver {
public:
    EmpireTables() { Editor().AddObserver(*this); }

    std::string Get() {
        if (!m_tables) {
            const std::string problem = planner::ProblemText(Editor());
            m_tables = {planner::PalaceSitesPanelTable(Editor().GetEmpire(), CityName, problem),
                        planner::GovernmentsPanelTable(Editor().GetEmpire()),
                        planner::NextBuildingPanelTable(Editor().Calculation(), CityName, problem)};
        }
        JsonText tables;
        tables.BeginObject().Key("palaceSites");
        WriteTable(tables, m_tables->palaceSites);
        tables.Key("governments");
        WriteTable(tables, m_tables->governments);
        tables.Key("nextBuilding");
        WriteTable(tables, m_tables->nextBuilding);
        tables.EndObject();
        return tables.Text();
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

std::string Tables() {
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

std::string CityWhatIfTable(int nCity) {
    const std::string problem = planner::ProblemText(Editor());
    JsonText table;
    WriteTable(table,
               planner::WhatIfPanelTable(Editor().Calculation(), CityOf(nCity), CityName, problem));
    return table.Text();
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

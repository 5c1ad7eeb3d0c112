#include <optional>
#include <string>
#include <vector>

#include "files/json_text.h"
#include "files/record_fragment.h"
#include "model/default_presets.h"
#include "model/empire.h"
#include "model/empire_calculation.h"
#include "planner/decision_panels.h"
#include "planner/panel_actions.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"
#include "planner_web/page_instance.h"
#include "planner_web/script_calls.h"

// The decision panels' side of the page (planner_web/script_calls.h): what the script of
// planner_panels.js calls. The panels come from the core's presenter, tables, current rows
// and acts alike; the page only puts them into cells and hands back what the player chose.

namespace panel_calls {

EmpireEditor& Editor() {
    return ThePage().Editor();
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
void WriteList(JsonText& json, std::string label, std::string_view context, const Names& names,
               int nChosen) {
    json.BeginObject().Field("label", planner::WithoutMnemonic(label)).Key("names").BeginArray();
    for (std::string_view name : names)
        json.Value(planner::PresetName(context, name));
    json.EndArray().Field("chosen", nChosen).EndObject();
}

// The decision panels as the core presents them: one for the page, for as long as it is open.
planner::DecisionPanels& Panels() {
    static planner::DecisionPanels panels(Editor());
    return panels;
}

// The script's name of a panel as the core's; a name it does not know is none of them.
std::optional<planner::Panel> PanelOf(const std::string& key) {
    return planner::PanelOfKey(key);
}

// The words that stay the same while the page is open: the panels in their order with their
// titles, the Set Defaults lists, the buttons.
std::string PanelWords() {
    JsonText words;
    words.BeginObject().Field("defaults", planner::DefaultsTitle()).Key("panels").BeginArray();
    for (const planner::Panel panel : planner::kPanels) {
        words.BeginObject()
            .Field("key", std::string(planner::PanelKey(panel)))
            .Field("title", planner::PanelTitle(panel))
            .EndObject();
    }
    words.EndArray().Key("presets").BeginArray();
    WriteList(words, planner::GovernmentLabel(), kGovernmentContext, kGovernmentNames,
              g_nGovernmentChoice);
    WriteList(words, planner::DifficultyLabel(), kLevelContext, kLevelNames, g_nLevelChoice);
    WriteList(words, planner::MapSizeLabel(), kMapContext, kMapNames, g_nMapChoice);
    words.EndArray()
        .Field("applyDefaults", planner::WithoutMnemonic(planner::ApplyDefaultsText()))
        .Field("openInCalculator", planner::WithoutMnemonic(planner::OpenInCalculatorText()))
        .EndObject();
    return words.Text();
}

double ScriptIndex(std::size_t nIndex) {
    return nIndex == kNoCity ? -1.0 : static_cast<double>(nIndex);
}

void WriteTable(JsonText& json, const planner::PanelTable& table) {
    json.BeginObject()
        .Field("summary", table.summary)
        .Field("tip", table.tip)
        .Field("rowHeading", table.rowHeading)
        .Field("act", planner::WithoutMnemonic(table.act))
        .Field("current", ScriptIndex(table.nCurrent))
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
        json.Field("emphasis", row.bEmphasis).Field("acts", row.bActs).EndObject();
    }
    json.EndArray().EndObject();
}

// The panel's table with the selected city's What If; an unknown panel's is empty.
std::string PanelTable(const std::string& key, int nSelected) {
    const std::optional<planner::Panel> panel = PanelOf(key);
    if (!panel)
        return {};
    Panels().SetSelectedCity(CityOf(nSelected));
    JsonText table;
    WriteTable(table, Panels().Table(*panel));
    return table.Text();
}

// The city the chosen row is about, to be selected everywhere; -1 for none.
double ChoosePanelRow(const std::string& key, int nRow) {
    const std::optional<planner::Panel> panel = PanelOf(key);
    if (!panel || nRow < 0)
        return -1.0;
    return ScriptIndex(Panels().ChooseRow(*panel, static_cast<std::size_t>(nRow)));
}

bool ActOnPanel(const std::string& key) {
    const std::optional<planner::Panel> panel = PanelOf(key);
    return panel && Panels().Act(*panel);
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

// The city's record for the calculator, as the fragment of its link; empty where there is
// none to give (no city, or an empire whose corruption cannot be worked out).
std::string CalculatorRecord(int nCity) {
    const EmpireCalculation& calculation = Editor().Calculation();
    const std::size_t n = CityOf(nCity);
    if (!calculation.IsWorkedOut() || n >= calculation.Standings().size())
        return {};
    return RecordFragment(CityRecord(calculation.GetEmpire(), n, calculation.Standings()[n]));
}

bool ApplyDefaults(int nGovernment, int nDifficulty, int nMap) {
    return planner::ApplyDefaults(
        Editor(), {.nGovernment = nGovernment, .nDifficulty = nDifficulty, .nMap = nMap});
}

} // namespace panel_calls

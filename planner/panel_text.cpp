/*
 * Words the decision panels and joins those words to the figures of the decision tables, giving
 * PanelTable values that a view can draw. The short functions each produce one translated text;
 * the four builders at the end call them for titles, headings, tips and cells. Three of the
 * builders set up columns and then, where there is no result to show, return early with a summary
 * that says why, while the governments' table needs no such exit. The constant arrays of headings
 * and tips are indexed by the column enums of the header, so an enum and its arrays must change
 * together.
 */
#include "planner/panel_text.h"

#include <array>

#include "model/default_presets.h"
#include "planner/action_text.h"
#include "planner/number_text.h"
#include "planner/planner_words.h"
#include "translation/translate.h"

namespace planner {

namespace {

// In the order of PalaceSiteColumn, whose values index it. An initialiser with too few entries
// still compiles and leaves null pointers at the end, so a new column needs its words here and in
// kPalaceSiteTips. The words are only marked here; PalaceSiteHeading has them translated when it
// is called.
constexpr std::array<const char*, kPalaceSiteColumns> kPalaceSiteHeadings = {
    PLANNER_WORDS("Rank"), PLANNER_WORDS("City"), PLANNER_WORDS("Position"),
    PLANNER_WORDS("Average %"), PLANNER_WORDS("Change")};
constexpr std::array<const char*, kPalaceSiteColumns> kPalaceSiteTips = {
    "", "", "",
    PLANNER_WORDS("The cities' average total corruption with the Forbidden Palace there"),
    PLANNER_WORDS("Points of average corruption against the empire as it is: less is better")};

constexpr std::array<const char*, kGovernmentColumns> kGovernmentHeadings = {
    PLANNER_WORDS("Government"), PLANNER_WORDS("Average corruption %")};

// The last heading is empty because the words for kNextSaves depend on what is being saved:
// NextBuildingHeading answers for that column before it reads this array.
constexpr std::array<const char*, kNextBuildingColumns> kNextBuildingHeadings = {
    PLANNER_WORDS("City"), PLANNER_WORDS("Buildings"), PLANNER_WORDS("Corruption %"), ""};
constexpr std::array<const char*, kNextBuildingColumns> kNextBuildingTips = {
    "", "", PLANNER_WORDS("Total corruption now, and with one more building"), ""};

} // namespace

std::string SettingsTitle() {
    return Words("Settings");
}

std::string WhatIfTitle() {
    return Words("What If");
}

std::string PalaceSitesTitle() {
    return Words("Forbidden Palace Sites");
}

std::string GovernmentsTitle() {
    return Words("Governments");
}

std::string NextBuildingTitle() {
    return Words("Next Building");
}

// An & is dropped and the character after it copied without being examined, which is how "A&&B"
// becomes "A&B": the first & is skipped, the second copied as plain text. An & that ends the text
// has nothing to mark and is kept.
std::string WithoutMnemonic(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out.push_back(text[i]);
    }
    return out;
}

std::string AverageText(double average) {
    return TenthsText(average);
}

std::string AveragePercentText(double average) {
    return TenthsPercentText(average);
}

// The sign is decided on the rounded text, not on the number alone. A change of 0.04 rounds to
// "0.0", the same text as for zero, and so gets no plus; 0.06 rounds to "0.1" and becomes "+0.1".
// A negative change already has its minus from TenthsText.
std::string ChangeText(double change) {
    const std::string text = TenthsText(change);
    return change > 0 && text != TenthsText(0) ? "+" + text : text;
}

// A level outside the names gives an empty string instead of reading beyond the array, so a caller
// may pass a number it has not checked.
std::string LevelName(int nLevel) {
    if (nLevel < 0 || static_cast<std::size_t>(nLevel) >= kCorruptionLevelNames.size())
        return {};
    return PresetName(kCorruptionLevelContext,
                      kCorruptionLevelNames[static_cast<std::size_t>(nLevel)]);
}

std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kCorruptionLevelNames.size(); ++i)
        names.push_back(LevelName(static_cast<int>(i)));
    return names;
}

std::string EmpireSettingsTitle() {
    return Words("Empire");
}

std::string DefaultsTitle() {
    return Words("Set Defaults");
}

// The letters marked in this label, the next two and ApplyDefaultsText are G, D, Z and A. They
// must stay different from each other where they share a window, since Qt cannot tell which
// control is meant when two have the same shortcut. A translation marks letters of its own.
std::string GovernmentLabel() {
    return Words("&Government:");
}

std::string DifficultyLabel() {
    return Words("&Difficulty:");
}

std::string MapSizeLabel() {
    return Words("Map si&ze:");
}

// Calls Translate directly, not Words, because the context is the caller's: a government and a
// corruption level are looked up under different ones.
std::string PresetName(std::string_view context, std::string_view name) {
    return std::string(Translate(context, name));
}

std::string ApplyDefaultsText() {
    return Words("&Apply Defaults");
}

std::string SettingsEditText() {
    return Words("Change the empire's settings");
}

std::string WhatIfGroupHeading(bool bAsNow) {
    // Translators: "no palace" heads the empire without its Forbidden Palace (the capital
    // keeps its own); "as now" the empire as it stands.
    return bAsNow ? Words("as now") : Words("no palace");
}

std::string WhatIfMoreHeading(int nMoreBuildings) {
    return Words("+%1", {NumberText(nMoreBuildings)});
}

// The group and the part are joined through a translated pattern, so that a language can put them
// in another order. Two more buildings without the palace gives "no palace +2".
std::string WhatIfColumnHeading(WhatIfColumn column) {
    return Words("%1 %2",
                 {WhatIfGroupHeading(column.bAsNow), WhatIfMoreHeading(column.nMoreBuildings)});
}

// The count goes in twice: as a number, to pick the singular or plural form, and as text, to fill
// %1. One building takes "building"; 0, 2 and 3 take "buildings" in English.
std::string WhatIfColumnTip(WhatIfColumn column) {
    const std::string more = NumberText(column.nMoreBuildings);
    if (column.bAsNow)
        return WordsPlural("The empire as it is, with %1 more building",
                           "The empire as it is, with %1 more buildings", column.nMoreBuildings,
                           {more});
    return WordsPlural("The empire without its Forbidden Palace (the palace an ordinary city, "
                       "every distance and Closer worked out again), with %1 more building",
                       "The empire without its Forbidden Palace (the palace an ordinary city, "
                       "every distance and Closer worked out again), with %1 more buildings",
                       column.nMoreBuildings, {more});
}

std::string WhatIfLevelHeading() {
    return Words("Corruption level");
}

std::string WhatIfTableTip() {
    return Words("Total corruption (%) for each level against 0 to 3 more buildings: first for "
                 "the empire with no Forbidden Palace, then for the empire as it is");
}

// The plural form follows the number of buildings, which fills %3, and not the percentage in %2.
std::string WhatIfCityTitle(std::string_view cityName, const CityWhatIf& whatIf) {
    const std::string total = NumberText(whatIf.nTotalNow);
    const std::string buildings = NumberText(whatIf.nBuildings);
    return WordsPlural("%1: %2 % now, with %3 building", "%1: %2 % now, with %3 buildings",
                       whatIf.nBuildings, {cityName, total, buildings});
}

std::string WhatIfNoCityText() {
    return Words("Select a city to see what would change its corruption.");
}

std::string WhatIfCellTip(const CorruptionResults& results) {
    return Words("distance %1 %, cities %2 %",
                 {NumberText(results.nDistance), NumberText(results.nCities)});
}

std::string OpenInCalculatorText() {
    return ActionText(ActionWord::OpenInCalculator);
}

// The at() throws std::out_of_range for a column that does not exist. A negative column is caught
// too, as the cast turns it into a very large index.
std::string PalaceSiteHeading(int nColumn) {
    return WordsOrEmpty(kPalaceSiteHeadings.at(static_cast<std::size_t>(nColumn)));
}

// The first three columns have an empty tip, hence WordsOrEmpty where a heading that is never
// empty could use Words.
std::string PalaceSiteHeadingTip(int nColumn) {
    return WordsOrEmpty(kPalaceSiteTips.at(static_cast<std::size_t>(nColumn)));
}

std::string PalaceSitesSummary(const PalaceSiteTable& table) {
    return Words("Average corruption now: %1; with no Forbidden Palace: %2",
                 {AveragePercentText(table.current), AveragePercentText(table.none)});
}

std::string PalaceSitesTip() {
    return Words("Double-click a site, or press Enter on it, to move the Forbidden Palace there");
}

std::string PositionText(const EmpireCity& city) {
    // Translators: a city's position on the two diagonals, NW-SE then NE-SW; "%1, %2" in
    // the context "planner" joins a list.
    return WordsIn("planner position", "%1, %2",
                   {NumberText(city.nPosNwSe), NumberText(city.nPosNeSw)});
}

std::string MovePalaceButtonText() {
    return Words("Move the Forbidden Palace there");
}

std::string GovernmentHeading(int nColumn) {
    return Words(kGovernmentHeadings.at(static_cast<std::size_t>(nColumn)));
}

std::string GovernmentsTip() {
    return Words("The cities' average total corruption under each government's level, the "
                 "empire's own in bold");
}

std::string GovernmentRowName(const GovernmentRow& row) {
    return Words("%1 (%2)",
                 {PresetName(kGovernmentContext, row.government), LevelName(row.nLevel)});
}

// The Saves column has to be settled first, as its entry in the array is empty. For the other
// columns bSavesYields makes no difference.
std::string NextBuildingHeading(int nColumn, bool bSavesYields) {
    if (nColumn == kNextSaves)
        return bSavesYields ? Words("Saves (shields + trade)") : Words("Saves (points)");
    return Words(kNextBuildingHeadings.at(static_cast<std::size_t>(nColumn)));
}

std::string NextBuildingHeadingTip(int nColumn) {
    return WordsOrEmpty(kNextBuildingTips.at(static_cast<std::size_t>(nColumn)));
}

std::string NextBuildingSummary(bool bSavesYields) {
    return bSavesYields ? Words("One more building, where it saves most shields and trade a turn:")
                        : Words("One more building, where it saves most points of corruption:");
}

std::string NextBuildingTip() {
    return Words("Double-click a city, or press Enter on it, to add an anti-corruption building "
                 "there");
}

std::string CorruptionChangeText(int nTotal, int nTotalAfter) {
    return Words("%1 \u2192 %2", {NumberText(nTotal), NumberText(nTotalAfter)});
}

std::string AddBuildingButtonText() {
    return Words("Add a building there");
}

std::string AddBuildingEditText(std::string_view cityName) {
    return Words("Add a building to %1", {cityName});
}

// Columns are filled in before the city is looked at, so that both exits return the same ones.
// Each column has its full heading as well as its group and part, which lets a view with spanning
// headings and one without use the same table.
PanelTable WhatIfPanelTable(const EmpireCalculation& calculation, std::size_t nCity,
                            const CityNamer& cityName, std::string_view problem) {
    PanelTable table{.tip = WhatIfTableTip(), .rowHeading = WhatIfLevelHeading()};
    for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
        const WhatIfColumn column = WhatIfColumnAt(nColumn);
        table.columns.push_back({.heading = WhatIfColumnHeading(column),
                                 .tip = WhatIfColumnTip(column),
                                 .bNumber = true,
                                 .group = WhatIfGroupHeading(column.bAsNow),
                                 .part = WhatIfMoreHeading(column.nMoreBuildings)});
    }
    // No result can mean two things, told apart by the index. If nCity is one of the empire's
    // cities, the empire itself could not be worked out and the summary is the problem; if it is
    // past the last city, the summary asks for a selection, even when the empire has a problem
    // too.
    const std::optional<CityWhatIf> whatIf = WhatIfOfCity(calculation, nCity);
    if (!whatIf) {
        table.summary = nCity < calculation.GetEmpire().cities.size() ? std::string(problem)
                                                                      : WhatIfNoCityText();
        // The levels stay, their cells empty, so that the panel keeps its shape (and what
        // stands below it its place) until a city is chosen.
        for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel)
            table.rows.push_back(
                {.heading = LevelName(nLevel), .cells = std::vector<std::string>(kWhatIfColumns)});
        return table;
    }
    table.summary = WhatIfCityTitle(cityName(nCity), *whatIf);
    // One row for each level, all about the same city. Cells and tips are pushed in pairs, since a
    // tip belongs to the cell with the same index.
    for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
        PanelRow row{.heading = LevelName(nLevel), .nCity = nCity};
        for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
            const CorruptionResults& results = WhatIfCell(*whatIf, nLevel, WhatIfColumnAt(nColumn));
            row.cells.push_back(NumberText(results.nTotal));
            row.tips.push_back(WhatIfCellTip(results));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The sites come from the empire passed in, and their city numbers index that empire's cities
// without a check, so both must be the same unchanged empire.
PanelTable PalaceSitesPanelTable(const Empire& empire, const CityNamer& cityName,
                                 std::string_view problem) {
    PanelTable table{.tip = PalaceSitesTip(), .act = MovePalaceButtonText()};
    for (int nColumn = 0; nColumn < kPalaceSiteColumns; ++nColumn)
        table.columns.push_back({.heading = PalaceSiteHeading(nColumn),
                                 .tip = PalaceSiteHeadingTip(nColumn),
                                 .bNumber = nColumn != kSiteCity && nColumn != kSitePosition,
                                 .bName = nColumn == kSiteCity});
    const std::optional<PalaceSiteTable> sites = PalaceSites(empire);
    if (!sites) {
        table.summary = problem;
        return table;
    }
    table.summary = PalaceSitesSummary(*sites);
    for (const PalaceSiteRow& site : sites->rows) {
        // CanMovePalace is also the test that MovePalace makes before its edit, so a row is marked
        // as acting just where the move would be accepted. The row in bold, the palace's present
        // site, therefore does not act.
        table.rows.push_back({.cells = {NumberText(site.nRank), cityName(site.nCity),
                                        PositionText(empire.cities[site.nCity]),
                                        AverageText(site.average), ChangeText(site.change)},
                              .nCity = site.nCity,
                              .bEmphasis = site.bPalaceNow,
                              .bActs = CanMovePalace(empire, site.nCity)});
    }
    return table;
}

// Takes no problem text, because the rows do not depend on the empire being worked out: a
// government without an average keeps its row with an empty cell. No row has a city and the table
// has no act, so these rows are for reading only.
PanelTable GovernmentsPanelTable(const Empire& empire) {
    PanelTable table{.tip = GovernmentsTip()};
    for (int nColumn = 0; nColumn < kGovernmentColumns; ++nColumn)
        table.columns.push_back(
            {.heading = GovernmentHeading(nColumn), .bNumber = nColumn == kGovernmentAverage});
    for (const GovernmentRow& row : GovernmentTable(empire)) {
        table.rows.push_back(
            {.cells = {GovernmentRowName(row), row.average ? AverageText(*row.average) : ""},
             .bEmphasis = row.bCurrent});
    }
    return table;
}

PanelTable NextBuildingPanelTable(const EmpireCalculation& calculation, const CityNamer& cityName,
                                  std::string_view problem) {
    PanelTable table{.tip = NextBuildingTip(), .act = AddBuildingButtonText()};
    // Worked out before the columns, unlike in PalaceSitesPanelTable, because the heading of the
    // last column depends on bSavesYields. With no result that heading falls back to "Saves
    // (points)".
    const std::optional<NextBuildingTable> next = NextBuildings(calculation);
    for (int nColumn = 0; nColumn < kNextBuildingColumns; ++nColumn)
        table.columns.push_back(
            {.heading = NextBuildingHeading(nColumn, next && next->bSavesYields),
             .tip = NextBuildingHeadingTip(nColumn),
             .bNumber = nColumn != kNextCity,
             .bName = nColumn == kNextCity});
    if (!next) {
        table.summary = problem;
        return table;
    }
    table.summary = NextBuildingSummary(next->bSavesYields);
    for (const NextBuilding& row : next->rows) {
        // nSaved is shown as the table gives it and not taken from the two totals beside it: when
        // yields are counted it is shields and trade, so "23 → 18" need not stand next to 5. As
        // with the palace, bActs makes the same test as the edit, here CanAddBuilding.
        table.rows.push_back(
            {.cells = {cityName(row.nCity), NumberText(row.nBuildings),
                       CorruptionChangeText(row.nTotal, row.nTotalAfter), NumberText(row.nSaved)},
             .nCity = row.nCity,
             .bActs = CanAddBuilding(calculation.GetEmpire(), row.nCity)});
    }
    return table;
}

} // namespace planner

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/corruption_record.h"
#include "planner/decision_tables.h"

// The decision panels in words, for the window and the page alike: each panel's title, its
// headings and tips, the texts of its cells and the names its edits take in the history.
// Words with a mnemonic mark it with & as Qt does; WithoutMnemonic takes it out for a view
// that has none. The tables at the end put the words and the numbers of decision_tables.h
// together, ready to show.

// In a namespace of its own, as the core's other words: the Qt window's helpers of the same
// names stay apart.
namespace planner {

// The panels' titles.
std::string SettingsTitle();
std::string WhatIfTitle();
std::string PalaceSitesTitle();
std::string GovernmentsTitle();
std::string NextBuildingTitle();

// "&Apply Defaults" as "Apply Defaults"; "&&" is a plain "&".
std::string WithoutMnemonic(std::string_view text);

// An average corruption to a tenth of a point, without and with its sign of percent (which
// a wrapped line never parts from the number).
std::string AverageText(double average);
std::string AveragePercentText(double average);
// A change of average corruption: "+0.4", "-1.2", and "0.0" for a change too small to show,
// whatever its sign.
std::string ChangeText(double change);
// The level's name as shown; LevelNames lists every level's, in the levels' order, as a
// level setting's list offers them.
std::string LevelName(int nLevel);
std::vector<std::string> LevelNames();

// The empire-wide settings (their rows: planner/empire_settings.h) and the Set Defaults
// presets that fill them.
std::string EmpireSettingsTitle();
std::string DefaultsTitle();
std::string GovernmentLabel();
std::string DifficultyLabel();
std::string MapSizeLabel();
// A preset's name (a government, a difficulty, a map size, a corruption level) as its list
// shows it, in the context its table marks it with (model/default_presets.h).
std::string PresetName(std::string_view context, std::string_view name);
std::string ApplyDefaultsText();
// What Undo calls a change of the settings, presets applied or a setting typed.
std::string SettingsEditText();

// What If: the selected city, each level against 0 to 3 more buildings, with no Forbidden
// Palace and as the empire is. The columns come in two groups, each headed once where a view
// can span a heading ("no palace", then "+0" to "+3" under it), or in full on each.
std::string WhatIfGroupHeading(bool bAsNow);
std::string WhatIfMoreHeading(int nMoreBuildings);
std::string WhatIfColumnHeading(WhatIfColumn column);
std::string WhatIfColumnTip(WhatIfColumn column);
// The heading over the levels' names.
std::string WhatIfLevelHeading();
std::string WhatIfTableTip();
// "Rome: 23 % now, with 1 building".
std::string WhatIfCityTitle(std::string_view cityName, const CityWhatIf& whatIf);
std::string WhatIfNoCityText();
std::string WhatIfCellTip(const CorruptionResults& results);
std::string OpenInCalculatorText();

// The Forbidden Palace sites, best first.
enum PalaceSiteColumn { kSiteRank, kSiteCity, kSitePosition, kSiteAverage, kSiteChange };
inline constexpr int kPalaceSiteColumns = kSiteChange + 1;
std::string PalaceSiteHeading(int nColumn);
// Empty for a column with no tip of its own.
std::string PalaceSiteHeadingTip(int nColumn);
std::string PalaceSitesSummary(const PalaceSiteTable& table);
std::string PalaceSitesTip();
std::string PositionText(const EmpireCity& city);
// What activating a site does, for a button that does it to the current row (with no
// mnemonic: a window that shows it picks a letter free among its own). What Undo calls the
// move is the seat's edit (planner_text.h).
std::string MovePalaceButtonText();

// The governments of the Set Defaults presets, each with the cities' average under its level.
enum GovernmentColumn { kGovernmentName, kGovernmentAverage };
inline constexpr int kGovernmentColumns = kGovernmentAverage + 1;
std::string GovernmentHeading(int nColumn);
std::string GovernmentsTip();
// "Despotism (Rampant)".
std::string GovernmentRowName(const GovernmentRow& row);

// Where one more anti-corruption building saves most.
enum NextBuildingColumn { kNextCity, kNextBuildings, kNextCorruption, kNextSaves };
inline constexpr int kNextBuildingColumns = kNextSaves + 1;
std::string NextBuildingHeading(int nColumn, bool bSavesYields);
std::string NextBuildingHeadingTip(int nColumn);
std::string NextBuildingSummary(bool bSavesYields);
std::string NextBuildingTip();
// "23 → 18".
std::string CorruptionChangeText(int nTotal, int nTotalAfter);
// As MovePalaceButtonText, for the city of the current row.
std::string AddBuildingButtonText();
// What Undo calls adding a building to the city.
std::string AddBuildingEditText(std::string_view cityName);

// A panel's table in words: what stands above it (a title, a summary, or why there is no
// table), its tip, its columns and its rows. A view shows it as it comes: a row heading
// (What If's levels) goes first, before the cells.
struct PanelColumn {
    std::string heading{};
    std::string tip{};
    bool bNumber = false; // aligned to the right
    bool bName = false;   // a city's name, which a view may cut short to keep the rest in sight
    // Where the column belongs to a group of neighbours (What If's "no palace"): the group's
    // heading, for a view that spans it over them, and the column's own part of the heading
    // ("+0") under it. Empty for a column of no group.
    std::string group{};
    std::string part{};
};

struct PanelRow {
    std::string heading{}; // empty where the table has no row headings
    std::vector<std::string> cells{};
    std::vector<std::string> tips{}; // by cell; empty where no cell has one
    std::size_t nCity = kNoCity;     // the city the row is about, and that acting on it acts on
    bool bEmphasis = false;          // the empire's own: the palace's site, its government
    bool bActs = false;              // acting on the row would change the empire
};

inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

struct PanelTable {
    std::string summary{};
    std::string tip{};
    std::string rowHeading{}; // the heading over the row headings
    std::vector<PanelColumn> columns{};
    std::vector<PanelRow> rows{};
    // What acting on the current row does, for its button; empty where rows do nothing.
    std::string act{};
    std::size_t nCurrent = kNoRow; // the row acting acts on (planner/decision_panels.h)
};

// How the view names a city: its own name as shown, or where it stands.
using CityNamer = std::function<std::string(std::size_t nCity)>;

// problem is what keeps the empire from being worked out, the summary of a table that has
// no rows for it. The What If of no city (or of an empire not worked out) keeps its levels,
// their cells empty and of no city.
PanelTable WhatIfPanelTable(const EmpireCalculation& calculation, std::size_t nCity,
                            const CityNamer& cityName, std::string_view problem);
PanelTable PalaceSitesPanelTable(const Empire& empire, const CityNamer& cityName,
                                 std::string_view problem);
PanelTable GovernmentsPanelTable(const Empire& empire);
PanelTable NextBuildingPanelTable(const EmpireCalculation& calculation, const CityNamer& cityName,
                                  std::string_view problem);

} // namespace planner

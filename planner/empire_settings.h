#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/corruption_record.h"
#include "model/record_fields.h"
#include "planner/empire_editor.h"
#include "planner/planner_words.h"

// The empire's settings panel as every view shows it: its rows in order, each row's label,
// range, tip and text, typing into a row (refused with why), what Undo calls that, and the
// Set Defaults presets applied. The window and the page only lay the rows out.

namespace planner {

// One setting of the panel: its member of the record (whose name, kind and range are the
// record's field table's), its label with its mnemonic marked by & and its tip.
struct SettingRow {
    int CCorruptionRecord::*member;
    const char* label;
    const char* tip;
};

// The rows in the panel's order; the empire's settings are these and no others.
inline constexpr std::array<SettingRow, 6> kSettingRows = {{
    {&CCorruptionRecord::m_nGovCorruption, PLANNER_WORDS("Corruption &level:"),
     PLANNER_WORDS("The government's corruption level")},
    {&CCorruptionRecord::m_nMapWidth, PLANNER_WORDS("Map &width:"),
     PLANNER_WORDS("The map's width in tiles, %1 to %2")},
    {&CCorruptionRecord::m_nMapHeight, PLANNER_WORDS("Map heigh&t:"),
     PLANNER_WORDS("The map's height in tiles, %1 to %2")},
    {&CCorruptionRecord::m_nOptimalCities, PLANNER_WORDS("&Optimal cities:"),
     PLANNER_WORDS("The optimal number of cities, %1 to %2")},
    {&CCorruptionRecord::m_nMultip, PLANNER_WORDS("% &Multip:"),
     PLANNER_WORDS("The percentage applied to the optimal number of cities, %1 to %2")},
    {&CCorruptionRecord::m_bCommercial, PLANNER_WORDS("Comme&rcial Civ"),
     PLANNER_WORDS("The empire is commercial: more cities before corruption grows")},
}};

// The row with the record field's name (the file's column, "multip"), or nullptr.
const SettingRow* FindSettingRow(std::string_view column);
// The row of the member, or nullptr.
const SettingRow* FindSettingRow(int CCorruptionRecord::*member);

// The field's name, kind and range, from the record's field table.
std::string_view SettingColumn(const SettingRow& row);
FieldKind SettingKind(const SettingRow& row);
FieldRange SettingRange(const SettingRow& row);

// "% &Multip:", as a window labels its box; SettingName is the setting as words name it,
// "% Multip".
std::string SettingLabel(const SettingRow& row);
std::string SettingName(const SettingRow& row);
// What the setting is, with the file's column in brackets: "The map's width in tiles, 1 to
// 1000 (map_width)".
std::string SettingTip(const SettingRow& row);

// The row's value as the panel shows it: a number, a level by its name in the player's
// language, a flag as 1 or 0.
std::string SettingText(const CCorruptionRecord& settings, const SettingRow& row);

// What Undo calls typing into the row: "Change % Multip".
std::string SettingEditWords(const SettingRow& row);

// The row typed into (a list or tick box changed as the text of its choice; a level by the
// name it is shown by, in any case, or by the file's English name or its number): nothing, or
// why it was refused, naming the setting and what it keeps. The value it holds already is
// no edit.
std::optional<std::string> EditSetting(EmpireEditor& editor, const SettingRow& row,
                                       std::string_view text);

} // namespace planner

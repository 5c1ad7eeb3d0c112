#pragma once

#include <array>
#include <string>
#include <string_view>

#include "files/city_fields.h"
#include "files/empire_file.h"
#include "files/empire_reader.h"
#include "model/empire.h"
#include "planner/planner_words.h"

// The city table's columns, once for the window and the page: each column's name in the
// empire file, its heading and tip in the planner's words, what its cells hold, when the
// table shows it, and what Undo calls an edit of one of its cells.

// What a column holds, and so how a cell of it is shown and edited (a Level is a setting's).
enum class CellKind { Text, Number, Seat, Flag, Result, Level };

// Whether a column shows always, or only where the empire's file gives shields or trade.
enum class ShownWhen { Always, Shields, Trade };

struct CityColumn {
    std::string_view column; // the file's name for it
    const char* heading;     // short, and broken over lines where it is wide
    const char* tip;         // empty for none
    CellKind kind;
    ShownWhen shown;
    // What Undo calls an edit of a cell, %1 the city; empty where the cell is not typed into
    // (results) or its edit has words of its own (the seat's).
    const char* edit;
    // The column in a message, where the heading is cut short; empty to use the heading.
    const char* title;
};

// In the table's order: what a player comes for first (the city, its seat, its corruption
// and what it loses), then where it stands, and the other inputs last.
inline constexpr std::array<CityColumn, 17> kCityColumns = {{
    {kNameColumn, PLANNER_WORDS("Name"), "", CellKind::Text, ShownWhen::Always,
     PLANNER_WORDS("Rename %1"), ""},
    {kSeatColumn, PLANNER_WORDS("Seat"),
     PLANNER_WORDS("Capital or Forbidden Palace: the file's capital and forbidden_palace columns"),
     CellKind::Seat, ShownWhen::Always, "", ""},
    {kResultColumns[0].name, PLANNER_WORDS("Corruption\n%"),
     PLANNER_WORDS("The city's corruption: the distance part and the cities part together, "
                   "at most 95 (%); 100 at the Catastrophic level"),
     CellKind::Result, ShownWhen::Always, "", ""},
    {kResultColumns[1].name, PLANNER_WORDS("Distance\npart %"),
     PLANNER_WORDS("The part of the corruption from the distance to the seat (%); it can pass "
                   "100, while the city's corruption stops at 95"),
     CellKind::Result, ShownWhen::Always, "", ""},
    {kResultColumns[2].name, PLANNER_WORDS("Cities\npart %"),
     PLANNER_WORDS("The part of the corruption from the number of cities (%); it can pass "
                   "100, while the city's corruption stops at 95"),
     CellKind::Result, ShownWhen::Always, "", ""},
    {kLostShieldsColumn, PLANNER_WORDS("Lost\nshields"),
     PLANNER_WORDS("Shields lost to corruption each turn"), CellKind::Result, ShownWhen::Shields,
     "", ""},
    {kLostTradeColumn, PLANNER_WORDS("Lost\ntrade"),
     PLANNER_WORDS("Trade lost to corruption each turn"), CellKind::Result, ShownWhen::Trade, "",
     ""},
    {kPosNwSeColumn, PLANNER_WORDS("NW-SE"),
     PLANNER_WORDS("Position along the north-west/south-east diagonal"), CellKind::Number,
     ShownWhen::Always, PLANNER_WORDS("Move %1"), ""},
    {kPosNeSwColumn, PLANNER_WORDS("NE-SW"),
     PLANNER_WORDS("Position along the north-east/south-west diagonal"), CellKind::Number,
     ShownWhen::Always, PLANNER_WORDS("Move %1"), ""},
    {FieldOf(kWorkedOutInputs[0]).name, PLANNER_WORDS("Dist\nNW-SE"),
     PLANNER_WORDS("Distance to the city's seat along the diagonal"), CellKind::Result,
     ShownWhen::Always, "", ""},
    {FieldOf(kWorkedOutInputs[1]).name, PLANNER_WORDS("Dist\nNE-SW"),
     PLANNER_WORDS("Distance to the city's seat along the diagonal"), CellKind::Result,
     ShownWhen::Always, "", ""},
    {FieldOf(kWorkedOutInputs[2]).name, PLANNER_WORDS("Closer"),
     PLANNER_WORDS("Cities nearer to their seat than this one"), CellKind::Result,
     ShownWhen::Always, "", ""},
    {FieldOf(&CCorruptionRecord::m_nNumBldgs).name, PLANNER_WORDS("Bldgs"),
     PLANNER_WORDS("Anti-corruption buildings"), CellKind::Number, ShownWhen::Always,
     PLANNER_WORDS("Change buildings of %1"), PLANNER_WORDS("Buildings")},
    {FieldOf(&CCorruptionRecord::m_bWltk).name, PLANNER_WORDS("WLTK"),
     PLANNER_WORDS("We Love the King day (shields only)"), CellKind::Flag, ShownWhen::Always,
     PLANNER_WORDS("Change WLTK of %1"), ""},
    {FieldOf(&CCorruptionRecord::m_bConnected).name, PLANNER_WORDS("Conn"),
     PLANNER_WORDS("Connected to the empire"), CellKind::Flag, ShownWhen::Always,
     PLANNER_WORDS("Change Conn of %1"), ""},
    {kShieldsColumn, PLANNER_WORDS("Shields"), PLANNER_WORDS("Shields the city makes each turn"),
     CellKind::Number, ShownWhen::Shields, PLANNER_WORDS("Change shields of %1"), ""},
    {kTradeColumn, PLANNER_WORDS("Trade"), PLANNER_WORDS("Trade the city makes each turn"),
     CellKind::Number, ShownWhen::Trade, PLANNER_WORDS("Change trade of %1"), ""},
}};

// The entry for the file's column (named exactly as the table names it), or nullptr.
constexpr const CityColumn* FindCityColumn(std::string_view column) {
    for (const CityColumn& entry : kCityColumns) {
        if (entry.column == column)
            return &entry;
    }
    return nullptr;
}

// As the other words of the core: the Qt window's helpers of the same names stay apart.
namespace planner {

// Whether the table shows the column for the empire.
bool IsShown(const CityColumn& column, const Empire& empire);
std::string ColumnHeading(const CityColumn& column);
// Empty for a column with no tip.
std::string ColumnTip(const CityColumn& column);
// The column as a message names it: in full, on one line.
std::string ColumnTitle(const CityColumn& column);
// What Undo calls typing into the city's cell of the column; empty for a column with no such
// edit.
std::string CellEditText(const CityColumn& column, std::string_view cityName);
// Why a value typed into the city's cell was refused, and what the cell keeps.
std::string CellRefusalText(std::string_view cityName, const CityColumn& column,
                            std::string_view why, std::string_view kept);
// Why the city's cell of a worked-out column takes nothing typed.
std::string WorkedOutText(std::string_view cityName, const CityColumn& column);

} // namespace planner

#include "res/varnelle_dialog.h"

#include <array>

#include "model/corruption_record.h"
#include "res/resource.h"
#include "translation/translate.h"

namespace {

using K = ControlKind;
// For the number boxes the player fills in. The digits flag does not replace the checks made when
// the boxes are read: "-5" in a distance box is still scanned as a number and then refused by the
// range 0 to 1000, and an empty box is refused as no integer at all.
constexpr unsigned kEdit = kTabStop | kDigitsOnly;
// Results stand in edit boxes, not labels, because the dialog reads them back along with the
// inputs: "-8" is accepted, as they have no range, but an emptied box fails the whole read with
// "Please enter an integer." Disabling them keeps the player from typing there, and without
// kTabStop the Tab key passes them by.
constexpr unsigned kResult = kDigitsOnly | kDisabled;
// Two states match the record's flags, where a ticked box is read as 1. A third, undecided state
// would have no value there.
constexpr unsigned kCheck = kTabStop | kTwoState;

// Template 102, in template order.
constexpr std::array<ControlTemplate, 36> kControls = {{
    {IDC_GOV_CORRUPTION,
     "IDC_GOV_CORRUPTION",
     K::DropList,
     "",
     105,
     115,
     70,
     113,
     kTabStop | kVScroll,
     0,
     kCorruptionLevelNames,
     {},
     kCorruptionLevelContext},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Gov. Corruption"), 105, 105, 50, 8,
     kNone, IDC_GOV_CORRUPTION},
    {IDC_DIST_NWSE, "IDC_DIST_NWSE", K::Edit, "", 24, 175, 30, 14, kEdit},
    {IDC_STATIC, "", K::GroupBox, Marked("calculator window", "Distance from Capital (or FP)"), 10,
     150, 104, 50, kNone},
    {IDC_DIST_NESW, "IDC_DIST_NESW", K::Edit, "", 69, 175, 30, 14, kEdit},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "NW-SE"), 24, 165, 25, 8, kNone,
     IDC_DIST_NWSE},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "NE-SW"), 69, 165, 25, 8, kNone,
     IDC_DIST_NESW},
    {IDC_MAP_WIDTH,
     "IDC_MAP_WIDTH",
     K::Edit,
     "",
     19,
     70,
     30,
     14,
     kEdit,
     0,
     {},
     Marked("calculator window", "Map width")},
    {IDC_MAP_HEIGHT,
     "IDC_MAP_HEIGHT",
     K::Edit,
     "",
     64,
     70,
     30,
     14,
     kEdit,
     0,
     {},
     Marked("calculator window", "Map height")},
    {IDC_STATIC, "", K::GroupBox, Marked("calculator window", "Map Size"), 10, 55, 94, 40, kNone},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Num Bldgs"), 130, 165, 35, 8, kNone,
     IDC_NUM_BLDGS},
    {IDC_NUM_BLDGS, "IDC_NUM_BLDGS", K::Edit, "", 130, 175, 30, 14, kEdit},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "X"), 54, 71, 8, 8, kNone},
    {IDC_STATIC, "", K::GroupBox, Marked("calculator window", "Number of Cities"), 10, 205, 165, 50,
     kNone},
    {IDC_OPTIMAL, "IDC_OPTIMAL", K::Edit, "", 20, 230, 25, 14, kEdit},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Optimal"), 20, 221, 24, 8, kNone,
     IDC_OPTIMAL},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "% Multip"), 60, 220, 27, 8, kNone,
     IDC_MULTIP},
    {IDC_MULTIP, "IDC_MULTIP", K::Edit, "", 60, 230, 25, 14, kEdit},
    {IDC_CONNECTED, "IDC_CONNECTED", K::CheckBox,
     Marked("calculator window", "Connected to empire"), 10, 105, 81, 10, kCheck},
    {IDC_TOTAL_CITIES, "IDC_TOTAL_CITIES", K::Edit, "", 140, 230, 25, 14, kEdit},
    {IDC_WLTK, "IDC_WLTK", K::CheckBox, Marked("calculator window", "WLTK (shields only)"), 10, 120,
     79, 10, kCheck},
    {IDC_RESULT_TOTAL, "IDC_RESULT_TOTAL", K::Edit, "", 20, 30, 30, 14, kResult},
    {IDC_CALCULATE, "IDC_CALCULATE", K::PushButton, Marked("calculator window", "Calculate"), 130,
     30, 40, 14, kTabStop},
    {IDC_STATIC, "", K::GroupBox, Marked("calculator window", "Anti-corruption"), 120, 150, 55, 50,
     kNone},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Total"), 140, 220, 17, 8, kNone,
     IDC_TOTAL_CITIES},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Closer"), 100, 220, 20, 8, kNone,
     IDC_CLOSER_CITIES},
    {IDC_CLOSER_CITIES, "IDC_CLOSER_CITIES", K::Edit, "", 100, 230, 25, 14, kEdit},
    {IDC_SET_DEFAULTS, "IDC_SET_DEFAULTS", K::PushButton,
     Marked("calculator window", "Set Defaults"), 120, 70, 50, 14, kTabStop},
    {IDC_STATIC, "", K::GroupBox, Marked("calculator window", "Corruption (%)"), 10, 10, 165, 40,
     kNone},
    {IDC_RESULT_DISTANCE, "IDC_RESULT_DISTANCE", K::Edit, "", 55, 30, 30, 14, kResult},
    {IDC_RESULT_CITIES, "IDC_RESULT_CITIES", K::Edit, "", 90, 30, 30, 14, kResult},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Total"), 20, 20, 17, 8, kNone,
     IDC_RESULT_TOTAL},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Distance"), 55, 20, 29, 8, kNone,
     IDC_RESULT_DISTANCE},
    {IDC_STATIC, "", K::Label, Marked("calculator window", "Cities"), 90, 20, 18, 8, kNone,
     IDC_RESULT_CITIES},
    {IDC_COMMERCIAL, "IDC_COMMERCIAL", K::CheckBox, Marked("calculator window", "Commercial Civ"),
     10, 135, 64, 10, kCheck},
    {IDC_FORBIDDEN_PALACE, "IDC_FORBIDDEN_PALACE", K::CheckBox,
     Marked("calculator window", "Forbidden Palace"), 105, 135, 71, 10, kCheck},
}};

// What each control means, top to bottom as the window reads.
constexpr std::array<ControlHelp, 19> kHelp = {{
    {IDC_RESULT_TOTAL,
     Marked("calculator window",
            "The share of the city's output lost to corruption, in percent: Distance "
            "plus Cities, at most 95 (100 when Catastrophic).")},
    {IDC_RESULT_DISTANCE,
     Marked("calculator window",
            "The part caused by the city's distance from the capital, in percent.")},
    {IDC_RESULT_CITIES,
     Marked("calculator window",
            "The part caused by the cities nearer to the capital than this one (by "
            "all your cities under Communal), in percent.")},
    {IDC_CALCULATE, Marked("calculator window",
                           "Works out the three results from the entries; Enter does the same.")},
    {IDC_MAP_WIDTH, Marked("calculator window",
                           "The map's width in tiles. Typing it copies it into the height; set the "
                           "height afterwards if the map is not square.")},
    {IDC_MAP_HEIGHT,
     Marked("calculator window",
            "The map's height in tiles. On a larger map the same distance counts for "
            "less.")},
    {IDC_SET_DEFAULTS, Marked("calculator window",
                              "Fills in the map size, Optimal, % Multip and Gov. Corruption from a "
                              "government, a difficulty level and a map size.")},
    {IDC_CONNECTED,
     Marked("calculator window",
            "Tick if the city is connected to your capital: the distance part is then "
            "15 % smaller.")},
    {IDC_WLTK,
     Marked("calculator window",
            "Tick while the city celebrates We Love the King day, which lowers shield waste "
            "only. It counts as one more anti-corruption building.")},
    {IDC_COMMERCIAL,
     Marked("calculator window",
            "Tick if your civilisation is commercial: more cities count as optimal, so "
            "the city part is smaller.")},
    {IDC_GOV_CORRUPTION,
     Marked("calculator window",
            "Your government's corruption level, from Rampant (Despotism) to "
            "Catastrophic (Anarchy). Milder levels shrink the distance part and let "
            "more cities count as optimal. Communal gives a fixed distance part and "
            "counts all your cities; Catastrophic is 100 % corruption.")},
    {IDC_FORBIDDEN_PALACE,
     Marked("calculator window",
            "Tick if you have built the Forbidden Palace, a second capital: more "
            "cities count as optimal. Measure the distance from whichever palace "
            "is nearer.")},
    {IDC_DIST_NWSE,
     Marked("calculator window",
            "Tiles from the capital (or the nearer Forbidden Palace) to the city along "
            "the north-west to south-east diagonal.")},
    {IDC_DIST_NESW,
     Marked("calculator window",
            "The same along the north-east to south-west diagonal. The longer of the two "
            "counts in full, the shorter at half.")},
    {IDC_NUM_BLDGS,
     Marked("calculator window",
            "Anti-corruption buildings in the city. Each one halves the distance part and "
            "lets more cities count as optimal.")},
    {IDC_OPTIMAL, Marked("calculator window",
                         "The optimal number of cities for the map size; Set Defaults fills it in. "
                         "Closer cities beyond it raise the city part twice as fast.")},
    {IDC_MULTIP,
     Marked("calculator window",
            "The share of the optimal number that counts at your difficulty level, in "
            "percent: from 100 at Chieftain down to 70 at Deity. Set Defaults fills it in.")},
    {IDC_CLOSER_CITIES,
     Marked("calculator window",
            "How many of your cities are nearer to the capital than this one. The "
            "more there are, the larger the city part (but for Communal).")},
    {IDC_TOTAL_CITIES, Marked("calculator window",
                              "How many cities you have in all. Only Communal uses it, in place of "
                              "Closer.")},
}};

} // namespace

const DialogTemplate kVarnelleDialog = {
    IDD_VARNELLE_DIALOG,
    "IDD_VARNELLE_DIALOG",
    Marked("calculator window", "Varnelle"),
    kMinimizeBox | kAppWindow,
    187,
    266,
    "MS Sans Serif",
    8,
    kControls,
    kHelp,
    "calculator window",
};

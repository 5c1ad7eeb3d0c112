#include "res/varnelle_dialog.h"

#include <array>

#include "model/corruption_record.h"
#include "res/resource.h"

namespace {

using K = ControlKind;
constexpr unsigned kEdit = kTabStop | kDigitsOnly;
constexpr unsigned kResult = kDigitsOnly | kDisabled;
constexpr unsigned kCheck = kTabStop | kTwoState;

// Template 102, in template order.
constexpr std::array<ControlTemplate, 36> kControls = {{
    {IDC_GOV_CORRUPTION, "IDC_GOV_CORRUPTION", K::DropList, "", 105, 115, 70, 113,
     kTabStop | kVScroll, 0, kCorruptionLevelNames},
    {IDC_STATIC, "", K::Label, "Gov. Corruption", 105, 105, 50, 8, kNone, IDC_GOV_CORRUPTION},
    {IDC_DIST_NWSE, "IDC_DIST_NWSE", K::Edit, "", 24, 175, 30, 14, kEdit},
    {IDC_STATIC, "", K::GroupBox, "Distance from Capital (or FP)", 10, 150, 104, 50, kNone},
    {IDC_DIST_NESW, "IDC_DIST_NESW", K::Edit, "", 69, 175, 30, 14, kEdit},
    {IDC_STATIC, "", K::Label, "NW-SE", 24, 165, 25, 8, kNone, IDC_DIST_NWSE},
    {IDC_STATIC, "", K::Label, "NE-SW", 69, 165, 25, 8, kNone, IDC_DIST_NESW},
    {IDC_MAP_WIDTH, "IDC_MAP_WIDTH", K::Edit, "", 19, 70, 30, 14, kEdit, 0, {}, "Map width"},
    {IDC_MAP_HEIGHT, "IDC_MAP_HEIGHT", K::Edit, "", 64, 70, 30, 14, kEdit, 0, {}, "Map height"},
    {IDC_STATIC, "", K::GroupBox, "Map Size", 10, 55, 94, 40, kNone},
    {IDC_STATIC, "", K::Label, "Num Bldgs", 130, 165, 35, 8, kNone, IDC_NUM_BLDGS},
    {IDC_NUM_BLDGS, "IDC_NUM_BLDGS", K::Edit, "", 130, 175, 30, 14, kEdit},
    {IDC_STATIC, "", K::Label, "X", 54, 71, 8, 8, kNone},
    {IDC_STATIC, "", K::GroupBox, "Number of Cities", 10, 205, 165, 50, kNone},
    {IDC_OPTIMAL, "IDC_OPTIMAL", K::Edit, "", 20, 230, 25, 14, kEdit},
    {IDC_STATIC, "", K::Label, "Optimal", 20, 221, 24, 8, kNone, IDC_OPTIMAL},
    {IDC_STATIC, "", K::Label, "% Multip", 60, 220, 27, 8, kNone, IDC_MULTIP},
    {IDC_MULTIP, "IDC_MULTIP", K::Edit, "", 60, 230, 25, 14, kEdit},
    {IDC_CONNECTED, "IDC_CONNECTED", K::CheckBox, "Connected to empire", 10, 105, 81, 10, kCheck},
    {IDC_TOTAL_CITIES, "IDC_TOTAL_CITIES", K::Edit, "", 140, 230, 25, 14, kEdit},
    {IDC_WLTK, "IDC_WLTK", K::CheckBox, "WLTK (shields only)", 10, 120, 79, 10, kCheck},
    {IDC_RESULT_TOTAL, "IDC_RESULT_TOTAL", K::Edit, "", 20, 30, 30, 14, kResult},
    {IDC_CALCULATE, "IDC_CALCULATE", K::PushButton, "Calculate", 130, 30, 40, 14, kTabStop},
    {IDC_STATIC, "", K::GroupBox, "Anti-corruption", 120, 150, 55, 50, kNone},
    {IDC_STATIC, "", K::Label, "Total", 140, 220, 17, 8, kNone, IDC_TOTAL_CITIES},
    {IDC_STATIC, "", K::Label, "Closer", 100, 220, 20, 8, kNone, IDC_CLOSER_CITIES},
    {IDC_CLOSER_CITIES, "IDC_CLOSER_CITIES", K::Edit, "", 100, 230, 25, 14, kEdit},
    {IDC_SET_DEFAULTS, "IDC_SET_DEFAULTS", K::PushButton, "Set Defaults", 120, 70, 50, 14,
     kTabStop},
    {IDC_STATIC, "", K::GroupBox, "Corruption (%)", 10, 10, 165, 40, kNone},
    {IDC_RESULT_DISTANCE, "IDC_RESULT_DISTANCE", K::Edit, "", 55, 30, 30, 14, kResult},
    {IDC_RESULT_CITIES, "IDC_RESULT_CITIES", K::Edit, "", 90, 30, 30, 14, kResult},
    {IDC_STATIC, "", K::Label, "Total", 20, 20, 17, 8, kNone, IDC_RESULT_TOTAL},
    {IDC_STATIC, "", K::Label, "Distance", 55, 20, 29, 8, kNone, IDC_RESULT_DISTANCE},
    {IDC_STATIC, "", K::Label, "Cities", 90, 20, 18, 8, kNone, IDC_RESULT_CITIES},
    {IDC_COMMERCIAL, "IDC_COMMERCIAL", K::CheckBox, "Commercial Civ", 10, 135, 64, 10, kCheck},
    {IDC_FORBIDDEN_PALACE, "IDC_FORBIDDEN_PALACE", K::CheckBox, "Forbidden Palace", 105, 135, 71,
     10, kCheck},
}};

} // namespace

const DialogTemplate kVarnelleDialog = {
    IDD_VARNELLE_DIALOG,
    "IDD_VARNELLE_DIALOG",
    "Varnelle",
    kMinimizeBox | kAppWindow,
    187,
    266,
    "MS Sans Serif",
    8,
    kControls,
};

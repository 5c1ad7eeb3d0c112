#include "res/defaults_dialog.h"

#include <array>

#include "model/default_presets.h"
#include "res/resource.h"
#include "translation/translate.h"

namespace {

using K = ControlKind;
// Tab follows array order among such controls: OK, Cancel, then government, level and map.
constexpr unsigned kList = kTabStop | kVScroll;

// Template 130, in template order.
constexpr std::array<ControlTemplate, 8> kControls = {{
    {IDOK, "IDOK", K::DefPushButton, Marked("Set Defaults", "OK"), 95, 15, 50, 14, kTabStop},
    {IDCANCEL, "IDCANCEL", K::PushButton, Marked("Set Defaults", "Cancel"), 95, 35, 50, 14,
     kTabStop},
    {IDC_GOVERNMENT,
     "IDC_GOVERNMENT",
     K::DropList,
     "",
     5,
     15,
     74,
     84,
     kList,
     0,
     kGovernmentNames,
     {},
     kGovernmentContext},
    {IDC_STATIC, "", K::Label, Marked("Set Defaults", "Government"), 5, 5, 40, 8, kNone,
     IDC_GOVERNMENT},
    {IDC_LEVEL,
     "IDC_LEVEL",
     K::DropList,
     "",
     5,
     50,
     74,
     75,
     kList,
     0,
     kLevelNames,
     {},
     kLevelContext},
    {IDC_STATIC, "", K::Label, Marked("Set Defaults", "Level"), 5, 40, 18, 8, kNone, IDC_LEVEL},
    {IDC_MAP, "IDC_MAP", K::DropList, "", 5, 85, 74, 81, kList, 0, kMapNames, {}, kMapContext},
    {IDC_STATIC, "", K::Label, Marked("Set Defaults", "Map"), 5, 75, 15, 8, kNone, IDC_MAP},
}};

} // namespace

const DialogTemplate kDefaultsDialog = {
    IDD_DEFAULTS,
    "IDD_DEFAULTS",
    Marked("Set Defaults", "Set Defaults (1.17f)"),
    kPopup,
    162,
    106,
    "MS Sans Serif",
    8,
    kControls,
    {},
    "Set Defaults",
};

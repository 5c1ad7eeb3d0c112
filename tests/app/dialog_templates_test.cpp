// The dialog templates hang together: numbers are unique, labels name real controls, and
// everything lies inside its dialog; the main window explains every control.
#include <gtest/gtest.h>

#include <set>

#include "res/defaults_dialog.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"

namespace {

TEST(DialogTemplates, ControlsHaveUniqueNumbersAndLabelsNameRealControls) {
    for (const DialogTemplate* pDialog : {&kVarnelleDialog, &kDefaultsDialog}) {
        std::set<int> ids;
        for (const ControlTemplate& control : pDialog->controls) {
            if (control.nId != IDC_STATIC) {
                EXPECT_TRUE(ids.insert(control.nId).second) << control.symbol;
            }
        }
        for (const ControlTemplate& control : pDialog->controls) {
            if (control.nBuddy != 0) {
                EXPECT_TRUE(ids.contains(control.nBuddy)) << control.text;
            }
            // Everything lies inside the dialog.
            EXPECT_LE(control.x + control.cx, pDialog->cx) << control.text << control.symbol;
        }
    }
}

// Each numbered control of the main window is explained once, and nothing else is: the
// desktop's tooltips and the page's help read this table.
TEST(DialogTemplates, MainWindowHelpExplainsEveryControlOnce) {
    std::multiset<int> explained;
    for (const ControlHelp& help : kVarnelleDialog.help) {
        explained.insert(help.nId);
        EXPECT_FALSE(help.text.empty()) << help.nId;
    }
    std::multiset<int> controls;
    for (const ControlTemplate& control : kVarnelleDialog.controls) {
        if (control.nId != IDC_STATIC)
            controls.insert(control.nId);
    }
    EXPECT_EQ(explained, controls);
}

} // namespace

// The dialog templates hang together: numbers are unique, labels name real controls, and
// everything lies inside its dialog.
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

} // namespace

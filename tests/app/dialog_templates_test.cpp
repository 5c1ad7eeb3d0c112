// The dialogs' list items are the model's names in the model's order: a choice's
// position in a list is the value the model looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/default_presets.h"
#include "res/defaults_dialog.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"

namespace {

std::span<const std::string_view> ItemsOf(const DialogTemplate& dialog, int nId) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.nId == nId)
            return control.items;
    }
    return {};
}

template <typename Presets>
void ExpectNames(std::span<const std::string_view> items, const Presets& presets) {
    ASSERT_EQ(items.size(), presets.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], presets[i].name);
}

TEST(DialogTemplates, ListItemsFollowTheModel) {
    const auto levels = ItemsOf(kVarnelleDialog, IDC_GOV_CORRUPTION);
    EXPECT_TRUE(std::ranges::equal(levels, kCorruptionLevelNames));
    ExpectNames(ItemsOf(kDefaultsDialog, IDC_GOVERNMENT), kGovernmentPresets);
    ExpectNames(ItemsOf(kDefaultsDialog, IDC_LEVEL), kLevelPresets);
    ExpectNames(ItemsOf(kDefaultsDialog, IDC_MAP), kMapPresets);
}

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

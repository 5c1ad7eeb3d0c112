// The decision panels' words where a number or a mark decides them: one building or more,
// a change too small to show, a mnemonic.
#include <gtest/gtest.h>

#include "planner/panel_text.h"

namespace {

// The title counts 0 and 2 in the plural and only 1 in the singular, so the case turns on the
// number being exactly one, not on its being more than one.
TEST(PanelText, OneBuildingIsSaidAsOne) {
    struct Case {
        int nBuildings;
        const char* title;
    };
    for (const Case& c :
         {Case{0, "Rome: 23 % now, with 0 buildings"}, Case{1, "Rome: 23 % now, with 1 building"},
          Case{2, "Rome: 23 % now, with 2 buildings"}}) {
        CityWhatIf whatIf{};
        whatIf.nTotalNow = 23;
        whatIf.nBuildings = c.nBuildings;
        EXPECT_EQ(planner::WhatIfCityTitle("Rome", whatIf), c.title);
    }
    EXPECT_EQ(planner::WhatIfColumnTip({true, 1}), "The empire as it is, with 1 more building");
    EXPECT_EQ(planner::WhatIfColumnTip({true, 0}), "The empire as it is, with 0 more buildings");
    // The heading gives the count as a bare +3 with no noun, so it has no singular to choose.
    EXPECT_EQ(planner::WhatIfColumnHeading({false, 3}), "no palace +3");
}

TEST(PanelText, ChangeTooSmallToShowHasNoSign) {
    struct Case {
        double change;
        const char* text;
    };
    // At one decimal -0.04 would print as -0.0, so the sign has to follow the rounded value.
    // 0.05001 lies just past the half and rounds up to 0.1.
    for (const Case& c : {Case{-0.04, "0.0"}, Case{0.04, "0.0"}, Case{0.0, "0.0"},
                          Case{0.05001, "+0.1"}, Case{-2.66, "-2.7"}})
        EXPECT_EQ(planner::ChangeText(c.change), c.text) << c.change;
}

TEST(PanelText, MnemonicsLeaveTheirMark) {
    // A single ampersand goes, a doubled one leaves one, and a last one with nothing after it
    // stays.
    EXPECT_EQ(planner::WithoutMnemonic("&Apply Defaults"), "Apply Defaults");
    EXPECT_EQ(planner::WithoutMnemonic("Map si&ze:"), "Map size:");
    EXPECT_EQ(planner::WithoutMnemonic("Fish && Chips&"), "Fish & Chips&");
}

} // namespace

// Numbers as the planner shows them: to a tenth, rounded as a player rounds, with no sign
// on a zero, and the same whatever the C library's locale says.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "planner/number_text.h"
#include "planner/panel_text.h"

namespace {

TEST(NumberText, TenthsRoundHalfAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.0"},     {37.25, "37.3"}, {37.24, "37.2"}, {0.15, "0.2"},       {-1.25, "-1.3"},
        {-0.04, "0.0"}, {-0.05, "-0.1"}, {95, "95.0"},    {100.0 / 3, "33.3"}, {-12.96, "-13.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planner::TenthsText(c.value), c.text) << c.value;
    EXPECT_EQ(planner::NumberText(-3), "-3");
    EXPECT_EQ(planner::PercentText(95), "95\u00a0%");
    EXPECT_EQ(planner::TenthsPercentText(45.66), "45.7\u00a0%");
}

// A desktop program takes the C library's locale from the environment, and a comma locale
// would turn a formatted decimal into "3,0" in one place and not another.
TEST(NumberText, TheDecimalSignIsNotTheCLibrarysLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    const std::string tenths = planner::TenthsText(3);
    const std::string average = planner::AverageText(45.66);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(tenths, "3.0");
    EXPECT_EQ(average, "45.7");
}

} // namespace

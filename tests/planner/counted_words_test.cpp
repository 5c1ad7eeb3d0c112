// Words a count decides, in each language's own plural form: French takes the singular for 0,
// German the plural, and English is as it always was.
#include <gtest/gtest.h>

#include <string>

#include "files/summary_words.h"
#include "planner/map_text.h"
#include "planner/panel_text.h"
#include "planner/summary_text.h"
#include "tests/model/city_at.h"
#include "translation/translate.h"

namespace {

// What an empire of a capital and a city at 95 % loses a turn where the city makes nShields.
std::string ShieldsLost(int nShields) {
    EmpireDocument document;
    document.empire.cities = {City(50, 50, Seat::Capital), City(90, 50)};
    document.empire.cities[1].nShields = nShields;
    document.empire.bHasShields = true;
    EmpireEditor editor;
    editor.SetDocument(document);
    return planner::LossesText(editor);
}

TEST(CountedWords, TakeEachLanguagesPluralForm) {
    const struct {
        const char* language;
        int nCount;
        const char* title;   // the What If panel's city
        const char* tip;     // a What If column's
        const char* founded; // the map's legend
        const char* lost;    // the status line's losses
    } cases[] = {
        {"en", 0, "Rome: 23 % now, with 0 buildings", "The empire as it is, with 0 more buildings",
         "founded with 0 buildings,", "; lost each turn: 0 shields"},
        {"en", 1, "Rome: 23 % now, with 1 building", "The empire as it is, with 1 more building",
         "founded with 1 building,", "; lost each turn: 1 shield"},
        {"en", 2, "Rome: 23 % now, with 2 buildings", "The empire as it is, with 2 more buildings",
         "founded with 2 buildings,", "; lost each turn: 2 shields"},
        {"de", 0, "Rome: 23 % jetzt, mit 0 Gebäuden", "Das Reich, wie es ist, mit 0 Gebäuden mehr",
         "gegründet mit 0 Gebäuden,", "; verloren pro Runde: 0 Schilde"},
        {"de", 1, "Rome: 23 % jetzt, mit 1 Gebäude", "Das Reich, wie es ist, mit 1 Gebäude mehr",
         "gegründet mit 1 Gebäude,", "; verloren pro Runde: 1 Schild"},
        {"de", 2, "Rome: 23 % jetzt, mit 2 Gebäuden", "Das Reich, wie es ist, mit 2 Gebäuden mehr",
         "gegründet mit 2 Gebäuden,", "; verloren pro Runde: 2 Schilde"},
        {"fr", 0, "Rome : 23 % maintenant, avec 0 bâtiment",
         "L'empire tel qu'il est, avec 0 bâtiment de plus", "fondée avec 0 bâtiment,",
         " ; perdu chaque tour : 0 bouclier"},
        {"fr", 1, "Rome : 23 % maintenant, avec 1 bâtiment",
         "L'empire tel qu'il est, avec 1 bâtiment de plus", "fondée avec 1 bâtiment,",
         " ; perdu chaque tour : 1 bouclier"},
        {"fr", 2, "Rome : 23 % maintenant, avec 2 bâtiments",
         "L'empire tel qu'il est, avec 2 bâtiments de plus", "fondée avec 2 bâtiments,",
         " ; perdu chaque tour : 2 boucliers"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ChooseLanguage({c.language}), c.language);
        const std::string where = std::string(c.language) + " " + std::to_string(c.nCount);
        CityWhatIf whatIf{};
        whatIf.nTotalNow = 23;
        whatIf.nBuildings = c.nCount;
        EXPECT_EQ(planner::WhatIfCityTitle("Rome", whatIf), c.title) << where;
        EXPECT_EQ(planner::WhatIfColumnTip({true, c.nCount}), c.tip) << where;
        EXPECT_EQ(MapLegendAssumed(City(0, 0, Seat::None, c.nCount))[0], c.founded) << where;
        // 95 % of 1, 2 and 3 shields, rounded down.
        EXPECT_EQ(ShieldsLost(c.nCount + 1), c.lost) << where;
    }
    ChooseLanguage({});
}

// The cities that share the worst total: a form for one other city and one for more, in the
// planner's status line.
TEST(CountedWords, NameTheCitiesSharingTheWorstTotal) {
    EmpireDocument document;
    document.empire.cities = {City(50, 50, Seat::Capital), City(90, 50), City(10, 50),
                              City(50, 90)};
    const auto worst = [&document](std::size_t nCities) {
        EmpireDocument shown = document;
        shown.empire.cities.resize(nCities);
        EmpireEditor editor;
        editor.SetDocument(shown);
        const std::string summary = planner::SummaryText(
            editor, [](std::size_t nCity) { return "C" + std::to_string(nCity); });
        return summary.substr(summary.find(", "));
    };
    const struct {
        const char* language;
        const char* one;
        const char* two;
    } cases[] = {
        {"en", ", worst C1 and 1 more at 95\u00a0%", ", worst C1 and 2 more at 95\u00a0%"},
        {"fr", ", pire C1 et 1 autre à 95\u00a0%", ", pire C1 et 2 autres à 95\u00a0%"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ChooseLanguage({c.language}), c.language);
        EXPECT_EQ(worst(3), c.one) << c.language;
        EXPECT_EQ(worst(4), c.two) << c.language;
    }
    ChooseLanguage({});
}

} // namespace

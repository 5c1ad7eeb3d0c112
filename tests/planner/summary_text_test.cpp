// The status line's summary of an empire: the mean, the worst city named with how many more
// share its total, and what the empire loses a turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/summary_text.h"
#include "tests/model/city_at.h"

namespace {

// Looked up by a city's place in the document, so a case can hold at most five cities; at() throws
// for a sixth instead of reading past the end.
const std::vector<std::string> kNames = {"Roma", "Antium", "Brundisium", "Capua", "Dertona"};

// The document is given cities but no notes, so the names in the result come from kNames by way of
// the function passed in.
std::string Summary(std::vector<EmpireCity> cities) {
    EmpireDocument document;
    document.empire.cities = std::move(cities);
    EmpireEditor editor;
    editor.SetDocument(document);
    return planner::SummaryText(editor, [](std::size_t nCity) { return kNames.at(nCity); });
}

// The means fit totals of 3 for the capital, 39 for the city at 60, 50 and 95 for the far ones: (3
// + 39 + 95) / 3 = 45.67, shown as 45.7.
TEST(SummaryText, SaysTheMeanTheWorstCitiesAndTheLosses) {
    const struct {
        const char* what;
        std::vector<EmpireCity> cities;
        std::string summary;
    } cases[] = {
        {"one worst",
         {City(50, 50, Seat::Capital), City(60, 50), City(90, 50)},
         "3 cities; corruption: mean 45.7\u00a0%, worst Brundisium (95\u00a0%)"},
        {"two sharing, the first in the file named",
         {City(50, 50, Seat::Capital), City(60, 50), City(90, 50), City(10, 50)},
         "4 cities; corruption: mean 58.0\u00a0%, worst Brundisium and 1 more at 95\u00a0%"},
        {"many sharing",
         {City(50, 50, Seat::Capital), City(90, 50), City(10, 50), City(50, 90), City(50, 10)},
         "5 cities; corruption: mean 76.6\u00a0%, worst Antium and 3 more at 95\u00a0%"},
        {"a capital alone",
         {City(50, 50, Seat::Capital)},
         "1 city; corruption: mean 3.0\u00a0%, worst Roma (3\u00a0%)"},
        {"no capital: nothing to say", {City(50, 50), City(60, 50)}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.cities), c.summary) << c.what;
    // What the empire loses a turn follows where the file gives shields and trade.
    EmpireDocument document;
    document.empire.cities = {City(50, 50, Seat::Capital), City(90, 50)};
    // City 1 is Antium, at 95 %: of 10 shields it loses 9.5, shown as 9, and of 20 trade it loses
    // 19.
    document.empire.cities[1].nShields = 10;
    document.empire.cities[1].nTrade = 20;
    // The cases above leave these two flags alone and expect no words about losses.
    document.empire.bHasShields = document.empire.bHasTrade = true;
    EmpireEditor editor;
    editor.SetDocument(document);
    EXPECT_EQ(planner::SummaryText(editor, [](std::size_t nCity) { return kNames.at(nCity); }),
              "2 cities; corruption: mean 49.0\u00a0%, worst Antium (95\u00a0%); lost each turn: "
              "9 shields and 19 trade");
}

} // namespace

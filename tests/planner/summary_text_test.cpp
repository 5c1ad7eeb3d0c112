// The status line's summary of an empire: the worst city named, and how many more share its
// total when several do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/summary_text.h"
#include "tests/model/city_at.h"

namespace {

const std::vector<std::string> kNames = {"Roma", "Antium", "Brundisium", "Capua", "Dertona"};

std::string Summary(std::vector<EmpireCity> cities) {
    EmpireDocument document;
    document.empire.cities = std::move(cities);
    EmpireEditor editor;
    editor.SetDocument(document);
    return planner::SummaryText(editor, [](std::size_t nCity) { return kNames.at(nCity); });
}

TEST(SummaryText, TheWorstCityIsNamedWithHowManyMoreShareItsTotal) {
    const struct {
        const char* what;
        std::vector<EmpireCity> cities;
        std::string summary;
    } cases[] = {
        {"one worst",
         {City(50, 50, Seat::Capital), City(60, 50), City(90, 50)},
         "3 cities; corruption: sum 137 %, mean 45.7 %, worst Brundisium (95 %)"},
        {"two sharing, the first in the file named",
         {City(50, 50, Seat::Capital), City(60, 50), City(90, 50), City(10, 50)},
         "4 cities; corruption: sum 232 %, mean 58.0 %, worst Brundisium and 1 more at 95 %"},
        {"many sharing",
         {City(50, 50, Seat::Capital), City(90, 50), City(10, 50), City(50, 90), City(50, 10)},
         "5 cities; corruption: sum 383 %, mean 76.6 %, worst Antium and 3 more at 95 %"},
        {"a capital alone",
         {City(50, 50, Seat::Capital)},
         "1 city; corruption: sum 3 %, mean 3.0 %, worst Roma (3 %)"},
        {"no capital: nothing to say", {City(50, 50), City(60, 50)}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.cities), c.summary) << c.what;
}

} // namespace

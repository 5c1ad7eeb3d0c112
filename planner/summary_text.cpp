/*
 * Puts the corruption of the whole empire into one status line. SummaryText takes the editor's
 * standings through Summarize, then lets LossesText append what the shields and trade lose; both
 * give an empty text until the calculation is worked out. The worst city's name comes from the
 * caller's function, which is not called when there is no such city.
 */
#include "planner/summary_text.h"

#include <cmath>

#include "model/corruption_losses.h"
#include "model/empire_decisions.h"
#include "planner/planner_words.h"

namespace {

// One decimal and a point whatever the locale, as the window has always shown the mean
// (never negative).
std::string OneDecimal(double value) {
    // Rounded to whole tenths first, so a carry reaches the units: 9.96 gives 100 tenths, then 10
    // and 0, shown as 10.0.
    const long long nTenths = std::llround(value * 10);
    return std::to_string(nTenths / 10) + "." + std::to_string(nTenths % 10);
}

} // namespace

namespace planner {

std::string SummaryText(const EmpireEditor& editor,
                        const std::function<std::string(std::size_t nCity)>& cityName) {
    const EmpireCalculation& calculation = editor.Calculation();
    if (!calculation.IsWorkedOut())
        return {};
    const EmpireSummary summary = Summarize(calculation.Standings());
    const std::string cities = summary.nCities == 1
                                   ? Words("1 city")
                                   : Words("%1 cities", {std::to_string(summary.nCities)});
    std::string text = Words("%1; corruption: sum %2 %, mean %3 %",
                             {cities, std::to_string(summary.nSumTotal), OneDecimal(summary.mean)});
    if (summary.nWorstCity != kNoCity)
        text += Words(", worst %1 (%2 %)",
                      {cityName(summary.nWorstCity),
                       std::to_string(calculation.Standings()[summary.nWorstCity].results.nTotal)});
    return text + LossesText(editor);
}

std::string LossesText(const EmpireEditor& editor) {
    const Empire& empire = editor.GetEmpire();
    if (!editor.Calculation().IsWorkedOut() || (!empire.bHasShields && !empire.bHasTrade))
        return {};
    // Both sums are worked out, then a kind the empire's file does not give is left out rather
    // than shown as a loss of 0.
    const CorruptionLosses lost = SumOfLosses(LossesOf(empire, editor.Calculation().Standings()));
    const std::string shields = Words("%1 shields", {std::to_string(lost.nLostShields)});
    const std::string trade = Words("%1 trade", {std::to_string(lost.nLostTrade)});
    const std::string parts = !empire.bHasTrade     ? shields
                              : !empire.bHasShields ? trade
                                                    : Words("%1 and %2", {shields, trade});
    return Words("; lost each turn: %1", {parts});
}

} // namespace planner

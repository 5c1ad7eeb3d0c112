#include "planner/summary_text.h"

#include <string>

#include "files/summary_words.h"
#include "model/corruption_losses.h"
#include "model/empire_decisions.h"
#include "planner/number_text.h"
#include "planner/planner_words.h"
#include "translation/translate.h"

namespace planner {

std::string SummaryText(const EmpireEditor& editor,
                        const std::function<std::string(std::size_t nCity)>& cityName) {
    const EmpireCalculation& calculation = editor.Calculation();
    if (!calculation.IsWorkedOut())
        return {};
    const EmpireSummary summary = Summarize(calculation.Standings());
    const std::string cities =
        WordsPlural("%1 city", "%1 cities", summary.nCities, {NumberText(summary.nCities)});
    // A sum of percentages is no quantity a player uses: the mean and the worst city say how
    // the empire stands, and the losses what it costs.
    std::string text = Words("%1; corruption: mean %2", {cities, TenthsPercentText(summary.mean)});
    if (summary.nWorstCity != kNoCity) {
        const std::string name = cityName(summary.nWorstCity);
        const std::string total =
            PercentText(calculation.Standings()[summary.nWorstCity].results.nTotal);
        // With many cities at the cap the first of them alone would hide the rest.
        if (summary.nAlsoWorst == 0)
            text += Words(PLANNER_WORDS(", worst %1 (%2)"), {name, total});
        else
            text += Words(PLANNER_WORDS(", worst %1"),
                          {SharedWorstText(name, summary.nAlsoWorst, total)});
    }
    return text + LossesText(editor);
}

std::string LossesText(const EmpireEditor& editor) {
    const Empire& empire = editor.GetEmpire();
    if (!editor.Calculation().IsWorkedOut() || (!empire.bHasShields && !empire.bHasTrade))
        return {};
    const CorruptionLosses lost = SumOfLosses(LossesOf(empire, editor.Calculation().Standings()));
    const std::string shields =
        WordsPlural("%1 shield", "%1 shields", lost.nLostShields, {NumberText(lost.nLostShields)});
    // Players write "1 trade" as they write "5 trade"; another language may not.
    const std::string trade =
        WordsPlural("%1 trade", "%1 trade", lost.nLostTrade, {NumberText(lost.nLostTrade)});
    const std::string parts = !empire.bHasTrade     ? shields
                              : !empire.bHasShields ? trade
                                                    : Words("%1 and %2", {shields, trade});
    return Words("; lost each turn: %1", {parts});
}

} // namespace planner

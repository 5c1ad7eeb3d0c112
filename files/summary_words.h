#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a summary names the empire's worst city where other cities share its total, in the
// same words in the planner's status line ("worst Brundisium and 2 more at 95 %") and in
// varnelle-calc --summary ("worst: line 5 at 78,24 and 2 more at 95 %"). The words for
// nOthers (one or more) other cities: %1 is the city, %2 the count, %3 the total with its
// sign, as the view writes a percentage. A view with translations takes them from
// TranslatedSharedWorstWords, in kSummaryContext with a form for each count.
inline constexpr std::string_view kSummaryContext = "summary";
std::string_view SharedWorstWords(std::size_t nOthers);
std::string_view TranslatedSharedWorstWords(std::size_t nOthers);

// SharedWorstWords as they are written, filled with the city, the count and the total.
std::string SharedWorstText(std::string_view city, std::size_t nOthers, int nTotal);

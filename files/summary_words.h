#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a summary names the empire's worst city where other cities share its total, in the
// same words in the planner's status line ("worst Brundisium and 2 more at 95 %") and in
// varnelle-calc --summary ("worst: line 5 at 78,24 and 2 more at 95 %"): the city, the
// number of others (one or more) and the total with its sign, as the view writes a
// percentage, in the chosen language with its plural forms.
std::string SharedWorstText(std::string_view city, std::size_t nOthers, std::string_view total);

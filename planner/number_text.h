#pragma once

#include <concepts>
#include <string>

// Every number the planner shows, written in one place, with the language's decimal sign that
// varnelle-calc's reports take too (DecimalSign). Files, links and an editor's text are data,
// written the same in every language: they do not come through here.

namespace planner {

// A whole number, of any type, so that a count is written without a cast: "16", "-3".
template <std::integral Whole> std::string NumberText(Whole nValue) {
    return std::to_string(nValue);
}
// To a tenth, half a tenth away from zero: "37.5", "-1.3"; never "-0.0".
std::string TenthsText(double value);
// A percentage, its sign kept on the number's line where the text wraps: "95 %".
std::string PercentText(long long nValue);
std::string TenthsPercentText(double value);

} // namespace planner

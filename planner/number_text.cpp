#include "planner/number_text.h"

#include <cmath>
#include <cstdlib>

#include "translation/decimal_sign.h"

namespace {

// A no-break space, which a wrapped line never breaks at.
constexpr const char* kPercentSign = "\u00a0%";

} // namespace

namespace planner {

std::string TenthsText(double value) {
    // Whole tenths, not printf, whose decimal sign would be the C locale's of the moment.
    const long long nTenths = std::llround(value * 10);
    const long long nWhole = std::llabs(nTenths) / 10;
    return (nTenths < 0 ? "-" : "") + NumberText(nWhole) + std::string(DecimalSign()) +
           NumberText(std::llabs(nTenths) % 10);
}

std::string PercentText(long long nValue) {
    return NumberText(nValue) + kPercentSign;
}

std::string TenthsPercentText(double value) {
    return TenthsText(value) + kPercentSign;
}

} // namespace planner

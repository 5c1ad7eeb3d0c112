/*
 * Runs a table of texts through ScanInteger and checks both its answer and what it leaves in the
 * caller's integer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "model/integer_scan.h"

namespace {

struct Case {
    std::string text;
    std::optional<int> expected; // nothing: "Please enter an integer."
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// the quotes make blank and empty texts visible in a failure.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScanIntegerTable : public testing::TestWithParam<Case> {};

TEST_P(ScanIntegerTable, ReadsLikeTheWindow) {
    // A start value that no case expects: a success that stores nothing, or a failure that stores
    // something such as 0, shows up below.
    int nValue = 12345;
    const bool bScanned = ScanInteger(GetParam().text, nValue);
    ASSERT_EQ(bScanned, GetParam().expected.has_value());
    EXPECT_EQ(nValue, GetParam().expected.value_or(12345)); // untouched on failure
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// At the cut, 62 blanks put the 5 in 63rd place, where it is read; one more blank pushes it out
// and leaves only blanks, which are refused.
INSTANTIATE_TEST_SUITE_P(
    IntegerScan, ScanIntegerTable,
    testing::Values(Case{"", std::nullopt}, Case{"   ", std::nullopt}, Case{"-", std::nullopt},
                    Case{"+ 5", std::nullopt}, Case{"abc12", std::nullopt},
                    Case{"--5", std::nullopt}, Case{"0", 0}, Case{"42", 42}, Case{"007", 7},
                    Case{"-0", 0}, Case{"+15", 15}, Case{" \t\n\v\f\r-7", -7}, Case{"12abc", 12},
                    Case{"3 4", 3}, Case{"1000", 1000}, Case{"2147483647", kMax},
                    Case{"-2147483648", kMin},
                    // Beyond 32 bits the value saturates rather than wrapping.
                    Case{"2147483648", kMax}, Case{"99999999999", kMax}, Case{"-2147483649", kMin},
                    Case{std::string(200, '9'), kMax}, Case{"-" + std::string(62, '9'), kMin},
                    // Only the first 63 characters count.
                    Case{std::string(62, ' ') + "5", 5},
                    Case{std::string(63, ' ') + "5", std::nullopt},
                    Case{std::string(62, '0') + "12", 1}));

} // namespace

/*
 * Reads a decimal integer at the start of a text, after optional white space and one sign,
 * stopping at the first non-digit. Values beyond int are clamped to its bounds; without a digit
 * the output stays untouched.
 */
#include "model/integer_scan.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t kMaxScanned = 63;

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

} // namespace

bool ScanInteger(std::string_view text, int& nValue) {
    return ScanIntegerLength(text, nValue) != 0;
}

std::size_t ScanIntegerLength(std::string_view text, int& nValue) {
    // Leading white space uses up this limit too.
    text = text.substr(0, kMaxScanned);
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || !IsDigit(text[i]))
        return 0;

    // Past 2^31 the exact value no longer matters: only that it is beyond the bound.
    constexpr std::int64_t kBeyond = std::int64_t{1} << 31;
    std::int64_t nMagnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Growth stops once past the bound, so 64 bits cannot overflow, yet later digits are still
        // consumed and counted.
        if (nMagnitude <= kBeyond)
            nMagnitude = nMagnitude * 10 + (text[i] - '0');
    }
    const std::int64_t nSigned = bNegative ? -nMagnitude : nMagnitude;
    if (nSigned > std::numeric_limits<int>::max())
        nValue = std::numeric_limits<int>::max();
    else if (nSigned < std::numeric_limits<int>::min())
        nValue = std::numeric_limits<int>::min();
    else
        nValue = static_cast<int>(nSigned);
    // Counts white space and sign too: " -12x" gives 4.
    return i;
}

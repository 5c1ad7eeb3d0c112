#pragma once

#include <cstddef>
#include <string_view>

// Reads a signed decimal integer the way the window reads its boxes: at most the first
// 63 characters, leading white space skipped, an optional sign, then the digits up to the
// first other character; the rest is ignored. Returns false when there is no digit.
// A number beyond 32 bits saturates at the nearest bound, so it is refused by any range
// check and never wraps into a different, plausible value.
bool ScanInteger(std::string_view text, int& nValue);

// The same, and how many characters of the text the number took, blanks and sign included:
// 0 when there is no digit (nValue untouched). A caller that wants nothing after the number
// compares it with the text's length.
std::size_t ScanIntegerLength(std::string_view text, int& nValue);

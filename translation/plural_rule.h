#pragma once

#include <cstdint>
#include <string_view>

// The form a count takes under a catalogue's plural rule: the C expression of its header's
// "plural=" (n != 1, n > 1, the three forms of Slavic languages). A rule that does not parse
// gives 0, the first form.
std::uint64_t PluralIndex(std::string_view rule, std::uint64_t n);

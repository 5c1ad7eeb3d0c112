#pragma once

#include <algorithm>
#include <string_view>

// Letters compared without regard to case. Every name the program matches (columns, levels,
// presets) is ASCII; other bytes compare as they are, whatever the locale.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

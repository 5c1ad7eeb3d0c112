#pragma once

#include <string>
#include <string_view>

// Text crosses between the program, which speaks UTF-8, and Windows, which speaks UTF-16.
// Bytes that are not UTF-8 become U+FFFD, as do unpaired surrogates on the way back.
std::wstring Widened(std::string_view text);
std::string Narrowed(std::wstring_view text);

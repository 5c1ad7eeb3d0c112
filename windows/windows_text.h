#pragma once

#include <string>
#include <string_view>
#include <vector>

// What both Windows programs (the calculator window and varnelle-calc) ask of Windows in
// text. Text crosses between the programs, which speak UTF-8, and Windows, which speaks
// UTF-16: bytes that are not UTF-8 become U+FFFD, as do unpaired surrogates on the way back.
std::wstring Widened(std::string_view text);
std::string Narrowed(std::wstring_view text);

// The user's display languages as Windows lists them, most wanted first ("de-DE", ...);
// empty where Windows names none.
std::vector<std::string> DisplayLanguages();

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The encodings an empire file may be in. Spreadsheets on Windows save CSV in the system's
// code page, Windows-1252 in western Europe, rather than UTF-8: a file that is not UTF-8 is
// read as that, and written back in it, so that the spreadsheet reads its own file again.
enum class TextEncoding { Utf8, Windows1252 };

// The encoding as players know it: "UTF-8", "Windows-1252".
std::string_view EncodingName(TextEncoding encoding);

// The character as UTF-8.
std::string Utf8Of(char32_t character);

// Whether the bytes are well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 text as UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become U+0081 and so on, so that every byte comes back as it was.
std::string DecodeWindows1252(std::string_view bytes);

// UTF-8 text in Windows-1252, or nothing where a character has no byte there.
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The first character of the UTF-8 text that the encoding cannot hold, or nothing. A byte
// that is not UTF-8 counts as U+FFFD, which no single-byte code page holds.
std::optional<char32_t> FirstUnwritable(std::string_view utf8, TextEncoding encoding);

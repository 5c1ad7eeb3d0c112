// The encodings of an empire file: which bytes are UTF-8, and Windows-1252 both ways.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/text_encoding.h"

namespace {

TEST(TextEncoding, TellsWellFormedUtf8FromTheRest) {
    for (const char* good :
         {"", "plain ASCII, long enough for a word or two", "K\xC3\xB6ln", "\xE2\x82\xAC",
          "\xF0\x9F\x8F\xB0", "\xF4\x8F\xBF\xBF", "\xEF\xBB\xBF"})
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    for (const char* bad :
         {"K\xF6ln", "\x80", "\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
          "\xF8\x88\x80\x80\x80", "abcdefgh\xFFijklmnop", "\xE2\x82"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

// Every byte has its character, the five undefined ones included, and comes back as it was.
TEST(TextEncoding, EveryByteOfWindows1252ComesBackAsItWas) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    const std::string text = DecodeWindows1252(bytes);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(EncodeWindows1252(text), bytes);
    EXPECT_EQ(FirstUnwritable(text, TextEncoding::Windows1252), std::nullopt);
    EXPECT_EQ(DecodeWindows1252("\x80\x81\x9F\xF6"), "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\xB6");
}

TEST(TextEncoding, NamesTheFirstCharacterAnEncodingCannotHold) {
    // "Łódź" in Windows-1252 stops at its first letter; UTF-8 holds anything well formed.
    EXPECT_EQ(FirstUnwritable("\xC5\x81\xC3\xB3"
                              "d\xC5\xBA",
                              TextEncoding::Windows1252),
              U'\u0141');
    EXPECT_EQ(
        FirstUnwritable("K\xC3\xB6ln \xE2\x82\xAC \xF0\x9F\x8F\xB0", TextEncoding::Windows1252),
        U'\U0001F3F0');
    EXPECT_EQ(FirstUnwritable("\xC2\x80", TextEncoding::Windows1252), U'\u0080');
    EXPECT_EQ(FirstUnwritable("\xF0\x9F\x8F\xB0", TextEncoding::Utf8), std::nullopt);
    EXPECT_EQ(FirstUnwritable("K\xF6ln", TextEncoding::Utf8), U'\uFFFD');
    EXPECT_EQ(EncodeWindows1252("\xC5\x81"), std::nullopt);
    EXPECT_EQ(Utf8Of(U'\u0141'), "\xC5\x81");
}

} // namespace

/*
 * Converts text between UTF-8 and Windows-1252 and finds what either cannot hold. UTF-8 is read
 * through NextCharacter, whose length 0 marks a malformed byte: each caller must stop there, since
 * adding 0 to its position would loop forever. UTF-8 is written through AppendUtf8. kHigh1252
 * serves both directions, indexed when decoding and searched when encoding.
 */
#include "files/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

// The characters of bytes 0x80 to 0x9F; the others are their own code points.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte takes the top bits and each further byte six more: U+20AC becomes E2 82 AC.
// Nothing is checked here, so a surrogate or a value beyond U+10FFFF would come out as malformed
// UTF-8.
void AppendUtf8(std::string& text, char32_t ch) {
    const auto byte = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
    if (ch < 0x80) {
        byte(ch);
    } else if (ch < 0x800) {
        byte(0xC0 | (ch >> 6));
        byte(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        byte(0xE0 | (ch >> 12));
        byte(0x80 | ((ch >> 6) & 0x3F));
        byte(0x80 | (ch & 0x3F));
    } else {
        byte(0xF0 | (ch >> 18));
        byte(0x80 | ((ch >> 12) & 0x3F));
        byte(0x80 | ((ch >> 6) & 0x3F));
        byte(0x80 | (ch & 0x3F));
    }
}

// The character that starts at text[nPos] and its length in bytes; a byte that starts no
// well-formed character is U+FFFD of length 0.
std::pair<char32_t, std::size_t> NextCharacter(std::string_view text, std::size_t nPos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = at(nPos);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t nLength = 0;
    char32_t ch = 0;
    char32_t least = 0; // the smallest character of that length, against overlong forms
    // C0 and C1 could only begin overlong forms, and 80 to BF only continue a character, so none
    // of them is a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
        ch = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        ch = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        ch = lead & 0x07;
        least = 0x10000;
    } else {
        return {kReplacement, 0};
    }
    // A character cut off by the end of the text is malformed; the loop below may then read
    // nLength bytes unchecked.
    if (text.size() - nPos < nLength)
        return {kReplacement, 0};
    for (std::size_t i = 1; i < nLength; ++i) {
        const unsigned next = at(nPos + i);
        if ((next & 0xC0) != 0x80)
            return {kReplacement, 0};
        ch = (ch << 6) | (next & 0x3F);
    }
    // Some sequences pass the byte checks and fail only here: E0 80 80 gives 0, below 0x800; ED A0
    // 80 gives the surrogate U+D800; F4 90 80 80 gives 0x110000.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return {kReplacement, 0};
    return {ch, nLength};
}

// The Windows-1252 byte of a character, or nothing.
std::optional<unsigned char> ByteOf1252(char32_t ch) {
    // U+0080 to U+009F are left to the table: U+0081 stands there at index 1 and gives 0x81, while
    // U+0080 is absent and has no byte.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i) {
        if (kHigh1252[i] == ch)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

std::string Utf8Of(char32_t character) {
    std::string text;
    AppendUtf8(text, character);
    return text;
}

std::string_view EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Windows1252 ? "Windows-1252" : "UTF-8";
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, most of any file, a word at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < 8; ++k)
                word |= std::uint64_t{static_cast<unsigned char>(bytes[i + k])} << (8 * k);
            // A byte of 0x80 or more has its top bit set; NextCharacter then steps through until
            // the next eight bytes are all ASCII.
            if ((word & 0x8080808080808080ull) != 0)
                break;
            i += 8;
        }
        if (i == bytes.size())
            break;
        const std::size_t nLength = NextCharacter(bytes, i).second;
        if (nLength == 0)
            return false;
        i += nLength;
    }
    return true;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string text;
    // The extra eighth only spares reallocations and is no limit: the single byte 0x80 grows to
    // three.
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            text.push_back(byte);
        else
            AppendUtf8(text, value < 0xA0 ? char32_t{kHigh1252[value - 0x80]} : char32_t{value});
    }
    return text;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            bytes.push_back(utf8[i++]);
            continue;
        }
        const auto [ch, nLength] = NextCharacter(utf8, i);
        // One malformed byte or character without a 1252 byte refuses the whole text, so no
        // partial result gets out.
        const std::optional<unsigned char> byte = nLength == 0 ? std::nullopt : ByteOf1252(ch);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        i += nLength;
    }
    return bytes;
}

std::optional<char32_t> FirstUnwritable(std::string_view utf8, TextEncoding encoding) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [ch, nLength] = NextCharacter(utf8, i);
        if (nLength == 0)
            return kReplacement;
        // UTF-8 holds every well-formed character, so there only a malformed byte ends the search
        // early.
        if (encoding == TextEncoding::Windows1252 && !ByteOf1252(ch))
            return ch;
        i += nLength;
    }
    return std::nullopt;
}

/*
 * Makes arbitrary input bytes presentable inside messages: printable ASCII and well-formed UTF-8
 * pass through, while control characters and stray bytes become backslash escapes. QuotedText and
 * ShownBare cut the raw text first and escape what is left, so their note counts raw bytes and the
 * text shown can be longer than the limit.
 */
#include "message_text.h"

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0. Overlong forms,
// surrogates and code points above U+10FFFF are not well-formed.
std::size_t Utf8SequenceLength(std::string_view text) {
    // text must not be empty, since byte(0) is read at once; both callers stop before the end of
    // their text.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t nLength = 0;
    unsigned char nLow = 0x80, nHigh = 0xBF; // the range of the second byte
    // Leads 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // be a surrogate.
        nLow = lead == 0xE0 ? 0xA0 : 0x80;
        nHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        nLow = lead == 0xF0 ? 0x90 : 0x80;
        nHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut off by the end of text is refused before
    // its missing bytes are read.
    if (text.size() < nLength || byte(1) < nLow || byte(1) > nHigh)
        return 0;
    for (std::size_t i = 2; i < nLength; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return nLength;
}

// The C1 control characters U+0080 to U+009F act on terminals as escape sequences do.
bool IsC1Control(std::string_view sequence) {
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
           static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

void AppendHexByte(std::string& out, unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    out.append("\\x");
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 15]);
}

// Where to cut text so that no more than nMax bytes are kept and no UTF-8 character is
// split.
std::size_t CutPoint(std::string_view text, std::size_t nMax) {
    std::size_t nCut = 0;
    while (nCut < text.size()) {
        const std::size_t nSequence = Utf8SequenceLength(text.substr(nCut));
        const std::size_t nStep = nSequence == 0 ? 1 : nSequence;
        // With nMax 5, four ASCII letters and a two-byte character give a cut at 4, since 4 + 2
        // passes the limit. A malformed byte counts as one.
        if (nCut + nStep > nMax)
            break;
        nCut += nStep;
    }
    return nCut;
}

std::string CutNote(std::size_t nShown, std::size_t nWhole) {
    return Joined(
        {" (the first ", std::to_string(nShown), " of ", std::to_string(nWhole), " bytes)"});
}

} // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            // Doubled, so that a backslash and an n in the input do not look like an escaped
            // newline.
            if (byte == '\\')
                out.push_back('\\');
            out.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        if (byte >= 0x80) {
            const std::size_t nSequence = Utf8SequenceLength(text.substr(i));
            // A C1 control is refused here and escaped byte by byte below: 0xC2 0x85 comes out as
            // \xc2\x85, the second byte being malformed on its own.
            if (nSequence > 0 && !IsC1Control(text.substr(i, nSequence))) {
                out.append(text.substr(i, nSequence));
                i += nSequence;
                continue;
            }
        }
        switch (byte) {
        case '\0':
            out.append("\\0");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        default:
            AppendHexByte(out, byte);
        }
        ++i;
    }
    return out;
}

std::string QuotedText(std::string_view text) {
    const std::size_t nCut = CutPoint(text, kMaxQuoted);
    if (nCut == text.size())
        return Joined({"\"", VisibleText(text), "\""});
    return Joined({"\"", VisibleText(text.substr(0, nCut)), "...\"", CutNote(nCut, text.size())});
}

std::string ShownBare(std::string_view digits) {
    const std::size_t nCut = CutPoint(digits, kMaxQuoted);
    if (nCut == digits.size())
        return VisibleText(digits);
    return Joined({VisibleText(digits.substr(0, nCut)), "...", CutNote(nCut, digits.size())});
}

std::string Joined(std::initializer_list<std::string_view> parts) {
    // The sizes are added up first so that the string is allocated at most once.
    std::size_t nSize = 0;
    for (std::string_view part : parts)
        nSize += part.size();
    std::string joined;
    joined.reserve(nSize);
    for (std::string_view part : parts)
        joined.append(part);
    return joined;
}

std::string Counted(std::size_t nCount, std::string_view singular, std::string_view plural) {
    return Joined({std::to_string(nCount), " ", nCount == 1 ? singular : plural});
}

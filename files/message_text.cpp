/*
 * Turns arbitrary text into something a message can show, and puts the messages together. Quoted
 * text goes through two steps: CutPoint limits it by its raw bytes, then VisibleText escapes what
 * is left, walking it by UTF-8 sequences that Utf8SequenceLength has found well-formed. The
 * wording is translated first and has its %1 slots filled afterwards, so a translation may put the
 * values in another order. Joined then strings the finished pieces into one message.
 */
#include "files/message_text.h"

#include <algorithm>
#include <iterator>

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Characters that show nothing, or show as a plain space, yet change what a text is or how
// it is laid out: the spaces other than U+0020, the line and paragraph separators, the format
// characters (a right-to-left override, a byte-order mark) and the other default-ignorable
// ones (joiners, variation selectors, fillers, tags). Sorted, none overlapping.
constexpr CodePointRange kInvisible[] = {
    {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
    {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};
static_assert(std::is_sorted(std::begin(kInvisible), std::end(kInvisible),
                             [](const CodePointRange& a, const CodePointRange& b) {
                                 return a.last < b.first;
                             }));

bool IsInvisible(char32_t codePoint) {
    // Finds the first range that does not end before the code point, the only one that can hold
    // it. U+200B lands in 2000-200F and is inside; U+2010 lands in 2028-202F, which starts after
    // it, so it is visible. Past the last range there is nothing to look at, hence the test for
    // the end first.
    const auto* range =
        std::lower_bound(std::begin(kInvisible), std::end(kInvisible), codePoint,
                         [](const CodePointRange& r, char32_t c) { return r.last < c; });
    return range != std::end(kInvisible) && range->first <= codePoint;
}

// The code point of a well-formed UTF-8 sequence.
char32_t DecodeUtf8(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    // Indexed by the sequence's length, 1 to 4: the bits of the lead byte that belong to the code
    // point. For C3 A9, C3 & 1F gives 3, and 3 << 6 | 29 (hex) gives U+00E9.
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = byte(0) & kLeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    return codePoint;
}

// \u202E, or \U000E0001 beyond the first plane.
void AppendCodePoint(std::string& out, char32_t codePoint) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const int nDigits = codePoint > 0xFFFF ? 8 : 4;
    out.append(codePoint > 0xFFFF ? "\\U" : "\\u");
    // The shift must be signed, as the loop ends when it drops below 0. For U+202E it runs 12, 8,
    // 4, 0 and picks 2, 0, 2, E.
    for (int nShift = (nDigits - 1) * 4; nShift >= 0; nShift -= 4)
        out.push_back(kDigits[(codePoint >> nShift) & 15]);
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0. Overlong forms,
// surrogates and code points above U+10FFFF are not well-formed.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The text must not be empty, as its first byte is read unchecked. An ASCII byte gives 0 too:
    // CutPoint steps one byte either way, and VisibleText asks only about bytes from 0x80 up.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t nLength = 0;
    unsigned char nLow = 0x80, nHigh = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        // E0 followed by less than A0 would be an overlong form of a code point below U+0800, and
        // ED followed by A0 or more a surrogate.
        nLow = lead == 0xE0 ? 0xA0 : 0x80;
        nHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        // F0 followed by less than 90 would be overlong, below U+10000; F4 followed by 90 or more
        // would lie above U+10FFFF.
        nLow = lead == 0xF0 ? 0x90 : 0x80;
        nHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut off by the end of the text is not read past
    // it.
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
    // In UTF-8 these are C2 80 to C2 9F. The lower bound needs no test, as the sequence is already
    // known to be well-formed.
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
        // A byte that starts no well-formed sequence counts as one character, so the loop always
        // moves on.
        const std::size_t nStep = nSequence == 0 ? 1 : nSequence;
        // With 39 ASCII letters and then a two-byte letter, 39 + 2 is over 40, so the cut is at
        // 39. Stopping here also spares scanning the rest of a huge text.
        if (nCut + nStep > nMax)
            break;
        nCut += nStep;
    }
    return nCut;
}

std::string CutNote(std::size_t nShown, std::size_t nWhole) {
    return FileMessage(Marked("file", " (the first %1 of %2 bytes)"),
                       {std::to_string(nShown), std::to_string(nWhole)});
}

} // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            // Doubled, so that a backslash and an n in the text show as \\n and cannot be taken
            // for a line feed, shown as \n.
            if (byte == '\\')
                out.push_back('\\');
            out.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        if (byte >= 0x80) {
            const std::size_t nSequence = Utf8SequenceLength(text.substr(i));
            const std::string_view sequence = text.substr(i, nSequence);
            // A C1 control falls through to the switch like a malformed byte, and its two bytes
            // are written in turn: U+009B becomes \xc2\x9b.
            if (nSequence > 0 && !IsC1Control(sequence)) {
                const char32_t codePoint = DecodeUtf8(sequence);
                if (IsInvisible(codePoint))
                    AppendCodePoint(out, codePoint);
                else
                    out.append(sequence);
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
    // Cut before escaping, so that no escape is split and the note counts the bytes of the text
    // itself. What is shown can therefore be longer than kMaxQuoted: 40 escape bytes take 160
    // characters.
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
    // Summed first so that the string is allocated once.
    std::size_t nSize = 0;
    for (std::string_view part : parts)
        nSize += part.size();
    std::string joined;
    joined.reserve(nSize);
    for (std::string_view part : parts)
        joined.append(part);
    return joined;
}

// The views may point into temporary strings made in the caller's argument list: those live until
// the call's full expression ends, and the result is a string of its own.
std::string FileMessage(std::string_view message, std::initializer_list<std::string_view> values) {
    return FilledIn(Translate("file", message), values);
}

std::string AtLine(long long nLine) {
    return FileMessage(Marked("file", "line %1: "), {std::to_string(nLine)});
}

std::string AtCell(long long nLine, std::string_view column) {
    return FileMessage(Marked("file", "line %1, column %2: "), {std::to_string(nLine), column});
}

std::string AtCells(long long nLine, std::string_view column, std::string_view otherColumn) {
    return FileMessage(Marked("file", "line %1, columns %2 and %3: "),
                       {std::to_string(nLine), column, otherColumn});
}

std::string RaggedRow(long long nLine, std::size_t nCells, std::size_t nColumns) {
    return Joined(
        {AtLine(nLine),
         FileMessage(Marked("file", "%1, but the header names %2"),
                     {FilledIn(TranslatePlural("file", "%1 cell", "%1 cells", nCells),
                               {std::to_string(nCells)}),
                      FilledIn(TranslatePlural("file", "%1 column", "%1 columns", nColumns),
                               {std::to_string(nColumns)})})});
}

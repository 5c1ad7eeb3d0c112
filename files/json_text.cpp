/*
 * Builds JSON by appending to one string, with a single flag in place of a stack of open brackets.
 * Whatever starts an item first writes a comma if a value came last, then sets the flag for what
 * follows it. Nesting and the pairing of keys with values are not checked, so valid JSON depends
 * on the order of the caller's calls.
 */
#include "files/json_text.h"

#include <cmath>
#include <cstdio>

JsonText& JsonText::BeginObject() {
    return Open('{');
}

JsonText& JsonText::EndObject() {
    return Close('}');
}

JsonText& JsonText::BeginArray() {
    return Open('[');
}

JsonText& JsonText::EndArray() {
    return Close(']');
}

// Clearing the flag keeps a comma from the first item inside.
JsonText& JsonText::Open(char bracket) {
    Separate();
    m_text += bracket;
    m_bAfterValue = false;
    return *this;
}

// A closed container counts as a value, even an empty one: [[],1] gets its comma here.
JsonText& JsonText::Close(char bracket) {
    m_text += bracket;
    m_bAfterValue = true;
    return *this;
}

JsonText& JsonText::Key(std::string_view key) {
    Separate();
    Quote(key);
    m_text += ':';
    m_bAfterValue = false;
    return *this;
}

JsonText& JsonText::Value(std::string_view text) {
    Separate();
    Quote(text);
    m_bAfterValue = true;
    return *this;
}

// Whole numbers as integers; others as many digits as tell the double apart; what JSON cannot
// hold (infinities, not a number) as null.
JsonText& JsonText::Value(double number) {
    Separate();
    char digits[32];
    // Below 2^53 the cast to long long cannot overflow; 1e300, though whole, takes the %.17g
    // branch.
    if (!std::isfinite(number))
        m_text += "null";
    else if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0)
        m_text.append(digits, static_cast<std::size_t>(std::snprintf(
                                  digits, sizeof digits, "%lld", static_cast<long long>(number))));
    else
        m_text.append(digits, static_cast<std::size_t>(
                                  std::snprintf(digits, sizeof digits, "%.17g", number)));
    m_bAfterValue = true;
    return *this;
}

JsonText& JsonText::Value(bool b) {
    Separate();
    m_text += b ? "true" : "false";
    m_bAfterValue = true;
    return *this;
}

void JsonText::Separate() {
    if (m_bAfterValue)
        m_text += ',';
}

// The text's bytes as they are (UTF-8), but for what a JSON string must escape.
void JsonText::Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    m_text += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (u < 0x20) {
            m_text += "\\u00";
            m_text += kHex[u >> 4];
            m_text += kHex[u & 15];
        } else {
            m_text += c;
        }
    }
    m_text += '"';
}

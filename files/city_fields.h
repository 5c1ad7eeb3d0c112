#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "files/ascii_case.h"
#include "files/message_text.h"
#include "model/corruption_computation.h"
#include "model/record_fields.h"

// One record input as the command line knows it: the model's field, with its name as the
// CSV column and its range, and the option that sets it alone.
struct CityField {
    std::string_view column; // CSV header name
    std::string_view option; // command-line option, empty where the option sets two fields
    int CCorruptionRecord::*member;
    FieldKind kind;
    FieldRange range;
};

constexpr CityField InputField(int CCorruptionRecord::*member, std::string_view option) {
    const RecordField& field = FieldOf(member);
    return {field.name, option, member, field.kind, field.range};
}

// The option's name without its dashes, which a header cell may carry by mistake for the
// column ("closer" for closer_cities), or empty.
constexpr std::string_view OptionSpelling(const CityField& field) {
    return field.option.empty() ? field.option : field.option.substr(2);
}

// The inputs in the order of --help and of the manual page.
inline constexpr std::array<CityField, 14> kCityFields = {{
    InputField(&CCorruptionRecord::m_nGovCorruption, "--level"),
    InputField(&CCorruptionRecord::m_nDistNwSe, ""),
    InputField(&CCorruptionRecord::m_nDistNeSw, ""),
    InputField(&CCorruptionRecord::m_nMapWidth, ""),
    InputField(&CCorruptionRecord::m_nMapHeight, ""),
    InputField(&CCorruptionRecord::m_nNumBldgs, "--buildings"),
    InputField(&CCorruptionRecord::m_nTotalCities, "--total-cities"),
    InputField(&CCorruptionRecord::m_nCloserCities, "--closer"),
    InputField(&CCorruptionRecord::m_nOptimalCities, "--optimal"),
    InputField(&CCorruptionRecord::m_nMultip, "--multip"),
    InputField(&CCorruptionRecord::m_bConnected, "--connected"),
    InputField(&CCorruptionRecord::m_bWltk, "--wltk"),
    InputField(&CCorruptionRecord::m_bCommercial, "--commercial"),
    InputField(&CCorruptionRecord::m_bForbiddenPalace, "--forbidden-palace"),
}};

// A result as the command line writes it: its name (the CSV column and JSON key) and its
// value among Compute's results.
struct ResultColumn {
    std::string_view name;
    int CorruptionResults::*value;
};

constexpr ResultColumn ResultOf(int CCorruptionRecord::*member, int CorruptionResults::*value) {
    return {FieldOf(member).name, value};
}

// The results in the order they are written: the total, then its two parts.
inline constexpr std::array<ResultColumn, 3> kResultColumns = {{
    ResultOf(&CCorruptionRecord::m_nTotalCorruption, &CorruptionResults::nTotal),
    ResultOf(&CCorruptionRecord::m_nDistanceCorruption, &CorruptionResults::nDistance),
    ResultOf(&CCorruptionRecord::m_nCityCorruption, &CorruptionResults::nCities),
}};

// The most plain digits ParseDigits reads: any nine of them fit in an int.
inline constexpr std::size_t kMaxPlainDigits = 9;

// The value of a text of 1 to nMaxDigits plain decimal digits (nMaxDigits at most
// kMaxPlainDigits), or false with nValue untouched: the common cell read without the
// generality of from_chars, ahead of the full parse that every other text goes to.
inline bool ParseDigits(std::string_view text, std::size_t nMaxDigits, int& nValue) {
    if (text.empty() || text.size() > nMaxDigits)
        return false;
    int nNumber = 0;
    for (const char digit : text) {
        const unsigned nDigit = static_cast<unsigned char>(digit) - unsigned{'0'};
        if (nDigit > 9)
            return false;
        nNumber = nNumber * 10 + static_cast<int>(nDigit);
    }
    nValue = nNumber;
    return true;
}

// The whole text as a decimal integer, or nothing: no sign other than '-', no spaces, no
// trailing characters. A number too large for an int is still a number, so that a message
// can call it out of range rather than not a number.
enum class IntegerParse { Ok, NotInteger, OutOfRange };
inline IntegerParse ParseInteger(std::string_view text, int& nValue) {
    if (ParseDigits(text, kMaxPlainDigits, nValue))
        return IntegerParse::Ok;
    const char* const end = text.data() + text.size();
    int nNumber = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, nNumber);
    if (ptr != end || text.empty())
        return IntegerParse::NotInteger;
    if (ec == std::errc::result_out_of_range)
        return IntegerParse::OutOfRange;
    if (ec != std::errc{})
        return IntegerParse::NotInteger;
    nValue = nNumber;
    return IntegerParse::Ok;
}

// Reads a level by its name, in any case, or its number.
bool ParseLevel(std::string_view text, int& nValue);

// The most digits of a value of the field that ParseDigits may read: a flag is one digit.
constexpr std::size_t MaxPlainDigits(const CityField& field) {
    return field.kind == FieldKind::Flag ? 1 : kMaxPlainDigits;
}

// Reads one field's value into nValue; false, with nValue untouched, when it is refused.
// Inline, since a CSV row runs it once a cell.
inline bool ParseFieldValue(const CityField& field, std::string_view text, int& nValue) {
    int nDigits = 0;
    if (ParseDigits(text, MaxPlainDigits(field), nDigits) && field.range.Contains(nDigits)) {
        nValue = nDigits;
        return true;
    }
    if (field.kind == FieldKind::Level)
        return ParseLevel(text, nValue);
    if (field.kind == FieldKind::Flag) {
        if (text != "0" && text != "1")
            return false;
        nValue = text[0] - '0';
        return true;
    }
    int nNumber = 0;
    if (ParseInteger(text, nNumber) != IntegerParse::Ok || nNumber < field.range.nMin ||
        nNumber > field.range.nMax)
        return false;
    nValue = nNumber;
    return true;
}

// Why ParseFieldValue refused the text, and what is accepted, for example "1200 is not
// between 0 and 1000". The caller puts the option, or the line and column, in front.
std::string DescribeRefusedValue(const CityField& field, std::string_view text);
// The same for a level, naming the names the reader takes ("Rampant, Problematic, ..."):
// a file's are the English ones, a player's those the player is shown.
std::string DescribeRefusedLevel(std::string_view text, std::string_view names);

// The field with the given CSV column name (compared without regard to case), or nullptr.
const CityField* FindFieldByColumn(std::string_view column);

// A value as messages show it: quoted, with control bytes written out, cut when long.
std::string ShownValue(std::string_view text);

#pragma once

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "model/corruption_record.h"

// How a record input is written on the command line and in a CSV cell.
enum class FieldKind { Number, Level, Flag };

// One record input as the command line and the CSV know it. The ranges are the window's,
// so that both front ends refuse exactly what the window refuses.
struct CityField {
    std::string_view column; // CSV header name
    std::string_view option; // command-line option, empty where the option sets two fields
    int CCorruptionRecord::*member;
    FieldKind kind;
    FieldRange range;
};

inline constexpr FieldRange kLevelRange{Rampant, Catastrophic};
inline constexpr FieldRange kFlagRange{0, 1};

inline constexpr std::array<CityField, 14> kCityFields = {{
    {"level", "--level", &CCorruptionRecord::m_nGovCorruption, FieldKind::Level, kLevelRange},
    {"dist_nwse", "", &CCorruptionRecord::m_nDistNwSe, FieldKind::Number, kDistanceRange},
    {"dist_nesw", "", &CCorruptionRecord::m_nDistNeSw, FieldKind::Number, kDistanceRange},
    {"map_width", "", &CCorruptionRecord::m_nMapWidth, FieldKind::Number, kMapSizeRange},
    {"map_height", "", &CCorruptionRecord::m_nMapHeight, FieldKind::Number, kMapSizeRange},
    {"buildings", "--buildings", &CCorruptionRecord::m_nNumBldgs, FieldKind::Number,
     kBuildingsRange},
    {"total_cities", "--total-cities", &CCorruptionRecord::m_nTotalCities, FieldKind::Number,
     kTotalCitiesRange},
    {"closer_cities", "--closer", &CCorruptionRecord::m_nCloserCities, FieldKind::Number,
     kCloserCitiesRange},
    {"optimal", "--optimal", &CCorruptionRecord::m_nOptimalCities, FieldKind::Number,
     kOptimalCitiesRange},
    {"multip", "--multip", &CCorruptionRecord::m_nMultip, FieldKind::Number, kMultipRange},
    {"connected", "--connected", &CCorruptionRecord::m_bConnected, FieldKind::Flag, kFlagRange},
    {"wltk", "--wltk", &CCorruptionRecord::m_bWltk, FieldKind::Flag, kFlagRange},
    {"commercial", "--commercial", &CCorruptionRecord::m_bCommercial, FieldKind::Flag, kFlagRange},
    {"forbidden_palace", "--forbidden-palace", &CCorruptionRecord::m_bForbiddenPalace,
     FieldKind::Flag, kFlagRange},
}};

// The whole text as a decimal integer, or nothing: no sign other than '-', no spaces, no
// trailing characters. A number too large for an int is still a number (see ParseInRange).
enum class IntegerParse { Ok, NotInteger, OutOfRange };
inline IntegerParse ParseInteger(std::string_view text, int& nValue) {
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

// Compares ASCII letters without regard to case; the names here are all ASCII.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Reads a level by its name, in any case, or its number.
bool ParseLevel(std::string_view text, int& nValue);

// Reads one field's value into nValue; false, with nValue untouched, when it is refused.
// Inline, since a CSV row runs it once a cell.
inline bool ParseFieldValue(const CityField& field, std::string_view text, int& nValue) {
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

// The field with the given CSV column name (compared without regard to case), or nullptr.
const CityField* FindFieldByColumn(std::string_view column);

// The texts one after another, as one string: how the messages are put together. (Unlike a
// chain of "..." + std::string, it also draws no false -Wrestrict alarm from g++ 12 in
// optimised builds.)
std::string Joined(std::initializer_list<std::string_view> parts);

#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "model/corruption_record.h"

// What a field holds, and so how a front end shows and reads it.
enum class FieldKind {
    Number, // a whole number typed into a box
    Flag,   // 0 or 1: a check box
    Level,  // a CorruptionLevel: the position in the level list
    Result, // written by the computation, never typed
};

// The values a front end accepts when it reads a field. The record itself may hold
// anything; the computation copes with every value.
struct FieldRange {
    int nMin;
    int nMax;

    constexpr bool Contains(int nValue) const { return nValue >= nMin && nValue <= nMax; }
};

// One field of the record: its member, its name (the CSV column and JSON key), its kind
// and the range a front end accepts.
struct RecordField {
    int CCorruptionRecord::*member;
    std::string_view name;
    FieldKind kind;
    FieldRange range;
};

inline constexpr FieldRange kFlagRange{0, 1};
inline constexpr FieldRange kLevelRange{Rampant, Catastrophic};
inline constexpr FieldRange kAnyValue{std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()};

// Every field in the record's order, which is also the order of the window's exchange.
inline constexpr std::array<RecordField, 17> kRecordFields = {{
    {&CCorruptionRecord::m_bConnected, "connected", FieldKind::Flag, kFlagRange},
    {&CCorruptionRecord::m_nDistNwSe, "dist_nwse", FieldKind::Number, {0, 1000}},
    {&CCorruptionRecord::m_nDistNeSw, "dist_nesw", FieldKind::Number, {0, 1000}},
    {&CCorruptionRecord::m_nMapWidth, "map_width", FieldKind::Number, {1, 1000}},
    {&CCorruptionRecord::m_nMapHeight, "map_height", FieldKind::Number, {1, 1000}},
    {&CCorruptionRecord::m_nNumBldgs, "buildings", FieldKind::Number, {0, 100}},
    {&CCorruptionRecord::m_nTotalCities, "total_cities", FieldKind::Number, {1, 1000}},
    {&CCorruptionRecord::m_nCloserCities, "closer_cities", FieldKind::Number, {0, 1000}},
    {&CCorruptionRecord::m_nOptimalCities, "optimal", FieldKind::Number, {1, 1000}},
    {&CCorruptionRecord::m_nTotalCorruption, "total", FieldKind::Result, kAnyValue},
    {&CCorruptionRecord::m_bWltk, "wltk", FieldKind::Flag, kFlagRange},
    {&CCorruptionRecord::m_nGovCorruption, "level", FieldKind::Level, kLevelRange},
    {&CCorruptionRecord::m_nMultip, "multip", FieldKind::Number, {1, 100}},
    {&CCorruptionRecord::m_nCityCorruption, "cities", FieldKind::Result, kAnyValue},
    {&CCorruptionRecord::m_nDistanceCorruption, "distance", FieldKind::Result, kAnyValue},
    {&CCorruptionRecord::m_bCommercial, "commercial", FieldKind::Flag, kFlagRange},
    {&CCorruptionRecord::m_bForbiddenPalace, "forbidden_palace", FieldKind::Flag, kFlagRange},
}};

// The table's entry for a member; usable in constant expressions.
constexpr const RecordField& FieldOf(int CCorruptionRecord::*member) {
    for (const RecordField& field : kRecordFields) {
        if (field.member == member)
            return field;
    }
    return kRecordFields[0]; // unreachable: every member is in the table
}

// The range a front end accepts for a member.
constexpr FieldRange RangeOf(int CCorruptionRecord::*member) {
    return FieldOf(member).range;
}

// The entry with this name, compared exactly, or nullptr.
constexpr const RecordField* FindField(std::string_view name) {
    for (const RecordField& field : kRecordFields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

// Every member of the record appears in the table, each once.
static_assert(sizeof(CCorruptionRecord) == kRecordFields.size() * sizeof(int));
static_assert([] {
    for (std::size_t i = 0; i < kRecordFields.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (kRecordFields[i].member == kRecordFields[j].member ||
                kRecordFields[i].name == kRecordFields[j].name)
                return false;
        }
    }
    return true;
}());

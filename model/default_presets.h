#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "model/corruption_record.h"
#include "translation/translate.h"

// Positions in the three lists of the Set Defaults dialog.
enum GovernmentChoice : int {
    Despotism = 0,
    Monarchy = 1,
    Republic = 2,
    Democracy = 3,
    Communism = 4,
    Anarchy = 5,
};

enum LevelChoice : int {
    Chieftain = 0,
    Warlord = 1,
    Regent = 2,
    Monarch = 3,
    Emperor = 4,
    Deity = 5,
};

enum MapChoice : int {
    Tiny = 0,
    Small = 1,
    Standard = 2,
    Large = 3,
    Huge = 4,
};

struct GovernmentPreset {
    std::string_view name;
    int nGovCorruption;
};

struct LevelPreset {
    std::string_view name;
    int nMultip;
};

struct MapPreset {
    std::string_view name;
    int nMapSize; // both dimensions
    int nOptimalCities;
};

inline constexpr std::array<GovernmentPreset, 6> kGovernmentPresets = {{
    {Marked("government", "Despotism"), Rampant},
    {Marked("government", "Monarchy"), Problematic},
    {Marked("government", "Republic"), Nuisance},
    {Marked("government", "Democracy"), Minimal},
    {Marked("government", "Communism"), Communal},
    {Marked("government", "Anarchy"), Catastrophic},
}};

inline constexpr std::array<LevelPreset, 6> kLevelPresets = {{
    {Marked("difficulty level", "Chieftain"), 100},
    {Marked("difficulty level", "Warlord"), 95},
    {Marked("difficulty level", "Regent"), 90},
    {Marked("difficulty level", "Monarch"), 85},
    {Marked("difficulty level", "Emperor"), 80},
    {Marked("difficulty level", "Deity"), 70},
}};

inline constexpr std::array<MapPreset, 5> kMapPresets = {{
    {Marked("map size", "Tiny"), 60, 12},
    {Marked("map size", "Small"), 80, 14},
    {Marked("map size", "Standard"), 100, 16},
    {Marked("map size", "Large"), 130, 24},
    {Marked("map size", "Huge"), 160, 32},
}};

// The names alone, in list order: the items of the Set Defaults dialog's lists.
template <const auto& Presets> constexpr auto PresetNames() {
    std::array<std::string_view, Presets.size()> names{};
    for (std::size_t i = 0; i < Presets.size(); ++i)
        names[i] = Presets[i].name;
    return names;
}

// The contexts in which the names are translated where they are shown; files and options
// keep the English names.
inline constexpr std::string_view kGovernmentContext = "government";
inline constexpr std::string_view kLevelContext = "difficulty level";
inline constexpr std::string_view kMapContext = "map size";

inline constexpr auto kGovernmentNames = PresetNames<kGovernmentPresets>();
inline constexpr auto kLevelNames = PresetNames<kLevelPresets>();
inline constexpr auto kMapNames = PresetNames<kMapPresets>();

// The choices last confirmed in the Set Defaults dialog. They live for one run of the
// program and start at Despotism, Regent and Standard every time.
extern int g_nGovernmentChoice;
extern int g_nLevelChoice;
extern int g_nMapChoice;

// The three choices together, in the order the dialog lists them and --preset names them:
// positions in kGovernmentPresets, kLevelPresets and kMapPresets.
struct PresetChoice {
    int nGovernment = Despotism;
    int nDifficulty = Regent;
    int nMap = Standard;
};

// Writes the five preset fields from the three choices, map first, then level, then
// government. A choice outside its table stops there and returns false; what the earlier
// steps wrote stays written.
bool ApplyTo(int nMapSize, int nLevel, int nGovernment, int& nMapWidth, int& nMapHeight,
             int& nOptimalCities, int& nMultip, int& nGovCorruption);
// The same into the record's own fields.
bool ApplyTo(const PresetChoice& choice, CCorruptionRecord& record);

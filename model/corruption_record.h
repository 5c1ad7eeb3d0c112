#pragma once

#include <array>
#include <string_view>

#include "translation/translate.h"

// The government's corruption level: the position of its item in the main window's list.
enum CorruptionLevel : int {
    Rampant = 0,
    Problematic = 1,
    Nuisance = 2,
    Minimal = 3,
    Communal = 4,
    Catastrophic = 5,
};

// The levels' names are shown in the player's language; files and options keep the English.
inline constexpr std::string_view kCorruptionLevelContext = "corruption level";
inline constexpr std::array<std::string_view, 6> kCorruptionLevelNames = {
    Marked("corruption level", "Rampant"),  Marked("corruption level", "Problematic"),
    Marked("corruption level", "Nuisance"), Marked("corruption level", "Minimal"),
    Marked("corruption level", "Communal"), Marked("corruption level", "Catastrophic"),
};

// Everything known about the one city under study: its inputs and the three results.
// Every field is a 32-bit signed integer; flags hold 0 or 1. The fields stay in this
// order because the window exchanges them with its controls in it.
struct CCorruptionRecord {
    int m_bConnected = 0;
    int m_nDistNwSe = 0;
    int m_nDistNeSw = 0;
    int m_nMapWidth = 100;
    int m_nMapHeight = 100;
    int m_nNumBldgs = 0;
    int m_nTotalCities = 1;
    int m_nCloserCities = 0;
    int m_nOptimalCities = 16;
    int m_nTotalCorruption = 0;
    int m_bWltk = 0;
    int m_nGovCorruption = Rampant;
    int m_nMultip = 85;
    int m_nCityCorruption = 0;
    int m_nDistanceCorruption = 0;
    int m_bCommercial = 0;
    int m_bForbiddenPalace = 0;

    friend bool operator==(const CCorruptionRecord&, const CCorruptionRecord&) = default;
};

/*
 * Turns three list positions into the preset fields through bounds-checked table look-ups. The
 * record overload passes its own fields as the output references, so both forms act alike on a bad
 * choice.
 */
#include "model/default_presets.h"

#include <cstddef>

int g_nGovernmentChoice = Despotism;
int g_nLevelChoice = Regent;
int g_nMapChoice = Standard;

namespace {

// Guards the unchecked operator[] look-ups: with five map sizes, 4 passes while 5 and -1 fail.
template <typename Table> bool InTable(const Table& table, int nChoice) {
    return nChoice >= 0 && static_cast<std::size_t>(nChoice) < table.size();
}

} // namespace

bool ApplyTo(int nMapSize, int nLevel, int nGovernment, int& nMapWidth, int& nMapHeight,
             int& nOptimalCities, int& nMultip, int& nGovCorruption) {
    if (!InTable(kMapPresets, nMapSize))
        return false;
    const MapPreset& map = kMapPresets[static_cast<std::size_t>(nMapSize)];
    nMapWidth = map.nMapSize;
    nMapHeight = map.nMapSize;
    nOptimalCities = map.nOptimalCities;

    if (!InTable(kLevelPresets, nLevel))
        return false;
    nMultip = kLevelPresets[static_cast<std::size_t>(nLevel)].nMultip;

    if (!InTable(kGovernmentPresets, nGovernment))
        return false;
    nGovCorruption = kGovernmentPresets[static_cast<std::size_t>(nGovernment)].nGovCorruption;
    return true;
}

bool ApplyTo(const PresetChoice& choice, CCorruptionRecord& record) {
    // PresetChoice lists government first but this overload takes map first; all are plain ints,
    // so swapped arguments would still compile.
    return ApplyTo(choice.nMap, choice.nDifficulty, choice.nGovernment, record.m_nMapWidth,
                   record.m_nMapHeight, record.m_nOptimalCities, record.m_nMultip,
                   record.m_nGovCorruption);
}

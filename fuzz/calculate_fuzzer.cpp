// Calculate on records made of arbitrary 32-bit values: no sanitizer report for any of
// them, and for records the window accepts, results that keep their properties.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz/fuzz_check.h"
#include "model/corruption_computation.h"
#include "model/record_fields.h"

namespace {

bool InWindowRanges(const CCorruptionRecord& record) {
    for (const RecordField& field : kRecordFields) {
        const int nValue = record.*field.member;
        if (nValue < field.range.nMin || nValue > field.range.nMax)
            return false;
    }
    return true;
}

// The same value moved into the field's range, so that most inputs also give an accepted
// record.
int Fold(int nValue, FieldRange range) {
    const std::uint64_t nWidth = std::uint64_t(std::int64_t{range.nMax} - range.nMin) + 1;
    const std::uint64_t nOffset = static_cast<std::uint32_t>(nValue) % nWidth;
    return static_cast<int>(range.nMin + static_cast<std::int64_t>(nOffset));
}

CCorruptionRecord Calculated(CCorruptionRecord record) {
    Calculate(record);
    return record;
}

// What Calculate may change: only the three results, and for an unknown level nothing.
void CheckOnlyResultsChange(const CCorruptionRecord& before, const CCorruptionRecord& after) {
    CCorruptionRecord inputs = after;
    inputs.m_nTotalCorruption = before.m_nTotalCorruption;
    inputs.m_nDistanceCorruption = before.m_nDistanceCorruption;
    inputs.m_nCityCorruption = before.m_nCityCorruption;
    Require(inputs == before, "Calculate changed an input field");
    if (before.m_nGovCorruption < Rampant || before.m_nGovCorruption > Catastrophic)
        Require(after == before, "Calculate changed a record whose level is unknown");
}

void CheckAcceptedRecord(const CCorruptionRecord& before, const CCorruptionRecord& after) {
    if (before.m_nGovCorruption == Catastrophic) {
        Require(after.m_nTotalCorruption == 100, "Catastrophic total is not 100");
        Require(after.m_nDistanceCorruption == before.m_nDistanceCorruption &&
                    after.m_nCityCorruption == before.m_nCityCorruption,
                "Catastrophic changed a part");
        return;
    }
    Require(after.m_nDistanceCorruption >= 0, "negative distance part");
    // A 1-by-1 map with both distances at 1000 gives the largest distance part.
    Require(after.m_nDistanceCorruption <= 540000, "distance part beyond 540000");
    Require(after.m_nCityCorruption >= 0, "negative city part");
    const long long nSum =
        static_cast<long long>(after.m_nDistanceCorruption) + after.m_nCityCorruption;
    Require(after.m_nTotalCorruption == (nSum > 95 ? 95 : nSum),
            "total is not the sum of the parts capped at 95");
}

// One change to an accepted record and which way each part may move: -1 not up, 0 not at
// all, +1 not down.
struct Nudge {
    const char* what;
    int CCorruptionRecord::*member;
    int nStep;
    int nDistance;
    int nCity;
};

constexpr std::array<Nudge, 12> kNudges = {{
    {"one more building raised a part", &CCorruptionRecord::m_nNumBldgs, 1, -1, -1},
    {"WLTK raised a part", &CCorruptionRecord::m_bWltk, 1, -1, -1},
    {"Forbidden Palace raised a part", &CCorruptionRecord::m_bForbiddenPalace, 1, 0, -1},
    {"Commercial Civ raised a part", &CCorruptionRecord::m_bCommercial, 1, 0, -1},
    {"Connected lowered the city part or raised the distance part",
     &CCorruptionRecord::m_bConnected, 1, -1, 0},
    {"one more closer city lowered a part", &CCorruptionRecord::m_nCloserCities, 1, 0, 1},
    {"one more city in total lowered a part", &CCorruptionRecord::m_nTotalCities, 1, 0, 1},
    {"a longer NW-SE distance lowered a part", &CCorruptionRecord::m_nDistNwSe, 1, 1, 0},
    {"a longer NE-SW distance lowered a part", &CCorruptionRecord::m_nDistNeSw, 1, 1, 0},
    {"a wider map raised a part", &CCorruptionRecord::m_nMapWidth, 1, -1, 0},
    {"a higher multiplier raised a part", &CCorruptionRecord::m_nMultip, 1, 0, -1},
    {"a higher optimal count raised a part", &CCorruptionRecord::m_nOptimalCities, 1, 0, -1},
}};

bool MovedAsAllowed(int nBefore, int nAfter, int nDirection) {
    if (nDirection < 0)
        return nAfter <= nBefore;
    if (nDirection > 0)
        return nAfter >= nBefore;
    return nAfter == nBefore;
}

void CheckNudges(const CCorruptionRecord& before, const CCorruptionRecord& after) {
    if (before.m_nGovCorruption == Catastrophic)
        return;
    for (const Nudge& nudge : kNudges) {
        CCorruptionRecord nudged = before;
        nudged.*nudge.member += nudge.nStep;
        if (!InWindowRanges(nudged))
            continue;
        Calculate(nudged);
        Require(MovedAsAllowed(after.m_nDistanceCorruption, nudged.m_nDistanceCorruption,
                               nudge.nDistance) &&
                    MovedAsAllowed(after.m_nCityCorruption, nudged.m_nCityCorruption, nudge.nCity),
                nudge.what);
    }
}

bool SameResults(const CCorruptionRecord& a, const CCorruptionRecord& b) {
    return a.m_nTotalCorruption == b.m_nTotalCorruption &&
           a.m_nDistanceCorruption == b.m_nDistanceCorruption &&
           a.m_nCityCorruption == b.m_nCityCorruption;
}

// WLTK is not merely like a building: it counts exactly as one more, whatever the record.
void CheckWltkCountsAsBuilding(const CCorruptionRecord& before, const CCorruptionRecord& after) {
    if (before.m_bWltk == 0 || before.m_nNumBldgs == std::numeric_limits<int>::max())
        return;
    CCorruptionRecord building = before;
    building.m_bWltk = 0;
    building.m_nNumBldgs += 1;
    Require(SameResults(Calculated(building), after),
            "WLTK does not count exactly as one more building");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes overwrite the initial record field by field; a short input changes only the
    // first fields.
    CCorruptionRecord raw;
    CCorruptionRecord folded;
    for (std::size_t i = 0; i < kRecordFields.size() && (i + 1) * sizeof(int) <= size; ++i) {
        int nValue = 0;
        std::memcpy(&nValue, data + i * sizeof(int), sizeof(int));
        raw.*kRecordFields[i].member = nValue;
        folded.*kRecordFields[i].member = Fold(nValue, kRecordFields[i].range);
    }

    const CCorruptionRecord rawAfter = Calculated(raw);
    CheckOnlyResultsChange(raw, rawAfter);
    CheckWltkCountsAsBuilding(raw, rawAfter);
    if (InWindowRanges(raw))
        CheckAcceptedRecord(raw, rawAfter);

    const CCorruptionRecord foldedAfter = Calculated(folded);
    CheckOnlyResultsChange(folded, foldedAfter);
    CheckAcceptedRecord(folded, foldedAfter);
    CheckWltkCountsAsBuilding(folded, foldedAfter);
    CheckNudges(folded, foldedAfter);
    return 0;
}

#pragma once

#include "model/corruption_record.h"

// What the computation makes of a record. The three numbers are always what the record
// holds once Calculate has run on it.
struct CorruptionResults {
    enum Outcome : int {
        Computed,  // all three worked out
        PartsKept, // Catastrophic: the total is 100, the two parts are the record's own
        Unchanged, // a level outside 0 to 5: all three are the record's own
    };
    int nTotal;
    int nDistance;
    int nCities;
    Outcome outcome;

    friend bool operator==(const CorruptionResults&, const CorruptionResults&) = default;
};

// The most a total can be, however large its two parts: the cap every computed total has.
inline constexpr int kTotalCap = 95;

// How far the city lies from the capital relative to the map's size. Changes nothing.
double DistanceFactor(const CCorruptionRecord& record);

// The distance part, the city-count part and their capped sum. Changes nothing.
CorruptionResults Compute(const CCorruptionRecord& record);

// Writes the results of Compute into the record.
void Calculate(CCorruptionRecord& record);

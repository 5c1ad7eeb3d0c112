#pragma once

#include "corruption_record.h"

// How far the city lies from the capital relative to the map's size. Changes nothing.
double DistanceFactor(const CCorruptionRecord& record);

// Writes the distance part, the city-count part and their capped sum into the record.
void Calculate(CCorruptionRecord& record);

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/empire.h"

// Where the next anti-corruption building pays most: each city with one more building,
// the rest of the empire as it stands (a city's buildings change no other city's results).

struct NextBuilding {
    std::size_t nCity;
    int nBuildings;  // as it stands
    int nTotal;      // total corruption as it stands, percent
    int nTotalAfter; // with one more building
    // The drop in total corruption in points or, where the empire gives shields or trade,
    // in lost shields plus lost trade a turn.
    std::int64_t nSaved;
};

struct NextBuildingRanking {
    bool bSavesYields = false;        // nSaved counts shields and trade rather than points
    std::vector<NextBuilding> cities; // highest saving first; a tie goes to the earlier city
};

// The cities already holding the most buildings a city can have are left out. standings
// are WorkOut's for the empire.
NextBuildingRanking RankNextBuilding(const Empire& empire,
                                     const std::vector<CityStanding>& standings);

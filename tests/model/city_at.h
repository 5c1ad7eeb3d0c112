#pragma once

#include "model/empire.h"

// A city of a test's empire: where it stands, its seat and its buildings; every other input as
// a new record has it.
inline EmpireCity City(int nPosNwSe, int nPosNeSw, Seat seat = Seat::None, int nBuildings = 0) {
    EmpireCity city;
    city.nPosNwSe = nPosNwSe;
    city.nPosNeSw = nPosNeSw;
    city.seat = seat;
    city.nBuildings = nBuildings;
    return city;
}

#pragma once

#include <string>
#include <vector>

#include "model/empire.h"

// What the planner keeps of one city beyond the engine's inputs: its name and the cells of
// the columns it does not read, so that a file's own columns survive an edit and a save.
struct CityNotes {
    std::string name;               // UTF-8, as the file had it
    std::vector<std::string> extra; // one per EmpireDocument::extraColumns

    friend bool operator==(const CityNotes&, const CityNotes&) = default;
};

// An empire as its file holds it: the engine's empire, and beside each city its notes.
struct EmpireDocument {
    Empire empire;
    std::vector<CityNotes> notes;          // by city
    std::vector<std::string> extraColumns; // the header names of the columns passed through
};

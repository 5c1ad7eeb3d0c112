#pragma once

#include <cstddef>
#include <string_view>

#include "model/default_presets.h"
#include "planner/empire_editor.h"

// What the decision panels do to the empire, each one edit named in the panels' words
// (planner/panel_text.h), so that the window and the page undo the same steps.

namespace planner {

// The Set Defaults presets written into the settings; false, changing nothing, for a
// position outside its list.
bool ApplyDefaults(EmpireEditor& editor, const PresetChoice& choice);

// The Forbidden Palace moves to the city, from wherever it stood; false, changing nothing,
// where CanMovePalace (decision_tables.h) says no: for a city the empire lacks or one that
// holds a seat already (the palace's own site, the capital).
bool MovePalace(EmpireEditor& editor, std::size_t nCity, std::string_view cityName);

// One more anti-corruption building in the city; false, changing nothing, where
// CanAddBuilding (decision_tables.h) says no: for a city the empire lacks or one that has the
// most buildings a city can have.
bool AddBuildingTo(EmpireEditor& editor, std::size_t nCity, std::string_view cityName);

} // namespace planner

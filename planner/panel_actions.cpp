#include "planner/panel_actions.h"

#include "model/default_presets.h"
#include "planner/decision_tables.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"

namespace planner {

bool ApplyDefaults(EmpireEditor& editor, const PresetChoice& choice) {
    CCorruptionRecord settings = editor.GetEmpire().settings;
    // ApplyTo may have written some fields before it refuses a later choice: only a whole
    // set of presets reaches the empire.
    if (!ApplyTo(choice, settings))
        return false;
    editor.EditSettings(SettingsEditText(), settings);
    return true;
}

bool MovePalace(EmpireEditor& editor, std::size_t nCity, std::string_view cityName) {
    if (!CanMovePalace(editor.GetEmpire(), nCity))
        return false;
    editor.SetSeat(SeatEditText(Seat::ForbiddenPalace, cityName), nCity, Seat::ForbiddenPalace);
    return true;
}

bool AddBuildingTo(EmpireEditor& editor, std::size_t nCity, std::string_view cityName) {
    return AddBuilding(editor, nCity, AddBuildingEditText(cityName));
}

} // namespace planner

#include <emscripten.h>
#include <emscripten/bind.h>

#include "planner_web/script_calls.h"

// The one way the page's script reaches the core: each call of script_calls.h by the name the
// script calls it, which planner_core.js gives the page's scripts, typed. A call added here is
// added there too, on the same line of its group.

EMSCRIPTEN_BINDINGS(varnelle_empire) {
    using emscripten::function;
    // The table, the settings, the commands, the files and the help.
    function("useLanguages", &page_calls::UseLanguages);
    function("texts", &page_calls::Texts);
    function("table", &page_calls::Table);
    function("changeCount", &page_calls::ChangeCount);
    function("actions", &page_calls::Actions);
    function("inbox", &page_calls::InboxOf);
    function("open", &page_calls::Open);
    function("newEmpire", &page_calls::NewEmpire);
    function("openSample", &page_calls::OpenSample);
    function("save", &page_calls::Save);
    function("fileBytes", &page_calls::FileBytes);
    function("refuseSize", &page_calls::RefuseSize);
    function("fileText", &page_calls::FileText);
    function("edit", &page_calls::Edit);
    function("undo", &page_calls::Undo);
    function("redo", &page_calls::Redo);
    function("editSetting", &page_calls::EditSetting);
    function("levels", &page_calls::Levels);
    function("addCity", &page_calls::AddCity);
    function("deleteCity", &page_calls::DeleteCity);
    function("sortBy", &page_calls::SortBy);
    function("sortWorstFirst", &page_calls::SortWorstFirst);
    function("sampleFile", &page_calls::SampleFile);
    function("keptState", &page_calls::KeptState);
    function("restoreKept", &page_calls::RestoreKept);
    function("restore", &page_calls::Restore);
    function("helpText", &page_calls::HelpText);
    function("setNarrowTable", &page_calls::SetNarrowTable);
    // The map.
    function("map", &map_calls::Map);
    function("mapPixels", &map_calls::MapPixels);
    function("mapMarkers", &map_calls::MapMarkers);
    function("mapPlaceNames", &map_calls::PlaceNames);
    function("mapLayOutNotes", &map_calls::LayOutNotes);
    function("mapTexts", &map_calls::MapTexts);
    function("mapStyle", &map_calls::Style);
    function("mapReadout", &map_calls::Readout);
    function("mapCityAt", &map_calls::CityAt);
    function("mapPress", &map_calls::Press);
    function("mapMoveTo", &map_calls::MoveTo);
    function("mapChangedCells", &map_calls::ChangedCells);
    function("mapRelease", &map_calls::Release);
    function("mapLongPress", &map_calls::LongPress);
    function("mapStep", &map_calls::Step);
    function("mapWheel", &map_calls::Wheel);
    function("mapPinch", &map_calls::Pinch);
    function("mapFitEmpire", &map_calls::FitEmpire);
    function("mapWholeMap", &map_calls::WholeMap);
    // The decision panels and the calculator's link.
    function("panelWords", &panel_calls::PanelWords);
    function("panelTable", &panel_calls::PanelTable);
    function("choosePanelRow", &panel_calls::ChoosePanelRow);
    function("actOnPanel", &panel_calls::ActOnPanel);
    function("panelDocuments", &panel_calls::Documents);
    function("calculatorRecord", &panel_calls::CalculatorRecord);
    function("applyDefaults", &panel_calls::ApplyDefaults);
}

// The page is built once the program is there: the script's start takes the core, through
// its facade, from here.
int main() {
    EM_ASM(VarnelleEmpire.start(new EmpireCore(Module)));
    return 0;
}

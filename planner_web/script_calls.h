#pragma once

#include <emscripten/val.h>

#include <string>

// What the page's script calls in the core, declared once: page_bindings.cpp gives each to
// the script by the name it calls it, and planner_core.js says what the script may pass and
// what it gets. One line a call, grouped by what it serves, in the order of the bindings.
// A text in JSON is what the script parses; a byte view looks into the program's memory and
// is copied out before the next call; a city is an index, -1 for none.

// The table, the settings, the commands, the files and the help (page_calls.cpp).
namespace page_calls {
// Chooses the first of the languages (one a line) the core speaks: its code, the language
// list's label, then each language as code, tab, its name in itself, one a line.
std::string UseLanguages(const std::string& languages);
std::string Texts();
std::string Table();
double ChangeCount();
std::string Actions(int nCity);
emscripten::val InboxOf(double nBytes);
emscripten::val Open(const std::string& fileName);
void NewEmpire();
void OpenSample();
emscripten::val Save(const std::string& fileName);
emscripten::val FileBytes();
std::string RefuseSize(const std::string& fileName, double nBytes);
std::string FileText(const std::string& key, const std::string& fileName, const std::string& why);
std::string Edit(int nCity, const std::string& column, const std::string& text);
void Undo();
void Redo();
std::string EditSetting(const std::string& column, const std::string& text);
emscripten::val Levels();
std::string AddCity();
void DeleteCity(int nCity);
void SortBy(const std::string& column);
void SortWorstFirst();
emscripten::val SampleFile();
emscripten::val KeptState();
bool RestoreKept(const std::string& state);
bool Restore(const std::string& fileName, emscripten::val lines, bool bUnsaved);
std::string HelpText();
void SetNarrowTable(bool bNarrow);
} // namespace page_calls

// The map: its colours, markers, names and notes, the readout, and what the core's map
// interaction says of a press, a drag, a long press, an arrow, the wheel, a pinch and the
// fits, as JSON (map_calls.cpp).
namespace map_calls {
std::string Map(int nWidth, int nHeight, int nSelected);
emscripten::val MapPixels();
emscripten::val MapMarkers();
emscripten::val PlaceNames(emscripten::val widths, double dHeight, emscripten::val cornerWidths);
emscripten::val LayOutNotes(emscripten::val sizes, emscripten::val cornerWidths, double dHeight);
std::string MapTexts();
std::string Style();
std::string Readout(double x, double y);
int CityAt(double x, double y);
std::string Press(double x, double y, bool bFound, bool bTouch);
std::string MoveTo(double x, double y);
std::string ChangedCells(int nFirst, int nLast);
std::string Release();
std::string LongPress(double x, double y);
std::string Step(int nCity, const std::string& way);
std::string Wheel(double dNotches, double x, double y);
std::string Pinch(double dFactor, double x, double y, double dx, double dy);
std::string FitEmpire();
std::string WholeMap();
} // namespace map_calls

// The decision panels and the calculator's link (panel_calls.cpp).
namespace panel_calls {
std::string PanelWords();
std::string PanelTable(const std::string& key, int nSelected);
double ChoosePanelRow(const std::string& key, int nRow);
bool ActOnPanel(const std::string& key);
int Documents();
std::string CalculatorRecord(int nCity);
bool ApplyDefaults(int nGovernment, int nDifficulty, int nMap);
} // namespace panel_calls

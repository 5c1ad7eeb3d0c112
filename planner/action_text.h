#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "planner/planner_words.h"

class EmpireEditor;

// The planner's own actions, once for the window's menus and toolbar and the page's keys and
// buttons: each command's words, its tip, its shortcut and when it may be used; then what the
// file actions report. An action's words mark its mnemonic with & as Qt does; the page, which
// has none, shows them through WithoutMnemonic (panel_text.h). A shortcut is named in Qt's
// portable text ("Ctrl+Shift+Z", "Del"), which the window reads as a QKeySequence and the
// page matches against a key's event.

enum class ActionWord {
    New,
    Open,
    Save,
    SaveAs,
    ExportMap,
    Quit,
    Undo,
    Redo,
    AddCity,
    DuplicateCity,
    DeleteCity,
    OpenInCalculator,
    DistanceOnly,
    ZoomIn,
    ZoomOut,
    FitEmpire,
    WholeMap,
    SortWorstFirst,
    // Ctrl+1 and on: the table, the map, then the panels in the order they stand.
    GoTable,
    GoMap,
    GoWhatIf,
    GoSettings,
    GoPalaceSites,
    GoGovernments,
    GoNextBuilding,
    Help,
    OpenSample,
    About,
    // What the actions report, rather than commands.
    UndoWhat, // %1 what is undone
    RedoWhat,
    Opened,    // %1 the file
    OpenedAs,  // %1 the file, %2 the encoding it was read in, where it is not UTF-8
    NotOpened, // %1 the file, %2 why
    Saved,     // %1 the file
};

// The actions before UndoWhat are commands.
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(ActionWord::UndoWhat);

struct ActionWords {
    ActionWord action;
    std::string_view key; // the page's name for it
    const char* words;
    const char* tip = nullptr;
    std::string_view shortcut = {};
    std::string_view otherShortcut =
        {}; // a second key for the same command, where players expect two
};

inline constexpr std::array<ActionWords, 34> kActionWords = {{
    {ActionWord::New, "new", PLANNER_WORDS("&New"),
     PLANNER_WORDS("Start a new empire with a capital alone"), "Ctrl+N"},
    {ActionWord::Open, "open", PLANNER_WORDS("&Open..."), PLANNER_WORDS("Open an empire file"),
     "Ctrl+O"},
    {ActionWord::Save, "save", PLANNER_WORDS("&Save"), PLANNER_WORDS("Save the empire"), "Ctrl+S"},
    {ActionWord::SaveAs, "saveAs", PLANNER_WORDS("Save &As..."),
     PLANNER_WORDS("Save the empire under a new name"), "Ctrl+Shift+S"},
    {ActionWord::ExportMap, "exportMap", PLANNER_WORDS("&Export Map as PNG..."),
     PLANNER_WORDS("Save the map as a picture"), "Ctrl+E"},
    {ActionWord::Quit, "quit", PLANNER_WORDS("&Quit"), PLANNER_WORDS("Close the planner"),
     "Ctrl+Q"},
    {ActionWord::Undo, "undo", PLANNER_WORDS("&Undo"), nullptr, "Ctrl+Z"},
    {ActionWord::Redo, "redo", PLANNER_WORDS("&Redo"), nullptr, "Ctrl+Shift+Z", "Ctrl+Y"},
    {ActionWord::AddCity, "add", PLANNER_WORDS("&Add City"),
     PLANNER_WORDS("Add a city next to the capital (or Ctrl+click the map)"), "Ctrl+Shift+N"},
    {ActionWord::DuplicateCity, "duplicate", PLANNER_WORDS("Du&plicate City"),
     PLANNER_WORDS("Copy the selected city to a free position beside it"), "Ctrl+D"},
    {ActionWord::DeleteCity, "delete", PLANNER_WORDS("&Delete City"),
     PLANNER_WORDS("Delete the selected cities"), "Del"},
    {ActionWord::OpenInCalculator, "openInCalculator", PLANNER_WORDS("Open in &Calculator..."),
     PLANNER_WORDS("Open the selected city in the calculator window"), "Ctrl+K"},
    {ActionWord::DistanceOnly, "distanceOnly", PLANNER_WORDS("&Distance Part Only"),
     PLANNER_WORDS("Colour the map by the distance part alone"), "Ctrl+Shift+D"},
    {ActionWord::ZoomIn, "zoomIn", PLANNER_WORDS("Zoom &In"), PLANNER_WORDS("Zoom into the map"),
     "Ctrl++"},
    {ActionWord::ZoomOut, "zoomOut", PLANNER_WORDS("Zoom &Out"),
     PLANNER_WORDS("Zoom out of the map"), "Ctrl+-"},
    // The map opens fitted to the empire's cities, which on a large map may be a corner of it.
    {ActionWord::FitEmpire, "fitEmpire", PLANNER_WORDS("&Fit the Empire"),
     PLANNER_WORDS("Show every city of the empire, as the map opens"), "Ctrl+0"},
    {ActionWord::WholeMap, "wholeMap", PLANNER_WORDS("&Whole Map"),
     PLANNER_WORDS("Show the whole map"), "Ctrl+Shift+0"},
    // The table by the cities' corruption from the keyboard, as a click on its heading sorts
    // it (planner::SortWorstFirst).
    {ActionWord::SortWorstFirst, "sortWorstFirst", PLANNER_WORDS("So&rt Worst First"),
     PLANNER_WORDS("Sort the cities by their corruption, the worst on top; again for the best"),
     "Ctrl+Shift+O"},
    {ActionWord::GoTable, "goTable", PLANNER_WORDS("Go to the &Table"), nullptr, "Ctrl+1"},
    {ActionWord::GoMap, "goMap", PLANNER_WORDS("Go to the &Map"), nullptr, "Ctrl+2"},
    // %1 the panel's title
    {ActionWord::GoWhatIf, "goWhatIf", PLANNER_WORDS("Go to %1"), nullptr, "Ctrl+3"},
    {ActionWord::GoSettings, "goSettings", PLANNER_WORDS("Go to %1"), nullptr, "Ctrl+4"},
    {ActionWord::GoPalaceSites, "goPalaceSites", PLANNER_WORDS("Go to %1"), nullptr, "Ctrl+5"},
    {ActionWord::GoGovernments, "goGovernments", PLANNER_WORDS("Go to %1"), nullptr, "Ctrl+6"},
    {ActionWord::GoNextBuilding, "goNextBuilding", PLANNER_WORDS("Go to %1"), nullptr, "Ctrl+7"},
    {ActionWord::Help, "help", PLANNER_WORDS("Planner &Help"),
     PLANNER_WORDS("What the columns, the map's colours and markers and the positions mean"), "F1"},
    {ActionWord::OpenSample, "openSample", PLANNER_WORDS("Open &Sample Empire"),
     PLANNER_WORDS("Open the sample empire that comes with the planner")},
    {ActionWord::About, "about", PLANNER_WORDS("&About"), PLANNER_WORDS("About the planner")},
    {ActionWord::UndoWhat, "undoWhat", PLANNER_WORDS("&Undo %1")},
    {ActionWord::RedoWhat, "redoWhat", PLANNER_WORDS("&Redo %1")},
    {ActionWord::Opened, "opened", PLANNER_WORDS("Opened %1")},
    {ActionWord::OpenedAs, "openedAs", PLANNER_WORDS("Opened %1 (read as %2)")},
    {ActionWord::NotOpened, "notOpened", PLANNER_WORDS("%1 was not opened: %2")},
    {ActionWord::Saved, "saved", PLANNER_WORDS("Saved %1")},
}};

namespace planner {

// The action's words, translated, with their mnemonic and their places still to fill.
std::string ActionText(ActionWord action);
// The same, filled.
std::string ActionText(ActionWord action, std::initializer_list<std::string_view> texts);
// The command's tip, translated; empty for one with none.
std::string ActionTip(ActionWord action);
// The command's shortcuts: the first, then the other; empty where it has none.
std::string_view ActionShortcut(ActionWord action);
std::string_view OtherActionShortcut(ActionWord action);
// A shortcut as the player's keyboard names its keys, for words that mention one: "Ctrl+Shift+D"
// is "Strg+Umschalt+D" in German, as the desktop's own menus write it.
std::string ShortcutText(std::string_view shortcut);

// Whether the command may be used now, on the editor's empire with nCity current (kNoCity, or
// any number past the cities, for none).
bool IsActionEnabled(ActionWord action, const EmpireEditor& editor, std::size_t nCity);

} // namespace planner

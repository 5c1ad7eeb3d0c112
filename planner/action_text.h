#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "planner/planner_words.h"

// The words of the planner's own actions, once for the window's menus and the page's buttons,
// and what the file actions report. An action's words mark its mnemonic with & as Qt does; the
// page, which has none, shows them through WithoutMnemonic (panel_text.h).

enum class ActionWord {
    New,
    Open,
    Save,
    Undo,
    Redo,
    AddCity,
    DeleteCity,
    UndoWhat, // %1 what is undone
    RedoWhat,
    Opened,    // %1 the file
    OpenedAs,  // %1 the file, %2 the encoding it was read in, where it is not UTF-8
    NotOpened, // %1 the file, %2 why
    Saved,     // %1 the file
};

struct ActionWords {
    ActionWord action;
    std::string_view key; // the page's name for it
    const char* words;
};

inline constexpr std::array<ActionWords, 13> kActionWords = {{
    {ActionWord::New, "new", PLANNER_WORDS("&New")},
    {ActionWord::Open, "open", PLANNER_WORDS("&Open...")},
    {ActionWord::Save, "save", PLANNER_WORDS("&Save")},
    {ActionWord::Undo, "undo", PLANNER_WORDS("&Undo")},
    {ActionWord::Redo, "redo", PLANNER_WORDS("&Redo")},
    {ActionWord::AddCity, "add", PLANNER_WORDS("&Add City")},
    {ActionWord::DeleteCity, "delete", PLANNER_WORDS("&Delete City")},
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

} // namespace planner

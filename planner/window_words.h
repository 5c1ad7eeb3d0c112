#pragma once

#include <string>

// The desktop window's own words: its menus, its title, its file dialogs and its About box.
// Each keeps Qt's %1 and [*] places for the window to fill.
enum class WindowWord {
    FileMenu,
    RecentMenu,
    RecentItem,
    EditMenu,
    ViewMenu,
    HelpMenu,
    ToolBar,
    Untitled,
    Title,
    UnsavedTitle,
    UnsavedQuestion,
    OpenTitle,
    FileFilter,
    SaveAsTitle,
    SaveTitle,
    NoCitiesNote,
    NoCapitalNote,
    ExportTitle,
    PictureFilter,
    NotExported,
    Exported,
    SampleName,
    AboutTitle,
    About,
    ProgramName,
    ProgramDescription,
    FileArgument,
};

std::string WindowText(WindowWord word);

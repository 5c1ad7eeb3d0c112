#pragma once

#include <string>
#include <string_view>

#include "win32/windows_api.h"

// The program's name as message boxes are titled with it: its file's base name.
std::wstring ProgramName();

// A modal warning with one OK button, owned by hOwner and titled with the program's name.
void ShowWarning(HWND hOwner, std::string_view text);

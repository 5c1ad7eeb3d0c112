#pragma once

#include <vector>

#include "win32/windows_api.h"

struct DialogTemplate;
struct ControlTemplate;

// A dialog template as Windows reads it from memory (DLGTEMPLATE, then each item's
// DLGITEMTEMPLATE on a DWORD boundary), so that Windows lays the dialog out itself, in
// dialog units of the template's font. The buffer is complete when returned: its address
// is only taken once it has stopped growing.
std::vector<WORD> BuildTemplateData(const DialogTemplate& dialogTemplate);

// The window class (a predefined atom) and style of a control of the template.
WORD ControlClassAtom(const ControlTemplate& control);
DWORD ControlStyle(const ControlTemplate& control);

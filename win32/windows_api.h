#pragma once

// windows.h for the window code. It names some of its functions by macros (MessageBox,
// GetDlgItemText, SetDlgItemText) that would rename the dialog interface's own, and its
// notification codes and standard command numbers are macros too: so the interface and
// the resource numbers come first, the interface's notifications are kept under names of
// their own, and the function macros are undone.
#include "app/dialog_window.h"
#include "res/resource.h"

inline constexpr Notification kClicked = BN_CLICKED;
inline constexpr Notification kChanged = EN_CHANGE;

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
#undef GetDlgItemText
#undef SetDlgItemText

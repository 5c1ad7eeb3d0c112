#pragma once

#include "win32/windows_api.h"

// Ends the process once the first dialog has been shown and painted: a timer's message
// comes only when nothing else, painting included, is waiting. Both Windows start-up
// programs use this, so that each is timed up to the same moment.
inline void QuitAtFirstPaint() {
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR, DWORD) { ExitProcess(0); });
}

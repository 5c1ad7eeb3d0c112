/*
 * Titles each warning with the running program's file name, without folder or extension, worked
 * out afresh on every call.
 */
#include "win32/message_box.h"

#include "windows/windows_text.h"

std::wstring ProgramName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD nLength = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (nLength < path.size()) {
            path.resize(nLength);
            break;
        }
        // A length equal to the buffer's size means the path was cut off, so the call repeats with
        // twice the room.
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const std::size_t nDot = name.find_last_of(L'.'); nDot != std::wstring::npos && nDot > 0)
        name.resize(nDot);
    return name;
}

void ShowWarning(HWND hOwner, std::string_view text) {
    MessageBoxW(hOwner, Widened(text).c_str(), ProgramName().c_str(), MB_OK | MB_ICONWARNING);
}

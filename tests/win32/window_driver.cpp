// The hands and eyes of the window scenarios on Windows: starts the program, gives it real
// key presses and mouse clicks (SendInput, which Windows delivers as a person's input),
// and reads its controls back by their numbers, from outside its process. It takes one
// command a line on standard input and answers each with a line "ok [VALUE...]" or
// "fail WHY", fields apart by tabs; tests/win32/scenarios_test.py plays the scenarios.
// Usage: window_driver.exe PROGRAM.exe
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/win32/settle_mark.h"
#include "win32/windows_api.h"
#include "windows/windows_text.h"

namespace {

std::wstring g_program;
PROCESS_INFORMATION g_process = {};
HWND g_hMain = nullptr;
HWND g_hTarget = nullptr; // the window that the commands address: main or Set Defaults

// Long enough for any step on a loaded machine; a wait that runs out is a failed step.
constexpr DWORD kPatienceMs = 20000;

template <typename Condition> bool WaitFor(Condition condition) {
    const ULONGLONG nUntil = GetTickCount64() + kPatienceMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() > nUntil)
            return false;
        Sleep(5);
    }
}

std::wstring WindowText(HWND hWnd) {
    std::vector<wchar_t> text(1024);
    DWORD_PTR nLength = 0;
    SendMessageTimeoutW(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kPatienceMs, &nLength);
    return std::wstring(text.data(), nLength);
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    return name;
}

LRESULT Ask(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR nResult = 0;
    SendMessageTimeoutW(hWnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kPatienceMs, &nResult);
    return static_cast<LRESULT>(nResult);
}

// The program's top-level windows, in Z order (the front one first). A dialog or message
// box is made hidden and shown once the program has nothing more to do, so it counts from
// the moment it exists.
std::vector<HWND> ProgramWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            DWORD nProcess = 0;
            GetWindowThreadProcessId(hWnd, &nProcess);
            if (nProcess == g_process.dwProcessId)
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND WindowTitled(const std::wstring& title) {
    for (HWND hWnd : ProgramWindows()) {
        if (ClassOf(hWnd) == L"#32770" && WindowText(hWnd) == title)
            return hWnd;
    }
    return nullptr;
}

// A window that the target has opened over itself: a message box, or a dialog.
HWND OwnedBy(HWND hOwner) {
    for (HWND hWnd : ProgramWindows()) {
        if (GetWindow(hWnd, GW_OWNER) == hOwner && ClassOf(hWnd) == L"#32770")
            return hWnd;
    }
    return nullptr;
}

HWND Focus() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(g_process.dwThreadId, &info);
    return info.hwndFocus;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD nKey, bool bUp, wchar_t ch = 0) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = nKey;
    input.ki.wScan = ch;
    input.ki.dwFlags = (bUp ? KEYEVENTF_KEYUP : 0) | (ch != 0 ? KEYEVENTF_UNICODE : 0);
    return input;
}

// Waits until the program has handled every input sent so far: a mark key follows them,
// and a message hook in the program (settle_hook.dll) says when the program has taken it
// from its input queue.
HANDLE g_hSettled = nullptr;
HHOOK g_hHook = nullptr;

bool Settle() {
    ResetEvent(g_hSettled);
    Send({Key(kMarkKey, false), Key(kMarkKey, true)});
    return WaitForSingleObject(g_hSettled, kPatienceMs) == WAIT_OBJECT_0;
}

bool HookProgram() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"settle_hook.dll";
    HMODULE hHook = LoadLibraryW(path.c_str());
    auto* pSee = hHook != nullptr ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                        GetProcAddress(hHook, "SeeMessage")))
                                  : nullptr;
    g_hHook = pSee != nullptr ? SetWindowsHookExW(WH_GETMESSAGE, pSee, hHook, g_process.dwThreadId)
                              : nullptr;
    return g_hHook != nullptr;
}

// Brings the window to the front with the keyboard focus in it, as a click on its caption
// would; and shares the program's input queue so that Settle can see it working.
bool Activate(HWND hWnd) {
    SetForegroundWindow(hWnd);
    return WaitFor([&] {
        return GetForegroundWindow() == hWnd && Focus() != nullptr && IsChild(hWnd, Focus());
    });
}

struct Reply {
    bool bOk;
    std::wstring text;
};
Reply Ok(const std::wstring& text = L"") {
    return {true, text};
}
Reply Fail(const std::wstring& why) {
    return {false, why};
}

Reply Start() {
    std::wstring commandLine = L"\"" + g_program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(g_program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &g_process))
        return Fail(L"cannot start " + g_program);
    if (!WaitFor([] {
            g_hMain = WindowTitled(L"Varnelle");
            return g_hMain != nullptr && IsWindowVisible(g_hMain);
        }))
        return Fail(L"no window titled Varnelle appeared");
    g_hTarget = g_hMain;
    if (!HookProgram())
        return Fail(L"cannot hook the program's messages");
    if (!Activate(g_hMain))
        return Fail(L"the window did not take the focus");
    return Settle() ? Ok() : Fail(L"the program does not take its input");
}

Reply Stop() {
    if (g_process.hProcess == nullptr)
        return Ok();
    DWORD nCode = 0;
    GetExitCodeProcess(g_process.hProcess, &nCode);
    if (nCode == STILL_ACTIVE) {
        TerminateProcess(g_process.hProcess, 0);
        WaitForSingleObject(g_process.hProcess, INFINITE);
    }
    UnhookWindowsHookEx(g_hHook);
    g_hHook = nullptr;
    CloseHandle(g_process.hProcess);
    CloseHandle(g_process.hThread);
    g_process = {};
    g_hMain = g_hTarget = nullptr;
    return Ok(std::to_wstring(nCode));
}

HWND Control(const std::wstring& id) {
    return GetDlgItem(g_hTarget, static_cast<int>(std::wcstol(id.c_str(), nullptr, 10)));
}

Reply Click(HWND hControl) {
    RECT rect;
    GetWindowRect(hControl, &rect);
    const int nWidth = GetSystemMetrics(SM_CXSCREEN), nHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    // Wine takes the inputs of one SendInput one at a time, and the program may put its own
    // pointer moves between them as it reads what X reported of earlier ones (a pointer that
    // entered its window where an earlier click warped it): each press and release says
    // where it is, so that none of them lands at such a place.
    auto at = [&](DWORD nFlags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (x * 65536 + nWidth - 1) / nWidth;
        input.mi.dy = (y * 65536 + nHeight - 1) / nHeight;
        input.mi.dwFlags = nFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        return input;
    };
    Send({at(0), at(MOUSEEVENTF_LEFTDOWN), at(MOUSEEVENTF_LEFTUP)});
    return Settle() ? Ok() : Fail(L"the program does not take its input");
}

WORD KeyNamed(const std::wstring& name) {
    static const std::pair<const wchar_t*, WORD> kKeys[] = {
        {L"Enter", VK_RETURN},  {L"Escape", VK_ESCAPE}, {L"Tab", VK_TAB}, {L"Down", VK_DOWN},
        {L"Up", VK_UP},         {L"F1", VK_F1},         {L"End", VK_END}, {L"Home", VK_HOME},
        {L"Delete", VK_DELETE}, {L"Space", VK_SPACE},
    };
    for (const auto& [keyName, nKey] : kKeys) {
        if (name == keyName)
            return nKey;
    }
    return 0;
}

// A key by its name, "Shift+" before it while Shift is held.
Reply PressKey(std::wstring name) {
    const bool bShift = name.rfind(L"Shift+", 0) == 0;
    if (bShift)
        name = name.substr(6);
    const WORD nKey = KeyNamed(name);
    if (nKey == 0)
        return Fail(L"no key " + name);
    std::vector<INPUT> inputs;
    if (bShift)
        inputs.push_back(Key(VK_SHIFT, false));
    inputs.push_back(Key(nKey, false));
    inputs.push_back(Key(nKey, true));
    if (bShift)
        inputs.push_back(Key(VK_SHIFT, true));
    Send(inputs);
    return Settle() ? Ok() : Fail(L"the program does not take its input");
}

Reply Type(const std::wstring& text) {
    for (wchar_t ch : text) {
        const SHORT nScan = VkKeyScanW(ch);
        if (nScan == -1 || (nScan & 0xFF00) != 0)
            Send({Key(0, false, ch), Key(0, true, ch)});
        else
            Send({Key(LOBYTE(nScan), false), Key(LOBYTE(nScan), true)});
    }
    return Settle() ? Ok() : Fail(L"the program does not take its input");
}

// The message box over the target: its title, its text, its buttons and whether it shows
// an icon.
Reply Prompt() {
    HWND hBox = OwnedBy(g_hTarget);
    // Set Defaults is a dialog too, told apart by its lists, whatever its title's language.
    if (hBox == nullptr || ClassOf(hBox) != L"#32770" ||
        FindWindowExW(hBox, nullptr, L"ComboBox", nullptr) != nullptr)
        return Fail(L"no message box is open");
    if (!WaitFor([&] { return IsWindowVisible(hBox) && GetForegroundWindow() == hBox; }))
        return Fail(L"the message box did not come to the front");
    std::wstring text, buttons;
    bool bIcon = false;
    for (HWND hChild = GetWindow(hBox, GW_CHILD); hChild != nullptr;
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        const std::wstring className = ClassOf(hChild);
        if (className == L"Button" && IsWindowVisible(hChild))
            buttons += (buttons.empty() ? L"" : L"|") + WindowText(hChild);
        else if (className == L"Static" && (GetWindowLongW(hChild, GWL_STYLE) & SS_ICON))
            bIcon = Ask(hChild, STM_GETICON) != 0;
        else if (className == L"Static")
            text += WindowText(hChild);
    }
    return Ok(WindowText(hBox) + L"\t" + text + L"\t" + buttons + L"\t" + (bIcon ? L"1" : L"0"));
}

// Enter in the message box, which must close it and give the focus back to the target.
Reply Answer() {
    HWND hBox = OwnedBy(g_hTarget);
    if (hBox == nullptr)
        return Fail(L"no message box is open");
    Send({Key(VK_RETURN, false), Key(VK_RETURN, true)});
    if (!WaitFor([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); }))
        return Fail(L"the message box did not close on Enter");
    return Settle() ? Ok() : Fail(L"the program does not take its input");
}

// The dialogs and message boxes open besides the main window, by their titles.
Reply OpenWindows() {
    std::wstring titles;
    for (HWND hWnd : ProgramWindows()) {
        if (hWnd != g_hMain && ClassOf(hWnd) == L"#32770")
            titles += (titles.empty() ? L"" : L"|") + WindowText(hWnd);
    }
    return Ok(titles);
}

Reply Target(const std::wstring& which) {
    if (which == L"main") {
        if (OwnedBy(g_hMain) != nullptr)
            return Fail(L"a window is still open over the main window");
        g_hTarget = g_hMain;
        return Ok();
    }
    HWND hDialog = OwnedBy(g_hMain);
    if (hDialog == nullptr)
        return Fail(L"no dialog is open over the main window");
    if (!WaitFor([&] {
            return IsWindowVisible(hDialog) && GetForegroundWindow() == hDialog &&
                   IsChild(hDialog, Focus());
        }))
        return Fail(L"the dialog did not take the focus");
    g_hTarget = hDialog;
    return Ok(WindowText(hDialog));
}

Reply Focused() {
    HWND hFocus = Focus();
    if (hFocus == nullptr || !IsChild(g_hTarget, hFocus))
        return Ok(L"none");
    return Ok(std::to_wstring(GetDlgCtrlID(hFocus)));
}

Reply Selection() {
    HWND hFocus = Focus();
    if (hFocus == nullptr || ClassOf(hFocus) != L"Edit")
        return Fail(L"the focus is not in a box");
    DWORD nStart = 0, nEnd = 0;
    Ask(hFocus, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    return Ok(std::to_wstring(nStart) + L"\t" + std::to_wstring(nEnd) + L"\t" + WindowText(hFocus));
}

Reply Items(HWND hList) {
    std::wstring items;
    const LRESULT nCount = Ask(hList, CB_GETCOUNT);
    for (LRESULT i = 0; i < nCount; ++i) {
        std::vector<wchar_t> item(static_cast<std::size_t>(Ask(hList, CB_GETLBTEXTLEN, i)) + 1);
        Ask(hList, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items += (i == 0 ? L"" : L"\t") + std::wstring(item.data());
    }
    return Ok(items);
}

// The window as it shows on the screen, as a 24-bit BMP file.
Reply Picture(const std::wstring& path) {
    // The program paints once it has nothing else to do: have it paint now.
    RedrawWindow(g_hTarget, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!Settle())
        return Fail(L"the program does not take its input");
    RECT rect;
    GetWindowRect(g_hTarget, &rect);
    const int nWidth = rect.right - rect.left, nHeight = rect.bottom - rect.top;
    HDC hScreen = GetDC(nullptr);
    HDC hMemory = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
    BitBlt(hMemory, 0, 0, nWidth, nHeight, hScreen, rect.left, rect.top, SRCCOPY);
    SelectObject(hMemory, hOld);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD nStride = (static_cast<DWORD>(nWidth) * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(nStride * static_cast<DWORD>(nHeight));
    GetDIBits(hMemory, hBitmap, 0, nHeight, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    DeleteObject(hBitmap);
    DeleteDC(hMemory);
    ReleaseDC(nullptr, hScreen);
    BITMAPFILEHEADER file = {0x4D42,
                             DWORD(sizeof(BITMAPFILEHEADER) + sizeof header + pixels.size()), 0, 0,
                             DWORD(sizeof(BITMAPFILEHEADER) + sizeof header)};
    FILE* pFile = _wfopen(path.c_str(), L"wb");
    if (pFile == nullptr)
        return Fail(L"cannot write " + path);
    std::fwrite(&file, sizeof file, 1, pFile);
    std::fwrite(&header, sizeof header, 1, pFile);
    std::fwrite(pixels.data(), 1, pixels.size(), pFile);
    std::fclose(pFile);
    return Ok(std::to_wstring(nWidth) + L"\t" + std::to_wstring(nHeight));
}

Reply Run(const std::wstring& command, const std::wstring& argument) {
    if (command == L"start")
        return Start();
    if (command == L"stop")
        return Stop();
    if (command == L"exited") {
        DWORD nCode = STILL_ACTIVE;
        GetExitCodeProcess(g_process.hProcess, &nCode);
        return Ok(nCode == STILL_ACTIVE ? L"no" : std::to_wstring(nCode));
    }
    if (command == L"window")
        return Target(argument);
    if (command == L"open")
        return OpenWindows();
    if (command == L"key")
        return PressKey(argument);
    if (command == L"type")
        return Type(argument);
    if (command == L"prompt")
        return Prompt();
    if (command == L"answer")
        return Answer();
    if (command == L"focused")
        return Focused();
    if (command == L"selection")
        return Selection();
    if (command == L"picture")
        return Picture(argument);
    HWND hControl = Control(argument);
    if (hControl == nullptr)
        return Fail(L"no control " + argument);
    if (command == L"click")
        return Click(hControl);
    if (command == L"text")
        return Ok(WindowText(hControl));
    if (command == L"checked")
        return Ok(Ask(hControl, BM_GETCHECK) == BST_CHECKED ? L"1" : L"0");
    if (command == L"selected")
        return Ok(std::to_wstring(Ask(hControl, CB_GETCURSEL)));
    if (command == L"items")
        return Items(hControl);
    return Fail(L"no command " + command);
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: window_driver.exe PROGRAM.exe\n", stderr);
        return 2;
    }
    g_program = argv[1];
    g_hSettled = CreateEventW(nullptr, TRUE, FALSE, kSettledEvent);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::wstring request = Widened(line);
        while (!request.empty() && (request.back() == L'\n' || request.back() == L'\r'))
            request.pop_back();
        const std::size_t nSpace = request.find(L' ');
        const std::wstring command = request.substr(0, nSpace);
        const std::wstring argument =
            nSpace == std::wstring::npos ? L"" : request.substr(nSpace + 1);
        const Reply reply = Run(command, argument);
        const std::string answer = (reply.bOk ? "ok" : "fail") +
                                   std::string(reply.text.empty() ? "" : " ") +
                                   Narrowed(reply.text) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
    }
    Stop();
    return 0;
}

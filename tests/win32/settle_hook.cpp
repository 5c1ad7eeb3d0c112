// Loaded into the program under test by the window driver's message hook: tells the
// driver when the program has taken its mark from the input queue, and so has handled
// every key and click sent before it.
#include "tests/win32/settle_mark.h"
#include "win32/windows_api.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK
    SeeMessage(int nCode, WPARAM wParam, LPARAM lParam) {
    const MSG* pMessage = reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMessage->message == WM_KEYUP &&
        pMessage->wParam == kMarkKey) {
        if (HANDLE hEvent = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSettledEvent)) {
            SetEvent(hEvent);
            CloseHandle(hEvent);
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

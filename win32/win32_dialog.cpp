/*
 * Runs a dialog described by a template as a real Windows modal dialog, and lets the application
 * read and set its controls whether or not the window exists. While m_hWnd is null the accessors
 * work on m_state; OnInitDialog copies that state into the new controls, after which the accessors
 * talk to the controls themselves, and KeepState copies the values back as the window is
 * destroyed. DoModal passes the object through to DialogProc, which hands messages to OnMessage
 * and so on to the application's IDialogEvents. m_bFilling marks the program's own changes to
 * texts, so that they are not reported as the user's.
 */
#include "win32/win32_dialog.h"

#include <algorithm>
#include <memory>

#include "res/dialog_template.h"
#include "translation/translate.h"
#include "win32/message_box.h"
#include "win32/template_data.h"
#include "windows/windows_text.h"

namespace {

// The extra character is room for the terminator that GetWindowTextW writes. The second resize
// drops it, and trims the text if the reported length was larger than what was copied.
std::wstring WindowText(HWND hWnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), int(text.size()))));
    return text;
}

bool IsPushButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton;
}

} // namespace

CWin32Dialog::CWin32Dialog(const DialogTemplate& dialogTemplate, IDialogEvents& events, HWND hOwner)
    : m_template(dialogTemplate), m_events(events), m_hOwner(hOwner) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Only controls with a positive id get a state. The others keep the text that the template
        // gave them and cannot be reached through the accessors while the window is closed.
        if (control.nId > 0)
            m_state.push_back(
                {control.nId,
                 Widened(control.text.empty() ? control.text
                                              : Translate(dialogTemplate.context, control.text))});
    }
}

// Returns null for an id without a state. The pointer leads into m_state, so it holds only as long
// as that vector does not grow.
CWin32Dialog::ControlState* CWin32Dialog::StateOf(int nId) {
    for (ControlState& state : m_state) {
        if (state.nId == nId)
            return &state;
    }
    return nullptr;
}

const CWin32Dialog::ControlState* CWin32Dialog::StateOf(int nId) const {
    return const_cast<CWin32Dialog*>(this)->StateOf(nId);
}

// Searches the whole template, so unlike StateOf it also finds controls whose id is not positive.
// A control that has a state is therefore sure to be found here, which callers rely on when they
// use the result unchecked.
const ControlTemplate* CWin32Dialog::ControlOf(int nId) const {
    for (const ControlTemplate& control : m_template.controls) {
        if (control.nId == nId)
            return &control;
    }
    return nullptr;
}

std::string CWin32Dialog::GetDlgItemText(int nId) const {
    if (m_hWnd != nullptr) {
        HWND hControl = GetDlgItem(m_hWnd, nId);
        return hControl != nullptr ? Narrowed(WindowText(hControl)) : std::string();
    }
    const ControlState* pState = StateOf(nId);
    if (pState == nullptr)
        return {};
    const ControlTemplate* pControl = ControlOf(nId);
    // A closed list takes its text from the selected index and not from the kept text, because
    // SetCurSel changes only the index while there is no window.
    if (pControl->kind == ControlKind::DropList)
        return pState->nSel >= 0
                   ? std::string(Translate(pControl->itemContext,
                                           pControl->items[std::size_t(pState->nSel)]))
                   : "";
    return Narrowed(pState->text);
}

// A box shows the beginning of what it is given, as Windows does, with two exceptions that
// keep the player's hands where they were: a box whose whole text was selected (a refused
// entry) has all of the new text selected, and the box being typed in keeps its caret at
// the end. A box that already shows the text is left alone.
void CWin32Dialog::SetDlgItemText(int nId, std::string_view text) {
    const std::wstring wide = Widened(text);
    if (m_hWnd == nullptr) {
        if (ControlState* pState = StateOf(nId))
            pState->text = wide;
        return;
    }
    HWND hControl = GetDlgItem(m_hWnd, nId);
    const ControlTemplate* pControl = ControlOf(nId);
    if (hControl == nullptr || WindowText(hControl) == wide)
        return;
    // The selection has to be read before the text is replaced, since that resets it. With "abc"
    // fully selected, nStart is 0 and nEnd and the length are both 3, so the new text will be
    // selected whole. The test nEnd > 0 keeps an empty box, where all three are 0, from counting
    // as selected.
    DWORD nStart = 0, nEnd = 0;
    SendMessageW(hControl, EM_GETSEL, WPARAM(&nStart), LPARAM(&nEnd));
    const bool bAllSelected =
        nStart == 0 && nEnd > 0 && nEnd == DWORD(GetWindowTextLengthW(hControl));
    // SetWindowTextW sends EN_CHANGE before it returns, so the flag needs to cover just this call
    // for OnCommand to ignore the notification.
    m_bFilling = true;
    SetWindowTextW(hControl, wide.c_str());
    m_bFilling = false;
    if (pControl->kind != ControlKind::Edit)
        return;
    if (bAllSelected)
        SendMessageW(hControl, EM_SETSEL, 0, -1);
    else if (GetFocus() == hControl)
        SendMessageW(hControl, EM_SETSEL, wide.size(), wide.size());
    else
        SendMessageW(hControl, EM_SETSEL, 0, 0);
}

bool CWin32Dialog::IsDlgButtonChecked(int nId) const {
    // The leading :: picks the Windows function; without it the name would mean this method.
    // CheckDlgButton and EndDialog need it for the same reason.
    if (m_hWnd != nullptr)
        return ::IsDlgButtonChecked(m_hWnd, nId) == BST_CHECKED;
    const ControlState* pState = StateOf(nId);
    return pState != nullptr && pState->bChecked;
}

void CWin32Dialog::CheckDlgButton(int nId, bool bCheck) {
    if (m_hWnd != nullptr)
        ::CheckDlgButton(m_hWnd, nId, bCheck ? BST_CHECKED : BST_UNCHECKED);
    else if (ControlState* pState = StateOf(nId))
        pState->bChecked = bCheck;
}

// -1 stands for no selection, and is also the answer for an id that has no state.
int CWin32Dialog::GetCurSel(int nId) const {
    if (m_hWnd != nullptr) {
        const LRESULT nSel = SendDlgItemMessageW(m_hWnd, nId, CB_GETCURSEL, 0, 0);
        return nSel == CB_ERR ? -1 : static_cast<int>(nSel);
    }
    const ControlState* pState = StateOf(nId);
    return pState != nullptr ? pState->nSel : -1;
}

void CWin32Dialog::SetCurSel(int nId, int nIndex) {
    const ControlTemplate* pControl = ControlOf(nId);
    if (pControl == nullptr || pControl->kind != ControlKind::DropList)
        return;
    // An index outside the list clears the selection: with 3 items, 0 to 2 are kept and 3 becomes
    // -1. Windows likewise takes -1 in CB_SETCURSEL as "select nothing".
    if (nIndex < 0 || nIndex >= static_cast<int>(pControl->items.size()))
        nIndex = -1;
    if (m_hWnd != nullptr)
        SendDlgItemMessageW(m_hWnd, nId, CB_SETCURSEL, WPARAM(nIndex), 0);
    else
        StateOf(nId)->nSel = nIndex;
}

void CWin32Dialog::GotoDlgCtrl(int nId) {
    // Before the window exists the wish is only noted, and a later call replaces an earlier one.
    // OnInitDialog carries it out, and as it is not cleared there, opening the dialog again starts
    // at the same control.
    if (m_hWnd == nullptr) {
        m_nFocusId = nId;
        return;
    }
    HWND hControl = GetDlgItem(m_hWnd, nId);
    if (hControl == nullptr)
        return;
    // The dialog manager selects a box's whole text as it moves the focus there.
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, WPARAM(hControl), TRUE);
    if (ControlOf(nId)->kind == ControlKind::Edit)
        SendMessageW(hControl, EM_SETSEL, 0, -1);
}

void CWin32Dialog::SetIcon(int nIconId) {
    m_nIconId = nIconId;
    if (m_hWnd != nullptr)
        ApplyIcon();
}

// Windows uses the big icon for task switching and the small one in the title bar, so each is
// loaded at its own system size. LR_SHARED leaves the icons in the system's ownership, which is
// why nothing here destroys them.
void CWin32Dialog::ApplyIcon() {
    HINSTANCE hInstance = GetModuleHandleW(nullptr);
    const auto load = [&](int nWidthMetric, int nHeightMetric) {
        return LoadImageW(hInstance, MAKEINTRESOURCEW(m_nIconId), IMAGE_ICON,
                          GetSystemMetrics(nWidthMetric), GetSystemMetrics(nHeightMetric),
                          LR_SHARED);
    };
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, LPARAM(load(SM_CXICON, SM_CYICON)));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, LPARAM(load(SM_CXSMICON, SM_CYSMICON)));
}

void CWin32Dialog::MessageBox(std::string_view text) {
    ShowWarning(m_hWnd != nullptr ? m_hWnd : m_hOwner, text);
}

int CWin32Dialog::DoModal() {
    m_nResult = IDCANCEL;
    if (m_bEnded) {
        m_bEnded = false;
        return m_nResult;
    }
    // The template is built anew at each opening, so its captions follow the language of that
    // moment. The buffer has to outlive the creation of the window, and does, as the next call
    // returns only after the dialog has closed.
    const std::vector<WORD> data = BuildTemplateData(m_template);
    const INT_PTR nResult = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(data.data()), m_hOwner,
        DialogProc, reinterpret_cast<LPARAM>(this));
    return static_cast<int>(nResult);
}

void CWin32Dialog::EndDialog(int nResult) {
    m_nResult = nResult;
    // Windows only marks the dialog as ending here and destroys it after the current message has
    // been handled, so a handler may still read the controls after this call. The value given
    // becomes the return value of DialogBoxIndirectParamW.
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
    else
        m_bEnded = true;
}

INT_PTR CALLBACK CWin32Dialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* pThis = reinterpret_cast<CWin32Dialog*>(lParam);
        // Keeps the object with the window, because only WM_INITDIALOG carries it in lParam.
        SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        pThis->m_hWnd = hWnd;
        pThis->OnInitDialog();
        // FALSE: the focus has been set where the application asked.
        return pThis->m_nFocusId == 0;
    }
    // Some messages, WM_SETFONT among them, come before WM_INITDIALOG; the pointer is still null
    // then and they are left to Windows.
    auto* pThis = reinterpret_cast<CWin32Dialog*>(GetWindowLongPtrW(hWnd, DWLP_USER));
    return pThis != nullptr ? pThis->OnMessage(message, wParam, lParam) : FALSE;
}

// The order matters: texts go in before FitTexts measures them, the window reaches its final size
// before CentreWindow places it, and the focus moves last, once the box holds the text that is to
// be selected.
void CWin32Dialog::OnInitDialog() {
    m_bFilling = true;
    for (const ControlTemplate& control : m_template.controls) {
        const ControlState* pState = StateOf(control.nId);
        if (pState == nullptr)
            continue;
        HWND hControl = GetDlgItem(m_hWnd, control.nId);
        switch (control.kind) {
        case ControlKind::DropList:
            // Items are added in template order to an unsorted list, so an index in the control is
            // also an index into control.items. They must be there before CB_SETCURSEL can select
            // one.
            for (std::string_view item : control.items)
                SendMessageW(hControl, CB_ADDSTRING, 0,
                             LPARAM(Widened(Translate(control.itemContext, item)).c_str()));
            SendMessageW(hControl, CB_SETCURSEL, WPARAM(pState->nSel), 0);
            break;
        case ControlKind::CheckBox:
            ::CheckDlgButton(m_hWnd, control.nId, pState->bChecked ? BST_CHECKED : BST_UNCHECKED);
            break;
        default:
            SetWindowTextW(hControl, pState->text.c_str());
            break;
        }
    }
    m_bFilling = false;
    FitTexts();
    if (m_nIconId != 0)
        ApplyIcon();
    CentreWindow();
    if (m_nFocusId != 0)
        GotoDlgCtrl(m_nFocusId);
}

// A language's caption may be longer than the template's control, which Windows would cut
// off: such a label, check box, button or list grows to the right to hold it, and the window
// with it. The English texts fit their template.
void CWin32Dialog::FitTexts() {
    // A fresh device context measures in the system font, so the dialog's own font is selected
    // first. The old one goes back before the context is released.
    HDC hdc = GetDC(m_hWnd);
    HGDIOBJ hOld =
        SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    const auto width = [&](const std::wstring& text) {
        SIZE size = {};
        GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const int nChar = width(L"x");
    RECT client;
    GetClientRect(m_hWnd, &client);
    const LONG nClientRight = client.right;
    // Child windows are walked in step with the template, whose order Windows keeps when it
    // creates them, so even controls without a usable id are matched. Each turn of the loop must
    // advance both, and resizing must leave the z-order alone.
    HWND hControl = GetWindow(m_hWnd, GW_CHILD);
    for (const ControlTemplate& control : m_template.controls) {
        if (hControl == nullptr)
            break;
        int nNeeded = 0;
        switch (control.kind) {
        case ControlKind::Label:
            nNeeded = width(WindowText(hControl));
            break;
        case ControlKind::CheckBox:
            nNeeded = width(WindowText(hControl)) + GetSystemMetrics(SM_CXMENUCHECK) + nChar;
            break;
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            // Allows two edges on either side of the caption: with SM_CXEDGE at 2, a caption 60
            // pixels wide needs 68.
            nNeeded = width(WindowText(hControl)) + 4 * GetSystemMetrics(SM_CXEDGE);
            break;
        case ControlKind::DropList:
            for (std::string_view item : control.items)
                nNeeded = std::max(nNeeded, width(Widened(Translate(control.itemContext, item))));
            // Beside its frame and arrow, the list paints its item two pixels into the item's
            // rectangle and clips it a pixel before the end.
            nNeeded += GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE) + 3;
            break;
        case ControlKind::GroupBox:
        case ControlKind::Edit:
            break;
        }
        RECT rect;
        GetWindowRect(hControl, &rect);
        // Turns screen coordinates into the dialog's client coordinates; the 2 is there because a
        // RECT is converted as two points.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        if (nNeeded > rect.right - rect.left) {
            SetWindowPos(hControl, nullptr, 0, 0, nNeeded, rect.bottom - rect.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Leaves a margin of one letter x beyond the control. With its left edge at 10, 120
            // pixels needed and an x of 6, the client area must reach 136; if it already does, it
            // stays as it is.
            client.right = std::max(client.right, LONG(rect.left + nNeeded + nChar));
        }
        hControl = GetWindow(hControl, GW_HWNDNEXT);
    }
    SelectObject(hdc, hOld);
    ReleaseDC(m_hWnd, hdc);
    if (client.right > nClientRight) {
        // client starts at 0, 0, so it serves as the size wanted inside the frame, and
        // AdjustWindowRectEx adds the borders and caption around it. FALSE fits a dialog without a
        // menu. The bottom was never changed, so only the width grows.
        RECT frame = client;
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE)));
        SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The template's position is 0, 0: a main window opens centred on the screen's work area,
// a dialog over the window that owns it.
void CWin32Dialog::CentreWindow() {
    RECT area;
    // A minimized owner's rectangle does not tell where its window normally stands, so the work
    // area is used instead.
    if (m_hOwner != nullptr && !IsIconic(m_hOwner))
        GetWindowRect(m_hOwner, &area);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame;
    GetWindowRect(m_hWnd, &frame);
    const int nWidth = frame.right - frame.left, nHeight = frame.bottom - frame.top;
    int x = (area.left + area.right - nWidth) / 2, y = (area.top + area.bottom - nHeight) / 2;
    // Over a small owner near the screen's edge, the dialog still opens whole on the screen.
    RECT screen;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    // On a screen from 0 to 1920, a dialog 400 wide that wants x = 1700 is moved back to 1520. The
    // left and top limits are applied last, so a dialog larger than the screen keeps its caption
    // and left edge in view.
    x = std::max<int>(screen.left, std::min<int>(x, screen.right - nWidth));
    y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - nHeight));
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CWin32Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_HELP:
        // The program carries no help pages: F1 only signals that.
        MessageBeep(MB_OK);
        m_events.OnHelp();
        return TRUE;
    // The controls still exist when the dialog receives WM_DESTROY, so this is the last chance to
    // read them. m_hWnd is cleared only afterwards, since KeepState needs it; from then on the
    // accessors answer from m_state.
    case WM_DESTROY:
        KeepState();
        m_hWnd = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

// What the dialog manager reports, in the application's terms: Enter where the focus is
// not on a push button arrives as the OK command, Esc and the close box as Cancel; of the
// controls' own notifications, a pressed push button and a box the user edited.
void CWin32Dialog::OnCommand(int nId, int nCode, HWND hControl) {
    const ControlTemplate* pControl = ControlOf(nId);
    // BN_CLICKED is 0, so the code alone cannot tell a click from a command that no control sent;
    // the kind and the handle have to agree too. A pressed push button with the id IDOK or
    // IDCANCEL thus arrives as kClicked and not through OnOK or OnCancel.
    const bool bFromButton = pControl != nullptr && IsPushButton(pControl->kind) &&
                             hControl != nullptr && hControl == GetDlgItem(m_hWnd, nId);
    if (bFromButton && nCode == BN_CLICKED) {
        m_events.OnCommand(nId, kClicked);
        return;
    }
    if (nId == IDOK) {
        m_events.OnOK();
        return;
    }
    if (nId == IDCANCEL) {
        m_events.OnCancel();
        return;
    }
    // Clicks on check boxes and choices in lists end here unreported; the application learns of
    // them by asking for the state.
    if (pControl != nullptr && pControl->kind == ControlKind::Edit && nCode == EN_CHANGE &&
        !m_bFilling)
        m_events.OnCommand(nId, kChanged);
}

void CWin32Dialog::KeepState() {
    for (ControlState& state : m_state) {
        HWND hControl = GetDlgItem(m_hWnd, state.nId);
        state.text = WindowText(hControl);
        state.bChecked = ::IsDlgButtonChecked(m_hWnd, state.nId) == BST_CHECKED;
        // Every control is asked, but a control that is not a list may answer 0, which would look
        // like its first item. The test of the kind stores -1 for those.
        const LRESULT nSel = SendMessageW(hControl, CB_GETCURSEL, 0, 0);
        state.nSel = ControlOf(state.nId)->kind == ControlKind::DropList && nSel != CB_ERR
                         ? static_cast<int>(nSel)
                         : -1;
    }
}

std::unique_ptr<IDialogWindow> CreateDialogWindow(const DialogTemplate& dialogTemplate,
                                                  IDialogEvents& events, IDialogWindow* pParent) {
    // Every window of this program is a CWin32Dialog; a dialog opens over its owner's window.
    auto* pOwner = dynamic_cast<CWin32Dialog*>(pParent);
    // Without a parent the cast gives null, and the dialog opens unowned, centred on the work
    // area. The owner's handle is taken now and not when DoModal runs, so the owner's window
    // should be open by this time.
    return std::make_unique<CWin32Dialog>(dialogTemplate, events,
                                          pOwner != nullptr ? pOwner->Handle() : nullptr);
}

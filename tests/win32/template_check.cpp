// The two dialog templates as Windows lays them out: every control of the template is a
// child window in template order, with its class, number, text and style, at its template
// rectangle in the dialog's own units (MapDialogRect), and Tab visits the Tab stops in
// template order. Runs on Windows (under Wine in the tests); prints each fault and exits
// with status 1 if there is one.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "res/defaults_dialog.h"
#include "res/dialog_template.h"
#include "res/varnelle_dialog.h"
#include "translation/translate.h"
#include "win32/win32_dialog.h"
#include "windows/windows_text.h"

namespace {

int g_nFaults = 0;
std::map<HWND, DWORD> g_createdStyles;
std::map<HWND, DWORD> g_createdExtendedStyles;

// Notes the style of every window as it is created.
LRESULT CALLBACK NoteCreation(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND)
        g_createdStyles[reinterpret_cast<HWND>(wParam)] =
            static_cast<DWORD>(reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->style);
    if (nCode == HCBT_CREATEWND)
        g_createdExtendedStyles[reinterpret_cast<HWND>(wParam)] =
            reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->dwExStyle;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void Fault(const DialogTemplate& dialogTemplate, const std::string& what) {
    std::printf("%s (%s): %s\n", std::string(dialogTemplate.symbol).c_str(),
                std::string(CurrentLanguage()).c_str(), what.c_str());
    ++g_nFaults;
}

// What each kind of control must be, written out here as the templates' readers expect
// it rather than taken from the code that builds them.
struct Expected {
    const wchar_t* className;
    DWORD style; // the bits that must be set
    DWORD mask;  // the bits that are compared
};

constexpr DWORD kTypeBits = 0x000F; // BS_TYPEMASK, SS_TYPEMASK's low bits, CBS_ types

Expected ExpectedFor(const ControlTemplate& control) {
    const DWORD common = WS_CHILD | WS_VISIBLE;
    const DWORD tab = (control.flags & kTabStop) ? WS_TABSTOP : 0;
    const DWORD disabled = (control.flags & kDisabled) ? WS_DISABLED : 0;
    const DWORD compared = common | WS_TABSTOP | WS_DISABLED | kTypeBits;
    switch (control.kind) {
    case ControlKind::Label:
        return {L"Static", common | SS_LEFT | WS_GROUP, compared | WS_GROUP};
    case ControlKind::GroupBox:
        return {L"Button", common | BS_GROUPBOX, compared};
    case ControlKind::Edit:
        return {L"Edit", common | tab | disabled | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER,
                compared | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER};
    case ControlKind::DropList:
        return {L"ComboBox", common | tab | CBS_DROPDOWNLIST | WS_VSCROLL, compared | WS_VSCROLL};
    case ControlKind::CheckBox:
        return {L"Button", common | tab | BS_AUTOCHECKBOX, compared};
    case ControlKind::PushButton:
        return {L"Button", common | tab | BS_PUSHBUTTON, compared};
    case ControlKind::DefPushButton:
        return {L"Button", common | tab | BS_DEFPUSHBUTTON, compared};
    }
    return {};
}

std::wstring WindowText(HWND hWnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hWnd, text, 256);
    return text;
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    return name;
}

std::string Shown(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

RECT DialogRect(HWND hDlg, int x, int y, int cx, int cy) {
    RECT origin = {x, y, 0, 0}, size = {0, 0, cx, cy};
    MapDialogRect(hDlg, &origin);
    MapDialogRect(hDlg, &size);
    return {origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

RECT InDialog(HWND hDlg, HWND hControl) {
    RECT rect;
    GetWindowRect(hControl, &rect);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The width of a text in the dialog's font.
int TextWidth(HWND hDlg, std::string_view text) {
    HDC hdc = GetDC(hDlg);
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(hDlg, WM_GETFONT, 0, 0)));
    const std::wstring wide = Widened(text);
    SIZE size = {};
    GetTextExtentPoint32W(hdc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(hdc, hOld);
    ReleaseDC(hDlg, hdc);
    return size.cx;
}

// A list's widest item in the language.
std::string_view WidestItem(HWND hDlg, const ControlTemplate& control) {
    std::string_view widest;
    for (std::string_view item : control.items) {
        const std::string_view shown = Translate(control.itemContext, item);
        if (TextWidth(hDlg, shown) > TextWidth(hDlg, widest))
            widest = shown;
    }
    return widest;
}

// What a control's caption needs across, as the standard controls draw it: a check box's
// box and gap before the text, a button's frame round it, a group box's title set in from
// its frame by a character's width; a list the widest item beside its arrow.
int NeededWidth(HWND hDlg, HWND hControl, const ControlTemplate& control) {
    const std::string text = Narrowed(WindowText(hControl));
    const int nChar = TextWidth(hDlg, "x");
    switch (control.kind) {
    case ControlKind::Label:
        return TextWidth(hDlg, text);
    case ControlKind::CheckBox:
        return TextWidth(hDlg, text) + GetSystemMetrics(SM_CXMENUCHECK) + nChar;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        return TextWidth(hDlg, text) + 4 * GetSystemMetrics(SM_CXEDGE);
    case ControlKind::GroupBox:
        return TextWidth(hDlg, text) + nChar + 2;
    case ControlKind::DropList: {
        // The list shows its item in the rectangle it reports, beside its frame and arrow, and
        // paints the text two pixels into it and clips it a pixel before its end.
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        RECT rect;
        if (!GetComboBoxInfo(hControl, &info) || !GetWindowRect(hControl, &rect))
            return INT_MAX;
        const int nBeside = (rect.right - rect.left) - (info.rcItem.right - info.rcItem.left);
        return TextWidth(hDlg, WidestItem(hDlg, control)) + 3 + nBeside;
    }
    case ControlKind::Edit:
        break;
    }
    return 0;
}

// Where each control is, and where its template puts it, for the check of what touches what.
struct Placed {
    std::string name;
    RECT got, want;
};

void CheckControl(const DialogTemplate& dialogTemplate, HWND hDlg, HWND hControl,
                  const ControlTemplate& control, std::size_t nIndex, std::vector<Placed>& placed) {
    const std::string name = "control " + std::to_string(nIndex + 1) +
                             (control.symbol.empty() ? " \"" + std::string(control.text) + "\""
                                                     : " " + std::string(control.symbol));
    const Expected expected = ExpectedFor(control);
    if (GetDlgCtrlID(hControl) != (control.nId & 0xFFFF))
        Fault(dialogTemplate, name + " has number " + std::to_string(GetDlgCtrlID(hControl)));
    if (_wcsicmp(ClassOf(hControl).c_str(), expected.className) != 0)
        Fault(dialogTemplate, name + " is of class " + Narrowed(ClassOf(hControl)));
    // The style the dialog manager created the control with: a control then changes some of
    // it itself (a bordered box takes a sunken edge instead, a short list drops its scroll
    // bar until it needs one). The dialog manager itself gives a bordered box the sunken
    // edge that a border is drawn as now.
    DWORD style = g_createdStyles[hControl];
    if (g_createdExtendedStyles[hControl] & WS_EX_CLIENTEDGE)
        style |= WS_BORDER;
    if ((style & expected.mask) != expected.style) {
        char line[96];
        std::snprintf(line, sizeof line, " has style %08lx, not %08lx (of %08lx)",
                      static_cast<unsigned long>(style & expected.mask),
                      static_cast<unsigned long>(expected.style),
                      static_cast<unsigned long>(expected.mask));
        Fault(dialogTemplate, name + line);
    }
    const std::string_view text =
        control.text.empty() ? control.text : Translate(dialogTemplate.context, control.text);
    if (control.kind != ControlKind::DropList && control.kind != ControlKind::Edit &&
        Narrowed(WindowText(hControl)) != text)
        Fault(dialogTemplate, name + " reads \"" + Narrowed(WindowText(hControl)) + "\"");

    // Windows places a control and sizes it from the template separately, each in dialog
    // units of the font.
    RECT want = DialogRect(hDlg, control.x, control.y, control.cx, control.cy);
    RECT got = InDialog(hDlg, hControl);
    // What touches what is seen with the lists closed.
    const RECT shown = got;
    RECT closedWant = want;
    closedWant.bottom = closedWant.top + (shown.bottom - shown.top);
    if (control.kind == ControlKind::DropList) {
        // A closed drop-down list is as tall as its font makes it: the template's height is
        // the list's when it is open, which the window system fits to the screen.
        got.bottom = want.bottom;
        if (SendMessageW(hControl, CB_GETCOUNT, 0, 0) != LRESULT(control.items.size()))
            Fault(dialogTemplate, name + " does not hold its template's items");
    }
    // A caption longer than its control (in another language than English) widens the
    // control; a group box must hold its title as it is.
    const int nNeeded = NeededWidth(hDlg, hControl, control);
    if (control.kind != ControlKind::GroupBox && nNeeded > want.right - want.left)
        want.right = want.left + nNeeded;
    placed.push_back({name, shown, closedWant});
    if (!EqualRect(&got, &want))
        Fault(dialogTemplate, name + " is at " + Shown(got) + ", its template says " + Shown(want));
    if (nNeeded > got.right - got.left)
        Fault(dialogTemplate,
              name + " needs " + std::to_string(nNeeded) + " pixels for \"" +
                  std::string(control.kind == ControlKind::DropList ? WidestItem(hDlg, control)
                                                                    : text) +
                  "\", has " + std::to_string(got.right - got.left));
}

void CheckDialog(const DialogTemplate& dialogTemplate, HWND hDlg) {
    if (Narrowed(WindowText(hDlg)) != Translate(dialogTemplate.context, dialogTemplate.caption))
        Fault(dialogTemplate, "the caption reads \"" + Narrowed(WindowText(hDlg)) + "\"");
    const RECT want = DialogRect(hDlg, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    RECT client;
    GetClientRect(hDlg, &client);
    // A language may make the window wider, never narrower or of another height.
    const bool bEnglish = CurrentLanguage() == "en";
    if (bEnglish ? !EqualRect(&client, &want)
                 : client.right < want.right || client.bottom != want.bottom)
        Fault(dialogTemplate, "the client area is " + Shown(client) + ", not " + Shown(want));

    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hDlg, WM_GETFONT, 0, 0)), sizeof font, &font);
    HDC hdc = GetDC(hDlg);
    const int nHeight = -MulDiv(dialogTemplate.nPointSize, GetDeviceCaps(hdc, LOGPIXELSY), 72);
    ReleaseDC(hDlg, hdc);
    if (Narrowed(font.lfFaceName) != dialogTemplate.fontFamily || font.lfHeight != nHeight)
        Fault(dialogTemplate, "the font is " + Narrowed(font.lfFaceName) + " of height " +
                                  std::to_string(font.lfHeight));

    const DWORD style = static_cast<DWORD>(GetWindowLongW(hDlg, GWL_STYLE));
    const DWORD extended = static_cast<DWORD>(GetWindowLongW(hDlg, GWL_EXSTYLE));
    const bool bMinimize = (dialogTemplate.style & kMinimizeBox) != 0;
    if (!(style & WS_CAPTION) || !(style & WS_SYSMENU) || (style & WS_THICKFRAME) ||
        (style & WS_MAXIMIZEBOX) || bool(style & WS_MINIMIZEBOX) != bMinimize ||
        bool(extended & WS_EX_APPWINDOW) != bool(dialogTemplate.style & kAppWindow))
        Fault(dialogTemplate, "the window's frame does not match the template");

    // The children in their stacking order are the template's controls in template order.
    HWND hControl = GetWindow(hDlg, GW_CHILD);
    std::vector<int> stops;
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& control = dialogTemplate.controls[i];
        if (hControl == nullptr) {
            Fault(dialogTemplate, "only " + std::to_string(i) + " controls");
            return;
        }
        CheckControl(dialogTemplate, hDlg, hControl, control, i, placed);
        if (control.flags & kTabStop)
            stops.push_back(control.nId);
        hControl = GetWindow(hControl, GW_HWNDNEXT);
    }
    if (hControl != nullptr)
        Fault(dialogTemplate, "more controls than the template has");
    // A widened control runs into none that its template keeps it clear of, and stays in
    // the window.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        RECT inside;
        if (!IntersectRect(&inside, &placed[i].got, &client) || !EqualRect(&inside, &placed[i].got))
            Fault(dialogTemplate, placed[i].name + " reaches out of the window");
        for (std::size_t j = 0; j < i; ++j) {
            RECT overlap;
            if (IntersectRect(&overlap, &placed[i].got, &placed[j].got) &&
                !IntersectRect(&overlap, &placed[i].want, &placed[j].want))
                Fault(dialogTemplate, placed[i].name + " runs into " + placed[j].name);
        }
    }

    // Tab from the first stop visits every stop once, in template order, and comes back.
    HWND hFirst = GetDlgItem(hDlg, stops.front());
    HWND hStop = hFirst;
    std::string order;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (GetDlgCtrlID(hStop) != stops[i])
            Fault(dialogTemplate, "Tab stop " + std::to_string(i + 1) + " is control " +
                                      std::to_string(GetDlgCtrlID(hStop)) + ", not " +
                                      std::to_string(stops[i]));
        hStop = GetNextDlgTabItem(hDlg, hStop, FALSE);
    }
    if (hStop != hFirst)
        Fault(dialogTemplate, "Tab does not come back to the first stop");

    const LRESULT nDefault = SendMessageW(hDlg, DM_GETDEFID, 0, 0);
    int nWantDefault = IDOK; // the dialog manager's own default where no button is one
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.kind == ControlKind::DefPushButton)
            nWantDefault = control.nId;
    }
    if (HIWORD(nDefault) != DC_HASDEFID || LOWORD(nDefault) != nWantDefault)
        Fault(dialogTemplate, "the default button is " + std::to_string(LOWORD(nDefault)));
}

// Nothing happens in the dialog but the check.
class QuietEvents final : public IDialogEvents {
public:
    void OnOK() override {}
    void OnCancel() override {}
    void OnCommand(int, Notification) override {}
    void OnHelp() override {}
};

const DialogTemplate* g_pChecked = nullptr;
CWin32Dialog* g_pWindow = nullptr;

// The program's icon, at the two sizes that Windows shows: this program carries the same
// icon resource as the calculator.
void CheckIcon(const DialogTemplate& dialogTemplate, HWND hDlg) {
    const std::pair<WPARAM, int> kSizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& [nWhich, nMetric] : kSizes) {
        ICONINFO info = {};
        HICON hIcon = reinterpret_cast<HICON>(SendMessageW(hDlg, WM_GETICON, nWhich, 0));
        BITMAP bitmap = {};
        if (hIcon != nullptr && GetIconInfo(hIcon, &info)) {
            GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        if (bitmap.bmWidth != GetSystemMetrics(nMetric))
            Fault(dialogTemplate, "no icon of width " + std::to_string(GetSystemMetrics(nMetric)));
    }
}

// Runs from the dialog's own modal loop once it is up.
void CALLBACK CheckWhenShown(HWND, UINT, UINT_PTR nTimer, DWORD) {
    KillTimer(nullptr, nTimer);
    CheckDialog(*g_pChecked, g_pWindow->Handle());
    if (g_pChecked->style & kAppWindow)
        CheckIcon(*g_pChecked, g_pWindow->Handle());
    g_pWindow->EndDialog(IDOK);
}

void Check(const DialogTemplate& dialogTemplate) {
    QuietEvents events;
    CWin32Dialog window(dialogTemplate, events, nullptr);
    if (dialogTemplate.style & kAppWindow)
        window.SetIcon(IDR_MAINFRAME);
    g_pChecked = &dialogTemplate;
    g_pWindow = &window;
    SetTimer(nullptr, 0, 1, CheckWhenShown);
    if (window.DoModal() != IDOK)
        Fault(dialogTemplate, "the dialog could not be shown");
}

} // namespace

int main() {
    SetWindowsHookExW(WH_CBT, NoteCreation, nullptr, GetCurrentThreadId());
    // In every language the program speaks, each text whole in its control.
    for (std::string_view language : AvailableLanguages()) {
        ChooseLanguage({std::string(language)});
        Check(kVarnelleDialog);
        Check(kDefaultsDialog);
    }
    if (g_nFaults == 0)
        std::printf("both templates as Windows lays them out, in every language: every control "
                    "in place, every text whole\n");
    return g_nFaults == 0 ? 0 : 1;
}

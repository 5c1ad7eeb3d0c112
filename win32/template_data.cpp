/*
 * Turns a dialog description into the run of WORDs that Windows parses by position, so the order
 * of the writes is the format and none may be dropped or swapped. BuildTemplateData writes the
 * header, then one item per control in the order given, asking ControlStyle and ControlClassAtom
 * about each. Captions are translated as they are written, so the language must be chosen before
 * the call.
 */
#include "win32/template_data.h"

#include "res/dialog_template.h"
#include "translation/translate.h"
#include "windows/windows_text.h"

namespace {

// The predefined classes, by the atoms that a template names them with.
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;
constexpr WORD kComboBox = 0x0085;

// The low word goes first, as a little-endian DWORD lies in memory: 0x00010002 is stored as
// 0x0002, 0x0001.
void PutDword(std::vector<WORD>& data, DWORD value) {
    data.push_back(LOWORD(value));
    data.push_back(HIWORD(value));
}

void PutText(std::vector<WORD>& data, std::string_view text) {
    for (wchar_t ch : Widened(text))
        data.push_back(static_cast<WORD>(ch));
    // The terminator is written for empty text too, which then takes exactly one WORD.
    data.push_back(0);
}

// An odd count of WORDs ends halfway through a DWORD. The header takes 11 up to the caption; a
// caption of 4 letters adds 5, the point size 1 and a font name of 5 letters 6, which makes 23, so
// one zero brings the first item to WORD 24.
void AlignToDword(std::vector<WORD>& data) {
    if (data.size() % 2 != 0)
        data.push_back(0);
}

DWORD WindowStyle(const DialogTemplate& dialogTemplate) {
    // DS_SETFONT obliges the template to carry a point size and a font name after the caption;
    // without it Windows would read those WORDs as the first item.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    if (dialogTemplate.style & kMinimizeBox)
        style |= WS_MINIMIZEBOX;
    return style;
}

} // namespace

WORD ControlClassAtom(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::Label:
        return kStatic;
    case ControlKind::Edit:
        return kEdit;
    case ControlKind::DropList:
        return kComboBox;
    case ControlKind::GroupBox:
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        break;
    }
    return kButton;
}

DWORD ControlStyle(const ControlTemplate& control) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    switch (control.kind) {
    case ControlKind::Label:
        style |= SS_LEFT | WS_GROUP;
        break;
    case ControlKind::GroupBox:
        style |= BS_GROUPBOX;
        break;
    case ControlKind::Edit:
        style |= ES_LEFT | ES_AUTOHSCROLL | WS_BORDER;
        if (control.flags & kDigitsOnly)
            style |= ES_NUMBER;
        break;
    case ControlKind::DropList:
        style |= CBS_DROPDOWNLIST;
        break;
    case ControlKind::CheckBox:
        // BS_AUTOCHECKBOX flips its own mark when clicked, while BS_CHECKBOX changes only when the
        // program sets it.
        style |= (control.flags & kTwoState) ? BS_AUTOCHECKBOX : BS_CHECKBOX;
        break;
    case ControlKind::PushButton:
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::DefPushButton:
        style |= BS_DEFPUSHBUTTON;
        break;
    }
    if (control.flags & kTabStop)
        style |= WS_TABSTOP;
    if (control.flags & kDisabled)
        style |= WS_DISABLED;
    if (control.flags & kVScroll)
        style |= WS_VSCROLL;
    return style;
}

std::vector<WORD> BuildTemplateData(const DialogTemplate& dialogTemplate) {
    std::vector<WORD> data;
    PutDword(data, WindowStyle(dialogTemplate));
    PutDword(data, (dialogTemplate.style & kAppWindow) ? WS_EX_APPWINDOW : 0);
    data.push_back(static_cast<WORD>(dialogTemplate.controls.size()));
    // The template's position is 0, 0: the window is centred when it opens.
    for (int nValue : {0, 0, dialogTemplate.cx, dialogTemplate.cy})
        data.push_back(static_cast<WORD>(nValue));
    data.push_back(0); // no menu
    data.push_back(0); // the standard dialog class
    PutText(data, Translate(dialogTemplate.context, dialogTemplate.caption));
    data.push_back(static_cast<WORD>(dialogTemplate.nPointSize));
    PutText(data, dialogTemplate.fontFamily);

    for (const ControlTemplate& control : dialogTemplate.controls) {
        AlignToDword(data);
        PutDword(data, ControlStyle(control));
        PutDword(data, 0);
        for (int nValue : {control.x, control.y, control.cx, control.cy})
            data.push_back(static_cast<WORD>(nValue));
        data.push_back(static_cast<WORD>(control.nId));
        // 0xFFFF says that the next WORD is a class atom and not the first letter of a class name.
        data.push_back(0xFFFF);
        data.push_back(ControlClassAtom(control));
        PutText(data, control.text.empty() ? control.text
                                           : Translate(dialogTemplate.context, control.text));
        data.push_back(0); // no creation data
    }
    return data;
}

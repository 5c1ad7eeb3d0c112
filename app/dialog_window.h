#pragma once

#include <memory>
#include <string>
#include <string_view>

struct DialogTemplate;

// What a control tells its dialog. Window systems report only what the user did: a box
// filled by the program sends no EN_CHANGE.
enum Notification : int {
    BN_CLICKED, // a push button was pressed (by click, Space, or Enter on it)
    EN_CHANGE,  // the user changed a box's text
};

// The application side of one dialog, as the window system calls it. Nothing here may
// be called while another call into the same dialog is still running: window systems
// deliver one event at a time, from the modal loop that DoModal runs.
class IDialogEvents {
public:
    virtual void OnOK() = 0;     // Enter while the focus is not on a push button
    virtual void OnCancel() = 0; // Esc, the close box, the system menu's Close
    virtual void OnCommand(int nId, Notification code) = 0;
    virtual void OnHelp() = 0; // F1

protected:
    ~IDialogEvents() = default;
};

// One dialog made from a template by a window system (Qt Widgets, the browser page), in
// the terms the dialog code speaks: controls are named by their numbers in the template,
// texts are UTF-8.
class IDialogWindow {
public:
    virtual ~IDialogWindow() = default;

    virtual std::string GetDlgItemText(int nId) const = 0;
    virtual void SetDlgItemText(int nId, std::string_view text) = 0;
    virtual bool IsDlgButtonChecked(int nId) const = 0;
    virtual void CheckDlgButton(int nId, bool bCheck) = 0;
    // The position of a list's selected item, or -1 when none is selected.
    virtual int GetCurSel(int nId) const = 0;
    // Selects the item at a position; a position outside the list selects none.
    virtual void SetCurSel(int nId, int nIndex) = 0;
    // Gives the control the keyboard focus; a box also gets its whole text selected.
    virtual void GotoDlgCtrl(int nId) = 0;
    // The window's large and small icon, by its resource number.
    virtual void SetIcon(int nIconId) = 0;

    // A modal warning box with one OK button over this dialog, titled with the program's
    // name. Returns when the user has dismissed it.
    virtual void MessageBox(std::string_view text) = 0;

    // Shows the dialog and runs it modally until EndDialog; returns EndDialog's result.
    virtual int DoModal() = 0;
    virtual void EndDialog(int nResult) = 0;
};

// Made by the window system the program is linked with. The dialog's events go to
// events; pParent is the window it opens over, or nullptr for a top-level window.
std::unique_ptr<IDialogWindow> CreateDialogWindow(const DialogTemplate& dialogTemplate,
                                                  IDialogEvents& events, IDialogWindow* pParent);

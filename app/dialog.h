#pragma once

#include <memory>
#include <span>

#include "app/dialog_window.h"

class CDataExchange;
class CDialog;

// One line of a message map: which notification from which control runs which handler.
struct MessageMapEntry {
    Notification code;
    int nId;
    void (CDialog::*pHandler)();
};

// Map entries name a derived dialog's own handlers; the map stores them as handlers of the
// base, as the framework's message maps always have, and calls them on the same object.
template <typename Dialog> MessageMapEntry OnClicked(int nId, void (Dialog::*pHandler)()) {
    return {BN_CLICKED, nId, static_cast<void (CDialog::*)()>(pHandler)};
}
template <typename Dialog> MessageMapEntry OnChange(int nId, void (Dialog::*pHandler)()) {
    return {EN_CHANGE, nId, static_cast<void (CDialog::*)()>(pHandler)};
}

// A modal dialog made from a template by whichever window system the program is linked
// with. It moves its members to and from the controls through DoDataExchange, tells the
// user about a failed read, and routes the window's commands: the standard OK and Cancel
// buttons to OnOK and OnCancel, everything else through the message map.
class CDialog : public IDialogEvents {
public:
    // pParent is the dialog this one opens over, or nullptr for a top-level window.
    explicit CDialog(const DialogTemplate& dialogTemplate, CDialog* pParent = nullptr);
    virtual ~CDialog();

    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Makes the window and initialises it, without running it; DoModal does this itself.
    // Returns false when the window system could not make the window.
    bool Create();
    // Runs the dialog modally until EndDialog; returns EndDialog's result, or -1 when the
    // window could not be made.
    int DoModal();
    void EndDialog(int nResult);

    // Shows the members in the controls (false) or reads and checks them (true). A read
    // stops at the first invalid entry, tells the user in a warning box, puts the focus on
    // the offending control with its text selected, and returns false.
    bool UpdateData(bool bSaveAndValidate = true);

    // The dialog's window, or nullptr before Create.
    IDialogWindow* GetWindow() const { return m_pWindow.get(); }

    // What the window system reports.
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int nId, Notification code) override;
    void OnHelp() override;

protected:
    // Runs once the window exists, before it is shown: shows the members.
    virtual void OnInitDialog();
    virtual void DoDataExchange(CDataExchange& dx) = 0;
    virtual std::span<const MessageMapEntry> GetMessageMap() const { return {}; }

    IDialogWindow& Window() const { return *m_pWindow; }

private:
    const DialogTemplate& m_template;
    CDialog* m_pParent;
    std::unique_ptr<IDialogWindow> m_pWindow;
    // True while a show or a read runs, the failure's message box included: the
    // controls' notifications are not acted on then.
    bool m_bExchanging = false;
};

#pragma once

#include "app/dialog_window.h"

// Speaks the player's language on the page from here on: the one chosen on the page and
// remembered, or else the browser's (navigator.languages). It gives the page's script its own
// words in that language and the list to choose another from. Call it before any dialog.
void UsePagesLanguage();

// One dialog as part of a browser page. The page's handlers only queue what the user did;
// DoModal and MessageBox take those events one at a time, waiting for the next one as a
// desktop modal loop does, so each handler of IDialogEvents runs to its end before the
// next event is looked at.
class CPageWindow : public IDialogWindow {
public:
    CPageWindow(const DialogTemplate& dialogTemplate, IDialogEvents& events, bool bHasParent);
    ~CPageWindow() override;
    CPageWindow(const CPageWindow&) = delete;
    CPageWindow& operator=(const CPageWindow&) = delete;

    std::string GetDlgItemText(int nId) const override;
    void SetDlgItemText(int nId, std::string_view text) override;
    bool IsDlgButtonChecked(int nId) const override;
    void CheckDlgButton(int nId, bool bCheck) override;
    int GetCurSel(int nId) const override;
    void SetCurSel(int nId, int nIndex) override;
    void GotoDlgCtrl(int nId) override;
    void SetIcon(int nIconId) override;
    void MessageBox(std::string_view text) override;
    int DoModal() override;
    void EndDialog(int nResult) override;

private:
    void BuildControls(const DialogTemplate& dialogTemplate);

    IDialogEvents& m_events;
    int m_hDialog; // the page's handle of this dialog
    bool m_bEnded = false;
    int m_nResult = 0;
};

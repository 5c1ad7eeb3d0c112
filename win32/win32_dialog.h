#pragma once

#include <string>
#include <vector>

#include "win32/windows_api.h"

struct ControlTemplate;

// A dialog of the application run by Windows' own dialog manager: the template is built
// in memory and run by DialogBoxIndirectParamW, so Enter, Esc, Tab, the focus and the
// layout in dialog units are Windows' own. The application fills the controls before the
// window exists (its OnInitDialog runs when the dialog is made, DoModal later): until the
// window is there, and again once it is gone, the controls' state is kept here.
class CWin32Dialog final : public IDialogWindow {
public:
    CWin32Dialog(const DialogTemplate& dialogTemplate, IDialogEvents& events, HWND hOwner);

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

    // The dialog's window while DoModal runs, otherwise nullptr.
    HWND Handle() const { return m_hWnd; }

private:
    // A control's state while there is no window to hold it.
    struct ControlState {
        int nId;
        std::wstring text;
        bool bChecked = false;
        int nSel = -1;
    };

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void FitTexts();
    void OnCommand(int nId, int nCode, HWND hControl);
    void KeepState();
    void ApplyIcon();
    void CentreWindow();

    ControlState* StateOf(int nId);
    const ControlState* StateOf(int nId) const;
    const ControlTemplate* ControlOf(int nId) const;

    const DialogTemplate& m_template;
    IDialogEvents& m_events;
    HWND m_hOwner;
    HWND m_hWnd = nullptr;
    std::vector<ControlState> m_state;
    int m_nFocusId = 0;
    int m_nIconId = 0;
    // True while the program itself changes a box: Windows reports that as an edit too.
    bool m_bFilling = false;
    bool m_bEnded = false;
    int m_nResult = IDCANCEL;
};

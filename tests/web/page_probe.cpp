// A page with the two dialogs and no application behind them: it writes down every event
// the page reports, so that the window system's own rules (which key sends what, digits
// only, Esc, modality) are tested apart from the program.
#include <emscripten.h>

#include <string>

#include "app/dialog_window.h"
#include "res/defaults_dialog.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"

EM_JS(void, probe_note, (const char* text),
      { (window.probeLog = window.probeLog || []).push(UTF8ToString(text)); });

namespace {

void Note(const std::string& text) {
    probe_note(text.c_str());
}

class Recorder : public IDialogEvents {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}

    IDialogWindow* m_pWindow = nullptr;

    void OnOK() override {
        Note(m_name + " OnOK");
        if (m_name == "defaults")
            m_pWindow->EndDialog(IDOK);
    }
    void OnCancel() override {
        Note(m_name + " OnCancel");
        if (m_name == "defaults")
            m_pWindow->EndDialog(IDCANCEL);
    }
    void OnHelp() override { Note(m_name + " OnHelp"); }
    void OnCommand(int nId, Notification code) override {
        Note(m_name + " OnCommand " + std::to_string(nId) +
             (code == BN_CLICKED ? " BN_CLICKED" : " EN_CHANGE"));
        if (m_name == "defaults" && (nId == IDOK || nId == IDCANCEL)) {
            m_pWindow->EndDialog(nId);
        } else if (nId == IDC_CALCULATE) {
            // A prompt, then the focus to a box with its text selected.
            m_pWindow->MessageBox("Please enter an integer.");
            Note("dismissed");
            m_pWindow->GotoDlgCtrl(IDC_CLOSER_CITIES);
        } else if (nId == IDC_SET_DEFAULTS) {
            Recorder defaults("defaults");
            auto pDialog = CreateDialogWindow(kDefaultsDialog, defaults, m_pWindow);
            defaults.m_pWindow = pDialog.get();
            pDialog->SetCurSel(IDC_GOVERNMENT, 0);
            pDialog->SetCurSel(IDC_LEVEL, 2);
            pDialog->SetCurSel(IDC_MAP, 2);
            pDialog->GotoDlgCtrl(IDOK);
            const int nResult = pDialog->DoModal();
            Note("defaults ended " + std::to_string(nResult) + " government " +
                 std::to_string(pDialog->GetCurSel(IDC_GOVERNMENT)));
        } else if (nId == IDC_MAP_WIDTH) {
            // The program fills another box: no event may come of it.
            m_pWindow->SetDlgItemText(IDC_MAP_HEIGHT, m_pWindow->GetDlgItemText(IDC_MAP_WIDTH));
        }
    }

private:
    std::string m_name;
};

} // namespace

int main() {
    Recorder main("main");
    auto pWindow = CreateDialogWindow(kVarnelleDialog, main, nullptr);
    main.m_pWindow = pWindow.get();
    pWindow->SetIcon(IDR_MAINFRAME);
    for (int nId : {IDC_DIST_NWSE, IDC_DIST_NESW, IDC_CLOSER_CITIES})
        pWindow->SetDlgItemText(nId, "0");
    pWindow->SetDlgItemText(IDC_MAP_WIDTH, "100");
    pWindow->SetDlgItemText(IDC_MAP_HEIGHT, "100");
    pWindow->SetCurSel(IDC_GOV_CORRUPTION, 0);
    pWindow->GotoDlgCtrl(IDC_GOV_CORRUPTION);
    Note("ready");
    pWindow->DoModal();
    return 0;
}

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/dialog_window.h"
#include "res/dialog_template.h"

// A dialog window kept in memory: the controls of its template and what they hold, with
// no window system behind it. It remembers what the dialog asked of it (the warnings,
// where the focus went) and fails the test when the dialog reaches for a control its
// template does not have, or treats a control as another kind.
class FakeDialogWindow : public IDialogWindow {
public:
    FakeDialogWindow(const DialogTemplate& dialogTemplate, IDialogEvents& events,
                     IDialogWindow* pParent)
        : m_template(dialogTemplate), m_events(events), m_pParent(pParent) {
        for (const ControlTemplate& control : dialogTemplate.controls) {
            if (control.nId > 0)
                m_kinds[control.nId] = control.kind;
            if (control.kind == ControlKind::DropList)
                m_listSizes[control.nId] = static_cast<int>(control.items.size());
        }
    }

    const DialogTemplate& Template() const { return m_template; }
    IDialogEvents& Events() const { return m_events; }
    IDialogWindow* Parent() const { return m_pParent; }

    // What the controls hold, as a player would have left them.
    std::map<int, std::string> texts;
    std::map<int, bool> checks;
    std::map<int, int> selections;

    // What the dialog did through the window.
    std::vector<std::string> warnings;
    int nFocus = 0; // the control last given the focus (with its text selected)
    int nTextsWritten = 0;
    int nIcon = 0;
    int nEndedWith = 0; // 0: not ended

    // Called while a warning is up, as a window system's nested loop would run events.
    std::function<void()> whileWarning;
    // Plays the dialog while it runs modally; returns as EndDialog would have it end.
    std::function<void(FakeDialogWindow&)> whileModal;
    // A window system that reports the program's own changes of a box, as some do.
    bool bReportsProgramEdits = false;

    std::string GetDlgItemText(int nId) const override {
        Expect(nId, ControlKind::Edit);
        auto it = texts.find(nId);
        return it != texts.end() ? it->second : std::string();
    }
    void SetDlgItemText(int nId, std::string_view text) override {
        Expect(nId, ControlKind::Edit);
        texts[nId] = std::string(text);
        ++nTextsWritten;
        if (bReportsProgramEdits)
            m_events.OnCommand(nId, EN_CHANGE);
    }
    bool IsDlgButtonChecked(int nId) const override {
        Expect(nId, ControlKind::CheckBox);
        auto it = checks.find(nId);
        return it != checks.end() && it->second;
    }
    void CheckDlgButton(int nId, bool bCheck) override {
        Expect(nId, ControlKind::CheckBox);
        checks[nId] = bCheck;
    }
    int GetCurSel(int nId) const override {
        Expect(nId, ControlKind::DropList);
        auto it = selections.find(nId);
        return it != selections.end() ? it->second : -1;
    }
    void SetCurSel(int nId, int nIndex) override {
        Expect(nId, ControlKind::DropList);
        selections[nId] = nIndex >= 0 && nIndex < m_listSizes[nId] ? nIndex : -1;
    }
    void GotoDlgCtrl(int nId) override {
        EXPECT_TRUE(m_kinds.contains(nId)) << "focus to control " << nId;
        nFocus = nId;
    }
    void SetIcon(int nIconId) override { nIcon = nIconId; }
    void MessageBox(std::string_view text) override {
        warnings.emplace_back(text);
        if (whileWarning)
            whileWarning();
    }
    int DoModal() override {
        if (whileModal)
            whileModal(*this);
        EXPECT_NE(nEndedWith, 0) << "the dialog never ended";
        return nEndedWith;
    }
    void EndDialog(int nResult) override { nEndedWith = nResult; }

private:
    void Expect(int nId, ControlKind kind) const {
        auto it = m_kinds.find(nId);
        ASSERT_TRUE(it != m_kinds.end()) << "no control " << nId << " in " << m_template.symbol;
        const ControlKind actual =
            it->second == ControlKind::DefPushButton ? ControlKind::PushButton : it->second;
        EXPECT_EQ(actual, kind) << "control " << nId << " used as another kind";
    }

    const DialogTemplate& m_template;
    IDialogEvents& m_events;
    IDialogWindow* m_pParent;
    std::map<int, ControlKind> m_kinds;
    std::map<int, int> m_listSizes;
};

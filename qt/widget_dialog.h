#pragma once

#include <QDialog>
#include <QHash>

#include "app/dialog_window.h"

class CDialog;

// A dialog window of Qt Widgets, built from a template: it makes the controls in
// template order (which is also the Tab order), lays them out in dialog units of its
// font, and reports what the user does to the dialog's events. Enter is routed the way
// the players' desktop of old did: on a push button it presses that button, anywhere
// else it is the OK command.
class CWidgetDialog : public QDialog, public IDialogWindow {
    Q_OBJECT

public:
    CWidgetDialog(const DialogTemplate& dialogTemplate, IDialogEvents& events, QWidget* pParent);

    QWidget* GetDlgItem(int nId) const { return m_controls.value(nId); }
    template <typename Control> Control* GetDlgItem(int nId) const {
        return qobject_cast<Control*>(GetDlgItem(nId));
    }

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

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void BuildControls(const DialogTemplate& dialogTemplate);
    void ReportNotifications();

    IDialogEvents& m_events;
    QHash<int, QWidget*> m_controls;
    QHash<const QObject*, QString> m_help; // what a control, or its label, shows on hover
    int m_nResult = 0;
};

// The window of a dialog that has been created, as the window tests reach its widgets.
CWidgetDialog* WidgetsOf(const CDialog& dlg);

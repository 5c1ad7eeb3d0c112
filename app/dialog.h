#pragma once

#include <QDialog>
#include <QHash>

#include "res/dialog_template.h"

class CDataExchange;

// A modal dialog made from a template: it builds the controls in template order (which
// is also the Tab order), lays them out in dialog units of its font, exchanges data
// through DoDataExchange, and routes Enter the way the players' desktop of old did: on
// a push button Enter presses that button, anywhere else it is the OK command.
class CDialog : public QDialog {
    Q_OBJECT

public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* pParent = nullptr);

    QWidget* GetDlgItem(int nId) const { return m_controls.value(nId); }
    template <typename Control> Control* GetDlgItem(int nId) const {
        return qobject_cast<Control*>(GetDlgItem(nId));
    }

    // Shows the members in the controls (false) or reads and checks them (true). A read
    // stops at the first invalid entry, after telling the user, and returns false.
    bool UpdateData(bool bSaveAndValidate = true);

protected:
    virtual void DoDataExchange(CDataExchange& dx) = 0;
    virtual void OnOK();
    virtual void OnCancel();

    // True while a show or a read runs: the controls' own notifications are not acted on.
    bool IsExchanging() const { return m_bExchanging; }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void BuildControls(const DialogTemplate& dialogTemplate);

    QHash<int, QWidget*> m_controls;
    bool m_bExchanging = false;
};

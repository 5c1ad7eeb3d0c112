#pragma once

#include <QStatusBar>

class QLabel;

// The window's status bar. Its message (the last file action, a refused edit, a menu item's
// tip) stands in a label of its own beside the permanent labels, wrapping onto more lines
// where it is long: the status bar's own drawing would run it under them and cut it off.
class StatusLine : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* pParent = nullptr);

    QLabel* MessageLabel() const { return m_pMessage; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QLabel* m_pMessage;
};

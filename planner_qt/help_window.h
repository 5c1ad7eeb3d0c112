#pragma once

#include <QDialog>

class QTextBrowser;

// The planner's help in a window of its own beside the planner, which stays usable while it is
// open: the core's words (planner/help_text.h) shown as written, and a button to close it.
class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* pParent);

    // The window in front, its text with the focus so that the keys scroll it.
    void ShowInFront();

private:
    QTextBrowser* m_pText = nullptr;
};

/*
 * Builds the core's help sections into one HTML string and shows it in a dialog that leaves its
 * parent usable. The text is built once, in the constructor; ShowInFront brings the same window
 * forward, whether it is hidden, covered or new.
 */
#include "planner_qt/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "planner/help_text.h"
#include "planner_qt/plain_text.h"
#include "qt/qt_text.h"

namespace {

// The core's words as markup that says them, every character of them escaped.
QString Escaped(const std::string& text) {
    return ToQString(text).toHtmlEscaped();
}

QString HelpHtml() {
    QString html;
    for (const HelpSection& section : planner::PlannerHelp()) {
        html += QStringLiteral("<h3>%1</h3>").arg(Escaped(section.title));
        for (const std::string& paragraph : section.paragraphs)
            html += QStringLiteral("<p>%1</p>").arg(Escaped(paragraph));
        if (section.entries.empty())
            continue;
        html += QStringLiteral("<dl>");
        for (const HelpEntry& entry : section.entries) {
            // One arg call with both texts fills the places in a single pass, so a %2 inside a
            // term stays as written.
            html += QStringLiteral("<dt><b>%1</b></dt><dd>%2</dd>")
                        .arg(Escaped(entry.term), Escaped(entry.text));
        }
        html += QStringLiteral("</dl>");
    }
    return html;
}

} // namespace

HelpWindow::HelpWindow(QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(PlainTitleText(ToQString(planner::HelpTitle())));
    setModal(false);
    m_pText = new QTextBrowser(this);
    m_pText->setObjectName(QStringLiteral("helpText"));
    m_pText->setOpenLinks(false);
    m_pText->setHtml(HelpHtml());
    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pClose =
        pButtons->addButton(ToQString(planner::HelpCloseText()), QDialogButtonBox::RejectRole);
    // A push button in a QDialog is otherwise auto-default, and Enter could press it.
    pClose->setAutoDefault(false);
    // Rejecting hides the dialog without deleting it, so it can be shown again.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pText);
    pLayout->addWidget(pButtons);
    // Wide enough for a line of some 70 characters, and about as tall again.
    const int nWidth = fontMetrics().averageCharWidth() * 72;
    // With characters 8 pixels wide on average, 8 * 72 gives a width of 576, and 576 * 5 / 4 a
    // height of 720.
    resize(nWidth, nWidth * 5 / 4);
}

void HelpWindow::ShowInFront() {
    show();
    // For a window already open show() changes nothing, so it is raised and activated as well.
    raise();
    activateWindow();
    m_pText->setFocus(Qt::OtherFocusReason);
}

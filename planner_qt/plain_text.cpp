/*
 * Keeps Qt from finding markup, mnemonics or title marks in text that is data. Labels and message
 * boxes are set to plain text; tips, menu items and titles have their special characters escaped
 * instead.
 */
#include "planner_qt/plain_text.h"

#include <QLabel>
#include <QTextDocument>

QLabel* NewPlainLabel(QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}

QMessageBox::StandardButton WarnPlainly(QWidget* pParent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::Warning, title, text, buttons, pParent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A tip has no format of its own: Qt::mightBeRichText decides, from its first line.
QString PlainTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaping comes before the line breaks are put in, or their tags would be escaped too;
    // pre-wrap keeps runs of spaces.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") +
           text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

QString PlainMenuText(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString PlainTitleText(const QString& text) {
    // Qt shows a doubled mark as a single one: "a[*]" is passed as "a[*][*]" and reads "a[*]".
    return QString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

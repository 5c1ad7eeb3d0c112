#pragma once

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

// Text from a file, a file's name or the player is data: wherever the window shows such
// text, it goes through one of these, which show it as it is written. Left to itself Qt reads
// text that looks like markup as markup (a name "<img src=PATH>" would have it read PATH), an
// & as a menu's mnemonic and [*] in a title as the mark of unsaved changes.

// A label that shows its text as written.
QLabel* NewPlainLabel(QWidget* pParent);

// A warning box over pParent that shows its text as written; the button pressed.
QMessageBox::StandardButton
WarnPlainly(QWidget* pParent, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A tip's text that shows as written: a tip that looks like markup is given as markup that
// says the text, every character of it escaped.
QString PlainTip(const QString& text);

// Text for a menu item's words, an & in it shown as an &.
QString PlainMenuText(const QString& text);

// Text for a window title, a [*] in it shown as written.
QString PlainTitleText(const QString& text);

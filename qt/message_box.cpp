/*
 * Runs a stack-built box in a nested event loop, so other events are still handled meanwhile.
 */
#include "qt/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "qt/qt_text.h"

void ShowWarning(QWidget* pOwner, std::string_view text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), ToQString(text),
                    QMessageBox::Ok, pOwner);
    box.exec();
}

#include "qt/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "qt/qt_text.h"

void ShowWarning(QWidget* pOwner, std::string_view text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), ToQString(text),
                    QMessageBox::Ok, pOwner);
    // As a dialog does: its own window waits for the answer, the program's others do not.
    if (pOwner != nullptr)
        box.setWindowModality(Qt::WindowModal);
    box.exec();
}

#include "planner/open_calculator.h"

#include <QMessageBox>
#include <QWidget>

// Waits for the calculator window to take a record when it is made.
void OpenCalculator(QWidget* pParent, const CCorruptionRecord& record) {
    (void)record;
    QMessageBox::information(pParent, QObject::tr("Open in Calculator"),
                             QObject::tr("The calculator window cannot be opened from here yet."));
}

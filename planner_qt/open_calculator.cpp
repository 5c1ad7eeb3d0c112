#include "planner_qt/open_calculator.h"

#include <QWidget>

#include "app/varnelle_dlg.h"
#include "qt/widget_dialog.h"

void OpenCalculator(QWidget* pParent, const CCorruptionRecord& record) {
    CVarnelleDlg dlg(record);
    if (!dlg.Create())
        return;
    // The calculator's dialogs know only each other as owners; this one is kept over the
    // planner as its own dialogs are.
    if (CWidgetDialog* pWindow = WidgetsOf(dlg))
        pWindow->setParent(pParent, pWindow->windowFlags());
    dlg.DoModal();
}

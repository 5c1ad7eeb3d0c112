#include "planner_qt/open_calculator.h"

#include <QCoreApplication>
#include <QWidget>

#include "app/varnelle_dlg.h"
#include "planner_qt/plain_text.h"
#include "qt/widget_dialog.h"

void OpenCalculator(QWidget* pParent, const CCorruptionRecord& record, const QString& cityName) {
    CVarnelleDlg dlg(record);
    if (!dlg.Create())
        return;
    // The calculator's dialogs know only each other as owners; this one is kept over the
    // planner as its own dialogs are.
    if (CWidgetDialog* pWindow = WidgetsOf(dlg)) {
        pWindow->setParent(pParent, pWindow->windowFlags());
        //: The calculator's title over one city of the planner: the city, then the title.
        pWindow->setWindowTitle(QCoreApplication::translate("PlannerWindow", "%1 - %2")
                                    .arg(PlainTitleText(cityName), pWindow->windowTitle()));
    }
    dlg.DoModal();
}

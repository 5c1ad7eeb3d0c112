#include "planner_qt/open_calculator.h"

#include <QCoreApplication>
#include <QWidget>

#include "app/varnelle_dlg.h"
#include "planner_qt/plain_text.h"
#include "qt/widget_dialog.h"

namespace {

// Holds a calculator while its window is open. It belongs to the planner, so the calculator
// goes with it; the window has no owner of its own, so that it stands beside the planner
// rather than over it.
class CalculatorKeeper : public QObject {
public:
    CalculatorKeeper(QObject* pPlanner, const CCorruptionRecord& record)
        : QObject(pPlanner), m_dlg(record) {}

    CVarnelleDlg& Dialog() { return m_dlg; }

private:
    CVarnelleDlg m_dlg;
};

} // namespace

QWidget* OpenCalculator(QWidget* pPlanner, const CCorruptionRecord& record,
                        const QString& cityName) {
    auto* pKeeper = new CalculatorKeeper(pPlanner, record);
    CWidgetDialog* pWindow = pKeeper->Dialog().Create() ? WidgetsOf(pKeeper->Dialog()) : nullptr;
    if (pWindow == nullptr) {
        delete pKeeper;
        return nullptr;
    }
    //: The calculator's title over one city of the planner: the city, then the title.
    pWindow->setWindowTitle(QCoreApplication::translate("PlannerWindow", "%1 - %2")
                                .arg(PlainTitleText(cityName), pWindow->windowTitle()));
    // The program ends when the planner closes, whatever calculators stand open.
    pWindow->setAttribute(Qt::WA_QuitOnClose, false);
    // Esc or the close box ends the dialog from inside its own handlers: it goes afterwards.
    QObject::connect(pWindow, &QDialog::finished, pKeeper, &QObject::deleteLater);
    pWindow->show();
    pWindow->raise();
    pWindow->activateWindow();
    return pWindow;
}

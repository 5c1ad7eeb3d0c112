// The yardstick for the planner's start-up: a bare QMainWindow with the same kinds and
// numbers of widgets, menus and actions, holding no empire and painting no map, shown the
// same way and ended at the same moment.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bench/quit_at_first_show.h"

namespace {

constexpr int kColumns = 14;

QWidget* Settings() {
    auto* pPanel = new QWidget;
    auto* pLayout = new QHBoxLayout(pPanel);
    auto* pEmpire = new QGroupBox(QStringLiteral("Empire"));
    auto* pForm = new QFormLayout(pEmpire);
    pForm->addRow(QStringLiteral("Level:"), new QComboBox);
    for (int i = 0; i < 4; ++i)
        pForm->addRow(QStringLiteral("Number:"), new QSpinBox);
    pForm->addRow(new QCheckBox(QStringLiteral("Check")));
    auto* pDefaults = new QGroupBox(QStringLiteral("Defaults"));
    auto* pDefaultsForm = new QFormLayout(pDefaults);
    for (int i = 0; i < 3; ++i)
        pDefaultsForm->addRow(QStringLiteral("List:"), new QComboBox);
    pDefaultsForm->addRow(new QPushButton(QStringLiteral("Apply")));
    pLayout->addWidget(pEmpire);
    pLayout->addWidget(pDefaults);
    return pPanel;
}

QWidget* LabelAbove(QWidget* pBelow, QWidget* pLast = nullptr) {
    auto* pPanel = new QWidget;
    auto* pLayout = new QVBoxLayout(pPanel);
    pLayout->addWidget(new QLabel(QStringLiteral("Label")));
    pLayout->addWidget(pBelow);
    if (pLast != nullptr)
        pLayout->addWidget(pLast);
    return pPanel;
}

void AddActions(QMenu* pMenu, QToolBar* pTools, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        QAction* pAction = pMenu->addAction(QStringLiteral("Action %1").arg(i));
        if (pTools != nullptr && i < 3)
            pTools->addAction(pAction);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    CQuitAtFirstShow quit(app);
    QMainWindow window;
    QToolBar* pTools = window.addToolBar(QStringLiteral("Main"));
    AddActions(window.menuBar()->addMenu(QStringLiteral("File")), pTools, 7);
    AddActions(window.menuBar()->addMenu(QStringLiteral("Edit")), pTools, 6);
    AddActions(window.menuBar()->addMenu(QStringLiteral("View")), pTools, 8);
    AddActions(window.menuBar()->addMenu(QStringLiteral("Help")), nullptr, 2);

    QStandardItemModel cities(1, kColumns);
    auto* pTable = new QTableView;
    pTable->setModel(&cities);
    auto* pSplitter = new QSplitter;
    pSplitter->addWidget(pTable);
    pSplitter->addWidget(new QWidget);
    window.setCentralWidget(pSplitter);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Message")), 1);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Summary")));

    const auto dock = [&window](QWidget* pPanel) {
        auto* pDock = new QDockWidget(QStringLiteral("Panel"), &window);
        pDock->setWidget(pPanel);
        window.addDockWidget(Qt::BottomDockWidgetArea, pDock);
        return pDock;
    };
    dock(Settings());
    dock(LabelAbove(new QTableWidget(5, 8), new QPushButton(QStringLiteral("Open"))));
    QDockWidget* pSites = dock(LabelAbove(new QTreeWidget));
    window.tabifyDockWidget(pSites, dock(new QTableWidget(6, 2)));
    window.resize(1360, 860);
    window.show();
    return QApplication::exec();
}

// The yardstick for the planner's start-up: a bare QMainWindow with the same kinds and
// numbers of widgets, menus and actions, laid out alike, holding no empire and painting no
// map (a blank widget stands where the map is), shown the same way and ended at the same
// moment.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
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

// The panel is made without a parent: the dock that receives it in main takes ownership, and the
// layouts give the group boxes and fields their parents as they are added.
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

// Stacks a label, pBelow and, when given, pLast from top to bottom. The layout reparents them to
// the new panel, so the caller hands over ownership.
QWidget* LabelAbove(QWidget* pBelow, QWidget* pLast = nullptr) {
    auto* pPanel = new QWidget;
    auto* pLayout = new QVBoxLayout(pPanel);
    pLayout->addWidget(new QLabel(QStringLiteral("Label")));
    pLayout->addWidget(pBelow);
    if (pLast != nullptr)
        pLayout->addWidget(pLast);
    return pPanel;
}

// nCount actions in the menu, the first nTools of them on the tool bar too, set apart from
// those before them.
void AddActions(QMenu* pMenu, QToolBar* pTools, int nCount, int nTools = 0) {
    if (nTools > 0 && !pTools->actions().isEmpty())
        pTools->addSeparator();
    for (int i = 0; i < nCount; ++i) {
        QAction* pAction = pMenu->addAction(QStringLiteral("Action %1").arg(i));
        if (i < nTools)
            pTools->addAction(pAction);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    CQuitAtFirstShow quit(app);
    QMainWindow window;
    QToolBar* pTools = window.addToolBar(QStringLiteral("Main"));
    pTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QMenu* pFile = window.menuBar()->addMenu(QStringLiteral("File"));
    AddActions(pFile, pTools, 7, 3);
    pFile->addMenu(QStringLiteral("Recent"))->setEnabled(false);
    AddActions(window.menuBar()->addMenu(QStringLiteral("Edit")), pTools, 6, 5);
    QMenu* pView = window.menuBar()->addMenu(QStringLiteral("View"));
    AddActions(pView, pTools, 6, 2);
    AddActions(window.menuBar()->addMenu(QStringLiteral("Help")), pTools, 3);

    // The cities' table, with a second view over its first column, and beside it the map's
    // place.
    QStandardItemModel cities(1, kColumns);
    auto* pTable = new QTableView;
    pTable->setModel(&cities);
    auto* pFrozen = new QTableView(pTable);
    pFrozen->setModel(&cities);
    pFrozen->verticalHeader()->hide();
    pFrozen->setGeometry(0, 0, 160, 480);
    auto* pSplitter = new QSplitter;
    pSplitter->addWidget(pTable);
    pSplitter->addWidget(new QWidget);
    window.setCentralWidget(pSplitter);
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Message")), 1);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Summary")));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Note")));

    // Each panel scrolls in its dock; the first stands on its own at the left, the others
    // share the rest as tabs.
    const auto dock = [&window, pView](QWidget* pPanel) {
        auto* pDock = new QDockWidget(QStringLiteral("Panel"), &window);
        auto* pScroll = new QScrollArea(pDock);
        pScroll->setWidgetResizable(true);
        pScroll->setWidget(pPanel);
        pDock->setWidget(pScroll);
        window.addDockWidget(Qt::BottomDockWidgetArea, pDock);
        pView->addAction(pDock->toggleViewAction());
        return pDock;
    };
    window.setTabPosition(Qt::BottomDockWidgetArea, QTabWidget::North);
    QDockWidget* pFirst =
        dock(LabelAbove(new QTableWidget(5, 8), new QPushButton(QStringLiteral("Open"))));
    QDockWidget* pSettings = dock(Settings());
    window.splitDockWidget(pFirst, pSettings, Qt::Horizontal);
    for (QWidget* pPanel :
         {LabelAbove(new QTreeWidget), static_cast<QWidget*>(new QTableWidget(6, 2)),
          LabelAbove(new QTreeWidget)})
        window.tabifyDockWidget(pSettings, dock(pPanel));
    pSettings->raise();
    // The commands that take the focus to the table, the map and each panel.
    for (int i = 0; i < 7; ++i)
        pView->addAction(QStringLiteral("Go %1").arg(i));
    window.resize(1360, 860);
    window.show();
    return QApplication::exec();
}

#include "planner_qt/planner_window.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImageWriter>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "files/empire_file.h"
#include "model/empire_decisions.h"
#include "planner/action_text.h"
#include "planner/city_table.h"
#include "planner/map_text.h"
#include "planner/map_view.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"
#include "planner/summary_text.h"
#include "planner/window_words.h"
#include "planner_qt/city_table_model.h"
#include "planner_qt/city_table_view.h"
#include "planner_qt/corruption_map.h"
#include "planner_qt/decision_panels.h"
#include "planner_qt/disk_file.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/help_window.h"
#include "planner_qt/open_calculator.h"
#include "planner_qt/plain_text.h"
#include "planner_qt/settings_panel.h"
#include "planner_qt/shown_name.h"
#include "planner_qt/status_line.h"
#include "qt/qt_text.h"
#include "translation/translate.h"

// The sample empire is a resource of this static library, so it is registered by hand.
static void InitPlannerResources() {
    Q_INIT_RESOURCE(planner);
}

namespace {

constexpr int kMaxRecentFiles = 8;
constexpr int kMessageMs = 15000;
constexpr qint64 kMaxFileSize = kMaxEmpireFileSize;
const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kGeometryKey = QStringLiteral("plannerGeometry");
const QString kStateKey = QStringLiteral("plannerState");
// The panels' places as the player left them are kept only for the layout they were left in:
// one of an earlier layout (each panel side by side) is not restored.
constexpr int kStateVersion = 1;
// The size the window opens at where it fits, and the room a window manager's frame takes.
constexpr QSize kDefaultSize(1360, 860);

// An action's words, or what a file action reports, in the core's words.
QString Action(ActionWord action, std::initializer_list<std::string_view> texts = {}) {
    return ToQString(planner::ActionText(action, texts));
}

// The window's own words, their places left for arg to fill.
QString Window(WindowWord word) {
    return ToQString(WindowText(word));
}
constexpr QSize kFrameRoom(16, 48);

// The seat is chosen from a list rather than typed; a name is edited whole, however long.
class SeatDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != CityTableModel::SeatColumn) {
            QWidget* pEditor = QStyledItemDelegate::createEditor(pParent, option, index);
            // A line edit takes 32767 characters unless told otherwise, and cuts the rest.
            if (auto* pLine = qobject_cast<QLineEdit*>(pEditor))
                pLine->setMaxLength(std::numeric_limits<int>::max());
            return pEditor;
        }
        auto* pList = new QComboBox(pParent);
        for (Seat seat : {Seat::None, Seat::Capital, Seat::ForbiddenPalace})
            pList->addItem(ToQString(planner::SeatChoice(seat)), static_cast<int>(seat));
        return pList;
    }
    // The current cell is marked within its selected row while the table has the focus.
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(pPainter, option, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        pPainter->save();
        pPainter->setPen(QPen(option.palette.color(option.state & QStyle::State_Selected
                                                       ? QPalette::HighlightedText
                                                       : QPalette::Highlight),
                              2));
        pPainter->setBrush(Qt::NoBrush);
        pPainter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        pPainter->restore();
    }
    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override {
        if (auto* pList = qobject_cast<QComboBox*>(pEditor))
            pList->setCurrentIndex(pList->findData(index.data(Qt::EditRole)));
        else
            QStyledItemDelegate::setEditorData(pEditor, index);
    }
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel,
                      const QModelIndex& index) const override {
        if (auto* pList = qobject_cast<QComboBox*>(pEditor))
            pModel->setData(index, pList->currentData(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(pEditor, pModel, index);
    }
    // The column is as wide as its cells' short words; the list, its arrow and its longest
    // choice need more, and reach over the next column while it is open.
    void updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(pEditor, option, index);
        if (auto* pList = qobject_cast<QComboBox*>(pEditor))
            pList->resize(std::max(pList->width(), pList->sizeHint().width()), pList->height());
    }
    // A name its cell cuts short, by its length or by the column's width, is whole in its
    // tip; one shown whole needs none.
    bool helpEvent(QHelpEvent* pEvent, QAbstractItemView* pView, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (pEvent->type() != QEvent::ToolTip || index.column() != CityTableModel::NameColumn)
            return QStyledItemDelegate::helpEvent(pEvent, pView, option, index);
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const QStyle* pStyle = pView->style();
        // The style leaves this margin each side of an item's text, and elides what is wider.
        const int nMargin = pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pView) + 1;
        const int nRoom =
            pStyle->subElementRect(QStyle::SE_ItemViewItemText, &shown, pView).width() -
            2 * nMargin;
        const QString whole = index.data(CityTableModel::WholeNameRole).toString();
        if (whole == shown.text && shown.fontMetrics.horizontalAdvance(shown.text) <= nRoom) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(pEvent->globalPos(), PlainTip(whole), pView->viewport(), option.rect);
        return true;
    }
};

// What is typed in the table's open editor counts before the empire is saved or left.
void CommitEditor(QTableView* pTable) {
    static_cast<CityTableView*>(pTable)->CommitEditor();
}

// Gives the focus to the panel's first control that Tab would reach.
void FocusFirstControl(QDockWidget* pDock, Qt::FocusReason reason) {
    QWidget* pPanel = pDock->widget();
    for (QWidget* pNext = pPanel->nextInFocusChain(); pNext != pPanel;
         pNext = pNext->nextInFocusChain()) {
        if (pPanel->isAncestorOf(pNext) && (pNext->focusPolicy() & Qt::TabFocus) &&
            pNext->isVisible() && pNext->isEnabled()) {
            pNext->setFocus(reason);
            return;
        }
    }
}

// The core's command with its words, tip and shortcuts, read as Qt reads them.
QList<QKeySequence> Shortcuts(ActionWord action) {
    QList<QKeySequence> shortcuts;
    for (std::string_view shortcut :
         {planner::ActionShortcut(action), planner::OtherActionShortcut(action)}) {
        if (!shortcut.empty())
            shortcuts.append(
                QKeySequence(ToQString(std::string(shortcut)), QKeySequence::PortableText));
    }
    return shortcuts;
}

QAction* MakeAction(QObject* pParent, ActionWord action, const QString& iconName = {}) {
    auto* pAction = new QAction(Action(action), pParent);
    // Named as the page names the command, so that both are found by one name.
    pAction->setObjectName(
        ToQString(std::string(kActionWords[static_cast<std::size_t>(action)].key)));
    pAction->setShortcuts(Shortcuts(action));
    pAction->setStatusTip(ToQString(planner::ActionTip(action)));
    if (!iconName.isEmpty())
        pAction->setIcon(QIcon::fromTheme(iconName));
    return pAction;
}

} // namespace

PlannerWindow::PlannerWindow(QWidget* pParent)
    : QMainWindow(pParent),
      m_panels(
          m_editor,
          [this](std::size_t nCity) {
              return ElidedName(CityName(m_editor, nCity), QFontMetricsF(font())).toStdString();
          }),
      m_pModel(new CityTableModel(m_signals, this)), m_pProxy(new CitySortModel(*m_pModel, this)),
      m_pTable(new CityTableView(this)), m_pMap(new CorruptionMap(m_signals, this)),
      m_pSummary(NewPlainLabel(this)) {
    InitPlannerResources();
    setObjectName(QStringLiteral("PlannerWindow"));
    // Before the model: the names' frozen view takes the table's delegate with it.
    m_pTable->setItemDelegate(new SeatDelegate(m_pTable));
    m_pTable->setModel(m_pProxy);
    m_pTable->setSortingEnabled(true);
    m_pTable->sortByColumn(-1, Qt::AscendingOrder); // the file's order until a header is clicked
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Columns fit their contents when an empire is opened, not on every change: measuring
    // every row again would cost a dragged seat its frame.
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pTable->verticalHeader()->setDefaultSectionSize(m_pTable->fontMetrics().height() + 6);
    m_pTable->setObjectName(QStringLiteral("CityTable"));
    m_pMap->setObjectName(QStringLiteral("CorruptionMap"));

    auto* pSplitter = new QSplitter(Qt::Horizontal, this);
    pSplitter->addWidget(m_pTable);
    pSplitter->addWidget(m_pMap);
    pSplitter->setStretchFactor(0, 3);
    pSplitter->setStretchFactor(1, 2);
    pSplitter->setSizes({kDefaultSize.width() * 3 / 5, kDefaultSize.width() * 2 / 5});
    setCentralWidget(pSplitter);
    setStatusBar(new StatusLine(this));
    statusBar()->addPermanentWidget(m_pSummary);

    CreateActions();
    CreateDocks();
    CreateMenus();
    // Tab leaves a table for the next control; the arrows move within it.
    for (QAbstractItemView* pView : findChildren<QAbstractItemView*>())
        pView->setTabKeyNavigation(false);

    connect(&m_signals, &EditorSignals::HasChanged, this, &PlannerWindow::OnEditorChanged);
    connect(m_pModel, &CityTableModel::EntryRefused, this, &PlannerWindow::ShowRefusal);
    connect(m_pModel, &CityTableModel::CityAdded, this, &PlannerWindow::OnCityAdded);
    connect(m_pModel, &CityTableModel::modelReset, this, &PlannerWindow::FitColumns);
    connect(m_pTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PlannerWindow::OnCurrentRowChanged);
    connect(m_pMap, &CorruptionMap::CitySelected, this, &PlannerWindow::OnMapSelected);
    connect(m_pMap, &CorruptionMap::CityFounded, this, &PlannerWindow::OnCityAdded);
    connect(m_pMap, &CorruptionMap::StatusSaid, this, [this](const QString& text, bool bRefused) {
        if (!text.isEmpty())
            ShowRefusal(text);
        else if (!bRefused)
            statusBar()->clearMessage();
    });
    connect(static_cast<CityTableView*>(m_pTable), &CityTableView::EntryRefused, this,
            [this](const QModelIndex& index) {
                const QModelIndex cell = m_pProxy->mapToSource(index);
                ShowRefusal(ToQString(planner::WorkedOutText(
                    planner::CityName(m_editor, static_cast<std::size_t>(cell.row())),
                    kCityColumns[static_cast<std::size_t>(cell.column())])));
            });
    // Tab goes from the table to the map, then on to the panels.
    setTabOrder(m_pTable, m_pMap);
    // Cities beyond the map size stretch the map: the status bar says so while they stand there.
    QLabel* pBeyond = NewPlainLabel(this);
    pBeyond->setText(m_pMap->BeyondMapSizeNote());
    pBeyond->setObjectName(QStringLiteral("BeyondMapSize"));
    statusBar()->addPermanentWidget(pBeyond);
    connect(m_pMap, &CorruptionMap::BeyondMapSizeNoteChanged, pBeyond, &QLabel::setText);
    connect(m_pWhatIf, &WhatIfPanel::OpenInCalculator, this, &PlannerWindow::OnOpenInCalculator);

    m_editor.SetDocument(EmpireEditor::NewDocument(planner::NewCapitalName()));
    UpdateTitle();
    UpdateUndoActions();
    UpdateSummary();
    UpdateRecentMenu();
    OnCurrentRowChanged();
    FitColumns();
    // The keys work from the start: the table has the focus.
    FocusFirstCity();
    PlaceOnScreen();
}

// Where the player left the window, or the default size; within the screen either way.
void PlannerWindow::PlaceOnScreen() {
    const QSettings settings;
    QScreen* pScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect available = pScreen != nullptr ? pScreen->availableGeometry() : QRect();
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray()) ||
        (available.isValid() && !available.contains(frameGeometry()))) {
        resize(kDefaultSize.boundedTo(available.isValid() ? available.size() - kFrameRoom
                                                          : kDefaultSize));
        if (available.isValid()) {
            QRect frame(QPoint(), size() + kFrameRoom);
            frame.moveCenter(available.center());
            move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
        }
    }
    restoreState(settings.value(kStateKey).toByteArray(), kStateVersion);
}

// The table, the map and the panels read the editor, which goes before the window's children:
// they go first.
PlannerWindow::~PlannerWindow() {
    m_docks.clear(); // the focus moves as they go, and is no longer followed
    delete centralWidget();
    qDeleteAll(findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly));
    delete m_pProxy;
    delete m_pModel;
}

void PlannerWindow::CreateActions() {
    m_pNewAction = MakeAction(this, ActionWord::New, QStringLiteral("document-new"));
    m_pOpenAction = MakeAction(this, ActionWord::Open, QStringLiteral("document-open"));
    m_pSaveAction = MakeAction(this, ActionWord::Save, QStringLiteral("document-save"));
    m_pSaveAsAction = MakeAction(this, ActionWord::SaveAs, QStringLiteral("document-save-as"));
    m_pExportAction = MakeAction(this, ActionWord::ExportMap);
    m_pQuitAction = MakeAction(this, ActionWord::Quit, QStringLiteral("application-exit"));
    m_pUndoAction = MakeAction(this, ActionWord::Undo, QStringLiteral("edit-undo"));
    m_pRedoAction = MakeAction(this, ActionWord::Redo, QStringLiteral("edit-redo"));
    m_pAddAction = MakeAction(this, ActionWord::AddCity, QStringLiteral("list-add"));
    m_pDuplicateAction = MakeAction(this, ActionWord::DuplicateCity, QStringLiteral("edit-copy"));
    m_pDeleteAction = MakeAction(this, ActionWord::DeleteCity, QStringLiteral("list-remove"));
    // Delete belongs to the text boxes while one has the focus.
    m_pDeleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_pTable->addAction(m_pDeleteAction);
    m_pMap->addAction(m_pDeleteAction);
    m_pCalculatorAction = MakeAction(this, ActionWord::OpenInCalculator);
    m_pDistanceAction = MakeAction(this, ActionWord::DistanceOnly);
    m_pDistanceAction->setCheckable(true);
    m_pZoomInAction = MakeAction(this, ActionWord::ZoomIn, QStringLiteral("zoom-in"));
    m_pZoomOutAction = MakeAction(this, ActionWord::ZoomOut, QStringLiteral("zoom-out"));
    m_pFitEmpireAction = MakeAction(this, ActionWord::FitEmpire, QStringLiteral("zoom-fit-best"));
    m_pWholeMapAction = MakeAction(this, ActionWord::WholeMap, QStringLiteral("zoom-original"));
    m_pSortAction = MakeAction(this, ActionWord::SortWorstFirst);
    m_pSampleAction = MakeAction(this, ActionWord::OpenSample);
    m_pAboutAction = MakeAction(this, ActionWord::About);
    m_pHelpAction = MakeAction(this, ActionWord::Help, QStringLiteral("help-contents"));

    connect(m_pUndoAction, &QAction::triggered, this, [this] { m_editor.History().Undo(); });
    connect(m_pRedoAction, &QAction::triggered, this, [this] { m_editor.History().Redo(); });
    connect(m_pNewAction, &QAction::triggered, this, &PlannerWindow::OnNew);
    connect(m_pOpenAction, &QAction::triggered, this, &PlannerWindow::OnOpen);
    connect(m_pSaveAction, &QAction::triggered, this, &PlannerWindow::OnSave);
    connect(m_pSaveAsAction, &QAction::triggered, this, &PlannerWindow::OnSaveAs);
    connect(m_pExportAction, &QAction::triggered, this, &PlannerWindow::OnExportMap);
    connect(m_pQuitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_pAddAction, &QAction::triggered, this, &PlannerWindow::OnAddCity);
    connect(m_pDuplicateAction, &QAction::triggered, this, &PlannerWindow::OnDuplicateCity);
    connect(m_pDeleteAction, &QAction::triggered, this, &PlannerWindow::OnDeleteCities);
    connect(m_pCalculatorAction, &QAction::triggered, this, &PlannerWindow::OnOpenInCalculator);
    connect(m_pDistanceAction, &QAction::toggled, m_pMap, &CorruptionMap::SetDistanceOnly);
    connect(m_pZoomInAction, &QAction::triggered, m_pMap, &CorruptionMap::ZoomIn);
    connect(m_pZoomOutAction, &QAction::triggered, m_pMap, &CorruptionMap::ZoomOut);
    connect(m_pFitEmpireAction, &QAction::triggered, m_pMap, &CorruptionMap::FitEmpire);
    connect(m_pWholeMapAction, &QAction::triggered, m_pMap, &CorruptionMap::FitWholeMap);
    connect(m_pSortAction, &QAction::triggered, this, &PlannerWindow::OnSortWorstFirst);
    connect(m_pSampleAction, &QAction::triggered, this, &PlannerWindow::OnOpenSample);
    connect(m_pAboutAction, &QAction::triggered, this, &PlannerWindow::OnAbout);
    connect(m_pHelpAction, &QAction::triggered, this, &PlannerWindow::OnHelp);
}

void PlannerWindow::CreateDocks() {
    const auto dock = [this](const QString& title, const QString& name, QWidget* pPanel,
                             Qt::DockWidgetArea area) {
        auto* pDock = new QDockWidget(title, this);
        pDock->setObjectName(name);
        // A panel scrolls rather than holding the window larger than a small screen.
        auto* pScroll = new QScrollArea(pDock);
        // Resizable first: a panel set into a fixed scroll area is measured and sized at once.
        pScroll->setWidgetResizable(true);
        pScroll->setWidget(pPanel);
        pScroll->setFrameShape(QFrame::NoFrame);
        pScroll->setFocusPolicy(Qt::NoFocus);
        pDock->setWidget(pScroll);
        addDockWidget(area, pDock);
        m_docks.push_back(pDock);
        return pDock;
    };
    // The panels in the order of the View menu, of Ctrl+3 and on, and of Tab: as they stand,
    // left to right.
    m_pWhatIf = new WhatIfPanel(m_signals, m_panels, this);
    m_pSettings = new SettingsPanel(m_signals, this);
    m_pPalace = new PalacePanel(m_signals, m_panels, this);
    m_pGovernments = new GovernmentPanel(m_signals, m_panels, this);
    auto* pNextBuilding = new NextBuildingPanel(m_signals, m_panels, this);
    pNextBuilding->setObjectName(QStringLiteral("NextBuildingPanel"));
    // A row chosen in a panel selects its city in the table and on the map.
    for (DecisionPanel* pPanel :
         std::initializer_list<DecisionPanel*>{m_pWhatIf, m_pPalace, m_pGovernments, pNextBuilding})
        connect(pPanel, &DecisionPanel::CityChosen, this, &PlannerWindow::SelectCity);
    // The table and the map take the width; the panels sit below them. The what-if follows the
    // selected city and stays in sight at the left; the panels of the whole empire share the
    // rest as tabs, so that each has the width it needs on a small screen too.
    setTabPosition(Qt::BottomDockWidgetArea, QTabWidget::North);
    QDockWidget* pWhatIf = dock(ToQString(planner::PanelTitle(planner::Panel::WhatIf)),
                                QStringLiteral("WhatIfDock"), m_pWhatIf, Qt::BottomDockWidgetArea);
    QDockWidget* pSettings =
        dock(ToQString(planner::SettingsTitle()), QStringLiteral("SettingsDock"), m_pSettings,
             Qt::BottomDockWidgetArea);
    QDockWidget* pPalace = dock(ToQString(planner::PanelTitle(planner::Panel::PalaceSites)),
                                QStringLiteral("PalaceDock"), m_pPalace, Qt::BottomDockWidgetArea);
    QDockWidget* pGovernments =
        dock(ToQString(planner::PanelTitle(planner::Panel::Governments)),
             QStringLiteral("GovernmentsDock"), m_pGovernments, Qt::BottomDockWidgetArea);
    QDockWidget* pNext =
        dock(ToQString(planner::PanelTitle(planner::Panel::NextBuilding)),
             QStringLiteral("NextBuildingDock"), pNextBuilding, Qt::BottomDockWidgetArea);
    splitDockWidget(pWhatIf, pSettings, Qt::Horizontal);
    for (QDockWidget* pDock : {pPalace, pGovernments, pNext})
        tabifyDockWidget(pSettings, pDock);
    pSettings->raise();

    // A panel behind a tab still takes the focus (the dock lies out of sight, not hidden), so
    // it comes forward when the focus enters it, and Tab walks through every panel in sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* pNow) {
        for (QDockWidget* pDock : m_docks) {
            if (pNow != nullptr && pDock->isAncestorOf(pNow))
                pDock->raise();
        }
    });
    // A click on a tab leaves the focus where it was: in a panel now out of sight, it follows
    // to the panel brought forward.
    connect(this, &QMainWindow::tabifiedDockWidgetActivated, this, [this](QDockWidget* pFront) {
        QWidget* pFocus = QApplication::focusWidget();
        if (pFocus == nullptr || pFront->isAncestorOf(pFocus))
            return;
        for (QDockWidget* pBehind : tabifiedDockWidgets(pFront)) {
            if (pBehind->isAncestorOf(pFocus)) {
                FocusFirstControl(pFront, Qt::OtherFocusReason);
                return;
            }
        }
    });
}

void PlannerWindow::CreateMenus() {
    QMenu* pFile = menuBar()->addMenu(Window(WindowWord::FileMenu));
    pFile->addAction(m_pNewAction);
    pFile->addAction(m_pOpenAction);
    m_pRecentMenu = pFile->addMenu(Window(WindowWord::RecentMenu));
    pFile->addAction(m_pSaveAction);
    pFile->addAction(m_pSaveAsAction);
    pFile->addSeparator();
    pFile->addAction(m_pExportAction);
    pFile->addSeparator();
    pFile->addAction(m_pQuitAction);

    QMenu* pEdit = menuBar()->addMenu(Window(WindowWord::EditMenu));
    pEdit->addAction(m_pUndoAction);
    pEdit->addAction(m_pRedoAction);
    pEdit->addSeparator();
    pEdit->addAction(m_pAddAction);
    pEdit->addAction(m_pDuplicateAction);
    pEdit->addAction(m_pDeleteAction);
    pEdit->addSeparator();
    pEdit->addAction(m_pCalculatorAction);

    m_pViewMenu = menuBar()->addMenu(Window(WindowWord::ViewMenu));
    m_pViewMenu->addAction(m_pDistanceAction);
    m_pViewMenu->addSeparator();
    m_pViewMenu->addAction(m_pZoomInAction);
    m_pViewMenu->addAction(m_pZoomOutAction);
    m_pViewMenu->addAction(m_pFitEmpireAction);
    m_pViewMenu->addAction(m_pWholeMapAction);
    m_pViewMenu->addSeparator();
    m_pViewMenu->addAction(m_pSortAction);
    m_pViewMenu->addSeparator();
    for (QDockWidget* pDock : m_docks)
        m_pViewMenu->addAction(pDock->toggleViewAction());
    m_pViewMenu->addSeparator();
    AddGoActions();

    QMenu* pHelp = menuBar()->addMenu(Window(WindowWord::HelpMenu));
    pHelp->addAction(m_pHelpAction);
    pHelp->addSeparator();
    pHelp->addAction(m_pSampleAction);
    pHelp->addAction(m_pAboutAction);

    QToolBar* pTools = addToolBar(Window(WindowWord::ToolBar));
    pTools->setObjectName(QStringLiteral("MainToolBar"));
    pTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* pAction : {m_pNewAction, m_pOpenAction, m_pSaveAction})
        pTools->addAction(pAction);
    pTools->addSeparator();
    for (QAction* pAction : {m_pUndoAction, m_pRedoAction})
        pTools->addAction(pAction);
    pTools->addSeparator();
    for (QAction* pAction : {m_pAddAction, m_pDuplicateAction, m_pDeleteAction})
        pTools->addAction(pAction);
    pTools->addSeparator();
    pTools->addAction(m_pDistanceAction);
    pTools->addAction(m_pCalculatorAction);
}

// Ctrl+1, Ctrl+2 and on take the focus to the table, the map and each panel in turn.
void PlannerWindow::AddGoActions() {
    int nKey = 0;
    const auto add = [this, &nKey](ActionWord action, const QString& text,
                                   std::function<void()> go) {
        auto* pAction = MakeAction(this, action);
        pAction->setText(text);
        pAction->setObjectName(QStringLiteral("GoAction%1").arg(++nKey));
        m_pViewMenu->addAction(pAction);
        connect(pAction, &QAction::triggered, this, std::move(go));
    };
    add(ActionWord::GoTable, Action(ActionWord::GoTable),
        [this] { m_pTable->setFocus(Qt::ShortcutFocusReason); });
    add(ActionWord::GoMap, Action(ActionWord::GoMap),
        [this] { m_pMap->setFocus(Qt::ShortcutFocusReason); });
    // The panels stand in the order of the core's commands.
    auto go = static_cast<int>(ActionWord::GoWhatIf);
    for (QDockWidget* pDock : m_docks) {
        if (go > static_cast<int>(ActionWord::GoNextBuilding))
            break;
        const auto action = static_cast<ActionWord>(go++);
        add(action, Action(action, {pDock->windowTitle().toStdString()}), [pDock] {
            pDock->show();
            pDock->raise();
            FocusFirstControl(pDock, Qt::ShortcutFocusReason);
        });
    }
}

QString PlannerWindow::FilePath() const {
    return ToQString(m_editor.FileName());
}

std::size_t PlannerWindow::CurrentCity() const {
    const QModelIndex current = m_pProxy->mapToSource(m_pTable->currentIndex());
    return current.isValid() ? static_cast<std::size_t>(current.row()) : kNoCity;
}

void PlannerWindow::SelectCity(std::size_t nCity) {
    if (nCity >= m_editor.CityCount())
        return;
    const int nColumn = std::max(m_pTable->currentIndex().column(), 0);
    const QModelIndex index =
        m_pProxy->mapFromSource(m_pModel->index(static_cast<int>(nCity), nColumn));
    m_pTable->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    m_pTable->scrollTo(index);
}

void PlannerWindow::OnCurrentRowChanged() {
    const std::size_t nCity = CurrentCity();
    m_pMap->SetSelectedCity(nCity);
    m_pWhatIf->SetCity(nCity);
    for (auto [pAction, action] : {std::pair{m_pDuplicateAction, ActionWord::DuplicateCity},
                                   std::pair{m_pDeleteAction, ActionWord::DeleteCity},
                                   std::pair{m_pCalculatorAction, ActionWord::OpenInCalculator},
                                   std::pair{m_pSortAction, ActionWord::SortWorstFirst}})
        pAction->setEnabled(planner::IsActionEnabled(action, m_editor, nCity));
}

// An empire opened or begun shows where the keys go: the table, on its first city's name.
void PlannerWindow::FocusFirstCity() {
    m_pTable->setFocus();
    const QModelIndex first = m_pProxy->index(0, CityTableModel::NameColumn);
    if (first.isValid())
        m_pTable->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
}

// Sorted by the corruption as a click on its heading sorts it, the core saying which way
// round; the current cell stays with its city.
void PlannerWindow::OnSortWorstFirst() {
    const QHeaderView* pHeader = m_pTable->horizontalHeader();
    const int nSorted = pHeader->sortIndicatorSection();
    planner::CitySort now;
    if (nSorted >= 0 && nSorted < CityTableModel::ColumnCount)
        now = {&kCityColumns[static_cast<std::size_t>(nSorted)],
               pHeader->sortIndicatorOrder() == Qt::AscendingOrder
                   ? planner::SortOrder::Ascending
                   : planner::SortOrder::Descending};
    const planner::CitySort sort = planner::SortWorstFirst(now);
    m_pTable->sortByColumn(static_cast<int>(sort.pColumn - kCityColumns.data()),
                           sort.order == planner::SortOrder::Ascending ? Qt::AscendingOrder
                                                                       : Qt::DescendingOrder);
    m_pTable->scrollTo(m_pTable->currentIndex());
}

void PlannerWindow::OnMapSelected(std::size_t nCity) {
    SelectCity(nCity);
}

// A city the player adds is named next: its row takes the focus with the name ready to type.
void PlannerWindow::OnCityAdded(std::size_t nCity) {
    SelectCity(nCity);
    m_pTable->setFocus(Qt::OtherFocusReason);
    const QModelIndex name = m_pProxy->mapFromSource(
        m_pModel->index(static_cast<int>(nCity), CityTableModel::NameColumn));
    m_pTable->setCurrentIndex(name);
    m_pTable->edit(name);
}

// A long name is cut short in its cell rather than pushing the other columns out of sight.
void PlannerWindow::FitColumns() {
    for (int nColumn = 0; nColumn < CityTableModel::ColumnCount; ++nColumn)
        m_pTable->setColumnHidden(nColumn, !m_pModel->HasColumn(nColumn));
    m_pTable->resizeColumnsToContents();
    const int nMaxName = qCeil(MaxNameWidth(QFontMetricsF(m_pTable->font())));
    if (m_pTable->columnWidth(CityTableModel::NameColumn) > nMaxName)
        m_pTable->setColumnWidth(CityTableModel::NameColumn, nMaxName);
}

void PlannerWindow::UpdateTitle() {
    const QString path = FilePath();
    const QString name = !path.isEmpty()            ? QFileInfo(path).fileName()
                         : m_untitledName.isEmpty() ? Window(WindowWord::Untitled)
                                                    : m_untitledName;
    setWindowTitle(Window(WindowWord::Title).arg(PlainTitleText(name)));
    setWindowModified(m_editor.IsModified());
}

// The Edit menu names the edit that Undo or Redo would take back or do again; the toolbar's
// buttons keep their short words, so that the buttons after them stay put, and name the edit
// in their tip.
void PlannerWindow::UpdateUndoActions() {
    const EditHistory& history = m_editor.History();
    const auto name = [](QAction* pAction, ActionWord action, ActionWord actionWhat,
                         const std::string& what) {
        // The edit's words name cities, whose names may hold an & or look like markup.
        pAction->setText(what.empty()
                             ? Action(action)
                             : Action(actionWhat, {PlainMenuText(ToQString(what)).toStdString()}));
        const std::string shortWords = planner::WithoutMnemonic(planner::ActionText(action));
        pAction->setIconText(ToQString(shortWords));
        pAction->setToolTip(
            what.empty()
                ? ToQString(shortWords)
                : PlainTip(ToQString(FilledIn(
                      planner::WithoutMnemonic(planner::ActionText(actionWhat)), {what}))));
    };
    m_pUndoAction->setEnabled(planner::IsActionEnabled(ActionWord::Undo, m_editor, kNoCity));
    name(m_pUndoAction, ActionWord::Undo, ActionWord::UndoWhat,
         history.CanUndo() ? history.UndoText() : std::string());
    m_pRedoAction->setEnabled(planner::IsActionEnabled(ActionWord::Redo, m_editor, kNoCity));
    name(m_pRedoAction, ActionWord::Redo, ActionWord::RedoWhat,
         history.CanRedo() ? history.RedoText() : std::string());
}

void PlannerWindow::OnEditorChanged(const EditorChange& change) {
    if (change.kind == EditorChange::History) {
        UpdateUndoActions();
        setWindowModified(m_editor.IsModified());
        return;
    }
    // What the status bar said of the last save or open is over once the empire changes.
    if (change.kind != EditorChange::Reset)
        statusBar()->clearMessage();
    UpdateSummary();
}

void PlannerWindow::UpdateSummary() {
    const QFontMetricsF metrics(m_pSummary->font());
    QString text = ToQString(planner::SummaryText(m_editor, [&](std::size_t nCity) {
        return ElidedName(CityName(m_editor, nCity), metrics).toStdString();
    }));
    if (const QString problem = ProblemText(m_editor); !problem.isEmpty())
        text += text.isEmpty() ? problem : QStringLiteral("; ") + problem;
    m_pSummary->setText(text);
    OnCurrentRowChanged();
}

void PlannerWindow::ShowRefusal(const QString& why) {
    statusBar()->showMessage(why, kMessageMs);
}

bool PlannerWindow::MaybeSave() {
    CommitEditor(m_pTable);
    if (!m_editor.IsModified())
        return true;
    const QMessageBox::StandardButton answer = WarnPlainly(
        this, Window(WindowWord::UnsavedTitle), Window(WindowWord::UnsavedQuestion),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return OnSave();
    return answer == QMessageBox::Discard;
}

void PlannerWindow::closeEvent(QCloseEvent* pEvent) {
    if (!MaybeSave()) {
        pEvent->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState(kStateVersion));
    pEvent->accept();
}

void PlannerWindow::OnNew() {
    if (!MaybeSave())
        return;
    m_editor.SetDocument(EmpireEditor::NewDocument(planner::NewCapitalName()));
    m_untitledName.clear();
    UpdateTitle();
    FocusFirstCity();
}

void PlannerWindow::OnOpen() {
    if (!MaybeSave())
        return;
    QFileDialog dialog(this, Window(WindowWord::OpenTitle), QFileInfo(FilePath()).absolutePath(),
                       Window(WindowWord::FileFilter));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ReadInto(dialog.selectedFiles().constFirst(), {});
}

bool PlannerWindow::OpenFile(const QString& path) {
    return MaybeSave() && ReadInto(path, {});
}

// Reads a whole file first; only an empire read without fault replaces the one on screen.
// shownName, where given, opens the file as a new untitled empire (the sample).
bool PlannerWindow::ReadInto(const QString& path, const QString& shownName) {
    const QString name = shownName.isEmpty() ? QFileInfo(path).fileName() : shownName;
    const auto refuse = [this, &name](const QString& why) {
        const QString text = Action(ActionWord::NotOpened, {name.toStdString(), why.toStdString()});
        statusBar()->showMessage(text, kMessageMs);
        WarnPlainly(this, Window(WindowWord::OpenTitle), text);
        return false;
    };
    QFile file(path);
    if (QString why; !OpenOrdinaryFile(file, why))
        return refuse(why);
    const QString tooLarge = ToQString(planner::TooLargeText());
    if (file.size() > kMaxFileSize)
        return refuse(tooLarge);
    QByteArray bytes;
    QString why;
    if (!ReadAtMost(file, kMaxFileSize, bytes, why))
        return refuse(why);
    if (bytes.size() > kMaxFileSize)
        return refuse(tooLarge);
    EmpireDocument document;
    EmpireFileReport report;
    if (!ReadEmpireFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        document, report, CapitalRule::Optional))
        return refuse(ToQString(WithHeaderWarnings(report.error, report)));
    const QString filePath = shownName.isEmpty() ? QFileInfo(path).absoluteFilePath() : QString();
    m_untitledName = shownName;
    m_editor.SetDocument(std::move(document), filePath.toStdString());
    if (shownName.isEmpty())
        RememberFile(filePath);
    UpdateTitle();
    statusBar()->showMessage(
        ToQString(WithHeaderWarnings(planner::OpenedText(name.toStdString(), m_editor.Dialect()),
                                     report)),
        kMessageMs);
    FocusFirstCity();
    return true;
}

bool PlannerWindow::OnSave() {
    CommitEditor(m_pTable);
    if (FilePath().isEmpty())
        return OnSaveAs();
    return SaveFile(FilePath());
}

bool PlannerWindow::OnSaveAs() {
    CommitEditor(m_pTable);
    QFileDialog dialog(this, Window(WindowWord::SaveAsTitle), FilePath(),
                       Window(WindowWord::FileFilter));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveFile(dialog.selectedFiles().constFirst());
}

// All or nothing: the file on disk is replaced only once the whole empire is written.
bool PlannerWindow::SaveFile(const QString& path) {
    QString why;
    if (!SaveWholeFile(path, WriteEmpireFile(m_editor.Document()), why)) {
        // A folder that has gone since takes the file with it.
        const QString message =
            ToQString(planner::NotSavedText(QDir::toNativeSeparators(path).toStdString(),
                                            why.toStdString(), QFileInfo(path).isFile()));
        statusBar()->showMessage(message, kMessageMs);
        WarnPlainly(this, Window(WindowWord::SaveTitle), message);
        return false;
    }
    m_editor.MarkSaved(QFileInfo(path).absoluteFilePath().toStdString());
    RememberFile(FilePath());
    UpdateTitle();
    QStringList lacks;
    // The settings live in the cities' rows, so a file without cities cannot hold them.
    if (m_editor.CityCount() == 0)
        lacks << Window(WindowWord::NoCitiesNote);
    // An empire being planned may lack a capital; the command line works out only whole ones.
    if (FindSeats(m_editor.GetEmpire()).nCapital == kNoCity)
        lacks << Window(WindowWord::NoCapitalNote);
    QString saved = Action(ActionWord::Saved, {QFileInfo(path).fileName().toStdString()});
    if (!lacks.isEmpty())
        saved += QStringLiteral(". ") + lacks.join(QLatin1Char(' '));
    statusBar()->showMessage(saved, kMessageMs);
    return true;
}

void PlannerWindow::OnExportMap() {
    QFileDialog dialog(this, Window(WindowWord::ExportTitle), QString(),
                       Window(WindowWord::PictureFilter));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The picture is made in memory and then written as the empire is, whole or not at all.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    QString why;
    bool bSaved = writer.write(m_pMap->Picture());
    if (!bSaved)
        why = writer.errorString();
    else
        bSaved = SaveWholeFile(
            path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), why);
    if (!bSaved) {
        const QString message =
            Window(WindowWord::NotExported).arg(QDir::toNativeSeparators(path), why);
        statusBar()->showMessage(message, kMessageMs);
        WarnPlainly(this, Window(WindowWord::ExportTitle), message);
        return;
    }
    statusBar()->showMessage(Window(WindowWord::Exported).arg(QFileInfo(path).fileName()),
                             kMessageMs);
}

QString PlannerWindow::SamplePath() {
    return QStringLiteral(":/planner/sample-empire.csv");
}

void PlannerWindow::OnOpenSample() {
    if (MaybeSave())
        ReadInto(SamplePath(), Window(WindowWord::SampleName));
}

void PlannerWindow::RememberFile(const QString& path) {
    QSettings settings;
    QStringList files = settings.value(kRecentFilesKey).toStringList();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    settings.setValue(kRecentFilesKey, files);
    UpdateRecentMenu();
}

void PlannerWindow::UpdateRecentMenu() {
    m_pRecentMenu->clear();
    const QStringList files = QSettings().value(kRecentFilesKey).toStringList();
    int nNumber = 0;
    for (const QString& path : files) {
        QAction* pAction =
            m_pRecentMenu->addAction(Window(WindowWord::RecentItem)
                                         .arg(++nNumber)
                                         .arg(PlainMenuText(QFileInfo(path).fileName())));
        pAction->setStatusTip(QDir::toNativeSeparators(path));
        connect(pAction, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    m_pRecentMenu->setEnabled(!files.isEmpty());
}

void PlannerWindow::OnAddCity() {
    m_pModel->AddCity();
}

void PlannerWindow::OnDuplicateCity() {
    m_pModel->DuplicateCity(CurrentCity());
}

void PlannerWindow::OnDeleteCities() {
    std::vector<std::size_t> cities;
    for (const QModelIndex& row : m_pTable->selectionModel()->selectedRows())
        cities.push_back(static_cast<std::size_t>(m_pProxy->mapToSource(row).row()));
    if (cities.empty() && CurrentCity() != kNoCity)
        cities.push_back(CurrentCity());
    m_pModel->DeleteCities(std::move(cities));
}

void PlannerWindow::OnOpenInCalculator() {
    const std::size_t nCity = CurrentCity();
    const EmpireCalculation& calculation = m_editor.Calculation();
    if (nCity == kNoCity || !calculation.IsWorkedOut())
        return;
    OpenCalculator(this, CityRecord(m_editor.GetEmpire(), nCity, calculation.Standings()[nCity]),
                   CityName(m_editor, nCity));
}

void PlannerWindow::OnHelp() {
    if (m_pHelp == nullptr)
        m_pHelp = new HelpWindow(this);
    m_pHelp->ShowInFront();
}

void PlannerWindow::OnAbout() {
    QMessageBox::about(this, Window(WindowWord::AboutTitle),
                       Window(WindowWord::About).arg(QCoreApplication::applicationVersion()));
}

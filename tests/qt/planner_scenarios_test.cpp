// The planner scenarios of tests/scenarios/planner_scenarios.json, played on the desktop
// planner with keys and clicks, each in a fresh window with a folder of its own; the page
// plays the same table (tests/web/planner_scenarios_test.py). The planner speaks the language
// of the desktop it was started on, and plays the scenarios written for that language.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeView>
#include <QWheelEvent>
#include <memory>

#include "planner/action_text.h"
#include "planner/city_columns.h"
#include "planner/window_words.h"
#include "planner_qt/city_table_model.h"
#include "planner_qt/city_table_view.h"
#include "planner_qt/corruption_map.h"
#include "planner_qt/decision_panels.h"
#include "planner_qt/help_window.h"
#include "planner_qt/planner_window.h"
#include "planner_qt/settings_panel.h"
#include "qt/players_language.h"
#include "tests/qt/planner_fixture.h"
#include "translation/translate.h"

namespace {

// Plays a table of JSON scenarios against a real planner window, one data row for each scenario.
// The table is read once, when the test object is built; plays_data picks the rows, init opens a
// fresh window with its files on disk, plays hands the steps one by one to PlayStep, and cleanup
// closes the window and reports any box nobody expected. PlayStep both acts, through synthetic
// keys and mouse events, and checks what the window then shows. Names in the table are resolved
// through City, Column and Cell, because sorting makes table rows differ from the editor's city
// numbers. An unreadable or malformed table ends the run at once.
QJsonObject LoadTable() {
    QFile file(QStringLiteral(VARNELLE_PLANNER_SCENARIOS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VARNELLE_PLANNER_SCENARIOS);
    QJsonParseError error;
    const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
    if (table.isNull())
        qFatal("%s: %s at offset %d", VARNELLE_PLANNER_SCENARIOS, qPrintable(error.errorString()),
               error.offset);
    return table.object();
}

// The panels by the core's names for going to them, as the window's docks are named.
const QHash<QString, QString> kPanelDocks = {
    {"whatIf", "WhatIfDock"},
    {"settings", "SettingsDock"},
    {"palaceSites", "PalaceDock"},
    {"governments", "GovernmentsDock"},
    {"nextBuilding", "NextBuildingDock"},
};

// The keys that go to them, as the View menu has them.
const QHash<QString, QString> kPanelKeys = {
    {"whatIf", "Ctrl+3"},      {"settings", "Ctrl+4"},     {"palaceSites", "Ctrl+5"},
    {"governments", "Ctrl+6"}, {"nextBuilding", "Ctrl+7"},
};

// A label as the player reads it: without its mnemonic and the colon after it (and the space
// French sets before the colon).
QString Unmarked(QString text) {
    // The colon goes before the trimming, so that the space it leaves behind is cut too: "&Nom :"
    // becomes "Nom :", then "Nom " and at last "Nom". Only a colon in the very last place is
    // taken.
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

// One object serves the whole run, so the table, the language and the settings folder last, while
// the window, the watch and the scenario's folder are made anew in init. The helpers use the
// QVERIFY family, which on failure returns from the helper alone; a caller that must not go on has
// to ask QTest::currentTestFailed itself.
class PlannerScenariosTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void plays_data();
    void plays();

private:
    void PlayStep(const QString& action, const QJsonValue& argument);
    void Key(const QString& name);
    void ChooseFromMenu(const QString& menu, const QString& item);
    void ReturnToTheWindow();
    std::size_t City(const QString& name) const;
    int Column(const QString& name) const;
    QModelIndex Cell(const QJsonValue& cell) const;
    QString CellShown(const QModelIndex& index) const;
    void ClickCell(const QModelIndex& index);
    void TypeInto(const QJsonArray& argument);
    QString FilePath(const QString& name) const { return m_pFolder->filePath(name); }
    QWidget* Setting(const QString& column) const;
    QAction* Command(const QString& key) const;
    QString Tip(const QString& key) const;
    QDockWidget* Dock(const QString& panel) const;
    QAbstractItemView* PanelView(const QString& panel);
    QStringList RowTexts(QAbstractItemView* pView, int nRow) const;
    QModelIndex PanelRow(QAbstractItemView* pView, const QString& text) const;
    QPoint MapPoint(int nPosNwSe, int nPosNeSw) const;
    QPoint CityPoint(const QString& name) const;

    // The editor belongs to the window, so this may be called only between init and the reset in
    // cleanup.
    EmpireEditor& Editor() const { return m_pWindow->Editor(); }
    QTableView* Table() const { return m_pWindow->Table(); }
    // The cast is not checked: it holds as long as the window's table really is a CityTableView.
    QTableView* Names() const { return static_cast<CityTableView*>(Table())->FrozenNames(); }

    double MapScale() const;

    QJsonObject m_table = LoadTable();
    QString m_language;        // the desktop's, as the planner chose it at start
    // Written after a file or the sample is opened and before each wheel step; the scale step
    // divides the present scale by it.
    double m_dScaleBefore = 0; // the map's scale as opened, or before the wheel last turned
    std::unique_ptr<PlannerWindow> m_pWindow;
    std::unique_ptr<ModalWatch> m_pWatch;
    std::unique_ptr<QTemporaryDir> m_pFolder;
    QTemporaryDir m_settingsFolder; // the recent files of this run alone
};

// Runs once, before plays_data, which needs m_language to choose the rows.
void PlannerScenariosTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Qt's own dialogs are widgets of this process, where events sent by the test can reach them;
    // the platform's dialogs are not.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setOrganizationName(QStringLiteral("VarnelleTest"));
    QApplication::setApplicationName(QStringLiteral("varnelle-empire-scenarios"));
    QVERIFY(m_settingsFolder.isValid());
    // The path has to be set before the first QSettings is made, since objects that already exist
    // keep the path they had.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
    UsePlayersLanguage();
    m_language = QString::fromUtf8(CurrentLanguage().data(), CurrentLanguage().size());
}

void PlannerScenariosTest::init() {
    // Settings left by one scenario would otherwise be read by the window of the next. The names
    // set in initTestCase decide which settings these are.
    QSettings().clear();
    m_pFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFolder->isValid());
    // The table's "files" object maps a file name to its whole text, and every scenario gets its
    // own copies. A step can therefore overwrite one without changing what the next scenario
    // opens.
    const QJsonObject files = m_table.value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(FilePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value().toString().toUtf8());
    }
    // The watch is there before the window, so that it is already in place for a box raised while
    // the window starts.
    m_pWatch = std::make_unique<ModalWatch>();
    m_pWindow = std::make_unique<PlannerWindow>();
    m_pWindow->resize(1360, 860); // a desktop's screen: the offscreen one is smaller
    m_pWindow->show();
    // Keys and focus depend on the window being active, so no step is played before it is.
    QVERIFY(WaitUntilActive(m_pWindow.get()));
}

void PlannerScenariosTest::cleanup() {
    QVERIFY2(m_pWatch->AllAnswered(), "an expected window never came up");
    // What the watch saw is collected here but judged only on the last line: a failing QVERIFY2
    // returns at once, and the window and the folder should be gone by then.
    QStringList unexpected = m_pWatch->TakeUnexpected();
    for (const SeenBox& box : m_pWatch->TakeBoxes())
        unexpected << box.text;
    if (m_pWindow) {
        Editor().History().SetClean(); // leaves without the question
        m_pWindow->close();
    }
    // The window goes first, while the watch and the folder its files lie in still exist.
    m_pWindow.reset();
    m_pWatch.reset();
    m_pFolder.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral("; "))));
}

void PlannerScenariosTest::plays_data() {
    QTest::addColumn<QJsonArray>("steps");
    for (const QJsonValue& scenario : m_table.value(QStringLiteral("scenarios")).toArray()) {
        const QJsonObject object = scenario.toObject();
        // A scenario without "only" counts as one for the desktop, and one without "language" as
        // English. On a French desktop, where m_language is "fr", a scenario that names no
        // language is therefore left out, and one marked "fr" is played.
        if (object.value(QStringLiteral("only")).toString(QStringLiteral("desktop")) !=
                QStringLiteral("desktop") ||
            object.value(QStringLiteral("language")).toString(QStringLiteral("en")) != m_language)
            continue;
        QTest::newRow(qPrintable(object.value(QStringLiteral("name")).toString()))
            << object.value(QStringLiteral("steps")).toArray();
    }
}

// Each step is an object with a single key, the action, whose value is the argument, as in {"key":
// "Ctrl+Z"}. With more keys only the first in the object's order would be played, so two actions
// need two steps.
void PlannerScenariosTest::plays() {
    QFETCH(QJsonArray, steps);
    int nStep = 0;
    for (const QJsonValue& step : steps) {
        ++nStep;
        const QJsonObject object = step.toObject();
        PlayStep(object.begin().key(), object.begin().value());
        // A failed check inside PlayStep returns from PlayStep alone. Without this question the
        // remaining steps would run on a window in the wrong state and bury the first failure; the
        // warning gives the step's number, counted from 1, and its JSON.
        if (QTest::currentTestFailed()) {
            qWarning("at step %d: %s", nStep,
                     QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
            return;
        }
    }
}

// On a desktop the window manager gives the activation back to the main window when a menu
// or a dialog over it closes; the offscreen platform leaves it with the closed window.
void PlannerScenariosTest::ReturnToTheWindow() {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        m_pWindow->activateWindow();
    // On any platform the step waits here until the window is active, because keys sent earlier
    // could miss the widget meant to have the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_pWindow.get()));
}

// A key named as the core names shortcuts, to whatever has the focus.
void PlannerScenariosTest::Key(const QString& name) {
    QString portable = name;
    // In Qt "Enter" is the key of the number pad and "Return" the one of the main block, so
    // "Ctrl+Enter" is sent as Ctrl+Return.
    portable.replace(QStringLiteral("Enter"), QStringLiteral("Return"));
    // Portable text keeps the key names in English whatever language the desktop speaks.
    const QKeySequence sequence(portable, QKeySequence::PortableText);
    // Exactly one chord is allowed: an empty name gives a count of 0 and "Ctrl+K, Ctrl+C" a count
    // of 2, and both fail here before sequence[0] is read.
    QVERIFY2(sequence.count() == 1, qPrintable(name));
    // A window of the planner's own in front (the help) takes the key, as it has the focus.
    auto* pHelp = m_pWindow->findChild<HelpWindow*>();
    if (pHelp != nullptr && pHelp->isVisible() && pHelp->isActiveWindow()) {
        PressKey(pHelp, sequence[0].key(), sequence[0].keyboardModifiers());
        return;
    }
    ReturnToTheWindow();
    PressKey(m_pWindow.get(), sequence[0].key(), sequence[0].keyboardModifiers());
}

// A menu opened and its item chosen by their mnemonics, Alt and the menu's letter, then the
// item's. (Chosen by the mouse, the closed menu keeps the activation on the offscreen
// platform, and a cell editor opened after it loses its focus at once.)
void PlannerScenariosTest::ChooseFromMenu(const QString& menu, const QString& item) {
    // The letter after the ampersand, in upper case, has the same number as its Qt key for the
    // plain Latin letters: "&Help" gives H, which is Qt::Key_H. A text without an ampersand gives
    // Key_unknown, so both the menu and the item need a mnemonic to be reached.
    const auto mnemonic = [](const QString& text) {
        const qsizetype nAt = text.indexOf(QLatin1Char('&'));
        return nAt < 0 ? Qt::Key_unknown
                       : static_cast<Qt::Key>(text.at(nAt + 1).toUpper().unicode());
    };
    QAction* pMenuAction = nullptr;
    for (QAction* pAction : m_pWindow->menuBar()->actions()) {
        // Texts are compared without ampersands, so the caller must pass them without too. The
        // removal works on a copy and leaves the action's text, which is needed below for its
        // mnemonic, as it was.
        if (pAction->text().remove(QLatin1Char('&')) == menu)
            pMenuAction = pAction;
    }
    QVERIFY(pMenuAction != nullptr);
    QMenu* pMenu = pMenuAction->menu();
    QAction* pItem = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text().remove(QLatin1Char('&')) == item)
            pItem = pAction;
    }
    QVERIFY(pItem != nullptr);
    ReturnToTheWindow();
    PressKey(m_pWindow.get(), mnemonic(pMenuAction->text()), Qt::AltModifier);
    // The item's letter is sent to the menu itself, and only once it is open; after that the menu
    // has to close before the window can be made active again.
    QTRY_VERIFY(pMenu->isVisible());
    PressKey(pMenu, mnemonic(pItem->text()));
    QTRY_VERIFY(!pMenu->isVisible());
    ReturnToTheWindow();
}

// Gives the editor's number of the city, not its row in the table. Where two cities share a name
// the first is taken, and an unknown name gives kNoCity, which callers test before using it as an
// index.
std::size_t PlannerScenariosTest::City(const QString& name) const {
    for (std::size_t i = 0; i < Editor().CityCount(); ++i) {
        if (QString::fromStdString(Editor().Notes(i).name) == name)
            return i;
    }
    return kNoCity;
}

// The model's columns are the core's, in its order.
int PlannerScenariosTest::Column(const QString& name) const {
    const CityColumn* pColumn = FindCityColumn(name.toStdString());
    // The distance from the start of the array is the column number, 0 for the first. This needs
    // FindCityColumn to return a pointer into kCityColumns itself, not to a copy.
    return pColumn == nullptr ? -1 : static_cast<int>(pColumn - kCityColumns.data());
}

// Takes a pair of city name and column name and gives an index of the table's own sorted model,
// fit for the view. An unknown city or column gives an invalid index, which ClickCell and the
// checking steps turn into a failure.
QModelIndex PlannerScenariosTest::Cell(const QJsonValue& cell) const {
    const std::size_t nCity = City(cell[0].toString());
    const int nColumn = Column(cell[1].toString());
    if (nCity == kNoCity || nColumn < 0)
        return {};
    const auto* pProxy = qobject_cast<const QSortFilterProxyModel*>(Table()->model());
    // The editor's city number is a row of the source model. Once the table is sorted that city
    // may stand in another row, so the index must pass through the proxy.
    return pProxy->mapFromSource(m_pWindow->Model().index(static_cast<int>(nCity), nColumn));
}

// What the cell shows: its text, a tick box as 1 or 0.
QString PlannerScenariosTest::CellShown(const QModelIndex& index) const {
    // A valid check state marks a tick box, whatever text the cell also has; a state other than
    // fully checked reads as 0.
    const QVariant checked = index.data(Qt::CheckStateRole);
    if (checked.isValid())
        return checked.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return index.data(Qt::DisplayRole).toString();
}

// The names are clicked where they show, in the frozen column.
void PlannerScenariosTest::ClickCell(const QModelIndex& index) {
    QVERIFY(index.isValid());
    ReturnToTheWindow();
    // The click is aimed by the cell's rectangle in the viewport, which lies outside the visible
    // part until the cell has been scrolled into view.
    Table()->scrollTo(index);
    QTableView* pView = index.column() == 0 ? Names() : Table();
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, pView->visualRect(index).center());
}

// Opens the cell's editor and replaces its text, but does not confirm it. The "type" step stops
// there, with the editor still open, while "edit" adds Return.
void PlannerScenariosTest::TypeInto(const QJsonArray& argument) {
    ClickCell(Cell(argument));
    // ClickCell's own failure does not stop this function, and F2 would then open an editor on
    // whatever cell was current.
    if (QTest::currentTestFailed())
        return;
    PressKey(m_pWindow.get(), Qt::Key_F2);
    // The typing has to wait until the editor has the focus. If it never comes, the message names
    // the class of the widget that has the focus instead.
    QTRY_VERIFY2(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr,
                 QApplication::focusWidget()
                     ? QApplication::focusWidget()->metaObject()->className()
                     : "none");
    // Selects the old text, so that the typed text replaces it rather than joining it.
    PressKey(m_pWindow.get(), Qt::Key_A, Qt::ControlModifier);
    TypeText(m_pWindow.get(), argument[2].toString());
}

QWidget* PlannerScenariosTest::Setting(const QString& column) const {
    // Each input of the settings panel is found by its object name, which has to equal the name
    // the scenario uses; null if there is none.
    return m_pWindow->Settings()->findChild<QWidget*>(column);
}

QAction* PlannerScenariosTest::Command(const QString& key) const {
    return m_pWindow->findChild<QAction*>(key);
}

// The tip of the command's button, naming the edit; empty while there is none.
QString PlannerScenariosTest::Tip(const QString& key) const {
    QAction* pAction = Command(key);
    // A disabled command counts as having no tip, so a scenario checks that there is nothing to
    // undo by expecting an empty text.
    return pAction == nullptr || !pAction->isEnabled() ? QString() : pAction->toolTip();
}

QDockWidget* PlannerScenariosTest::Dock(const QString& panel) const {
    return m_pWindow->findChild<QDockWidget*>(kPanelDocks.value(panel));
}

// The panel's table, its dock brought up by a click on its tab where it shares its place.
QAbstractItemView* PlannerScenariosTest::PanelView(const QString& panel) {
    QDockWidget* pDock = Dock(panel);
    if (pDock == nullptr)
        return nullptr;
    // A dock behind another in the same place has a hidden widget. The tab is found by its text,
    // which has to equal the dock's title, and clicked in its middle.
    if (!pDock->widget()->isVisible()) {
        ReturnToTheWindow();
        for (QTabBar* pBar : m_pWindow->findChildren<QTabBar*>()) {
            for (int i = 0; i < pBar->count(); ++i) {
                if (pBar->tabText(i) == pDock->windowTitle())
                    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(i).center());
            }
        }
    }
    auto* pView = pDock->findChild<QAbstractItemView*>();
    // A dock that is closed rather than behind a tab has no tab to click, so the wait runs out and
    // the caller gets null, as it does for an unknown panel.
    if (pView != nullptr && !QTest::qWaitFor([pView] { return pView->isVisible(); }))
        return nullptr;
    return pView;
}

// A panel's row as the player reads it: its heading first where it has one, then its cells.
QStringList PlannerScenariosTest::RowTexts(QAbstractItemView* pView, int nRow) const {
    const QAbstractItemModel* pModel = pView->model();
    // A heading shifts the cells by one place: heading "A" with cells "B" and "C" reads A, B, C,
    // and without the heading B, C. The rows written in the scenarios have to follow this.
    QStringList texts;
    if (const QString heading = pModel->headerData(nRow, Qt::Vertical).toString();
        !heading.isEmpty())
        texts << heading;
    for (int nColumn = 0; nColumn < pModel->columnCount(); ++nColumn)
        texts << pModel->index(nRow, nColumn).data().toString();
    return texts;
}

// The row that holds the text (a city's name, a level).
QModelIndex PlannerScenariosTest::PanelRow(QAbstractItemView* pView, const QString& text) const {
    for (int nRow = 0; nRow < pView->model()->rowCount(); ++nRow) {
        // The text must equal the heading or one whole cell, as a part of a cell does not match.
        // The first such row wins, and the index given is that of its first column.
        if (RowTexts(pView, nRow).contains(text))
            return pView->model()->index(nRow, 0);
    }
    return {};
}

QPoint PlannerScenariosTest::MapPoint(int nPosNwSe, int nPosNeSw) const {
    return m_pWindow->Map()->PointOf(nPosNwSe, nPosNeSw).toPoint();
}

QPoint PlannerScenariosTest::CityPoint(const QString& name) const {
    const std::size_t nCity = City(name);
    // An unknown city has no position, so the point given lies just outside the map.
    if (nCity == kNoCity)
        return {-1, -1};
    const EmpireCity& city = Editor().GetEmpire().cities[nCity];
    return MapPoint(city.nPosNwSe, city.nPosNeSw);
}

// The map's pixels per position step.
double PlannerScenariosTest::MapScale() const {
    // Measured from the map's own drawing, so it follows each zoom. Only the ratio of two such
    // values is used, in the "scale" step.
    return m_pWindow->Map()->PointOf(1, 0).x() - m_pWindow->Map()->PointOf(0, 0).x();
}

// Takes the action's name to its branch. The earlier branches mostly act on the window and the
// later ones mostly compare what it shows; those that depend on delayed work use the QTRY forms,
// which ask again until the answer fits or the time runs out. The first check that fails in a
// branch ends the step.
void PlannerScenariosTest::PlayStep(const QString& action, const QJsonValue& argument) {
    if (action == QStringLiteral("open_sample")) {
        // By the menu's and the item's words in the language the planner speaks.
        ChooseFromMenu(
            QString::fromStdString(WindowText(WindowWord::HelpMenu)).remove('&'),
            QString::fromStdString(planner::ActionText(ActionWord::OpenSample)).remove('&'));
        m_dScaleBefore = MapScale();
    } else if (action == QStringLiteral("open")) {
        // The answer is arranged before the shortcut is sent, because a modal dialog can hold up
        // the call until it is closed. Straight afterwards AllAnswered tells whether the dialog
        // really came.
        m_pWatch->Expect(ChooseFile(FilePath(argument.toString())));
        Key(QStringLiteral("Ctrl+O"));
        QVERIFY(m_pWatch->AllAnswered());
        ReturnToTheWindow();
        m_dScaleBefore = MapScale();
    } else if (action == QStringLiteral("save")) {
        // The planner is expected to ask for a name only while it has no file. An answer arranged
        // for a later save would wait for a dialog that never comes and fail the check below.
        const bool bAsks = m_pWindow->FilePath().isEmpty();
        if (bAsks)
            m_pWatch->Expect(ChooseFile(FilePath(argument.toString())));
        Key(QStringLiteral("Ctrl+S"));
        QVERIFY(m_pWatch->AllAnswered());
        ReturnToTheWindow();
    } else if (action == QStringLiteral("click")) {
        QAction* pCommand = Command(argument.toString());
        QVERIFY2(pCommand != nullptr, qPrintable(argument.toString()));
        auto* pTools = m_pWindow->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
        // The click goes to the button the toolbar made for the action, so a command that is
        // missing from the toolbar fails here even if its action exists.
        QWidget* pButton = pTools->widgetForAction(pCommand);
        QVERIFY(pButton != nullptr);
        ReturnToTheWindow();
        QTest::mouseClick(pButton, Qt::LeftButton);
    } else if (action == QStringLiteral("click_heading")) {
        const int nColumn = Column(argument.toString());
        QVERIFY(nColumn >= 0);
        QTableView* pView = nColumn == 0 ? Names() : Table();
        // The heading has to be scrolled into view before its place is measured. The click falls
        // in the middle of the section, away from the edges, where dragging would resize the
        // column.
        Table()->scrollTo(Table()->model()->index(0, nColumn));
        QHeaderView* pHeader = pView->horizontalHeader();
        const QPoint at(pHeader->sectionViewportPosition(nColumn) +
                            pHeader->sectionSize(nColumn) / 2,
                        pHeader->height() / 2);
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {}, at);
    } else if (action == QStringLiteral("click_cell")) {
        ClickCell(Cell(argument));
    } else if (action == QStringLiteral("type")) {
        TypeInto(argument.toArray());
    } else if (action == QStringLiteral("edit")) {
        TypeInto(argument.toArray());
        PressKey(m_pWindow.get(), Qt::Key_Return);
    } else if (action == QStringLiteral("setting")) {
        auto* pBox = qobject_cast<QSpinBox*>(Setting(argument[0].toString()));
        QVERIFY2(pBox != nullptr, qPrintable(argument[0].toString()));
        ReturnToTheWindow();
        // A click gives the box the focus as a player would. Ctrl+A then makes the typed number
        // replace the old one, and Return confirms it.
        QTest::mouseClick(pBox, Qt::LeftButton);
        QTRY_VERIFY(pBox->hasFocus());
        PressKey(pBox, Qt::Key_A, Qt::ControlModifier);
        TypeText(pBox, argument[1].toString());
        PressKey(pBox, Qt::Key_Return);
    } else if (action == QStringLiteral("choose")) {
        auto* pList = qobject_cast<QComboBox*>(Setting(argument[0].toString()));
        QVERIFY2(pList != nullptr, qPrintable(argument[0].toString()));
        ReturnToTheWindow();
        QTest::mouseClick(pList, Qt::LeftButton);
        QAbstractItemView* pView = pList->view();
        QTRY_VERIFY(pView->isVisible());
        const int nItem = pList->findText(argument[1].toString());
        QVERIFY2(nItem >= 0, qPrintable(argument[1].toString()));
        // The arrows to the name and Enter: the list takes no click in the moment after the
        // one that opened it.
        for (int n = pList->currentIndex(); n != nItem; n += n < nItem ? 1 : -1)
            PressKey(pView, n < nItem ? Qt::Key_Down : Qt::Key_Up);
        PressKey(pView, Qt::Key_Return);
        QTRY_VERIFY(!pView->isVisible());
    } else if (action == QStringLiteral("key")) {
        Key(argument.toString());
    } else if (action == QStringLiteral("typed")) {
        // Unlike "type", this opens no editor and selects nothing: the text goes in as if typed
        // straight on the window.
        ReturnToTheWindow();
        TypeText(m_pWindow.get(), argument.toString());
    } else if (action == QStringLiteral("click_row") || action == QStringLiteral("act")) {
        // A row acted on by a double-click; a panel alone, by Enter on its current row (the
        // page's button under the table), reached as the player reaches it, by its shortcut.
        if (action == QStringLiteral("act") && argument.isString()) {
            QAbstractItemView* pView = PanelView(argument.toString());
            QVERIFY2(pView != nullptr, qPrintable(argument.toString()));
            Key(kPanelKeys.value(argument.toString()));
            QTRY_VERIFY(pView->hasFocus());
            PressKey(pView, Qt::Key_Return);
            return;
        }
        QAbstractItemView* pView = PanelView(argument[0].toString());
        QVERIFY2(pView != nullptr, qPrintable(argument[0].toString()));
        // The rankings are worked out once the empire has stopped changing for a moment.
        QModelIndex row;
        // The assignment is inside the condition so that the row is looked up afresh at each try;
        // an index taken once could belong to rankings since replaced.
        QTRY_VERIFY2((row = PanelRow(pView, argument[1].toString())).isValid(),
                     qPrintable(argument[1].toString()));
        pView->scrollTo(row);
        const QPoint at = pView->visualRect(row).center();
        QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, at);
        if (action == QStringLiteral("act"))
            QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, at);
    } else if (action == QStringLiteral("click_city")) {
        ReturnToTheWindow();
        QTest::mouseClick(m_pWindow->Map(), Qt::LeftButton, {}, CityPoint(argument.toString()));
    } else if (action == QStringLiteral("found")) {
        ReturnToTheWindow();
        // The pair is a map position, not a pixel; MapPoint turns it into the place where Ctrl and
        // a click are sent.
        QTest::mouseClick(m_pWindow->Map(), Qt::LeftButton, Qt::ControlModifier,
                          MapPoint(argument[0].toInt(), argument[1].toInt()));
    } else if (action == QStringLiteral("hover")) {
        ReturnToTheWindow();
        // A pair of numbers is a position on the map, anything else the name of a city.
        QTest::mouseMove(m_pWindow->Map(), argument.isArray()
                                               ? MapPoint(argument[0].toInt(), argument[1].toInt())
                                               : CityPoint(argument.toString()));
    } else if (action == QStringLiteral("wheel")) {
        // A wheel's notches are 120 of its eighths of a degree, away from the player: in.
        m_dScaleBefore = MapScale();
        ReturnToTheWindow();
        const QPointF at = CityPoint(argument[0].toString());
        // The second argument counts notches: 3 gives a delta of 360, and -2 gives -240, which
        // turns the other way.
        const QPoint delta(0, 120 * argument[1].toInt());
        QWheelEvent wheel(at, m_pWindow->Map()->mapToGlobal(at), {}, delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pWindow->Map(), &wheel);
    } else if (action == QStringLiteral("scale")) {
        QVERIFY(m_dScaleBefore > 0);
        const double dShown = MapScale() / m_dScaleBefore;
        // Two numbers are the limits of a range, both included. A single number is compared to
        // four decimals: a ratio of 1.25003 becomes 12500, the same as 1.25.
        if (argument.isArray())
            QVERIFY2(argument[0].toDouble() <= dShown && dShown <= argument[1].toDouble(),
                     qPrintable(QString::number(dShown)));
        else
            QCOMPARE(qRound(dShown * 10000), qRound(argument.toDouble() * 10000));
    } else if (action == QStringLiteral("drag")) {
        const std::size_t nCity = City(argument[0].toString());
        QVERIFY(nCity != kNoCity);
        const EmpireCity& city = Editor().GetEmpire().cities[nCity];
        // Both ends are worked out before the button goes down, while the city still stands in its
        // old place. The arguments are offsets from that place in map positions, not a target.
        const QPoint from = MapPoint(city.nPosNwSe, city.nPosNeSw);
        const QPoint to =
            MapPoint(city.nPosNwSe + argument[1].toInt(), city.nPosNeSw + argument[2].toInt());
        ReturnToTheWindow();
        QTest::mousePress(m_pWindow->Map(), Qt::LeftButton, {}, from);
        // The pointer travels in twelve parts, as a hand would move it, instead of jumping. For a
        // way of 24 pixels across and 12 down the first move is at (2, 1) from the start and the
        // twelfth exactly at the end.
        constexpr int kMoves = 12;
        for (int i = 1; i <= kMoves; ++i)
            QTest::mouseMove(m_pWindow->Map(), from + (to - from) * i / kMoves);
        QTest::mouseRelease(m_pWindow->Map(), Qt::LeftButton, {}, to);
    } else if (action == QStringLiteral("panel_rows")) {
        const QJsonObject panels = argument.toObject();
        for (auto it = panels.begin(); it != panels.end(); ++it) {
            QAbstractItemView* pView = PanelView(it.key());
            QVERIFY2(pView != nullptr, qPrintable(it.key()));
            const QJsonArray rows = it.value().toArray();
            QVERIFY2(pView->model()->rowCount() >= rows.size(), qPrintable(it.key()));
            for (int nRow = 0; nRow < rows.size(); ++nRow) {
                QStringList wanted;
                for (const QJsonValue& text : rows[nRow].toArray())
                    wanted << text.toString();
                // Only the beginning is compared: a row reading A, B, C fits a wanted A, B, and
                // rows beyond those listed are not looked at. The texts are read anew at each try,
                // since the rankings follow a change with a delay.
                QTRY_COMPARE(RowTexts(pView, nRow).mid(0, wanted.size()), wanted);
            }
        }
    } else if (action == QStringLiteral("current_row")) {
        const QJsonObject panels = argument.toObject();
        for (auto it = panels.begin(); it != panels.end(); ++it) {
            QAbstractItemView* pView = PanelView(it.key());
            QVERIFY2(pView != nullptr, qPrintable(it.key()));
            // The current row is asked for at each try, and one cell or the heading has to equal
            // the text in full.
            QTRY_VERIFY2(
                pView->currentIndex().isValid() &&
                    RowTexts(pView, pView->currentIndex().row()).contains(it.value().toString()),
                qPrintable(it.key()));
        }
    } else if (action == QStringLiteral("panel_summary")) {
        const QJsonObject panels = argument.toObject();
        for (auto it = panels.begin(); it != panels.end(); ++it) {
            QDockWidget* pDock = Dock(it.key());
            QVERIFY2(pDock != nullptr, qPrintable(it.key()));
            auto* pPanel = pDock->findChild<DecisionPanel*>();
            QVERIFY(pPanel != nullptr && pPanel->Summary() != nullptr);
            QTRY_COMPARE(pPanel->Summary()->text(), it.value().toString());
        }
    } else if (action == QStringLiteral("readout")) {
        QTRY_COMPARE(m_pWindow->Map()->Readout(), argument.toString());
    } else if (action == QStringLiteral("heading_tips")) {
        const QJsonObject tips = argument.toObject();
        for (auto it = tips.begin(); it != tips.end(); ++it) {
            const int nColumn = Column(it.key());
            QVERIFY2(nColumn >= 0, qPrintable(it.key()));
            const QString tip =
                Table()->model()->headerData(nColumn, Qt::Horizontal, Qt::ToolTipRole).toString();
            // The wanted text may be any part of the tip, and the failure message shows the whole
            // tip.
            QVERIFY2(tip.contains(it.value().toString()), qPrintable(tip));
        }
    } else if (action == QStringLiteral("help")) {
        // The help shown holds the text; an empty text: no help is shown.
        auto* pHelp = m_pWindow->findChild<HelpWindow*>();
        if (argument.toString().isEmpty()) {
            // A help window that was never made counts as not shown, just like one that was
            // closed.
            QTRY_VERIFY(pHelp == nullptr || !pHelp->isVisible());
        } else {
            QVERIFY(pHelp != nullptr);
            QTRY_VERIFY(pHelp->isVisible());
            auto* pText = pHelp->findChild<QTextBrowser*>();
            QVERIFY(pText != nullptr);
            // The title and the body are joined, so the text may stand in either; the body is read
            // without its markup.
            const QString shown = pHelp->windowTitle() + QLatin1Char('\n') + pText->toPlainText();
            QVERIFY2(shown.contains(argument.toString()), qPrintable(argument.toString()));
        }
    } else if (action == QStringLiteral("titles")) {
        const QJsonObject panels = argument.toObject();
        for (auto it = panels.begin(); it != panels.end(); ++it) {
            QDockWidget* pDock = Dock(it.key());
            QVERIFY2(pDock != nullptr, qPrintable(it.key()));
            QCOMPARE(pDock->windowTitle(), it.value().toString());
        }
    } else if (action == QStringLiteral("cities")) {
        QCOMPARE(Table()->model()->rowCount(), argument.toInt());
    } else if (action == QStringLiteral("order")) {
        const QJsonArray names = argument.toArray();
        QStringList shown, wanted;
        const auto* pProxy = qobject_cast<const QSortFilterProxyModel*>(Table()->model());
        // The loop stops at the shorter of the two, so a table with too few rows gives a shorter
        // list and fails the comparison rather than reading past the end. Rows after the listed
        // names are not checked.
        for (int nRow = 0; nRow < names.size() && nRow < pProxy->rowCount(); ++nRow) {
            const auto nCity =
                static_cast<std::size_t>(pProxy->mapToSource(pProxy->index(nRow, 0)).row());
            shown << QString::fromStdString(Editor().Notes(nCity).name);
        }
        for (const QJsonValue& name : names)
            wanted << name.toString();
        QCOMPARE(shown, wanted);
    } else if (action == QStringLiteral("cells")) {
        const QJsonObject cities = argument.toObject();
        for (auto city = cities.begin(); city != cities.end(); ++city) {
            const QJsonObject cells = city.value().toObject();
            for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
                const QModelIndex index = Cell(QJsonArray{city.key(), cell.key()});
                QVERIFY2(index.isValid(),
                         qPrintable(city.key() + QStringLiteral(", ") + cell.key()));
                QCOMPARE(CellShown(index), cell.value().toString());
            }
        }
    } else if (action == QStringLiteral("focused")) {
        // An array names a cell, "map" the map, and any other text a panel, where it is enough
        // that the focus lies somewhere inside its dock.
        if (argument.isArray()) {
            const QModelIndex cell = Cell(argument);
            QVERIFY(cell.isValid());
            // The table, or a cell's editor in it.
            QTRY_VERIFY(QApplication::focusWidget() == Table() ||
                        Table()->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(Table()->currentIndex(), cell);
        } else if (argument.toString() == QStringLiteral("map")) {
            QTRY_VERIFY(QApplication::focusWidget() == m_pWindow->Map());
        } else {
            auto* pDock =
                m_pWindow->findChild<QDockWidget*>(kPanelDocks.value(argument.toString()));
            QVERIFY2(pDock != nullptr, qPrintable(argument.toString()));
            QTRY_VERIFY(pDock->isAncestorOf(QApplication::focusWidget()));
        }
    } else if (action == QStringLiteral("selected")) {
        const std::size_t nCity = m_pWindow->Map()->SelectedCity();
        // A number beyond the last city means that nothing is selected, which a scenario writes as
        // an empty text. The window's current city has to be the same number, so the map and the
        // rest of the window agree.
        QCOMPARE(nCity < Editor().CityCount() ? QString::fromStdString(Editor().Notes(nCity).name)
                                              : QString(),
                 argument.toString());
        QCOMPARE(m_pWindow->CurrentCity(), nCity);
    } else if (action == QStringLiteral("status")) {
        QCOMPARE(m_pWindow->statusBar()->currentMessage(), argument.toString());
    } else if (action == QStringLiteral("summary")) {
        QCOMPARE(m_pWindow->SummaryLabel()->text(), argument.toString());
    } else if (action == QStringLiteral("undo")) {
        QCOMPARE(Tip(QStringLiteral("undo")), argument.toString());
    } else if (action == QStringLiteral("redo")) {
        QCOMPARE(Tip(QStringLiteral("redo")), argument.toString());
    } else if (action == QStringLiteral("labels")) {
        const QJsonObject labels = argument.toObject();
        for (auto it = labels.begin(); it != labels.end(); ++it) {
            QWidget* pInput = Setting(it.key());
            QVERIFY2(pInput != nullptr, qPrintable(it.key()));
            QString shown;
            // A tick box carries its words itself; for any other input they stand in the label
            // that the form layout pairs with it.
            if (auto* pBox = qobject_cast<QCheckBox*>(pInput)) {
                shown = pBox->text();
            } else {
                const auto* pForm = qobject_cast<QFormLayout*>(pInput->parentWidget()->layout());
                QVERIFY(pForm != nullptr);
                auto* pLabel = qobject_cast<QLabel*>(pForm->labelForField(pInput));
                QVERIFY(pLabel != nullptr);
                shown = pLabel->text();
            }
            QCOMPARE(Unmarked(shown), it.value().toString());
        }
    } else if (action == QStringLiteral("choices") || action == QStringLiteral("chosen")) {
        // "choices" compares the entire list in its order, so a missing, extra or moved item
        // fails, while "chosen" looks only at the item now shown.
        const QJsonObject lists = argument.toObject();
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            auto* pList = qobject_cast<QComboBox*>(Setting(it.key()));
            QVERIFY2(pList != nullptr, qPrintable(it.key()));
            if (action == QStringLiteral("chosen")) {
                QCOMPARE(pList->currentText(), it.value().toString());
                continue;
            }
            QStringList shown, wanted;
            for (int i = 0; i < pList->count(); ++i)
                shown << pList->itemText(i);
            for (const QJsonValue& name : it.value().toArray())
                wanted << name.toString();
            QCOMPARE(shown, wanted);
        }
    } else if (action == QStringLiteral("refused")) {
        // The box came up and was answered with Enter while the file was being opened.
        const QList<SeenBox> boxes = m_pWatch->TakeBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, argument.toString());
        QCOMPARE(m_pWindow->statusBar()->currentMessage(), argument.toString());
    } else if (action == QStringLiteral("modified")) {
        QCOMPARE(m_pWindow->isWindowModified(), argument.toBool());
    } else if (action == QStringLiteral("file")) {
        // Read from the scenario's own folder, so this sees what was really written to disk; the
        // wanted text may be any part of the file.
        QFile file(FilePath(argument[0].toString()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(argument[1].toString()), qPrintable(text));
    } else {
        // A misspelt action in the table fails here instead of passing unnoticed.
        QFAIL(qPrintable(QStringLiteral("no such step: ") + action));
    }
}

// The macro makes the application object before the test object.
QTEST_MAIN(PlannerScenariosTest)
#include "planner_scenarios_test.moc"

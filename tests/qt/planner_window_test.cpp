// The planner window driven as a player drives it: keys, clicks and drags on the table, the
// map, the panels and the menus, with the file dialogs and message boxes answered.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#include "app/dialog_window.h"
#include "files/empire_file.h"
#include "model/corruption_losses.h"
#include "model/default_presets.h"
#include "model/empire_decisions.h"
#include "planner/action_text.h"
#include "planner/corruption_raster.h"
#include "planner/help_text.h"
#include "planner/map_labels.h"
#include "planner/map_view.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "planner/window_words.h"
#include "planner_qt/city_table_model.h"
#include "planner_qt/city_table_view.h"
#include "planner_qt/corruption_map.h"
#include "planner_qt/decision_panels.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/planner_window.h"
#include "planner_qt/settings_panel.h"
#include "qt/qt_text.h"
#include "qt/widget_dialog.h"
#include "res/resource.h"
#include "tests/qt/planner_fixture.h"
#include "translation/translate.h"

namespace {

// While it lives, no file of the process grows past a few bytes, as on a disk that is full:
// a write past the limit fails with EFBIG, the signal it would raise ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t nBytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{nBytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

// The part of the rectangle, in the widget's coordinates, that the widget's parents and its
// window leave in sight, in the window's coordinates. A panel behind a tab lies out of the
// window: none of it is in sight.
QRect InSight(const QWidget* pWidget, QRect rect) {
    for (; !pWidget->isWindow(); pWidget = pWidget->parentWidget())
        rect = rect.intersected(pWidget->rect()).translated(pWidget->pos());
    return rect.intersected(pWidget->rect());
}

bool WhollyInSight(const QWidget* pWidget, const QRect& rect) {
    return InSight(pWidget, rect) ==
           QRect(pWidget->mapTo(pWidget->window(), rect.topLeft()), rect.size());
}

// What of a panel is not whole and in sight: a column heading cut short or out of its table's
// sight, a row heading, a box, a button or a label.
QStringList PartsOutOfSight(QWidget* pPanel) {
    QStringList parts;
    for (QHeaderView* pHeader : pPanel->findChildren<QHeaderView*>()) {
        if (!pHeader->isVisible())
            continue;
        const bool bColumns = pHeader->orientation() == Qt::Horizontal;
        for (int n = 0; n < pHeader->count(); ++n) {
            const QString name =
                pHeader->model()->headerData(n, pHeader->orientation()).toString().simplified();
            const int nAt = pHeader->sectionViewportPosition(n);
            const int nSize = pHeader->sectionSize(n);
            if (bColumns && nSize < pHeader->sectionSizeHint(n))
                parts << name + QStringLiteral(" (cut short)");
            if (!WhollyInSight(pHeader, bColumns ? QRect(nAt, 0, nSize, pHeader->height())
                                                 : QRect(0, nAt, pHeader->width(), nSize)))
                parts << name;
        }
    }
    for (QWidget* pWidget : pPanel->findChildren<QWidget*>()) {
        // A table's own parts are its headings, above.
        if (qobject_cast<QAbstractItemView*>(pWidget->parentWidget()) != nullptr)
            continue;
        QString name;
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
            name = pLabel->text();
        else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            name = pButton->text();
        else if (auto* pList = qobject_cast<QComboBox*>(pWidget))
            name = pList->currentText();
        else if (auto* pBox = qobject_cast<QAbstractSpinBox*>(pWidget))
            name = pBox->text();
        else
            continue;
        if (!pWidget->isVisible())
            continue;
        if (!WhollyInSight(pWidget, pWidget->rect()))
            parts << name;
        else if (qobject_cast<QLabel*>(pWidget) == nullptr &&
                 pWidget->width() < pWidget->minimumSizeHint().width())
            parts << name + QStringLiteral(" (squeezed)");
    }
    return parts;
}

// A writer that stands by a pipe and lets any reader through: a reader waiting in open() for
// a writer goes on (and is seen) rather than holding the test for good.
class PipeStandBy {
public:
    explicit PipeStandBy(const QString& path) : m_path(QFile::encodeName(path)) {
        m_writer = std::thread([this] {
            while (!m_bStop) {
                // A writer that does not wait is let in only while a reader has the pipe open.
                const int nPipe = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (nPipe >= 0) {
                    m_bOpened = true;
                    ::close(nPipe);
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
    }
    ~PipeStandBy() {
        m_bStop = true;
        m_writer.join();
    }
    PipeStandBy(const PipeStandBy&) = delete;
    PipeStandBy& operator=(const PipeStandBy&) = delete;

    // Whether a reader opened the pipe.
    bool Opened() const { return m_bOpened; }

private:
    QByteArray m_path;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bOpened{false};
    std::thread m_writer;
};

// Tells whether anything opened an ordinary file since it was watched.
class OpenNotice {
public:
    explicit OpenNotice(const QString& path) : m_nNotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_nNotify < 0 ||
            inotify_add_watch(m_nNotify, QFile::encodeName(path).constData(), IN_OPEN) < 0)
            qFatal("cannot watch %s", qPrintable(path));
    }
    ~OpenNotice() { ::close(m_nNotify); }
    OpenNotice(const OpenNotice&) = delete;
    OpenNotice& operator=(const OpenNotice&) = delete;

    bool Opened() {
        alignas(inotify_event) char events[4096];
        m_bOpened = m_bOpened || ::read(m_nNotify, events, sizeof events) > 0;
        return m_bOpened;
    }

private:
    int m_nNotify;
    bool m_bOpened = false;
};

// The working folder, for as long as it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path) : m_before(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_before;
};

// What a label shows a person: its text as written, or what that text says as markup.
QString ShownText(const QLabel* pLabel) {
    const QString text = pLabel->text();
    const bool bMarkup = pLabel->textFormat() == Qt::RichText ||
                         (pLabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!bMarkup)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The tip on screen, if one is.
QLabel* ShownTip() {
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->inherits("QTipLabel") && pWidget->isVisible())
            return qobject_cast<QLabel*>(pWidget);
    }
    return nullptr;
}

// What the system says of a write past the limit.
QString FileTooLarge() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

// A panel's cell as its view shows it.
QString CellText(const QAbstractItemView* pView, int nRow, int nColumn) {
    return pView->model()->index(nRow, nColumn).data().toString();
}

} // namespace

class PlannerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensTheSampleFromTheHelpMenu();
    void helpOpensBesideTheWindowFromTheMenuAndByF1();
    void editingACellChangesTheResultsAndUndoRestoresThem();
    void refusedCellSaysWhyAndKeepsTheOldValue_data();
    void refusedCellSaysWhyAndKeepsTheOldValue();
    void markupFromAFileShowsAsWrittenAndOpensNothing();
    void flagsToggleWithSpace();
    void seatIsChosenFromAList();
    void sortsByAnyColumn();
    void theTableScrolledAcrossShowsNoHeadingCutByTheNames();
    void draggingTheCapitalChangesCloserAndTheMapAndUndoes();
    void mapAndTableSelectEachOther();
    void seatsAreDrawnOverTheirNeighbours();
    void everyMarkerShowsWhicheverCityIsSelected();
    void readoutFollowsThePointerAndLeavesWithIt();
    void namesAndOverlaysKeepToTheirOwnCities_data();
    void namesAndOverlaysKeepToTheirOwnCities();
    void citiesBeyondTheMapSizeAreNamed();
    void ctrlClickOnTheMapFoundsACity();
    void mapOpensOnTheEmpireAndFitsEitherWay();
    void aDragOntoACityStopsShortAndSaysWhy();
    void coloursAreDrawnAtTheScreensPixels();
    void wheelZoomsAroundThePointer();
    void mapColoursExactlyThePositionsOnIt_data();
    void mapColoursExactlyThePositionsOnIt();
    void addDuplicateAndDeleteAreUndoable();
    void editsReachTheTableAsRowsAndTheEditMenuNamesThem();
    void theToolbarsUndoAndRedoStayShortAndTipTheEdit();
    void palaceSiteDoubleClickMovesThePalace();
    void governmentsPanelSumsEachLevel();
    void nextBuildingRowAddsABuildingThere();
    void settingsEditsAreUndoable();
    void settingsAreLabelledAndTheirEditsNamedByTheCore();
    void savedAndReopenedFileIsTheSameByteForByte();
    void saveCountsWhatIsTypedInAnOpenCell();
    void savingSaysWhatTheFileLacks_data();
    void savingSaysWhatTheFileLacks();
    void failedSaveKeepsTheMarkAndTheDisk_data();
    void failedSaveKeepsTheMarkAndTheDisk();
    void saveAsReplacesOnlyOrdinaryFiles_data();
    void saveAsReplacesOnlyOrdinaryFiles();
    void closingWithUnsavedChangesAsks();
    void unreadableFileIsRefusedWholeAndTheEmpireStays_data();
    void unreadableFileIsRefusedWholeAndTheEmpireStays();
    void aLongNameIsShownCutShortAndSavedWhole();
    void aNameIsShownWrittenOutAndEditedAsItIs();
    void aLongNameIsEditedWhole_data();
    void aLongNameIsEditedWhole();
    void aNameCutShortIsWholeInItsTip_data();
    void aNameCutShortIsWholeInItsTip();
    void numbersAreWrittenAsOnThePageInAnyLanguage();
    void anEmpireOfTheMostCitiesTakesNoMore();
    void opensASemicolonFileAndNamesAMisspeltColumn();
    void opensAWindows1252FileAndSavesItSo();
    void opensTheCityInTheCalculatorBesideThePlanner();
    void aLongMessageAndTheSummaryBothRead();
    void mapExportsAsPng();
    void failedExportSaysWhyAndLeavesNoPicture();
    void smokePicture_data();
    void smokePicture();
    void resultsComeFirstAndTheNamesStayInSight();
    void shieldsAndTradeShowWhereTheFileHasThem();
    void windowOpensWithinTheScreenAndWhereItWasLeft();
    void tabReachesEveryPanelAndLeavesEveryTable();
    void theMapAndTheCurrentCellShowTheFocus();
    void panelsShowEveryColumnAndBoxWhole_data();
    void panelsShowEveryColumnAndBoxWhole();
    void noEnglishIsLeftWhereTheLanguageHasItsOwnWords_data();
    void noEnglishIsLeftWhereTheLanguageHasItsOwnWords();
    void mnemonicsDoNotCollide_data();
    void mnemonicsDoNotCollide();
    void arrowKeysMoveTheSelectedCityOnTheMap();
    void openingAndSavingLeaveNothingBehind();

private:
    CityTableModel& Model() const { return m_pWindow->Model(); }
    EmpireEditor& Editor() const { return m_pWindow->Editor(); }
    QTableView* Table() const { return m_pWindow->Table(); }
    CorruptionMap* Map() const { return m_pWindow->Map(); }
    std::size_t CityNamed(const QString& name) const;
    // The cities' average corruption from their sum, as the panels show it.
    QString AverageText(std::int64_t nSum) const {
        return QLocale().toString(static_cast<double>(nSum) / Editor().CityCount(), 'f', 1);
    }
    QModelIndex ViewIndex(std::size_t nCity, int nColumn) const;
    QVariant Value(std::size_t nCity, int nColumn) const {
        return Model().index(static_cast<int>(nCity), nColumn).data();
    }
    void ReturnToTheWindow();
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers);
    void ClickCell(std::size_t nCity, int nColumn);
    void EditCell(std::size_t nCity, int nColumn, const QString& text);
    void ChooseFromMenu(const QString& menu, const QString& item);
    void OpenSample();
    QPoint PointOfCity(std::size_t nCity) const;
    void DragOnMap(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {});
    void SaveAs(const QString& path);
    void Open(const QString& path);
    QByteArray SampleBytes() const;
    QString WriteFile(const QString& name, const QByteArray& bytes) const;

    std::unique_ptr<PlannerWindow> m_pWindow;
    std::unique_ptr<ModalWatch> m_pWatch;
    std::unique_ptr<QTemporaryDir> m_pFolder;
    // The settings (the recent files) of this run alone: the suite runs on two platforms at
    // once under CTest, and both would otherwise write one file.
    QTemporaryDir m_settingsFolder;
};

void PlannerWindowTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setOrganizationName(QStringLiteral("VarnelleTest"));
    QApplication::setApplicationName(QStringLiteral("varnelle-empire-test"));
    QVERIFY(m_settingsFolder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
    QSettings().clear();
}

void PlannerWindowTest::init() {
    m_pFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFolder->isValid());
    m_pWatch = std::make_unique<ModalWatch>();
    // A row tagged so plays in German (or French) from the window's making on, where its
    // longer words must fit as the English do.
    const QByteArray tag(QTest::currentDataTag());
    const char* language = tag.endsWith(" in German")   ? "de"
                           : tag.endsWith(" in French") ? "fr"
                                                        : "en";
    QCOMPARE(ChooseLanguage({language}), language);
    m_pWindow = std::make_unique<PlannerWindow>();
    // The size a desktop's screen gives it: the offscreen screen is smaller.
    m_pWindow->resize(1360, 860);
    m_pWindow->show();
    QVERIFY(WaitUntilActive(m_pWindow.get()));
    OpenSample();
}

void PlannerWindowTest::cleanup() {
    QVERIFY2(m_pWatch->AllAnswered(), "an expected window never came up");
    QStringList unexpected = m_pWatch->TakeUnexpected();
    for (const SeenBox& box : m_pWatch->TakeBoxes())
        unexpected << box.text;
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral("; "))));
    if (m_pWindow) {
        Editor().History().SetClean(); // leaves without the question
        m_pWindow->close();
    }
    m_pWindow.reset();
    m_pWatch.reset();
    ChooseLanguage({});
    if (m_pFolder) {
        // A test may leave a folder read-only; the whole is removed.
        const QString folder = m_pFolder->filePath(QStringLiteral("empires"));
        for (const QString& path : {m_pFolder->path(), folder})
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_pFolder.reset();
}

std::size_t PlannerWindowTest::CityNamed(const QString& name) const {
    for (std::size_t i = 0; i < Editor().CityCount(); ++i) {
        if (CityName(Editor(), i) == name)
            return i;
    }
    return kNoCity;
}

QModelIndex PlannerWindowTest::ViewIndex(std::size_t nCity, int nColumn) const {
    const auto* pProxy = qobject_cast<const QSortFilterProxyModel*>(Table()->model());
    return pProxy->mapFromSource(Model().index(static_cast<int>(nCity), nColumn));
}

// On a desktop the window manager gives the activation back to the main window when a menu
// or a dialog over it closes, a moment later; a player waits for it before pressing a key,
// which the window would not take before. The offscreen platform leaves it with the closed
// window, and hands it back there as soon as the main window shows a cell editor; so it is
// given back here, as the desktop would.
void PlannerWindowTest::ReturnToTheWindow() {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        m_pWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pWindow.get()));
}

// A command key, pressed in the window as it stands.
void PlannerWindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    ReturnToTheWindow();
    PressKey(m_pWindow.get(), key, modifiers);
}

void PlannerWindowTest::ClickCell(std::size_t nCity, int nColumn) {
    const QModelIndex index = ViewIndex(nCity, nColumn);
    Table()->scrollTo(index);
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, Table()->visualRect(index).center());
}

void PlannerWindowTest::EditCell(std::size_t nCity, int nColumn, const QString& text) {
    ReturnToTheWindow();
    ClickCell(nCity, nColumn);
    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    PressKey(Table(), Qt::Key_A, Qt::ControlModifier);
    TypeText(Table(), text);
    PressKey(Table(), Qt::Key_Return);
}

// Clicks a menu's title in the menu bar, then an item of the menu that opens.
void PlannerWindowTest::ChooseFromMenu(const QString& menu, const QString& item) {
    QMenuBar* pBar = m_pWindow->menuBar();
    QAction* pMenuAction = nullptr;
    for (QAction* pAction : pBar->actions()) {
        if (pAction->text().remove(QLatin1Char('&')) == menu)
            pMenuAction = pAction;
    }
    QVERIFY(pMenuAction != nullptr);
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->actionGeometry(pMenuAction).center());
    QMenu* pMenu = pMenuAction->menu();
    QTRY_VERIFY(pMenu->isVisible());
    QAction* pItem = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text().remove(QLatin1Char('&')) == item)
            pItem = pAction;
    }
    QVERIFY(pItem != nullptr);
    QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pItem).center());
}

// The Help menu's item, as the first test chooses it with the mouse. (Choosing it so here
// would leave the closed menu as the active window on the offscreen platform, where a cell
// editor then loses its focus to it as soon as it opens.)
void PlannerWindowTest::OpenSample() {
    for (QAction* pAction : m_pWindow->menuBar()->actions().constLast()->menu()->actions()) {
        if (pAction->text() == ToQString(planner::ActionText(ActionWord::OpenSample)))
            pAction->trigger();
    }
    QTRY_COMPARE(Editor().CityCount(), std::size_t{15});
    QVERIFY(m_pWindow->windowTitle().startsWith(ToQString(WindowText(WindowWord::SampleName))));
    QVERIFY(!m_pWindow->isWindowModified());
}

QPoint PlannerWindowTest::PointOfCity(std::size_t nCity) const {
    const EmpireCity& city = Editor().GetEmpire().cities[nCity];
    return Map()->PointOf(city.nPosNwSe, city.nPosNeSw).toPoint();
}

// Presses, moves in small steps as a hand does, and releases.
void PlannerWindowTest::DragOnMap(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(Map(), Qt::LeftButton, modifiers, from);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i)
        QTest::mouseMove(Map(), from + (to - from) * i / kSteps);
    QTest::mouseRelease(Map(), Qt::LeftButton, modifiers, to);
}

void PlannerWindowTest::SaveAs(const QString& path) {
    m_pWatch->Expect(ChooseFile(path));
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_pWatch->AllAnswered());
}

void PlannerWindowTest::Open(const QString& path) {
    m_pWatch->Expect(ChooseFile(path));
    Press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
}

// A file of the test's folder with the bytes in it; its path.
QString PlannerWindowTest::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = m_pFolder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray PlannerWindowTest::SampleBytes() const {
    QFile sample(PlannerWindow::SamplePath());
    if (!sample.open(QIODevice::ReadOnly))
        return {};
    return sample.readAll();
}

void PlannerWindowTest::opensTheSampleFromTheHelpMenu() {
    Press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Editor().CityCount(), std::size_t{1});
    ChooseFromMenu(QStringLiteral("Help"), QStringLiteral("Open Sample Empire"));
    QTRY_COMPARE(Editor().CityCount(), std::size_t{15});
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    QVERIFY(nRome != kNoCity);
    QCOMPARE(Value(nRome, CityTableModel::SeatColumn).toString(), QStringLiteral("Capital"));
    QCOMPARE(Value(CityNamed(QStringLiteral("Mediolanum")), CityTableModel::SeatColumn).toString(),
             QStringLiteral("Palace"));
    // Every city is worked out, and the status bar sums the empire up.
    const EmpireCalculation& calculation = Editor().Calculation();
    QVERIFY(calculation.IsWorkedOut());
    QVERIFY(m_pWindow->SummaryLabel()->text().startsWith(
        QStringLiteral("15 cities; corruption: mean %1\u00a0%")
            .arg(static_cast<double>(calculation.SumTotal()) / 15, 0, 'f', 1)));
}

// Help opens from its menu and on F1 in a window of its own that leaves the planner usable,
// with the core's words on every column, the map's markers and the positions; Esc closes it,
// and F1 brings the same window back with its text ready to scroll.
void PlannerWindowTest::helpOpensBesideTheWindowFromTheMenuAndByF1() {
    ChooseFromMenu(QStringLiteral("Help"), QStringLiteral("Planner Help"));
    auto* pHelp = m_pWindow->findChild<QDialog*>(QStringLiteral("helpWindow"));
    QVERIFY(pHelp != nullptr);
    QTRY_VERIFY(pHelp->isVisible());
    QVERIFY(!pHelp->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(pHelp->windowTitle(), QStringLiteral("Planner Help"));
    auto* pText = pHelp->findChild<QTextBrowser*>(QStringLiteral("helpText"));
    QVERIFY(pText != nullptr);
    const QString text = pText->toPlainText();
    for (const HelpSection& section : planner::PlannerHelp()) {
        QVERIFY2(text.contains(ToQString(section.title)), section.title.c_str());
        for (const HelpEntry& entry : section.entries)
            QVERIFY2(text.contains(ToQString(entry.text)), entry.text.c_str());
    }
    QVERIFY(text.contains(QStringLiteral("Corruption %")));
    QVERIFY(text.contains(QStringLiteral("Forbidden Palace")));
    QVERIFY(text.contains(QStringLiteral("the map's north corner (0, 0)")));
    QVERIFY(pHelp->grab().save(
        QStringLiteral(VARNELLE_PLANNER_PICTURE_DIR "/varnelle-empire-help-%1.png")
            .arg(QGuiApplication::platformName())));

    // Closed with Esc, and brought back by F1 in the planner.
    pHelp->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pHelp));
    PressKey(pHelp, Qt::Key_Escape);
    QTRY_VERIFY(!pHelp->isVisible());
    // The offscreen platform leaves the focus with the hidden window, and the planner, its
    // owner, counts as active meanwhile: its own window is waited for.
    ReturnToTheWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_pWindow->windowHandle());
    Press(Qt::Key_F1, {});
    QTRY_VERIFY(pHelp->isVisible());
    QCOMPARE(m_pWindow->findChildren<QDialog*>(QStringLiteral("helpWindow")).size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), pText);
}

void PlannerWindowTest::editingACellChangesTheResultsAndUndoRestoresThem() {
    const std::size_t nCity = CityNamed(QStringLiteral("Brundisium"));
    const int nBefore = Value(nCity, CityTableModel::TotalColumn).toInt();
    const QString summaryBefore = m_pWindow->SummaryLabel()->text();
    EditCell(nCity, CityTableModel::BuildingsColumn, QStringLiteral("3"));
    QCOMPARE(Value(nCity, CityTableModel::BuildingsColumn).toInt(), 3);
    QVERIFY(Value(nCity, CityTableModel::TotalColumn).toInt() < nBefore);
    QVERIFY(m_pWindow->SummaryLabel()->text() != summaryBefore);
    QVERIFY(m_pWindow->isWindowModified());

    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Value(nCity, CityTableModel::BuildingsColumn).toInt(), 0);
    QCOMPARE(Value(nCity, CityTableModel::TotalColumn).toInt(), nBefore);
    QCOMPARE(m_pWindow->SummaryLabel()->text(), summaryBefore);
    QVERIFY(!m_pWindow->isWindowModified());
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Value(nCity, CityTableModel::BuildingsColumn).toInt(), 3);
    // Ctrl+Y redoes too, as players of other programs expect.
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Value(nCity, CityTableModel::BuildingsColumn).toInt(), 0);
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Value(nCity, CityTableModel::BuildingsColumn).toInt(), 3);

    // A name is text, kept as typed.
    EditCell(nCity, CityTableModel::NameColumn, QStringLiteral("Brindisi, \"port\""));
    QCOMPARE(CityName(Editor(), nCity), QStringLiteral("Brindisi, \"port\""));
}

void PlannerWindowTest::refusedCellSaysWhyAndKeepsTheOldValue_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("buildings above the range")
        << "Genua" << int(CityTableModel::BuildingsColumn) << "200"
        << "Genua, Buildings: 200 is not between 0 and 100; it stays 0";
    QTest::newRow("buildings not a number")
        << "Genua" << int(CityTableModel::BuildingsColumn) << "x2"
        << "Genua, Buildings: \"x2\" is not an integer between 0 and 100; it stays 0";
    QTest::newRow("position off the map")
        << "Genua" << int(CityTableModel::PosNeSwColumn) << "1001"
        << "Genua, NE-SW: 1001 is not between 0 and 1000; it stays 58";
    QTest::newRow("position taken") << "Genua" << int(CityTableModel::PosNeSwColumn) << "52"
                                    << "Genua, NE-SW: Pisa already stands at 18, 52; it stays 58";
    QTest::newRow("empty position")
        << "Genua" << int(CityTableModel::PosNwSeColumn) << ""
        << "Genua, NW-SE: an empty value is not an integer between 0 and 1000; it stays 18";
}

void PlannerWindowTest::refusedCellSaysWhyAndKeepsTheOldValue() {
    QFETCH(QString, city);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const std::size_t nCity = CityNamed(city);
    const QVariant before = Value(nCity, column);
    if (typed.isEmpty()) {
        ClickCell(nCity, column);
        PressKey(Table(), Qt::Key_F2);
        PressKey(Table(), Qt::Key_A, Qt::ControlModifier);
        PressKey(Table(), Qt::Key_Backspace);
        PressKey(Table(), Qt::Key_Return);
    } else {
        EditCell(nCity, column, typed);
    }
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), message);
    QCOMPARE(Value(nCity, column), before);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{0});
    QVERIFY(!m_pWindow->isWindowModified());
}

void PlannerWindowTest::flagsToggleWithSpace() {
    const std::size_t nCity = CityNamed(QStringLiteral("Aquileia"));
    const int nBefore = Value(nCity, CityTableModel::TotalColumn).toInt();
    ClickCell(nCity, CityTableModel::ConnectedColumn);
    PressKey(Table(), Qt::Key_Space);
    QCOMPARE(Editor().GetEmpire().cities[nCity].bConnected, 1);
    QVERIFY(Value(nCity, CityTableModel::TotalColumn).toInt() != nBefore);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().cities[nCity].bConnected, 0);
}

void PlannerWindowTest::seatIsChosenFromAList() {
    const std::size_t nOstia = CityNamed(QStringLiteral("Ostia"));
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    ClickCell(nOstia, CityTableModel::SeatColumn);
    PressKey(Table(), Qt::Key_F2);
    QComboBox* pList = nullptr;
    QTRY_VERIFY((pList = qobject_cast<QComboBox*>(QApplication::focusWidget())) != nullptr);
    // The list is as wide as its longest choice, whatever the column's width: "(none)" whole.
    QVERIFY2(
        pList->width() >= pList->sizeHint().width(),
        qPrintable(QStringLiteral("%1 < %2").arg(pList->width()).arg(pList->sizeHint().width())));
    PressKey(pList, Qt::Key_Down); // (none) to Capital
    PressKey(pList, Qt::Key_Return);
    // One capital: Rome gives the seat up, and every distance is now counted from Ostia.
    QCOMPARE(Editor().GetEmpire().cities[nOstia].seat, Seat::Capital);
    QCOMPARE(Editor().GetEmpire().cities[nRome].seat, Seat::None);
    QCOMPARE(Value(nOstia, CityTableModel::DistNwSeColumn).toInt(), 0);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().cities[nRome].seat, Seat::Capital);
    QCOMPARE(Editor().GetEmpire().cities[nOstia].seat, Seat::None);
}

// However far the wheel or the scroll bar takes the table across, it comes to rest with a
// column's start at the frozen names' edge: no heading shows its end alone beside them.
void PlannerWindowTest::theTableScrolledAcrossShowsNoHeadingCutByTheNames() {
    QHeaderView* pHeader = Table()->horizontalHeader();
    QScrollBar* pBar = Table()->horizontalScrollBar();
    QVERIFY(pBar->maximum() > 0);
    const auto noneCut = [&] {
        const int nEdge = Table()->columnWidth(0);
        for (int nColumn = 1; nColumn < pHeader->count(); ++nColumn) {
            const int nLeft = pHeader->sectionViewportPosition(nColumn);
            if (nLeft < nEdge && nLeft + pHeader->sectionSize(nColumn) > nEdge)
                return false;
        }
        return true;
    };
    const QPoint at = Table()->viewport()->rect().center();
    for (int nStep = 0; nStep < 4; ++nStep) {
        QWheelEvent wheel(at, Table()->viewport()->mapToGlobal(at), {}, {-40, 0}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Table()->viewport(), &wheel);
        QVERIFY2(noneCut(), qPrintable(QString::number(pBar->value())));
    }
    QVERIFY(pBar->value() > 0);
    // Dragged by its handle, the bar follows the pointer, and the table rests when let go.
    QStyleOptionSlider handle;
    handle.initFrom(pBar);
    handle.orientation = Qt::Horizontal;
    handle.minimum = pBar->minimum();
    handle.maximum = pBar->maximum();
    handle.sliderPosition = handle.sliderValue = pBar->value();
    handle.pageStep = pBar->pageStep();
    const QPoint grip =
        pBar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &handle, QStyle::SC_ScrollBarSlider, pBar)
            .center();
    QTest::mousePress(pBar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(pBar, grip + QPoint(7, 0));
    QTest::mouseRelease(pBar, Qt::LeftButton, {}, grip + QPoint(7, 0));
    QVERIFY2(noneCut(), qPrintable(QString::number(pBar->value())));
}

// A result's first click puts the city that loses most on top and a second turns it round;
// any other column, the names' frozen one too, starts from the least. Ties stay in the file's
// order either way.
void PlannerWindowTest::sortsByAnyColumn() {
    QHeaderView* pHeader = Table()->horizontalHeader();
    QAbstractItemModel* pView = Table()->model();
    const auto clickHeading = [](QHeaderView* pClicked, int nColumn) {
        QTest::mouseClick(
            pClicked->viewport(), Qt::LeftButton, {},
            QPoint(pClicked->sectionViewportPosition(nColumn) + pClicked->sectionSize(nColumn) / 2,
                   pClicked->height() / 2));
    };
    // The rows' cells of the column, top to bottom, and the cities they show.
    const auto rows = [pView](int nColumn) {
        std::vector<std::pair<qlonglong, int>> cells;
        for (int nRow = 0; nRow < pView->rowCount(); ++nRow)
            cells.emplace_back(pView->index(nRow, nColumn).data().toLongLong(),
                               qobject_cast<QSortFilterProxyModel*>(pView)
                                   ->mapToSource(pView->index(nRow, 0))
                                   .row());
        return cells;
    };
    const int nTotal = CityTableModel::TotalColumn;
    clickHeading(pHeader, nTotal);
    std::vector<std::pair<qlonglong, int>> cells = rows(nTotal);
    QVERIFY(cells.front().first > cells.back().first);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        QVERIFY(cells[i - 1].first >= cells[i].first);
        if (cells[i - 1].first == cells[i].first)
            QVERIFY(cells[i - 1].second < cells[i].second);
    }
    clickHeading(pHeader, nTotal);
    cells = rows(nTotal);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        QVERIFY(cells[i - 1].first <= cells[i].first);
        if (cells[i - 1].first == cells[i].first)
            QVERIFY(cells[i - 1].second < cells[i].second);
    }
    // An edit made in the sorted view goes to the city shown in the row.
    const auto nFirst = static_cast<std::size_t>(cells.front().second);
    EditCell(nFirst, CityTableModel::BuildingsColumn, QStringLiteral("7"));
    QCOMPARE(Editor().GetEmpire().cities[nFirst].nBuildings, 7);

    clickHeading(static_cast<CityTableView*>(Table())->FrozenNames()->horizontalHeader(),
                 CityTableModel::NameColumn);
    QCOMPARE(pHeader->sortIndicatorSection(), int(CityTableModel::NameColumn));
    QCOMPARE(pHeader->sortIndicatorOrder(), Qt::AscendingOrder);
    for (int nRow = 1; nRow < pView->rowCount(); ++nRow)
        QVERIFY(pView->index(nRow - 1, 0).data().toString() <
                pView->index(nRow, 0).data().toString());
}

void PlannerWindowTest::draggingTheCapitalChangesCloserAndTheMapAndUndoes() {
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    const std::size_t nCarthago = CityNamed(QStringLiteral("Carthago"));
    const QPoint probe = Map()->PointOf(45, 30).toPoint();
    const QRgb colourBefore = Map()->ColourAt(probe);
    const int nCloserBefore = Value(nCarthago, CityTableModel::CloserColumn).toInt();
    const QString summaryBefore = m_pWindow->SummaryLabel()->text();

    // Far to the south-east, past Carthago's neighbourhood.
    const QPoint target = Map()->PointOf(78, 34).toPoint();
    DragOnMap(PointOfCity(nRome), target);
    const EmpireCity& rome = Editor().GetEmpire().cities[nRome];
    QVERIFY2(std::abs(rome.nPosNwSe - 78) <= 1 && std::abs(rome.nPosNeSw - 34) <= 1,
             qPrintable(QStringLiteral("%1, %2").arg(rome.nPosNwSe).arg(rome.nPosNeSw)));
    QCOMPARE(Value(nRome, CityTableModel::PosNwSeColumn).toInt(), rome.nPosNwSe);
    QVERIFY(Value(nCarthago, CityTableModel::CloserColumn).toInt() < nCloserBefore);
    QVERIFY(Map()->ColourAt(probe) != colourBefore);
    QVERIFY(m_pWindow->SummaryLabel()->text() != summaryBefore);
    QCOMPARE(Map()->SelectedCity(), nRome);
    QCOMPARE(m_pWindow->CurrentCity(), nRome);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{1});

    // Each drag is one edit of its own, its steps merged.
    DragOnMap(PointOfCity(nRome), Map()->PointOf(70, 40).toPoint());
    QCOMPARE(Editor().History().UndoCount(), std::size_t{2});
    QCOMPARE(ToQString(Editor().History().UndoText()), QStringLiteral("Move Rome"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    const EmpireCity& back = Editor().GetEmpire().cities[nRome];
    QVERIFY(std::abs(back.nPosNwSe - 78) <= 1 && std::abs(back.nPosNeSw - 34) <= 1);

    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().cities[nRome].nPosNwSe, 40);
    QCOMPARE(Editor().GetEmpire().cities[nRome].nPosNeSw, 44);
    QCOMPARE(Value(nCarthago, CityTableModel::CloserColumn).toInt(), nCloserBefore);
    QCOMPARE(Map()->ColourAt(probe), colourBefore);
    QCOMPARE(m_pWindow->SummaryLabel()->text(), summaryBefore);
}

void PlannerWindowTest::mapAndTableSelectEachOther() {
    const std::size_t nCarthago = CityNamed(QStringLiteral("Carthago"));
    QTest::mouseClick(Map(), Qt::LeftButton, {}, PointOfCity(nCarthago));
    QCOMPARE(m_pWindow->CurrentCity(), nCarthago);
    QCOMPARE(Map()->SelectedCity(), nCarthago);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{0}); // a click is not a move
    auto* pTitle = m_pWindow->WhatIf()->findChild<QLabel*>();
    QVERIFY(pTitle->text().startsWith(QStringLiteral("Carthago: ")));
    // The what-if table is the engine's for this city.
    const CityStanding& standing = Editor().Calculation().Standings()[nCarthago];
    const WhatIfTable table = WhatIf(CityRecord(Editor().GetEmpire(), nCarthago, standing));
    QCOMPARE(CellText(m_pWindow->WhatIf()->Table(), Communal, kWhatIfMoreBuildings + 2),
             QString::number(table.At(1, Communal, 2).nTotal));

    const std::size_t nGenua = CityNamed(QStringLiteral("Genua"));
    ClickCell(nGenua, CityTableModel::NameColumn);
    QCOMPARE(Map()->SelectedCity(), nGenua);
    // Without the palace Genua counts its distance to Rome: 89 %, not the 39 % of its flag
    // cleared alone.
    QCOMPARE(CellText(m_pWindow->WhatIf()->Table(), Problematic, 0), QStringLiteral("89"));
    QVERIFY(pTitle->text().endsWith(QStringLiteral(" now, with 0 buildings")));
    ClickCell(CityNamed(QStringLiteral("Capua")), CityTableModel::NameColumn);
    QVERIFY(pTitle->text().endsWith(QStringLiteral(" now, with 1 building")));
}

// A city next to the capital, drawn after it in the file's order, still leaves the
// capital's star on top, selected or not; the selection is a ring round the city.
void PlannerWindowTest::seatsAreDrawnOverTheirNeighbours() {
    Press(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier); // the whole map, markers close
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    const std::size_t nAntium = CityNamed(QStringLiteral("Antium"));
    QVERIFY(nAntium > nRome);
    EditCell(nAntium, CityTableModel::PosNwSeColumn, QStringLiteral("41"));
    EditCell(nAntium, CityTableModel::PosNeSwColumn, QStringLiteral("44"));
    ClickCell(CityNamed(QStringLiteral("Carthago")), CityTableModel::NameColumn);
    const QPoint rome = PointOfCity(nRome);
    QVERIFY((PointOfCity(nAntium) - rome).manhattanLength() < 4); // the markers overlap
    QCOMPARE(QColor(Map()->Picture().pixel(rome)), QColor(245, 196, 0));
    ClickCell(nAntium, CityTableModel::NameColumn);
    const QImage picture = Map()->Picture();
    QCOMPARE(QColor(picture.pixel(rome)), QColor(245, 196, 0));
    int nRing = 0;
    const QPoint antium = PointOfCity(nAntium);
    for (int dy = -14; dy <= 14; ++dy) {
        for (int dx = -14; dx <= 14; ++dx) {
            const QColor colour(picture.pixel(antium + QPoint(dx, dy)));
            nRing += colour.blue() > 200 && colour.red() < 90 && colour.green() < 150 ? 1 : 0;
        }
    }
    QVERIFY2(nRing > 20, qPrintable(QString::number(nRing)));
}

// With any city selected (its name then placed first), each marker's middle is the marker's
// own colour: no name is drawn over a marker, and no neighbour over a seat.
void PlannerWindowTest::everyMarkerShowsWhicheverCityIsSelected() {
    const std::vector<EmpireCity>& cities = Editor().GetEmpire().cities;
    for (std::size_t nSelected = 0; nSelected < cities.size(); ++nSelected) {
        ClickCell(nSelected, CityTableModel::NameColumn);
        QCOMPARE(Map()->SelectedCity(), nSelected);
        const QImage picture = Map()->Picture();
        for (std::size_t i = 0; i < cities.size(); ++i) {
            const QColor fill = cities[i].seat == Seat::Capital           ? QColor(245, 196, 0)
                                : cities[i].seat == Seat::ForbiddenPalace ? QColor(142, 68, 173)
                                                                          : QColor(Qt::white);
            QVERIFY2(QColor(picture.pixel(PointOfCity(i))) == fill,
                     qPrintable(QStringLiteral("%1 with %2 selected")
                                    .arg(CityName(Editor(), i), CityName(Editor(), nSelected))));
        }
    }
}

// Under the pointer the map tells what a city founded there would have, as the core works it
// out for the colours; off the map, and once the pointer leaves it, it tells nothing.
void PlannerWindowTest::readoutFollowsThePointerAndLeavesWithIt() {
    Press(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier); // ground off the map in sight
    QTest::mouseMove(Table()->viewport(), Table()->viewport()->rect().center());
    QTRY_VERIFY(Map()->Readout().isEmpty());
    const QImage before = Map()->Picture();
    QTest::mouseMove(Map(), Map()->PointOf(70, 60).toPoint());
    const std::optional<CorruptionResults> results =
        NewCityResultsAt(Editor().Calculation(), {EmpireEditor::NewCity()}, {70, 60});
    QVERIFY(results.has_value());
    QTRY_COMPARE(Map()->Readout(), QStringLiteral("At 70, 60\na new city: %1 % corruption\n"
                                                  "distance part %2 %, city count part %3 %")
                                       .arg(results->nTotal)
                                       .arg(results->nDistance)
                                       .arg(results->nCities));
    QVERIFY(Map()->Picture() != before); // the box is drawn
    QTest::mouseMove(Map(), Map()->PointOf(12, 30).toPoint());
    QTRY_VERIFY(Map()->Readout().startsWith(QStringLiteral("At 12, 30\n")));
    QTest::mouseMove(Map(), QPoint(3, Map()->height() / 2)); // west of the map's corner
    QTRY_VERIFY(Map()->Readout().isEmpty());
    QTest::mouseMove(Map(), Map()->PointOf(70, 60).toPoint());
    QTRY_VERIFY(!Map()->Readout().isEmpty());
    QTest::mouseMove(Table()->viewport(), Table()->viewport()->rect().center());
    QTRY_VERIFY(Map()->Readout().isEmpty());
    QCOMPARE(Map()->Picture(), before);
}

// At a laptop's size and a large desktop's, with no city selected and then each in turn, and
// with notes to show: every name drawn touches its own marker or has a line leading from it,
// and stands clear of every other marker; the seats and the selection are named; no overlay
// covers a marker. Over a city, the readout names it with its own numbers.
void PlannerWindowTest::namesAndOverlaysKeepToTheirOwnCities_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1600x1000") << QSize(1600, 1000);
    QTest::newRow("1280x720 in German") << QSize(1280, 720);
}

void PlannerWindowTest::namesAndOverlaysKeepToTheirOwnCities() {
    QFETCH(QSize, size);
    // A pointer cannot reach a window hanging off a real screen; the offscreen one has no edge.
    const QSize room = m_pWindow->screen()->availableGeometry().size();
    if (QGuiApplication::platformName() != QStringLiteral("offscreen") &&
        (room.width() < size.width() || room.height() < size.height()))
        QSKIP("the screen is smaller than the window");
    m_pWindow->resize(size);
    QTRY_COMPARE(m_pWindow->size(), size);
    const std::vector<EmpireCity>& cities = Editor().GetEmpire().cities;
    const auto markerOf = [&](std::size_t i) {
        const QPointF at = Map()->PointOf(cities[i].nPosNwSe, cities[i].nPosNeSw);
        return MarkerRect(
            CityLabelRequest({at.x(), at.y()}, cities[i].seat, i == Map()->SelectedCity(), 0, 0));
    };
    const auto toMapRect = [](const QRectF& r) {
        return MapRect{r.left(), r.top(), r.width(), r.height()};
    };
    const auto check = [&](const QString& when) {
        Map()->grab();
        std::vector<bool> named(cities.size());
        for (const CorruptionMap::DrawnName& name : Map()->DrawnNames()) {
            const QString what = CityName(Editor(), name.nCity) + QStringLiteral(" with ") + when;
            named[name.nCity] = true;
            const MapRect rect = toMapRect(name.rect);
            const MapRect own = markerOf(name.nCity);
            if (name.bLeader) {
                const QPointF middle(own.dLeft + own.dWidth / 2, own.dTop + own.dHeight / 2);
                QVERIFY2(QLineF(middle, name.leader.p1()).length() <= own.dWidth / 2 + 0.5,
                         qPrintable(what));
                QVERIFY2(rect.GapTo({name.leader.x2(), name.leader.y2(), 0, 0}) < 0.5,
                         qPrintable(what));
            } else {
                QVERIFY2(rect.GapTo(own) <= kLabelTouch + 0.5, qPrintable(what));
            }
            for (std::size_t j = 0; j < cities.size(); ++j) {
                QVERIFY2(j == name.nCity || rect.GapTo(markerOf(j)) >= kLabelClearance - 0.5,
                         qPrintable(what + QStringLiteral(" near ") + CityName(Editor(), j)));
            }
            for (const CorruptionMap::DrawnName& other : Map()->DrawnNames())
                QVERIFY2(other.nCity == name.nCity || !other.rect.intersects(name.rect),
                         qPrintable(what));
        }
        for (std::size_t i = 0; i < cities.size(); ++i) {
            if (cities[i].seat != Seat::None || i == Map()->SelectedCity())
                QVERIFY2(named[i],
                         qPrintable(CityName(Editor(), i) + QStringLiteral(" with ") + when));
        }
        QVERIFY(!Map()->DrawnOverlays().empty());
        for (const CorruptionMap::DrawnOverlay& overlay : Map()->DrawnOverlays()) {
            QVERIFY(Map()->rect().contains(overlay.rect.toAlignedRect()));
            for (std::size_t j = 0; j < cities.size(); ++j)
                QVERIFY2(
                    toMapRect(overlay.rect).GapTo(markerOf(j)) > 0,
                    qPrintable(overlay.what + QStringLiteral(" over ") + CityName(Editor(), j)));
        }
    };
    check(QStringLiteral("nothing selected"));
    // The sample names every city at a desktop's size.
    if (size.width() >= 1600)
        QCOMPARE(Map()->DrawnNames().size(), cities.size());
    const QString picture =
        QStringLiteral(VARNELLE_PLANNER_PICTURE_DIR "/varnelle-empire-map-%1-%2x%3.png")
            .arg(QGuiApplication::platformName())
            .arg(size.width())
            .arg(size.height());
    QVERIFY(m_pWindow->grab().save(picture));
    for (std::size_t nSelected = 0; nSelected < cities.size(); ++nSelected) {
        ClickCell(nSelected, CityTableModel::NameColumn);
        QCOMPARE(Map()->SelectedCity(), nSelected);
        check(CityName(Editor(), nSelected) + QStringLiteral(" selected"));
    }

    // Over a city the readout names it and gives its own numbers, not a new city's.
    const std::size_t nGenua = CityNamed(QStringLiteral("Genua"));
    const CorruptionResults& genua = Editor().Calculation().Standings()[nGenua].results;
    QTest::mouseMove(Map(), PointOfCity(nGenua) + QPoint(1, 0));
    // The readout's words are written out in English; in German the row checks the names,
    // the overlays and the notes.
    if (CurrentLanguage() == "en") {
        QTRY_COMPARE(Map()->Readout(), QStringLiteral("Genua at 18, 58\ncorruption %1 %\n"
                                                      "distance part %2 %, city count part %3 %")
                                           .arg(genua.nTotal)
                                           .arg(genua.nDistance)
                                           .arg(genua.nCities));
        QTest::mouseMove(Map(), PointOfCity(CityNamed(QStringLiteral("Rome"))));
        QTRY_VERIFY(Map()->Readout().startsWith(QStringLiteral("Rome (Capital) at 40, 44\n")));
    }

    // Cities beyond a narrower map, and then no capital: the notes find room too.
    QSpinBox* pWidth = m_pWindow->Settings()->Box(&CCorruptionRecord::m_nMapWidth);
    QTest::mouseClick(pWidth, Qt::LeftButton);
    PressKey(pWidth, Qt::Key_A, Qt::ControlModifier);
    TypeText(pWidth, QStringLiteral("40"));
    PressKey(pWidth, Qt::Key_Return);
    QTRY_VERIFY(!Map()->BeyondMapSizeNote().isEmpty());
    ReturnToTheWindow();
    ClickCell(CityNamed(QStringLiteral("Rome")), CityTableModel::SeatColumn);
    PressKey(Table(), Qt::Key_F2);
    QComboBox* pList = nullptr;
    QTRY_VERIFY((pList = qobject_cast<QComboBox*>(QApplication::focusWidget())) != nullptr);
    PressKey(pList, Qt::Key_Up); // Capital to (none)
    PressKey(pList, Qt::Key_Return);
    QTRY_VERIFY(!Editor().Calculation().IsWorkedOut());
    check(QStringLiteral("two notes, the empire fitted"));
    // Fitted to the empire the diamond fills the map, and an overlay with no room off every
    // city is left out; the whole map leaves room beside the diamond for all five.
    ReturnToTheWindow();
    Press(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
    check(QStringLiteral("two notes"));
    QCOMPARE(Map()->DrawnOverlays().size(), std::size_t{5});
    QVERIFY(m_pWindow->grab().save(
        QString(picture).replace(QStringLiteral(".png"), QStringLiteral("-notes.png"))));
}

// A map width below where cities stand stretches the map to show them, and both the map and
// the status bar say why; Undo takes the width and the note back.
void PlannerWindowTest::citiesBeyondTheMapSizeAreNamed() {
    auto* pNote = m_pWindow->statusBar()->findChild<QLabel*>(QStringLiteral("BeyondMapSize"));
    QVERIFY(pNote != nullptr);
    QVERIFY(pNote->text().isEmpty());
    QVERIFY(Map()->BeyondMapSizeNote().isEmpty());
    QSpinBox* pWidth = m_pWindow->Settings()->Box(&CCorruptionRecord::m_nMapWidth);
    QTest::mouseClick(pWidth, Qt::LeftButton);
    PressKey(pWidth, Qt::Key_A, Qt::ControlModifier);
    TypeText(pWidth, QStringLiteral("50"));
    PressKey(pWidth, Qt::Key_Return);
    QCOMPARE(Editor().GetEmpire().settings.m_nMapWidth, 50);
    // Neapolis, Tarentum, Brundisium, Syracusae and Carthago stand past 50.
    const QString note =
        QStringLiteral("5 cities beyond the map size of 50 × 100: the map is drawn larger");
    QCOMPARE(Map()->BeyondMapSizeNote(), note);
    QCOMPARE(pNote->text(), note);
    QVERIFY(pNote->isVisible());
    QVERIFY(Map()->PositionAt(PointOfCity(CityNamed(QStringLiteral("Carthago")))).has_value());
    ClickCell(0, CityTableModel::NameColumn); // the width box keeps Ctrl+Z for its own text
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().settings.m_nMapWidth, 100);
    QVERIFY(Map()->BeyondMapSizeNote().isEmpty());
    QVERIFY(pNote->text().isEmpty());
}

// Ctrl+click founds on the very position under the pointer, even beside a city whose marker
// reaches it; on a city's own position it selects the city.
void PlannerWindowTest::ctrlClickOnTheMapFoundsACity() {
    const QPoint spot = Map()->PointOf(60, 50).toPoint();
    const auto position = Map()->PositionAt(spot);
    QVERIFY(position.has_value());
    const std::int64_t nSumBefore = Editor().Calculation().SumTotal();
    QTest::mouseClick(Map(), Qt::LeftButton, Qt::ControlModifier, spot);
    QCOMPARE(Editor().CityCount(), std::size_t{16});
    const std::size_t nNew = 15;
    QCOMPARE(Editor().GetEmpire().cities[nNew].nPosNwSe, position->first);
    QCOMPARE(Editor().GetEmpire().cities[nNew].nPosNeSw, position->second);
    QCOMPARE(m_pWindow->CurrentCity(), nNew);
    QVERIFY(Editor().Calculation().SumTotal() > nSumBefore);
    // A plain click on the ground does nothing but pan.
    QTest::mouseClick(Map(), Qt::LeftButton, {}, Map()->PointOf(70, 45).toPoint());
    QCOMPARE(Editor().CityCount(), std::size_t{16});
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().CityCount(), std::size_t{15});

    // On the whole map Rome's star covers the positions round it.
    Press(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    const QPoint beside = Map()->PointOf(41, 44).toPoint();
    QVERIFY((beside - PointOfCity(nRome)).manhattanLength() < MapView::kHitRadius);
    QTest::mouseClick(Map(), Qt::LeftButton, Qt::ControlModifier, beside);
    QCOMPARE(Editor().CityCount(), std::size_t{16});
    QCOMPARE(Editor().CityAt(41, 44), std::size_t{15});
    QTest::mouseClick(Map(), Qt::LeftButton, Qt::ControlModifier, PointOfCity(nRome));
    QCOMPARE(Editor().CityCount(), std::size_t{16});
    QCOMPARE(m_pWindow->CurrentCity(), nRome);
}

// The map opens on the empire's cities, nearer than the whole map; Ctrl+Shift+0 shows the
// whole map and Ctrl+0 the empire again, each fit kept as the window's size changes.
void PlannerWindowTest::mapOpensOnTheEmpireAndFitsEitherWay() {
    const auto citiesInSight = [this] {
        for (std::size_t i = 0; i < Editor().CityCount(); ++i) {
            if (!Map()->rect().contains(PointOfCity(i)))
                return false;
        }
        return true;
    };
    const auto mapInSight = [this] {
        const MapPosition extent = MapExtentOf(Editor().GetEmpire());
        const QRectF rect(Map()->rect());
        return rect.contains(Map()->PointOf(-0.5, -0.5)) &&
               rect.contains(Map()->PointOf(extent.nPosNwSe + 0.5, extent.nPosNeSw + 0.5)) &&
               rect.contains(Map()->PointOf(extent.nPosNwSe + 0.5, -0.5)) &&
               rect.contains(Map()->PointOf(-0.5, extent.nPosNeSw + 0.5));
    };
    QVERIFY(citiesInSight());
    QVERIFY(!mapInSight());
    const QPointF rome = PointOfCity(CityNamed(QStringLiteral("Rome")));
    Press(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(mapInSight());
    Press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(QPointF(PointOfCity(CityNamed(QStringLiteral("Rome")))), rome);
    m_pWindow->resize(1000, 700);
    QTRY_VERIFY(citiesInSight());
    QVERIFY(!mapInSight());
}

// A city dragged onto another stops on the last free position and the status bar says why.
void PlannerWindowTest::aDragOntoACityStopsShortAndSaysWhy() {
    const std::size_t nAntium = CityNamed(QStringLiteral("Antium"));
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    DragOnMap(PointOfCity(nAntium), PointOfCity(nRome));
    const EmpireCity& antium = Editor().GetEmpire().cities[nAntium];
    QCOMPARE(std::pair(antium.nPosNwSe, antium.nPosNeSw), std::pair(41, 43));
    QCOMPARE(m_pWindow->statusBar()->currentMessage(),
             QStringLiteral("Antium stops at 41, 43: Rome already stands at 40, 44"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(std::pair(antium.nPosNwSe, antium.nPosNeSw), std::pair(44, 40));
}

// At twice the scale the colours are worked out for each of the screen's pixels: a contour
// is one of them wide, where colours spread from the widget's pixels would run in blocks of
// two by two.
void PlannerWindowTest::coloursAreDrawnAtTheScreensPixels() {
    if (Map()->devicePixelRatioF() < 2)
        QSKIP("for a screen scaled by 2 (QT_SCALE_FACTOR=2)");
    const QImage picture = Map()->Picture();
    QCOMPARE(picture.width(), qRound(Map()->width() * Map()->devicePixelRatioF()));
    const QRgb contour = qRgb(40, 40, 40);
    int nContour = 0, nInBlocks = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            int nHere = 0;
            for (const QPoint& at :
                 {QPoint(x, y), QPoint(x + 1, y), QPoint(x, y + 1), QPoint(x + 1, y + 1)})
                nHere += picture.pixel(at) == contour ? 1 : 0;
            nContour += nHere;
            nInBlocks += nHere == 4 ? 4 : 0;
        }
    }
    QVERIFY2(nContour > 200, qPrintable(QString::number(nContour)));
    QVERIFY2(nInBlocks * 4 < nContour,
             qPrintable(QStringLiteral("%1 of %2 in blocks").arg(nInBlocks).arg(nContour)));
}

// The colour pass fills each scan line's run on the map and nothing else: checked pixel by
// pixel against the position under it, fitted and zoomed so far that the diamond's edges
// cross the widget's, and in both colourings. Pixels of one doubled seat distance share a
// colour unless a contour runs through them.
void PlannerWindowTest::mapColoursExactlyThePositionsOnIt_data() {
    QTest::addColumn<int>("nWheelSteps");
    QTest::addColumn<bool>("bDistanceOnly");
    QTest::newRow("fitted") << 0 << false;
    QTest::newRow("zoomed past the edges") << 6 << false;
    QTest::newRow("zoomed, distance part") << 6 << true;
}

void PlannerWindowTest::mapColoursExactlyThePositionsOnIt() {
    QFETCH(int, nWheelSteps);
    QFETCH(bool, bDistanceOnly);
    // Around the north corner, so that the map's edges stay in sight as it spills past the
    // widget's.
    const QPointF around = Map()->PointOf(2, 2);
    QWheelEvent wheel(around, Map()->mapToGlobal(around), {}, {0, 120 * nWheelSteps}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Map(), &wheel);
    Map()->SetDistanceOnly(bDistanceOnly);
    const FoundingOutlook outlook(Editor().GetEmpire());
    const QRgb outside = qRgb(236, 238, 241), contour = qRgb(40, 40, 40);
    std::map<int, QRgb> colourOf;
    int nOnMap = 0, nOffMap = 0;
    for (int y = 0; y < Map()->height(); ++y) {
        for (int x = 0; x < Map()->width(); ++x) {
            const QRgb colour = Map()->ColourAt({x, y});
            const auto position = Map()->PositionAt(QPointF(x + 0.5, y + 0.5));
            if (!position) {
                QVERIFY2(colour == outside, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                ++nOffMap;
                continue;
            }
            QVERIFY2(colour != outside, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            ++nOnMap;
            if (colour == contour)
                continue;
            const int nTwice = outlook.TwiceSeatDistanceAt(position->first, position->second);
            const auto [it, bNew] = colourOf.emplace(nTwice, colour);
            QVERIFY2(bNew || it->second == colour,
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
    QVERIFY(nOnMap > 0 && nOffMap > 0);
}

void PlannerWindowTest::wheelZoomsAroundThePointer() {
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    const QPointF around = PointOfCity(nRome);
    const QPointF antium = Map()->PointOf(44, 40);
    QWheelEvent wheel(around, Map()->mapToGlobal(around), {}, {0, 240}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Map(), &wheel);
    // The point under the pointer stays; the rest spreads out.
    QVERIFY(QLineF(Map()->PointOf(40, 44), around).length() < 1.0);
    QVERIFY(QLineF(Map()->PointOf(44, 40), around).length() >
            1.4 * QLineF(antium, around).length());
    // Dragging the background pans.
    const QPointF before = Map()->PointOf(40, 44);
    const QPoint empty = Map()->PointOf(90, 10).toPoint();
    DragOnMap(empty, empty + QPoint(30, 20));
    QVERIFY(QLineF(Map()->PointOf(40, 44), before + QPointF(30, 20)).length() < 1.0);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{0});
}

void PlannerWindowTest::addDuplicateAndDeleteAreUndoable() {
    const std::size_t nGenua = CityNamed(QStringLiteral("Genua"));
    ClickCell(nGenua, CityTableModel::NameColumn);
    Press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(Editor().CityCount(), std::size_t{16});
    const std::size_t nCopy = nGenua + 1;
    QCOMPARE(CityName(Editor(), nCopy), QStringLiteral("Genua (copy)"));
    QCOMPARE(m_pWindow->CurrentCity(), nCopy);
    const EmpireCity& copy = Editor().GetEmpire().cities[nCopy];
    QCOMPARE(copy.seat, Seat::None);
    QVERIFY(Editor().CityAt(copy.nPosNwSe, copy.nPosNeSw) == nCopy); // a free position
    // The copy's name is ready to type over; Escape keeps it.
    auto* pName = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(pName != nullptr);
    QCOMPARE(pName->selectedText(), QStringLiteral("Genua (copy)"));
    PressKey(pName, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), Table());

    PressKey(Table(), Qt::Key_Delete);
    QCOMPARE(Editor().CityCount(), std::size_t{15});
    QCOMPARE(CityName(Editor(), nCopy), CityName(Editor(), CityNamed(QStringLiteral("Aquileia"))));

    // A new city's name is typed at once.
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Editor().CityCount(), std::size_t{16});
    QCOMPARE(CityName(Editor(), 15), QStringLiteral("City 16"));
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    TypeText(QApplication::focusWidget(), QStringLiteral("Cumae"));
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(CityName(Editor(), 15), QStringLiteral("Cumae"));
    QCOMPARE(QApplication::focusWidget(), Table());

    // Deleting the capital leaves the empire without one, and says so.
    ClickCell(CityNamed(QStringLiteral("Rome")), CityTableModel::NameColumn);
    PressKey(Table(), Qt::Key_Delete);
    QVERIFY(!Editor().Calculation().IsWorkedOut());
    QVERIFY(m_pWindow->SummaryLabel()->text().startsWith(QStringLiteral("No capital")));

    for (int i = 0; i < 5; ++i)
        Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().CityCount(), std::size_t{15});
    QVERIFY(!m_pWindow->isWindowModified());
    QCOMPARE(QString::fromStdString(WriteEmpireFile(Editor().Document())).toUtf8(), SampleBytes());
}

// An edit reaches the table as the rows it adds or removes and the cells it changes, so the
// table keeps its selection and scroll; only another empire resets it. Undo and Redo name
// the edit they would take back or do again.
void PlannerWindowTest::editsReachTheTableAsRowsAndTheEditMenuNamesThem() {
    QMenu* pEdit = nullptr;
    for (QMenu* pMenu : m_pWindow->menuBar()->findChildren<QMenu*>()) {
        if (pMenu->title() == QStringLiteral("&Edit"))
            pEdit = pMenu;
    }
    QVERIFY(pEdit != nullptr);
    QAction* pUndo = pEdit->actions().at(0);
    QAction* pRedo = pEdit->actions().at(1);
    const auto menuSays = [pUndo, pRedo](const QString& undo, const QString& redo) {
        QCOMPARE(pUndo->text(), undo);
        QCOMPARE(pUndo->isEnabled(), undo != QStringLiteral("&Undo"));
        QCOMPARE(pRedo->text(), redo);
        QCOMPARE(pRedo->isEnabled(), redo != QStringLiteral("&Redo"));
    };
    menuSays(QStringLiteral("&Undo"), QStringLiteral("&Redo"));

    QSignalSpy resets(&Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&Model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&Model(), &QAbstractItemModel::dataChanged);
    const std::size_t nGenua = CityNamed(QStringLiteral("Genua"));
    ClickCell(nGenua, CityTableModel::NameColumn);
    Press(Qt::Key_D, Qt::ControlModifier);
    PressKey(QApplication::focusWidget(), Qt::Key_Escape); // the copy's name, left as it is
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), int(nGenua + 1));
    QCOMPARE(inserted[0][2].toInt(), int(nGenua + 1));
    menuSays(QStringLiteral("&Undo Duplicate Genua"), QStringLiteral("&Redo"));

    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), int(nGenua + 1));
    menuSays(QStringLiteral("&Undo"), QStringLiteral("&Redo Duplicate Genua"));

    changed.clear();
    EditCell(nGenua, CityTableModel::BuildingsColumn, QStringLiteral("2"));
    QVERIFY(!changed.isEmpty());
    menuSays(QStringLiteral("&Undo Change buildings of Genua"), QStringLiteral("&Redo"));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(resets.size(), 0);
    // Enter took the entry and moved down a row, as in a spreadsheet.
    QCOMPARE(m_pWindow->CurrentCity(), nGenua + 1);

    QString asked;
    m_pWatch->Expect(AnswerBox(asked, QMessageBox::Discard));
    OpenSample();
    QCOMPARE(resets.size(), 1);
    menuSays(QStringLiteral("&Undo"), QStringLiteral("&Redo"));
}

// The toolbar's Undo and Redo keep their short words whatever the edit, so that the buttons
// after them stay where they were; the edit is named in their tips.
void PlannerWindowTest::theToolbarsUndoAndRedoStayShortAndTipTheEdit() {
    auto* pTools = m_pWindow->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    QVERIFY(pTools != nullptr);
    const auto button = [pTools](const QString& text) -> QToolButton* {
        for (QAction* pAction : pTools->actions()) {
            if (pAction->text() == text || pAction->text().startsWith(text + QLatin1Char(' ')))
                return qobject_cast<QToolButton*>(pTools->widgetForAction(pAction));
        }
        return nullptr;
    };
    QToolButton* pUndo = button(QStringLiteral("&Undo"));
    QToolButton* pRedo = button(QStringLiteral("&Redo"));
    QToolButton* pAdd = button(QStringLiteral("&Add City"));
    QVERIFY(pUndo != nullptr && pRedo != nullptr && pAdd != nullptr);
    const QPoint redoAt = pRedo->pos();
    const QPoint addAt = pAdd->pos();
    const auto toolbarSays = [&](const QString& undoTip, const QString& redoTip) {
        // The toolbar lays its buttons out again once their words have changed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(pUndo->text(), QStringLiteral("Undo"));
        QCOMPARE(pUndo->toolTip(), undoTip);
        QCOMPARE(pRedo->text(), QStringLiteral("Redo"));
        QCOMPARE(pRedo->toolTip(), redoTip);
        QCOMPARE(pRedo->pos(), redoAt);
        QCOMPARE(pAdd->pos(), addAt);
    };

    ClickCell(CityNamed(QStringLiteral("Genua")), CityTableModel::NameColumn);
    Press(Qt::Key_D, Qt::ControlModifier);
    PressKey(QApplication::focusWidget(), Qt::Key_Escape); // the copy's name, left as it is
    toolbarSays(QStringLiteral("Undo Duplicate Genua"), QStringLiteral("Redo"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    toolbarSays(QStringLiteral("Undo"), QStringLiteral("Redo Duplicate Genua"));
}

void PlannerWindowTest::palaceSiteDoubleClickMovesThePalace() {
    QTreeView* pSites = m_pWindow->Palace()->Sites();
    QTRY_COMPARE(pSites->model()->rowCount(), 14);
    const QModelIndex best = pSites->model()->index(0, 0);
    const std::size_t nSite = m_pWindow->Palace()->Model()->Shown().rows[0].nCity;
    const QString bestAverage = CellText(pSites, 0, 3);
    const std::size_t nOld = CityNamed(QStringLiteral("Mediolanum"));
    QVERIFY(nSite != nOld); // the sample's palace is not at its best site
    const QPoint at = pSites->visualRect(best).center();
    QTest::mouseClick(pSites->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(pSites->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(Editor().GetEmpire().cities[nSite].seat, Seat::ForbiddenPalace);
    QCOMPARE(Editor().GetEmpire().cities[nOld].seat, Seat::None);
    QCOMPARE(AverageText(Editor().Calculation().SumTotal()), bestAverage);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().cities[nOld].seat, Seat::ForbiddenPalace);
    QCOMPARE(Editor().GetEmpire().cities[nSite].seat, Seat::None);
}

void PlannerWindowTest::governmentsPanelSumsEachLevel() {
    QTableView* pTable = m_pWindow->Governments()->Table();
    const auto sums = SumsUnderLevels(Editor().GetEmpire());
    QVERIFY(sums.has_value());
    // Monarchy is the sample's government; its average is the empire's as it stands.
    QTRY_COMPARE(CellText(pTable, Monarchy, 1), AverageText(Editor().Calculation().SumTotal()));
    for (const GovernmentPreset& government : kGovernmentPresets) {
        const int nRow = static_cast<int>(&government - kGovernmentPresets.data());
        QCOMPARE(CellText(pTable, nRow, 1),
                 AverageText((*sums)[static_cast<std::size_t>(government.nGovCorruption)]));
    }
}

void PlannerWindowTest::nextBuildingRowAddsABuildingThere() {
    auto* pPanel = m_pWindow->findChild<NextBuildingPanel*>();
    QVERIFY(pPanel != nullptr);
    QTreeView* pCities = pPanel->Cities();
    // Where the panel shares its place with others, its tab brings it up.
    for (QTabBar* pBar : m_pWindow->findChildren<QTabBar*>()) {
        for (int i = 0; i < pBar->count(); ++i) {
            if (pBar->tabText(i) == QStringLiteral("Next Building"))
                QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(i).center());
        }
    }
    QTRY_VERIFY(pCities->isVisible());
    QTRY_COMPARE(pCities->model()->rowCount(), 15);
    QCOMPARE(pCities->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Saves (points)"));
    const auto cityOfRow = [pPanel](int nRow) {
        return pPanel->Model()->Shown().rows.at(static_cast<std::size_t>(nRow)).nCity;
    };
    // The list shows its top row current before any is chosen, which selects nothing: the
    // selection is still the first city's, as the empire opened.
    QCOMPARE(pCities->currentIndex().row(), 0);
    const std::size_t nCity = cityOfRow(0);
    QVERIFY(nCity != 0);
    QCOMPARE(m_pWindow->CurrentCity(), std::size_t{0});
    const int nBuildings = Editor().GetEmpire().cities[nCity].nBuildings;
    const QString name = CellText(pCities, 0, 0);
    const QPoint at = pCities->visualRect(pCities->model()->index(0, 0)).center();
    QTest::mouseClick(pCities->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(pCities->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(Editor().GetEmpire().cities[nCity].nBuildings, nBuildings + 1);
    QCOMPARE(QString::fromStdString(Editor().History().UndoText()),
             QStringLiteral("Add a building to %1").arg(name));
    // The line chosen selected its city in the table and on the map.
    QCOMPARE(m_pWindow->CurrentCity(), nCity);
    QCOMPARE(Map()->SelectedCity(), nCity);
    // The panel catches up, and Enter on the same city adds another.
    QTRY_COMPARE(CellText(pCities, pCities->currentIndex().row(), 1),
                 QString::number(nBuildings + 1));
    QCOMPARE(cityOfRow(pCities->currentIndex().row()), nCity);
    QTRY_VERIFY(pCities->hasFocus()); // from the click
    PressKey(pCities, Qt::Key_Return);
    QCOMPARE(Editor().GetEmpire().cities[nCity].nBuildings, nBuildings + 2);
    // The arrows choose another line, and its city is selected everywhere.
    QTRY_COMPARE(CellText(pCities, pCities->currentIndex().row(), 1),
                 QString::number(nBuildings + 2));
    const int nRow = pCities->currentIndex().row() == 0 ? 1 : 0;
    PressKey(pCities, nRow == 0 ? Qt::Key_Home : Qt::Key_Down);
    QCOMPARE(pCities->currentIndex().row(), nRow);
    QCOMPARE(m_pWindow->CurrentCity(), cityOfRow(nRow));
    QCOMPARE(Map()->SelectedCity(), cityOfRow(nRow));
    QVERIFY(pCities->hasFocus());
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().cities[nCity].nBuildings, nBuildings);
}

void PlannerWindowTest::settingsEditsAreUndoable() {
    SettingsPanel* pSettings = m_pWindow->Settings();
    QSpinBox* pWidth = pSettings->Box(&CCorruptionRecord::m_nMapWidth);
    const std::int64_t nSumBefore = Editor().Calculation().SumTotal();
    QTest::mouseClick(pWidth, Qt::LeftButton);
    PressKey(pWidth, Qt::Key_A, Qt::ControlModifier);
    TypeText(pWidth, QStringLiteral("60"));
    PressKey(pWidth, Qt::Key_Return);
    QCOMPARE(Editor().GetEmpire().settings.m_nMapWidth, 60);
    QVERIFY(Editor().Calculation().SumTotal() != nSumBefore);

    // The presets: Communism, Deity, Huge.
    QComboBox* pGovernment = pSettings->GovernmentList();
    QTest::mouseClick(pGovernment, Qt::LeftButton);
    QTRY_VERIFY(pGovernment->view()->isVisible());
    for (int i = pGovernment->currentIndex(); i < Communism; ++i)
        QTest::keyClick(pGovernment->view(), Qt::Key_Down);
    QTest::keyClick(pGovernment->view(), Qt::Key_Return);
    QTRY_COMPARE(pGovernment->currentIndex(), int(Communism));
    pSettings->DifficultyList()->setFocus();
    PressKey(pSettings->DifficultyList(), Qt::Key_End);
    pSettings->MapList()->setFocus();
    PressKey(pSettings->MapList(), Qt::Key_End);
    QTest::mouseClick(pSettings->findChild<QPushButton*>(), Qt::LeftButton);
    const CCorruptionRecord& settings = Editor().GetEmpire().settings;
    QCOMPARE(settings.m_nGovCorruption, int(Communal));
    QCOMPARE(settings.m_nMultip, kLevelPresets[Deity].nMultip);
    QCOMPARE(settings.m_nMapWidth, kMapPresets[Huge].nMapSize);
    QCOMPARE(pSettings->LevelList()->currentIndex(), int(Communal));
    QCOMPARE(pWidth->value(), kMapPresets[Huge].nMapSize);

    ClickCell(0, CityTableModel::NameColumn);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().settings.m_nMapWidth, 100);
    QCOMPARE(Editor().GetEmpire().settings.m_nGovCorruption, int(Problematic));
    QCOMPARE(pWidth->value(), 100);
    QCOMPARE(Editor().Calculation().SumTotal(), nSumBefore);
}

// The settings panel shows the core's rows with the calculator's labels and their tips, and
// Undo names the setting typed into, as the page's does.
void PlannerWindowTest::settingsAreLabelledAndTheirEditsNamedByTheCore() {
    SettingsPanel* pSettings = m_pWindow->Settings();
    auto* pForm = pSettings->findChild<QGroupBox*>()->findChild<QFormLayout*>();
    QVERIFY(pForm != nullptr);
    QStringList labels;
    for (int nRow = 0; nRow < pForm->rowCount(); ++nRow) {
        QLayoutItem* pLabel = pForm->itemAt(nRow, QFormLayout::LabelRole);
        QWidget* pField = pForm->itemAt(nRow, QFormLayout::FieldRole) != nullptr
                              ? pForm->itemAt(nRow, QFormLayout::FieldRole)->widget()
                              : pForm->itemAt(nRow, QFormLayout::SpanningRole)->widget();
        if (pLabel != nullptr)
            labels << qobject_cast<QLabel*>(pLabel->widget())->text();
        else
            labels << qobject_cast<QCheckBox*>(pField)->text();
        QVERIFY2(!pField->toolTip().isEmpty(), qPrintable(labels.constLast()));
    }
    QCOMPARE(labels, (QStringList{"Corruption &level:", "Map &width:", "Map heigh&t:",
                                  "&Optimal cities:", "% &Multip:", "Comme&rcial Civ"}));
    QSpinBox* pMultip = pSettings->Box(&CCorruptionRecord::m_nMultip);
    QCOMPARE(pMultip->toolTip(),
             QStringLiteral(
                 "The percentage applied to the optimal number of cities, 1 to 100 (multip)"));

    QTest::mouseClick(pMultip, Qt::LeftButton);
    PressKey(pMultip, Qt::Key_A, Qt::ControlModifier);
    TypeText(pMultip, QStringLiteral("70"));
    PressKey(pMultip, Qt::Key_Return);
    QCOMPARE(Editor().GetEmpire().settings.m_nMultip, 70);
    QMenu* pEdit = m_pWindow->menuBar()->actions().at(1)->menu();
    QCOMPARE(pEdit->actions().constFirst()->text(), QStringLiteral("&Undo Change % Multip"));
    QCheckBox* pCommercial = pSettings->CommercialBox();
    QTest::mouseClick(pCommercial, Qt::LeftButton, {}, QPoint(6, pCommercial->height() / 2));
    QCOMPARE(Editor().GetEmpire().settings.m_bCommercial, 1);
    QCOMPARE(pEdit->actions().constFirst()->text(), QStringLiteral("&Undo Change Commercial Civ"));
    ClickCell(0, CityTableModel::NameColumn); // the box keeps Ctrl+Z for its own text
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().settings.m_nMultip, 85);
    QCOMPARE(pMultip->value(), 85);
    QVERIFY(!pCommercial->isChecked());
}

// Ctrl+S with a cell's editor open saves what is typed in it, as Enter would have taken it,
// in the table's cells and in the frozen names alike.
void PlannerWindowTest::saveCountsWhatIsTypedInAnOpenCell() {
    const QString path = m_pFolder->filePath(QStringLiteral("typed.csv"));
    SaveAs(path);
    const std::size_t nCity = CityNamed(QStringLiteral("Pisa"));
    const struct {
        int nColumn;
        QString typed;
    } cases[] = {{CityTableModel::BuildingsColumn, QStringLiteral("7")},
                 {CityTableModel::NameColumn, QStringLiteral("Pisae")}};
    for (const auto& c : cases) {
        ReturnToTheWindow();
        ClickCell(nCity, c.nColumn);
        PressKey(Table(), Qt::Key_F2);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        PressKey(Table(), Qt::Key_A, Qt::ControlModifier);
        TypeText(Table(), c.typed);
        Press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Value(nCity, c.nColumn).toString(), c.typed);
        QVERIFY(!m_pWindow->isWindowModified());
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
    }
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EmpireDocument document;
    EmpireFileReport report;
    QVERIFY(
        ReadEmpireFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       document, report));
    QCOMPARE(document.empire.cities[nCity].nBuildings, 7);
    QCOMPARE(document.notes[nCity].name, std::string("Pisae"));
}

void PlannerWindowTest::savedAndReopenedFileIsTheSameByteForByte() {
    const QString first = m_pFolder->filePath(QStringLiteral("first.csv"));
    SaveAs(first);
    QFile saved(first);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), SampleBytes());
    saved.close();
    QCOMPARE(m_pWindow->windowTitle(), QStringLiteral("first.csv[*] - Varnelle Empire Planner"));
    QVERIFY(!m_pWindow->isWindowModified());

    // Change it, save in place, open it again and save it under a second name.
    EditCell(CityNamed(QStringLiteral("Pisa")), CityTableModel::NameColumn,
             QStringLiteral("Pisa, \"leaning\""));
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_pWindow->isWindowModified());
    Press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_pWindow->isWindowModified());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = saved.readAll();
    saved.close();
    const EmpireDocument before = Editor().Document();

    m_pWatch->Expect(ChooseFile(first));
    Press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(Editor().GetEmpire().cities, before.empire.cities);
    QCOMPARE(Editor().Document().notes, before.notes);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{0});

    const QString second = m_pFolder->filePath(QStringLiteral("second.csv"));
    SaveAs(second);
    QFile secondFile(second);
    QVERIFY(secondFile.open(QIODevice::ReadOnly));
    QCOMPARE(secondFile.readAll(), firstBytes);
    // Both are in the recent files, newest first.
    QCOMPARE(QSettings().value(QStringLiteral("recentFiles")).toStringList().mid(0, 2),
             QStringList({second, first}));
}

// An empire being planned may lack its capital, or every city; saved so, the file says what
// it lacks.
void PlannerWindowTest::savingSaysWhatTheFileLacks_data() {
    QTest::addColumn<bool>("bNoCities");
    QTest::addColumn<QString>("message");
    const QString noCapital = QStringLiteral(
        " It has no capital yet: varnelle-calc refuses it until a city is the capital.");
    QTest::newRow("no capital") << false << QStringLiteral("Saved lacking.csv.") + noCapital;
    QTest::newRow("no cities") << true
                               << QStringLiteral("Saved lacking.csv. It has no cities to hold "
                                                 "the settings: opened again, it has the "
                                                 "defaults.") +
                                      noCapital;
}

void PlannerWindowTest::savingSaysWhatTheFileLacks() {
    QFETCH(bool, bNoCities);
    QFETCH(QString, message);
    if (bNoCities) {
        Press(Qt::Key_N, Qt::ControlModifier); // a new empire: its capital alone
        QCOMPARE(Editor().CityCount(), std::size_t{1});
        QVERIFY2(m_pWindow->SummaryLabel()->text().startsWith(
                     QStringLiteral("1 city; corruption: mean ")),
                 qPrintable(m_pWindow->SummaryLabel()->text()));
    }
    const std::size_t nCities = Editor().CityCount();
    ClickCell(FindSeats(Editor().GetEmpire()).nCapital, CityTableModel::NameColumn);
    Press(Qt::Key_Delete, Qt::NoModifier);
    QCOMPARE(Editor().CityCount(), nCities - 1);
    SaveAs(m_pFolder->filePath(QStringLiteral("lacking.csv")));
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), message);
    QVERIFY(!m_pWindow->isWindowModified());
}

namespace {
enum SaveFault { FolderInItsPlace, ReadOnlyFolder, DiskTakesNoMore, FolderGone };
}

void PlannerWindowTest::failedSaveKeepsTheMarkAndTheDisk_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason"); // the system's, where the test knows it
    QTest::addColumn<QString>("disk");   // what the message says is on disk
    const QString asItWas = QStringLiteral("The file on disk is as it was.");
    const QString nothing = QStringLiteral("Nothing was written.");
    QTest::newRow("a folder where the file was")
        << int(FolderInItsPlace) << QStringLiteral("it is not an ordinary file") << nothing;
    QTest::newRow("a read-only folder") << int(ReadOnlyFolder) << QString() << asItWas;
    QTest::newRow("a disk that takes no more") << int(DiskTakesNoMore) << FileTooLarge() << asItWas;
    QTest::newRow("its folder gone") << int(FolderGone) << QString() << nothing;
}

void PlannerWindowTest::failedSaveKeepsTheMarkAndTheDisk() {
    QFETCH(int, fault);
    QFETCH(QString, reason);
    QFETCH(QString, disk);
    if (fault == ReadOnlyFolder && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QVERIFY(QDir(m_pFolder->path()).mkdir(QStringLiteral("empires")));
    const QString folder = m_pFolder->filePath(QStringLiteral("empires"));
    const QString path = folder + QStringLiteral("/empire.csv");
    SaveAs(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    file.close();
    if (fault == ReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == FolderInItsPlace) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("empire.csv")));
    } else if (fault == FolderGone) {
        QVERIFY(QDir(folder).removeRecursively());
    }

    EditCell(CityNamed(QStringLiteral("Pisa")), CityTableModel::BuildingsColumn,
             QStringLiteral("2"));
    std::optional<FileSizeLimit> limit;
    if (fault == DiskTakesNoMore)
        limit.emplace(64);
    QString seen;
    m_pWatch->Expect([&limit, &seen](QWidget* pModal) {
        limit.reset();
        AnswerBox(seen, QMessageBox::Ok)(pModal);
    });
    Press(Qt::Key_S, Qt::ControlModifier);
    limit.reset();
    QVERIFY(m_pWatch->AllAnswered());
    QVERIFY2(seen.startsWith(QStringLiteral("The empire was not saved to %1: ").arg(path)),
             qPrintable(seen));
    QVERIFY2(seen.endsWith(QLatin1Char(' ') + disk), qPrintable(seen));
    if (!reason.isEmpty())
        QCOMPARE(seen,
                 QStringLiteral("The empire was not saved to %1: %2. %3").arg(path, reason, disk));
    QVERIFY(m_pWindow->isWindowModified());
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), seen);
    if (fault == FolderInItsPlace) {
        QVERIFY(QFileInfo(path).isDir());
    } else if (fault == FolderGone) {
        QVERIFY(!QFileInfo::exists(folder));
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), onDisk);
    }
    if (fault != FolderGone) // no temporary file left behind
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(),
                 fault == FolderInItsPlace ? 0 : 1);
}

// Save As replaces an ordinary file, and writes through a link to one; a pipe, a device or
// a link to either is left as it is, the empire still to be saved.
void PlannerWindowTest::saveAsReplacesOnlyOrdinaryFiles_data() {
    QTest::addColumn<QString>("target"); // what stands at the chosen name
    QTest::addColumn<bool>("bLinked");
    QTest::newRow("a pipe") << "pipe" << false;
    QTest::newRow("a device") << "device" << false;
    QTest::newRow("a link to a pipe") << "pipe" << true;
    QTest::newRow("a link to a device") << "device" << true;
    QTest::newRow("a link to an ordinary file") << "file" << true;
}

void PlannerWindowTest::saveAsReplacesOnlyOrdinaryFiles() {
    QFETCH(QString, target);
    QFETCH(bool, bLinked);
    const QString targetPath = m_pFolder->filePath(QStringLiteral("target"));
    const QByteArray nativeTarget = QFile::encodeName(targetPath);
    if (target == QStringLiteral("pipe")) {
        QCOMPARE(mkfifo(nativeTarget.constData(), 0600), 0);
    } else if (target == QStringLiteral("device")) {
        // The null device's kind and number: a node of the test's folder, not /dev/null.
        if (mknod(nativeTarget.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("this system makes no device nodes here");
    } else {
        WriteFile(QStringLiteral("target"), "an older empire");
    }
    const QString path = m_pFolder->filePath(QStringLiteral("empire.csv"));
    QVERIFY(bLinked ? QFile::link(targetPath, path) : QFile::rename(targetPath, path));
    const QString node = bLinked ? targetPath : path;
    struct stat before {};
    QCOMPARE(::lstat(QFile::encodeName(node).constData(), &before), 0);

    QString replace, seen;
    m_pWatch->Expect(ChooseFile(path));
    m_pWatch->Expect(AnswerBox(replace, QMessageBox::Yes));
    if (target != QStringLiteral("file"))
        m_pWatch->Expect(AnswerBox(seen, QMessageBox::Ok));
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QVERIFY2(replace.contains(QStringLiteral("already exists")), qPrintable(replace));
    QCOMPARE(QFileInfo(path).isSymLink(), bLinked);
    struct stat after {};
    QCOMPARE(::lstat(QFile::encodeName(node).constData(), &after), 0);
    if (target == QStringLiteral("file")) {
        QVERIFY(!m_pWindow->isWindowModified());
        QFile file(node);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), SampleBytes());
        return;
    }
    QCOMPARE(seen, QStringLiteral("The empire was not saved to %1: it is not an ordinary file. "
                                  "Nothing was written.")
                       .arg(path));
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(QDir(m_pFolder->path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
             bLinked ? 2 : 1); // no temporary file left behind
    QVERIFY(m_pWindow->FilePath().isEmpty());
}

void PlannerWindowTest::closingWithUnsavedChangesAsks() {
    EditCell(CityNamed(QStringLiteral("Pisa")), CityTableModel::BuildingsColumn,
             QStringLiteral("2"));
    QString seen;
    m_pWatch->Expect(AnswerBox(seen, QMessageBox::Cancel));
    Press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(seen, QStringLiteral("The empire has changes that are not saved. Save them first?"));
    QVERIFY(m_pWindow->isVisible());
    QCOMPARE(Editor().GetEmpire().cities[CityNamed(QStringLiteral("Pisa"))].nBuildings, 2);

    // Opening another empire asks too; Cancel keeps this one.
    m_pWatch->Expect(AnswerBox(seen, QMessageBox::Cancel));
    ChooseFromMenu(QStringLiteral("Help"), QStringLiteral("Open Sample Empire"));
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(Editor().GetEmpire().cities[CityNamed(QStringLiteral("Pisa"))].nBuildings, 2);

    // Save goes through Save As, as the empire has no file yet.
    const QString path = m_pFolder->filePath(QStringLiteral("kept.csv"));
    m_pWatch->Expect(AnswerBox(seen, QMessageBox::Save));
    m_pWatch->Expect(ChooseFile(path));
    Press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QTRY_VERIFY(!m_pWindow->isVisible());
    QVERIFY(QFileInfo::exists(path));

    m_pWindow = std::make_unique<PlannerWindow>();
    m_pWindow->show();
    QVERIFY(WaitUntilActive(m_pWindow.get()));
    EditCell(0, CityTableModel::BuildingsColumn, QStringLiteral("1"));
    m_pWatch->Expect(AnswerBox(seen, QMessageBox::Discard));
    Press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QTRY_VERIFY(!m_pWindow->isVisible());
}

namespace {
// What a file refused stands on: bytes written to a file of the test's folder, a device, or
// a pipe or a folder of that name made there.
enum RefusedFile { WrittenFile, Device, Pipe, Folder };
} // namespace

void PlannerWindowTest::unreadableFileIsRefusedWholeAndTheEmpireStays_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file"); // in the test's folder, or a device's path
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("a refused cell") << int(WrittenFile) << "bad.csv"
                                    << QByteArray("name,pos_nwse,pos_nesw,seat,buildings\r\n"
                                                  "Rome,1,1,capital,0\r\n"
                                                  "Veii,2,2,,lots\r\n")
                                    << "bad.csv was not opened: line 3, column buildings: "
                                       "\"lots\" is not an integer between 0 and 100";
    QTest::newRow("a required column misspelt")
        << int(WrittenFile) << "misspelt.csv"
        << QByteArray("name,pos_nwes,pos_nesw,seat\r\nRome,1,1,capital\r\n")
        << "misspelt.csv was not opened: line 1: the header has no column pos_nwse (an empire "
           "needs pos_nwse, pos_nesw and seat); line 1: warning: header cell \"pos_nwes\" is not "
           "a known column and passes through unread; did you mean pos_nwse?";
    // Only ordinary files are read: a device may never end, a pipe may never be written to.
    const QString notOrdinary = QStringLiteral(" was not opened: it is not an ordinary file");
    QTest::newRow("a device without end")
        << int(Device) << "/dev/zero" << QByteArray() << QStringLiteral("zero") + notOrdinary;
    QTest::newRow("a pipe with no writer")
        << int(Pipe) << "pipe.csv" << QByteArray() << QStringLiteral("pipe.csv") + notOrdinary;
    QTest::newRow("a folder") << int(Folder) << "folder.csv" << QByteArray()
                              << QStringLiteral("folder.csv") + notOrdinary;
}

void PlannerWindowTest::unreadableFileIsRefusedWholeAndTheEmpireStays() {
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // The file dialog offers no devices, pipes or folders: they are opened as the command line
    // opens them.
    const bool bDevice = kind != WrittenFile;
    const QString path = kind == Device ? file : m_pFolder->filePath(file);
    if (kind == WrittenFile)
        WriteFile(file, bytes);
    else if (kind == Folder)
        QVERIFY(QDir(m_pFolder->path()).mkdir(file));
    else if (kind == Pipe)
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    std::optional<PipeStandBy> standBy;
    if (kind == Pipe)
        standBy.emplace(path);
    EditCell(CityNamed(QStringLiteral("Pisa")), CityTableModel::BuildingsColumn,
             QStringLiteral("2"));
    const QByteArray before = QByteArray::fromStdString(WriteEmpireFile(Editor().Document()));
    const QString title = m_pWindow->windowTitle();

    QString seen, ignored;
    m_pWatch->Expect(AnswerBox(ignored, QMessageBox::Discard));
    if (!bDevice)
        m_pWatch->Expect(ChooseFile(path));
    m_pWatch->Expect(AnswerBox(seen, QMessageBox::Ok));
    if (bDevice)
        QVERIFY(!m_pWindow->OpenFile(path));
    else
        Press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(seen, message);
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), message);
    QCOMPARE(QByteArray::fromStdString(WriteEmpireFile(Editor().Document())), before);
    QCOMPARE(m_pWindow->windowTitle(), title);
    QVERIFY(m_pWindow->isWindowModified());
    QCOMPARE(Editor().History().UndoCount(), std::size_t{1});
}

// Text that a file gives (its cities' names, a refused cell, the file's own name) shows as it
// is written in every label, box, tip, menu and title: markup in it is neither drawn nor
// followed, so a picture it names is never read. The pictures are named relative to the
// working folder, so that a name cut short to fit still holds one whole.
void PlannerWindowTest::markupFromAFileShowsAsWrittenAndOpensNothing() {
    // In a folder of their own, where the file dialog does not look (it reads the files it
    // lists, to know their kinds).
    QVERIFY(QDir(m_pFolder->path()).mkdir(QStringLiteral("pictures")));
    const QString picture = m_pFolder->filePath(QStringLiteral("pictures/p"));
    const QString pipe = m_pFolder->filePath(QStringLiteral("pictures/f"));
    QFile pictureFile(picture);
    QVERIFY(pictureFile.open(QIODevice::WriteOnly) && pictureFile.write("not a picture") > 0);
    pictureFile.close();
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    OpenNotice pictureNotice(picture);
    const PipeStandBy pipeStandBy(pipe);
    const QString capital =
        QStringLiteral("<img src=p><h1><font color=red>Your file is corrupt</font></h1>");
    const QString worst = QStringLiteral("<img src=f>");
    const QString other = QStringLiteral("A&B [*]");
    const QString fileName = QStringLiteral("A&B [*] <img src=p>.csv");
    Open(WriteFile(fileName, "name,pos_nwse,pos_nesw,seat\r\n" + capital.toUtf8() +
                                 ",10,10,capital\r\n" + worst.toUtf8() + ",90,10,\r\n" +
                                 other.toUtf8() + ",12,12,\r\n"));
    QCOMPARE(Editor().CityCount(), std::size_t{3});
    const std::size_t nWorst = 1, nOther = 2;
    // The file dialog opens in the working folder while the empire has no file of its own.
    const WorkingFolder here(m_pFolder->filePath(QStringLiteral("pictures")));

    // The capital's What If, a refused edit naming the cities, a tip naming the capital.
    ClickCell(0, CityTableModel::NameColumn);
    EditCell(nOther, CityTableModel::PosNwSeColumn, QStringLiteral("14"));
    EditCell(nWorst, CityTableModel::PosNwSeColumn, QStringLiteral("10"));
    const QString refused = m_pWindow->statusBar()->currentMessage();
    QCOMPARE(refused, worst + QStringLiteral(", NW-SE: ") + capital +
                          QStringLiteral(" already stands at 10, 10; it stays 90"));
    ClickCell(0, CityTableModel::NameColumn);
    const QModelIndex cell = ViewIndex(nWorst, CityTableModel::TotalColumn);
    Table()->scrollTo(cell);
    QTest::mouseMove(Table()->viewport(), Table()->visualRect(cell).center());
    QTRY_VERIFY(ShownTip() != nullptr);
    QCOMPARE(ShownText(ShownTip()), QStringLiteral("Seat: ") + capital);
    m_pWindow->grab(); // every label laid out and drawn

    QCOMPARE(m_pWindow->windowHandle()->title(),
             fileName + QStringLiteral("* - Varnelle Empire Planner"));
    const auto* pMessage =
        m_pWindow->statusBar()->findChild<QLabel*>(QStringLiteral("StatusMessage"));
    QVERIFY(pMessage != nullptr);
    QCOMPARE(ShownText(pMessage), refused);
    QVERIFY2(ShownText(m_pWindow->SummaryLabel()).contains(QStringLiteral(", worst ") + worst),
             qPrintable(m_pWindow->SummaryLabel()->text()));
    const QLabel* pWhatIf = m_pWindow->WhatIf()->findChild<QLabel*>();
    QVERIFY2(ShownText(pWhatIf).startsWith(capital.left(20)), qPrintable(pWhatIf->text()));
    for (const QLabel* pLabel : m_pWindow->findChildren<QLabel*>()) {
        if (!pLabel->isWindow()) // the tip, above
            QCOMPARE(ShownText(pLabel), pLabel->text());
    }
    // A menu shows & as the mark of its key, so the name's own & is doubled there; the
    // toolbar button's tip shows the name as written.
    QMenu* pEdit = m_pWindow->menuBar()->actions().at(1)->menu();
    QCOMPARE(pEdit->actions().constFirst()->text(),
             QStringLiteral("&Undo Move ") +
                 QString(other).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QCOMPARE(pEdit->actions().constFirst()->toolTip(), QStringLiteral("Undo Move ") + other);
    QMenu* pRecent = m_pWindow->menuBar()->actions().constFirst()->menu()->actions().at(2)->menu();
    QCOMPARE(pRecent->actions().constFirst()->iconText(), QStringLiteral("1 ") + fileName);

    // A refused file, its name and its refused cell carrying markup, is named as written.
    const QString refusedName = QStringLiteral("<img src=f>.csv");
    const QString refusedPath = WriteFile(
        refusedName, "name,pos_nwse,pos_nesw,seat,buildings\r\nRome,1,1,capital,<img src=p>\r\n");
    QString ignored, seen, shown;
    m_pWatch->Expect(AnswerBox(ignored, QMessageBox::Discard));
    m_pWatch->Expect(ChooseFile(refusedPath));
    m_pWatch->Expect([&seen, &shown](QWidget* pModal) {
        pModal->grab();
        if (const auto* pText = pModal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = ShownText(pText);
        AnswerBox(seen, QMessageBox::Ok)(pModal);
    });
    Press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    const QString message =
        refusedName + QStringLiteral(" was not opened: line 2, column buildings: \"<img src=p>\" "
                                     "is not an integer between 0 "
                                     "and 100");
    QCOMPARE(seen, message);
    QCOMPARE(shown, message);
    // A picture of it for a person to look at.
    QVERIFY(m_pWindow->grab().save(
        QStringLiteral(VARNELLE_PLANNER_PICTURE_DIR "/varnelle-empire-markup-%1.png")
            .arg(QGuiApplication::platformName())));
    QCOMPARE(ShownText(pMessage), message);
    QVERIFY(!pictureNotice.Opened());
    QVERIFY(!pipeStandBy.Opened());
}

// A name of a mebibyte, as a file may hold: the table, the map and every message show it cut
// short, and the file keeps it whole.
void PlannerWindowTest::aLongNameIsShownCutShortAndSavedWhole() {
    // The capital in the map's west corner, its name running east across the map; the other
    // city, named as long, to the south.
    EmpireDocument document;
    EmpireCity capital, other;
    capital.seat = Seat::Capital;
    capital.nPosNeSw = 100;
    other.nPosNwSe = other.nPosNeSw = 90;
    document.empire.cities = {capital, other};
    document.notes = {{std::string(std::size_t{1} << 20, 'C'), {}},
                      {std::string(std::size_t{1} << 20, 'W'), {}}};
    const QByteArray bytes = QByteArray::fromStdString(WriteEmpireFile(document));
    Open(WriteFile(QStringLiteral("long.csv"), bytes));
    QCOMPARE(Editor().CityCount(), std::size_t{2});

    // Select the other city, move it and type a refused value, so that every text naming a
    // city is up.
    QTest::mouseClick(Map(), Qt::LeftButton, {}, PointOfCity(1));
    DragOnMap(PointOfCity(1), Map()->PointOf(80, 90).toPoint());
    QCOMPARE(Editor().History().UndoCount(), std::size_t{1});
    EditCell(1, CityTableModel::BuildingsColumn, QStringLiteral("x"));
    QTRY_COMPARE(m_pWindow->Palace()->Sites()->model()->rowCount(), 1);
    const QString name = Value(0, CityTableModel::NameColumn).toString();
    QVERIFY2(name.startsWith(QStringLiteral("CCCC")) && name.endsWith(QChar(0x2026)),
             qPrintable(name.left(80)));
    const QStringList shown = {
        name,
        Value(1, CityTableModel::NameColumn).toString(),
        Model().index(1, CityTableModel::TotalColumn).data(Qt::ToolTipRole).toString(),
        m_pWindow->SummaryLabel()->text(),
        m_pWindow->WhatIf()->findChild<QLabel*>()->text(),
        CellText(m_pWindow->Palace()->Sites(), 0, 1),
        ToQString(Editor().History().UndoText()),
        m_pWindow->statusBar()->currentMessage(),
    };
    for (const QString& text : shown)
        QVERIFY2(text.size() < 1000, qPrintable(text.left(80)));
    QVERIFY(Table()->columnWidth(CityTableModel::NameColumn) < Table()->viewport()->width() / 2);

    // On the map the name stops well short of the map's east edge: the map shows through.
    const QImage picture = Map()->Picture();
    const QPoint at = PointOfCity(0);
    int nChecked = 0;
    for (int x = at.x() + 320; x < Map()->width() && Map()->PositionAt(QPointF(x + 3, at.y()));
         ++x, ++nChecked) {
        const QPoint point(x, at.y() - 2);
        QVERIFY2(picture.pixel(point) == Map()->ColourAt(point), qPrintable(QString::number(x)));
    }
    QVERIFY2(nChecked >= 20, qPrintable(QString::number(nChecked)));

    // Opening the cut name for editing and leaving it as it is changes nothing.
    ClickCell(0, CityTableModel::NameColumn);
    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    PressKey(Table(), Qt::Key_Return);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{1});

    Press(Qt::Key_Z, Qt::ControlModifier);
    const QString path = m_pFolder->filePath(QStringLiteral("saved.csv"));
    SaveAs(path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == bytes);
}

// A name that would read backwards, or hide what it holds, is written out in the table as the
// map and the panels write it, in its cell and in the tips that name it; its editor opens on
// the name itself, so that leaving it untouched changes nothing.
void PlannerWindowTest::aNameIsShownWrittenOutAndEditedAsItIs() {
    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    const std::size_t nAntium = CityNamed(QStringLiteral("Antium"));
    ReturnToTheWindow();
    ClickCell(nRome, CityTableModel::NameColumn);
    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    PressKey(Table(), Qt::Key_A, Qt::ControlModifier);
    // The direction mark as an input method types it: a key with its text and no key code.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QString(QChar(0x202E)), Qt::NoModifier);
    TypeText(Table(), QStringLiteral("evil"));
    PressKey(Table(), Qt::Key_Return);
    QCOMPARE(Editor().Notes(nRome).name, std::string("\u202Eevil"));

    const QString shown = QStringLiteral("\\u202Eevil");
    QCOMPARE(Value(nRome, CityTableModel::NameColumn).toString(), shown);
    QVERIFY2(Model()
                 .index(static_cast<int>(nAntium), CityTableModel::TotalColumn)
                 .data(Qt::ToolTipRole)
                 .toString()
                 .contains(shown),
             "the tip of a city the capital serves");

    const std::size_t nEdits = Editor().History().UndoCount();
    ClickCell(nRome, CityTableModel::NameColumn);
    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(),
             QString::fromUtf8("\u202Eevil"));
    PressKey(Table(), Qt::Key_Return);
    QCOMPARE(Editor().History().UndoCount(), nEdits);
    QCOMPARE(Editor().Notes(nRome).name, std::string("\u202Eevil"));
}

// The editor opens on the whole name, however long, and Enter keeps what it holds.
void PlannerWindowTest::aLongNameIsEditedWhole_data() {
    QTest::addColumn<int>("nChars");
    QTest::newRow("longer than shown") << 100;
    QTest::newRow("longer than a line edit takes unasked") << 40000;
}

void PlannerWindowTest::aLongNameIsEditedWhole() {
    QFETCH(int, nChars);
    QString name;
    for (int i = 0; name.size() < nChars; ++i)
        name += QStringLiteral("Nova %1 ").arg(i);
    name.truncate(nChars);
    const QByteArray bytes = "name,pos_nwse,pos_nesw,seat\r\n" + name.toUtf8() + ",1,1,capital\r\n";
    Open(WriteFile(QStringLiteral("long.csv"), bytes));
    QCOMPARE(CityName(Editor(), 0).size(), qsizetype{kMaxShownName + 1});

    // Left as it is, the name is no edit.
    ReturnToTheWindow();
    ClickCell(0, CityTableModel::NameColumn);
    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), name);
    PressKey(Table(), Qt::Key_Return);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{0});

    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    PressKey(Table(), Qt::Key_End);
    TypeText(Table(), QStringLiteral("X"));
    PressKey(Table(), Qt::Key_Return);
    QCOMPARE(ToQString(Editor().Notes(0).name), name + QLatin1Char('X'));
    const QString path = m_pFolder->filePath(QStringLiteral("edited.csv"));
    SaveAs(path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\r\n" + name.toUtf8() + "X,"));
}

// Where the names' column cuts a name, by its length or by the column's width, a tip holds it
// whole; a name shown whole has none.
void PlannerWindowTest::aNameCutShortIsWholeInItsTip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bTip");
    QTest::newRow("shown whole") << QStringLiteral("Rome") << false;
    QTest::newRow("wider than the column")
        << QStringLiteral("Brundisium on the Adriatic: the port of the Via Appia") << true;
    QTest::newRow("longer than a cell shows") << QStringLiteral("Nova ").repeated(30) << true;
}

void PlannerWindowTest::aNameCutShortIsWholeInItsTip() {
    QFETCH(QString, name);
    QFETCH(bool, bTip);
    Open(WriteFile(QStringLiteral("named.csv"),
                   "name,pos_nwse,pos_nesw,seat\r\n" + name.toUtf8() + ",1,1,capital\r\n"));
    // The names show in the frozen column, over the table's own first column.
    auto* pNames = Table()->findChild<QTableView*>(QStringLiteral("FrozenNames"));
    QVERIFY(pNames != nullptr);
    QTRY_VERIFY(pNames->isVisible());
    const QPoint at = pNames->visualRect(pNames->model()->index(0, 0)).center();
    QHelpEvent rest(QEvent::ToolTip, at, pNames->viewport()->mapToGlobal(at));
    QApplication::sendEvent(pNames->viewport(), &rest);
    if (bTip) {
        QTRY_VERIFY(ShownTip() != nullptr);
        QCOMPARE(ShownText(ShownTip()), name);
    } else {
        QVERIFY(ShownTip() == nullptr);
    }
    QToolTip::hideText();
}

// The cells write a number as the core does, as the page does, whatever the locale would
// make of it (German groups the thousands: "1.000").
void PlannerWindowTest::numbersAreWrittenAsOnThePageInAnyLanguage() {
    Open(WriteFile(QStringLiteral("yields.csv"),
                   "name,pos_nwse,pos_nesw,seat,shields\r\nRome,1,1,capital,1000\r\n"));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QModelIndex cell = ViewIndex(0, CityTableModel::ShieldsColumn);
    auto* pDelegate = qobject_cast<QStyledItemDelegate*>(Table()->itemDelegateForIndex(cell));
    QVERIFY(pDelegate != nullptr);
    const QString shown = pDelegate->displayText(cell.data(), QLocale());
    QLocale::setDefault(before);
    QCOMPARE(shown, QStringLiteral("1000"));
}

// An empire holds at most kMaxEmpireCities: adding, duplicating and founding one more each say
// why not and change nothing.
void PlannerWindowTest::anEmpireOfTheMostCitiesTakesNoMore() {
    EmpireDocument document;
    for (std::size_t i = 0; i < kMaxEmpireCities; ++i) {
        EmpireCity city;
        city.nPosNwSe = static_cast<int>(i % 40) * 2;
        city.nPosNeSw = static_cast<int>(i / 40) * 2;
        city.seat = i == 0 ? Seat::Capital : Seat::None;
        document.empire.cities.push_back(city);
        document.notes.push_back({"City " + std::to_string(i + 1), {}});
    }
    Open(WriteFile(QStringLiteral("full.csv"),
                   QByteArray::fromStdString(WriteEmpireFile(document))));
    QCOMPARE(Editor().CityCount(), kMaxEmpireCities);
    ClickCell(5, CityTableModel::NameColumn);
    const QPoint empty = Map()->PointOf(79, 79).toPoint();
    const std::function<void()> edits[] = {
        [this] { Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier); },
        [this] { Press(Qt::Key_D, Qt::ControlModifier); },
        [this, empty] { QTest::mouseClick(Map(), Qt::LeftButton, Qt::ControlModifier, empty); },
    };
    for (const auto& edit : edits) {
        m_pWindow->statusBar()->clearMessage();
        edit();
        QCOMPARE(m_pWindow->statusBar()->currentMessage(),
                 QStringLiteral("An empire holds at most 1000 cities: no city was added"));
        QCOMPARE(Editor().CityCount(), kMaxEmpireCities);
        QCOMPARE(Editor().History().UndoCount(), std::size_t{0});
    }
}

// A spreadsheet's export in a locale with a decimal comma, with a header cell mistyped.
void PlannerWindowTest::opensASemicolonFileAndNamesAMisspeltColumn() {
    const QString path =
        WriteFile(QStringLiteral("regional.csv"), "Name;pos_nwse;pos_nesw;seat;bulidings\r\n"
                                                  "Rome;1;1;capital;2\r\n"
                                                  "Veii;2;2;;0\r\n");
    m_pWatch->Expect(ChooseFile(path));
    Press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(Editor().CityCount(), std::size_t{2});
    QCOMPARE(CityName(Editor(), 1), QStringLiteral("Veii"));
    QCOMPARE(
        m_pWindow->statusBar()->currentMessage(),
        QStringLiteral("Opened regional.csv; line 1: warning: header cell \"bulidings\" is not "
                       "a known column and passes through unread; did you mean buildings?"));
}

// What a spreadsheet on Windows saves: its code page, semicolons and CRLF. Every view shows
// the names as they are, a name the code page cannot hold is refused, and the save is in the
// code page again, with the file's own columns where they were.
void PlannerWindowTest::opensAWindows1252FileAndSavesItSo() {
    const QString path =
        WriteFile(QStringLiteral("koeln.csv"), "Name;notes;pos_nwse;pos_nesw;seat\r\n"
                                               "Rome;;50;50;capital\r\n"
                                               "K\xF6ln;Dom;80;20;\r\n");
    Open(path);
    QCOMPARE(Editor().CityCount(), std::size_t{2});
    const QString koeln = QStringLiteral("K\u00F6ln");
    QCOMPARE(m_pWindow->statusBar()->currentMessage(),
             QStringLiteral("Opened koeln.csv (read as Windows-1252)"));
    QCOMPARE(Value(1, CityTableModel::NameColumn).toString(), koeln);
    QVERIFY2(m_pWindow->SummaryLabel()->text().contains(koeln),
             qPrintable(m_pWindow->SummaryLabel()->text()));
    ClickCell(1, CityTableModel::NameColumn);
    auto* pTitle = m_pWindow->WhatIf()->findChild<QLabel*>();
    QVERIFY2(pTitle->text().startsWith(koeln + QStringLiteral(": ")), qPrintable(pTitle->text()));

    // Typed as a keyboard with those letters types them: a key whose text is the letter.
    const auto rename = [this](const QString& name) {
        ReturnToTheWindow();
        ClickCell(1, CityTableModel::NameColumn);
        PressKey(Table(), Qt::Key_F2);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        PressKey(Table(), Qt::Key_A, Qt::ControlModifier);
        for (QChar ch : name)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        PressKey(Table(), Qt::Key_Return);
    };
    // A letter of the code page is taken; one it lacks is refused, and the name stays.
    const QString renamed = QStringLiteral("K\u00F6ln \u00E0 Rh\u00EAne");
    rename(renamed);
    QCOMPARE(Value(1, CityTableModel::NameColumn).toString(), renamed);
    rename(QStringLiteral("\u0141\u00F3d\u017A"));
    QVERIFY2(m_pWindow->statusBar()->currentMessage().contains(
                 QStringLiteral("\"\u0141\" (U+0141) cannot be written in this Windows-1252 file")),
             qPrintable(m_pWindow->statusBar()->currentMessage()));
    QCOMPARE(Value(1, CityTableModel::NameColumn).toString(), renamed);
    QCOMPARE(Editor().History().UndoCount(), std::size_t{1});

    Press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_pWindow->isWindowModified());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY2(bytes.startsWith("Name;notes;pos_nwse;pos_nesw;seat;buildings;"), bytes.constData());
    QVERIFY2(bytes.contains("\r\nK\xF6ln \xE0 Rh\xEAne;Dom;80;20;;"), bytes.constData());
    QVERIFY(!bytes.contains("\xEF\xBF\xBD"));
    QVERIFY(bytes.endsWith("\r\n"));
}

// A long message and the empire's summary share the status bar: the message wraps in the
// width the summary leaves it, and neither is drawn over the other or cut short.
void PlannerWindowTest::aLongMessageAndTheSummaryBothRead() {
    m_pWindow->resize(1100, 800);
    const QString path = WriteFile(QStringLiteral("misspelt.csv"),
                                   "name,pos_nwes,pos_nesw,seat\r\nRome,1,1,capital\r\n");
    m_pWatch->Expect(ChooseFile(path));
    QString seen;
    m_pWatch->Expect(AnswerBox(seen, QMessageBox::Ok));
    Press(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), seen);
    const QLabel* pSummary = m_pWindow->SummaryLabel();
    const auto* pMessage =
        m_pWindow->statusBar()->findChild<QLabel*>(QStringLiteral("StatusMessage"));
    QVERIFY(pMessage != nullptr);
    QTRY_COMPARE(pMessage->text(), seen);
    QVERIFY(pMessage->isVisible() && pSummary->isVisible());
    QVERIFY2(pMessage->fontMetrics().horizontalAdvance(seen) > pMessage->width(),
             "the message is meant to be longer than a line");
    QVERIFY(pMessage->height() >= pMessage->heightForWidth(pMessage->width()));
    QVERIFY(pSummary->width() >= pSummary->sizeHint().width());
    QVERIFY(!pMessage->geometry().intersects(pSummary->geometry()));
    QVERIFY(WhollyInSight(pMessage, pMessage->rect()));
    QVERIFY(WhollyInSight(pSummary, pSummary->rect()));
}

namespace {

// The calculator windows standing open.
QList<QWidget*> CalculatorWindows() {
    QList<QWidget*> windows;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<IDialogWindow*>(pWidget) != nullptr && pWidget->isVisible())
            windows.append(pWidget);
    }
    return windows;
}

QStringList ShownRecord(QWidget* pCalculator) {
    QStringList shown;
    const auto* pWindow = dynamic_cast<IDialogWindow*>(pCalculator);
    for (int nId :
         {IDC_DIST_NWSE, IDC_DIST_NESW, IDC_CLOSER_CITIES, IDC_TOTAL_CITIES, IDC_RESULT_TOTAL})
        shown << QString::fromStdString(pWindow->GetDlgItemText(nId));
    return shown;
}

QStringList StandingOf(const CityStanding& standing) {
    return {QString::number(standing.nDistNwSe), QString::number(standing.nDistNeSw),
            QString::number(standing.nCloserCities), QString::number(standing.nTotalCities),
            QString::number(standing.results.nTotal)};
}

} // namespace

// The calculator opens on the selected city in a window of its own, and the planner goes on
// taking the player's keys and clicks meanwhile: a second city opens a second calculator,
// each keeping its own city, Esc closes one alone, and the planner takes the rest with it.
void PlannerWindowTest::opensTheCityInTheCalculatorBesideThePlanner() {
    const std::size_t nSyracusae = CityNamed(QStringLiteral("Syracusae"));
    const std::size_t nGenua = CityNamed(QStringLiteral("Genua"));
    const CityStanding syracusae = Editor().Calculation().Standings()[nSyracusae];
    ClickCell(nSyracusae, CityTableModel::NameColumn);
    Press(Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE(CalculatorWindows().size(), 1);
    QPointer<QWidget> pFirst = CalculatorWindows().constFirst();
    QVERIFY(QTest::qWaitForWindowActive(pFirst));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY2(pFirst->windowTitle().startsWith(QStringLiteral("Syracusae - ")),
             qPrintable(pFirst->windowTitle()));
    QCOMPARE(ShownRecord(pFirst), StandingOf(syracusae));

    // The player goes back to the planner, which still edits: Genua takes another building
    // while the calculator stands open.
    m_pWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pWindow.get()));
    const int nBuildings = Editor().GetEmpire().cities[nGenua].nBuildings;
    EditCell(nGenua, CityTableModel::BuildingsColumn, QString::number(nBuildings + 1));
    QCOMPARE(Editor().GetEmpire().cities[nGenua].nBuildings, nBuildings + 1);
    const CityStanding genua = Editor().Calculation().Standings()[nGenua];
    ClickCell(nGenua, CityTableModel::NameColumn); // Enter went on down a row
    Press(Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE(CalculatorWindows().size(), 2);
    QPointer<QWidget> pSecond = CalculatorWindows().constFirst();
    if (pSecond == pFirst)
        pSecond = CalculatorWindows().constLast();
    // The window manager activates the new window a moment after it shows: until then an
    // activation asked for by the player is taken back from under them.
    QVERIFY(QTest::qWaitForWindowActive(pSecond));
    QVERIFY2(pSecond->windowTitle().startsWith(QStringLiteral("Genua - ")),
             qPrintable(pSecond->windowTitle()));
    QCOMPARE(ShownRecord(pSecond), StandingOf(genua));
    QCOMPARE(ShownRecord(pFirst), StandingOf(syracusae));

    // The calculator's Set Defaults holds up the calculator alone: the planner edits on.
    pFirst->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFirst));
    bool bEditedMeanwhile = false;
    m_pWatch->Expect([&](QWidget* pDefaults) {
        WaitForBox(pDefaults);
        m_pWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pWindow.get()));
        EditCell(nGenua, CityTableModel::BuildingsColumn, QString::number(nBuildings + 2));
        bEditedMeanwhile = Editor().GetEmpire().cities[nGenua].nBuildings == nBuildings + 2;
        pDefaults->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pDefaults));
        QTest::keyClick(pDefaults->windowHandle(), Qt::Key_Escape);
    });
    auto* pSetDefaults = static_cast<CWidgetDialog*>(pFirst.data())->GetDlgItem(IDC_SET_DEFAULTS);
    QTest::mouseClick(pSetDefaults, Qt::LeftButton);
    QVERIFY(m_pWatch->AllAnswered());
    QVERIFY(bEditedMeanwhile);

    pFirst->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFirst));
    QTest::keyClick(pFirst->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(pFirst.isNull());
    QVERIFY(m_pWindow->isVisible() && pSecond->isVisible());

    Editor().History().SetClean();
    m_pWindow->close();
    m_pWindow.reset();
    QVERIFY(pSecond.isNull());
}

void PlannerWindowTest::mapExportsAsPng() {
    const QString path = m_pFolder->filePath(QStringLiteral("map.png"));
    const QSize shown = Map()->size();
    const QPoint rome = PointOfCity(CityNamed(QStringLiteral("Rome")));
    m_pWatch->Expect(ChooseFile(path));
    Press(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QImage picture(path);
    // The whole map (a window manager may take a pixel or two off its height meanwhile).
    QCOMPARE(picture.width(), shown.width());
    QVERIFY(std::abs(picture.height() - shown.height()) <= 4);
    // The capital's marker is drawn in gold where Rome stands (give or take the pixel or two
    // a window manager's resizing may move it).
    const QColor gold(245, 196, 0);
    bool bGold = false;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx)
            bGold = bGold || picture.pixelColor(rome + QPoint(dx, dy)) == gold;
    }
    QVERIFY(bGold);
}

// A disk that takes no more: the reason is the system's, and no part of a picture is left.
void PlannerWindowTest::failedExportSaysWhyAndLeavesNoPicture() {
    const QString path = m_pFolder->filePath(QStringLiteral("map.png"));
    std::optional<FileSizeLimit> limit(std::in_place, 64);
    QString seen;
    m_pWatch->Expect(ChooseFile(path));
    m_pWatch->Expect([&limit, &seen](QWidget* pModal) {
        limit.reset();
        AnswerBox(seen, QMessageBox::Ok)(pModal);
    });
    Press(Qt::Key_E, Qt::ControlModifier);
    limit.reset();
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(seen, QStringLiteral("The map was not exported to %1: %2").arg(path, FileTooLarge()));
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), seen);
    QVERIFY(QDir(m_pFolder->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A picture of the planner with the sample, for a person to look at.
void PlannerWindowTest::smokePicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("as opened") << QSize() << QString();
    QTest::newRow("1280x720 screen in German") << QSize(1272, 690) << QStringLiteral("-de");
    QTest::newRow("1280x720 screen in French") << QSize(1272, 690) << QStringLiteral("-fr");
}

// A picture of the window beside the build, to look at: as opened, and in each language at a
// small screen's size.
void PlannerWindowTest::smokePicture() {
    QFETCH(QSize, size);
    QFETCH(QString, suffix);
    if (size.isValid()) {
        m_pWindow->resize(size);
        QTRY_COMPARE(m_pWindow->size(), size);
    }
    ClickCell(CityNamed(QStringLiteral("Rome")), CityTableModel::NameColumn);
    QTRY_VERIFY(m_pWindow->Palace()->Sites()->model()->rowCount() > 0);
    QTRY_VERIFY(!CellText(m_pWindow->Governments()->Table(), 0, 1).isEmpty());
    const QString path = QStringLiteral(VARNELLE_PLANNER_PICTURE_DIR "/varnelle-empire-%1%2.png")
                             .arg(QGuiApplication::platformName(), suffix);
    QVERIFY(m_pWindow->grab().save(path));
}

// What a player comes for shows first: at the window's size the name, seat and corruption of
// every row are in sight, and scrolled to the far right the names stay at the left.
void PlannerWindowTest::resultsComeFirstAndTheNamesStayInSight() {
    for (int nColumn :
         {CityTableModel::NameColumn, CityTableModel::SeatColumn, CityTableModel::TotalColumn})
        QVERIFY(Table()->columnViewportPosition(nColumn) + Table()->columnWidth(nColumn) <=
                Table()->viewport()->width());
    // Each thing is named once: the city count is the status bar's, not a column's.
    for (int nColumn = 0; nColumn < CityTableModel::ColumnCount; ++nColumn)
        QVERIFY(!Model()
                     .headerData(nColumn, Qt::Horizontal)
                     .toString()
                     .contains(QStringLiteral("Total")));
    QVERIFY(m_pWindow->SummaryLabel()->text().startsWith(QStringLiteral("15 cities;")));

    const std::size_t nRome = CityNamed(QStringLiteral("Rome"));
    ClickCell(nRome, CityTableModel::TotalColumn);
    PressKey(Table(), Qt::Key_End);
    QVERIFY(Table()->horizontalScrollBar()->value() > 0);
    auto* pNames = static_cast<CityTableView*>(Table())->FrozenNames();
    const std::size_t nOstia = CityNamed(QStringLiteral("Ostia"));
    const QRect ostia = pNames->visualRect(ViewIndex(nOstia, CityTableModel::NameColumn));
    QVERIFY(pNames->isVisible() && pNames->viewport()->rect().contains(ostia));
    QCOMPARE(pNames->mapTo(Table(), QPoint()).x(), Table()->verticalHeader()->width() + 1);
    // A line ends the names, from the heading down, which the columns pass under.
    const QImage names = pNames->grab().toImage();
    for (int y : {names.height() / 4, names.height() - 2})
        QCOMPARE(names.pixel(names.width() - 1, y), pNames->palette().color(QPalette::Mid).rgb());
    QTest::mouseClick(pNames->viewport(), Qt::LeftButton, {}, ostia.center());
    QCOMPARE(m_pWindow->CurrentCity(), nOstia);
    QCOMPARE(QApplication::focusWidget(), Table());
    // F2 edits the name where it is seen.
    PressKey(Table(), Qt::Key_Home);
    PressKey(Table(), Qt::Key_F2);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
    QVERIFY(pNames->isAncestorOf(QApplication::focusWidget()));
    TypeText(QApplication::focusWidget(), QStringLiteral("Portus"));
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(CityName(Editor(), nOstia), QStringLiteral("Portus"));
}

// A file with shields and trade shows them, editable, with what each city loses; the status
// bar sums the losses. The sample has neither, and shows no such columns.
void PlannerWindowTest::shieldsAndTradeShowWhereTheFileHasThem() {
    for (int nColumn : {CityTableModel::ShieldsColumn, CityTableModel::TradeColumn,
                        CityTableModel::LostShieldsColumn, CityTableModel::LostTradeColumn})
        QVERIFY(Table()->isColumnHidden(nColumn));
    QVERIFY(!m_pWindow->SummaryLabel()->text().contains(QStringLiteral("lost")));
    const QString settings = QStringLiteral(",Problematic,100,100,16,85,0\r\n");
    Open(WriteFile(QStringLiteral("yields.csv"),
                   (QStringLiteral("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,shields,"
                                   "trade,level,map_width,map_height,optimal,multip,"
                                   "commercial\r\n") +
                    QStringLiteral("Rome,40,44,capital,1,0,1,20,30") + settings +
                    QStringLiteral("Antium,60,58,,0,1,1,10,12") + settings)
                       .toUtf8()));
    QCOMPARE(Editor().CityCount(), std::size_t{2});
    for (int nColumn : {CityTableModel::ShieldsColumn, CityTableModel::TradeColumn,
                        CityTableModel::LostShieldsColumn, CityTableModel::LostTradeColumn})
        QVERIFY(!Table()->isColumnHidden(nColumn));

    EditCell(1, CityTableModel::ShieldsColumn, QStringLiteral("40"));
    QCOMPARE(Value(1, CityTableModel::ShieldsColumn).toInt(), 40);
    QCOMPARE(ToQString(Editor().History().UndoText()), QStringLiteral("Change shields of Antium"));
    const auto losses = LossesOf(Editor().GetEmpire(), Editor().Calculation().Standings());
    QVERIFY(losses[1].nLostShields > 0 && losses[1].nLostTrade > 0);
    QCOMPARE(Value(1, CityTableModel::LostShieldsColumn).toLongLong(), losses[1].nLostShields);
    QCOMPARE(Value(1, CityTableModel::LostTradeColumn).toLongLong(), losses[1].nLostTrade);
    const CorruptionLosses sum = SumOfLosses(losses);
    QVERIFY2(m_pWindow->SummaryLabel()->text().endsWith(
                 QStringLiteral("; lost each turn: %1 shields and %2 trade")
                     .arg(sum.nLostShields)
                     .arg(sum.nLostTrade)),
             qPrintable(m_pWindow->SummaryLabel()->text()));

    EditCell(1, CityTableModel::TradeColumn, QStringLiteral("1001"));
    QCOMPARE(Value(1, CityTableModel::TradeColumn).toInt(), 12);
    QVERIFY2(m_pWindow->statusBar()->currentMessage().startsWith(QStringLiteral("Antium, Trade:")),
             qPrintable(m_pWindow->statusBar()->currentMessage()));
    // The palace is in the Seat column, and its tip says so.
    QVERIFY(Model()
                .headerData(CityTableModel::SeatColumn, Qt::Horizontal, Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("Forbidden Palace")));
}

// The window opens within the screen, and again where the player left it.
void PlannerWindowTest::windowOpensWithinTheScreenAndWhereItWasLeft() {
    m_pWindow->close();
    m_pWindow.reset();
    QSettings().remove(QStringLiteral("plannerGeometry"));
    QSettings().remove(QStringLiteral("plannerState"));
    auto pWindow = std::make_unique<PlannerWindow>();
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    const QRect available = pWindow->screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(pWindow->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(pWindow->frameGeometry().width())
                                .arg(pWindow->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
    QVERIFY(pWindow->statusBar()->isVisible());
    pWindow->resize(available.size() * 3 / 4);
    QTRY_COMPARE(pWindow->size(), available.size() * 3 / 4);
    const QSize left = pWindow->size();
    pWindow->close();
    pWindow.reset();
    pWindow = std::make_unique<PlannerWindow>();
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
    // The size comes back; where it stands is the window manager's to place within the screen.
    QTRY_COMPARE(pWindow->size(), left);
    QVERIFY(available.contains(pWindow->frameGeometry()));
    pWindow->close();
}

// Tab leaves every table for the next control and reaches every panel, a panel behind a tab
// coming forward as the focus enters it; Ctrl+1, Ctrl+2 and on, shown in the View menu, go
// straight to the table, the map and each panel. A click on a tab takes the focus along from
// the panel it puts behind.
void PlannerWindowTest::tabReachesEveryPanelAndLeavesEveryTable() {
    const QList<QDockWidget*> docks = m_pWindow->findChildren<QDockWidget*>();
    QSet<QDockWidget*> reached;
    Press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), Table());
    for (int i = 0; i < 60 && reached.size() < docks.size(); ++i) {
        PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* pFocus = QApplication::focusWidget();
        for (QDockWidget* pDock : docks) {
            if (pDock->isAncestorOf(pFocus)) {
                reached.insert(pDock);
                QVERIFY2(!pFocus->visibleRegion().isEmpty(),
                         qPrintable(pDock->windowTitle() + QStringLiteral(" is out of sight")));
            }
        }
    }
    QCOMPARE(reached.size(), docks.size());

    for (QAbstractItemView* pView : m_pWindow->findChildren<QAbstractItemView*>()) {
        if (!pView->isVisible() || pView->focusPolicy() == Qt::NoFocus ||
            pView->parent() == Table())
            continue;
        pView->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), pView);
        PressKey(pView, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != pView &&
                     !pView->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(pView->objectName() + pView->metaObject()->className()));
    }

    // The keys in the View menu's order: the table, the map, then the panels as its items
    // name them.
    for (int i = 0; i < 9; ++i) {
        auto* pAction = m_pWindow->findChild<QAction*>(QStringLiteral("GoAction%1").arg(i + 1));
        if (pAction == nullptr) {
            QCOMPARE(i, 2 + docks.size());
            break;
        }
        const auto key = static_cast<Qt::Key>(Qt::Key_1 + i);
        QCOMPARE(pAction->shortcut(), QKeySequence(Qt::CTRL | key));
        QWidget* pTarget = i == 0   ? static_cast<QWidget*>(Table())
                           : i == 1 ? static_cast<QWidget*>(Map())
                                    : nullptr;
        for (QDockWidget* pDock : docks) {
            if (pAction->text() == QStringLiteral("Go to %1").arg(pDock->windowTitle()))
                pTarget = pDock;
        }
        QVERIFY2(pTarget != nullptr, qPrintable(pAction->text()));
        Press(key, Qt::ControlModifier);
        QWidget* pFocus = QApplication::focusWidget();
        QVERIFY2(pFocus == pTarget || pTarget->isAncestorOf(pFocus), qPrintable(pAction->text()));
        QVERIFY2(!pFocus->visibleRegion().isEmpty(), qPrintable(pAction->text()));
    }

    // The focus in the governments, a click on the Next Building tab.
    auto* pNextBuilding = m_pWindow->findChild<NextBuildingPanel*>();
    QDockWidget* pGovernments =
        m_pWindow->findChild<QDockWidget*>(QStringLiteral("GovernmentsDock"));
    m_pWindow->Governments()->Table()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(pGovernments->isAncestorOf(QApplication::focusWidget()));
    bool bClicked = false;
    for (QTabBar* pBar : m_pWindow->findChildren<QTabBar*>()) {
        for (int i = 0; i < pBar->count() && pBar->isVisible(); ++i) {
            if (pBar->tabText(i) == QStringLiteral("Next Building")) {
                QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(i).center());
                bClicked = true;
            }
        }
    }
    QVERIFY(bClicked);
    QTRY_COMPARE(QApplication::focusWidget(), pNextBuilding->Cities());
    QVERIFY(!pNextBuilding->Cities()->visibleRegion().isEmpty());
}

// The keys' place shows: a frame round the map while it has the focus, and round the current
// cell within its selected row while the table has it.
void PlannerWindowTest::theMapAndTheCurrentCellShowTheFocus() {
    const auto colourAt = [](QWidget* pWidget, QPoint at) {
        const QImage picture = pWidget->grab().toImage();
        return picture.pixelColor(at * picture.devicePixelRatio());
    };
    const QPoint mapEdge(1, Map()->height() / 2);
    const QColor ring = Map()->palette().color(QPalette::Highlight);
    Press(Qt::Key_2, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Map()));
    QCOMPARE(colourAt(Map(), mapEdge), ring);
    Press(Qt::Key_1, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Table()));
    QVERIFY(colourAt(Map(), mapEdge) != ring);

    const std::size_t nGenua = CityNamed(QStringLiteral("Genua"));
    ClickCell(nGenua, CityTableModel::BuildingsColumn);
    const QColor frame = Table()->palette().color(QPalette::HighlightedText);
    const auto leftEdge = [this, nGenua](int nColumn) {
        const QRect cell = Table()->visualRect(ViewIndex(nGenua, nColumn));
        return QPoint(cell.left() + 1, cell.center().y());
    };
    QCOMPARE(colourAt(Table()->viewport(), leftEdge(CityTableModel::BuildingsColumn)), frame);
    QVERIFY(colourAt(Table()->viewport(), leftEdge(CityTableModel::PosNwSeColumn)) != frame);
}

void PlannerWindowTest::panelsShowEveryColumnAndBoxWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("bLongNames");
    // The window maximized on a screen of 1600 by 1000, and of 1280 by 720, with a desktop's
    // frame and title bar: the smallest the panels are made to fit without scrolling. Scaled
    // by 2, a screen of 2560 by 1600 is one of 1280 by 800.
    QTest::newRow("1600x1000 screen") << QSize(1592, 970) << false;
    QTest::newRow("1280x720 screen") << QSize(1272, 690) << false;
    QTest::newRow("1280x720 screen, 1000 cities") << QSize(1272, 690) << true;
    QTest::newRow("1280x720 screen in German") << QSize(1272, 690) << false;
    QTest::newRow("1280x720 screen, 1000 cities in German") << QSize(1272, 690) << true;
}

// At a small window's size, each panel brought forward shows every heading, row, box and
// button whole: no column cut off by its table, no box by its panel.
void PlannerWindowTest::panelsShowEveryColumnAndBoxWhole() {
    QFETCH(QSize, size);
    QFETCH(bool, bLongNames);
    if (bLongNames) {
        // The most cities, with names as long as are shown and the shields and trade that
        // widen the Next Building's columns.
        EmpireDocument document;
        document.empire.bHasShields = document.empire.bHasTrade = true;
        for (std::size_t i = 0; i < kMaxEmpireCities; ++i) {
            EmpireCity city;
            city.nPosNwSe = static_cast<int>(i % 40) * 2;
            city.nPosNeSw = static_cast<int>(i / 40) * 2;
            city.seat = i == 0 ? Seat::Capital : i == 1 ? Seat::ForbiddenPalace : Seat::None;
            city.nShields = city.nTrade = 100 + static_cast<int>(i % 900);
            document.empire.cities.push_back(city);
            document.notes.push_back(
                {"The Great Walled City of the Northern River " + std::to_string(i + 1), {}});
        }
        Open(WriteFile(QStringLiteral("long.csv"),
                       QByteArray::fromStdString(WriteEmpireFile(document))));
        QCOMPARE(Editor().CityCount(), kMaxEmpireCities);
        ClickCell(kMaxEmpireCities - 1, CityTableModel::NameColumn);
    }
    // A window manager keeps the window within the screen, where the screen is smaller.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        size = size.boundedTo(m_pWindow->screen()->availableGeometry().size() - QSize(8, 30));
    m_pWindow->resize(size);
    QTRY_COMPARE(m_pWindow->size(), size);
    QTRY_COMPARE(m_pWindow->Palace()->Sites()->model()->rowCount(),
                 static_cast<int>(Editor().CityCount()) - 1);
    const QList<QDockWidget*> docks = m_pWindow->findChildren<QDockWidget*>();
    for (int i = 2; i < 2 + docks.size(); ++i) {
        auto* pAction = m_pWindow->findChild<QAction*>(QStringLiteral("GoAction%1").arg(i + 1));
        QVERIFY(pAction != nullptr);
        QDockWidget* pPanel = nullptr;
        for (QDockWidget* pDock : docks) {
            if (pAction->text() ==
                ToQString(Words("Go to %1", {pDock->windowTitle().toStdString()})))
                pPanel = pDock;
        }
        QVERIFY2(pPanel != nullptr, qPrintable(pAction->text()));
        Press(static_cast<Qt::Key>(Qt::Key_1 + i), Qt::ControlModifier);
        QTRY_VERIFY2(PartsOutOfSight(pPanel->widget()).isEmpty(),
                     qPrintable(pPanel->windowTitle() + QStringLiteral(": ") +
                                PartsOutOfSight(pPanel->widget()).join(QStringLiteral("; "))));
    }
}

namespace {

// The letter after a lone '&', lower case, or nothing.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The texts that share a mnemonic, or nothing.
QStringList Collisions(const QStringList& texts) {
    std::map<QChar, QStringList> byKey;
    for (const QString& text : texts) {
        if (const QChar key = Mnemonic(text); !key.isNull())
            byKey[key] << text;
    }
    QStringList collisions;
    for (const auto& [key, same] : byKey) {
        if (same.size() > 1)
            collisions << same.join(QStringLiteral(" / "));
    }
    return collisions;
}

void CollectMenus(QMenu* pMenu, QList<QMenu*>& menus) {
    menus << pMenu;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->menu() != nullptr)
            CollectMenus(pAction->menu(), menus);
    }
}

} // namespace

namespace {

// What each English text of the planner's catalogue contexts looks like as shown, its places
// (%1 to %9) filled by anything, where the chosen language writes it otherwise; texts with no
// word of three letters of their own (a "%1 (%2)") are left out, as anything matches them.
QList<QPair<QString, QRegularExpression>> EnglishLeft() {
    QSet<QString> own;
    QList<QString> english;
    for (std::string_view context :
         {std::string_view("planner"), std::string_view("file"), kCorruptionLevelContext,
          kGovernmentContext, kLevelContext, kMapContext, std::string_view("key")}) {
        for (const auto& [text, translation] : TranslationsOf(context)) {
            english << ToQString(text).remove(QLatin1Char('&'));
            own << ToQString(translation).remove(QLatin1Char('&'));
        }
    }
    QList<QPair<QString, QRegularExpression>> patterns;
    const QRegularExpression place(QStringLiteral("%[1-9]"));
    for (const QString& text : english) {
        if (own.contains(text) || !QString(text).remove(place).contains(
                                      QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
            continue;
        QStringList parts;
        for (const QString& part : text.split(place))
            parts << QRegularExpression::escape(part);
        patterns.append({text, QRegularExpression(QRegularExpression::anchoredPattern(
                                   parts.join(QStringLiteral(".+"))))});
    }
    return patterns;
}

// Every text a window shows of itself: titles, captions, list items, headings and cells of its
// tables, tips, and its actions' words. Qt's own parts (a dock's close button) take Qt's
// catalogue, which the program loads as it starts (UsePlayersLanguage), not this test.
void CollectTexts(QWidget* pWindow, QStringList& texts) {
    texts << pWindow->windowTitle();
    for (QWidget* pWidget : pWindow->findChildren<QWidget*>()) {
        if (pWidget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        texts << pWidget->toolTip() << pWidget->statusTip() << pWidget->accessibleName()
              << pWidget->windowTitle();
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
            texts << pLabel->text();
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            texts << pButton->text();
        if (auto* pBox = qobject_cast<QGroupBox*>(pWidget))
            texts << pBox->title();
        if (auto* pList = qobject_cast<QComboBox*>(pWidget)) {
            for (int i = 0; i < pList->count(); ++i)
                texts << pList->itemText(i);
        }
        if (auto* pBar = qobject_cast<QTabBar*>(pWidget)) {
            for (int i = 0; i < pBar->count(); ++i)
                texts << pBar->tabText(i) << pBar->tabToolTip(i);
        }
        if (auto* pText = qobject_cast<QTextBrowser*>(pWidget))
            texts << pText->toPlainText().split(QLatin1Char('\n'));
        if (auto* pView = qobject_cast<QAbstractItemView*>(pWidget); pView && pView->model()) {
            const QAbstractItemModel* pModel = pView->model();
            for (int nColumn = 0; nColumn < pModel->columnCount(); ++nColumn) {
                for (int nRole : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                    texts << pModel->headerData(nColumn, Qt::Horizontal, nRole).toString();
                    for (int nRow = 0; nRow < std::min(pModel->rowCount(), 20); ++nRow)
                        texts << pModel->index(nRow, nColumn).data(nRole).toString();
                }
            }
            for (int nRow = 0; nRow < std::min(pModel->rowCount(), 20); ++nRow)
                texts << pModel->headerData(nRow, Qt::Vertical).toString();
        }
    }
    for (QAction* pAction : pWindow->findChildren<QAction*>())
        texts << pAction->text() << pAction->toolTip() << pAction->statusTip();
}

} // namespace

void PlannerWindowTest::noEnglishIsLeftWhereTheLanguageHasItsOwnWords_data() {
    QTest::addColumn<bool>("unused");
    QTest::newRow("the window in German") << true;
    QTest::newRow("the window in French") << true;
}

// The window in German or French, with the sample open, the help beside it and a file refused
// (its box read), says nothing in an English the language has its own words for.
void PlannerWindowTest::noEnglishIsLeftWhereTheLanguageHasItsOwnWords() {
    const QList<QPair<QString, QRegularExpression>> english = EnglishLeft();
    QVERIFY(english.size() > 300);
    QStringList texts;
    CollectTexts(m_pWindow.get(), texts);
    texts << m_pWindow->statusBar()->currentMessage();
    Press(Qt::Key_F1, {});
    auto* pHelp = m_pWindow->findChild<QDialog*>(QStringLiteral("helpWindow"));
    QVERIFY(pHelp != nullptr);
    QTRY_VERIFY(pHelp->isVisible());
    CollectTexts(pHelp, texts);
    pHelp->close();
    ReturnToTheWindow();
    Open(WriteFile(QStringLiteral("bad.csv"),
                   "name,pos_nwse,pos_nesw,seat\nRome,40,44,capital\nAntium,x,44,\n"));
    for (const SeenBox& box : m_pWatch->TakeBoxes())
        texts << box.text << box.title;
    texts << m_pWindow->statusBar()->currentMessage();
    QVERIFY(texts.size() > 500);
    QStringList left;
    for (QString text : texts) {
        text = text.remove(QLatin1Char('&')).simplified();
        for (const auto& [words, pattern] : english) {
            if (!text.isEmpty() && pattern.match(text).hasMatch())
                left << QStringLiteral("%1 (the English \"%2\")").arg(text, words);
        }
    }
    left.removeDuplicates();
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("; "))));
}

void PlannerWindowTest::mnemonicsDoNotCollide_data() {
    QTest::addColumn<bool>("unused");
    QTest::newRow("the window in English") << true;
    QTest::newRow("the window in German") << true;
    QTest::newRow("the window in French") << true;
}

// Alt and a letter goes to one place, in every language: no two labels, buttons or menu
// titles of the window share a letter, nor two items of one menu.
void PlannerWindowTest::mnemonicsDoNotCollide() {
    QStringList window;
    for (QLabel* pLabel : m_pWindow->findChildren<QLabel*>()) {
        if (pLabel->buddy() != nullptr)
            window << pLabel->text();
    }
    for (QAbstractButton* pButton : m_pWindow->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QToolButton*>(pButton) == nullptr)
            window << pButton->text();
    }
    for (QGroupBox* pBox : m_pWindow->findChildren<QGroupBox*>()) {
        if (true)
            window << pBox->title();
    }
    QList<QMenu*> menus;
    for (QAction* pAction : m_pWindow->menuBar()->actions()) {
        window << pAction->text();
        if (pAction->menu() != nullptr)
            CollectMenus(pAction->menu(), menus);
    }
    QVERIFY2(Collisions(window).isEmpty(),
             qPrintable(Collisions(window).join(QLatin1String("; "))));
    for (QMenu* pMenu : menus) {
        QStringList items;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isVisible())
                items << pAction->text();
        }
        QVERIFY2(Collisions(items).isEmpty(),
                 qPrintable(pMenu->title() + QStringLiteral(": ") +
                            Collisions(items).join(QLatin1String("; "))));
    }
    // Alt and its letter opens the Help menu (Alt+H in English).
    QAction* pHelp = m_pWindow->menuBar()->actions().constLast();
    PressKey(m_pWindow.get(), static_cast<Qt::Key>(Mnemonic(pHelp->text()).toUpper().unicode()),
             Qt::AltModifier);
    QTRY_VERIFY(pHelp->menu()->isVisible());
    PressKey(pHelp->menu(), Qt::Key_Escape);
}

// On the map the arrows move the selected city a step each, north up, each press an edit.
void PlannerWindowTest::arrowKeysMoveTheSelectedCityOnTheMap() {
    const std::size_t nCity = CityNamed(QStringLiteral("Carthago"));
    const EmpireCity before = Editor().GetEmpire().cities[nCity];
    QTest::mouseClick(Map(), Qt::LeftButton, {}, PointOfCity(nCity));
    QCOMPARE(m_pWindow->CurrentCity(), nCity);
    QTRY_COMPARE(QApplication::focusWidget(), Map());
    const QPointF from = Map()->PointOf(before.nPosNwSe, before.nPosNeSw);
    PressKey(Map(), Qt::Key_Right);
    PressKey(Map(), Qt::Key_Up);
    const EmpireCity& after = Editor().GetEmpire().cities[nCity];
    const QPointF to = Map()->PointOf(after.nPosNwSe, after.nPosNeSw);
    QVERIFY(to.x() > from.x() && to.y() < from.y()); // east, then north
    QCOMPARE(Editor().History().UndoCount(), std::size_t{2});
    QCOMPARE(ToQString(Editor().History().UndoText()), QStringLiteral("Move Carthago"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().GetEmpire().cities[nCity].nPosNwSe, before.nPosNwSe + 1);
    QCOMPARE(Editor().GetEmpire().cities[nCity].nPosNeSw, before.nPosNeSw - 1);
}

// After opening, the table has the focus; a save's word goes with the next edit; another
// empire starts the Set Defaults lists over.
void PlannerWindowTest::openingAndSavingLeaveNothingBehind() {
    QCOMPARE(QApplication::focusWidget(), Table());
    SaveAs(m_pFolder->filePath(QStringLiteral("saved.csv")));
    QVERIFY(m_pWindow->statusBar()->currentMessage().startsWith(QStringLiteral("Saved ")));
    EditCell(CityNamed(QStringLiteral("Rome")), CityTableModel::BuildingsColumn,
             QStringLiteral("2"));
    QCOMPARE(m_pWindow->statusBar()->currentMessage(), QString());

    QComboBox* pGovernment = m_pWindow->Settings()->GovernmentList();
    const int nFirst = pGovernment->currentIndex();
    pGovernment->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), pGovernment);
    PressKey(pGovernment, Qt::Key_Down);
    QVERIFY(pGovernment->currentIndex() != nFirst);
    QString asked;
    m_pWatch->Expect(AnswerBox(asked, QMessageBox::Discard));
    Press(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(m_pWatch->AllAnswered());
    QCOMPARE(pGovernment->currentIndex(), nFirst);
    ReturnToTheWindow();
    QTRY_COMPARE(QApplication::focusWidget(), Table());
}

QTEST_MAIN(PlannerWindowTest)
#include "planner_window_test.moc"

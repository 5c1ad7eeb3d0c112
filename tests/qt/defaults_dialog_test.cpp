/*
 * Plays the "Set Defaults" dialog as a user would, with keys and clicks, and checks what closing
 * it does to the main window, the record and the remembered choices. Tests reach the dialog
 * through InDefaultsDialog, which queues their steps, clicks the button and expects the steps to
 * have closed the dialog by the time the click returns. Checks inside the steps concern the open
 * dialog, and those after it what was kept. The remembered choices are globals, so they are set
 * back before each test.
 */
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>

#include "app/varnelle_dlg.h"
#include "model/default_presets.h"
#include "res/resource.h"
#include "tests/qt/window_fixture.h"

class DefaultsDialogTest : public WindowTestBase {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of one that
    // has data.
    void init();
    void cleanup();

    void firstOpeningShowsTheStartingChoices();
    void opensCentredOverTheMainWindow();
    void followsTheMainWindowUntilThePlayerMovesIt();
    void confirmingAtOnceChangesOnlyTheMultiplier();
    void communismDeityHugeFillsTheWindowWithoutCalculating();
    // Qt Test pairs a function ending in _data with the test of the same name and runs that test
    // once for each row.
    void cancelKeepsChoicesAndRecord_data();
    void cancelKeepsChoicesAndRecord();
    void closingReplacesATypedButUnreadValue_data();
    void closingReplacesATypedButUnreadValue();

private:
    // Presses "Set Defaults" and, while the dialog is open, runs the player's steps in it.
    void InDefaultsDialog(const std::function<void(CWidgetDialog*)>& steps);
    // Tabs from OK to a list and moves its selection down by the given number of items.
    static void ChooseDown(CWidgetDialog* pDlg, int nTabs, int nDown);
    static QString Chosen(CWidgetDialog* pDlg, int nId) {
        return pDlg->GetDlgItem<QComboBox>(nId)->currentText();
    }
    // Reads the main window's field, not the dialog's, so it serves for checks after the dialog
    // has closed.
    QString Text(int nId) const { return m_pDlg->GetDlgItem<QLineEdit>(nId)->text(); }
};

void DefaultsDialogTest::init() {
    // Each test is a fresh run of the program: the remembered choices start over.
    g_nGovernmentChoice = Despotism;
    g_nLevelChoice = Regent;
    g_nMapChoice = Standard;
    StartRun();
}

void DefaultsDialogTest::cleanup() {
    FinishRun();
}

// The steps must close the dialog themselves, by a key, a click or close(), whatever else they
// test.
void DefaultsDialogTest::InDefaultsDialog(const std::function<void(CWidgetDialog*)>& steps) {
    // A failed QVERIFY inside the handler returns from the handler alone. This flag lets the outer
    // function notice that the dialog never opened or was not the right one.
    bool bRan = false;
    // The handler is set before the click, because it has to run while the click is still being
    // handled. That also keeps its references to locals valid.
    m_pWatch->WhenDialogOpens([&](QWidget* pModal) {
        auto* pDefaults = qobject_cast<CWidgetDialog*>(pModal);
        QVERIFY(pDefaults != nullptr);
        QCOMPARE(pDefaults->objectName(), QStringLiteral("IDD_DEFAULTS"));
        // Key presses go by focus, so the steps wait until the dialog is the active window.
        QVERIFY(WaitUntilActive(pDefaults));
        bRan = true;
        steps(pDefaults);
        // Whatever the steps did, the dialog must have closed.
        QVERIFY(!pDefaults->isVisible());
    });
    QTest::mouseClick(m_pDlg->GetDlgItem<QPushButton>(IDC_SET_DEFAULTS), Qt::LeftButton);
    QVERIFY(bRan);
}

// Tabs count from whatever has the focus: OK in a dialog just opened, otherwise the list chosen
// last. With nDown at 0 only the focus moves.
void DefaultsDialogTest::ChooseDown(CWidgetDialog* pDlg, int nTabs, int nDown) {
    for (int i = 0; i < nTabs; ++i)
        PressKey(pDlg, Qt::Key_Tab);
    for (int i = 0; i < nDown; ++i)
        PressKey(pDlg, Qt::Key_Down);
}

void DefaultsDialogTest::firstOpeningShowsTheStartingChoices() {
    InDefaultsDialog([this](CWidgetDialog* pDlg) {
        QCOMPARE(pDlg->objectName(), QStringLiteral("IDD_DEFAULTS"));
        QCOMPARE(pDlg->windowTitle(), QStringLiteral("Set Defaults (1.17f)"));
        QCOMPARE(pDlg->parentWidget(), m_pDlg);
        QCOMPARE(Chosen(pDlg, IDC_GOVERNMENT), QStringLiteral("Despotism"));
        QCOMPARE(Chosen(pDlg, IDC_LEVEL), QStringLiteral("Regent"));
        QCOMPARE(Chosen(pDlg, IDC_MAP), QStringLiteral("Standard"));
        // The order of items matters beyond this test, since others pick by counting Down presses:
        // Despotism is item 0 and Communism item 4, four presses apart.
        const std::tuple<int, QString, QStringList> kItems[] = {
            {IDC_GOVERNMENT,
             "Government",
             {"Despotism", "Monarchy", "Republic", "Democracy", "Communism", "Anarchy"}},
            {IDC_LEVEL, "Level", {"Chieftain", "Warlord", "Regent", "Monarch", "Emperor", "Deity"}},
            {IDC_MAP, "Map", {"Tiny", "Small", "Standard", "Large", "Huge"}},
        };
        for (const auto& [nId, name, items] : kItems) {
            auto* pList = pDlg->GetDlgItem<QComboBox>(nId);
            // A screen reader calls each list by its label.
            QCOMPARE(pList->accessibleName(), name);
            const auto labelledBy =
                QAccessible::queryAccessibleInterface(pList)->relations(QAccessible::Label);
            // Exactly one label is required, which also guards the index on the next line.
            QCOMPARE(labelledBy.size(), 1);
            QCOMPARE(labelledBy[0].first->text(QAccessible::Name), name);
            // The loop below walks only the expected items, so an extra one in the list would show
            // up only in this count.
            QCOMPARE(pList->count(), items.size());
            for (int i = 0; i < items.size(); ++i)
                QCOMPARE(pList->itemText(i), items[i]);
        }
        auto* pOk = pDlg->GetDlgItem<QPushButton>(IDOK);
        QVERIFY(pOk->isDefault());
        // Focus can arrive a little after the window turns active, so this check is retried.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pOk));
        PressKey(pDlg, Qt::Key_Escape);
    });
}

// Frames measured as the window manager put them up: the dialog's centred on the main
// window's, and on the screen all the same.
void DefaultsDialogTest::opensCentredOverTheMainWindow() {
    QVERIFY(WaitForFrame(m_pDlg));
    InDefaultsDialog([this](CWidgetDialog* pDlg) {
        QVERIFY(WaitForFrame(pDlg));
        const QRect available = m_pDlg->screen()->availableGeometry();
        // Measures both frames anew at each call, so the retried check sees the windows as they
        // move. An empty text means the placement is right.
        const auto fault = [&] {
            return PlacementFault(FrameOf(pDlg), FrameOf(m_pDlg), available);
        };
        QTRY_VERIFY2(fault().isEmpty(), qPrintable(fault()));
        PressKey(pDlg, Qt::Key_Escape);
    });
}

// The main window may still be settling when the dialog opens over it, on a busy machine:
// the dialog follows it, as long as the player leaves the dialog where it was put.
void DefaultsDialogTest::followsTheMainWindowUntilThePlayerMovesIt() {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QSKIP("no window manager moves the windows");
    QVERIFY(WaitForFrame(m_pDlg));
    InDefaultsDialog([this](CWidgetDialog* pDlg) {
        QVERIFY(WaitForFrame(pDlg));
        const QRect available = m_pDlg->screen()->availableGeometry();
        const auto fault = [&] {
            return PlacementFault(FrameOf(pDlg), FrameOf(m_pDlg), available);
        };
        QTRY_VERIFY2(fault().isEmpty(), qPrintable(fault()));
        // The dialog is asked to its new place as soon as the main window is seen to move.
        ReportedPosition dialogReported(pDlg);
        // The reporter above is made before this move so that it is already listening when the
        // dialog follows.
        QVERIFY(MoveThroughTheWindowManager(m_pDlg, QPoint(-24, -15)));
        // Not retried: once the main window's move is seen, the dialog's new place must already
        // have been asked for.
        QVERIFY2(fault().isEmpty(), qPrintable(fault()));
        // Waits until the dialog is reported where it was asked to go, so that this move is over
        // before the player's own begins.
        QVERIFY(dialogReported.WaitUntilAt(pDlg->windowHandle()->position()));

        // This stands for the player dragging the dialog, and from here on it must no longer
        // follow.
        QVERIFY(MoveThroughTheWindowManager(pDlg, QPoint(30, 21)));
        const QRect moved = FrameOf(pDlg);
        // Takes the main window back by the same 24 and 15 pixels. A dialog still following would
        // shift too and fail the comparison below.
        QVERIFY(MoveThroughTheWindowManager(m_pDlg, QPoint(24, 15)));
        QCOMPARE(FrameOf(pDlg), moved);
        PressKey(pDlg, Qt::Key_Escape);
    });
}

void DefaultsDialogTest::confirmingAtOnceChangesOnlyTheMultiplier() {
    InDefaultsDialog([](CWidgetDialog* pDlg) { PressKey(pDlg, Qt::Key_Return); });
    // The whole record is compared, so each field not set here must still hold its default value.
    CCorruptionRecord expected;
    expected.m_nMultip = 90;
    expected.m_nTotalCorruption = 3;
    expected.m_nDistanceCorruption = 3;
    QCOMPARE(Record(), expected);
    QCOMPARE(Text(IDC_MULTIP), QStringLiteral("90"));
    QCOMPARE(Text(IDC_RESULT_TOTAL), QStringLiteral("3"));
}

void DefaultsDialogTest::communismDeityHugeFillsTheWindowWithoutCalculating() {
    InDefaultsDialog([](CWidgetDialog* pDlg) {
        // Down presses are differences between item positions: Despotism 0 to Communism 4, Regent
        // 2 to Deity 5, Standard 2 to Huge 4.
        ChooseDown(pDlg, 2, 4); // OK, Cancel, then Government: Despotism to Communism
        ChooseDown(pDlg, 1, 3); // Level: Regent to Deity
        ChooseDown(pDlg, 1, 2); // Map: Standard to Huge
        // Checks the last list before confirming, where a miscounted Tab would show.
        QCOMPARE(Chosen(pDlg, IDC_MAP), QStringLiteral("Huge"));
        PressKey(pDlg, Qt::Key_Return);
    });
    QCOMPARE(Text(IDC_MAP_WIDTH), QStringLiteral("160"));
    QCOMPARE(Text(IDC_MAP_HEIGHT), QStringLiteral("160"));
    QCOMPARE(Text(IDC_OPTIMAL), QStringLiteral("32"));
    QCOMPARE(Text(IDC_MULTIP), QStringLiteral("70"));
    QCOMPARE(m_pDlg->GetDlgItem<QComboBox>(IDC_GOV_CORRUPTION)->currentText(),
             QStringLiteral("Communal"));
    // The inputs are new but the results are still those from before the dialog, so confirming has
    // not calculated.
    QCOMPARE(Text(IDC_RESULT_TOTAL), QStringLiteral("3"));
    QCOMPARE(Text(IDC_RESULT_DISTANCE), QStringLiteral("3"));
    QCOMPARE(Text(IDC_RESULT_CITIES), QStringLiteral("0"));
    QCOMPARE(g_nGovernmentChoice, Communism);
    QCOMPARE(g_nLevelChoice, Deity);
    QCOMPARE(g_nMapChoice, Huge);

    QTest::mouseClick(m_pDlg->GetDlgItem<QPushButton>(IDC_CALCULATE), Qt::LeftButton);
    // Only the click on Calculate takes both results from 3 to 30.
    QCOMPARE(Text(IDC_RESULT_TOTAL), QStringLiteral("30"));
    QCOMPARE(Text(IDC_RESULT_DISTANCE), QStringLiteral("30"));

    // Reopening shows the choices just confirmed.
    InDefaultsDialog([](CWidgetDialog* pDlg) {
        QCOMPARE(Chosen(pDlg, IDC_GOVERNMENT), QStringLiteral("Communism"));
        QCOMPARE(Chosen(pDlg, IDC_LEVEL), QStringLiteral("Deity"));
        QCOMPARE(Chosen(pDlg, IDC_MAP), QStringLiteral("Huge"));
        PressKey(pDlg, Qt::Key_Escape);
    });
}

void DefaultsDialogTest::cancelKeepsChoicesAndRecord_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Cancel clicked") << "click";
    QTest::newRow("Enter on Cancel") << "enter";
    QTest::newRow("close box") << "close";
}

void DefaultsDialogTest::cancelKeepsChoicesAndRecord() {
    QFETCH(QString, how);
    // A copy, so it keeps the values from before the dialog.
    const CCorruptionRecord before = Record();
    InDefaultsDialog([&](CWidgetDialog* pDlg) {
        // Something must differ from the remembered choices, or cancelling would have nothing to
        // discard.
        ChooseDown(pDlg, 2, 1); // Government: Monarchy
        // Puts the focus on Cancel for the row that presses Enter: there Enter must cancel,
        // although OK is the default button.
        ChooseDown(pDlg, 4, 0); // Level, Map, OK, then Cancel
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("IDCANCEL"));
        if (how == "esc")
            PressKey(pDlg, Qt::Key_Escape);
        else if (how == "click")
            QTest::mouseClick(pDlg->GetDlgItem<QPushButton>(IDCANCEL), Qt::LeftButton);
        else if (how == "enter")
            PressKey(pDlg, Qt::Key_Return);
        else
            pDlg->close();
    });
    QCOMPARE(Record(), before);
    QCOMPARE(g_nGovernmentChoice, Despotism);
    QCOMPARE(g_nLevelChoice, Regent);
    QCOMPARE(g_nMapChoice, Standard);
}

void DefaultsDialogTest::closingReplacesATypedButUnreadValue_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("OK") << Qt::Key_Return;
    QTest::newRow("Cancel") << Qt::Key_Escape;
}

// The 5 is typed but neither calculated nor left with Tab, so the record still holds 0. Closing
// the dialog by OK or by Cancel writes the record's value back over it.
void DefaultsDialogTest::closingReplacesATypedButUnreadValue() {
    QFETCH(Qt::Key, key);
    auto* pBuildings = m_pDlg->GetDlgItem<QLineEdit>(IDC_NUM_BLDGS);
    SelectAllIn(pBuildings);
    TypeText(m_pDlg, "5");
    QCOMPARE(pBuildings->text(), QStringLiteral("5"));
    InDefaultsDialog([key](CWidgetDialog* pDlg) { PressKey(pDlg, key); });
    QCOMPARE(pBuildings->text(), QStringLiteral("0"));
    QCOMPARE(Record().m_nNumBldgs, 0);
}

// Supplies main with a QApplication. The include after it brings in the code moc makes for a
// Q_OBJECT class declared in a .cpp file, without which the test would not link.
QTEST_MAIN(DefaultsDialogTest)
#include "defaults_dialog_test.moc"

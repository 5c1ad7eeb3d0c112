/*
 * Drives the calculator's main window with keys, mouse and clipboard, then checks what it shows,
 * what it stores and what it prompts. A run is started before each test function or data row and
 * finished after it, so a test begins from the initial record. What the boxes show and what the
 * record holds are separate: typed text reaches the record only when the window reads its boxes,
 * so many tests look at both. Message boxes are collected by a watcher while a step runs and are
 * checked after it.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <limits>
#include <memory>

#include "app/varnelle_dlg.h"
#include "model/corruption_computation.h"
#include "qt/qt_text.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"
#include "tests/qt/window_fixture.h"

// Qt Test runs the private slots as tests, apart from init and cleanup, which it calls around each
// one. A slot ending in _data fills the table for the test of the same name, which then runs once
// for each row.
class MainWindowTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheInitialRecordAndResults();
    void isAFixedWindowWithAGlobeIcon();
    void opensCentredOnTheScreen();
    void calculates_data();
    void calculates();
    void emptiedBoxRevertsAndLaterStepsAreNotRead();
    void outOfRangeValueIsStoredAndSelected();
    void hugeNumberSaturatesIntoTheRangePrompt();
    void boxesShowTheBeginningOfLongNumbers();
    void groupFramesTouchNoControl();
    void widthDrivesHeightAsThePlayerTypes();
    void emptiedWidthRevertsBoth();
    void zeroWidthIsStoredInBoth();
    void heightAloneLeavesTheWidth();
    void widthChangeReadsEveryBoxFirst();
    void closesWithoutAQuestion_data();
    void closesWithoutAQuestion();
    void resultBoxesAreGreyAndSkippedByTab();
    void tabFollowsTheTemplateOrder();
    void enterAndSpacePressAFocusedButton();
    void digitBoxesRefuseOtherCharacters();
    void labelsNameTheirBoxes();
    void boxesHaveAccessibleNames_data();
    void boxesHaveAccessibleNames();
    void helpKeyChangesNothing();
    void controlsExplainThemselvesOnHover();

private:
    template <typename T> T* Item(int nId) const { return m_pDlg->GetDlgItem<T>(nId); }
    QLineEdit* Edit(int nId) const { return Item<QLineEdit>(nId); }
    // The characters are sent by way of the window, so the box has to hold the focus. Its old text
    // is selected first, so that the new text replaces it instead of being added to it.
    void TypeInto(int nId, const QString& text) {
        SelectAllIn(Edit(nId));
        TypeText(m_pDlg, text);
    }
    // Checks the one message box the last step brought up.
    void ExpectOneBox(const QString& text);
};

void MainWindowTest::init() {
    StartRun();
}

void MainWindowTest::cleanup() {
    FinishRun();
}

// Takes the boxes from the watcher, so a later call sees only newer ones. A failed check inside
// CheckOnePrompt returns from that helper alone; without the test for failure, boxes[0] could be
// read from an empty list.
void MainWindowTest::ExpectOneBox(const QString& text) {
    const QList<SeenBox> boxes = m_pWatch->TakeBoxes();
    CheckOnePrompt(boxes, text);
    if (!QTest::currentTestFailed())
        QCOMPARE(boxes[0].pParent, m_pDlg);
}

// The results are already filled in before any command is given: a total of 3, all of it from
// distance.
void MainWindowTest::startsWithTheInitialRecordAndResults() {
    const std::pair<int, const char*> kTexts[] = {
        {IDC_DIST_NWSE, "0"},     {IDC_DIST_NESW, "0"},       {IDC_MAP_WIDTH, "100"},
        {IDC_MAP_HEIGHT, "100"},  {IDC_NUM_BLDGS, "0"},       {IDC_TOTAL_CITIES, "1"},
        {IDC_CLOSER_CITIES, "0"}, {IDC_OPTIMAL, "16"},        {IDC_MULTIP, "85"},
        {IDC_RESULT_TOTAL, "3"},  {IDC_RESULT_DISTANCE, "3"}, {IDC_RESULT_CITIES, "0"},
    };
    for (const auto& [nId, text] : kTexts)
        QCOMPARE(Edit(nId)->text(), QString::fromLatin1(text));
    auto* pList = Item<QComboBox>(IDC_GOV_CORRUPTION);
    QCOMPARE(pList->currentText(), QStringLiteral("Rampant"));
    const QStringList kLevels = {"Rampant", "Problematic", "Nuisance",
                                 "Minimal", "Communal",    "Catastrophic"};
    // The order counts as well as the words, for an item's index stands for its level: the
    // language tests look items up with the level constants.
    for (int i = 0; i < kLevels.size(); ++i)
        QCOMPARE(pList->itemText(i), kLevels[i]);
    for (int nId : {IDC_CONNECTED, IDC_WLTK, IDC_COMMERCIAL, IDC_FORBIDDEN_PALACE})
        QVERIFY(!Item<QCheckBox>(nId)->isChecked());
    // The focus arrives with the window's activation, which the desktop may deliver late, so it is
    // waited for.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pList));
}

void MainWindowTest::isAFixedWindowWithAGlobeIcon() {
    QCOMPARE(m_pDlg->objectName(), QStringLiteral("IDD_VARNELLE_DIALOG"));
    QCOMPARE(m_pDlg->windowTitle(), QStringLiteral("Varnelle"));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    QCOMPARE(m_pDlg->minimumSize(), m_pDlg->maximumSize());
    const Qt::WindowFlags flags = m_pDlg->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Qt::Dialog contains the Qt::Window bit, so testing that bit alone would accept a dialog too.
    // Comparing the whole masked type tells the two apart.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    const QList<QSize> sizes = m_pDlg->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

// The frame, title bar included, as the window manager put it up: centred on the screen's
// available area, or at its top where the window is taller than that.
void MainWindowTest::opensCentredOnTheScreen() {
    QVERIFY(WaitForFrame(m_pDlg));
    const QRect available = m_pDlg->screen()->availableGeometry();
    // The window manager may still move the frame after it first appears, so the position is asked
    // for again until no fault is reported. The second call only words the failure.
    QTRY_VERIFY2(PlacementFault(FrameOf(m_pDlg), available, available).isEmpty(),
                 qPrintable(PlacementFault(FrameOf(m_pDlg), available, available)));
}

// The ids are cast so that each value has exactly the type of the int column, which Qt checks as
// the row is filled.
void MainWindowTest::calculates_data() {
    QTest::addColumn<int>("nFrom");
    QTest::newRow("Calculate button") << int(IDC_CALCULATE);
    QTest::newRow("Enter in a box") << int(IDC_CLOSER_CITIES);
    QTest::newRow("Enter in the list") << int(IDC_GOV_CORRUPTION);
    QTest::newRow("Enter on a check box") << int(IDC_WLTK);
}

// Distances 4 and 2 with 10 closer cities: 56 / 18 / 38, however the command is given.
void MainWindowTest::calculates() {
    QFETCH(int, nFrom);
    TypeInto(IDC_DIST_NWSE, "4");
    TypeInto(IDC_DIST_NESW, "2");
    TypeInto(IDC_CLOSER_CITIES, "10");
    // Typing alone calculates nothing: the total is still the one from the start.
    QCOMPARE(Edit(IDC_RESULT_TOTAL)->text(), QStringLiteral("3"));

    if (nFrom == IDC_CALCULATE) {
        QTest::mouseClick(Item<QPushButton>(IDC_CALCULATE), Qt::LeftButton);
    } else {
        QWidget* pFrom = m_pDlg->GetDlgItem(nFrom);
        // The closer cities box was typed in last and has the focus already; the list and the
        // check box must be given it before Enter is pressed.
        if (nFrom != IDC_CLOSER_CITIES) {
            pFrom->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), pFrom);
        }
        PressKey(m_pDlg, Qt::Key_Return);
    }
    // The total is the sum of its two parts: 18 for distance and 38 for the number of cities.
    QCOMPARE(Edit(IDC_RESULT_TOTAL)->text(), QStringLiteral("56"));
    QCOMPARE(Edit(IDC_RESULT_DISTANCE)->text(), QStringLiteral("18"));
    QCOMPARE(Edit(IDC_RESULT_CITIES)->text(), QStringLiteral("38"));
    QVERIFY(m_pDlg->isVisible());
    // Enter on a check box gives the Calculate command and must not tick the box as well.
    QVERIFY(!Item<QCheckBox>(IDC_WLTK)->isChecked());
}

// An emptied box goes back to its stored value, and reading stops there, but the calculation still
// runs on what the record then holds.
void MainWindowTest::emptiedBoxRevertsAndLaterStepsAreNotRead() {
    TypeInto(IDC_DIST_NWSE, "4");
    TypeInto(IDC_CLOSER_CITIES, "7");
    QTest::mouseClick(Item<QPushButton>(IDC_CALCULATE), Qt::LeftButton);
    // The 7 has to be in the record before the box is emptied, since that is the value it goes
    // back to.
    QCOMPARE(Record().m_nCloserCities, 7);

    SelectAllIn(Edit(IDC_CLOSER_CITIES));
    PressKey(m_pDlg, Qt::Key_Delete);
    TypeInto(IDC_DIST_NWSE, "10");
    QTest::mouseClick(Item<QCheckBox>(IDC_FORBIDDEN_PALACE), Qt::LeftButton);
    QVERIFY(Item<QCheckBox>(IDC_FORBIDDEN_PALACE)->isChecked());
    QTest::mouseClick(Item<QPushButton>(IDC_CALCULATE), Qt::LeftButton);

    ExpectOneBox("Please enter an integer.");
    QTRY_COMPARE(QApplication::focusWidget(), Edit(IDC_CLOSER_CITIES));
    QCOMPARE(Edit(IDC_CLOSER_CITIES)->text(), QStringLiteral("7"));
    // The check box is read after the emptied one, so the tick never reached the record, and
    // showing the record again cleared it.
    QVERIFY(!Item<QCheckBox>(IDC_FORBIDDEN_PALACE)->isChecked());
    // The distance before the failing box was read; the calculation used the stored 7.
    CCorruptionRecord expected;
    // Only the two values that were read are set; the rest stay at their defaults, the forbidden
    // palace among them. The model's own Calculate fills in the results, so the test does not
    // repeat the formula.
    expected.m_nDistNwSe = 10;
    expected.m_nCloserCities = 7;
    ::Calculate(expected);
    QCOMPARE(Record(), expected);
    QCOMPARE(Edit(IDC_RESULT_TOTAL)->text(), QString::number(expected.m_nTotalCorruption));
}

// Unlike an emptied box, a number out of range is kept: 1200 goes into the record and stays in the
// box, selected so that the player can type over it.
void MainWindowTest::outOfRangeValueIsStoredAndSelected() {
    TypeInto(IDC_DIST_NWSE, "4");
    TypeInto(IDC_CLOSER_CITIES, "1200");
    TypeInto(IDC_OPTIMAL, "20");
    PressKey(m_pDlg, Qt::Key_Return);

    ExpectOneBox("Please enter an integer between 0 and 1000.");
    QLineEdit* pCloser = Edit(IDC_CLOSER_CITIES);
    QTRY_COMPARE(QApplication::focusWidget(), pCloser);
    QCOMPARE(pCloser->text(), QStringLiteral("1200"));
    QCOMPARE(pCloser->selectedText(), QStringLiteral("1200"));
    QCOMPARE(Record().m_nDistNwSe, 4);
    QCOMPARE(Record().m_nCloserCities, 1200);
    // Optimal is read after the closer cities, although Tab reaches it earlier. Reading stopped
    // before it, so the typed 20 is lost and the stored 16 is shown again.
    QCOMPARE(Record().m_nOptimalCities, 16);
    QCOMPARE(Edit(IDC_OPTIMAL)->text(), QStringLiteral("16"));
}

// 99999999999 does not fit an int. It becomes the largest one, 2147483647, instead of wrapping
// round to a number that might pass the range check.
void MainWindowTest::hugeNumberSaturatesIntoTheRangePrompt() {
    SelectAllIn(Edit(IDC_CLOSER_CITIES));
    QApplication::clipboard()->setText(QStringLiteral("99999999999"));
    PressKey(m_pDlg, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit(IDC_CLOSER_CITIES)->text(), QStringLiteral("99999999999"));
    QTest::mouseClick(Item<QPushButton>(IDC_CALCULATE), Qt::LeftButton);

    ExpectOneBox("Please enter an integer between 0 and 1000.");
    QCOMPARE(Record().m_nCloserCities, std::numeric_limits<int>::max());
    QCOMPARE(Edit(IDC_CLOSER_CITIES)->text(), QStringLiteral("2147483647"));
    // The calculation runs even on the refused number, and the total comes out as 95 and no
    // larger.
    QCOMPARE(Edit(IDC_RESULT_TOTAL)->text(), QStringLiteral("95"));
}

// The first and one past the last character that a box shows, as it paints itself.
static std::pair<int, int> ShownCharacters(QLineEdit* pEdit) {
    (void)pEdit->grab(); // a box scrolls to its caret as it paints
    const int nMiddle = pEdit->height() / 2;
    // A point beyond the last character gives the text's length, so a box that shows "14" whole
    // returns 0 and 2.
    return {pEdit->cursorPositionAt(QPoint(0, nMiddle)),
            pEdit->cursorPositionAt(QPoint(pEdit->width() - 1, nMiddle))};
}

// A distance too large saturates, and so does the distance result: each box shows the
// number's first digits, never a tail that reads as another number; numbers that fit are
// shown whole again afterwards.
void MainWindowTest::boxesShowTheBeginningOfLongNumbers() {
    TypeInto(IDC_DIST_NWSE, "99999999999");
    PressKey(m_pDlg, Qt::Key_Return);
    ExpectOneBox("Please enter an integer between 0 and 1000.");
    const QString kLargest = QString::number(std::numeric_limits<int>::max());
    QCOMPARE(Edit(IDC_DIST_NWSE)->text(), kLargest);
    QCOMPARE(Edit(IDC_RESULT_DISTANCE)->text(), kLargest);
    const QList<QLineEdit*> boxes = m_pDlg->findChildren<QLineEdit*>();
    for (QLineEdit* pEdit : boxes) {
        // Only the first position is checked here, since a ten-digit number may not fit its box
        // and its end may rightly be out of sight.
        QVERIFY2(ShownCharacters(pEdit).first == 0,
                 qPrintable(pEdit->objectName() + QStringLiteral(" hides the start of ") +
                            pEdit->text()));
    }
    // The refused entry stays selected, to be typed over.
    QCOMPARE(Edit(IDC_DIST_NWSE)->selectedText(), kLargest);

    TypeInto(IDC_DIST_NWSE, "4");
    PressKey(m_pDlg, Qt::Key_Return);
    QCOMPARE(Edit(IDC_RESULT_DISTANCE)->text(), QStringLiteral("14"));
    for (QLineEdit* pEdit : boxes) {
        // Both ends are compared now: position 0 at the left edge and the text's length at the
        // right one mean that no character is cut off.
        const auto shown = std::pair<int, int>(0, static_cast<int>(pEdit->text().size()));
        QVERIFY2(ShownCharacters(pEdit) == shown,
                 qPrintable(pEdit->objectName() + QStringLiteral(" clips ") + pEdit->text()));
    }
}

// A group box drawn alone shows only its frame and its title; where a control of the
// window lies, a pixel around it included, it must show nothing but its background.
void MainWindowTest::groupFramesTouchNoControl() {
    const QList<QGroupBox*> groups = m_pDlg->findChildren<QGroupBox*>();
    const QList<QWidget*> controls = m_pDlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Without a group box the loops below would check nothing and the test would pass.
    QVERIFY(!groups.isEmpty());
    for (QGroupBox* pGroup : groups) {
        const QImage picture = pGroup->grab().toImage();
        // The picture is in device pixels and the geometries are in Qt's logical ones, so on a
        // scaled screen the rectangles must be multiplied by this ratio.
        const qreal ratio = picture.devicePixelRatio();
        // The middle of a group lies away from its frame and title, so its colour serves as the
        // background.
        const QRgb background = picture.pixel(picture.width() / 2, picture.height() / 2);
        for (QWidget* pControl : controls) {
            // A group box compared with itself would always meet its own frame.
            if (qobject_cast<QGroupBox*>(pControl) != nullptr)
                continue;
            const QRectF around =
                pControl->geometry().translated(-pGroup->pos()).adjusted(-1, -1, 1, 1);
            // Rounded outwards so that no partly covered pixel is missed: at a ratio of 1.5, a
            // control at x 10 and 20 wide spans 9 to 31 with its margin, or 13.5 to 46.5, so
            // columns 13 to 46 are looked at. Cut to the picture, a control away from the group
            // leaves an empty rectangle, and the loops do not run.
            const QRect pixels =
                QRectF(around.topLeft() * ratio, around.size() * ratio).toAlignedRect() &
                picture.rect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    // A control without an object name is reported by its text instead.
                    QVERIFY2(
                        picture.pixel(x, y) == background,
                        qPrintable(QStringLiteral("\"%1\" touches %2 \"%3\"")
                                       .arg(pGroup->title(), pControl->metaObject()->className(),
                                            pControl->objectName().isEmpty()
                                                ? pControl->property("text").toString()
                                                : pControl->objectName())));
                }
            }
        }
    }
}

// The height follows at each keystroke, not when the player leaves the box, so it passes through 8
// on the way to 80.
void MainWindowTest::widthDrivesHeightAsThePlayerTypes() {
    SelectAllIn(Edit(IDC_MAP_WIDTH));
    TypeText(m_pDlg, "8");
    QCOMPARE(Edit(IDC_MAP_WIDTH)->text(), QStringLiteral("8"));
    QCOMPARE(Edit(IDC_MAP_HEIGHT)->text(), QStringLiteral("8"));
    TypeText(m_pDlg, "0");
    QCOMPARE(Edit(IDC_MAP_WIDTH)->text(), QStringLiteral("80"));
    QCOMPARE(Edit(IDC_MAP_HEIGHT)->text(), QStringLiteral("80"));
    // The caret stays where the player left it, and nothing was calculated.
    QCOMPARE(Edit(IDC_MAP_WIDTH)->cursorPosition(), 2);
    QCOMPARE(Edit(IDC_RESULT_TOTAL)->text(), QStringLiteral("3"));
    // No command was given, yet the height is in the record: a change of width reads the window by
    // itself.
    QCOMPARE(Record().m_nMapHeight, 80);
}

// Emptying the width prompts at once, without Calculate. The stored width of 100 returns and is
// shown as the height too, so the 90 typed there is lost.
void MainWindowTest::emptiedWidthRevertsBoth() {
    TypeInto(IDC_MAP_HEIGHT, "90");
    SelectAllIn(Edit(IDC_MAP_WIDTH));
    PressKey(m_pDlg, Qt::Key_Backspace);

    ExpectOneBox("Please enter an integer.");
    QTRY_COMPARE(QApplication::focusWidget(), Edit(IDC_MAP_WIDTH));
    QCOMPARE(Edit(IDC_MAP_WIDTH)->text(), QStringLiteral("100"));
    QCOMPARE(Edit(IDC_MAP_HEIGHT)->text(), QStringLiteral("100"));
}

// The smallest width allowed is 1. The 0 is refused but kept, as other numbers out of range are,
// and the height takes it too.
void MainWindowTest::zeroWidthIsStoredInBoth() {
    TypeInto(IDC_MAP_WIDTH, "0");

    ExpectOneBox("Please enter an integer between 1 and 1000.");
    QCOMPARE(Edit(IDC_MAP_WIDTH)->text(), QStringLiteral("0"));
    QCOMPARE(Edit(IDC_MAP_HEIGHT)->text(), QStringLiteral("0"));
    QCOMPARE(Record().m_nMapWidth, 0);
    QCOMPARE(Record().m_nMapHeight, 0);
}

// The link goes one way: a typed height is kept as it is, and Calculate stores 100 by 70.
void MainWindowTest::heightAloneLeavesTheWidth() {
    TypeInto(IDC_MAP_HEIGHT, "70");
    QCOMPARE(Edit(IDC_MAP_WIDTH)->text(), QStringLiteral("100"));
    QTest::mouseClick(Item<QPushButton>(IDC_CALCULATE), Qt::LeftButton);
    QCOMPARE(Record().m_nMapWidth, 100);
    QCOMPARE(Record().m_nMapHeight, 70);
}

void MainWindowTest::widthChangeReadsEveryBoxFirst() {
    SelectAllIn(Edit(IDC_CLOSER_CITIES));
    PressKey(m_pDlg, Qt::Key_Delete);
    // One digit is enough: it already brings up the prompt, which moves the focus to the emptied
    // box, where a second digit would land.
    TypeInto(IDC_MAP_WIDTH, "6");

    ExpectOneBox("Please enter an integer.");
    QTRY_COMPARE(QApplication::focusWidget(), Edit(IDC_CLOSER_CITIES));
    QCOMPARE(Edit(IDC_CLOSER_CITIES)->text(), QStringLiteral("0"));
    // The prompt was about another box, and the height still followed the new width.
    QCOMPARE(Edit(IDC_MAP_HEIGHT)->text(), QStringLiteral("6"));
}

void MainWindowTest::closesWithoutAQuestion_data() {
    QTest::addColumn<bool>("bEscape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

// An emptied box and a multiplier of 500 are left behind on purpose, as entries that might bring
// up a prompt if closing read the boxes.
void MainWindowTest::closesWithoutAQuestion() {
    QFETCH(bool, bEscape);
    SelectAllIn(Edit(IDC_CLOSER_CITIES));
    PressKey(m_pDlg, Qt::Key_Delete);
    TypeInto(IDC_MULTIP, "500");
    // The spy must be connected before the window closes. Both ways out have to end in exactly one
    // rejection.
    QSignalSpy rejected(m_pDlg, &QDialog::rejected);
    if (bEscape)
        PressKey(m_pDlg, Qt::Key_Escape);
    else
        m_pDlg->close();
    QCOMPARE(rejected.size(), 1);
    QVERIFY(!m_pDlg->isVisible());
    // The 500 was dropped, and the record keeps the multiplier it started with.
    QCOMPARE(Record().m_nMultip, 85);
}

// A disabled box takes no focus from a click. That Tab passes it by follows from the order checked
// in the next test, which names no result box.
void MainWindowTest::resultBoxesAreGreyAndSkippedByTab() {
    for (int nId : {IDC_RESULT_TOTAL, IDC_RESULT_DISTANCE, IDC_RESULT_CITIES}) {
        QLineEdit* pResult = Edit(nId);
        QVERIFY(!pResult->isEnabled());
        QTest::mouseClick(pResult, Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != pResult);
    }
}

void MainWindowTest::tabFollowsTheTemplateOrder() {
    // A full circle: the focus starts on the list, and the sixteenth Tab comes back to it.
    const QStringList kOrder = {
        "IDC_DIST_NWSE",    "IDC_DIST_NESW",  "IDC_MAP_WIDTH",        "IDC_MAP_HEIGHT",
        "IDC_NUM_BLDGS",    "IDC_OPTIMAL",    "IDC_MULTIP",           "IDC_CONNECTED",
        "IDC_TOTAL_CITIES", "IDC_WLTK",       "IDC_CALCULATE",        "IDC_CLOSER_CITIES",
        "IDC_SET_DEFAULTS", "IDC_COMMERCIAL", "IDC_FORBIDDEN_PALACE", "IDC_GOV_CORRUPTION",
    };
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("IDC_GOV_CORRUPTION"));
    for (const QString& name : kOrder) {
        PressKey(m_pDlg, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

// A push button in a QDialog is autoDefault unless told otherwise and would become the default
// button on taking the focus. These buttons must not, yet Enter and Space still have to press the
// one that has the focus.
void MainWindowTest::enterAndSpacePressAFocusedButton() {
    auto* pCalculate = Item<QPushButton>(IDC_CALCULATE);
    QVERIFY(!pCalculate->isDefault());
    QVERIFY(!pCalculate->autoDefault());
    QSignalSpy calculated(pCalculate, &QPushButton::clicked);
    pCalculate->setFocus(Qt::TabFocusReason);
    PressKey(m_pDlg, Qt::Key_Return);
    PressKey(m_pDlg, Qt::Key_Space);
    // One click from each key: Enter must not press the button and give the window's command as
    // well.
    QCOMPARE(calculated.size(), 2);
    QVERIFY(!pCalculate->isDefault());

    // Enter on Set Defaults opens that dialog, not a calculation.
    bool bOpened = false;
    // Set before the key is pressed, because a modal dialog keeps PressKey from returning until it
    // closes; the Escape sent from here closes it.
    m_pWatch->WhenDialogOpens([&](QWidget* pDialog) {
        bOpened = pDialog->objectName() == QStringLiteral("IDD_DEFAULTS");
        PressKey(pDialog, Qt::Key_Escape);
    });
    Item<QPushButton>(IDC_SET_DEFAULTS)->setFocus(Qt::TabFocusReason);
    PressKey(m_pDlg, Qt::Key_Return);
    QVERIFY(bOpened);
    // Still the two clicks from before, so Enter went to Set Defaults alone.
    QCOMPARE(calculated.size(), 2);
}

// Typed characters are judged one by one, so "a-1 2.x" leaves 12. A paste is taken whole or not at
// all: "3b" adds nothing, not even its 3, while "34" goes in at the caret and gives 1234.
void MainWindowTest::digitBoxesRefuseOtherCharacters() {
    SelectAllIn(Edit(IDC_NUM_BLDGS));
    TypeText(m_pDlg, "a-1 2.x");
    QCOMPARE(Edit(IDC_NUM_BLDGS)->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("3b"));
    PressKey(m_pDlg, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit(IDC_NUM_BLDGS)->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("34"));
    PressKey(m_pDlg, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit(IDC_NUM_BLDGS)->text(), QStringLiteral("1234"));
}

// A label's buddy is the control it names; the accessible names and the tips on hover depend on
// the same link.
void MainWindowTest::labelsNameTheirBoxes() {
    const std::pair<const char*, int> kBuddies[] = {
        {"Gov. Corruption", IDC_GOV_CORRUPTION},
        {"NW-SE", IDC_DIST_NWSE},
        {"NE-SW", IDC_DIST_NESW},
        {"Num Bldgs", IDC_NUM_BLDGS},
        {"Optimal", IDC_OPTIMAL},
        {"% Multip", IDC_MULTIP},
        {"Closer", IDC_CLOSER_CITIES},
        {"Distance", IDC_RESULT_DISTANCE},
        {"Cities", IDC_RESULT_CITIES},
    };
    const QList<QLabel*> labels = m_pDlg->findChildren<QLabel*>();
    for (const auto& [text, nId] : kBuddies) {
        // Finds the first label with this text, which is enough only for captions that occur once;
        // "Total" occurs twice and is checked separately below.
        auto it = std::find_if(labels.begin(), labels.end(),
                               [&](QLabel* pLabel) { return pLabel->text() == text; });
        QVERIFY2(it != labels.end(), text);
        QCOMPARE((*it)->buddy(), m_pDlg->GetDlgItem(nId));
    }
    // The two "Total" labels name the cities count and the total corruption.
    QList<QWidget*> totals;
    for (QLabel* pLabel : labels) {
        if (pLabel->text() == QStringLiteral("Total"))
            totals.append(pLabel->buddy());
    }
    QCOMPARE(totals.size(), 2);
    // Which of the two labels comes first does not matter, only that each box is named by one.
    QVERIFY(totals.contains(m_pDlg->GetDlgItem(IDC_TOTAL_CITIES)));
    QVERIFY(totals.contains(m_pDlg->GetDlgItem(IDC_RESULT_TOTAL)));
}

// The two map boxes have no label of their own, so their names are given directly and no label
// relation is expected. The level list stands in no group, so its description is empty.
void MainWindowTest::boxesHaveAccessibleNames_data() {
    QTest::addColumn<int>("nId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bLabelled");
    QTest::addColumn<QString>("description");
    const QString distance = QStringLiteral("Distance from Capital (or FP)");
    const QString map = QStringLiteral("Map Size");
    const QString anti = QStringLiteral("Anti-corruption");
    const QString cities = QStringLiteral("Number of Cities");
    const QString results = QStringLiteral("Corruption (%)");
    // Keeps the values in the order in which the columns were added.
    const auto row = [](const char* tag, int nId, const char* name, bool bLabelled,
                        const QString& description) {
        QTest::newRow(tag) << nId << QString::fromUtf8(name) << bLabelled << description;
    };
    row("level", IDC_GOV_CORRUPTION, "Gov. Corruption", true, {});
    row("nw-se", IDC_DIST_NWSE, "NW-SE", true, distance);
    row("ne-sw", IDC_DIST_NESW, "NE-SW", true, distance);
    row("width", IDC_MAP_WIDTH, "Map width", false, map);
    row("height", IDC_MAP_HEIGHT, "Map height", false, map);
    row("buildings", IDC_NUM_BLDGS, "Num Bldgs", true, anti);
    row("optimal", IDC_OPTIMAL, "Optimal", true, cities);
    row("multip", IDC_MULTIP, "% Multip", true, cities);
    row("closer", IDC_CLOSER_CITIES, "Closer", true, cities);
    row("total cities", IDC_TOTAL_CITIES, "Total", true, cities);
    row("total result", IDC_RESULT_TOTAL, "Total", true, results);
    row("distance result", IDC_RESULT_DISTANCE, "Distance", true, results);
    row("cities result", IDC_RESULT_CITIES, "Cities", true, results);
}

// What a screen reader is told about each box: the name, which is its label's text, the
// label itself as the box's label relation, and the group that frames the box.
void MainWindowTest::boxesHaveAccessibleNames() {
    QFETCH(int, nId);
    QFETCH(QString, name);
    QFETCH(bool, bLabelled);
    QFETCH(QString, description);
    QWidget* pBox = Item<QWidget>(nId);
    QCOMPARE(pBox->accessibleName(), name);
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pBox);
    QVERIFY(pAccessible != nullptr);
    QCOMPARE(pAccessible->text(QAccessible::Description), description);
    QStringList labelledBy;
    // Asks for the objects that act as labels of this box and collects their names.
    for (const auto& [pOther, relation] : pAccessible->relations(QAccessible::Label))
        labelledBy.append(pOther->text(QAccessible::Name));
    // Whole lists are compared, so a second label would fail the test as surely as a missing one.
    QCOMPARE(labelledBy, bLabelled ? QStringList{name} : QStringList{});
}

// There are no help pages: F1 only signals that, and leaves the window as it was.
void MainWindowTest::helpKeyChangesNothing() {
    TypeInto(IDC_CLOSER_CITIES, "12");
    // Taken after the typing, while the 12 is in the box but not yet read. If F1 read the boxes,
    // the record would change; if it showed the record again, the 12 would vanish.
    const CCorruptionRecord before = Record();
    PressKey(m_pDlg, Qt::Key_F1);
    // Gives anything that F1 might have set off a moment to happen before the checks.
    QTest::qWait(50);
    QCOMPARE(Record(), before);
    QCOMPARE(Edit(IDC_CLOSER_CITIES)->text(), QStringLiteral("12"));
    QVERIFY(m_pDlg->isVisible());
    QCOMPARE(QApplication::focusWidget(), Edit(IDC_CLOSER_CITIES));
}

// Resting the mouse on a control, or on the label that names it, shows what the control
// means: its own text from the window's help, the results and the grey boxes included. The
// first control is hovered for real; the others are asked as Qt asks once the mouse has
// rested (a tooltip event at the spot), over a tip of another text, so that each check
// sees the tip that target gave, without waiting for tips to fade between them.
void MainWindowTest::controlsExplainThemselvesOnHover() {
    QList<QWidget*> targets;
    bool bHoverForReal = true;
    for (const ControlHelp& help : kVarnelleDialog.help) {
        QWidget* pControl = Item<QWidget>(help.nId);
        QVERIFY(pControl != nullptr);
        targets = {pControl};
        // Labels are found through their buddy and not by their text, so each "Total" is tested
        // with its own box.
        for (QLabel* pLabel : m_pDlg->findChildren<QLabel*>()) {
            if (pLabel->buddy() == pControl)
                targets.append(pLabel);
        }
        // The tip is compared as HTML, where a character such as & is written escaped. It need
        // only contain the text, so markup around it does no harm.
        const QString expected = ToQString(help.text).toHtmlEscaped();
        for (QWidget* pTarget : std::as_const(targets)) {
            const QPoint at = pTarget->rect().center();
            if (bHoverForReal) {
                QTest::mouseMove(pTarget, at);
                QTRY_VERIFY(QToolTip::isVisible());
                bHoverForReal = false;
            } else {
                const QString other = QStringLiteral("(another tip)");
                QToolTip::showText(pTarget->mapToGlobal(at), other, pTarget);
                QCOMPARE(QToolTip::text(), other);
                // The event carries the spot twice, in the target's own coordinates and in the
                // screen's, and is handled before sendEvent returns.
                QHelpEvent rest(QEvent::ToolTip, at, pTarget->mapToGlobal(at));
                QApplication::sendEvent(pTarget, &rest);
            }
            QVERIFY(QToolTip::isVisible());
            QVERIFY2(QToolTip::text().contains(expected),
                     qPrintable(pTarget->objectName() + QStringLiteral(": ") + QToolTip::text()));
        }
    }
    // Hidden at the end so that no tip outlives the test. It may fade out, so its going is waited
    // for.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Supplies main with a QApplication. The class is declared in a source file and has Q_OBJECT, so
// the generated code has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// The window scenarios of tests/scenarios/window_scenarios.json, played on the desktop
// windows with keys and clicks; the browser page plays the same table
// (tests/web/scenarios_test.py).
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "model/default_presets.h"
#include "tests/qt/window_fixture.h"

namespace {

// Reads the shared table from the path in VARNELLE_SCENARIOS and returns its "scenarios" array,
// which plays_data turns into test rows. A file that can't be read or parsed ends the whole test
// program through qFatal instead of failing one row.
QJsonArray LoadScenarios() {
    QFile file(QStringLiteral(VARNELLE_SCENARIOS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VARNELLE_SCENARIOS);
    QJsonParseError error;
    const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
    if (table.isNull())
        qFatal("%s: %s at offset %d", VARNELLE_SCENARIOS, qPrintable(error.errorString()),
               error.offset);
    // A missing "scenarios" key, or one that is not an array, gives an empty array here and so no
    // rows, with no error.
    return table.object().value(QStringLiteral("scenarios")).toArray();
}

// A name outside this table gives Qt::Key_unknown and no failure here, so a new key name in the
// scenarios needs an entry too.
Qt::Key KeyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> kKeys = {
        {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
        {"Down", Qt::Key_Down},    {"Up", Qt::Key_Up},         {"F1", Qt::Key_F1},
    };
    return kKeys.value(name, Qt::Key_unknown);
}

} // namespace

class ScenariosTest : public WindowTestBase {
    Q_OBJECT

private slots:
    // Qt Test calls init before every data row and cleanup after it, so no window is carried over
    // from one scenario to the next.
    void init() {
        // Each scenario is a fresh run of the program: the remembered choices start over.
        g_nGovernmentChoice = Despotism;
        g_nLevelChoice = Regent;
        g_nMapChoice = Standard;
        StartRun();
    }
    void cleanup() { FinishRun(); }

    void plays_data();
    void plays();

private:
    // Plays steps in a window (the main window, or Set Defaults while it is open); stops
    // at the first step that fails.
    void Play(QWidget* pWindow, const QJsonArray& steps);
    void PlayStep(QWidget* pWindow, const QString& action, const QJsonValue& argument);
    void ExpectPrompt(const QString& text);
    void InDefaults(const QJsonArray& steps);

    // Finds a control by its object name and its type together: a combo box asked for as a
    // QLineEdit counts as missing. A miss aborts the program, so callers use the result without a
    // null check.
    template <typename T = QWidget> static T* Control(QWidget* pWindow, const QString& symbol) {
        T* pControl = pWindow->findChild<T*>(symbol);
        if (pControl == nullptr)
            qFatal("no control %s", qPrintable(symbol));
        return pControl;
    }
};

void ScenariosTest::plays_data() {
    QTest::addColumn<QJsonArray>("steps");
    for (const QJsonValue& scenario : LoadScenarios()) {
        const QJsonObject object = scenario.toObject();
        // A scenario without "only" counts as "desktop" and is played; one with any other text
        // there is skipped.
        if (object.value(QStringLiteral("only")).toString(QStringLiteral("desktop")) !=
            QStringLiteral("desktop"))
            continue;
        QTest::newRow(qPrintable(object.value(QStringLiteral("name")).toString()))
            << object.value(QStringLiteral("steps")).toArray();
    }
}

void ScenariosTest::plays() {
    QFETCH(QJsonArray, steps);
    Play(m_pDlg, steps);
}

void ScenariosTest::Play(QWidget* pWindow, const QJsonArray& steps) {
    int nStep = 0;
    for (const QJsonValue& step : steps) {
        ++nStep;
        const QJsonObject object = step.toObject();
        // A step is an object with one member, the action as its key and the argument as its
        // value. Just the first member is read, so a step must not be empty, and a second member
        // would be ignored.
        PlayStep(pWindow, object.begin().key(), object.begin().value());
        // The QVERIFY and QCOMPARE macros in PlayStep return from that function alone, so the
        // failure has to be asked for here. When a step inside "defaults" fails, the inner Play
        // reports its step first and the outer one then reports the "defaults" step.
        if (QTest::currentTestFailed()) {
            qWarning("at step %d: %s", nStep,
                     QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
            return;
        }
    }
}

void ScenariosTest::PlayStep(QWidget* pWindow, const QString& action, const QJsonValue& argument) {
    if (action == QStringLiteral("type")) {
        auto* pEdit = Control<QLineEdit>(pWindow, argument[0].toString());
        SelectAllIn(pEdit);
        const QString text = argument[1].toString();
        // Typing nothing would leave the selected old text in place, so an empty text is played as
        // Delete.
        if (text.isEmpty())
            PressKey(pWindow, Qt::Key_Delete);
        else
            TypeText(pWindow, text);
    } else if (action == QStringLiteral("typed")) {
        TypeText(pWindow, argument.toString());
    } else if (action == QStringLiteral("click")) {
        QTest::mouseClick(Control(pWindow, argument.toString()), Qt::LeftButton);
    } else if (action == QStringLiteral("focus")) {
        QWidget* pControl = Control(pWindow, argument.toString());
        pControl->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), pControl);
    } else if (action == QStringLiteral("key")) {
        PressKey(pWindow, KeyNamed(argument.toString()));
    } else if (action == QStringLiteral("choose")) {
        auto* pList = Control<QComboBox>(pWindow, argument[0].toString());
        pList->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pList));
        const int nTo = pList->findText(argument[1].toString());
        QVERIFY(nTo >= 0);
        // Walks the list one key at a time: from index 0 to 2 it presses Down twice, and from 2 to
        // 0 Up twice. A key that leaves the index unchanged fails the step, which keeps the loop
        // from running forever.
        while (pList->currentIndex() != nTo) {
            const int nWas = pList->currentIndex();
            PressKey(pWindow, nTo > nWas ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(pList->currentIndex() != nWas);
        }
    } else if (action == QStringLiteral("prompt")) {
        ExpectPrompt(argument.toString());
    } else if (action == QStringLiteral("no_prompt")) {
        QVERIFY(m_pWatch->TakeBoxes().isEmpty());
    } else if (action == QStringLiteral("texts")) {
        // Just the boxes named in the step are compared. The expected values must be JSON strings:
        // a bare number would turn into an empty text in toString.
        const QJsonObject texts = argument.toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            QCOMPARE(Control<QLineEdit>(pWindow, it.key())->text(), it.value().toString());
    } else if (action == QStringLiteral("selected")) {
        const QJsonObject lists = argument.toObject();
        for (auto it = lists.begin(); it != lists.end(); ++it)
            QCOMPARE(Control<QComboBox>(pWindow, it.key())->currentText(), it.value().toString());
    } else if (action == QStringLiteral("checked")) {
        const QJsonObject boxes = argument.toObject();
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            QCOMPARE(Control<QCheckBox>(pWindow, it.key())->isChecked(), it.value().toBool());
    } else if (action == QStringLiteral("focused")) {
        QTRY_COMPARE(QApplication::focusWidget(), Control(pWindow, argument.toString()));
    } else if (action == QStringLiteral("selection")) {
        auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(pEdit != nullptr);
        // An empty argument checks that nothing is selected.
        QCOMPARE(pEdit->selectedText(), argument.toString());
    } else if (action == QStringLiteral("caret")) {
        auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(pEdit != nullptr);
        QVERIFY(!pEdit->hasSelectedText());
        QCOMPARE(pEdit->cursorPosition(), argument.toInt());
    } else if (action == QStringLiteral("defaults")) {
        InDefaults(argument.toArray());
    } else {
        QFAIL(qPrintable(QStringLiteral("no such step: ") + action));
    }
}

// The watch has read the box and answered it with Enter, as the player does.
void ScenariosTest::ExpectPrompt(const QString& text) {
    // Boxes gather until a step takes them, so two prompts since the last take fail here even if
    // one has the right text. A prompt that no step takes fails the scenario in FinishRun.
    CheckOnePrompt(m_pWatch->TakeBoxes(), text);
}

void ScenariosTest::InDefaults(const QJsonArray& steps) {
    bool bRan = false;
    // The handler must be in place before the click below, since it plays the steps while the
    // dialog is open. It captures bRan and steps by reference, so it has to run before this method
    // returns.
    m_pWatch->WhenDialogOpens([&](QWidget* pDialog) {
        bRan = true;
        QCOMPARE(pDialog->objectName(), QStringLiteral("IDD_DEFAULTS"));
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Set Defaults (1.17f)"));
        QVERIFY(WaitUntilActive(pDialog));
        Play(pDialog, steps);
        // Steps that failed may have left it open: close it, or the run would wait on it.
        const bool bClosed = !pDialog->isVisible();
        // bClosed is read before reject, so closing the dialog here does not hide that the steps
        // left it open. The steps must therefore end with one that closes it.
        if (!bClosed)
            qobject_cast<QDialog*>(pDialog)->reject();
        QVERIFY(bClosed);
    });
    QTest::mouseClick(Control(m_pDlg, QStringLiteral("IDC_SET_DEFAULTS")), Qt::LeftButton);
    // Without this check, a click that opened no dialog would pass with none of the steps played.
    QVERIFY(bRan);
}

QTEST_MAIN(ScenariosTest)
#include "scenarios_test.moc"

// The window scenarios of tests/scenarios/window_scenarios.json, played on the desktop
// windows with keys and clicks; the browser page plays the same table
// (tests/web/scenarios_test.py). A scenario in a language is played by a run of this program
// of its own, started in the environment of a desktop set to that language.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "model/default_presets.h"
#include "qt/players_language.h"
#include "tests/qt/window_fixture.h"

namespace {

QJsonObject LoadTable() {
    QFile file(QStringLiteral(VARNELLE_SCENARIOS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VARNELLE_SCENARIOS);
    QJsonParseError error;
    const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
    if (table.isNull())
        qFatal("%s: %s at offset %d", VARNELLE_SCENARIOS, qPrintable(error.errorString()),
               error.offset);
    return table.object();
}

// Where a run plays the scenarios of one language, the run that started it names it here.
constexpr char kPlayedLanguage[] = "VARNELLE_SCENARIOS_LANGUAGE";

// The environment of a desktop set to a language ("de-DE"): LANG names its locale, and
// nothing that Qt reads before LANG is set.
QProcessEnvironment DesktopIn(const QString& language) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"),
                       QString(language).replace(QLatin1Char('-'), QLatin1Char('_')) +
                           QStringLiteral(".UTF-8"));
    environment.insert(QString::fromLatin1(kPlayedLanguage), language);
    return environment;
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
    void initTestCase() {
        m_table = LoadTable();
        // As the program does when it starts, in the language its desktop is set to.
        m_played = qEnvironmentVariable(kPlayedLanguage);
        if (!m_played.isEmpty())
            UsePlayersLanguage();
    }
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
    void PlayInARunOfItsOwn(const QString& language);

    // Finds a control by its object name and its type together: a combo box asked for as a
    // QLineEdit counts as missing. A miss aborts the program, so callers use the result without a
    // null check.
    template <typename T = QWidget> static T* Control(QWidget* pWindow, const QString& symbol) {
        T* pControl = pWindow->findChild<T*>(symbol);
        if (pControl == nullptr)
            qFatal("no control %s", qPrintable(symbol));
        return pControl;
    }

    QJsonObject m_table;
    QString m_played;    // the language this run was started in, or none: English
    QJsonObject m_words; // the words of the scenario's language that its steps do not name
};

void ScenariosTest::plays_data() {
    QTest::addColumn<QJsonArray>("steps");
    QTest::addColumn<QString>("language");
    for (const QJsonValue& scenario : LoadTable().value(QStringLiteral("scenarios")).toArray()) {
        const QJsonObject object = scenario.toObject();
        if (object.value(QStringLiteral("only")).toString(QStringLiteral("desktop")) !=
            QStringLiteral("desktop"))
            continue;
        QTest::newRow(qPrintable(object.value(QStringLiteral("name")).toString()))
            << object.value(QStringLiteral("steps")).toArray()
            << object.value(QStringLiteral("language")).toString();
    }
}

void ScenariosTest::plays() {
    QFETCH(QJsonArray, steps);
    QFETCH(QString, language);
    if (language != m_played) {
        PlayInARunOfItsOwn(language);
        return;
    }
    m_words = m_table.value(QStringLiteral("languages"))
                  .toObject()
                  .value(language.isEmpty() ? QStringLiteral("en") : language)
                  .toObject();
    QVERIFY2(!m_words.isEmpty(), qPrintable(QStringLiteral("no words for ") + language));
    Play(m_pDlg, steps);
}

// Qt reads the desktop's language once, from the environment the program starts in: the
// scenario gets a run of this program of its own, started as such a desktop starts it.
void ScenariosTest::PlayInARunOfItsOwn(const QString& language) {
    QProcess run;
    run.setProcessEnvironment(DesktopIn(language));
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("plays:") + QString::fromUtf8(QTest::currentDataTag())});
    QVERIFY2(run.waitForFinished(-1), qPrintable(run.errorString()));
    const QByteArray output = run.readAll();
    // A tag that named no row would end well having played nothing.
    const bool bPassed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                         output.contains("PASS   : ScenariosTest::plays(");
    // The run's own report says which step failed and why; a message would be cut short.
    if (!bPassed) {
        std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
        std::fflush(stdout);
    }
    QVERIFY2(bPassed, qPrintable(QStringLiteral("the run in %1 failed, above").arg(language)));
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
        const QJsonObject texts = argument.toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            QCOMPARE(Control<QLineEdit>(pWindow, it.key())->text(), it.value().toString());
    } else if (action == QStringLiteral("selected")) {
        const QJsonObject lists = argument.toObject();
        for (auto it = lists.begin(); it != lists.end(); ++it)
            QCOMPARE(Control<QComboBox>(pWindow, it.key())->currentText(), it.value().toString());
    } else if (action == QStringLiteral("items")) {
        const QJsonObject lists = argument.toObject();
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            const auto* pList = Control<QComboBox>(pWindow, it.key());
            QStringList items;
            for (int i = 0; i < pList->count(); ++i)
                items << pList->itemText(i);
            QCOMPARE(items, it.value().toVariant().toStringList());
        }
    } else if (action == QStringLiteral("checked")) {
        const QJsonObject boxes = argument.toObject();
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            QCOMPARE(Control<QCheckBox>(pWindow, it.key())->isChecked(), it.value().toBool());
    } else if (action == QStringLiteral("focused")) {
        QTRY_COMPARE(QApplication::focusWidget(), Control(pWindow, argument.toString()));
    } else if (action == QStringLiteral("selection")) {
        auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(pEdit != nullptr);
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

// The watch has read the box and answered it with Enter, as the player does. Its button's
// word is Qt's own, in the desktop's language.
void ScenariosTest::ExpectPrompt(const QString& text) {
    const QList<SeenBox> boxes = m_pWatch->TakeBoxes();
    CheckOnePrompt(boxes, text);
    QCOMPARE(boxes[0].buttonTexts, QStringList{m_words.value(QStringLiteral("ok")).toString()});
}

void ScenariosTest::InDefaults(const QJsonArray& steps) {
    bool bRan = false;
    m_pWatch->WhenDialogOpens([&](QWidget* pDialog) {
        bRan = true;
        QCOMPARE(pDialog->objectName(), QStringLiteral("IDD_DEFAULTS"));
        QCOMPARE(pDialog->windowTitle(), m_words.value(QStringLiteral("defaults")).toString());
        QVERIFY(WaitUntilActive(pDialog));
        Play(pDialog, steps);
        // Steps that failed may have left it open: close it, or the run would wait on it.
        const bool bClosed = !pDialog->isVisible();
        if (!bClosed)
            qobject_cast<QDialog*>(pDialog)->reject();
        QVERIFY(bClosed);
    });
    QTest::mouseClick(Control(m_pDlg, QStringLiteral("IDC_SET_DEFAULTS")), Qt::LeftButton);
    QVERIFY(bRan);
}

QTEST_MAIN(ScenariosTest)
#include "scenarios_test.moc"

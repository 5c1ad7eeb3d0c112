// The calculator in each language it speaks: every caption whole in its control, no control
// pushed onto another, the prompts and lists in the player's words, and the language taken
// from the desktop.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "app/defaults_dlg.h"
#include "model/default_presets.h"
#include "qt/players_language.h"
#include "res/dialog_units.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"
#include "tests/qt/window_fixture.h"
#include "translation/translate.h"

namespace {

// What a control's text needs, in pixels across, or 0 for a control without a caption.
int NeededWidth(const QWidget* pWidget) {
    const QFontMetrics fm = pWidget->fontMetrics();
    if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return fm.horizontalAdvance(pLabel->text());
    if (const auto* pCheck = qobject_cast<const QCheckBox*>(pWidget))
        return pCheck->sizeHint().width();
    if (const auto* pButton = qobject_cast<const QPushButton*>(pWidget)) {
        const QStyle* pStyle = pButton->style();
        return fm.horizontalAdvance(pButton->text()) +
               pStyle->pixelMetric(QStyle::PM_ButtonMargin) +
               2 * pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    if (const auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return fm.horizontalAdvance(pGroup->title()) + 2 * std::max(2, fm.averageCharWidth() / 3);
    if (const auto* pList = qobject_cast<const QComboBox*>(pWidget))
        return pList->sizeHint().width();
    return 0;
}

QString CaptionOf(const QWidget* pWidget) {
    if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return pLabel->text();
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return pButton->text();
    if (const auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return pGroup->title();
    if (const auto* pList = qobject_cast<const QComboBox*>(pWidget))
        return pList->objectName();
    return pWidget->objectName();
}

// Every control of a window, in the template's order.
QList<QWidget*> ControlsOf(QWidget* pWindow) {
    return pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// What is cut off or crowded in a window, one line for each: a text wider than its control,
// a control beyond the window, or two controls that overlap where the English ones do not.
QStringList FitFaults(QWidget* pWindow, const QList<QRect>& english) {
    QStringList faults;
    const QList<QWidget*> controls = ControlsOf(pWindow);
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* pControl = controls[i];
        const QRect at = pControl->geometry();
        if (NeededWidth(pControl) > at.width())
            faults << QStringLiteral("\"%1\" needs %2 pixels, has %3")
                          .arg(CaptionOf(pControl))
                          .arg(NeededWidth(pControl))
                          .arg(at.width());
        if (!pWindow->rect().contains(at))
            faults << QStringLiteral("\"%1\" reaches out of the window").arg(CaptionOf(pControl));
        for (int j = 0; j < i && english.size() == controls.size(); ++j) {
            if (at.intersects(controls[j]->geometry()) && !english[i].intersects(english[j]))
                faults << QStringLiteral("\"%1\" runs into \"%2\"")
                              .arg(CaptionOf(pControl), CaptionOf(controls[j]));
        }
    }
    return faults;
}

QList<QRect> GeometryOf(QWidget* pWindow) {
    QList<QRect> rects;
    for (const QWidget* pControl : ControlsOf(pWindow))
        rects << pControl->geometry();
    return rects;
}

} // namespace

class LanguageTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void englishButtonsAndListsKeepTheirTemplateWidths();
    void aRefusedEntryIsPromptedInTheLanguage_data();
    void aRefusedEntryIsPromptedInTheLanguage();
    void setDefaultsListsThePlayersWords();
    void theDesktopsLanguageIsSpoken();

private:
    // Presses Set Defaults and runs the steps in the dialog, which they must close.
    void InDefaultsDialog(const std::function<void(CWidgetDialog*)>& steps);
    void Restart(const char* language) {
        FinishRun();
        ChooseLanguage({language});
        StartRun();
    }
};

void LanguageTest::init() {
    ChooseLanguage({});
    g_nGovernmentChoice = Despotism;
    g_nLevelChoice = Regent;
    g_nMapChoice = Standard;
    StartRun();
}

void LanguageTest::cleanup() {
    FinishRun();
    ChooseLanguage({});
}

void LanguageTest::InDefaultsDialog(const std::function<void(CWidgetDialog*)>& steps) {
    bool bRan = false;
    m_pWatch->WhenDialogOpens([&](QWidget* pModal) {
        auto* pDefaults = qobject_cast<CWidgetDialog*>(pModal);
        QVERIFY(pDefaults != nullptr);
        QVERIFY(WaitUntilActive(pDefaults));
        bRan = true;
        steps(pDefaults);
        QVERIFY(!pDefaults->isVisible());
    });
    QTest::mouseClick(m_pDlg->GetDlgItem<QPushButton>(IDC_SET_DEFAULTS), Qt::LeftButton);
    QVERIFY(bRan);
}

void LanguageTest::everyCaptionFitsItsControl_data() {
    QTest::addColumn<QString>("language");
    for (std::string_view language : AvailableLanguages())
        QTest::newRow(std::string(language).c_str()) << QString::fromUtf8(language);
}

// English sets what may touch what; each language is then measured against it. The window
// as it opened, and the dialog, are left as pictures beside the build.
void LanguageTest::everyCaptionFitsItsControl() {
    QFETCH(QString, language);
    const QList<QRect> englishMain = GeometryOf(m_pDlg);
    QList<QRect> englishDefaults;
    InDefaultsDialog([&](CWidgetDialog* pDefaults) {
        englishDefaults = GeometryOf(pDefaults);
        PressKey(pDefaults, Qt::Key_Escape);
    });
    Restart(language.toUtf8().constData());
    QCOMPARE(QString::fromUtf8(CurrentLanguage()), language);

    const QStringList mainFaults = FitFaults(m_pDlg, englishMain);
    QVERIFY2(mainFaults.isEmpty(), qPrintable(mainFaults.join(QStringLiteral("; "))));
    m_pDlg->grab().save(
        QStringLiteral(VARNELLE_PICTURE_DIR "/varnelle-window-%1.png").arg(language));
    InDefaultsDialog([&](CWidgetDialog* pDefaults) {
        const QStringList faults = FitFaults(pDefaults, englishDefaults);
        pDefaults->grab().save(
            QStringLiteral(VARNELLE_PICTURE_DIR "/varnelle-defaults-%1.png").arg(language));
        PressKey(pDefaults, Qt::Key_Escape);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    });
}

// A control grows only for a caption longer than its template allows: in English every button
// and list of the main window is as wide as the template says.
void LanguageTest::englishButtonsAndListsKeepTheirTemplateWidths() {
    const QFontMetrics fm = m_pDlg->fontMetrics();
    const DialogUnits units(fm.horizontalAdvance(QLatin1String(DialogUnits::kAlphabet)),
                            fm.height());
    for (const ControlTemplate& control : kVarnelleDialog.controls) {
        const bool bButton = control.kind == ControlKind::PushButton;
        if (!bButton && control.kind != ControlKind::DropList)
            continue;
        QCOMPARE(m_pDlg->GetDlgItem(control.nId)->width(), units.X(control.cx));
    }
}

void LanguageTest::aRefusedEntryIsPromptedInTheLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("de") << QByteArray("de")
                        << QStringLiteral(
                               "Bitte geben Sie eine ganze Zahl zwischen 1 und 100 ein.");
    QTest::newRow("fr") << QByteArray("fr")
                        << QStringLiteral("Veuillez entrer un nombre entier entre 1 et 100.");
}

// A multiplier of 0, then Enter: the range prompt in the player's words, with its numbers.
void LanguageTest::aRefusedEntryIsPromptedInTheLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QString, prompt);
    Restart(language.constData());
    auto* pMultip = m_pDlg->GetDlgItem<QLineEdit>(IDC_MULTIP);
    SelectAllIn(pMultip);
    QTest::keyClicks(pMultip, QStringLiteral("0"));
    PressKey(pMultip, Qt::Key_Return);
    CheckOnePrompt(m_pWatch->TakeBoxes(), prompt);
    QTRY_VERIFY(pMultip->hasFocus());
}

// The lists read in German, and a level chosen by the keys fills what the English one does.
void LanguageTest::setDefaultsListsThePlayersWords() {
    Restart("de");
    const auto* pLevels = m_pDlg->GetDlgItem<QComboBox>(IDC_GOV_CORRUPTION);
    QCOMPARE(pLevels->itemText(Rampant), QStringLiteral("Grassierend"));
    QCOMPARE(pLevels->itemText(Catastrophic), QStringLiteral("Katastrophal"));
    InDefaultsDialog([&](CWidgetDialog* pDefaults) {
        QCOMPARE(pDefaults->windowTitle(), QStringLiteral("Vorgaben (1.17f)"));
        QCOMPARE(pDefaults->GetDlgItem<QPushButton>(IDCANCEL)->text(), QStringLiteral("Abbrechen"));
        auto* pLevel = pDefaults->GetDlgItem<QComboBox>(IDC_LEVEL);
        QCOMPARE(pLevel->currentText(), QStringLiteral("Prinz"));
        pLevel->setFocus();
        QTRY_VERIFY(pLevel->hasFocus());
        PressKey(pLevel, Qt::Key_Down);
        PressKey(pLevel, Qt::Key_Down);
        QCOMPARE(pLevel->currentText(), QStringLiteral("Kaiser"));
        PressKey(pLevel, Qt::Key_Return);
    });
    QCOMPARE(m_pDlg->GetDlgItem<QLineEdit>(IDC_MULTIP)->text(), QStringLiteral("80"));
    QCOMPARE(m_pDlg->GetDlgItem<QComboBox>(IDC_GOV_CORRUPTION)->currentText(),
             QStringLiteral("Grassierend"));
}

// Run by CTest under LANG, LANGUAGE and LC_ALL; VARNELLE_EXPECTED_LANGUAGE says what the
// desktop asks for. Qt's own words (a box's Cancel) follow it.
void LanguageTest::theDesktopsLanguageIsSpoken() {
    const QByteArray expected = qgetenv("VARNELLE_EXPECTED_LANGUAGE");
    if (expected.isEmpty())
        QSKIP("run by CTest under a desktop's language");
    UsePlayersLanguage();
    QCOMPARE(QByteArray(CurrentLanguage().data(), CurrentLanguage().size()), expected);
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    if (expected == "en")
        QCOMPARE(cancel, QStringLiteral("Cancel"));
    else
        QCOMPARE(cancel,
                 expected == "de" ? QStringLiteral("Abbrechen") : QStringLiteral("Annuler"));
    FinishRun();
    StartRun();
    const QString calculate = expected == "de"   ? QStringLiteral("Berechnen")
                              : expected == "fr" ? QStringLiteral("Calculer")
                                                 : QStringLiteral("Calculate");
    QCOMPARE(m_pDlg->GetDlgItem<QPushButton>(IDC_CALCULATE)->text(), calculate);
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"

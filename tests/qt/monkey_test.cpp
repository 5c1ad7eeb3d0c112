// A monkey at the keyboard: thousands of random player actions on the main window, each
// checked against what the window must do. Before every key or click the test takes what
// the controls hold, works out what the window should hold afterwards (which read runs,
// where it stops, which warning it gives, what the show puts back), and compares.
//
// VARNELLE_MONKEY_SEED replays a run (CTest gives each of its runs a fixed one); without
// it the monkey takes a fresh seed and prints it. VARNELLE_MONKEY_ACTIONS sets its length.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "app/varnelle_dlg.h"
#include "model/corruption_computation.h"
#include "model/default_presets.h"
#include "model/record_fields.h"
#include "res/resource.h"
#include "tests/qt/window_fixture.h"

namespace {

enum class Kind { Check, Text, List };

struct ExchangeStep {
    int nId;
    int CCorruptionRecord::*pField;
    const char* name;
    Kind kind;
    std::optional<FieldRange> range;
};

// The control each field is exchanged with, in the record's order.
const int kControlOfField[] = {
    IDC_CONNECTED,  IDC_DIST_NWSE,        IDC_DIST_NESW,     IDC_MAP_WIDTH,     IDC_MAP_HEIGHT,
    IDC_NUM_BLDGS,  IDC_TOTAL_CITIES,     IDC_CLOSER_CITIES, IDC_OPTIMAL,       IDC_RESULT_TOTAL,
    IDC_WLTK,       IDC_GOV_CORRUPTION,   IDC_MULTIP,        IDC_RESULT_CITIES, IDC_RESULT_DISTANCE,
    IDC_COMMERCIAL, IDC_FORBIDDEN_PALACE,
};
static_assert(std::size(kControlOfField) == kRecordFields.size());

// What a read takes from which control, in the record's order, and what it accepts: the
// model's field table, paired with the controls.
std::vector<ExchangeStep> MakeExchange() {
    std::vector<ExchangeStep> steps;
    for (std::size_t i = 0; i < kRecordFields.size(); ++i) {
        const RecordField& field = kRecordFields[i];
        const Kind kind = field.kind == FieldKind::Flag    ? Kind::Check
                          : field.kind == FieldKind::Level ? Kind::List
                                                           : Kind::Text;
        std::optional<FieldRange> range;
        if (field.kind == FieldKind::Number)
            range = field.range;
        steps.push_back({kControlOfField[i], field.member, field.name.data(), kind, range});
    }
    return steps;
}

const std::vector<ExchangeStep> kExchange = MakeExchange();

// The boxes a player can type into, and the keyboard's round of the window.
const int kInputBoxes[] = {IDC_DIST_NWSE,  IDC_DIST_NESW,    IDC_MAP_WIDTH,
                           IDC_MAP_HEIGHT, IDC_NUM_BLDGS,    IDC_OPTIMAL,
                           IDC_MULTIP,     IDC_TOTAL_CITIES, IDC_CLOSER_CITIES};
const int kCheckBoxes[] = {IDC_CONNECTED, IDC_WLTK, IDC_COMMERCIAL, IDC_FORBIDDEN_PALACE};
const int kResultBoxes[] = {IDC_RESULT_TOTAL, IDC_RESULT_DISTANCE, IDC_RESULT_CITIES};
const int kTabOrder[] = {
    IDC_GOV_CORRUPTION, IDC_DIST_NWSE,    IDC_DIST_NESW,  IDC_MAP_WIDTH,
    IDC_MAP_HEIGHT,     IDC_NUM_BLDGS,    IDC_OPTIMAL,    IDC_MULTIP,
    IDC_CONNECTED,      IDC_TOTAL_CITIES, IDC_WLTK,       IDC_CALCULATE,
    IDC_CLOSER_CITIES,  IDC_SET_DEFAULTS, IDC_COMMERCIAL, IDC_FORBIDDEN_PALACE,
};

const char* const kPromptInteger = "Please enter an integer.";
const char* const kPromptRange = "Please enter an integer between %1 and %2.";

// Everything the window's controls hold that a read takes.
struct Controls {
    std::map<int, QString> texts;
    std::map<int, bool> checks;
    int nLevel = -1;
};

// A box's text as a read takes it: the first 63 characters, white space, a sign, then
// the decimal digits; a number beyond 32 bits stops at the nearest bound.
std::optional<int> ScanBox(const QString& text) {
    const QString scanned = text.left(63);
    qsizetype i = 0;
    while (i < scanned.size() && QStringLiteral(" \t\n\v\f\r").contains(scanned[i]))
        ++i;
    bool bNegative = false;
    if (i < scanned.size() && (scanned[i] == u'+' || scanned[i] == u'-'))
        bNegative = scanned[i++] == u'-';
    const auto isDigit = [&](qsizetype j) {
        return j < scanned.size() && scanned[j] >= u'0' && scanned[j] <= u'9';
    };
    if (!isDigit(i))
        return std::nullopt;
    qint64 nValue = 0;
    for (; isDigit(i); ++i)
        nValue = std::min<qint64>(nValue * 10 + (scanned[i].unicode() - u'0'), qint64{1} << 32);
    nValue = bNegative ? -nValue : nValue;
    return int(std::clamp<qint64>(nValue, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

struct ReadResult {
    CCorruptionRecord record;
    int nFailedId = 0; // the box the read stopped at, if it stopped
    QString message;
};

// A read of the window: step by step, storing as it goes, stopping at the first refusal.
ReadResult Read(const Controls& controls, CCorruptionRecord record) {
    for (const ExchangeStep& step : kExchange) {
        int& nField = record.*step.pField;
        if (step.kind == Kind::Check) {
            nField = controls.checks.at(step.nId) ? 1 : 0;
        } else if (step.kind == Kind::List) {
            nField = controls.nLevel;
        } else {
            const std::optional<int> nValue = ScanBox(controls.texts.at(step.nId));
            if (!nValue)
                return {record, step.nId, QString::fromLatin1(kPromptInteger)};
            nField = *nValue;
            if (step.range && (nField < step.range->nMin || nField > step.range->nMax)) {
                return {
                    record, step.nId,
                    QString::fromLatin1(kPromptRange).arg(step.range->nMin).arg(step.range->nMax)};
            }
        }
    }
    return {record, 0, {}};
}

// What a show of the record puts into the controls.
Controls Shown(const CCorruptionRecord& record) {
    Controls controls;
    for (const ExchangeStep& step : kExchange) {
        const int nField = record.*step.pField;
        if (step.kind == Kind::Check)
            controls.checks[step.nId] = nField != 0;
        else if (step.kind == Kind::List)
            controls.nLevel =
                nField >= 0 && nField < int(kCorruptionLevelNames.size()) ? nField : -1;
        else
            controls.texts[step.nId] = QString::number(nField);
    }
    return controls;
}

// One thing a player's hand does on the keyboard: a key, a character typed, or a text
// committed by an input method.
struct Input {
    enum class Type { Key, Ime } type = Type::Key;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;

    static Input KeyPress(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        const char ascii = QTest::keyToAscii(key);
        return {Type::Key, key, modifiers,
                ascii != 0 ? QString(QChar::fromLatin1(ascii)) : QString()};
    }
    static Input Typed(QChar ch) {
        const QChar upper = ch.toUpper();
        const Qt::Key key = upper.unicode() < 0x100 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        return {Type::Key, key, {}, QString(ch)};
    }
    static Input Committed(const QString& text) { return {Type::Ime, Qt::Key_unknown, {}, text}; }

    bool Is(Qt::Key k, Qt::KeyboardModifiers m = {}) const {
        return type == Type::Key && key == k && modifiers == m;
    }
    bool IsEnter() const { return Is(Qt::Key_Return) || Is(Qt::Key_Enter, Qt::KeypadModifier); }

    QString Describe() const {
        if (type == Type::Ime)
            return QStringLiteral("input method \"%1\"").arg(text);
        QString name = QKeySequence(key | modifiers).toString();
        if (key == Qt::Key_unknown || name.isEmpty())
            name = QStringLiteral("\"%1\"").arg(text);
        return QStringLiteral("key %1").arg(name);
    }
};

// A digits-only box outside the window. Given the same text, selection and key as a
// box of the window, it shows what that box should hold next and whether the player's
// edit changed it.
class TwinBox {
public:
    TwinBox() {
        m_edit.setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &m_edit));
        QObject::connect(&m_edit, &QLineEdit::textEdited, [this] { m_bEdited = true; });
    }

    // Returns the text after the input, and whether a player's edit happened.
    std::pair<QString, bool> Apply(const QLineEdit* pBox, const Input& input) {
        CopyFrom(pBox);
        Send(&m_edit, input);
        return {m_edit.text(), m_bEdited};
    }

    // The same for an entry of the box's own menu, named as the menu shows it.
    std::pair<QString, bool> Apply(const QLineEdit* pBox, const QString& entry) {
        CopyFrom(pBox);
        if (entry == QLatin1String("Cut"))
            m_edit.cut();
        else if (entry == QLatin1String("Paste"))
            m_edit.paste();
        else if (entry == QLatin1String("Delete"))
            m_edit.del();
        else if (entry == QLatin1String("Select All"))
            m_edit.selectAll();
        return {m_edit.text(), m_bEdited};
    }

private:
    void CopyFrom(const QLineEdit* pBox) {
        m_edit.setText(pBox->text());
        if (pBox->hasSelectedText()) {
            const int nStart = pBox->selectionStart();
            const int nLength = pBox->selectionLength();
            if (pBox->cursorPosition() == nStart)
                m_edit.setSelection(nStart + nLength, -nLength);
            else
                m_edit.setSelection(nStart, nLength);
        } else {
            m_edit.setCursorPosition(pBox->cursorPosition());
        }
        m_bEdited = false;
    }

public:
    // Hands the input straight to a widget, as the window system hands it to the focus.
    static void Send(QWidget* pWidget, const Input& input) {
        if (input.type == Input::Type::Ime) {
            QInputMethodEvent event;
            event.setCommitString(input.text);
            QApplication::sendEvent(pWidget, &event);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, input.key, input.modifiers, input.text);
        QApplication::sendEvent(pWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, input.key, input.modifiers, input.text);
        QApplication::sendEvent(pWidget, &release);
    }

private:
    QLineEdit m_edit;
    bool m_bEdited = false;
};

// What the window must look like after one input.
struct Expected {
    CCorruptionRecord record;
    Controls controls;
    bool bLevelKnown = true; // a list search by letter moves the level unpredictably
    QStringList boxes;       // the warnings, in order
    QWidget* pFocus = nullptr;
    bool bFocusKnown = true;
    bool bWholeTextSelected = false;
    // The player's edit of a box, as the box reports it: none, or the box and its text.
    // Undo and redo are only seen afterwards, as the window has no way to tell before.
    QList<std::pair<QLineEdit*, QString>> edits;
    bool bEditSeenAfter = false;
    bool bCalculated = false;
    bool bPopupOpen = false;
    bool bClosed = false;
};

// The three remembered choices of the Set Defaults dialog.
struct Choices {
    int nGovernment = Despotism;
    int nLevel = Regent;
    int nMap = Standard;
};

// The offscreen platform says at every popup and dialog what it cannot do (raise a
// window, grab the keyboard); those lines would bury the test's own.
QtMessageHandler g_previousHandler = nullptr;

void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previousHandler(type, context, message);
}

quint32 EnvNumber(const char* name, quint32 nDefault) {
    bool bOk = false;
    const quint32 nValue = qEnvironmentVariable(name).toUInt(&bOk);
    return bOk ? nValue : nDefault;
}

} // namespace

class MonkeyTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void randomPlayerActions();

private:
    template <typename T> T* Item(int nId) const { return m_pDlg->GetDlgItem<T>(nId); }
    QWidget* Item(int nId) const { return m_pDlg->GetDlgItem(nId); }
    QString Name(const QWidget* pWidget) const {
        return pWidget != nullptr ? pWidget->objectName() : QStringLiteral("nothing");
    }
    int Random(int nBound) { return int(m_random.bounded(nBound)); }
    bool Chance(int nPercent) { return Random(100) < nPercent; }
    template <typename T, std::size_t N> T Pick(const T (&items)[N]) { return items[Random(N)]; }

    // The player's actions; each is one or more inputs, each input checked on its own.
    void PlayOneAction();
    void TypeInto(int nId);
    void PasteInto(int nId);
    void EditKeysIn(int nId);
    void CommitInto(int nId);
    void EditByMenu(int nId);
    void ClickCheckBox();
    void UseTheLevelList();
    void OpenSetDefaults();
    void CloseAndStartAgain();

    // The building blocks: bring the focus to a control, press, click, open the list.
    void FocusBox(int nId);
    void TabTo(int nId);
    void Press(const Input& input);
    void Click(QWidget* pWidget, QPoint pos);
    void ChooseInPopup(QComboBox* pList, const std::function<void(const Expected&)>& check);
    void GiveBackActivation(QWidget* pWindow);

    // The model of the window: what an input or a command must leave behind.
    Controls Snapshot() const;
    Expected Unchanged() const;
    Expected AtStart() const;
    Expected AfterKey(const Input& input);
    void ReadChangeShow(Expected& expected, const std::function<void(CCorruptionRecord&)>& change);
    void Calculates(Expected& expected, QWidget* pFocus);
    void EditSeen(Expected& expected);
    void BoxEdited(Expected& expected, QLineEdit* pBox, const QString& text, bool bEdited);
    void WidthEdited(Expected& expected);
    void SetDefaultsRan(Expected& expected);
    QWidget* Neighbour(QWidget* pFrom, bool bForward) const;

    // The checks, after each input; the first mismatch ends the run with the seed.
    void Check(const Expected& expected);
    QString Mismatch(const Expected& expected);
    void Fail(const QString& what);
    bool Failed() const { return !m_failure.isEmpty(); }

    // The Set Defaults dialog, played while it is open.
    void PlayDefaultsDialog(QWidget* pModal);
    void ChooseInDefaults(CWidgetDialog* pDlg);
    void Log(const QString& line);

    quint32 m_nSeed = 0;
    int m_nActions = 0;
    QRandomGenerator m_random;
    TwinBox m_twin;
    Choices m_choices;
    int m_nAction = 0;
    std::deque<QString> m_log;
    QList<std::pair<QLineEdit*, QString>> m_edits; // the boxes' own reports of edits
    QString m_failure;
    bool m_bLoopTurned = false;

    // What the last Set Defaults run did, seen from inside the dialog.
    bool m_bDefaultsRan = false;
    bool m_bDefaultsAccepted = false;
    Choices m_defaultsChosen;

    struct Counts {
        int nInputs = 0;
        int nCalculations = 0;
        int nWidthReads = 0;
        int nBoxes = 0;
        int nDefaultsOk = 0;
        int nDefaultsCancel = 0;
        int nRestarts = 0;
    } m_counts;
};

void MonkeyTest::initTestCase() {
    m_nSeed = EnvNumber("VARNELLE_MONKEY_SEED", quint32(QDateTime::currentMSecsSinceEpoch()));
    // Sized to stay well under a minute with the sanitizers on a busy two-core machine.
    m_nActions = int(EnvNumber("VARNELLE_MONKEY_ACTIONS", 2000));
    m_random.seed(m_nSeed);
    g_previousHandler = qInstallMessageHandler(QuietPlatform);
    qInfo("monkey seed %u, %d actions (replay: VARNELLE_MONKEY_SEED=%u)", m_nSeed, m_nActions,
          m_nSeed);
}

void MonkeyTest::cleanupTestCase() {
    qInstallMessageHandler(g_previousHandler);
}

void MonkeyTest::init() {
    g_nGovernmentChoice = Despotism;
    g_nLevelChoice = Regent;
    g_nMapChoice = Standard;
    m_choices = {};
    m_edits.clear();
    StartRun();
    for (int nId : kInputBoxes) {
        auto* pBox = Item<QLineEdit>(nId);
        connect(pBox, &QLineEdit::textEdited, this, [this, pBox](const QString& text) {
            m_edits.append({pBox, text});
        });
    }
    // Each warning's OK pressed with a key, whichever a player reaches for.
    m_pWatch->AnswerBoxesWith([this] {
        static const Qt::Key kKeys[] = {Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space,
                                        Qt::Key_Escape};
        const Qt::Key key = Pick(kKeys);
        Log(QStringLiteral("warning answered with %1").arg(QKeySequence(key).toString()));
        return key;
    });
}

void MonkeyTest::cleanup() {
    FinishRun();
}

void MonkeyTest::randomPlayerActions() {
    QElapsedTimer clock;
    clock.start();
    Check(AtStart());
    for (m_nAction = 1; m_nAction <= m_nActions && !Failed(); ++m_nAction)
        PlayOneAction();
    if (Failed()) {
        QString report = QStringLiteral("seed %1, action %2: %3\nlast steps:\n")
                             .arg(m_nSeed)
                             .arg(m_nAction - 1)
                             .arg(m_failure);
        for (const QString& line : m_log)
            report += QStringLiteral("  ") + line + u'\n';
        report += QStringLiteral("replay with VARNELLE_MONKEY_SEED=%1").arg(m_nSeed);
        QFAIL(qPrintable(report));
    }
    qInfo("monkey seed %u: %d actions, %d inputs, %d calculations, %d width reads, %d warnings, "
          "Set Defaults %d OK / %d Cancel, %d restarts, %lld ms",
          m_nSeed, m_nActions, m_counts.nInputs, m_counts.nCalculations, m_counts.nWidthReads,
          m_counts.nBoxes, m_counts.nDefaultsOk, m_counts.nDefaultsCancel, m_counts.nRestarts,
          clock.elapsed());
}

void MonkeyTest::Log(const QString& line) {
    m_log.push_back(QStringLiteral("#%1 %2").arg(m_nAction).arg(line));
    if (m_log.size() > 16)
        m_log.pop_front();
}

void MonkeyTest::Fail(const QString& what) {
    if (!Failed())
        m_failure = what;
}

// ---- the player's actions -------------------------------------------------------------

void MonkeyTest::PlayOneAction() {
    // The map width drives a read on every edit, so it gets more of the typing.
    const int nBox = Chance(30) ? int(IDC_MAP_WIDTH) : Pick(kInputBoxes);
    const int nRoll = Random(100);
    if (nRoll < 26)
        TypeInto(nBox);
    else if (nRoll < 35)
        PasteInto(nBox);
    else if (nRoll < 44)
        EditKeysIn(nBox);
    else if (nRoll < 46)
        CommitInto(nBox);
    else if (nRoll < 48)
        EditByMenu(nBox);
    else if (nRoll < 54)
        Press(Chance(50) ? Input::KeyPress(Qt::Key_Tab)
                         : Input::KeyPress(Qt::Key_Backtab, Qt::ShiftModifier));
    else if (nRoll < 65)
        Press(Chance(70) ? Input::KeyPress(Qt::Key_Return)
                         : Input::KeyPress(Qt::Key_Enter, Qt::KeypadModifier));
    else if (nRoll < 73)
        Click(Item(IDC_CALCULATE), {});
    else if (nRoll < 79)
        ClickCheckBox();
    else if (nRoll < 82)
        Press(Input::KeyPress(Qt::Key_Space));
    else if (nRoll < 90)
        UseTheLevelList();
    else if (nRoll < 96)
        OpenSetDefaults();
    else if (nRoll < 97)
        Press(Input::KeyPress(Qt::Key_F1));
    else if (nRoll < 99)
        Click(Item(Pick(kResultBoxes)), {});
    else if (Chance(30))
        CloseAndStartAgain();
}

// Random entries: mostly digits, and what else a hand or a keyboard layout may produce.
QString RandomCharacters(QRandomGenerator& random, int nCount) {
    static const QString kOthers =
        QStringLiteral(" -+.,aZ\u00e9\u00df\u0663\uff15\u4e2d\u20ac\u00b2");
    QString text;
    for (int i = 0; i < nCount; ++i) {
        if (random.bounded(100) < 65)
            text += QChar(u'0' + random.bounded(10));
        else
            text += kOthers[random.bounded(int(kOthers.size()))];
    }
    return text;
}

// A focused box either keeps its caret or has its text selected, as a player leaves it.
void MonkeyTest::FocusBox(int nId) {
    QWidget* pBox = Item(nId);
    if (QApplication::focusWidget() != pBox || Chance(30)) {
        Click(pBox, QPoint(2 + Random(pBox->width() - 4), pBox->height() / 2));
        if (Failed())
            return;
    }
    if (Chance(40))
        Press(Input::KeyPress(Qt::Key_A, Qt::ControlModifier));
}

void MonkeyTest::TypeInto(int nId) {
    FocusBox(nId);
    const QString text = RandomCharacters(m_random, 1 + Random(6));
    for (QChar ch : text) {
        if (Failed())
            return;
        Press(Input::Typed(ch));
    }
}

// What players paste: numbers short and long, zeros in front, signs, blanks and letters.
QString RandomPaste(QRandomGenerator& random) {
    static const char* const kFixed[] = {
        "",           " 12",         "-5",           "+7",
        "1 2",        "12abc",       "2147483647",   "2147483648",
        "4294967296", "99999999999", "\u0663\u0663", "\uff11\uff12",
        "1000",       "1001",        "100",          "101",
        "0",          "\U0001F600",
    };
    const int nRoll = int(random.bounded(100));
    if (nRoll < 30)
        return QString::fromUtf8(kFixed[random.bounded(int(std::size(kFixed)))]);
    if (nRoll < 55)
        return QString::number(random.bounded(1200));
    if (nRoll < 70) {
        QString text;
        for (int i = 0, n = 10 + int(random.bounded(80)); i < n; ++i)
            text += QChar(u'0' + random.bounded(10));
        return text;
    }
    if (nRoll < 85) {
        // Around the 63 characters a read looks at.
        const int kZeros[] = {1, 60, 61, 62, 63, 64, 70};
        return QString(kZeros[random.bounded(int(std::size(kZeros)))], u'0') +
               QString::number(1 + random.bounded(999));
    }
    return RandomCharacters(random, 1 + int(random.bounded(8)));
}

void MonkeyTest::PasteInto(int nId) {
    FocusBox(nId);
    if (Failed())
        return;
    const QString text = RandomPaste(m_random);
    QApplication::clipboard()->setText(text);
    Log(QStringLiteral("clipboard holds \"%1\"").arg(text));
    Press(Chance(80) ? Input::KeyPress(Qt::Key_V, Qt::ControlModifier)
                     : Input::KeyPress(Qt::Key_Insert, Qt::ShiftModifier));
}

void MonkeyTest::EditKeysIn(int nId) {
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
        {Qt::Key_Backspace, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Home, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier},
    };
    FocusBox(nId);
    for (int i = 0, n = 1 + Random(4); i < n && !Failed(); ++i) {
        const auto& [key, modifiers] = Pick(kKeys);
        Press(Input::KeyPress(key, modifiers));
    }
}

void MonkeyTest::CommitInto(int nId) {
    FocusBox(nId);
    if (!Failed())
        Press(Input::Committed(Chance(50) ? RandomCharacters(m_random, 1 + Random(3))
                                          : QString::number(Random(1100))));
}

// The box's own menu, opened with the right button: Cut, Paste, Delete and the rest.
void MonkeyTest::EditByMenu(int nId) {
    auto* pBox = Item<QLineEdit>(nId);
    const QString clipboard = RandomPaste(m_random);
    QApplication::clipboard()->setText(clipboard);
    Log(QStringLiteral("right click on %1, clipboard holds \"%2\"").arg(Name(pBox), clipboard));
    ++m_counts.nInputs;
    m_edits.clear();
    Expected opened = Unchanged();
    opened.bPopupOpen = true;
    // Through the window, which turns a right click into the request for a menu.
    const QPoint at(2 + Random(pBox->width() - 4), pBox->height() / 2);
    QTest::mouseClick(m_pDlg->windowHandle(), Qt::RightButton, {}, pBox->mapTo(m_pDlg, at));
    QMenu* pMenu = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
            2000)) {
        Fail(QStringLiteral("no menu opened on %1").arg(Name(pBox)));
        return;
    }
    Check(opened);
    if (Failed())
        return;

    QList<QAction*> actions;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isEnabled() && !pAction->isSeparator())
            actions.append(pAction);
    }
    m_edits.clear();
    Expected expected = Unchanged();
    expected.pFocus = pBox;
    if (actions.isEmpty() || Chance(10)) {
        Log(QStringLiteral("Esc in the menu"));
        QTest::keyClick(pMenu->windowHandle(), Qt::Key_Escape);
    } else {
        QAction* pAction = actions[Random(int(actions.size()))];
        // "&Paste\tCtrl+V" is Paste.
        const QString name = pAction->text().section(u'\t', 0, 0).remove(u'&');
        Log(QStringLiteral("menu entry %1").arg(name));
        if (name == QLatin1String("Undo") || name == QLatin1String("Redo")) {
            expected.bEditSeenAfter = true;
        } else {
            const auto [text, bEdited] = m_twin.Apply(pBox, name);
            BoxEdited(expected, pBox, text, bEdited);
        }
        const QPoint entryAt = pMenu->actionGeometry(pAction).center();
        QTest::mouseMove(pMenu, entryAt);
        QTest::mouseClick(pMenu, Qt::LeftButton, {}, entryAt);
    }
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000)) {
        Fail(QStringLiteral("the menu stayed open"));
        return;
    }
    GiveBackActivation(m_pDlg);
    if (expected.bEditSeenAfter)
        EditSeen(expected);
    Check(expected);
}

void MonkeyTest::ClickCheckBox() {
    auto* pCheck = Item<QCheckBox>(Pick(kCheckBoxes));
    // Anywhere on the box or its text, where a click toggles it.
    QStyleOptionButton option;
    option.initFrom(pCheck);
    option.text = pCheck->text();
    const QRect area =
        pCheck->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, pCheck);
    Click(pCheck, QPoint(area.left() + 1 + Random(area.width() - 2),
                         area.top() + 1 + Random(area.height() - 2)));
}

// The list by mouse (its popup, an item clicked or chosen with keys) and by keys.
void MonkeyTest::UseTheLevelList() {
    auto* pList = Item<QComboBox>(IDC_GOV_CORRUPTION);
    if (QApplication::focusWidget() != pList) {
        if (Chance(50)) {
            TabTo(IDC_GOV_CORRUPTION);
        } else {
            ChooseInPopup(pList, [this](const Expected& expected) { Check(expected); });
            return;
        }
    }
    static const Qt::Key kKeys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home, Qt::Key_End,
                                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_C,    Qt::Key_M};
    for (int i = 0, n = 1 + Random(3); i < n && !Failed(); ++i)
        Press(Input::KeyPress(Pick(kKeys)));
}

void MonkeyTest::OpenSetDefaults() {
    if (Chance(60)) {
        Click(Item(IDC_SET_DEFAULTS), {});
        return;
    }
    TabTo(IDC_SET_DEFAULTS);
    if (!Failed())
        Press(Input::KeyPress(Chance(50) ? Qt::Key_Return : Qt::Key_Space));
}

// The program ends without a question (Esc or the close box); the player starts it again.
void MonkeyTest::CloseAndStartAgain() {
    if (Chance(50)) {
        Press(Input::KeyPress(Qt::Key_Escape));
    } else {
        Log(QStringLiteral("close box"));
        m_edits.clear();
        m_pDlg->close();
        Expected closed = Unchanged();
        closed.bClosed = true;
        Check(closed);
    }
    if (Failed())
        return;
    ++m_counts.nRestarts;
    FinishRun();
    init();
    if (QTest::currentTestFailed()) {
        Fail(QStringLiteral("the window did not start again"));
        return;
    }
    Check(AtStart());
}

// ---- building blocks ------------------------------------------------------------------

void MonkeyTest::TabTo(int nId) {
    const bool bForward = Chance(50);
    for (int i = 0; i <= int(std::size(kTabOrder)) && !Failed(); ++i) {
        if (QApplication::focusWidget() == Item(nId))
            return;
        Press(bForward ? Input::KeyPress(Qt::Key_Tab)
                       : Input::KeyPress(Qt::Key_Backtab, Qt::ShiftModifier));
    }
    Fail(QStringLiteral("Tab never reached %1").arg(Name(Item(nId))));
}

void MonkeyTest::Press(const Input& input) {
    Log(QStringLiteral("%1 on %2").arg(input.Describe(), Name(QApplication::focusWidget())));
    ++m_counts.nInputs;
    m_edits.clear();
    Expected expected = AfterKey(input);
    if (input.type == Input::Type::Ime)
        TwinBox::Send(QApplication::focusWidget(), input);
    else
        QTest::sendKeyEvent(QTest::Click, m_pDlg->windowHandle(), input.key, input.text,
                            input.modifiers);
    if (m_bDefaultsRan)
        SetDefaultsRan(expected);
    if (expected.bEditSeenAfter)
        EditSeen(expected);
    if (expected.bClosed)
        Log(QStringLiteral("the window closed"));
    Check(expected);
    if (expected.bPopupOpen && !Failed()) {
        // Space opened the list; the player lets it be.
        Log(QStringLiteral("Esc in the open list"));
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        GiveBackActivation(m_pDlg);
        expected.bPopupOpen = false;
        Check(expected);
    }
}

void MonkeyTest::Click(QWidget* pWidget, QPoint pos) {
    Log(QStringLiteral("click on %1").arg(Name(pWidget)));
    ++m_counts.nInputs;
    m_edits.clear();
    Expected expected = Unchanged();
    if (pWidget->isEnabled()) {
        expected.pFocus = pWidget;
        if (auto* pCheck = qobject_cast<QCheckBox*>(pWidget)) {
            for (int nId : kCheckBoxes) {
                if (Item(nId) == pCheck)
                    expected.controls.checks[nId] = !expected.controls.checks[nId];
            }
        }
        if (pWidget == Item(IDC_CALCULATE))
            Calculates(expected, pWidget);
        if (pWidget == Item(IDC_SET_DEFAULTS))
            m_pWatch->WhenDialogOpens([this](QWidget* pModal) { PlayDefaultsDialog(pModal); });
    }
    QTest::mouseClick(pWidget, Qt::LeftButton, {}, pos.isNull() ? pWidget->rect().center() : pos);
    if (m_bDefaultsRan)
        SetDefaultsRan(expected);
    Check(expected);
}

// The offscreen platform activates a list's popup and, once it closes, no window at all;
// on a desktop the window under the popup never loses activation.
void MonkeyTest::GiveBackActivation(QWidget* pWindow) {
    if (QApplication::activeWindow() != pWindow) {
        pWindow->activateWindow();
        if (!QTest::qWaitForWindowActive(pWindow))
            Fail(QStringLiteral("%1 is not active again").arg(Name(pWindow)));
    }
}

// Clicks the list open, then picks an item with the mouse or the keys, or lets it be.
void MonkeyTest::ChooseInPopup(QComboBox* pList,
                               const std::function<void(const Expected&)>& check) {
    QWidget* pWindow = pList->window();
    const bool bMain = pWindow == m_pDlg;
    Log(QStringLiteral("click on %1").arg(Name(pList)));
    m_counts.nInputs += 2; // the click that opens it, and the answer to it
    m_edits.clear();
    Expected expected = bMain ? Unchanged() : Expected{};
    expected.pFocus = pList;
    expected.bFocusKnown = bMain;
    expected.bPopupOpen = true;
    QTest::mouseClick(pList, Qt::LeftButton);
    if (!QTest::qWaitFor([pList] { return pList->view()->isVisible(); }, 2000)) {
        Fail(QStringLiteral("%1 did not open").arg(Name(pList)));
        return;
    }
    check(expected);
    if (Failed())
        return;

    int nIndex = pList->currentIndex();
    QWidget* pPopup = pList->view()->window();
    const int nRoll = Random(3);
    if (nRoll == 0) {
        nIndex = Random(pList->count());
        Log(QStringLiteral("click on item %1").arg(nIndex));
        const QRect rect = pList->view()->visualRect(pList->model()->index(nIndex, 0));
        // The popup takes no click near the one that opened it until the mouse has moved
        // away: a player's hand travels over the list first.
        QWidget* pViewport = pList->view()->viewport();
        const QPoint opened = pViewport->mapFromGlobal(pList->mapToGlobal(pList->rect().center()));
        const QPoint corners[] = {QPoint(2, 2), pViewport->rect().bottomRight() - QPoint(2, 2)};
        const QPoint away =
            (corners[0] - opened).manhattanLength() > (corners[1] - opened).manhattanLength()
                ? corners[0]
                : corners[1];
        QTest::mouseMove(pViewport, away);
        QTest::mouseMove(pViewport, rect.center());
        QTest::mouseClick(pViewport, Qt::LeftButton, {}, rect.center());
    } else if (nRoll == 1) {
        for (int i = 0, n = Random(4); i < n; ++i) {
            const bool bDown = Chance(60);
            Log(bDown ? QStringLiteral("Down in the open list")
                      : QStringLiteral("Up in the open list"));
            QTest::keyClick(pPopup->windowHandle(), bDown ? Qt::Key_Down : Qt::Key_Up);
            nIndex = std::clamp(nIndex + (bDown ? 1 : -1), 0, pList->count() - 1);
        }
        Log(QStringLiteral("Return in the open list"));
        QTest::keyClick(pPopup->windowHandle(), Qt::Key_Return);
    } else {
        Log(QStringLiteral("Esc in the open list"));
        QTest::keyClick(pPopup->windowHandle(), Qt::Key_Escape);
    }
    if (!QTest::qWaitFor([pList] { return !pList->view()->isVisible(); }, 2000)) {
        Fail(QStringLiteral("%1 stayed open").arg(Name(pList)));
        return;
    }
    GiveBackActivation(pWindow);
    if (pList->currentIndex() != nIndex) {
        Fail(QStringLiteral("%1 chose item %2, not %3")
                 .arg(Name(pList))
                 .arg(pList->currentIndex())
                 .arg(nIndex));
        return;
    }
    expected.bPopupOpen = false;
    if (bMain)
        expected.controls.nLevel = nIndex;
    check(expected);
}

// ---- the model of the window ----------------------------------------------------------

Controls MonkeyTest::Snapshot() const {
    Controls controls;
    for (const ExchangeStep& step : kExchange) {
        if (step.kind == Kind::Check)
            controls.checks[step.nId] = Item<QCheckBox>(step.nId)->isChecked();
        else if (step.kind == Kind::List)
            controls.nLevel = Item<QComboBox>(step.nId)->currentIndex();
        else
            controls.texts[step.nId] = Item<QLineEdit>(step.nId)->text();
    }
    return controls;
}

// The window as it opens: the initial record, calculated, the focus on the level list.
Expected MonkeyTest::AtStart() const {
    Expected expected = Unchanged();
    expected.record = CCorruptionRecord{};
    ::Calculate(expected.record);
    expected.controls = Shown(expected.record);
    expected.pFocus = Item(IDC_GOV_CORRUPTION);
    return expected;
}

Expected MonkeyTest::Unchanged() const {
    Expected expected;
    expected.record = Record();
    expected.controls = Snapshot();
    expected.pFocus = QApplication::focusWidget();
    return expected;
}

QWidget* MonkeyTest::Neighbour(QWidget* pFrom, bool bForward) const {
    const int nCount = int(std::size(kTabOrder));
    for (int i = 0; i < nCount; ++i) {
        if (Item(kTabOrder[i]) == pFrom)
            return Item(kTabOrder[(i + (bForward ? 1 : nCount - 1)) % nCount]);
    }
    return nullptr;
}

// Read, calculate, show: whether the read stops or not, the calculation runs.
// A read of what the controls hold, the change to the record, then a show. A refused
// entry brings its warning and takes the focus.
void MonkeyTest::ReadChangeShow(Expected& expected,
                                const std::function<void(CCorruptionRecord&)>& change) {
    const Controls reading = expected.controls;
    const ReadResult read = Read(reading, expected.record);
    expected.record = read.record;
    change(expected.record);
    expected.controls = Shown(expected.record);
    if (read.nFailedId != 0) {
        expected.boxes = {read.message};
        expected.pFocus = Item(read.nFailedId);
        // The show leaves a box alone when it already reads right; then all of it stays
        // selected.
        expected.bWholeTextSelected =
            reading.texts.at(read.nFailedId) == expected.controls.texts.at(read.nFailedId);
    }
}

// Whether the read stops or not, the calculation runs.
void MonkeyTest::Calculates(Expected& expected, QWidget* pFocus) {
    expected.pFocus = pFocus;
    ReadChangeShow(expected, [](CCorruptionRecord& record) { ::Calculate(record); });
    expected.bCalculated = true;
    ++m_counts.nCalculations;
}

// Every edit of the width copies it into the height; nothing is calculated.
void MonkeyTest::WidthEdited(Expected& expected) {
    ReadChangeShow(expected,
                   [](CCorruptionRecord& record) { record.m_nMapHeight = record.m_nMapWidth; });
    ++m_counts.nWidthReads;
}

Expected MonkeyTest::AfterKey(const Input& input) {
    Expected expected = Unchanged();
    QWidget* pFocus = QApplication::focusWidget();
    const bool bButton = qobject_cast<QPushButton*>(pFocus) != nullptr;
    if (input.Is(Qt::Key_Escape)) {
        expected.bClosed = true;
    } else if (input.Is(Qt::Key_Tab) || input.Is(Qt::Key_Backtab, Qt::ShiftModifier)) {
        expected.pFocus = Neighbour(pFocus, input.key == Qt::Key_Tab);
    } else if (bButton && (input.IsEnter() || input.Is(Qt::Key_Space))) {
        if (pFocus == Item(IDC_CALCULATE))
            Calculates(expected, pFocus);
        else
            m_pWatch->WhenDialogOpens([this](QWidget* pModal) { PlayDefaultsDialog(pModal); });
    } else if (input.IsEnter()) {
        Calculates(expected, pFocus);
    } else if (auto* pBox = qobject_cast<QLineEdit*>(pFocus)) {
        if (input.Is(Qt::Key_Z, Qt::ControlModifier) ||
            input.Is(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier) ||
            input.Is(Qt::Key_Y, Qt::ControlModifier)) {
            expected.bEditSeenAfter = true;
            return expected;
        }
        const auto [text, bEdited] = m_twin.Apply(pBox, input);
        BoxEdited(expected, pBox, text, bEdited);
    } else if (auto* pCheck = qobject_cast<QCheckBox*>(pFocus); pCheck && input.Is(Qt::Key_Space)) {
        for (int nId : kCheckBoxes) {
            if (Item(nId) == pCheck)
                expected.controls.checks[nId] = !expected.controls.checks[nId];
        }
    } else if (auto* pList = qobject_cast<QComboBox*>(pFocus)) {
        const int nLast = pList->count() - 1;
        int& nLevel = expected.controls.nLevel;
        if (input.Is(Qt::Key_Up) || input.Is(Qt::Key_PageUp))
            nLevel = std::max(nLevel - 1, 0);
        else if (input.Is(Qt::Key_Down) || input.Is(Qt::Key_PageDown))
            nLevel = std::min(nLevel + 1, nLast);
        else if (input.Is(Qt::Key_Home))
            nLevel = 0;
        else if (input.Is(Qt::Key_End))
            nLevel = nLast;
        else if (input.Is(Qt::Key_Space))
            expected.bPopupOpen = true;
        else if (!input.text.isEmpty())
            expected.bLevelKnown = false;
    }
    return expected;
}

// Undo or redo: the edit the box reports is the one the window had to read.
void MonkeyTest::EditSeen(Expected& expected) {
    if (m_edits.size() > 1) {
        Fail(QStringLiteral("one key made %1 edits").arg(m_edits.size()));
        return;
    }
    expected.edits = m_edits;
    if (m_edits.isEmpty())
        return;
    BoxEdited(expected, m_edits[0].first, m_edits[0].second, true);
}

// A box holds the player's text; an edit reports itself, and an edit of the width reads.
void MonkeyTest::BoxEdited(Expected& expected, QLineEdit* pBox, const QString& text, bool bEdited) {
    if (bEdited)
        expected.edits = {{pBox, text}};
    for (int nId : kInputBoxes) {
        if (Item(nId) == pBox)
            expected.controls.texts[nId] = text;
    }
    if (bEdited && pBox == Item(IDC_MAP_WIDTH))
        WidthEdited(expected);
}

// The dialog's answer, seen from inside it: on OK the presets go into the record; either
// way the record is shown again and nothing is calculated.
void MonkeyTest::SetDefaultsRan(Expected& expected) {
    m_bDefaultsRan = false;
    // A desktop's window manager activates the window a dialog closed over again; the
    // offscreen platform has none, so the player's hand does it.
    m_pDlg->activateWindow();
    if (m_bDefaultsAccepted) {
        ::ApplyTo(m_defaultsChosen.nMap, m_defaultsChosen.nLevel, m_defaultsChosen.nGovernment,
                  expected.record.m_nMapWidth, expected.record.m_nMapHeight,
                  expected.record.m_nOptimalCities, expected.record.m_nMultip,
                  expected.record.m_nGovCorruption);
        m_choices = m_defaultsChosen;
        ++m_counts.nDefaultsOk;
    } else {
        ++m_counts.nDefaultsCancel;
    }
    expected.controls = Shown(expected.record);
    expected.pFocus = Item(IDC_SET_DEFAULTS);
    if (g_nGovernmentChoice != m_choices.nGovernment || g_nLevelChoice != m_choices.nLevel ||
        g_nMapChoice != m_choices.nMap) {
        Fail(QStringLiteral("the remembered choices are %1, %2, %3, not %4, %5, %6")
                 .arg(g_nGovernmentChoice)
                 .arg(g_nLevelChoice)
                 .arg(g_nMapChoice)
                 .arg(m_choices.nGovernment)
                 .arg(m_choices.nLevel)
                 .arg(m_choices.nMap));
    }
}

// ---- the Set Defaults dialog ----------------------------------------------------------

void MonkeyTest::PlayDefaultsDialog(QWidget* pModal) {
    m_bDefaultsRan = true;
    m_bDefaultsAccepted = false;
    auto* pDlg = qobject_cast<CWidgetDialog*>(pModal);
    if (pDlg == nullptr || pDlg->objectName() != QStringLiteral("IDD_DEFAULTS")) {
        Fail(QStringLiteral("%1 opened instead of Set Defaults").arg(Name(pModal)));
        static_cast<QDialog*>(pModal)->reject();
        return;
    }
    const auto chosen = [pDlg] {
        return Choices{pDlg->GetDlgItem<QComboBox>(IDC_GOVERNMENT)->currentIndex(),
                       pDlg->GetDlgItem<QComboBox>(IDC_LEVEL)->currentIndex(),
                       pDlg->GetDlgItem<QComboBox>(IDC_MAP)->currentIndex()};
    };
    const Choices shown = chosen();
    if (shown.nGovernment != m_choices.nGovernment || shown.nLevel != m_choices.nLevel ||
        shown.nMap != m_choices.nMap) {
        Fail(QStringLiteral("Set Defaults opened on %1, %2, %3, not the choices last confirmed")
                 .arg(shown.nGovernment)
                 .arg(shown.nLevel)
                 .arg(shown.nMap));
    }
    auto* pOk = pDlg->GetDlgItem<QPushButton>(IDOK);
    auto* pCancel = pDlg->GetDlgItem<QPushButton>(IDCANCEL);
    if (!QTest::qWaitFor([pOk] { return QApplication::focusWidget() == pOk; }, 2000))
        Fail(QStringLiteral("Set Defaults opened with the focus on %1")
                 .arg(Name(QApplication::focusWidget())));
    for (int i = 0, n = Random(4); i < n && !Failed(); ++i)
        ChooseInDefaults(pDlg);
    if (Failed()) {
        pDlg->reject();
        return;
    }

    m_defaultsChosen = chosen();
    QWidget* pFocus = QApplication::focusWidget();
    const int nRoll = Random(6);
    if (nRoll == 0) {
        Log(QStringLiteral("Set Defaults: Return on %1").arg(Name(pFocus)));
        m_bDefaultsAccepted = pFocus != pCancel;
        PressKey(pDlg, Qt::Key_Return);
    } else if (nRoll == 1) {
        Log(QStringLiteral("Set Defaults: click OK"));
        m_bDefaultsAccepted = true;
        QTest::mouseClick(pOk, Qt::LeftButton);
    } else if (nRoll == 2) {
        Log(QStringLiteral("Set Defaults: click Cancel"));
        QTest::mouseClick(pCancel, Qt::LeftButton);
    } else if (nRoll == 3) {
        Log(QStringLiteral("Set Defaults: Esc"));
        PressKey(pDlg, Qt::Key_Escape);
    } else if (nRoll == 4) {
        Log(QStringLiteral("Set Defaults: close box"));
        pDlg->close();
    } else {
        // Space on whichever button the player tabs to.
        const bool bOk = Chance(60);
        QWidget* pButton = bOk ? pOk : pCancel;
        for (int i = 0; i < 8 && QApplication::focusWidget() != pButton; ++i)
            PressKey(pDlg, Qt::Key_Tab);
        Log(QStringLiteral("Set Defaults: Space on %1").arg(Name(QApplication::focusWidget())));
        m_bDefaultsAccepted = QApplication::focusWidget() == pOk;
        PressKey(pDlg, Qt::Key_Space);
    }
    if (pDlg->isVisible()) {
        Fail(QStringLiteral("Set Defaults stayed open"));
        pDlg->reject();
    } else if ((pDlg->result() == QDialog::Accepted) != m_bDefaultsAccepted) {
        Fail(QStringLiteral("Set Defaults ended with result %1").arg(pDlg->result()));
    }
}

// One list of the dialog changed: by its popup, or tabbed to and moved with the keys.
void MonkeyTest::ChooseInDefaults(CWidgetDialog* pDlg) {
    static const int kLists[] = {IDC_GOVERNMENT, IDC_LEVEL, IDC_MAP};
    auto* pList = pDlg->GetDlgItem<QComboBox>(Pick(kLists));
    if (Chance(40)) {
        ChooseInPopup(pList, [](const Expected&) {});
        return;
    }
    for (int i = 0; i < 8 && QApplication::focusWidget() != pList; ++i)
        PressKey(pDlg, Qt::Key_Tab);
    if (QApplication::focusWidget() != pList) {
        Fail(QStringLiteral("Tab never reached %1 in Set Defaults; focus %2, active %3")
                 .arg(Name(pList), Name(QApplication::focusWidget()),
                      Name(QApplication::activeWindow())));
        return;
    }
    int nIndex = pList->currentIndex();
    for (int i = 0, n = 1 + Random(3); i < n; ++i) {
        const bool bDown = Chance(55);
        Log(QStringLiteral("Set Defaults: %1 in %2").arg(bDown ? "Down" : "Up", Name(pList)));
        PressKey(pDlg, bDown ? Qt::Key_Down : Qt::Key_Up);
        nIndex = std::clamp(nIndex + (bDown ? 1 : -1), 0, pList->count() - 1);
    }
    if (pList->currentIndex() != nIndex)
        Fail(QStringLiteral("%1 moved to %2, not %3")
                 .arg(Name(pList))
                 .arg(pList->currentIndex())
                 .arg(nIndex));
}

// ---- the checks -----------------------------------------------------------------------

void MonkeyTest::Check(const Expected& expected) {
    if (Failed())
        return;
    const QString mismatch = Mismatch(expected);
    if (!mismatch.isEmpty())
        Fail(mismatch);
}

QString MonkeyTest::Mismatch(const Expected& expected) {
    // The program answers: its event loop turns.
    m_bLoopTurned = false;
    QMetaObject::invokeMethod(
        this, [this] { m_bLoopTurned = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([this] { return m_bLoopTurned; }, 5000))
        return QStringLiteral("the event loop does not turn");

    // Exactly the warnings the read had to give, each a plain warning over the window.
    const QList<SeenBox> boxes = m_pWatch->TakeBoxes();
    m_counts.nBoxes += int(boxes.size());
    QStringList texts;
    for (const SeenBox& box : boxes) {
        texts += box.text;
        if (box.icon != QMessageBox::Warning || box.nButtons != 1 ||
            box.buttons != QMessageBox::StandardButtons(QMessageBox::Ok) ||
            box.title != QCoreApplication::applicationName() || box.pParent != m_pDlg)
            return QStringLiteral("the warning \"%1\" is not a plain warning over the window")
                .arg(box.text);
    }
    if (texts != expected.boxes) {
        return QStringLiteral("warnings [%1], expected [%2]")
            .arg(texts.join(QStringLiteral(" | ")), expected.boxes.join(QStringLiteral(" | ")));
    }
    if (m_edits != expected.edits) {
        QStringList seen;
        for (const auto& [pBox, text] : m_edits)
            seen += QStringLiteral("%1 \"%2\"").arg(Name(pBox), text);
        return QStringLiteral("the boxes report edits [%1], expected %2")
            .arg(seen.join(QStringLiteral(", ")))
            .arg(expected.edits.isEmpty() ? QStringLiteral("none")
                                          : QStringLiteral("\"%1\"").arg(expected.edits[0].second));
    }
    const QStringList unexpected = m_pWatch->TakeUnexpected();
    if (!unexpected.isEmpty())
        return QStringLiteral("unexpected dialog %1").arg(unexpected.join(u' '));

    if (expected.bClosed)
        return m_pDlg->isVisible() ? QStringLiteral("the window stayed open") : QString();
    if (!m_pDlg->isVisible())
        return QStringLiteral("the window closed");
    const bool bPopup = QApplication::activePopupWidget() != nullptr;
    if (bPopup != expected.bPopupOpen)
        return bPopup ? QStringLiteral("a popup is open") : QStringLiteral("no popup opened");
    if (expected.bPopupOpen)
        return {};

    // The record holds what the read took, and the boxes show the record.
    const CCorruptionRecord& record = Record();
    for (const ExchangeStep& step : kExchange) {
        if (record.*step.pField != expected.record.*step.pField) {
            return QStringLiteral("%1 holds %2, expected %3")
                .arg(QLatin1String(step.name))
                .arg(record.*step.pField)
                .arg(expected.record.*step.pField);
        }
    }
    const Controls controls = Snapshot();
    for (const auto& [nId, text] : expected.controls.texts) {
        if (controls.texts.at(nId) != text) {
            return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                .arg(Name(Item(nId)), controls.texts.at(nId), text);
        }
    }
    for (const auto& [nId, bChecked] : expected.controls.checks) {
        if (controls.checks.at(nId) != bChecked)
            return QStringLiteral("%1 is %2").arg(Name(Item(nId)), bChecked ? "clear" : "checked");
    }
    if (expected.bLevelKnown && controls.nLevel != expected.controls.nLevel) {
        return QStringLiteral("the level list shows item %1, expected %2")
            .arg(controls.nLevel)
            .arg(expected.controls.nLevel);
    }

    if (expected.bCalculated) {
        // The results are the computation on the record as the window holds it.
        CCorruptionRecord copy = record;
        ::Calculate(copy);
        const std::pair<int, int> kResults[] = {
            {IDC_RESULT_TOTAL, copy.m_nTotalCorruption},
            {IDC_RESULT_DISTANCE, copy.m_nDistanceCorruption},
            {IDC_RESULT_CITIES, copy.m_nCityCorruption},
        };
        for (const auto& [nId, nResult] : kResults) {
            if (Item<QLineEdit>(nId)->text() != QString::number(nResult))
                return QStringLiteral("%1 shows %2, the computation gives %3")
                    .arg(Name(Item(nId)), Item<QLineEdit>(nId)->text())
                    .arg(nResult);
        }
    }

    if (expected.bFocusKnown && expected.pFocus != nullptr &&
        !QTest::qWaitFor([&] { return QApplication::focusWidget() == expected.pFocus; }, 2000)) {
        return QStringLiteral("the focus is on %1, expected %2")
            .arg(Name(QApplication::focusWidget()), Name(expected.pFocus));
    }
    if (expected.bWholeTextSelected) {
        auto* pBox = qobject_cast<QLineEdit*>(expected.pFocus);
        if (pBox->selectedText() != pBox->text())
            return QStringLiteral("%1 has \"%2\" of \"%3\" selected")
                .arg(Name(pBox), pBox->selectedText(), pBox->text());
    }
    return {};
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"

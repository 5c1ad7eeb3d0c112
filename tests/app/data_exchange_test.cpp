// The main window's reading rules, through its own exchange and commands, over a window
// kept in memory: what the boxes hold, what the record holds afterwards, which warning the
// player gets and where the focus goes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/varnelle_dlg.h"
#include "model/default_presets.h"
#include "model/record_fields.h"
#include "res/resource.h"
#include "tests/app/fake_dialog_window.h"

namespace {

// Every window the dialogs made in this test, newest last (a dialog run modally is gone
// once its command returns).
std::vector<FakeDialogWindow*> g_windows;
// How the player answers the next dialog run modally.
std::function<void(FakeDialogWindow&)> g_playNextModal;

} // namespace

std::unique_ptr<IDialogWindow> CreateDialogWindow(const DialogTemplate& dialogTemplate,
                                                  IDialogEvents& events, IDialogWindow* pParent) {
    auto pWindow = std::make_unique<FakeDialogWindow>(dialogTemplate, events, pParent);
    g_windows.push_back(pWindow.get());
    pWindow->whileModal = std::exchange(g_playNextModal, {});
    return pWindow;
}

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct Entry {
    int nId;
    std::string text;
};

struct Stored {
    int CCorruptionRecord::*member;
    int nValue;
};

struct ReadCase {
    const char* name;
    std::vector<Entry> entries; // typed over what the window shows
    std::vector<int> ticked;    // check boxes ticked
    std::optional<int> level;   // the list's selection, if changed
    std::string warning;        // empty: the read succeeds
    std::vector<Stored> stored; // the record afterwards: as shown, with these values
    int nFocus = 0;             // where the focus goes: 0 for nowhere
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The fields that differ, by their names in the model's table.
std::string Differences(const CCorruptionRecord& actual, const CCorruptionRecord& expected) {
    std::ostringstream out;
    for (const RecordField& field : kRecordFields) {
        if (actual.*field.member != expected.*field.member)
            out << field.name << " is " << actual.*field.member << ", expected "
                << expected.*field.member << "; ";
    }
    return out.str();
}

class ExchangeTest : public testing::Test {
protected:
    void SetUp() override {
        g_windows.clear();
        ASSERT_TRUE(m_dlg.Create());
        ASSERT_EQ(g_windows.size(), 1u);
        m_shown = m_dlg.Record();
    }

    FakeDialogWindow& Window() const { return *g_windows.front(); }

    CVarnelleDlg m_dlg;
    CCorruptionRecord m_shown; // what the window showed when it opened
};

class ReadTable : public ExchangeTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, ReadsLikeTheWindow) {
    const ReadCase& c = GetParam();
    FakeDialogWindow& window = Window();
    for (const Entry& entry : c.entries)
        window.texts[entry.nId] = entry.text;
    for (int nId : c.ticked)
        window.checks[nId] = true;
    if (c.level)
        window.selections[IDC_GOV_CORRUPTION] = *c.level;
    window.nFocus = 0;
    int nFocusAtWarning = -1;
    window.whileWarning = [&] { nFocusAtWarning = window.nFocus; };

    const bool bRead = m_dlg.UpdateData(true);

    EXPECT_EQ(bRead, c.warning.empty());
    if (c.warning.empty()) {
        EXPECT_TRUE(window.warnings.empty());
    } else {
        EXPECT_EQ(window.warnings, std::vector<std::string>{c.warning});
        EXPECT_EQ(nFocusAtWarning, 0) << "the focus moved before the warning was read";
    }
    EXPECT_EQ(window.nFocus, c.nFocus);
    CCorruptionRecord expected = m_shown;
    for (const Stored& field : c.stored)
        expected.*field.member = field.nValue;
    EXPECT_EQ(m_dlg.Record(), expected) << Differences(m_dlg.Record(), expected);
}

using R = CCorruptionRecord;
const std::string kInteger = "Please enter an integer.";
const std::string kDistanceRange = "Please enter an integer between 0 and 1000.";
const std::string kMapRange = "Please enter an integer between 1 and 1000.";

const ReadCase kReadCases[] = {
    {"ShownRecordReadsBack", {}, {}, {}, "", {}},
    // The scan.
    {"WhiteSpaceAndSign", {{IDC_CLOSER_CITIES, " \t+12"}}, {}, {}, "", {{&R::m_nCloserCities, 12}}},
    {"TrailingJunkIgnored",
     {{IDC_CLOSER_CITIES, "12abc"}},
     {},
     {},
     "",
     {{&R::m_nCloserCities, 12}}},
    {"DigitsUpToTheFirstOther",
     {{IDC_CLOSER_CITIES, "1 2"}},
     {},
     {},
     "",
     {{&R::m_nCloserCities, 1}}},
    {"MinusZero", {{IDC_DIST_NWSE, "-0"}}, {}, {}, "", {}},
    {"SignAlone", {{IDC_CLOSER_CITIES, "-"}}, {}, {}, kInteger, {}, IDC_CLOSER_CITIES},
    {"BlankAfterSign", {{IDC_CLOSER_CITIES, "+ 5"}}, {}, {}, kInteger, {}, IDC_CLOSER_CITIES},
    {"LettersOnly", {{IDC_NUM_BLDGS, "abc"}}, {}, {}, kInteger, {}, IDC_NUM_BLDGS},
    {"SixtyThreeCharactersRead",
     {{IDC_DIST_NWSE, std::string(62, '0') + "7"}},
     {},
     {},
     "",
     {{&R::m_nDistNwSe, 7}}},
    {"SixtyFourthCharacterCut",
     {{IDC_DIST_NWSE, std::string(62, '0') + "12"}},
     {},
     {},
     "",
     {{&R::m_nDistNwSe, 1}}},
    {"CutLeavesOnlyBlanks",
     {{IDC_DIST_NWSE, std::string(63, ' ') + "7"}},
     {},
     {},
     kInteger,
     {},
     IDC_DIST_NWSE},
    // Beyond 32 bits the value stops at the bound and is refused by the range.
    {"BeyondThirtyTwoBits",
     {{IDC_CLOSER_CITIES, "99999999999"}},
     {},
     {},
     kDistanceRange,
     {{&R::m_nCloserCities, kMax}},
     IDC_CLOSER_CITIES},
    {"BelowThirtyTwoBits",
     {{IDC_DIST_NWSE, "-99999999999"}},
     {},
     {},
     kDistanceRange,
     {{&R::m_nDistNwSe, kMin}},
     IDC_DIST_NWSE},
    {"LargestIntegerRefused",
     {{IDC_TOTAL_CITIES, "2147483647"}},
     {},
     {},
     kMapRange,
     {{&R::m_nTotalCities, kMax}},
     IDC_TOTAL_CITIES},
    // Each range with its own numbers; the refused value is stored, later boxes are not read.
    {"ZeroWidth",
     {{IDC_MAP_WIDTH, "0"}, {IDC_MAP_HEIGHT, "5"}},
     {},
     {},
     kMapRange,
     {{&R::m_nMapWidth, 0}},
     IDC_MAP_WIDTH},
    {"NegativeDistance",
     {{IDC_DIST_NESW, "-5"}},
     {},
     {},
     kDistanceRange,
     {{&R::m_nDistNeSw, -5}},
     IDC_DIST_NESW},
    {"MultiplierOverHundred",
     {{IDC_MULTIP, "101"}},
     {},
     {},
     "Please enter an integer between 1 and 100.",
     {{&R::m_nMultip, 101}},
     IDC_MULTIP},
    {"BuildingsOverHundred",
     {{IDC_NUM_BLDGS, "101"}},
     {},
     {},
     "Please enter an integer between 0 and 100.",
     {{&R::m_nNumBldgs, 101}},
     IDC_NUM_BLDGS},
    {"ZeroOptimal",
     {{IDC_OPTIMAL, "0"}},
     {},
     {},
     kMapRange,
     {{&R::m_nOptimalCities, 0}},
     IDC_OPTIMAL},
    {"BoundsAccepted",
     {{IDC_DIST_NWSE, "1000"},
      {IDC_MAP_WIDTH, "1000"},
      {IDC_MAP_HEIGHT, "1"},
      {IDC_NUM_BLDGS, "100"},
      {IDC_TOTAL_CITIES, "1000"},
      {IDC_CLOSER_CITIES, "1000"},
      {IDC_OPTIMAL, "1"},
      {IDC_MULTIP, "100"}},
     {},
     {},
     "",
     {{&R::m_nDistNwSe, 1000},
      {&R::m_nMapWidth, 1000},
      {&R::m_nMapHeight, 1},
      {&R::m_nNumBldgs, 100},
      {&R::m_nTotalCities, 1000},
      {&R::m_nCloserCities, 1000},
      {&R::m_nOptimalCities, 1},
      {&R::m_nMultip, 100}}},
    // Fields before the failing box take their new values, fields after it keep theirs.
    {"StopsAtTheFirstFailure",
     {{IDC_DIST_NWSE, "4"}, {IDC_CLOSER_CITIES, ""}, {IDC_OPTIMAL, "20"}},
     {IDC_CONNECTED, IDC_FORBIDDEN_PALACE},
     {},
     kInteger,
     {{&R::m_bConnected, 1}, {&R::m_nDistNwSe, 4}},
     IDC_CLOSER_CITIES},
    {"OnlyTheFirstFailureIsTold",
     {{IDC_DIST_NWSE, ""}, {IDC_CLOSER_CITIES, "5000"}},
     {},
     {},
     kInteger,
     {},
     IDC_DIST_NWSE},
    // The results boxes are read back like the inputs, with no range.
    {"ResultsReadBack",
     {{IDC_RESULT_TOTAL, "7"}, {IDC_RESULT_DISTANCE, "-8"}, {IDC_RESULT_CITIES, "123456"}},
     {},
     {},
     "",
     {{&R::m_nTotalCorruption, 7},
      {&R::m_nDistanceCorruption, -8},
      {&R::m_nCityCorruption, 123456}}},
    {"EmptiedResultRefused",
     {{IDC_MULTIP, "50"}, {IDC_RESULT_CITIES, ""}, {IDC_RESULT_DISTANCE, "9"}},
     {IDC_COMMERCIAL},
     {},
     kInteger,
     {{&R::m_nMultip, 50}},
     IDC_RESULT_CITIES},
    {"CheckBoxesAndLevel",
     {},
     {IDC_CONNECTED, IDC_WLTK, IDC_COMMERCIAL, IDC_FORBIDDEN_PALACE},
     Communal,
     "",
     {{&R::m_bConnected, 1},
      {&R::m_bWltk, 1},
      {&R::m_nGovCorruption, Communal},
      {&R::m_bCommercial, 1},
      {&R::m_bForbiddenPalace, 1}}},
    {"NoLevelSelected", {}, {}, -1, "", {{&R::m_nGovCorruption, -1}}},
};

INSTANTIATE_TEST_SUITE_P(Main, ReadTable, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window opens showing the record with its results; a show rewrites only the boxes
// whose text differs, so a caret is never moved for nothing.
TEST_F(ExchangeTest, ShowsTheRecordAndRewritesOnlyChangedBoxes) {
    FakeDialogWindow& window = Window();
    EXPECT_EQ(window.texts[IDC_MAP_WIDTH], "100");
    EXPECT_EQ(window.texts[IDC_RESULT_TOTAL], "3");
    EXPECT_EQ(window.selections[IDC_GOV_CORRUPTION], Rampant);
    EXPECT_EQ(window.nFocus, IDC_GOV_CORRUPTION);
    EXPECT_EQ(window.nIcon, IDR_MAINFRAME);

    window.nTextsWritten = 0;
    window.texts[IDC_CLOSER_CITIES] = "007";
    window.Events().OnCommand(IDC_CALCULATE, BN_CLICKED);
    EXPECT_EQ(window.texts[IDC_CLOSER_CITIES], "7");
    EXPECT_EQ(window.texts[IDC_RESULT_CITIES], "26"); // 7 × 50 / 13
    EXPECT_EQ(window.texts[IDC_RESULT_TOTAL], "29");
    EXPECT_EQ(window.nTextsWritten, 3); // the closer count and two results
}

// Showing never drives the window's own handlers, even on a window system that reports
// the program's changes; nor does a click that arrives while a warning is up.
TEST_F(ExchangeTest, NotificationsDuringAnExchangeAreIgnored) {
    FakeDialogWindow& window = Window();
    window.bReportsProgramEdits = true;
    window.texts[IDC_MAP_WIDTH] = "0100";
    window.texts[IDC_MAP_HEIGHT] = "70";
    window.Events().OnCommand(IDC_CALCULATE, BN_CLICKED);
    EXPECT_EQ(window.texts[IDC_MAP_WIDTH], "100");
    EXPECT_EQ(window.texts[IDC_MAP_HEIGHT], "70");

    window.texts[IDC_CLOSER_CITIES] = "";
    window.whileWarning = [&] { window.Events().OnCommand(IDC_SET_DEFAULTS, BN_CLICKED); };
    window.Events().OnCommand(IDC_MAP_WIDTH, EN_CHANGE);
    EXPECT_EQ(window.warnings, std::vector<std::string>{kInteger});
    EXPECT_EQ(g_windows.size(), 1u) << "Set Defaults opened during a read";
    EXPECT_EQ(window.texts[IDC_CLOSER_CITIES], "0");
}

// Set Defaults opens over the window it was given, starting from the remembered choices;
// OK fills the record and remembers the choices, Cancel changes nothing. Either way the
// window shows the record again.
TEST_F(ExchangeTest, SetDefaultsOpensOverTheMainWindow) {
    struct RestoreChoices {
        ~RestoreChoices() {
            g_nGovernmentChoice = Despotism;
            g_nLevelChoice = Regent;
            g_nMapChoice = Standard;
        }
    } restore;
    FakeDialogWindow& main = Window();
    main.texts[IDC_NUM_BLDGS] = "5";
    g_playNextModal = [&main](FakeDialogWindow& dlg) {
        EXPECT_EQ(dlg.Template().symbol, "IDD_DEFAULTS");
        EXPECT_EQ(dlg.Parent(), &main);
        EXPECT_EQ(dlg.nFocus, IDOK);
        EXPECT_EQ(dlg.selections[IDC_GOVERNMENT], Despotism);
        EXPECT_EQ(dlg.selections[IDC_LEVEL], Regent);
        EXPECT_EQ(dlg.selections[IDC_MAP], Standard);
        dlg.selections = {{IDC_GOVERNMENT, Communism}, {IDC_LEVEL, Deity}, {IDC_MAP, Huge}};
        dlg.Events().OnCommand(IDOK, BN_CLICKED);
        EXPECT_EQ(dlg.nEndedWith, IDOK);
    };
    main.Events().OnCommand(IDC_SET_DEFAULTS, BN_CLICKED);
    ASSERT_EQ(g_windows.size(), 2u);
    CCorruptionRecord expected = m_shown;
    ::ApplyTo(Huge, Deity, Communism, expected.m_nMapWidth, expected.m_nMapHeight,
              expected.m_nOptimalCities, expected.m_nMultip, expected.m_nGovCorruption);
    EXPECT_EQ(m_dlg.Record(), expected) << Differences(m_dlg.Record(), expected);
    EXPECT_EQ(main.texts[IDC_MAP_WIDTH], "160");
    EXPECT_EQ(main.texts[IDC_NUM_BLDGS], "0"); // typed but never read
    EXPECT_EQ(main.selections[IDC_GOV_CORRUPTION], Communal);
    EXPECT_EQ(g_nGovernmentChoice, Communism);
    EXPECT_EQ(g_nLevelChoice, Deity);
    EXPECT_EQ(g_nMapChoice, Huge);

    g_playNextModal = [](FakeDialogWindow& dlg) {
        EXPECT_EQ(dlg.selections[IDC_GOVERNMENT], Communism);
        dlg.selections[IDC_GOVERNMENT] = Anarchy;
        dlg.Events().OnCommand(IDCANCEL, BN_CLICKED);
        EXPECT_EQ(dlg.nEndedWith, IDCANCEL);
    };
    main.Events().OnCommand(IDC_SET_DEFAULTS, BN_CLICKED);
    ASSERT_EQ(g_windows.size(), 3u);
    EXPECT_EQ(m_dlg.Record(), expected) << Differences(m_dlg.Record(), expected);
    EXPECT_EQ(g_nGovernmentChoice, Communism);
}

} // namespace

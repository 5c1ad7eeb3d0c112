// The planner's words as both views take them: the seats a player may type, a city named in a
// message however long or odd its name, and words filled and translated.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "planner/number_text.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "tests/model/city_at.h"
#include "translation/translate.h"

namespace {

TEST(PlannerText, SeatsAreReadFromTheFilesWordsAndTheShownOnesInAnyCase) {
    const struct {
        const char* text;
        std::optional<Seat> seat;
    } cases[] = {
        {"", Seat::None},
        {"  ", Seat::None},
        {"capital", Seat::Capital},
        {" CAPITAL ", Seat::Capital},
        {"fp", Seat::ForbiddenPalace},
        {"Palace", Seat::ForbiddenPalace},
        {"forbidden palace", Seat::ForbiddenPalace},
        {"(none)", std::nullopt},
        {"capitals", std::nullopt},
        {"f", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planner::ParseSeat(c.text), c.seat) << '"' << c.text << '"';
}

TEST(PlannerText, AMessageNamesACityShortAndVisiblyOrByWhereItStands) {
    EmpireDocument document;
    document.empire.cities = {City(1, 2, Seat::Capital), City(30, 40), City(5, 6)};
    const std::string longName =
        std::string(63, 'a') + "\xc3\xa9\xc3\xa9" + std::string(1 << 20, 'b');
    document.notes = {{"Line\nbreak", {}}, {"", {}}, {longName, {}}};
    EmpireEditor editor;
    editor.SetDocument(document);

    EXPECT_EQ(planner::CityName(editor, 0), "Line\\nbreak");
    EXPECT_EQ(planner::CityName(editor, 1), "the city at 30, 40");
    // 64 characters, the last of them two bytes long, then the ellipsis.
    EXPECT_EQ(planner::CityName(editor, 2), std::string(63, 'a') + "\xc3\xa9\u2026");
    EXPECT_EQ(planner::CityName(editor, 3), "");
}

// What every view shows of a name: nothing that turns the text round, hides in it or acts on
// a terminal passes as it is; the cut counts such a character once, however it is written.
TEST(PlannerText, ANameIsShownWrittenOutAndCutShort) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"Rome", "Rome"},
        {"", ""},
        {"\u202Eevil", "\\u202Eevil"},
        {"a\u200Bb\u2066c", "a\\u200Bb\\u2066c"},
        {"bell\x07\ttab", "bell\\x07\\ttab"},
        {"caf\xe9", "caf\\xe9"},
        {"K\u00f6ln \u6771\u4eac", "K\u00f6ln \u6771\u4eac"},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(63, 'a') + "\u202E" + "tail", std::string(63, 'a') + "\\u202E\u2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planner::ShownName(c.name), c.shown) << c.name;
    // A tip shows the name whole where a cell cuts it, written out too; only a name longer
    // than anyone types is cut there.
    EXPECT_EQ(planner::WholeName(std::string(200, 'a') + "\u202E"),
              std::string(200, 'a') + "\\u202E");
    EXPECT_EQ(planner::WholeName(std::string(1001, 'a')), std::string(1000, 'a') + "\u2026");
}

TEST(PlannerText, ProblemsNameBothCities) {
    EmpireDocument document;
    document.empire.cities = {City(1, 2, Seat::Capital), City(3, 4, Seat::Capital)};
    document.notes = {{"Rome", {}}, {"Milan", {}}};
    EmpireEditor editor;
    editor.SetDocument(document);
    EXPECT_EQ(planner::ProblemText(editor), "Rome and Milan are both capitals");
}

std::string Shouted(const char* words) {
    std::string out(words);
    for (char& c : out)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    return out;
}

// A refusal names the character and the file's encoding; opening names the encoding where
// it is not UTF-8.
TEST(PlannerText, SaysWhatAFilesEncodingCannotHoldAndHowAFileWasRead) {
    EmpireDocument document;
    document.empire.cities = {City(1, 2, Seat::Capital)};
    document.dialect.encoding = TextEncoding::Windows1252;
    EmpireEditor editor;
    editor.SetDocument(document);
    const EmpireCity city = City(1, 2);
    EXPECT_EQ(planner::RefusalText(editor, {EditRefusal::Unwritable, kNoCity, U'\u0141'}, city),
              "\"\xC5\x81\" (U+0141) cannot be written in this Windows-1252 file");
    EXPECT_EQ(planner::RefusalText(editor, {EditRefusal::Unwritable, kNoCity, U'\U0001F3F0'}, city),
              "\"\xF0\x9F\x8F\xB0\" (U+1F3F0) cannot be written in this Windows-1252 file");
    EXPECT_EQ(planner::OpenedText("empire.csv", document.dialect),
              "Opened empire.csv (read as Windows-1252)");
    EXPECT_EQ(planner::OpenedText("empire.csv", FileDialect{}), "Opened empire.csv");
}

TEST(PlannerWords, AreTranslatedBeforeTheirPlacesAreFilled) {
    EXPECT_EQ(FilledIn("%2 and %1, 100 %, %3", {"a", "b"}), "b and a, 100 %, %3");
    SetWordsTranslator(&Shouted);
    EXPECT_EQ(Words("move %1", {"rome"}), "MOVE rome");
    EXPECT_EQ(planner::SeatTitle(Seat::ForbiddenPalace), "FORBIDDEN PALACE");
    EXPECT_EQ(planner::ParseSeat("forbidden palace"), Seat::ForbiddenPalace);
    SetWordsTranslator(nullptr);
    EXPECT_EQ(Words("move %1", {"rome"}), "move rome");
}

// The chosen language reaches every kind of word: a title, a pattern filled after it is
// translated, a name from the model's tables in its own context, a seat typed in the
// language's words, and the decimal sign; English comes back as written.
TEST(PlannerWords, SpeakTheChosenLanguage) {
    const struct {
        const char* language;
        const char* title;
        const char* moved;
        const char* government;
        const char* level;
        const char* palace;
        const char* palaceTyped; // in capitals, accents and all
        const char* mean;
    } cases[] = {
        {"en", "Settings", "Move Rome", "Despotism (Rampant)", "Catastrophic", "Forbidden Palace",
         "FORBIDDEN PALACE", "45.7\u00a0%"},
        {"de", "Einstellungen", "Rome verschieben", "Despotismus (Grassierend)", "Katastrophal",
         "Verbotene Stadt", "VERBOTENE STADT", "45,7\u00a0%"},
        {"fr", "R\u00e9glages", "D\u00e9placer Rome", "Despotisme (End\u00e9mique)",
         "Catastrophique", "Cit\u00e9 Interdite", "CIT\u00c9 INTERDITE", "45,7\u00a0%"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ChooseLanguage({c.language}), c.language);
        EXPECT_EQ(planner::SettingsTitle(), c.title);
        EXPECT_EQ(Words("Move %1", {"Rome"}), c.moved);
        EXPECT_EQ(planner::GovernmentRowName({"Despotism", 0, {}, {}, false}), c.government)
            << c.language;
        EXPECT_EQ(planner::LevelName(5), c.level);
        EXPECT_EQ(planner::SeatTitle(Seat::ForbiddenPalace), c.palace);
        EXPECT_EQ(planner::ParseSeat(c.palace), Seat::ForbiddenPalace) << c.language;
        EXPECT_EQ(planner::ParseSeat(c.palaceTyped), Seat::ForbiddenPalace) << c.language;
        EXPECT_EQ(planner::TenthsPercentText(45.66), c.mean);
    }
    ChooseLanguage({});
}

} // namespace

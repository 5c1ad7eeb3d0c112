// The planner's help as the window and the page both show it: every column of the table
// described, every marker of the map's legend named as the map draws it, how positions are
// counted, and every word through the translator.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "planner/action_text.h"
#include "planner/city_columns.h"
#include "planner/empire_editor.h"
#include "planner/help_text.h"
#include "planner/map_text.h"
#include "planner/planner_words.h"

namespace {

// Reads the help as plain data: PlannerHelp returns sections of a title, paragraphs and entries,
// and the tests compare these with the columns, legend and commands the planner itself uses.
// SectionWith finds a section by a term it holds, so tests using it do not depend on the order of
// sections. If no section has the term, it records a failure and returns the first, which needs a
// help that is not empty. The reference points into the caller's vector, which must outlive it.
const HelpSection& SectionWith(const std::vector<HelpSection>& help, const std::string& term) {
    for (const HelpSection& section : help) {
        for (const HelpEntry& entry : section.entries) {
            if (entry.term == term)
                return section;
        }
    }
    ADD_FAILURE() << "no section has " << term;
    return help.front();
}

// Returns the text of the first entry with exactly this term, or an empty string if there is none.
// It records no failure itself, so callers must check for an empty text or compare with a full
// one.
std::string TextOf(const HelpSection& section, const std::string& term) {
    for (const HelpEntry& entry : section.entries) {
        if (entry.term == term)
            return entry.text;
    }
    return {};
}

// Entries are matched to kCityColumns by place, so the help must list the columns in the table's
// order, one entry each.
TEST(HelpText, EveryColumnIsDescribedUnderItsHeadingWithItsOwnTip) {
    const std::vector<HelpSection> help = planner::PlannerHelp();
    const HelpSection& columns = SectionWith(help, "Name");
    ASSERT_EQ(columns.entries.size(), kCityColumns.size());
    for (std::size_t i = 0; i < kCityColumns.size(); ++i) {
        const CityColumn& column = kCityColumns[i];
        const HelpEntry& entry = columns.entries[i];
        SCOPED_TRACE(std::string(column.column));
        // As the table heads it, on one line ("Corruption %").
        EXPECT_EQ(entry.term.find('\n'), std::string::npos);
        EXPECT_FALSE(entry.term.empty());
        EXPECT_FALSE(entry.text.empty());
        // Searched for rather than compared, so the help may add words round the column's own tip
        // but may not drop or reword it.
        EXPECT_NE(entry.text.find(planner::ColumnTip(column)), std::string::npos);
    }
    EXPECT_EQ(TextOf(columns, "Corruption %"),
              "The city's corruption: the distance part and the cities part together, at most 95 "
              "(%); 100 at the Catastrophic level");
    EXPECT_EQ(TextOf(columns, "Lost shields"),
              "Shields lost to corruption each turn (shown where the file has shields)");
}

TEST(HelpText, EveryMarkerOfTheLegendIsNamedAsTheMapDrawsIt) {
    const std::vector<HelpSection> help = planner::PlannerHelp();
    const HelpSection& markers = SectionWith(help, "Capital");
    std::set<std::string> named;
    // Goes through the map's own legend, so a row added there fails until the help has an entry
    // with the same text.
    for (const MapMarkerRow& row : MapMarkerLegend()) {
        SCOPED_TRACE(row.text);
        const std::string text = TextOf(markers, row.text);
        EXPECT_FALSE(text.empty());
        // Keeps what stands before the first colon, so a text that begins "A star:" gives "A
        // star". With no colon the whole text is kept, and the comparison below fails.
        named.insert(text.substr(0, text.find(':')));
    }
    // Being a set, it counts a shape shared by several legend rows once and ignores their order.
    EXPECT_EQ(named,
              (std::set<std::string>{"A star", "A square", "A dot", "A ring round its marker"}));
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(TextOf(markers, "Capital").rfind("A star:", 0), 0U);
    EXPECT_EQ(TextOf(markers, "Forbidden Palace").rfind("A square:", 0), 0U);
    // The map's own instructions and its colours' legend are read there too.
    const auto said = [&markers](const std::string& words) {
        // The words must lie within a single paragraph; a phrase split over two is not found.
        for (const std::string& paragraph : markers.paragraphs) {
            if (paragraph.find(words) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(said(MapHint()));
    // The title comes from the map's own function, so a renamed legend must be renamed in the help
    // too.
    EXPECT_TRUE(said("(\"" + MapLegendTitle(false) + "\")"));
    EXPECT_TRUE(said("contour lines run at 25, 50, 75 and 95 %"));
    EXPECT_TRUE(said("Distance Part Only (Ctrl+Shift+D)"));
}

TEST(HelpText, PositionsAreCountedAlongTheTwoDiagonalsFromTheNorthCornerAndFoundInTheGame) {
    const std::vector<HelpSection> help = planner::PlannerHelp();
    // The sections are taken by index from here on, 2 for positions and 3 for the game, so adding
    // or moving one means changing these numbers.
    ASSERT_EQ(help.size(), 4U);
    const std::string& positions = help[2].paragraphs.at(0);
    EXPECT_NE(positions.find("from the map's north corner (0, 0): NW-SE, along the "
                             "north-west/south-east diagonal, grows towards the map's east corner"),
              std::string::npos);
    EXPECT_NE(positions.find("NE-SW, along the north-east/south-west diagonal, grows towards its "
                             "west corner"),
              std::string::npos);
    EXPECT_NE(help[2].paragraphs.at(1).find("Dist NW-SE and Dist NE-SW"), std::string::npos);
    EXPECT_EQ(help[3].title, "Finding a city's position in the game");
    EXPECT_NE(help[3].paragraphs.at(1).find("A tile straight south adds 1 to both"),
              std::string::npos);
}

TEST(HelpText, HelpIsACommandOnF1) {
    EXPECT_EQ(planner::ActionShortcut(ActionWord::Help), "F1");
    EXPECT_EQ(planner::HelpTitle(), "Planner Help");
    // A new editor and no selected city are enough: the command must not wait for either an edit
    // or a selection.
    EXPECT_TRUE(planner::IsActionEnabled(ActionWord::Help, EmpireEditor(), kNoCity));
}

// A translator that leaves a visible mark: "Name" becomes "<Name>", so a text that never went
// through it stands out.
std::string Marked(const char* words) {
    return std::string("<") + words + ">";
}

// Every word of the help reaches the views through the translator, none left as written.
TEST(HelpText, EveryTextPassesThroughTheTranslator) {
    // Must be set before PlannerHelp runs, since the words are translated while the help is built.
    SetWordsTranslator(&Marked);
    const std::vector<HelpSection> help = planner::PlannerHelp();
    // Taken off before any check, so a failure below cannot leave the marks in other tests' words.
    SetWordsTranslator(nullptr);
    const auto marked = [](const std::string& text) {
        // The size is tested first because front and back are undefined on an empty string; it
        // also turns down "<>", which is an empty text put through the translator.
        return text.size() > 2 && text.front() == '<' && text.back() == '>';
    };
    for (const HelpSection& section : help) {
        EXPECT_TRUE(marked(section.title)) << section.title;
        for (const std::string& paragraph : section.paragraphs)
            EXPECT_TRUE(marked(paragraph)) << paragraph;
        for (const HelpEntry& entry : section.entries) {
            EXPECT_TRUE(marked(entry.term)) << entry.term;
            EXPECT_TRUE(marked(entry.text)) << entry.text;
        }
    }
}

} // namespace

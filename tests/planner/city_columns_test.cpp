// The city table's columns as both views take them: each one a column the empire file knows,
// of the kind the field tables give it, shown where the file gives its values, and named in
// Undo and in refusals in the planner's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "files/csv_reader.h"
#include "files/empire_reader.h"
#include "planner/city_columns.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "tests/model/city_at.h"

namespace {

// The file's header of the given columns, and one city under it with every value 1 but its
// seat and name.
std::string OneCityFile(const std::vector<std::string_view>& columns) {
    // Header and row grow together, so each value stands under its own column. No name or value is
    // empty, which is why an empty string can mark the first column, the one without a comma.
    std::string header, row;
    for (const std::string_view column : columns) {
        header += std::string(header.empty() ? "" : ",") + std::string(column);
        // The seat and the name need words. A 1 serves as a number and as a flag alike, and with a
        // single city the position 1, 1 cannot be shared.
        const std::string value = column == kSeatColumn   ? "capital"
                                  : column == kNameColumn ? "Rome"
                                                          : "1";
        row += (row.empty() ? "" : ",") + value;
    }
    return header + "\n" + row + "\n";
}

// Reads the file as the planners do, with any header warnings; false where it is refused.
bool Read(const std::string& text, EmpireFile& file, std::vector<std::string>& warnings) {
    // The refusal message stays in here, so a caller learns only that the file was refused, while
    // the warnings are handed back.
    CsvReader reader(text);
    std::string message;
    EmpireReading reading;
    reading.capitalRule = CapitalRule::Optional;
    // The warning arrives as a view and is copied into a string, so the list does not depend on
    // how long the reader keeps the text.
    reading.warn = [&warnings](std::string_view warning) { warnings.emplace_back(warning); };
    return ReadEmpire(reader, Empire{}.settings, file, message, reading);
}

TEST(CityColumns, EachIsAColumnTheEmpireFileReadsOnceAndOnlyTheNamePassesThrough) {
    std::vector<std::string_view> names;
    for (const CityColumn& column : kCityColumns)
        names.push_back(column.column);
    // A set drops duplicates, so equal sizes mean that no column stands in the table twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());

    EmpireFile file;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Read(OneCityFile(names), file, warnings));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(file.passedColumns, std::vector<std::string>{std::string(kNameColumn)});
}

TEST(CityColumns, KindsAreTheFieldTablesAndOnlyTheWorkedOutColumnsAreResults) {
    const auto added = AddedColumnNames();
    for (const CityColumn& column : kCityColumns) {
        SCOPED_TRACE(std::string(column.column));
        const bool bAdded = std::find(added.begin(), added.end(), column.column) != added.end();
        const CityField* pField = FindFieldByColumn(column.column);
        // The order of the cases matters: name and seat are settled first, then the worked-out
        // columns, and only then does the field table decide. A column without a field there has
        // to be a Number.
        const CellKind expected = column.column == kNameColumn   ? CellKind::Text
                                  : column.column == kSeatColumn ? CellKind::Seat
                                  : bAdded                       ? CellKind::Result
                                  : pField != nullptr && pField->kind == FieldKind::Flag
                                      ? CellKind::Flag
                                      : CellKind::Number;
        EXPECT_EQ(column.kind, expected);
        // A cell typed into has what Undo calls it, the seat's aside, which has its own.
        EXPECT_EQ(*column.edit != '\0', expected != CellKind::Result && expected != CellKind::Seat);
        // Tests the first character, so this demands a heading that is not empty, for result
        // columns too.
        EXPECT_NE(*column.heading, '\0');
    }
}

TEST(CityColumns, ShieldsAndTradeAndTheirLossesShowOnlyWhereTheFileGivesThem) {
    // The columns common to the four cases; each case adds its yields to them.
    const std::vector<std::string_view> bare = {kPosNwSeColumn, kPosNeSwColumn, kSeatColumn};
    const struct {
        std::vector<std::string_view> extra;
        std::set<std::string_view> hidden;
    } cases[] = {
        {{}, {kShieldsColumn, kLostShieldsColumn, kTradeColumn, kLostTradeColumn}},
        {{kShieldsColumn}, {kTradeColumn, kLostTradeColumn}},
        {{kTradeColumn}, {kShieldsColumn, kLostShieldsColumn}},
        {{kShieldsColumn, kTradeColumn}, {}},
    };
    // A loss column follows its yield: a file with shields shows the lost shields too, although
    // its header does not name them. The whole table is checked, so columns the file lacks for
    // other reasons, such as the name, must still be shown.
    for (const auto& c : cases) {
        std::vector<std::string_view> columns = bare;
        columns.insert(columns.end(), c.extra.begin(), c.extra.end());
        EmpireFile file;
        std::vector<std::string> warnings;
        ASSERT_TRUE(Read(OneCityFile(columns), file, warnings));
        for (const CityColumn& column : kCityColumns)
            EXPECT_EQ(planner::IsShown(column, file.empire), !c.hidden.contains(column.column))
                << column.column << " with " << c.extra.size() << " of shields and trade";
    }
}

TEST(CityColumns, MessagesNameAColumnInFullOnOneLine) {
    const struct {
        std::string_view column;
        const char* title;
    } cases[] = {
        {kNameColumn, "Name"},
        {kResultColumns[0].name, "Corruption %"},
        {kLostShieldsColumn, "Lost shields"},
        {FieldOf(&CCorruptionRecord::m_nNumBldgs).name, "Buildings"},
        {kPosNeSwColumn, "NE-SW"},
    };
    // The title is the full form, unlike the short heading over the column: Buildings here, Bldgs
    // there. FindCityColumn's result is dereferenced unchecked, so the names listed must be in the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(planner::ColumnTitle(*FindCityColumn(c.column)), c.title) << c.column;
    // The arguments are the city, the column, the reason and the value that stays; the text joins
    // them in that order.
    EXPECT_EQ(planner::CellRefusalText("Genua", *FindCityColumn("buildings"),
                                       "200 is not between 0 and 100", "0"),
              "Genua, Buildings: 200 is not between 0 and 100; it stays 0");
    EXPECT_EQ(planner::ColumnTip(*FindCityColumn(kNameColumn)), "");
}

// A part can pass 100 while the total it makes cannot: the tips say so, where a player who
// sees a distance part of 120 beside a corruption of 95 looks.
TEST(CityColumns, TheResultsTipsSayWhereTheTotalStops) {
    const struct {
        std::string_view column;
        const char* tip;
    } cases[] = {
        {kResultColumns[0].name, "The city's corruption: the distance part and the cities part "
                                 "together, at most 95 (%); 100 at the Catastrophic level"},
        {kResultColumns[1].name, "The part of the corruption from the distance to the seat (%); "
                                 "it can pass 100, while the city's corruption stops at 95"},
        {kResultColumns[2].name, "The part of the corruption from the number of cities (%); it "
                                 "can pass 100, while the city's corruption stops at 95"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planner::ColumnTip(*FindCityColumn(c.column)), c.tip) << c.column;
}

// Either position column reads as a move of the city, and a result column, which is not typed
// into, gives an empty text.
TEST(CityColumns, UndoNamesEachEditWithTheCity) {
    const struct {
        std::string_view column;
        const char* edit;
    } cases[] = {
        {kNameColumn, "Rename Genua"},
        {kPosNwSeColumn, "Move Genua"},
        {FieldOf(&CCorruptionRecord::m_bWltk).name, "Change WLTK of Genua"},
        {kTradeColumn, "Change trade of Genua"},
        {kResultColumns[0].name, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planner::CellEditText(*FindCityColumn(c.column), "Genua"), c.edit) << c.column;

    // The notes run parallel to the cities, one for each row. The second has no name, so its
    // deletion has to be described by its position, 3, 4.
    EmpireDocument document;
    document.empire.cities = {City(1, 2, Seat::Capital), City(3, 4), City(5, 6)};
    document.notes = {{"Rome", {}}, {"", {}}, {"Ostia", {}}};
    EmpireEditor editor;
    editor.SetDocument(document);
    EXPECT_EQ(planner::DeleteEditText(editor, {1}), "Delete the city at 3, 4");
    // With more than one row the text gives just the count, named cities or not.
    EXPECT_EQ(planner::DeleteEditText(editor, {0, 2}), "Delete 2 cities");
    EXPECT_EQ(planner::CopyName("Rome"), "Rome (copy)");
    EXPECT_EQ(planner::NewCityName(16), "City 16");
    // The typed text is quoted without its outer spaces, and its line break is written as a
    // backslash and an n, which keeps the refusal on one line.
    EXPECT_EQ(planner::SeatRefusalText(" x\n "),
              "\"x\\n\" is not a seat: choose Capital, Forbidden Palace or none");
}

// Puts brackets around what it translates, so a test can see which words went through it. A single
// pair around a whole phrase shows that it was translated as one and not in pieces.
std::string Marked(const char* words) {
    return std::string("<") + words + ">";
}

// Headings, tips and edits reach the views through the translator, and the title of a column
// cut short is its own translation.
TEST(CityColumns, WordsPassThroughTheTranslator) {
    // The translator is shared by the whole process, so it has to be reset at the end, or later
    // tests would find brackets in their texts. The checks between are EXPECT and not ASSERT, so a
    // failed one still reaches the reset.
    SetWordsTranslator(&Marked);
    const CityColumn& buildings = *FindCityColumn("buildings");
    EXPECT_EQ(planner::ColumnHeading(buildings), "<Bldgs>");
    EXPECT_EQ(planner::ColumnTip(buildings), "<Anti-corruption buildings>");
    EXPECT_EQ(planner::ColumnTitle(buildings), "<Buildings>");
    EXPECT_EQ(planner::CellEditText(buildings, "Rome"), "<Change buildings of Rome>");
    SetWordsTranslator(nullptr);
}

} // namespace

// The city table as the window and the page both show it: its cells' texts, an edit of each
// kind of cell and its refusal, what Undo calls each edit, the edits of whole rows, and the
// rows' order for a sort either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/empire_file.h"
#include "planner/city_table.h"
#include "planner/planner_text.h"

namespace {

using planner::CitySort;
using planner::SortOrder;

// Antium and Ostia stand alike either side of Rome, so that they tie in every result.
constexpr std::string_view kFourCities =
    "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,shields,trade\n"
    "Rome,40,40,capital,1,0,1,10,20\n"
    "Antium,44,40,,0,0,1,5,8\n"
    "Ostia,36,40,,0,0,1,5,8\n"
    "Veii,70,75,,2,1,1,7,3\n";

const CityColumn& Column(std::string_view name) {
    return *FindCityColumn(name);
}

class CityTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        EmpireDocument document;
        EmpireFileReport report;
        ASSERT_TRUE(ReadEmpireFile(kFourCities, document, report, CapitalRule::Optional));
        editor.SetDocument(document, "four.csv");
    }
    // The column's cells, row by row, in the sort's order.
    std::vector<std::string> Cells(std::string_view column, const CitySort& sort = {}) const {
        std::vector<std::string> cells;
        for (const std::size_t nCity : table.SortedCities(sort))
            cells.push_back(table.CellText(nCity, Column(column)));
        return cells;
    }
    std::vector<std::string> Names(const CitySort& sort) const { return Cells(kNameColumn, sort); }

    EmpireEditor editor;
    planner::CityTable table{editor};
};

TEST_F(CityTableTest, ShowsTheFilesColumnsInTheTablesOrderAndEachCellAsText) {
    std::vector<std::string_view> shown;
    for (const CityColumn* pColumn : table.Columns())
        shown.push_back(pColumn->column);
    ASSERT_EQ(shown.size(), kCityColumns.size());
    EXPECT_EQ(shown.front(), kNameColumn);
    EXPECT_EQ(shown[1], kSeatColumn);

    const struct {
        std::string_view column;
        std::vector<std::string> cells;
    } kCases[] = {
        {kNameColumn, {"Rome", "Antium", "Ostia", "Veii"}},
        {kSeatColumn, {"Capital", "", "", ""}},
        {kPosNwSeColumn, {"40", "44", "36", "70"}},
        {"wltk", {"0", "0", "0", "1"}},
        {kTradeColumn, {"20", "8", "8", "3"}},
        {kLostTradeColumn, {"0", "1", "1", "1"}},
    };
    for (const auto& [column, cells] : kCases) {
        SCOPED_TRACE(std::string(column));
        EXPECT_EQ(Cells(column), cells);
    }
    // A seat's editor opens on the file's word for it.
    EXPECT_EQ(table.EditText(0, Column(kSeatColumn)), "capital");

    // Without shields and trade the file's columns of them and their losses are not shown.
    editor.SetDocument(EmpireEditor::NewDocument("Rome"));
    table.Forget();
    EXPECT_EQ(table.Columns().size(), kCityColumns.size() - 4);
}

// A table as narrow as a phone shows the name and the corruption first, and every column
// still, with and without the shields and trade.
TEST_F(CityTableTest, ANarrowTableHasTheNameAndTheCorruptionFirstAndTheSeatBeforeThePositions) {
    const auto names = [this](planner::TableWidth width) {
        std::vector<std::string_view> names;
        for (const CityColumn* pColumn : table.Columns(width))
            names.push_back(pColumn->column);
        return names;
    };
    for (const bool bShieldsAndTrade : {true, false}) {
        SCOPED_TRACE(bShieldsAndTrade);
        if (!bShieldsAndTrade) {
            editor.SetDocument(EmpireEditor::NewDocument("Rome"));
            table.Forget();
        }
        std::vector<std::string_view> narrow = names(planner::TableWidth::Narrow);
        std::vector<std::string_view> full = names(planner::TableWidth::Full);
        ASSERT_EQ(narrow.size(), full.size());
        EXPECT_EQ(narrow[0], kNameColumn);
        EXPECT_EQ(narrow[1], kResultColumns[0].name);
        const auto seat = std::find(narrow.begin(), narrow.end(), kSeatColumn);
        ASSERT_NE(seat, narrow.end());
        EXPECT_EQ(seat[1], kPosNwSeColumn);
        EXPECT_EQ(seat[-1], bShieldsAndTrade ? kLostTradeColumn : kResultColumns[2].name);
        // Apart from the seat, the order is the table's own.
        narrow.erase(seat);
        full.erase(std::find(full.begin(), full.end(), kSeatColumn));
        EXPECT_EQ(narrow, full);
    }
}

TEST_F(CityTableTest, ResultsAreEmptyWhileTheEmpireCannotBeWorkedOut) {
    ASSERT_FALSE(table.Edit(0, Column(kSeatColumn), ""));
    table.Forget();
    EXPECT_EQ(Cells(kResultColumns[0].name), std::vector<std::string>(4, ""));
    EXPECT_EQ(Cells(kTradeColumn), (std::vector<std::string>{"20", "8", "8", "3"}));
}

// Each kind of cell takes a typed value, and a value it cannot take is refused naming the
// city, the column, why, and what the cell keeps; nothing changes.
TEST_F(CityTableTest, EachKindOfCellRefusesWhatItCannotTakeAndSaysWhatItKeeps) {
    const struct {
        std::size_t nCity;
        std::string_view column;
        std::string typed;
        std::string refusal; // empty for an edit taken
        std::string cell;    // the cell after it
    } kCases[] = {
        {0, kResultColumns[1].name, "5", "", "1"},
        {1, kNameColumn, "Tusculum", "", "Tusculum"},
        {1, kPosNwSeColumn, " 45 ", "", "45"},
        {1, kPosNwSeColumn, "1001", "Tusculum, NW-SE: 1001 is not between 0 and 1000; it stays 45",
         "45"},
        {1, kPosNwSeColumn, "40", "Tusculum, NW-SE: Rome already stands at 40, 40; it stays 45",
         "45"},
        {1, "buildings", "x",
         "Tusculum, Buildings: \"x\" is not an integer between 0 and 100; it stays 0", "0"},
        {3, "wltk", "0", "", "0"},
        {3, "wltk", "2", "Veii, WLTK: \"2\" is not a flag: use 0 or 1; it stays 0", "0"},
        {3, kShieldsColumn, "-1", "Veii, Shields: -1 is not between 0 and 1000; it stays 7", "7"},
        {3, kSeatColumn, "fp", "", "Palace"},
        {3, kSeatColumn, "king",
         "Veii, Seat: \"king\" is not a seat: choose Capital, Forbidden Palace or none; it stays "
         "Palace",
         "Palace"},
    };
    for (const auto& [nCity, column, typed, refusal, cell] : kCases) {
        SCOPED_TRACE(std::string(column) + " " + typed);
        EXPECT_EQ(table.Edit(nCity, Column(column), typed).value_or(""), refusal);
        table.Forget();
        EXPECT_EQ(table.CellText(nCity, Column(column)), cell);
    }
}

TEST_F(CityTableTest, ANameTheFilesEncodingCannotHoldIsRefused) {
    EmpireDocument document = editor.Document();
    document.dialect.encoding = TextEncoding::Windows1252;
    editor.SetDocument(document, "1252.csv");
    EXPECT_EQ(table
                  .Edit(2, Column(kNameColumn),
                        "\xC5\x81\xC3\xB3"
                        "d\xC5\xBA")
                  .value_or(""),
              "Ostia, Name: \"\xC5\x81\" (U+0141) cannot be written in this Windows-1252 file; it "
              "stays Ostia");
    EXPECT_EQ(table.CellText(2, Column(kNameColumn)), "Ostia");
    // What the cell keeps is the name as shown, not a name of any length.
    const std::string longName(100, 'a');
    ASSERT_FALSE(table.Edit(2, Column(kNameColumn), longName));
    const std::optional<std::string> refusal = table.Edit(2, Column(kNameColumn), "\xC5\x81");
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->ends_with("; it stays " + longName.substr(0, kMaxShownName) + "\u2026"))
        << *refusal;
}

TEST_F(CityTableTest, UndoNamesEachEditByTheCityAndWhatChanged) {
    const struct {
        std::string_view column;
        std::string typed;
        std::string undo;
    } kCases[] = {
        {kNameColumn, "Alba", "Rename Antium"},
        {kPosNeSwColumn, "41", "Move Alba"},
        {"buildings", "3", "Change buildings of Alba"},
        {"connected", "0", "Change Conn of Alba"},
        {kTradeColumn, "9", "Change trade of Alba"},
        {kSeatColumn, "capital", "Make Alba the capital"},
    };
    for (const auto& [column, typed, undo] : kCases) {
        SCOPED_TRACE(std::string(column));
        ASSERT_FALSE(table.Edit(1, Column(column), typed));
        EXPECT_EQ(editor.History().UndoText(), undo);
    }
    // Typing what the cell's editor opened on is no edit.
    ASSERT_FALSE(table.Edit(1, Column(kTradeColumn), "9"));
    EXPECT_EQ(editor.History().UndoText(), "Make Alba the capital");
}

TEST_F(CityTableTest, RowsAreAddedFoundedDuplicatedAndDeletedWithUndosWords) {
    const planner::CityTable::Added added = table.AddCity();
    EXPECT_EQ(added.nCity, 4U);
    EXPECT_EQ(table.CellText(4, Column(kNameColumn)), "City 5");
    EXPECT_EQ(editor.History().UndoText(), "Add City 5");

    const planner::CityTable::Added copy = table.DuplicateCity(0);
    ASSERT_EQ(copy.nCity, 1U);
    EXPECT_EQ(table.CellText(1, Column(kNameColumn)), "Rome (copy)");
    EXPECT_EQ(table.CellText(1, Column(kSeatColumn)), "");
    EXPECT_EQ(editor.History().UndoText(), "Duplicate Rome");

    // A taken position, or one off the map, founds nothing and says nothing.
    EXPECT_EQ(table.FoundCity(40, 40).nCity, kNoCity);
    EXPECT_FALSE(table.FoundCity(40, 40).refusal);
    EXPECT_EQ(table.FoundCity(-1, 3).nCity, kNoCity);
    EXPECT_EQ(table.FoundCity(90, 90).nCity, 6U);
    EXPECT_EQ(editor.History().UndoText(), "Found City 7");

    table.DeleteCities({1, 9, 1, 6});
    EXPECT_EQ(editor.CityCount(), 5U);
    EXPECT_EQ(editor.History().UndoText(), "Delete 2 cities");
    table.DeleteCities({9});
    EXPECT_EQ(editor.CityCount(), 5U);
}

TEST_F(CityTableTest, SortsByAnyColumnBothWaysWithTiesInTheFilesOrder) {
    const CityColumn& name = Column(kNameColumn);
    const CityColumn& shields = Column(kShieldsColumn);
    const CityColumn& seat = Column(kSeatColumn);
    const struct {
        CitySort sort;
        std::vector<std::string> names;
    } kCases[] = {
        {{}, {"Rome", "Antium", "Ostia", "Veii"}},
        {{&name, SortOrder::Ascending}, {"Antium", "Ostia", "Rome", "Veii"}},
        {{&name, SortOrder::Descending}, {"Veii", "Rome", "Ostia", "Antium"}},
        {{&shields, SortOrder::Ascending}, {"Antium", "Ostia", "Veii", "Rome"}},
        {{&shields, SortOrder::Descending}, {"Rome", "Veii", "Antium", "Ostia"}},
        {{&seat, SortOrder::Descending}, {"Rome", "Antium", "Ostia", "Veii"}},
        {{&seat, SortOrder::Ascending}, {"Antium", "Ostia", "Veii", "Rome"}},
    };
    for (const auto& [sort, names] : kCases) {
        SCOPED_TRACE(sort.pColumn == nullptr ? "file" : std::string(sort.pColumn->column));
        EXPECT_EQ(Names(sort), names);
    }
}

// A result's first sort puts the city that loses most on top; a second click turns it round,
// and any other column starts from the least.
TEST_F(CityTableTest, AResultsFirstSortIsWorstFirst) {
    for (const CityColumn& column : kCityColumns) {
        SCOPED_TRACE(std::string(column.column));
        const CitySort first = planner::SortAfterClick({}, column);
        EXPECT_EQ(first.pColumn, &column);
        EXPECT_EQ(first.order,
                  column.kind == CellKind::Result ? SortOrder::Descending : SortOrder::Ascending);
        const CitySort second = planner::SortAfterClick(first, column);
        EXPECT_NE(second.order, first.order);
        EXPECT_EQ(planner::SortAfterClick(second, column), first);
    }
    const CitySort worst = planner::SortAfterClick({}, Column(kResultColumns[0].name));
    EXPECT_EQ(Names(worst), (std::vector<std::string>{"Veii", "Antium", "Ostia", "Rome"}));
    EXPECT_EQ(Names(planner::SortAfterClick(worst, *worst.pColumn)),
              (std::vector<std::string>{"Rome", "Antium", "Ostia", "Veii"}));
    // The command sorts as a click on the corruption's heading, from any sort.
    const CitySort byName = planner::SortAfterClick({}, Column(kNameColumn));
    EXPECT_EQ(planner::SortWorstFirst(byName), worst);
    EXPECT_EQ(planner::SortWorstFirst({}), worst);
    EXPECT_EQ(planner::SortWorstFirst(worst), planner::SortAfterClick(worst, *worst.pColumn));
}

} // namespace

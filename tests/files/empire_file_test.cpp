// The empire file: what is read from it, what is refused and where, and that writing it
// back and reading it again gives the same empire.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "files/empire_file.h"

namespace {

using namespace std::string_literals;

// A byte-order mark, LF line ends, the columns in a spreadsheet's order, a quoted name with
// a comma and a doubled quote, a passed-through column, the computed columns of an earlier
// run, levels by name and number, a per-city Forbidden Palace flag.
const std::string kSpreadsheet =
    "\xEF\xBB\xBF"
    "notes,Seat,pos_nesw,pos_nwse,name,level,buildings,total,map_width,forbidden_palace\n"
    "\"big, \"\"old\"\"\",Capital,50,50,Rome,problematic,2,9,80,0\n"
    "\n"
    ",,20,80,\"Antium, by the sea\",1,0,7,80,1\n"
    "\"two\nlines\",FP,35,65,Ostia,Problematic,1,5,80,1\n";

// The columns are found by their header names and not by their order: Antium's cells begin with an
// empty note, then 20 and 80, which are pos_nesw and pos_nwse. The empty line makes no city, so
// three remain. Rome and Ostia give the level by name and Antium as 1, which counts as the same
// value.
TEST(EmpireFileRead, TakesCitiesSettingsNamesAndPassedThroughColumns) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(kSpreadsheet, document, report)) << report.error;
    const Empire& empire = document.empire;
    ASSERT_EQ(empire.cities.size(), 3u);
    EXPECT_EQ(empire.settings.m_nGovCorruption, Problematic);
    EXPECT_EQ(empire.settings.m_nMapWidth, 80);
    // The file has no map_height column, so the setting must keep the value of a fresh record.
    EXPECT_EQ(empire.settings.m_nMapHeight, CCorruptionRecord{}.m_nMapHeight);
    EXPECT_EQ(empire.cities[0].seat, Seat::Capital);
    EXPECT_EQ(empire.cities[0].nPosNwSe, 50);
    EXPECT_EQ(empire.cities[0].nBuildings, 2);
    EXPECT_EQ(empire.cities[0].forbiddenPalace, 0);
    EXPECT_EQ(empire.cities[1].seat, Seat::None);
    EXPECT_EQ(empire.cities[1].nPosNwSe, 80);
    EXPECT_EQ(empire.cities[1].nPosNeSw, 20);
    EXPECT_EQ(empire.cities[2].seat, Seat::ForbiddenPalace);
    EXPECT_EQ(document.notes[1].name, "Antium, by the sea");
    // The old total column is known and computed, so it is dropped and not listed here; only notes
    // is carried along.
    EXPECT_EQ(document.extraColumns, std::vector<std::string>{"notes"});
    EXPECT_EQ(document.notes[0].extra, std::vector<std::string>{"big, \"old\""});
    EXPECT_EQ(document.notes[2].extra, std::vector<std::string>{"two\nlines"});
}

// The writer uses its own column order, with passed-through columns last, and writes levels by
// name whatever form was read. Settings without a column in the input, such as optimal 16 and
// multip 85, are written with their defaults. Rows end in CRLF, but the line feed inside Ostia's
// quoted note stays as it is, since it belongs to the cell.
TEST(EmpireFileWrite, WritesCrlfWithSettingsOnEveryRowAndReadsBackTheSameDocument) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(kSpreadsheet, document, report)) << report.error;
    const std::string written = WriteEmpireFile(document);
    EXPECT_EQ(written,
              "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,forbidden_palace,level,"
              "map_width,map_height,optimal,multip,commercial,notes\r\n"
              "Rome,50,50,capital,2,0,0,0,Problematic,80,100,16,85,0,\"big, \"\"old\"\"\"\r\n"
              "\"Antium, by the sea\",80,20,,0,0,0,1,Problematic,80,100,16,85,0,\r\n"
              "Ostia,65,35,fp,1,0,0,1,Problematic,80,100,16,85,0,\"two\nlines\"\r\n");
    EmpireDocument reread;
    ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error;
    EXPECT_EQ(reread.empire.cities, document.empire.cities);
    EXPECT_EQ(reread.empire.settings, document.empire.settings);
    EXPECT_EQ(reread.notes, document.notes);
    // The second writing must equal the first byte for byte, so repeated saving does not change
    // the file.
    EXPECT_EQ(WriteEmpireFile(reread), written);
}

// A city's shields and trade are the planner's to keep; what corruption takes of them is
// worked out again, like the other computed columns.
TEST(EmpireFileWrite, KeepsShieldsAndTradeAndDropsTheirLosses) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile("pos_nwse,pos_nesw,seat,Trade,lost_trade,shields\n"
                               "1,1,capital,5,99,7\n2,2,,0,99,1000\n",
                               document, report))
        << report.error;
    EXPECT_TRUE(document.empire.bHasShields);
    EXPECT_TRUE(document.empire.bHasTrade);
    EXPECT_EQ(document.empire.cities[1].nShields, 1000);
    EXPECT_EQ(document.empire.cities[0].nTrade, 5);
    const std::string written = WriteEmpireFile(document);
    // The 99s of lost_trade are gone and the column is not passed through as an unknown one. The
    // input had no forbidden_palace column either, and none is added, unlike in the spreadsheet
    // above.
    EXPECT_EQ(written, "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,shields,trade,level,"
                       "map_width,map_height,optimal,multip,commercial\r\n"
                       ",1,1,capital,0,0,0,7,5,Rampant,100,100,16,85,0\r\n"
                       ",2,2,,0,0,0,1000,0,Rampant,100,100,16,85,0\r\n");
    EmpireDocument reread;
    ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error;
    EXPECT_EQ(reread.empire.cities, document.empire.cities);
    // Without the columns there is nothing to keep, and none is written.
    ASSERT_TRUE(ReadEmpireFile("pos_nwse,pos_nesw,seat\n1,1,capital\n", document, report));
    // The same document still held both flags as true from the first read, so this also shows that
    // a successful read replaces the old state.
    EXPECT_FALSE(document.empire.bHasShields || document.empire.bHasTrade);
    EXPECT_EQ(WriteEmpireFile(document).find("shields"), std::string::npos);
}

// A column passed through whose header cell holds known column names joined by another
// separator, quoted and first in the file, so that the file was read with commas. The planner
// writes it after its own columns, where the reader must still take the comma.
TEST(EmpireFileWrite, AHeaderCellHoldingAnotherSeparatorReadsBackWithCommas) {
    for (const char* separator : {";", "\t"}) {
        SCOPED_TRACE(*separator == ';' ? "semicolons" : "tabs");
        std::string joined;
        // The list is long on purpose. Split at the inner separator, the written header gives at
        // least 18 whole known names, while the planner's own comma-separated columns are only 13.
        // A reader that chose the separator with the most known names, without regard to quotes,
        // would therefore choose wrongly.
        for (const char* column :
             {"pos_nwse",      "pos_nesw",     "seat",      "dist_nwse",        "dist_nesw",
              "closer_cities", "total_cities", "total",     "distance",         "cities",
              "buildings",     "wltk",         "connected", "forbidden_palace", "level",
              "map_width",     "map_height",   "optimal",   "multip",           "commercial"})
            joined += (joined.empty() ? "" : separator) + std::string(column);
        // The data cell holds both a semicolon and a tab, so a wrong separator would break the
        // rows as well as the header.
        const std::string text =
            "\"" + joined + "\",pos_nwse,pos_nesw,seat\r\n" + "\"a;b\tc\",1,2,capital\r\n";
        EmpireDocument document;
        EmpireFileReport report;
        ASSERT_TRUE(ReadEmpireFile(text, document, report)) << report.error;
        ASSERT_EQ(document.extraColumns, std::vector<std::string>{joined});
        const std::string written = WriteEmpireFile(document);
        EmpireDocument reread;
        ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error << "\n" << written;
        EXPECT_EQ(reread.extraColumns, document.extraColumns);
        EXPECT_EQ(reread.notes, document.notes);
        EXPECT_EQ(reread.empire.cities, document.empire.cities);
        EXPECT_EQ(WriteEmpireFile(reread), written);
    }
}

// One broken file and the exact message it must give, with the line and, where one is at fault,
// the column.
struct Refusal {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

const std::string kHeader = "pos_nwse,pos_nesw,seat,level\r\n";

class EmpireFileRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(EmpireFileRefusal, SaysWhereAsTheCommandLineDoesAndKeepsNothing) {
    const Refusal& refusal = GetParam();
    EmpireDocument document;
    // A marker that the failed read must leave in place: the document may change only when the
    // whole file is accepted.
    document.notes.push_back({"untouched", {}});
    EmpireFileReport report;
    EXPECT_FALSE(ReadEmpireFile(refusal.text, document, report));
    EXPECT_EQ(report.error, refusal.message);
    ASSERT_EQ(document.notes.size(), 1u);
    EXPECT_EQ(document.notes[0].name, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, EmpireFileRefusal,
    testing::Values(
        Refusal{"empty", "", "the input is empty: the first line must name the columns"},
        Refusal{"no_seat_column", "pos_nwse,pos_nesw\r\n1,2\r\n",
                "line 1: the header has no column seat (an empire needs pos_nwse, pos_nesw and "
                "seat)"},
        Refusal{"column_twice", "pos_nwse,pos_nesw,seat,POS_NWSE\r\n",
                "line 1: column pos_nwse appears twice in the header"},
        Refusal{"position_out_of_range", kHeader + "1,2,capital,0\r\n3,1001,,0\r\n",
                "line 3, column pos_nesw: 1001 is not between 0 and 1000"},
        Refusal{"position_not_a_number", kHeader + "1,2,capital,0\r\n x,2,,0\r\n",
                "line 3, column pos_nwse: \" x\" is not an integer between 0 and 1000"},
        Refusal{"bad_seat", kHeader + "1,2,palace,0\r\n",
                "line 2, column seat: \"palace\" is not a seat: use capital, fp or nothing"},
        Refusal{"bad_level", kHeader + "1,2,capital,chaos\r\n",
                "line 2, column level: \"chaos\" is not a level: use Rampant, Problematic, "
                "Nuisance, Minimal, Communal, Catastrophic or 0 to 5"},
        Refusal{"setting_differs", kHeader + "1,2,capital,rampant\r\n\r\n3,4,,1\r\n",
                "line 4, column level: \"1\" differs from 0 on line 2; an empire-wide column "
                "holds one value in every row"},
        Refusal{"bad_flag", "pos_nwse,pos_nesw,seat,wltk\r\n1,2,capital,2\r\n",
                "line 2, column wltk: \"2\" is not a flag: use 0 or 1"},
        Refusal{"ragged_row", kHeader + "1,2,capital\r\n",
                "line 2: 3 cells, but the header names 4 columns"},
        Refusal{"quote_never_closed", kHeader + "1,2,\"capital,0\r\n",
                "line 2: a quoted cell is never closed"},
        Refusal{"text_after_quote", kHeader + "1,2,\"capital\"x,0\r\n",
                "line 2: a quoted cell is followed by text instead of a separator or a line end"},
        Refusal{"no_capital", kHeader + "1,2,,0\r\n", "line 1, column seat: no row is the capital"},
        Refusal{"second_capital", kHeader + "1,2,capital,0\r\n\"3\",4,Capital,0\r\n",
                "line 3, column seat: a second capital; the capital is on line 2"},
        Refusal{"second_palace", kHeader + "1,2,fp,0\r\n3,4,capital,0\r\n5,6,fp,0\r\n",
                "line 4, column seat: a second Forbidden Palace; the first is on line 2"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(EmpireFileRead, SharedPositionNamesBothLines) {
    const std::string text = "name,pos_nwse,pos_nesw,seat\r\n"
                             "\"Rome\nthe old\",1,2,capital\r\n"
                             "Antium,9,9,\r\n"
                             "Ostia,1,2,\r\n";
    EmpireDocument document;
    EmpireFileReport report;
    EXPECT_FALSE(ReadEmpireFile(text, document, report));
    EXPECT_EQ(report.error, "line 5, columns pos_nwse and pos_nesw: 1,2 is also the position of "
                            "line 2; two cities cannot share one");
}

TEST(EmpireFileRead, AnEmpireBeingPlannedMayLackACapital) {
    EmpireDocument document;
    EmpireFileReport report;
    // CapitalRule::Optional lifts only the demand for a capital; the same text is refused as
    // no_capital when the argument is left out.
    EXPECT_TRUE(ReadEmpireFile(kHeader + "1,2,,0\r\n", document, report, CapitalRule::Optional));
    EXPECT_EQ(document.empire.cities.size(), 1u);
    // but not two cities in one place
    EXPECT_FALSE(
        ReadEmpireFile(kHeader + "1,2,,0\r\n1,2,,0\r\n", document, report, CapitalRule::Optional));
    // The refused text had two cities, so a count of 1 shows that the document still holds the
    // empire of the first read.
    EXPECT_EQ(document.empire.cities.size(), 1u);
}

// A spreadsheet saved in a locale with a decimal comma: semicolons, bare CR line ends, blanks
// and capitals in the header, and a misspelt column, which passes through with a warning.
TEST(EmpireFileRead, ReadsWhatTheCommandLineReads) {
    // The semicolon inside the quoted name must not split the cell, and the blanks around Name and
    // pos_nesw must not stop the reader from knowing those columns.
    const std::string text = " Name ;POS_NWSE; pos_nesw ;seat;bulidings;level\r"
                             "\"Rome; the old\";1;2;capital;3;Nuisance\r"
                             "Antium;9;9;;1;Nuisance\r";
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(text, document, report)) << report.error;
    ASSERT_EQ(document.empire.cities.size(), 2u);
    EXPECT_EQ(document.notes[0].name, "Rome; the old");
    EXPECT_EQ(document.empire.cities[1].nPosNwSe, 9);
    // The 3 stands under the misspelt header, so the city keeps 0 buildings and the 3 is found
    // among the extra cells instead.
    EXPECT_EQ(document.empire.cities[0].nBuildings, 0);
    EXPECT_EQ(document.empire.settings.m_nGovCorruption, Nuisance);
    EXPECT_EQ(document.extraColumns, std::vector<std::string>{"bulidings"});
    EXPECT_EQ(document.notes[0].extra, std::vector<std::string>{"3"});
    // The whole list is compared, so the blanks and capitals in the other header cells must not
    // cause warnings of their own.
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{"line 1: warning: header cell \"bulidings\" is not a known "
                                       "column and passes through unread; did you mean "
                                       "buildings?"});
}

} // namespace

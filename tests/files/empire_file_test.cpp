// The empire file: what is read from it, what is refused and where, and that writing it
// back and reading it again gives the same empire.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/empire_run.h"
#include "files/byte_io.h"
#include "files/csv_reader.h"
#include "files/empire_file.h"
#include "files/output_buffer.h"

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

// The file's own columns stay where they were, its header cells as it spelt them, its mark
// and line ends too; the worked-out column holds what is worked out now, and the settings
// and inputs the file lacked follow in the planner's order.
TEST(EmpireFileWrite, KeepsTheFilesColumnsAndDialectWithTheSettingsOnEveryRow) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(kSpreadsheet, document, report)) << report.error;
    const std::string written = WriteEmpireFile(document);
    EXPECT_EQ(written,
              "\xEF\xBB\xBFnotes,Seat,pos_nesw,pos_nwse,name,level,buildings,total,map_width,"
              "forbidden_palace,wltk,connected,map_height,optimal,multip,commercial\n"
              "\"big, \"\"old\"\"\",capital,50,50,Rome,Problematic,2,0,80,0,0,0,100,16,85,0\n"
              ",,20,80,\"Antium, by the sea\",Problematic,0,67,80,1,0,0,100,16,85,0\n"
              "\"two\nlines\",fp,35,65,Ostia,Problematic,1,1,80,1,0,0,100,16,85,0\n");
    EmpireDocument reread;
    ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error;
    EXPECT_EQ(reread.empire.cities, document.empire.cities);
    EXPECT_EQ(reread.empire.settings, document.empire.settings);
    EXPECT_EQ(reread.notes, document.notes);
    EXPECT_EQ(WriteEmpireFile(reread), written);
}

// What a spreadsheet in a German or French locale writes, with every column the planner
// writes already there: saved unchanged, byte for byte, whatever its separator, mark and
// line ends.
TEST(EmpireFileWrite, AFileWithEveryColumnIsSavedAsItCame) {
    const std::string rows = "notes;name;pos_nwse;pos_nesw;seat;buildings;wltk;connected;level;"
                             "map_width;map_height;optimal;multip;commercial\r\n"
                             "\"a;b\";Rome;50;50;capital;0;0;1;Nuisance;100;100;16;85;0\r\n"
                             ";K\xC3\xB6ln;52;50;;1;0;1;Nuisance;100;100;16;85;0\r\n";
    const auto with = [&](std::string_view mark, char separator, std::string_view lineEnd) {
        std::string text(mark);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows.compare(i, 2, "\r\n") == 0) {
                text += lineEnd;
                ++i;
            } else {
                text += rows[i] == ';' ? separator : rows[i];
            }
        }
        return text;
    };
    for (const std::string& text :
         {with("\xEF\xBB\xBF", ';', "\r\n"), with("", '\t', "\r\r\n"), with("", ';', "\n")}) {
        SCOPED_TRACE(text);
        EmpireDocument document;
        EmpireFileReport report;
        ASSERT_TRUE(ReadEmpireFile(text, document, report)) << report.error;
        EXPECT_EQ(document.notes[1].name, "K\xC3\xB6ln");
        EXPECT_EQ(document.dialect.encoding, TextEncoding::Utf8);
        EXPECT_EQ(WriteEmpireFile(document), text);
    }
}

// A new empire's file is the planner's own: commas, CRLF, no mark, UTF-8.
TEST(EmpireFileWrite, ADocumentOfNoFileIsWrittenWithCommasAndCrlf) {
    EmpireDocument document;
    document.empire.cities.push_back({});
    document.empire.cities[0].seat = Seat::Capital;
    document.notes.push_back({"K\xC3\xB6ln", {"x"}});
    document.extraColumns = {"notes"};
    EXPECT_EQ(WriteEmpireFile(document),
              "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
              "optimal,multip,commercial,notes\r\n"
              "K\xC3\xB6ln,0,0,capital,0,0,0,Rampant,100,100,16,85,0,x\r\n");
}

// What a spreadsheet on Windows saves: its code page, Windows-1252. Read as that, every name
// is the text it stands for; written back in it, every byte is as it was, the five the code
// page leaves undefined too.
TEST(EmpireFileEncoding, AFileThatIsNotUtf8IsReadAndWrittenAsWindows1252) {
    const std::string text = "\xEF\xBB\xBFname;pos_nwse;pos_nesw;seat;note\xE9s\r\n"
                             "K\xF6ln;1;1;capital;\x80 \x81\x8D\x8F\x90\x9D \x9F\xFF\r\n";
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(text, document, report)) << report.error;
    EXPECT_EQ(document.dialect.encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(document.dialect.bByteOrderMark);
    EXPECT_EQ(document.notes[0].name, "K\xC3\xB6ln");
    EXPECT_EQ(document.extraColumns, std::vector<std::string>{"note\xC3\xA9s"});
    EXPECT_EQ(document.notes[0].extra[0], "\xE2\x82\xAC \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D "
                                          "\xC5\xB8\xC3\xBF");
    const std::string written = WriteEmpireFile(document);
    EXPECT_EQ(written.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_TRUE(written.starts_with("\xEF\xBB\xBFname;pos_nwse;pos_nesw;seat;note\xE9s;"))
        << written;
    EXPECT_NE(written.find("\r\nK\xF6ln;1;1;capital;\x80 \x81\x8D\x8F\x90\x9D \x9F\xFF;"),
              std::string::npos)
        << written;
    EmpireDocument reread;
    ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error;
    EXPECT_EQ(reread.notes, document.notes);
    EXPECT_EQ(reread.dialect.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(WriteEmpireFile(reread), written);

    // A UTF-8 file stays one.
    ASSERT_TRUE(
        ReadEmpireFile("name,pos_nwse,pos_nesw,seat\nK\xC3\xB6ln,1,1,capital\n", document, report));
    EXPECT_EQ(document.dialect.encoding, TextEncoding::Utf8);
    EXPECT_EQ(document.notes[0].name, "K\xC3\xB6ln");
}

// Where the bytes a save would write in Windows-1252 read as UTF-8 (the one byte that made
// the file not UTF-8 was in a column worked out again), they would open as other text: the
// file is written in UTF-8 instead, and so is one holding a character the code page lacks.
TEST(EmpireFileEncoding, WhatWindows1252CannotCarryIsWrittenInUtf8) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile("name,pos_nwse,pos_nesw,seat,total\r\n\xC3\xB6,1,1,capital,\xFF\r\n",
                               document, report))
        << report.error;
    ASSERT_EQ(document.dialect.encoding, TextEncoding::Windows1252);
    ASSERT_EQ(document.notes[0].name, "\xC3\x83\xC2\xB6");
    for (const char* name : {"\xC3\x83\xC2\xB6", "\xC5\x81\xC3\xB3"
                                                 "d\xC5\xBA"}) {
        document.notes[0].name = name;
        const std::string written = WriteEmpireFile(document);
        EXPECT_NE(written.find(name), std::string::npos) << written;
        EmpireDocument reread;
        ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error;
        EXPECT_EQ(reread.notes, document.notes);
    }
}

// Rows of bare separators under the data, and above it, are blank lines: skipped, counted
// in the lines that messages name.
TEST(EmpireFileRead, RowsOfBareSeparatorsAreBlankLines) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(";;;;\r\nname;pos_nwse;pos_nesw;seat\r\nRome;1;1;capital\r\n"
                               ";;;\r\n;;;\r\nOstia;2;2;\r\n;;;\r\n;;;",
                               document, report))
        << report.error;
    EXPECT_EQ(document.empire.cities.size(), 2u);
    EXPECT_EQ(document.notes[1].name, "Ostia");
    EXPECT_FALSE(ReadEmpireFile("name;pos_nwse;pos_nesw;seat\r\nRome;1;1;capital\r\n;;;\r\n"
                                ";;x;\r\n",
                                document, report));
    EXPECT_EQ(report.error, "line 4, column pos_nwse: an empty value is not an integer between 0 "
                            "and 1000");
}

// A city's shields and trade are the planner's to keep; what corruption takes of them is
// worked out again, like the other worked-out columns, and written where the file had it.
TEST(EmpireFileWrite, KeepsShieldsAndTradeAndWorksOutTheirLosses) {
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile("pos_nwse,pos_nesw,seat,Trade,lost_trade,shields\n"
                               "1,1,capital,5,99,7\n2,2,,50,99,1000\n",
                               document, report))
        << report.error;
    EXPECT_TRUE(document.empire.bHasShields);
    EXPECT_TRUE(document.empire.bHasTrade);
    EXPECT_EQ(document.empire.cities[1].nShields, 1000);
    EXPECT_EQ(document.empire.cities[0].nTrade, 5);
    const std::string written = WriteEmpireFile(document);
    EXPECT_EQ(written, "pos_nwse,pos_nesw,seat,Trade,lost_trade,shields,name,buildings,wltk,"
                       "connected,level,map_width,map_height,optimal,multip,commercial\n"
                       "1,1,capital,5,0,7,,0,0,0,Rampant,100,100,16,85,0\n"
                       "2,2,,50,4,1000,,0,0,0,Rampant,100,100,16,85,0\n");
    EmpireDocument reread;
    ASSERT_TRUE(ReadEmpireFile(written, reread, report)) << report.error;
    EXPECT_EQ(reread.empire.cities, document.empire.cities);
    // Without the columns there is nothing to keep, and none is written.
    ASSERT_TRUE(ReadEmpireFile("pos_nwse,pos_nesw,seat\n1,1,capital\n", document, report));
    EXPECT_FALSE(document.empire.bHasShields || document.empire.bHasTrade);
    EXPECT_EQ(WriteEmpireFile(document).find("shields"), std::string::npos);
}

// A column passed through whose header cell holds known column names joined by another
// separator, quoted and first in the file, so that the file was read with commas. The planner
// writes it where it was, and the reader must still take the comma.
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

// Every row's cells, read with the separator given.
std::vector<std::vector<std::string>> Rows(const std::string& text, char separator) {
    CsvReader reader(text);
    reader.SetSeparator(separator);
    std::vector<std::vector<std::string>> rows;
    while (reader.ReadRow() == CsvStatus::Row) {
        rows.emplace_back();
        for (std::size_t i = 0; i < reader.CellCount(); ++i)
            rows.back().push_back(reader.CellText(i));
    }
    return rows;
}

struct WorkedOutFile {
    const char* name;
    std::string text;
    bool bCapital; // whether the command line can work the empire out
};

void PrintTo(const WorkedOutFile& file, std::ostream* os) {
    *os << file.name;
}

class EmpireFileWorkedOut : public testing::TestWithParam<WorkedOutFile> {};

// A file that carries worked-out columns, stale after an edit that moves a city and gives it
// a building: saved, every column stays where it was, and each worked-out cell holds what
// varnelle-calc --empire fills in for the empire as saved (the cells it passes through kept
// as they were), or nothing where the empire has no capital yet. The saved file reads back
// to the same document.
TEST_P(EmpireFileWorkedOut, IsSavedWithTheColumnsInPlaceFilledAsTheCommandLineFillsThem) {
    const WorkedOutFile& file = GetParam();
    EmpireDocument document;
    EmpireFileReport report;
    ASSERT_TRUE(ReadEmpireFile(file.text, document, report, CapitalRule::Optional)) << report.error;
    EmpireCity& moved = document.empire.cities[1];
    moved.nPosNwSe += 3;
    moved.nPosNeSw += 1;
    moved.nBuildings += 1;
    const std::string saved = WriteEmpireFile(document);
    const char separator = document.dialect.separator;
    const auto savedRows = Rows(saved, separator);
    const auto fileRows = Rows(file.text, separator);
    ASSERT_EQ(savedRows.size(), fileRows.size()) << saved;
    const std::vector<std::string>& header = fileRows[0];
    ASSERT_GE(savedRows[0].size(), header.size()) << saved;
    EXPECT_EQ(std::vector<std::string>(savedRows[0].begin(), savedRows[0].begin() + header.size()),
              header)
        << saved;

    StringSink sink;
    OutputBuffer output(sink);
    CsvReader reader(saved);
    std::string message;
    const EmpireOutcome outcome =
        RunEmpire(reader, EmpireRequest{}, CCorruptionRecord{}, false, output, message);
    if (file.bCapital) {
        ASSERT_EQ(outcome, EmpireOutcome::Done) << message;
        // The command line appends the worked-out columns the file lacks.
        const auto calculated = Rows(sink.Text(), separator);
        ASSERT_EQ(calculated.size(), savedRows.size());
        for (std::size_t i = 0; i < savedRows.size(); ++i) {
            ASSERT_GE(calculated[i].size(), savedRows[i].size());
            EXPECT_EQ(std::vector<std::string>(calculated[i].begin(),
                                               calculated[i].begin() + savedRows[i].size()),
                      savedRows[i])
                << "line " << i + 1 << " of\n"
                << saved << "worked out as\n"
                << sink.Text();
        }
    } else {
        ASSERT_EQ(outcome, EmpireOutcome::BadInput);
        const auto added = AddedColumnNames();
        for (std::size_t k = 0; k < added.size(); ++k) {
            for (std::size_t j = 0; j < header.size(); ++j) {
                if (!WritesAddedColumn(document.empire, k) || header[j] != added[k])
                    continue;
                for (std::size_t i = 1; i < savedRows.size(); ++i)
                    EXPECT_EQ(savedRows[i][j], "") << header[j] << " on line " << i + 1;
            }
        }
    }

    EmpireDocument reread;
    ASSERT_TRUE(ReadEmpireFile(saved, reread, report, CapitalRule::Optional)) << report.error;
    EXPECT_EQ(reread.empire.cities, document.empire.cities);
    EXPECT_EQ(reread.empire.settings, document.empire.settings);
    EXPECT_EQ(reread.notes, document.notes);
    EXPECT_EQ(reread.extraColumns, document.extraColumns);
    EXPECT_EQ(reread.dialect.separator, document.dialect.separator);
    EXPECT_EQ(WriteEmpireFile(reread), saved);
}

// Stale values (99) in every worked-out cell, so that a cell kept from the file shows.
INSTANTIATE_TEST_SUITE_P(
    SomeColumns, EmpireFileWorkedOut,
    testing::Values(
        WorkedOutFile{"semicolons_and_mark_with_a_column_after",
                      "\xEF\xBB\xBF"
                      "name;total;notes;pos_nwse;pos_nesw;seat;Cities;distance\r\n"
                      "Rome;99;old;50;50;capital;99;99\r\n"
                      "Ostia;99;\"by the; sea\";60;52;;99;99\r\n"
                      "Antium;99;;40;45;fp;99;99\r\n",
                      true},
        WorkedOutFile{"every_column_with_shields_trade_and_their_losses",
                      "lost_trade,pos_nwse,dist_nesw,pos_nesw,seat,trade,total_cities,shields,"
                      "dist_nwse,closer_cities,LOST_SHIELDS,wltk,total,name,distance,cities,level\n"
                      "99,50,99,50,capital,30,99,20,99,99,99,0,99,Rome,99,99,Nuisance\n"
                      "99,60,99,52,,17,99,41,99,99,99,1,99,Ostia,99,99,Nuisance\n"
                      "99,40,99,45,fp,9,99,12,99,99,99,0,99,Antium,99,99,Nuisance\n"
                      "99,90,99,10,,100,99,55,99,99,99,1,99,Veii,99,99,Nuisance\n",
                      true},
        WorkedOutFile{"losses_of_a_yield_the_file_does_not_give_pass_through",
                      "pos_nwse\tlost_shields\tpos_nesw\tseat\tlost_trade\ttrade\tclose"
                      "r_cities\n"
                      "50\t7\t50\tcapital\t99\t30\t99\n"
                      "60\t8\t52\t\t99\t17\t99\n",
                      true},
        WorkedOutFile{"no_capital_yet",
                      "name,total,notes,pos_nwse,pos_nesw,seat,lost_shields,shields,dist_nwse\n"
                      "Ostia,99,a,60,52,,99,10,99\n"
                      "Antium,99,b,40,45,fp,99,20,99\n",
                      false}),
    [](const testing::TestParamInfo<WorkedOutFile>& info) { return std::string(info.param.name); });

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
                "line 4, column level: \"1\" differs from Rampant on line 2; an empire-wide column "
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

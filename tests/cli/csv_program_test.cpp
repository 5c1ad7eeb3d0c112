#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "run_program.h"

namespace {

using namespace std::string_literals;

// Passed-through columns around and between the read ones, quoted cells with a comma, a
// doubled quote and a line end inside, an empty quoted cell, levels by name and number.
const std::string kSpreadsheetCsv =
    "\xEF\xBB\xBFname,dist_nwse,notes,dist_nesw,closer_cities,level,total_cities\r\n"
    "\"Rome, Italy\",4,\"say \"\"hi\"\"\",2,10,rampant,10\r\n"
    "\"Two\r\nlines\",4,,2,10,Problematic,10\r\n"
    "Paris,4,plain,2,10,5,10\r\n"
    "Kyiv,4,\"\",\"2\",10,communal,10\r\n";

const std::string kSpreadsheetResult =
    "\xEF\xBB\xBFname,dist_nwse,notes,dist_nesw,closer_cities,level,total_cities,"
    "total,distance,cities\r\n"
    "\"Rome, Italy\",4,\"say \"\"hi\"\"\",2,10,rampant,10,56,18,38\r\n"
    "\"Two\r\nlines\",4,,2,10,Problematic,10,50,12,38\r\n"
    "Paris,4,plain,2,10,5,10,100,0,0\r\n"
    "Kyiv,4,\"\",\"2\",10,communal,10,36,30,6\r\n";

TEST(CsvRoundTrip, KeepsEveryCellQuotingLineEndAndByteOrderMark) {
    const TempFile file(kSpreadsheetCsv);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv", file.Path()}, {"--csv=" + file.Path()}}) {
        const ProgramRun run = RunCalc(args);
        EXPECT_EQ(run.nStatus, 0) << run.err;
        EXPECT_EQ(run.out, kSpreadsheetResult);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CsvRoundTrip, ReadsStandardInputWithoutAFileOrWithADash) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv"}, {"--csv", "-"}}) {
        const ProgramRun run = RunCalc(args, kSpreadsheetCsv);
        EXPECT_EQ(run.nStatus, 0) << run.err;
        EXPECT_EQ(run.out, kSpreadsheetResult);
    }
}

struct CsvCase {
    const char* name;
    std::string input;
    std::string output;
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvShapes : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvShapes, AreWrittenBackWithResults) {
    const ProgramRun run = RunCalc({"--csv"}, GetParam().input);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().output);
}

// A missing column takes the initial record's value; each row starts from a fresh record,
// so a Catastrophic row leaves nothing behind for the next one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CsvShapes,
    testing::Values(CsvCase{"HeaderOnly", "name,level\n", "name,level,total,distance,cities\n"},
                    CsvCase{"HeaderWithoutLineEnd", "name", "name,total,distance,cities\n"},
                    CsvCase{"LastRowWithoutLineEnd", "name,closer_cities\r\nx,10",
                            "name,closer_cities,total,distance,cities\r\nx,10,41,3,38\r\n"},
                    CsvCase{"BlankLinesSkipped", "name,closer_cities\n\nx,10\n\r\n\ny,0\n",
                            "name,closer_cities,total,distance,cities\nx,10,41,3,38\ny,0,3,3,0\n"},
                    CsvCase{"NoKnownColumn", "name\nx\n", "name,total,distance,cities\nx,3,3,0\n"},
                    CsvCase{"FreshRecordPerRow",
                            "level,dist_nwse,dist_nesw,closer_cities\n5,4,2,10\n0,4,2,10\n",
                            "level,dist_nwse,dist_nesw,closer_cities,total,distance,cities\n"
                            "5,4,2,10,100,0,0\n0,4,2,10,56,18,38\n"},
                    CsvCase{
                        "EveryColumn",
                        "level,dist_nwse,dist_nesw,map_width,map_height,buildings,total_cities,"
                        "closer_cities,optimal,multip,connected,wltk,commercial,forbidden_palace\n"
                        "0,6,3,60,60,0,1,8,12,85,0,0,0,0\n"
                        "0,4,2,100,100,1,10,10,16,85,1,0,0,0\n"
                        "0,4,2,100,100,0,1,14,16,85,0,1,1,1\n",
                        "level,dist_nwse,dist_nesw,map_width,map_height,buildings,total_cities,"
                        "closer_cities,optimal,multip,connected,wltk,commercial,forbidden_palace,"
                        "total,distance,cities\n"
                        "0,6,3,60,60,0,1,8,12,85,0,0,0,0,85,45,40\n"
                        "0,4,2,100,100,1,10,10,16,85,1,0,0,0,36,7,29\n"
                        "0,4,2,100,100,0,1,14,16,85,0,1,1,1,42,9,33\n"}));

struct BadCsvCase {
    const char* name;
    std::string input;
    std::string output;  // the rows before the bad one, in full
    std::string message; // standard error, after the program's name
};

void PrintTo(const BadCsvCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCsv : public testing::TestWithParam<BadCsvCase> {};

TEST_P(BadCsv, StopsAtTheBadRowWithItsLineAndExitsWithTwo) {
    const ProgramRun run = RunCalc({"--csv"}, GetParam().input);
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.out, GetParam().output);
    EXPECT_EQ(run.err, "varnelle-calc: " + GetParam().message + "\n");
}

const std::string kHeader = "name,closer_cities\n";
const std::string kHeaderOut = "name,closer_cities,total,distance,cities\n";
const std::string kGoodRow = "a,1\n";
const std::string kGoodRowOut = "a,1,6,3,3\n";

INSTANTIATE_TEST_SUITE_P(
    Values, BadCsv,
    testing::Values(
        BadCsvCase{"OutOfRange", kHeader + kGoodRow + "b,1200\nc,2\n", kHeaderOut + kGoodRowOut,
                   "line 3, column closer_cities: 1200 is not between 0 and 1000"},
        BadCsvCase{"TrailingLetters", kHeader + kGoodRow + "b,12abc\nc,2\n",
                   kHeaderOut + kGoodRowOut,
                   "line 3, column closer_cities: \"12abc\" is not an integer between 0 and "
                   "1000"},
        BadCsvCase{"EmptyCell", kHeader + "b,\n", kHeaderOut,
                   "line 2, column closer_cities: an empty value is not an integer between 0 "
                   "and 1000"},
        BadCsvCase{"SpaceAroundNumber", kHeader + "b, 5\n", kHeaderOut,
                   "line 2, column closer_cities: \" 5\" is not an integer between 0 and 1000"},
        BadCsvCase{"HugeNumber", kHeader + "b,123456789012345678901234567890\n", kHeaderOut,
                   "line 2, column closer_cities: 123456789012345678901234567890 is not "
                   "between 0 and 1000"},
        BadCsvCase{"FlagTwo", "wltk\n1\n2\n", "wltk,total,distance,cities\n1,1,1,0\n",
                   "line 3, column wltk: \"2\" is not a flag: use 0 or 1"},
        BadCsvCase{"UnknownLevel", "level\nminimal\nanarchy\n",
                   "level,total,distance,cities\nminimal,1,1,0\n",
                   "line 3, column level: \"anarchy\" is not a level: use Rampant, "
                   "Problematic, Nuisance, Minimal, Communal, Catastrophic or 0 to 5"},
        BadCsvCase{"ValueOnTheLineItStartsOn",
                   "notes,closer_cities\n\"two\nlines\",1\n\"x\ny\",2000\n",
                   "notes,closer_cities,total,distance,cities\n\"two\nlines\",1,6,3,3\n",
                   "line 5, column closer_cities: 2000 is not between 0 and 1000"}));

INSTANTIATE_TEST_SUITE_P(
    Structure, BadCsv,
    testing::Values(BadCsvCase{"TooFewCells", kHeader + kGoodRow + "b\n", kHeaderOut + kGoodRowOut,
                               "line 3: 1 cell, but the header names 2 columns"},
                    BadCsvCase{"TooManyCells", kHeader + "b,1,\n", kHeaderOut,
                               "line 2: 3 cells, but the header names 2 columns"},
                    BadCsvCase{"UnterminatedQuote", kHeader + kGoodRow + "\"b,1\nc,2\n",
                               kHeaderOut + kGoodRowOut, "line 3: a quoted cell is never closed"},
                    BadCsvCase{
                        "TextAfterClosingQuote", kHeader + "\"b\"c,1\n", kHeaderOut,
                        "line 2: a quoted cell is followed by text instead of a comma or a line "
                        "end"},
                    BadCsvCase{"ColumnTwice", "closer_cities,name,Closer_Cities\n1,a,2\n", "",
                               "line 1: column closer_cities appears twice in the header"},
                    BadCsvCase{"EmptyInput", "", "",
                               "the input is empty: the first line must name the columns"},
                    BadCsvCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", "",
                               "the input is empty: the first line must name the columns"}));

TEST(CsvFiles, AMissingFileIsBadInput) {
    const ProgramRun run = RunCalc({"--csv", "/nonexistent/cities.csv"});
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "varnelle-calc: cannot open /nonexistent/cities.csv: No such file or directory\n");
}

TEST(CsvFiles, MessagesNameTheFile) {
    const TempFile file(kHeader + "b,1200\n");
    const ProgramRun run = RunCalc({"--csv", file.Path()});
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.err, "varnelle-calc: " + file.Path() +
                           ": line 2, column closer_cities: 1200 is not between 0 and 1000\n");
}

TEST(CsvFiles, AFullDeviceIsAFailure) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    const ProgramRun run = RunCalc({"--csv"}, kSpreadsheetCsv, "/dev/full");
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "varnelle-calc: cannot write the output: No space left on device\n");
}

// A cell far larger than a read block is carried across blocks and written back whole.
TEST(CsvFiles, AHugeCellPassesThrough) {
    const std::string note = "\"" + std::string(3 << 20, 'x') + "\n\"\"" + "\"";
    const TempFile file("notes,closer_cities\n" + note + ",10\nshort,0\n");
    const ProgramRun run = RunCalc({"--csv", file.Path()});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_TRUE(run.out == "notes,closer_cities,total,distance,cities\n" + note +
                               ",10,41,3,38\nshort,0,3,3,0\n");
}

} // namespace

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/cli/run_program.h"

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

// The same rows with three cells added to each, the original bytes untouched. Where a row's level
// is below 5, total is distance plus cities, as in 18 + 38 = 56 for Rome; level 5 gives 100 with
// both parts 0. A hex escape in a C++ string takes in every hex digit that follows, so the header
// can follow the byte order mark directly only because "n" is not one. A first column starting
// with a to f would need the literal split there.
const std::string kSpreadsheetResult =
    "\xEF\xBB\xBFname,dist_nwse,notes,dist_nesw,closer_cities,level,total_cities,"
    "total,distance,cities\r\n"
    "\"Rome, Italy\",4,\"say \"\"hi\"\"\",2,10,rampant,10,56,18,38\r\n"
    "\"Two\r\nlines\",4,,2,10,Problematic,10,50,12,38\r\n"
    "Paris,4,plain,2,10,5,10,100,0,0\r\n"
    "Kyiv,4,\"\",\"2\",10,communal,10,36,30,6\r\n";

// Comparing the whole output as one string is what catches a dropped quote, a changed line end or
// a lost byte order mark; comparing parsed cells would miss all three.
TEST(CsvRoundTrip, KeepsEveryCellQuotingLineEndAndByteOrderMark) {
    // Made outside the loop so that both spellings of the option read the same file, which has to
    // exist until the last run ends.
    const TempFile file(kSpreadsheetCsv);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv", file.Path()}, {"--csv=" + file.Path()}}) {
        const ProgramRun run = RunCalc(args);
        EXPECT_EQ(run.nStatus, 0) << run.err;
        EXPECT_EQ(run.out, kSpreadsheetResult);
        EXPECT_EQ(run.err, "");
    }
}

// The second argument of RunCalc is the text given to the program as standard input. Expecting the
// same result string as the file test ties the two ways of reading together.
TEST(CsvRoundTrip, ReadsStandardInputWithoutAFileOrWithADash) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv"}, {"--csv", "-"}}) {
        const ProgramRun run = RunCalc(args, kSpreadsheetCsv);
        EXPECT_EQ(run.nStatus, 0) << run.err;
        EXPECT_EQ(run.out, kSpreadsheetResult);
    }
}

// One accepted input with its exact output. The name labels the case in test reports and plays no
// part in the check.
struct CsvCase {
    const char* name;
    std::string input;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as CsvCase. Without it a failing case would be shown as the raw bytes of
// the struct.
void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no set-up of its own; it exists to carry the parameter and to let several named groups of
// cases share one test body.
class CsvShapes : public testing::TestWithParam<CsvCase> {};

// Standard error is only shown when the status is wrong and is never compared, so a header warning
// does not fail a case here. Warning texts have tests of their own below.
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
                    CsvCase{"HeaderWithoutLineEnd", "level", "level,total,distance,cities\n"},
                    CsvCase{"LastRowWithoutLineEnd", "name,closer_cities\r\nx,10",
                            "name,closer_cities,total,distance,cities\r\nx,10,41,3,38\r\n"},
                    CsvCase{"BlankLinesSkipped", "name,closer_cities\n\nx,10\n\r\n\ny,0\n",
                            "name,closer_cities,total,distance,cities\nx,10,41,3,38\ny,0,3,3,0\n"},
                    // Rows of bare separators, as a spreadsheet leaves under its data and
                    // above it, before the separator is known, are blank lines too.
                    CsvCase{"BareSeparatorRowsSkipped",
                            ";;\r\n,\r\n\t\r\nname;closer_cities\r\nx;10\r\n;\r\n;\r\ny;0\r\n;",
                            "name;closer_cities;total;distance;cities\r\nx;10;41;3;38\r\n"
                            "y;0;3;3;0\r\n"},
                    // A spreadsheet's code page passes through byte for byte.
                    CsvCase{"Windows1252PassesThrough", "name;closer_cities\r\nK\xF6ln;10\r\n",
                            "name;closer_cities;total;distance;cities\r\nK\xF6ln;10;41;3;38\r\n"},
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

// Header cells are names with blanks around them ignored, in any case. A header without a
// comma whose cells name columns when split at ';' or a tab is read, and written, with that
// separator. Lines may end in a bare CR, or in CR CR LF; each output line ends as the
// header does. Result columns already there are worked out again where they stand.
INSTANTIATE_TEST_SUITE_P(
    Headers, CsvShapes,
    testing::Values(
        CsvCase{"TrimmedAndAnyCase",
                "name, LEVEL ,\tDist_NWSE\t,\"dist_nesw \",closer_cities\nA,1,4,2,10\n",
                "name, LEVEL ,\tDist_NWSE\t,\"dist_nesw \",closer_cities,total,distance,cities\n"
                "A,1,4,2,10,50,12,38\n"},
        CsvCase{"Semicolons", "name;level;dist_nwse;dist_nesw;closer_cities\nRome;0;4;2;10\n",
                "name;level;dist_nwse;dist_nesw;closer_cities;total;distance;cities\n"
                "Rome;0;4;2;10;56;18;38\n"},
        CsvCase{"SemicolonsWithQuotesAndDecimalCommas",
                "\"name\";\"closer_cities\";weight\r\n\"Rome; Italy\";\"10\";3,5\r\n",
                "\"name\";\"closer_cities\";weight;total;distance;cities\r\n"
                "\"Rome; Italy\";\"10\";3,5;41;3;38\r\n"},
        CsvCase{"Tabs", "name\tcloser_cities\nx, y\t10\n",
                "name\tcloser_cities\ttotal\tdistance\tcities\nx, y\t10\t41\t3\t38\n"},
        CsvCase{"CommaWhereItNamesAsManyColumns", "level;x,closer_cities\n0;1,10\n",
                "level;x,closer_cities,total,distance,cities\n0;1,10,41,3,38\n"},
        CsvCase{"BareCarriageReturns", "name,closer_cities\rx,10\r\r\"a\rb\",0\r",
                "name,closer_cities,total,distance,cities\rx,10,41,3,38\r\"a\rb\",0,3,3,0\r"},
        CsvCase{"CrCrLf", "name,closer_cities\r\r\nx,10\r\r\ny,0",
                "name,closer_cities,total,distance,cities\r\r\nx,10,41,3,38\r\r\n"
                "y,0,3,3,0\r\r\n"},
        CsvCase{"ResultsWrittenOverInPlace",
                "name,total,closer_cities,distance,cities\nx,0,10,7,\"old, quoted\"\n",
                "name,total,closer_cities,distance,cities\nx,41,10,3,38\n"},
        CsvCase{"SomeResultsInPlaceTheOthersAppended", "Cities ;closer_cities\n\"9\";10\n",
                "Cities ;closer_cities;total;distance\n38;10;41;3\n"}));

// A cell that is within two letters of a column, or that spells an option's name, is
// probably meant as that column: it is passed through, but not in silence. Cells that are
// plainly other data say nothing.
TEST(CsvHeader, WarnsOfCellsThatResembleAColumn) {
    // Each doubtful cell gets there by a different slip: "levle" has two letters swapped,
    // "dist_nw_se" has one character too many, "Total_Cites" lacks a letter and differs in case,
    // and "closer" is seven characters short of closer_cities, so it can match only as an option's
    // name. The row shows that they stay unread: the "closer" cell holds 3 and yet cities comes
    // out as 0, while a closer_cities of just 1 gives 3 in kGoodRowOut.
    const ProgramRun run =
        RunCalc({"--csv"}, "name,levle,dist_nw_se,closer,notes,Total_Cites,level\nA,1,4,3,x,5,0\n");
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(run.out,
              "name,levle,dist_nw_se,closer,notes,Total_Cites,level,total,distance,cities\n"
              "A,1,4,3,x,5,0,3,3,0\n");
    const std::string warning = "varnelle-calc: line 1: warning: header cell ";
    const std::string unread = " is not a known column and passes through unread; did you mean ";
    // Warnings follow the order of the header cells, and each quotes the cell as it was typed, so
    // "Total_Cites" keeps its capitals while the suggestion uses the column's own spelling.
    EXPECT_EQ(run.err, warning + "\"levle\"" + unread + "level?\n" + warning + "\"dist_nw_se\"" +
                           unread + "dist_nwse?\n" + warning + "\"closer\"" + unread +
                           "closer_cities?\n" + warning + "\"Total_Cites\"" + unread +
                           "total_cities?\n");
}

// A header of many misspelt cells names the first few and counts the rest, and a character
// that cannot be seen is written out, so that the cell and the column told apart look apart.
TEST(CsvHeader, WarnsOfAFewCellsThenCountsTheRestAndShowsTheInvisible) {
    // The bytes C2 A0 are a no-break space and C2 AD a soft hyphen in UTF-8. Neither is trimmed
    // like an ordinary blank, so these cells do not match wltk and buildings although they can
    // look identical on screen.
    std::string header = "levle,wltk\xC2\xA0,buildings\xC2\xAD";
    // Brings the misspelt cells to 3 + 65,000 = 65,003. With closer_cities added the header has
    // 65,004 cells, just under the 65,536 a row may hold; a much larger count would test that
    // limit instead.
    for (int i = 0; i < 65'000; ++i)
        header += ",levle";
    // The closer_cities column is needed because a header that names no input column is an error
    // with status 2, and the run would then not end normally after its warnings.
    const ProgramRun run = RunCalc({"--csv"}, header + ",closer_cities\n");
    EXPECT_EQ(run.nStatus, 0);
    const std::string warning = "varnelle-calc: line 1: warning: header cell ";
    const std::string unread = " is not a known column and passes through unread; did you mean ";
    // Five cells are named, the first three and two of the repeated "levle", which leaves 65,003 -
    // 5 = 64,998 for the closing count. Changing the loop count or the number of named cells
    // changes that figure.
    EXPECT_EQ(run.err, warning + "\"levle\"" + unread + "level?\n" + warning + "\"wltk\\u00A0\"" +
                           unread + "wltk?\n" + warning + "\"buildings\\u00AD\"" + unread +
                           "buildings?\n" + warning + "\"levle\"" + unread + "level?\n" + warning +
                           "\"levle\"" + unread +
                           "level?\nvarnelle-calc: line 1: warning: 64998 more header cells look "
                           "like misspelt columns and pass through unread\n");
}

// One refused input. The message leaves out the program's name and the final line end, which the
// test adds, so a case lists only what is particular to it.
struct BadCsvCase {
    const char* name;
    std::string input;
    std::string output;  // the rows before the bad one, in full
    std::string message; // standard error, after the program's name
};

// A separate overload, since the one for CsvCase does not accept this type.
void PrintTo(const BadCsvCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCsv : public testing::TestWithParam<BadCsvCase> {};

// Output is written as rows are finished and is not taken back, so the good rows before the error
// must still be there, and nothing from the bad row or after it. The exact match on standard error
// also rules out a second message for a later row.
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
    testing::Values(
        BadCsvCase{"TooFewCells", kHeader + kGoodRow + "b\n", kHeaderOut + kGoodRowOut,
                   "line 3: 1 cell, but the header names 2 columns"},
        BadCsvCase{"TooManyCells", kHeader + "b,1,\n", kHeaderOut,
                   "line 2: 3 cells, but the header names 2 columns"},
        BadCsvCase{"OneColumn", "level\n0,1\n", "level,total,distance,cities\n",
                   "line 2: 2 cells, but the header names 1 column"},
        BadCsvCase{"UnterminatedQuote", kHeader + kGoodRow + "\"b,1\nc,2\n",
                   kHeaderOut + kGoodRowOut, "line 3: a quoted cell is never closed"},
        BadCsvCase{"TextAfterClosingQuote", kHeader + "\"b\"c,1\n", kHeaderOut,
                   "line 2: a quoted cell is followed by text instead of a separator or a "
                   "line end"},
        BadCsvCase{"ColumnTwice", "closer_cities,name,Closer_Cities\n1,a,2\n", "",
                   "line 1: column closer_cities appears twice in the header"},
        BadCsvCase{"MoreCellsThanAnyRowMayHold", kHeader + "a,1\n" + std::string(70000, ','),
                   kHeaderOut + "a,1,6,3,3\n", "line 3: a row holds more than 65536 cells"},
        BadCsvCase{"NoInputColumn", "name,notes,total\nx,y,1\n", "",
                   "line 1: the header names no input column; the columns read are "
                   "level, dist_nwse, dist_nesw, map_width, map_height, buildings, "
                   "total_cities, closer_cities, optimal, multip, connected, wltk, "
                   "commercial and forbidden_palace"},
        BadCsvCase{"NoInputColumnAfterBlankLines", "\r\n\nname", "",
                   "line 3: the header names no input column; the columns read are "
                   "level, dist_nwse, dist_nesw, map_width, map_height, buildings, "
                   "total_cities, closer_cities, optimal, multip, connected, wltk, "
                   "commercial and forbidden_palace"},
        BadCsvCase{"OnlyLineEnds", "\r\r\n\r", "",
                   "the input is empty: the first line must name the columns"},
        BadCsvCase{"EmptyInput", "", "",
                   "the input is empty: the first line must name the columns"},
        BadCsvCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", "",
                   "the input is empty: the first line must name the columns"}));

// Values are quoted with the bytes a terminal would act on written out, whole up to a NUL
// and cut when very long; the quoted cell's own quotes are not part of the value.
INSTANTIATE_TEST_SUITE_P(
    QuotedValues, BadCsv,
    testing::Values(
        BadCsvCase{"Nul", "level\nab" + std::string(1, '\0') + "c\n",
                   "level,total,distance,cities\n",
                   "line 2, column level: \"ab\\0c\" is not a level: use Rampant, Problematic, "
                   "Nuisance, Minimal, Communal, Catastrophic or 0 to 5"},
        BadCsvCase{"EscapeAndBackslash", kHeader + "b,\x1b]0;x\\\n", kHeaderOut,
                   "line 2, column closer_cities: \"\\x1b]0;x\\\\\" is not an integer between 0 "
                   "and 1000"},
        BadCsvCase{"LineEndsInAQuotedCell", kHeader + "b,\"1\r\n2\"\n", kHeaderOut,
                   "line 2, column closer_cities: \"1\\r\\n2\" is not an integer between 0 and "
                   "1000"},
        BadCsvCase{"LongCell", kHeader + "b," + std::string(5000, 'x') + "\n", kHeaderOut,
                   "line 2, column closer_cities: \"" + std::string(40, 'x') +
                       "...\" (the first 40 of 5000 bytes) is not an integer between 0 and 1000"},
        BadCsvCase{"SemicolonFile", "name;closer_cities\nx;1200\n",
                   "name;closer_cities;total;distance;cities\n",
                   "line 2, column closer_cities: 1200 is not between 0 and 1000"},
        BadCsvCase{"AfterBareSeparatorRows", ";;\nname;closer_cities\n;\nx;1200\n",
                   "name;closer_cities;total;distance;cities\n",
                   "line 4, column closer_cities: 1200 is not between 0 and 1000"},
        // Under the file's separator a row of another's is a cell, not a blank line.
        BadCsvCase{"OtherSeparatorsInARow", "name;closer_cities\nx;1\n,,\n",
                   "name;closer_cities;total;distance;cities\nx;1;6;3;3\n",
                   "line 3: 1 cell, but the header names 2 columns"}));

// Status 2 stands for bad input, and a file that cannot be opened counts as that. The end of the
// message is the system's own text for the error.
TEST(CsvFiles, AMissingFileIsBadInput) {
    const ProgramRun run = RunCalc({"--csv", "/nonexistent/cities.csv"});
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "varnelle-calc: cannot open /nonexistent/cities.csv: No such file or directory\n");
}

// A read that fails says why, for a file and for standard input, whichever reads it.
TEST(CsvFiles, AnInputThatCannotBeReadSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        // Names what to open as standard input; null is used where the arguments name the input
        // themselves.
        const char* stdinPath;
        std::string message;
    };
    // On Linux a directory can be opened for reading and only the read itself fails, so "/"
    // reaches the "cannot read" path rather than the "cannot open" one. The message starts with
    // the path when it came from the arguments, and has no name in front when standard input was
    // read.
    const Case cases[] = {
        {{"--csv", "/"}, nullptr, "/: cannot read: Is a directory"},
        {{"--empire", "/"}, nullptr, "/: cannot read: Is a directory"},
        {{"--csv"}, "/", "cannot read: Is a directory"},
        {{"--empire", "-", "--summary"}, "/", "cannot read: Is a directory"},
        {{"--csv", "-"}, "", "cannot read: Bad file descriptor"},
        {{"--empire", "-"}, "", "cannot read: Bad file descriptor"},
    };
    for (const Case& c : cases) {
        // The null third argument sends the output nowhere special, so it can still be compared;
        // the fourth chooses the standard input. The first argument is added to each check because
        // several cases share the same message and would be hard to tell apart.
        const ProgramRun run = RunCalc(c.args, {}, nullptr, c.stdinPath);
        EXPECT_EQ(run.nStatus, 2) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        EXPECT_EQ(run.err, "varnelle-calc: " + c.message + "\n") << c.args[0];
    }
}

// The path goes between the program's name and the line number. The same mistake read from
// standard input, as in the OutOfRange case, has no name there.
TEST(CsvFiles, MessagesNameTheFile) {
    const TempFile file(kHeader + "b,1200\n");
    const ProgramRun run = RunCalc({"--csv", file.Path()});
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.err, "varnelle-calc: " + file.Path() +
                           ": line 2, column closer_cities: 1200 is not between 0 and 1000\n");
}

TEST(CsvFiles, AFullDeviceIsAFailure) {
    // This device exists on Linux but not on every Unix system; writing to it always fails as if
    // the disk were full. The test is skipped where it is absent, because the expected message
    // could not arise.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    // The output is only a few hundred bytes, so a writer that buffers it meets the error as late
    // as its final flush, and the run must still report it.
    const ProgramRun run = RunCalc({"--csv"}, kSpreadsheetCsv, "/dev/full");
    // A failed write is 1, while bad input is 2, so a caller can tell a fault on the output side
    // from one in the data.
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "varnelle-calc: cannot write the output: No space left on device\n");
}

// A cell far larger than a read block is carried across blocks and written back whole.
TEST(CsvFiles, AHugeCellPassesThrough) {
    // A cell of 3 MiB of letters, then a line end, a doubled quote and the closing quote. The
    // three quotes in a row at the very end test that the first two are read as one quote inside
    // the cell and only the third closes it.
    const std::string note = "\"" + std::string(3 << 20, 'x') + "\n\"\"" + "\"";
    const TempFile file("notes,closer_cities\n" + note + ",10\nshort,0\n");
    const ProgramRun run = RunCalc({"--csv", file.Path()});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // Compared inside EXPECT_TRUE so that a failure does not print and diff two strings of over 3
    // MiB, as EXPECT_EQ would. The short row after the huge one shows that reading goes on at the
    // right place.
    EXPECT_TRUE(run.out == "notes,closer_cities,total,distance,cities\n" + note +
                               ",10,41,3,38\nshort,0,3,3,0\n");
}

// A line of commas must not cost an index entry per comma without end: the reader refuses
// a row of more cells than it allows, so memory stays within a few times the longest row.
TEST(CsvFiles, MemoryIsBoundedByTheRowNotByItsCommas) {
    // Sixty million commas are about 57 MiB and make 60,000,001 cells. At 8 bytes an entry, an
    // index of them all would take about 458 MiB, well over the bound checked below, so a reader
    // that counted cells only after splitting the row would fail.
    const TempFile file("level\n" + std::string(60'000'000, ',') + "\n");
    const ProgramRun run = RunCalc({"--csv", file.Path()});
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.err,
              "varnelle-calc: " + file.Path() + ": line 2: a row holds more than 65536 cells\n");
    // In KiB, to match nPeakKiB: 64 << 10 is 65,536 KiB, or 64 MiB, which is a little more than
    // the comma line takes.
    constexpr long kRowLimitKiB = 64 << 10;
    // The bound is 4 * 65,536 = 262,144 KiB, or 256 MiB. That leaves room for buffers that grow by
    // copying, but not for an entry of 8 bytes per comma.
    EXPECT_LT(run.nPeakKiB, 4 * kRowLimitKiB);
}

} // namespace

// varnelle-calc --empire, its reports and --what-if, run as a player runs them, on the
// empire of tests/model/empire_test.cpp (whose results are worked out there by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/cli/run_program.h"

namespace {

// Rome the capital, Ravenna the Forbidden Palace; Arretium ties between the two seats and
// keeps its own palace flag off; Aquileia and Antium lie at the same seat distance.
const std::string kEmpire =
    "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,forbidden_palace\n"
    "Rome,50,50,capital,0,0,0,1\n"
    "Ravenna,80,20,FP,0,0,0,1\n"
    "Ostia,53,51,,0,0,1,1\n"
    "Arretium,65,35,,0,0,0,0\n"
    "Aquileia,78,24,,0,0,0,1\n"
    "Antium,46,52,,0,1,0,1\n"
    "Brundisium,90,90,,1,0,0,1\n";

// The same, with CRLF line ends, a byte-order mark, quoted cells with a comma and a line end,
// Arretium's own palace flag in a column, and two of the worked-out columns already there,
// holding stale values: they are filled in place, the others appended.
const std::string kSpreadsheetEmpire =
    "\xEF\xBB\xBFname,total,pos_nwse,pos_nesw,seat,note,wltk,buildings,connected,"
    "closer_cities,forbidden_palace\r\n"
    "\"Rome, the capital\",0,50,50,Capital,\"say \"\"hi\"\"\",0,0,0,99,1\r\n"
    "Ravenna,0,80,20,fp,,0,0,0,99,1\r\n"
    "Ostia,\"0\",53,51,,\"two\r\nlines\",0,0,1,99,1\r\n"
    "Arretium,0,65,35,\"\",,0,0,0,99,0\r\n"
    "Aquileia,0,78,24,,,0,0,0,99,1\r\n"
    "Antium,0,46,52,,,1,0,0,99,1\r\n"
    "Brundisium,0,90,90,,,0,1,0,99,1\r\n";

// The seven columns from dist_nwse on are appended. Distances run to the nearer seat: Brundisium
// at 90,90 is 40,40 from Rome but 10,70 from Ravenna, so 40,40 stands. closer_cities leaves ties
// out: Aquileia (2,4) and Antium (4,2) are equally far, so both have 3, for Rome, Ravenna and
// Ostia. total is distance plus cities, held here at 95: Arretium's 81 + 19 = 100 and Brundisium's
// 108 + 16 = 124 both become 95. The totals add up to 258, the sum the reports below expect.
const std::string kWorkedOutEmpire =
    "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,forbidden_palace,"
    "dist_nwse,dist_nesw,closer_cities,total_cities,total,distance,cities\n"
    "Rome,50,50,capital,0,0,0,1,0,0,0,7,3,3,0\n"
    "Ravenna,80,20,FP,0,0,0,1,0,0,0,7,3,3,0\n"
    "Ostia,53,51,,0,0,1,1,3,1,2,7,17,10,7\n"
    "Arretium,65,35,,0,0,0,0,15,15,5,7,95,81,19\n"
    "Aquileia,78,24,,0,0,0,1,2,4,3,7,28,18,10\n"
    "Antium,46,52,,0,1,0,1,4,2,3,7,17,9,8\n"
    "Brundisium,90,90,,1,0,0,1,40,40,6,7,95,108,16\n";

// The same empire with each city's shields and trade a turn; what corruption takes of them
// is worked out by hand in tests/model/hand_empire.h (YieldEmpire).
const std::string kYieldEmpire =
    "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,forbidden_palace,shields,trade\n"
    "Rome,50,50,capital,0,0,0,1,20,30\n"
    "Ravenna,80,20,FP,0,0,0,1,10,10\n"
    "Ostia,53,51,,0,0,1,1,12,25\n"
    "Arretium,65,35,,0,0,0,0,8,6\n"
    "Aquileia,78,24,,0,0,0,1,40,0\n"
    "Antium,46,52,,0,1,0,1,50,50\n"
    "Brundisium,90,90,,1,0,0,1,3,100\n";

// Losses are rounded down city by city. Arretium loses 95 % of 8 shields, 7.6, so 7, and 95 % of 6
// trade, 5.7, so 5. Antium celebrates: its shields go at its total, 17 % of 50 = 8.5, so 8, but
// its trade at the 28 % it would have without wltk, the same as Aquileia's, so 14. The two columns
// add up to the 30 shields and 118 trade that the summary in YieldReports expects.
const std::string kWorkedOutYieldEmpire =
    "name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,forbidden_palace,shields,trade,"
    "dist_nwse,dist_nesw,closer_cities,total_cities,total,distance,cities,lost_shields,"
    "lost_trade\n"
    "Rome,50,50,capital,0,0,0,1,20,30,0,0,0,7,3,3,0,0,0\n"
    "Ravenna,80,20,FP,0,0,0,1,10,10,0,0,0,7,3,3,0,0,0\n"
    "Ostia,53,51,,0,0,1,1,12,25,3,1,2,7,17,10,7,2,4\n"
    "Arretium,65,35,,0,0,0,0,8,6,15,15,5,7,95,81,19,7,5\n"
    "Aquileia,78,24,,0,0,0,1,40,0,2,4,3,7,28,18,10,11,0\n"
    "Antium,46,52,,0,1,0,1,50,50,4,2,3,7,17,9,8,8,14\n"
    "Brundisium,90,90,,1,0,0,1,3,100,40,40,6,7,95,108,16,2,95\n";

// The text with every comma replaced by the separator, and its first line by header when
// one is given.
std::string Rewritten(std::string text, char separator, std::string_view header = {}) {
    // Every comma is replaced, with no regard for quotes, so this suits texts like kEmpire in
    // which a comma is nothing but a separator.
    std::replace(text.begin(), text.end(), ',', separator);
    // The header goes in after the replacement and therefore verbatim: it must already hold the
    // wanted separator. It replaces the text up to the first line end and leaves that line end in
    // place, so a header is passed without one.
    if (!header.empty())
        text.replace(0, text.find('\n'), header);
    return text;
}

// The base case: the file's rows come back in their own order, not sorted by distance or total,
// although closer_cities and total_cities can be known only once the whole empire has been read.
// Most other expectations in this file start from these figures.
TEST(EmpireCsv, EveryCityIsWorkedOutInRowOrder) {
    const TempFile file(kEmpire);
    const ProgramRun run = RunCalc({"--empire", file.Path()});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kWorkedOutEmpire);
}

// With no file named, --empire reads standard input. The input already has total and
// closer_cities, so those two are filled where they stand and the other five are appended in their
// usual order relative to one another.
TEST(EmpireCsv, KeepsQuotingLineEndsAndTheMarkAndFillsItsOwnColumnsInPlace) {
    const ProgramRun run = RunCalc({"--empire"}, kSpreadsheetEmpire);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // The stale 99s in closer_cities must have no influence: each is replaced by the value worked
    // out from the positions. Ostia's quoted "0" under total comes back as a plain 17, since a
    // cell that is filled in loses its old quoting, while the note beside it keeps its quotes and
    // its line end.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFname,total,pos_nwse,pos_nesw,seat,note,wltk,buildings,connected,"
              "closer_cities,forbidden_palace,dist_nwse,dist_nesw,total_cities,distance,cities\r\n"
              "\"Rome, the capital\",3,50,50,Capital,\"say \"\"hi\"\"\",0,0,0,0,1,0,0,7,3,0\r\n"
              "Ravenna,3,80,20,fp,,0,0,0,0,1,0,0,7,3,0\r\n"
              "Ostia,17,53,51,,\"two\r\nlines\",0,0,1,2,1,3,1,7,10,7\r\n"
              "Arretium,95,65,35,\"\",,0,0,0,5,0,15,15,7,81,19\r\n"
              "Aquileia,28,78,24,,,0,0,0,3,1,2,4,7,18,10\r\n"
              "Antium,17,46,52,,,1,0,0,3,1,4,2,7,9,8\r\n"
              "Brundisium,95,90,90,,,0,1,0,6,1,40,40,7,108,16\r\n");
}

// What a spreadsheet saves: rows of bare separators under the data, and names in the
// system's code page (Windows-1252), which pass through byte for byte.
TEST(EmpireCsv, BareSeparatorRowsAreBlankLinesAndOtherBytesPassThrough) {
    // The bytes F6 and FC are not valid UTF-8 where they stand, so a reader that insisted on
    // UTF-8, or converted the text, would refuse or change these names.
    const std::string rows = "name;pos_nwse;pos_nesw;seat\r\nK\xF6ln;50;50;capital\r\n"
                             "Z\xFCrich;53;51;\r\n";
    const ProgramRun plain = RunCalc({"--empire"}, rows);
    // This must hold before going on, because plain.out is the yardstick for the run with blank
    // rows: two runs that failed alike would otherwise compare equal.
    ASSERT_EQ(plain.nStatus, 0) << plain.err;
    // These look for the start of a row, not whole rows, as the figures are of no interest here.
    // The empty seat cell of the second city still has to be there, which is why two separators
    // follow 51.
    EXPECT_NE(plain.out.find("K\xF6ln;50;50;capital;"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("\r\nZ\xFCrich;53;51;;"), std::string::npos) << plain.out;
    // One bare row stands above the header, where the separator has yet to be found out, and three
    // stand below the data, the last without a line end. None may count as a city or leave a trace
    // in the output, so the result must equal the run without them.
    const ProgramRun blank = RunCalc({"--empire"}, ";;;\r\n" + rows + ";;;\r\n;;;\r\n;;;");
    EXPECT_EQ(blank.nStatus, 0) << blank.err;
    EXPECT_EQ(blank.out, plain.out);
    const ProgramRun bad = RunCalc({"--empire"}, rows + ";;;\r\n;;1;\r\n");
    EXPECT_EQ(bad.err, "varnelle-calc: line 5, column pos_nwse: an empty value is not an "
                       "integer between 0 and 1000\n");
}

// The file has no level column, so the level comes from the option alone. It also shows that the
// file may be joined to --empire with an equals sign and be followed by other options.
TEST(EmpireCsv, TheEmpireWideOptionsApplyToEveryCity) {
    const TempFile file(kEmpire);
    const ProgramRun run = RunCalc({"--empire=" + file.Path(), "--level", "communal", "--summary"});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // Communal: 30 (25 connected, 15 with a building or WLTK) + 60 / r, 3 for every city.
    EXPECT_EQ(run.out, "cities 7, sum of totals 196, mean total 28.00 %\n"
                       "worst: line 2 at 50,50 and 3 more at 33 %\n");
}

// A worst city alone is named with its total; where others share it they are counted
// ("and 3 more at 33 %" above), in JSON too.
TEST(EmpireCsv, TheSummaryNamesAWorstCityAloneWithItsTotal) {
    // By city the totals are 3, 3, 19 and 28, which add up to 53, with a mean of 13.25. Losses are
    // rounded down before they are added: shields 0 + 0 + 1 + 2 = 3 and trade 1 + 0 + 3 + 8 = 12.
    // Adding first and rounding once would give 5 and 13, so these yields tell the two ways apart.
    const std::string yields = "name,pos_nwse,pos_nesw,seat,shields,trade\n"
                               "Rome,50,50,capital,30,40\nRavenna,80,20,fp,12,15\n"
                               "Ostia,53,51,,8,20\nAquileia,78,24,,10,30\n";
    EXPECT_EQ(RunCalc({"--empire", "--summary"}, yields).out,
              "cities 4, sum of totals 53, mean total 13.25 %\n"
              "worst: line 5 at 78,24, total 28 %\n"
              "lost to corruption a turn: 3 shields, 12 trade\n");
    // The JSON form has the same keys whether or not the worst total is shared: a city alone at
    // the top gives "more" as 0 instead of leaving it out.
    EXPECT_EQ(RunCalc({"--empire", "--summary", "--json"}, yields).out,
              "{\"cities\":4,\"sum_total\":53,\"mean_total\":13.25,\"worst\":{\"line\":5,"
              "\"pos_nwse\":78,\"pos_nesw\":24,\"total\":28,\"more\":0},\"lost_shields\":3,"
              "\"lost_trade\":12}\n");
}

// The planner keeps the empire-wide settings in columns of their own, one value throughout:
// they count as the options would.
TEST(EmpireCsv, EmpireWideColumnsSetTheSettings) {
    // Builds kEmpire with one more column by appending a cell before every line end. The header
    // gets "Level", capitalised to show that case does not matter here either, and each city gets
    // 4, the number for Communal.
    std::string withLevel;
    std::size_t nStart = 0;
    // A start of 0 marks the header, since each later line starts past a line end. The loop stops
    // when no line end is left, so it relies on kEmpire ending in one: an unfinished last line
    // would be dropped.
    for (std::size_t nEnd; (nEnd = kEmpire.find('\n', nStart)) != std::string::npos;
         nStart = nEnd + 1)
        withLevel += kEmpire.substr(nStart, nEnd - nStart) + (nStart == 0 ? ",Level\n" : ",4\n");
    // No --level is given, yet the expected text is the one that --level communal produces above:
    // 33 for four cities, 28 for connected Ostia, and 18 each for Antium with wltk and Brundisium
    // with its building, 196 in all.
    const ProgramRun run = RunCalc({"--empire", "--summary"}, withLevel);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.out, "cities 7, sum of totals 196, mean total 28.00 %\n"
                       "worst: line 2 at 50,50 and 3 more at 33 %\n");
}

// The lost shields and trade follow the results, each where the file gives its column; an
// earlier run's are worked out again in place.
struct LossCase {
    // Used as the name of the generated test, so it has to be unique within its suite and made of
    // letters, digits and underscores, or GoogleTest refuses it.
    const char* name;
    std::string input;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter. Without it a
// failure would show the raw bytes of the struct. It has to stay in the namespace of its type to
// be found.
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

// An empty fixture that ties the parameter type to the suite. TEST_P defines the body, and
// INSTANTIATE_TEST_SUITE_P supplies the cases; without an instantiation GoogleTest would run none
// of it and report that.
class EmpireLosses : public testing::TestWithParam<LossCase> {};

TEST_P(EmpireLosses, FollowTheResults) {
    const ProgramRun run = RunCalc({"--empire"}, GetParam().input);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // Standard error is checked as well as the status, because a column name that was not
    // recognised would show up as a warning while the run still ended with 0.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().output);
}

// AgainInPlace feeds a finished result back in and expects it unchanged: the nine worked-out
// columns are all present, so nothing is appended, and no result may depend on an earlier one. If
// an old total were read as an input, the second run would drift from the first. The lambda at the
// end names each test after its case; without it they would be numbered.
INSTANTIATE_TEST_SUITE_P(
    Empire, EmpireLosses,
    testing::Values(
        LossCase{"ShieldsAndTrade", kYieldEmpire, kWorkedOutYieldEmpire},
        LossCase{"AgainInPlace", kWorkedOutYieldEmpire, kWorkedOutYieldEmpire},
        // The second city celebrates: its shields go at 9 + 50 / 17 = 11 %, its trade at the
        // 18 + 50 / 13 = 21 % it would have without WLTK.
        LossCase{"TradeAlone",
                 "pos_nwse,pos_nesw,seat,wltk,TRADE\n50,50,capital,0,200\n46,52,,1,100\n",
                 "pos_nwse,pos_nesw,seat,wltk,TRADE,dist_nwse,dist_nesw,closer_cities,"
                 "total_cities,total,distance,cities,lost_trade\n"
                 "50,50,capital,0,200,0,0,0,2,3,3,0,6\n"
                 "46,52,,1,100,4,2,1,2,11,9,2,21\n"},
        // Without shields there is nothing to work lost shields out from: the cell stays.
        LossCase{"LostShieldsWithoutShields",
                 "pos_nwse,pos_nesw,seat,lost_shields\n1,1,capital,stale\n",
                 "pos_nwse,pos_nesw,seat,lost_shields,dist_nwse,dist_nesw,closer_cities,"
                 "total_cities,total,distance,cities\n"
                 "1,1,capital,stale,0,0,0,1,3,3,0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The header is read as --csv reads it: the separator it uses, names in any case with
// blanks around them, and a warning for a cell that looks like a misspelt column.
struct HeaderCase {
    // Each case fixes all three things a caller can observe, status, output and messages, because
    // a warning may come with either a success or a failure.
    const char* name;
    std::string input;
    // 0 even when a warning is printed, as long as the columns an empire needs are present; 2 when
    // one of them is missing.
    int nStatus;
    std::string output;
    std::string errors; // standard error
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class EmpireHeader : public testing::TestWithParam<HeaderCase> {};

// All three expectations are compared exactly, so a case with an empty errors string also proves
// that its header raises no warning.
TEST_P(EmpireHeader, IsReadAsForCsv) {
    const ProgramRun run = RunCalc({"--empire"}, GetParam().input);
    EXPECT_EQ(run.nStatus, GetParam().nStatus);
    EXPECT_EQ(run.out, GetParam().output);
    EXPECT_EQ(run.err, GetParam().errors);
}

// Blanks and tabs surround some names and the letters vary in case. The header is written back
// just as it was read, so the same constant serves both as the input's first line and as the start
// of the expected one.
const std::string kBlankHeader =
    " name ,POS_NWSE,\tpos_nesw , Seat,buildings\t,WLTK,connected,forbidden_palace";

// A near miss has different results depending on the column. A misspelt connected or shields costs
// that input alone: the city is worked out as if the column were absent, and no lost_shields
// column is added. A misspelt pos_nwse leaves the header without a column it needs, so the warning
// is followed by an error, status 2 and no output.
INSTANTIATE_TEST_SUITE_P(
    Empire, EmpireHeader,
    testing::Values(
        HeaderCase{"Semicolons", Rewritten(kEmpire, ';'), 0, Rewritten(kWorkedOutEmpire, ';'), ""},
        HeaderCase{"Tabs", Rewritten(kEmpire, '\t'), 0, Rewritten(kWorkedOutEmpire, '\t'), ""},
        HeaderCase{"BlanksAndCase", Rewritten(kEmpire, ',', kBlankHeader), 0,
                   Rewritten(kWorkedOutEmpire, ',',
                             kBlankHeader + ",dist_nwse,dist_nesw,closer_cities,total_cities,"
                                            "total,distance,cities"),
                   ""},
        // The misspelt column passes through unread, and the run goes on.
        HeaderCase{"NearMissWarned", "name;seat;pos_nwse;pos_nesw;conected\nRome;capital;1;2;1\n",
                   0,
                   "name;seat;pos_nwse;pos_nesw;conected;dist_nwse;dist_nesw;closer_cities;"
                   "total_cities;total;distance;cities\n"
                   "Rome;capital;1;2;1;0;0;0;1;3;3;0\n",
                   "varnelle-calc: line 1: warning: header cell \"conected\" is not a known "
                   "column and passes through unread; did you mean connected?\n"},
        HeaderCase{"NearMissOfARequiredColumn", "name,pos_nw_se,pos_nesw,seat\nRome,1,2,capital\n",
                   2, "",
                   "varnelle-calc: line 1: warning: header cell \"pos_nw_se\" is not a known "
                   "column and passes through unread; did you mean pos_nwse?\n"
                   "varnelle-calc: line 1: the header has no column pos_nwse (an empire needs "
                   "pos_nwse, pos_nesw and seat)\n"},
        HeaderCase{"NearMissOfShields", "seat,pos_nwse,pos_nesw,sheilds\ncapital,1,2,10\n", 0,
                   "seat,pos_nwse,pos_nesw,sheilds,dist_nwse,dist_nesw,closer_cities,"
                   "total_cities,total,distance,cities\n"
                   "capital,1,2,10,0,0,0,1,3,3,0\n",
                   "varnelle-calc: line 1: warning: header cell \"sheilds\" is not a known "
                   "column and passes through unread; did you mean shields?\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by EmpireReports and YieldReports, which run different empires: the same options on the
// two can give different text, as --next-building and --summary do.
struct ReportCase {
    const char* name;
    // The options after --empire; the test adds that one itself, so a case lists just the reports
    // and the format.
    std::vector<std::string> args;
    std::string output;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class EmpireReports : public testing::TestWithParam<ReportCase> {};

// The input is kEmpire, without shields or trade, so --next-building ranks by points of corruption
// and the summary has no line for losses.
TEST_P(EmpireReports, PrintWhatIsAsked) {
    // The dash names standard input outright, while YieldReports leaves it out, so between them
    // the suites cover both spellings in front of other options.
    std::vector<std::string> args{"--empire", "-"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProgramRun run = RunCalc(args, kEmpire);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().output);
}

// Palace sites: Aquileia 248 beats Ravenna where it stands (258); Arretium's own flag
// stays off wherever the palace goes. Ostia by hand: seat distances 2x A 0, C 0, F 10,
// D 44 (C), E 79 (C), B 89 (C), G 115 (C), so Closer 0 0 2 3 4 5 6 and totals
// 3 + 95 + 3 + (79 + 150/13) + 95 + (9 + 100/18) + 95 = 395.
INSTANTIATE_TEST_SUITE_P(
    Empire, EmpireReports,
    testing::Values(
        ReportCase{"PalaceSites",
                   {"--fp-sites", "3"},
                   "sum of totals now 258, with no Forbidden Palace 407\n"
                   "best sites for the Forbidden Palace:\n"
                   "  line 6 at 78,24: 248\n"
                   "  line 3 at 80,20: 258\n"
                   "  line 5 at 65,35: 310\n"},
        ReportCase{"PalaceSitesJson",
                   {"--fp-sites=2", "--json"},
                   "{\"current\":258,\"none\":407,\"sites\":["
                   "{\"line\":6,\"pos_nwse\":78,\"pos_nesw\":24,\"sum_total\":248},"
                   "{\"line\":3,\"pos_nwse\":80,\"pos_nesw\":20,\"sum_total\":258}]}\n"},
        ReportCase{"MoreSitesThanCities",
                   {"--fp-sites", "1000", "--json"},
                   "{\"current\":258,\"none\":407,\"sites\":["
                   "{\"line\":6,\"pos_nwse\":78,\"pos_nesw\":24,\"sum_total\":248},"
                   "{\"line\":3,\"pos_nwse\":80,\"pos_nesw\":20,\"sum_total\":258},"
                   "{\"line\":5,\"pos_nwse\":65,\"pos_nesw\":35,\"sum_total\":310},"
                   "{\"line\":8,\"pos_nwse\":90,\"pos_nesw\":90,\"sum_total\":323},"
                   "{\"line\":4,\"pos_nwse\":53,\"pos_nesw\":51,\"sum_total\":395},"
                   "{\"line\":7,\"pos_nwse\":46,\"pos_nesw\":52,\"sum_total\":398}]}\n"},
        ReportCase{"Governments",
                   {"--governments"},
                   "level         sum of totals\n"
                   "Rampant       258\n"
                   "Problematic   215\n"
                   "Nuisance      209\n"
                   "Minimal       152\n"
                   "Communal      196\n"
                   "Catastrophic  700\n"},
        ReportCase{"GovernmentsJson",
                   {"--governments", "--json"},
                   "{\"levels\":[{\"level\":\"Rampant\",\"sum_total\":258},"
                   "{\"level\":\"Problematic\",\"sum_total\":215},"
                   "{\"level\":\"Nuisance\",\"sum_total\":209},"
                   "{\"level\":\"Minimal\",\"sum_total\":152},"
                   "{\"level\":\"Communal\",\"sum_total\":196},"
                   "{\"level\":\"Catastrophic\",\"sum_total\":700}]}\n"},
        // One more building saves most at Arretium (95 to 54), as worked out in
        // tests/model/next_building_test.cpp.
        ReportCase{"NextBuilding",
                   {"--next-building", "3"},
                   "one more anti-corruption building, by the points of corruption it saves:\n"
                   "  line 5 at 65,35, 0 buildings: total 95 % to 54 %, saves 41\n"
                   "  line 8 at 90,90, 1 building: total 95 % to 68 %, saves 27\n"
                   "  line 6 at 78,24, 0 buildings: total 28 % to 17 %, saves 11\n"},
        // Rome and Ravenna save the same: the earlier line first.
        ReportCase{"NextBuildingJsonEveryCity",
                   {"--next-building=100", "--json"},
                   "{\"cities\":["
                   "{\"line\":5,\"buildings\":0,\"total\":95,\"total_after\":54,\"saved\":41},"
                   "{\"line\":8,\"buildings\":1,\"total\":95,\"total_after\":68,\"saved\":27},"
                   "{\"line\":6,\"buildings\":0,\"total\":28,\"total_after\":17,\"saved\":11},"
                   "{\"line\":4,\"buildings\":0,\"total\":17,\"total_after\":10,\"saved\":7},"
                   "{\"line\":7,\"buildings\":0,\"total\":17,\"total_after\":11,\"saved\":6},"
                   "{\"line\":2,\"buildings\":0,\"total\":3,\"total_after\":1,\"saved\":2},"
                   "{\"line\":3,\"buildings\":0,\"total\":3,\"total_after\":1,\"saved\":2}]}"
                   "\n"},
        // Arretium and Brundisium both have 95: the earlier line is named, the other counted.
        ReportCase{"SummaryJson",
                   {"--summary", "--json"},
                   "{\"cities\":7,\"sum_total\":258,\"mean_total\":36.86,\"worst\":{\"line\":5,"
                   "\"pos_nwse\":65,\"pos_nesw\":35,\"total\":95,\"more\":1}}\n"},
        // Several reports come in a fixed order, one JSON object a line.
        ReportCase{"AllThreeInOrder",
                   {"--fp-sites", "1", "--governments", "--summary", "--json"},
                   "{\"cities\":7,\"sum_total\":258,\"mean_total\":36.86,\"worst\":{\"line\":5,"
                   "\"pos_nwse\":65,\"pos_nesw\":35,\"total\":95,\"more\":1}}\n"
                   "{\"levels\":[{\"level\":\"Rampant\",\"sum_total\":258},"
                   "{\"level\":\"Problematic\",\"sum_total\":215},"
                   "{\"level\":\"Nuisance\",\"sum_total\":209},"
                   "{\"level\":\"Minimal\",\"sum_total\":152},"
                   "{\"level\":\"Communal\",\"sum_total\":196},"
                   "{\"level\":\"Catastrophic\",\"sum_total\":700}]}\n"
                   "{\"current\":258,\"none\":407,\"sites\":["
                   "{\"line\":6,\"pos_nwse\":78,\"pos_nesw\":24,\"sum_total\":248}]}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same cases as EmpireReports in form, on the empire with shields and trade. The order of the
// cities changes with it: by points Arretium comes first with 41, but it yields so little that in
// shields and trade it saves 5 and falls behind Brundisium and Antium.
class YieldReports : public testing::TestWithParam<ReportCase> {};

// What a building saves is the loss before it less the loss after it, both rounded down. Antium
// loses 8 shields and 14 trade, 22. With a building its shields go at 11 %, 5, and its trade at
// the 17 % that applies without wltk, 8, so 13 are lost and 9 saved. Arretium goes from 12 to 7
// and Aquileia from 11 to 6, a tie that the earlier line wins.
TEST_P(YieldReports, CountShieldsAndTrade) {
    // No dash here: --empire is followed directly by another option, which must not be taken for
    // the name of the file.
    std::vector<std::string> args{"--empire"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProgramRun run = RunCalc(args, kYieldEmpire);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().output);
}

// Brundisium saves 27 (97 lost to 70); Arretium and Aquileia both save 5.
INSTANTIATE_TEST_SUITE_P(
    Empire, YieldReports,
    testing::Values(
        ReportCase{"NextBuilding",
                   {"--next-building", "2"},
                   "one more anti-corruption building, by the shields and trade it saves a "
                   "turn:\n"
                   "  line 8 at 90,90, 1 building: total 95 % to 68 %, saves 27\n"
                   "  line 7 at 46,52, 0 buildings: total 17 % to 11 %, saves 9\n"},
        ReportCase{"NextBuildingJson",
                   {"--next-building", "4", "--json"},
                   "{\"cities\":["
                   "{\"line\":8,\"buildings\":1,\"total\":95,\"total_after\":68,\"saved\":27},"
                   "{\"line\":7,\"buildings\":0,\"total\":17,\"total_after\":11,\"saved\":9},"
                   "{\"line\":5,\"buildings\":0,\"total\":95,\"total_after\":54,\"saved\":5},"
                   "{\"line\":6,\"buildings\":0,\"total\":28,\"total_after\":17,\"saved\":5}]}"
                   "\n"},
        ReportCase{"Summary",
                   {"--summary"},
                   "cities 7, sum of totals 258, mean total 36.86 %\n"
                   "worst: line 5 at 65,35 and 1 more at 95 %\n"
                   "lost to corruption a turn: 30 shields, 118 trade\n"},
        // Every report in its place: summary, palace sites, next building.
        ReportCase{"SummaryJsonAmongTheOthers",
                   {"--next-building", "1", "--json", "--fp-sites", "1", "--summary"},
                   "{\"cities\":7,\"sum_total\":258,\"mean_total\":36.86,\"worst\":{\"line\":5,"
                   "\"pos_nwse\":65,\"pos_nesw\":35,\"total\":95,\"more\":1},\"lost_shields\":30,"
                   "\"lost_trade\":118}\n"
                   "{\"current\":258,\"none\":407,\"sites\":["
                   "{\"line\":6,\"pos_nwse\":78,\"pos_nesw\":24,\"sum_total\":248}]}\n"
                   "{\"cities\":["
                   "{\"line\":8,\"buildings\":1,\"total\":95,\"total_after\":68,\"saved\":27}]}"
                   "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Having nothing to recommend is a result, not an error, so the status stays 0 in this case.
TEST(NextBuilding, NoCityBelowTheMostBuildings) {
    // 100 is the top of the range for buildings, as 101 is refused in BadEmpire, so the one city
    // here cannot take another.
    const std::string full = "pos_nwse,pos_nesw,seat,buildings\n1,1,capital,100\n";
    const ProgramRun text = RunCalc({"--empire", "--next-building", "5"}, full);
    EXPECT_EQ(text.nStatus, 0) << text.err;
    EXPECT_EQ(text.out, "no city can take another anti-corruption building: each has 100\n");
    // The JSON form keeps its shape and gives an empty list, so a program that reads it needs no
    // special case for this.
    EXPECT_EQ(RunCalc({"--empire", "--next-building", "5", "--json"}, full).out,
              "{\"cities\":[]}\n");
}

// Aquileia's record: distances 2 and 4, Closer 3 of 7.
TEST(WhatIf, TabulatesEachLevelAgainstMoreBuildings) {
    // The row for Rampant with the Forbidden Palace must agree with the empire above, where
    // Aquileia has the palace flag: 28/18/10 is its row in kWorkedOutEmpire, and the step from 28
    // to 17 is what --next-building reports for it.
    const ProgramRun run =
        RunCalc({"--what-if", "--dist", "2,4", "--closer", "3", "--total-cities", "7"});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // Each cell is total/distance/cities, and here the first is the sum of the other two: 18 + 11
    // = 29. The columns are padded, so a change in the width of a cell or a level's name changes
    // this text throughout.
    EXPECT_EQ(run.out, "total/distance/cities (%) with 0 to 3 more buildings\n"
                       "without the Forbidden Palace:\n"
                       "              +0            +1            +2            +3\n"
                       "Rampant       29/18/11      17/9/8        11/4/7        8/2/6\n"
                       "Problematic   23/12/11      14/6/8        10/3/7        7/1/6\n"
                       "Nuisance      22/12/10      14/6/8        10/3/7        7/1/6\n"
                       "Minimal       17/7/10       11/3/8        8/1/7         6/0/6\n"
                       "Communal      33/30/3       18/15/3       10/7/3        6/3/3\n"
                       "with the Forbidden Palace:\n"
                       "              +0            +1            +2            +3\n"
                       "Rampant       28/18/10      17/9/8        11/4/7        8/2/6\n"
                       "Problematic   22/12/10      14/6/8        10/3/7        7/1/6\n"
                       "Nuisance      21/12/9       13/6/7        9/3/6         6/1/5\n"
                       "Minimal       16/7/9        10/3/7        7/1/6         5/0/5\n"
                       "Communal      33/30/3       18/15/3       9/7/2         5/3/2\n");
}

TEST(WhatIf, JsonHasOneRowALevelOneCellABuilding) {
    // One city at the capital with two buildings: the table starts from them.
    const ProgramRun run = RunCalc({"--what-if", "--buildings", "2", "--level", "6", "--json"});
    EXPECT_EQ(run.nStatus, 2); // no level 6
    // The same command without the bad level, so that the refusal just before can be put down to
    // the level and not to --buildings or --json.
    const ProgramRun good = RunCalc({"--what-if", "--buildings", "2", "--json"});
    EXPECT_EQ(good.nStatus, 0) << good.err;
    // With no building such a city has a total of 3, so a table that ignored the two buildings
    // given would start at 3. Starting from two, every cell of the Rampant row is already 0.
    const std::string rampant = "{\"without_palace\":[{\"level\":\"Rampant\",\"more_buildings\":["
                                "{\"total\":0,\"distance\":0,\"cities\":0},"
                                "{\"total\":0,\"distance\":0,\"cities\":0},"
                                "{\"total\":0,\"distance\":0,\"cities\":0},"
                                "{\"total\":0,\"distance\":0,\"cities\":0}]},";
    // The start, the middle and the end of the object are checked instead of the whole: the
    // opening row with its four cells, the point where the second table begins, and the closing
    // brackets with the line end.
    EXPECT_EQ(good.out.substr(0, rampant.size()), rampant);
    // The bracket before the comma closes the list of levels without the palace, so this also
    // shows that the two tables are members of one object and not two separate ones.
    EXPECT_NE(good.out.find("],\"with_palace\":[{\"level\":\"Rampant\""), std::string::npos);
    EXPECT_EQ(good.out.substr(good.out.size() - 3), "]}\n");
}

// There is no field for output, unlike BadCsvCase: --csv writes the rows before the bad one, but
// here the figures of a city depend on all the others, so a fault leaves nothing that could be
// written.
struct BadEmpireCase {
    const char* name;
    std::string input;
    std::string message; // standard error, after the program's name
};

void PrintTo(const BadEmpireCase& c, std::ostream* os) {
    *os << c.name;
}

class BadEmpire : public testing::TestWithParam<BadEmpireCase> {};

// An empire is judged whole: nothing at all is written, whatever the report.
TEST_P(BadEmpire, IsRefusedWholeWithItsLineAndColumn) {
    // Runs each input once for the CSV result and once for a report, so that both paths must find
    // the fault before they write. The first list names its type because the element type of the
    // loop is deduced from it; the lists after it may then be bare.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--empire"}, {"--empire", "--fp-sites", "3", "--json"}}) {
        const ProgramRun run = RunCalc(args, GetParam().input);
        EXPECT_EQ(run.nStatus, 2);
        EXPECT_EQ(run.out, "");
        // The whole of standard error is compared, so exactly one message may appear, for the
        // first fault, with nothing after it. The input is standard input, hence no file name
        // before the line number.
        EXPECT_EQ(run.err, "varnelle-calc: " + GetParam().message + "\n");
    }
}

const std::string kHead = "name,pos_nwse,pos_nesw,seat\n";
// A valid capital for the cases whose fault lies elsewhere. Without it they would be refused for
// having no capital, whatever else was wrong.
const std::string kRome = "Rome,50,50,capital\n";

// The capital and then cities on a line of the map, one row each, the last nCities-th.
std::string Cities(int nCities, std::string_view tail = {}) {
    // The capital counts as the first city, so nCities must be at least 1; for any smaller number
    // the result is still the header and the capital.
    std::string rows = kHead + kRome;
    // City i stands at 0,i and on line i + 2. The positions differ from one another and from
    // Rome's 50,50, and stay in range as long as nCities is at most 1001. The seat cell is empty,
    // hence the comma at the end of the row.
    for (int i = 1; i < nCities; ++i)
        rows += "c,0," + std::to_string(i) + ",\n";
    // The tail is added as it is, so it has to bring its own line ends.
    return rows.append(tail);
}

INSTANTIATE_TEST_SUITE_P(
    Empire, BadEmpire,
    testing::Values(
        BadEmpireCase{"NoCapital", kHead + "a,1,1,fp\nb,2,2,\n",
                      "line 1, column seat: no row is the capital"},
        BadEmpireCase{"NoCityAtAll", kHead, "line 1, column seat: no row is the capital"},
        // The first row's level is named as a level, whichever way that row gave it.
        BadEmpireCase{"LevelDiffers",
                      "name,pos_nwse,pos_nesw,seat,level\nRome,50,50,capital,0\n"
                      "a,1,1,,nuisance\n",
                      "line 3, column level: \"nuisance\" differs from Rampant on line 2; an "
                      "empire-wide column holds one value in every row"},
        BadEmpireCase{"NumberSettingDiffers",
                      "name,pos_nwse,pos_nesw,seat,map_width\nRome,50,50,capital,80\n"
                      "a,1,1,,90\n",
                      "line 3, column map_width: \"90\" differs from 80 on line 2; an "
                      "empire-wide column holds one value in every row"},
        BadEmpireCase{"TwoCapitals", kHead + kRome + "a,1,1,\nb,2,2,CAPITAL\n",
                      "line 4, column seat: a second capital; the capital is on line 2"},
        BadEmpireCase{"TwoPalaces", kHead + "a,1,1,fp\n" + kRome + "b,2,2,fp\n",
                      "line 4, column seat: a second Forbidden Palace; the first is on line 2"},
        BadEmpireCase{"SharedPosition", kHead + kRome + "a,1,1,\nb,50,50,\n",
                      "line 4, columns pos_nwse and pos_nesw: 50,50 is also the position of "
                      "line 2; two cities cannot share one"},
        BadEmpireCase{"PositionAboveRange", kHead + kRome + "a,1001,1,\n",
                      "line 3, column pos_nwse: 1001 is not between 0 and 1000"},
        BadEmpireCase{"PositionBelowRange", kHead + kRome + "a,1,-1,\n",
                      "line 3, column pos_nesw: -1 is not between 0 and 1000"},
        BadEmpireCase{"EmptyPosition", kHead + kRome + "a,,1,\n",
                      "line 3, column pos_nwse: an empty value is not an integer between 0 and "
                      "1000"},
        BadEmpireCase{"UnknownSeat", kHead + kRome + "a,1,1,king\n",
                      "line 3, column seat: \"king\" is not a seat: use capital, fp or nothing"},
        BadEmpireCase{"SeatWithSpace", kHead + kRome + "a,1,1, fp\n",
                      "line 3, column seat: \" fp\" is not a seat: use capital, fp or nothing"},
        BadEmpireCase{"BuildingsOutOfRange", "pos_nwse,pos_nesw,seat,buildings\n1,1,capital,101\n",
                      "line 2, column buildings: 101 is not between 0 and 100"},
        BadEmpireCase{"FlagTwo", "pos_nwse,pos_nesw,seat,wltk\n1,1,capital,2\n",
                      "line 2, column wltk: \"2\" is not a flag: use 0 or 1"},
        BadEmpireCase{"EmptyOwnPalaceFlag",
                      "pos_nwse,pos_nesw,seat,forbidden_palace\n1,1,capital,\n",
                      "line 2, column forbidden_palace: \"\" is not a flag: use 0 or 1"},
        // The value is named on the line where its cell starts, after a cell with line ends.
        BadEmpireCase{"CellOnALaterLine",
                      "note,pos_nwse,pos_nesw,seat\n\"a\nb\",1,1,capital\n"
                      "\"c\nd\",2,1,capital\n",
                      "line 5, column seat: a second capital; the capital is on line 2"},
        BadEmpireCase{"BadRowAfterGoodOnes",
                      kHead + kRome + "a,1,1,\nb,2,2,\nc,3,3,\nd,4,4,\ne,5,5000,\n",
                      "line 7, column pos_nesw: 5000 is not between 0 and 1000"},
        BadEmpireCase{"MissingSeatColumn", "pos_nwse,pos_nesw\n1,1\n",
                      "line 1: the header has no column seat (an empire needs pos_nwse, "
                      "pos_nesw and seat)"},
        BadEmpireCase{"ColumnTwice", "pos_nwse,pos_nesw,seat,POS_NESW\n1,1,capital,1\n",
                      "line 1: column pos_nesw appears twice in the header"},
        BadEmpireCase{"ColumnTwiceWithBlanks", " seat ;pos_nwse;pos_nesw;SEAT\t\n;1;1;capital\n",
                      "line 1: column seat appears twice in the header"},
        BadEmpireCase{"AddedColumnTwice", "pos_nwse,pos_nesw,seat,total,Total\n1,1,capital,,\n",
                      "line 1: column total appears twice in the header"},
        BadEmpireCase{"EmpireWideColumnDiffers",
                      "pos_nwse,pos_nesw,seat,map_width\n1,1,capital,80\n2,2,,80\n3,3,,90\n",
                      "line 4, column map_width: \"90\" differs from 80 on line 2; an "
                      "empire-wide column holds one value in every row"},
        BadEmpireCase{"EmpireWideColumnRefused", "pos_nwse,pos_nesw,seat,level\n1,1,capital,x\n",
                      "line 2, column level: \"x\" is not a level: use Rampant, Problematic, "
                      "Nuisance, Minimal, Communal, Catastrophic or 0 to 5"},
        BadEmpireCase{"EmptyShields", "pos_nwse,pos_nesw,seat,Shields\n1,1,capital,\n",
                      "line 2, column shields: an empty value is not an integer between 0 and "
                      "1000"},
        BadEmpireCase{"NegativeShields", "pos_nwse,pos_nesw,seat,shields\n1,1,capital,-5\n",
                      "line 2, column shields: -5 is not between 0 and 1000"},
        BadEmpireCase{"TradeAboveRange",
                      "pos_nwse,pos_nesw,seat,trade\n1,1,capital,1000\n2,2,,1001\n",
                      "line 3, column trade: 1001 is not between 0 and 1000"},
        BadEmpireCase{"TradeNotANumber", "pos_nwse,pos_nesw,seat,trade\n1,1,capital,lots\n",
                      "line 2, column trade: \"lots\" is not an integer between 0 and 1000"},
        BadEmpireCase{"RaggedRow", kHead + kRome + "a,1,1\n",
                      "line 3: 3 cells, but the header names 4 columns"},
        BadEmpireCase{"OpenQuote", kHead + kRome + "\"a,1,1,\n",
                      "line 3: a quoted cell is never closed"},
        BadEmpireCase{"EmptyInput", "", "the input is empty: the first line must name the columns"},
        // An empire holds as many cities as a city's record can count, and reading stops at
        // the first city past them, unless a city before it is at fault.
        BadEmpireCase{"OneCityTooMany", Cities(1001),
                      "line 1002: one city too many: an empire holds at most 1000 cities"},
        BadEmpireCase{"ManyCitiesOnePosition",
                      kHead + kRome +
                          [] {
                              // The rows are built by a lambda called on the spot, as the list of
                              // cases takes expressions and has no room for a loop.
                              std::string rows;
                              for (int i = 0; i < 200'000; ++i)
                                  rows += "c,1,1,\n";
                              return rows;
                          }(),
                      "line 4, columns pos_nwse and pos_nesw: 1,1 is also the position of line "
                      "3; two cities cannot share one"},
        BadEmpireCase{"TooManyAfterAFault", Cities(999, "x,0,998,\nx,0,1000,\n"),
                      "line 1001, columns pos_nwse and pos_nesw: 0,998 is also the position of "
                      "line 1000; two cities cannot share one"},
        BadEmpireCase{"SeatWithAnInvisibleOverride", kHead + kRome + "a,1,1,fp\xE2\x80\xAE\n",
                      "line 3, column seat: \"fp\\u202E\" is not a seat: use capital, fp or "
                      "nothing"},
        BadEmpireCase{"SeatAfterASecondByteOrderMark",
                      kHead + kRome +
                          "a,1,1,\xEF\xBB\xBF"
                          "fp\n",
                      "line 3, column seat: \"\\uFEFFfp\" is not a seat: use capital, fp or "
                      "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reports here read named files, so each message must carry the path between the program's
// name and the line number. The BadEmpire cases cannot show this, as they use standard input.
TEST(BadEmpireFile, MessagesNameTheFile) {
    const TempFile file(kHead + kRome + "b,50,50,\n");
    const ProgramRun run = RunCalc({"--empire", file.Path(), "--governments"});
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "varnelle-calc: " + file.Path() +
                           ": line 3, columns pos_nwse and pos_nesw: 50,50 is also the position "
                           "of line 2; two cities cannot share one\n");
    // A warning names the file just as an error does. The file is otherwise a valid empire of one
    // city, so the warning is the whole of standard error.
    const TempFile misspelt("pos_nwse,pos_nesw,seat,bulidings\n1,1,capital,0\n");
    EXPECT_EQ(RunCalc({"--empire", misspelt.Path(), "--summary"}).err,
              "varnelle-calc: " + misspelt.Path() +
                  ": line 1: warning: header cell \"bulidings\" is not a known column and "
                  "passes through unread; did you mean buildings?\n");
    // A file that cannot be opened has no line to point at, so the path is part of the sentence
    // itself. The status is 2, the same as for a file with a fault in it.
    const ProgramRun missing = RunCalc({"--empire", "/nonexistent/empire.csv"});
    EXPECT_EQ(missing.nStatus, 2);
    EXPECT_EQ(missing.err,
              "varnelle-calc: cannot open /nonexistent/empire.csv: No such file or directory\n");
    // A name with a byte a terminal acts on is shown, not sent.
    EXPECT_EQ(RunCalc({"--empire", "/nonexistent/\x1b[2J.csv"}).err,
              "varnelle-calc: cannot open /nonexistent/\\x1b[2J.csv: No such file or directory\n");
}

// A failed write must not end as a success, or a truncated report could pass for a complete one.
// The status is 1, which sets it apart from the 2 given for bad input or bad options.
TEST(BadEmpireFile, AFullDeviceIsAFailure) {
    // On Linux every write to /dev/full fails for lack of space. Where the device is absent or
    // cannot be written the test is skipped, and GTEST_SKIP leaves the function, so nothing after
    // it runs.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    // The summary is two short lines, which may fit in an output buffer whole. The failure may
    // therefore first appear when the buffer is flushed at the end, and it has to be noticed there
    // too.
    const ProgramRun run = RunCalc({"--empire", "--summary"}, kEmpire, "/dev/full");
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "varnelle-calc: cannot write the output: No space left on device\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    // Compared without its line end. Whatever follows it on standard error is left open, so
    // further text there can change without touching these cases.
    std::string firstLine; // of standard error
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class EmpireUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(EmpireUsage, IsRefusedWithExitTwo) {
    // A good empire is offered on standard input in every case, so a refusal can come from the
    // options alone and not from missing or faulty data.
    const ProgramRun run = RunCalc(GetParam().args, kEmpire);
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.out, "");
    // Cuts standard error at its first line end; if there is none, find gives npos and substr
    // takes the whole text, so a message without a line end is still compared in full.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "varnelle-calc: " + GetParam().firstLine);
}

// Options are judged before any file is read: EmpireTwice names a.csv and b.csv, which the test
// never creates, and expects the complaint about the repetition, not about a missing file. The
// order of the arguments makes no difference to a conflict, as Distances shows by putting --dist
// before --empire. Where two reports lack an empire, as in SitesWithoutEmpire, one message is
// enough, and it names --fp-sites.
INSTANTIATE_TEST_SUITE_P(
    Empire, EmpireUsage,
    testing::Values(
        UsageCase{"ReportWithoutEmpire",
                  {"--governments"},
                  "--governments needs an empire: give --empire FILE"},
        UsageCase{"SitesWithoutEmpire",
                  {"--fp-sites", "2", "--summary"},
                  "--fp-sites needs an empire: give --empire FILE"},
        UsageCase{"SitesWithoutCount", {"--empire", "--fp-sites"}, "--fp-sites needs a value"},
        UsageCase{"SitesZero",
                  {"--empire", "--fp-sites", "0"},
                  "--fp-sites: \"0\" is not a number of sites: use a whole number from 1"},
        UsageCase{"SitesNotANumber",
                  {"--empire", "--fp-sites=many"},
                  "--fp-sites: \"many\" is not a number of sites: use a whole number from 1"},
        UsageCase{"NextBuildingWithoutEmpire",
                  {"--next-building", "2"},
                  "--next-building needs an empire: give --empire FILE"},
        UsageCase{"NextBuildingWithoutCount",
                  {"--empire", "--next-building"},
                  "--next-building needs a value"},
        UsageCase{"NextBuildingZero",
                  {"--empire", "--next-building=0"},
                  "--next-building: \"0\" is not a number of cities: use a whole number from 1"},
        UsageCase{"NextBuildingNegative",
                  {"--empire", "--next-building", "-3"},
                  "--next-building: \"-3\" is not a number of cities: use a whole number from 1"},
        UsageCase{"PerCityOption",
                  {"--empire", "--level", "minimal", "--buildings", "2"},
                  "--buildings does not go with --empire: each city's own inputs come from its "
                  "row"},
        UsageCase{"Distances",
                  {"--dist", "4,2", "--empire"},
                  "--dist does not go with --empire: each city's own inputs come from its row"},
        UsageCase{"EmpireTwice",
                  {"--empire", "a.csv", "--summary", "--empire=b.csv"},
                  "--empire is given twice: one run reads one file"},
        UsageCase{"WithCsv",
                  {"--empire", "--csv"},
                  "--empire does not go with --csv: give one or the other"},
        UsageCase{"JsonOverCsv",
                  {"--empire", "--json"},
                  "--json with --empire needs --fp-sites, --next-building, --governments or "
                  "--summary: the empire itself is written as CSV"},
        UsageCase{"WhatIfWithEmpire",
                  {"--what-if", "--empire"},
                  "--what-if does not go with --empire: it is for the one city that the "
                  "options describe"},
        UsageCase{"SwitchWithValue", {"--empire", "--summary=yes"}, "--summary takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

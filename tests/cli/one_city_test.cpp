/*
 * Runs varnelle-calc with arguments that describe one city, or with mistaken ones, and holds its
 * exit status, standard output and standard error to fixed text. The tables give arguments and the
 * expected text row by row; a parameterised test passes a row's arguments to RunCalc and compares
 * what comes back, so a new case is a new row. Accepted rows must end with status 0 and a silent
 * standard error, refused rows with status 2 and a silent standard output. Plain tests cover the
 * help, the version and an output that cannot be written, which ends with status 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/command_line.h"
#include "files/city_fields.h"
#include "tests/cli/run_program.h"

namespace {

// One accepted command line. args holds what follows the program's name, one element for each
// argument, so no shell quoting applies and blanks inside an element reach the program. expected
// is the complete output with its line break.
struct CityCase {
    const char* name;
    std::vector<std::string> args;
    const char* expected; // standard output
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of CityCase.
// Without it a failing case would be shown as the raw bytes of the struct, and name would appear
// nowhere.
void PrintTo(const CityCase& c, std::ostream* os) {
    *os << c.name;
}

// Carries the parameter's type and nothing else; the test reads its row through GetParam().
class OneCity : public testing::TestWithParam<CityCase> {};

TEST_P(OneCity, PrintsTheThreeResults) {
    const ProgramRun run = RunCalc(GetParam().args);
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().expected);
    // A warning beside a correct result is a failure too.
    EXPECT_EQ(run.err, "");
}

// The common start of the cases that vary the level or the buildings, so that their results differ
// only by what Plus adds.
const std::vector<std::string> kFourTwoTen = {"--dist",         "4,2", "--closer", "10",
                                              "--total-cities", "10"};

// Both lists are taken by value, so kFourTwoTen itself stays as it is and can be used again. The
// additions go to the end of the line.
std::vector<std::string> Plus(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The total is the sum of the two parts: 18 + 38 = 56. It stops at 95, as SmallestOptimal shows,
// where 3 + 450 would be 453 while the cities part is still printed uncut. Catastrophic stands
// apart, with 100 and both parts 0. Several rows repeat a result on purpose: a level's name in any
// case, the = form, a sign or leading blanks, and a map given by one size or two must not change
// it.
INSTANTIATE_TEST_SUITE_P(
    GameExamples, OneCity,
    testing::Values(
        CityCase{"InitialRecord", {}, "total 3 %, distance 3 %, cities 0 %\n"},
        CityCase{"FourTwoCloserTen",
                 {"--dist", "4,2", "--closer", "10"},
                 "total 56 %, distance 18 %, cities 38 %\n"},
        CityCase{"Json",
                 {"--dist", "4,2", "--closer", "10", "--json"},
                 "{\"total\":56,\"distance\":18,\"cities\":38}\n"},
        // As the window reads its boxes: blanks before a number and a sign.
        CityCase{"SignsAndBlanksAsTheWindowReads",
                 {"--dist", "+4, 2", "--closer", "+10", "--level", " +0"},
                 "total 56 %, distance 18 %, cities 38 %\n"},
        CityCase{"EqualsForm",
                 {"--dist=4,2", "--closer=10"},
                 "total 56 %, distance 18 %, cities 38 %\n"},
        CityCase{"LevelByName", Plus(kFourTwoTen, {"--level", "nuisance"}),
                 "total 47 %, distance 12 %, cities 35 %\n"},
        CityCase{"LevelByNumber", Plus(kFourTwoTen, {"--level", "3"}),
                 "total 42 %, distance 7 %, cities 35 %\n"},
        CityCase{"Communal", Plus(kFourTwoTen, {"--level", "COMMUNAL"}),
                 "total 36 %, distance 30 %, cities 6 %\n"},
        CityCase{"CatastrophicOnAFreshRecord", Plus(kFourTwoTen, {"--level", "Catastrophic"}),
                 "total 100 %, distance 0 %, cities 0 %\n"},
        CityCase{"BuildingAndConnected", Plus(kFourTwoTen, {"--buildings", "1", "--connected"}),
                 "total 36 %, distance 7 %, cities 29 %\n"},
        CityCase{"PalaceAndCommercial",
                 {"--dist", "4,2", "--closer", "14", "--forbidden-palace", "--commercial"},
                 "total 56 %, distance 18 %, cities 38 %\n"},
        CityCase{"Wltk",
                 {"--dist", "4,2", "--closer", "14", "--wltk"},
                 "total 50 %, distance 9 %, cities 41 %\n"},
        CityCase{"TinyMapOneSize",
                 {"--map", "60", "--optimal", "12", "--dist", "6,3", "--closer", "8"},
                 "total 85 %, distance 45 %, cities 40 %\n"},
        CityCase{"TinyMapBothSizes",
                 {"--map", "60x60", "--optimal", "12", "--dist", "6,3", "--closer", "8"},
                 "total 85 %, distance 45 %, cities 40 %\n"},
        CityCase{"SmallestOptimal",
                 {"--multip", "1", "--optimal", "1", "--closer", "5"},
                 "total 95 %, distance 3 %, cities 450 %\n"}));

// Communism, Deity, Huge: a 160 map, optimal 32, multiplier 70, Communal; explicit options
// win over the presets wherever they stand on the line (Rampant on that map: distance
// 5 / 160 * 3.6 = 11.25, r = 22, so closer 20 gives 20 * 50 / 22 = 45).
INSTANTIATE_TEST_SUITE_P(
    Presets, OneCity,
    testing::Values(CityCase{"CommunismDeityHuge",
                             {"--preset", "communism,deity,huge", "--dist", "4,2"},
                             "total 30 %, distance 30 %, cities 0 %\n"},
                    CityCase{"NamesInAnyCase",
                             {"--preset", "COMMUNISM,Deity,hUGE", "--dist", "4,2"},
                             "total 30 %, distance 30 %, cities 0 %\n"},
                    CityCase{"LevelAfterPresetWins",
                             {"--preset", "communism,deity,huge", "--dist", "4,2", "--level",
                              "rampant", "--closer", "20"},
                             "total 56 %, distance 11 %, cities 45 %\n"},
                    CityCase{"LevelBeforePresetWins",
                             {"--level", "rampant", "--closer", "20", "--preset",
                              "communism,deity,huge", "--dist", "4,2"},
                             "total 56 %, distance 11 %, cities 45 %\n"},
                    CityCase{"MapOverridesPresetMap",
                             {"--preset", "despotism,chieftain,huge", "--map", "100", "--dist",
                              "4,2", "--closer", "10"},
                             "total 33 %, distance 18 %, cities 15 %\n"},
                    CityCase{"Anarchy",
                             {"--preset", "anarchy,chieftain,tiny"},
                             "total 100 %, distance 0 %, cities 0 %\n"}));

TEST(OneCityInfo, HelpShowsTheUsageAndAnExample) {
    // Both spellings must give the same help, and asking for it is a success, not a usage mistake.
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = RunCalc({option});
        EXPECT_EQ(run.nStatus, 0);
        EXPECT_TRUE(run.out.starts_with("Usage: varnelle-calc")) << run.out;
        EXPECT_NE(run.out.find("varnelle-calc --preset communism,deity,huge --dist 4,2"),
                  std::string::npos);
        // The blanks between the option and its description are part of the text looked for, so
        // moving the help's description column means changing this line. The range is the one the
        // refusals of --closer name.
        EXPECT_NE(run.out.find("--closer N              cities nearer than this one (0-1000)"),
                  std::string::npos);
    }
}

// A terminal of 80 columns shows every line whole, whatever the table's names add up to.
TEST(OneCityInfo, HelpFitsEightyColumnsAndListsEveryColumn) {
    const std::string help = RunCalc({"--help"}).out;
    std::size_t nLine = 1;
    // Walks the help line by line: nEnd stands on the line break, the next line starts one after
    // it, and nLine, counted from 1, only serves the failure message.
    for (std::size_t nStart = 0; nStart < help.size(); ++nLine) {
        const std::size_t nEnd = help.find('\n', nStart);
        // The length is in bytes, which equals the columns on screen as long as the text is plain
        // ASCII; the translated helps are measured in characters instead.
        EXPECT_LE(nEnd - nStart, kHelpWidth)
            << "line " << nLine << ": " << help.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
    }
    // The column list is wrapped, so a name may follow a line break instead of a space.
    std::string words = help;
    std::replace(words.begin(), words.end(), '\n', ' ');
    for (const CityField& field : kCityFields) {
        // The blank in front makes the name start a word, so level inside --level, which has a
        // hyphen before it, does not count as the column.
        const std::string name = " " + std::string(field.column);
        // Finds the first place only, and the check below judges that one: a column's name
        // followed by other punctuation earlier in the help would fail it.
        const std::size_t nAt = words.find(name);
        // The npos test must come first, since the index would be meaningless without a match.
        // With one, nAt + name.size() is at most words.size(), where a std::string gives a null
        // character, so a name at the very end is read within bounds and refused.
        EXPECT_TRUE(nAt != std::string::npos &&
                    (words[nAt + name.size()] == ',' || words[nAt + name.size()] == ' '))
            << field.column;
    }
}

TEST(OneCityInfo, VersionIsTheProjectVersion) {
    const ProgramRun run = RunCalc({"--version"});
    EXPECT_EQ(run.nStatus, 0);
    // VARNELLE_VERSION is joined to its neighbours by the compiler, so it has to be a string
    // literal.
    EXPECT_EQ(run.out, "varnelle-calc " VARNELLE_VERSION "\n");
}

// One command line that must be refused. message leaves out the program's name and the hint
// because the test adds both, which keeps them the same for every row.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* message; // standard error, after the program's name and before the hint
};

// The same service for refusals as for CityCase: the type of the argument chooses between the two
// overloads.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// A second fixture is needed because TestWithParam is bound to one type of row.
class OneCityRefusal : public testing::TestWithParam<RefusalCase> {};

// One line that names what is wrong, then where to look, and not the whole --help.
TEST_P(OneCityRefusal, SaysWhatIsWrongOnOneLineAndExitsWithTwo) {
    const ProgramRun run = RunCalc(GetParam().args);
    EXPECT_EQ(run.nStatus, 2);
    // Nothing may be printed before the refusal, so whoever reads the output never takes a part of
    // it for a result.
    EXPECT_EQ(run.out, "");
    // Compared whole, so a second complaint or the full help after the first line would fail.
    EXPECT_EQ(run.err, std::string("varnelle-calc: ") + GetParam().message +
                           "\nTry 'varnelle-calc --help'.\n");
}

// Two wordings are kept apart. A whole number outside the range "is not between" its limits, even
// 99999999999, which no 32-bit int holds; its digits are repeated, without a plus sign. Anything
// else "is not an integer between" them and is quoted. Lists are split first and each part judged
// alone: +4,+1001 complains of 1001, 100x0 of 0, and "4 ,2" of the part "4 ", since blanks are
// taken before a number but not after it. A wrong number of parts is reported with the whole value
// and an example.
INSTANTIATE_TEST_SUITE_P(
    BadValues, OneCityRefusal,
    testing::Values(
        RefusalCase{"OutOfRange", {"--closer", "1200"}, "--closer: 1200 is not between 0 and 1000"},
        RefusalCase{"Negative", {"--buildings", "-1"}, "--buildings: -1 is not between 0 and 100"},
        RefusalCase{"TooBigForAnInt",
                    {"--total-cities", "99999999999"},
                    "--total-cities: 99999999999 is not between 1 and 1000"},
        RefusalCase{"TrailingLetters",
                    {"--multip", "12abc"},
                    "--multip: \"12abc\" is not an integer between 1 and 100"},
        RefusalCase{
            "SignedOutOfRange", {"--dist", "+4,+1001"}, "--dist: 1001 is not between 0 and 1000"},
        RefusalCase{"SignedTooBigForAnInt",
                    {"--closer", "+99999999999"},
                    "--closer: 99999999999 is not between 0 and 1000"},
        RefusalCase{"BlanksAfterANumber",
                    {"--dist", "4 ,2"},
                    "--dist: \"4 \" is not an integer between 0 and 1000"},
        RefusalCase{"TwoSigns",
                    {"--closer", "+-3"},
                    "--closer: \"+-3\" is not an integer between 0 and 1000"},
        RefusalCase{"Empty",
                    {"--optimal="},
                    "--optimal: an empty value is not an integer "
                    "between 1 and 1000"},
        RefusalCase{"UnknownLevel",
                    {"--level", "chaos"},
                    "--level: \"chaos\" is not a level: use Rampant, Problematic, Nuisance, "
                    "Minimal, Communal, Catastrophic or 0 to 5"},
        RefusalCase{"LevelNumberTooHigh",
                    {"--level", "6"},
                    "--level: \"6\" is not a level: use "
                    "Rampant, Problematic, Nuisance, Minimal, Communal, Catastrophic or 0 to 5"},
        RefusalCase{"OneDistance",
                    {"--dist", "4"},
                    "--dist: \"4\" is not two distances NWSE,NESW, for example 4,2"},
        RefusalCase{"ThreeDistances",
                    {"--dist", "4,2,1"},
                    "--dist: \"4,2,1\" is not two distances NWSE,NESW, for example 4,2"},
        RefusalCase{"SecondDistanceOutOfRange",
                    {"--dist", "4,1001"},
                    "--dist: 1001 is not between 0 and 1000"},
        RefusalCase{"MapHeightZero", {"--map", "100x0"}, "--map: 0 is not between 1 and 1000"},
        RefusalCase{
            "MapNotASize", {"--map", "big"}, "--map: \"big\" is not an integer between 1 and 1000"},
        RefusalCase{"MapOfThreeSizes",
                    {"--map", "100x100x5"},
                    "--map: \"100x100x5\" is not a map size W or WxH, for example 100x80"},
        RefusalCase{"TwoPresetNames",
                    {"--preset", "communism,deity"},
                    "--preset: \"communism,deity\" is not three names GOVERNMENT,LEVEL,MAP, "
                    "for example communism,deity,huge"},
        RefusalCase{"UnknownGovernment",
                    {"--preset", "tyranny,deity,huge"},
                    "--preset: \"tyranny\" is not a government: use Despotism, Monarchy, "
                    "Republic, Democracy, Communism or Anarchy"},
        RefusalCase{"UnknownMap",
                    {"--preset", "communism,deity,vast"},
                    "--preset: \"vast\" is not a map size: use Tiny, Small, Standard, Large "
                    "or Huge"}));

// Mistakes in how options are put together, not in their values. --closest is refused under its
// own name and not taken for --closer. --csv may be followed by a file name, yet in "--csv
// --closer 3" the next option is still read as an option, which is why the complaint is about the
// pair. A value missing at the end of the line and a value given to a flag with = each have their
// own message.
INSTANTIATE_TEST_SUITE_P(
    UsageMistakes, OneCityRefusal,
    testing::Values(
        RefusalCase{"UnknownOption", {"--closest", "3"}, "unknown option --closest"},
        RefusalCase{"MissingValue", {"--dist", "4,2", "--closer"}, "--closer needs a value"},
        RefusalCase{"FlagWithValue", {"--wltk=1"}, "--wltk takes no value"},
        RefusalCase{"StrayArgument", {"cities.csv"}, "unexpected argument \"cities.csv\""},
        RefusalCase{"CityOptionWithCsv",
                    {"--csv", "--closer", "3"},
                    "--closer does not go with --csv: each row is computed from its own cells"},
        RefusalCase{"CsvTwice",
                    {"--csv", "a.csv", "--csv", "b.csv"},
                    "--csv is given twice: one run reads one file"},
        RefusalCase{"JsonWithCsv",
                    {"--json", "--csv"},
                    "--json does not go with --csv: the output is CSV"}));

// What the user typed is quoted with the bytes a terminal would act on written out, and a
// value of a megabyte is cut, saying so.
INSTANTIATE_TEST_SUITE_P(
    QuotedInput, OneCityRefusal,
    testing::Values(
        RefusalCase{"Escape",
                    {"--level", "\x1b[31mred"},
                    "--level: \"\\x1b[31mred\" is not a level: use Rampant, Problematic, "
                    "Nuisance, Minimal, Communal, Catastrophic or 0 to 5"},
        RefusalCase{"CarriageReturnAndTab",
                    {"--closer", "1\r\t2"},
                    "--closer: \"1\\r\\t2\" is not an integer between 0 and 1000"},
        RefusalCase{"UnknownOptionWithABell", {"--clo\aser"}, "unknown option --clo\\x07ser"},
        RefusalCase{"LongValue",
                    {"--multip", std::string(50, '7') + "x"},
                    "--multip: \"7777777777777777777777777777777777777777...\" (the first 40 "
                    "of 51 bytes) is not an integer between 1 and 100"},
        RefusalCase{"LongNumber",
                    {"--multip", std::string(50, '7')},
                    "--multip: 7777777777777777777777777777777777777777... (the first 40 of 50 "
                    "bytes) is not between 1 and 100"},
        RefusalCase{"Utf8StaysAndBrokenUtf8IsShown",
                    {"--preset", "communism,d\xc3\xa9ity\xc3,huge"},
                    "--preset: \"d\xc3\xa9ity\\xc3\" is not a difficulty level: use "
                    "Chieftain, Warlord, Regent, Monarch, Emperor or Deity"}));

// On Linux every write to /dev/full fails with "no space left on device", which stands in for a
// full disk without filling one.
TEST(OneCityOutput, AFullDeviceIsAFailure) {
    // The device does not exist on every system, so the test is skipped there and not failed.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    // The arguments are valid and the input is empty, so the output, sent to the device by the
    // third argument, is the one thing that can go wrong.
    const ProgramRun run = RunCalc({"--dist", "4,2"}, {}, "/dev/full");
    // Status 1 keeps a failed write apart from the 2 of a mistaken command line, so a script can
    // tell them from each other.
    EXPECT_EQ(run.nStatus, 1);
    // The system's reason ends the message, and no hint to --help follows, since the command line
    // was right.
    EXPECT_EQ(run.err, "varnelle-calc: cannot write the output: No space left on device\n");
}

} // namespace

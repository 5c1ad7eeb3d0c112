/*
 * Takes the command-line options that concern a whole empire, checks that they fit together and
 * builds their part of the help. TakeEmpireOption is offered one option at a time and records it
 * in an EmpireRequest, or answers NotOurs so that the caller can try elsewhere. CheckEmpireRequest
 * judges the finished request, because a conflict shows only once the options have been taken.
 * IsEmpireWide decides both what IsEmpireWideOption answers and which shared options the help
 * lists.
 */
#include "cli/empire_options.h"

#include <algorithm>
#include <array>
#include <limits>

#include "files/city_fields.h"
#include "files/empire_reader.h"
#include "model/empire.h"
#include "translation/translate.h"

namespace {

// Compares pointers to members, so an input counts as empire-wide by the record field it sets,
// whatever its option is called.
bool IsEmpireWide(int CCorruptionRecord::*member) {
    return std::count(kEmpireWideInputs.begin(), kEmpireWideInputs.end(), member) != 0;
}

// The reports that list the best N of something, read and refused alike.
struct CountOption {
    std::string_view name;
    std::string_view counted; // what N counts, for the message, in English
    // Where N is stored. The pointer to member lets one parsing path in TakeEmpireOption serve
    // each row of the table.
    int EmpireRequest::*count;
};

// The words are only marked for the catalogue here, as the table is a compile-time constant;
// TakeEmpireOption translates them when it builds a message.
constexpr std::array<CountOption, 2> kCountOptions = {{
    {"--fp-sites", Marked("command line", "sites"), &EmpireRequest::nPalaceSites},
    {"--next-building", Marked("command line", "cities"), &EmpireRequest::nNextBuildings},
}};

// A message of the command line in the player's language, with its values filled in.
std::string Said(std::string_view message, std::initializer_list<std::string_view> values) {
    // Translation comes before filling in: the catalogue is searched for the message with its %1
    // still in place, not for a text that changes with the values.
    return FilledIn(Translate("command line", message), values);
}

} // namespace

bool NextIsFile(std::span<const char* const> args, std::size_t i) {
    // The bounds test must come first, as it guards both reads of args[i + 1]. "cities.csv" and
    // "-" count as files and "--json" does not, so a file name that begins with a dash is not
    // picked up this way.
    return i + 1 < args.size() && (std::string_view(args[i + 1]) == "-" || args[i + 1][0] != '-');
}

std::string GivenTwice(std::string_view fileOption) {
    return Said(Marked("command line", "%1 is given twice: one run reads one file"), {fileOption});
}

// Tries the switches, then --empire, then the counted reports. For NotOurs, the request, i and
// message are left untouched. The request keeps views of the option's name and of the path, not
// copies, so the argument text must outlive it.
OptionTake TakeEmpireOption(std::string_view name, std::optional<std::string_view> value,
                            std::span<const char* const> args, std::size_t& i,
                            EmpireRequest& request, std::string& message) {
    const bool bSwitch = name == "--governments" || name == "--summary" || name == "--what-if";
    if (bSwitch) {
        // The test is whether a value is present, so even an empty one is refused.
        if (value) {
            message = Said(Marked("command line", "%1 takes no value"), {name});
            return OptionTake::UsageError;
        }
        if (name == "--what-if")
            request.bWhatIf = true;
        else
            (name == "--governments" ? request.bGovernments : request.bSummary) = true;
        // Only the first report is remembered, for the message that it needs an empire. --what-if
        // stays out because it works without one.
        if (name != "--what-if" && request.firstReport.empty())
            request.firstReport = name;
        return OptionTake::Taken;
    }
    if (name == "--empire") {
        // bEmpire also serves as the mark that the option has been seen, so it must be tested
        // before it is set below.
        if (request.bEmpire) {
            message = GivenTwice(name);
            return OptionTake::UsageError;
        }
        // The file is optional, so the next argument is consumed only if it looks like one:
        // "--empire --summary" reads standard input and leaves --summary to be taken as the next
        // option.
        if (!value && NextIsFile(args, i))
            value = args[++i];
        request.bEmpire = true;
        request.path = value.value_or("-");
        return OptionTake::Taken;
    }
    const auto option = std::find_if(kCountOptions.begin(), kCountOptions.end(),
                                     [&](const CountOption& o) { return o.name == name; });
    if (option == kCountOptions.end())
        return OptionTake::NotOurs;
    if (!value) {
        // The value is required here, so the next argument is taken whatever it looks like:
        // "--fp-sites --json" is refused as a bad number and does not turn on JSON. Only the end
        // of the arguments counts as a missing value.
        if (i + 1 == args.size()) {
            message = Said(Marked("command line", "%1 needs a value"), {option->name});
            return OptionTake::UsageError;
        }
        value = args[++i];
    }
    int nCount = 0;
    // Zero has to be refused, because 0 in the request means that the report was not asked for and
    // AnyReport would overlook it.
    if (ParseInteger(*value, nCount) != IntegerParse::Ok || nCount < 1) {
        message =
            Said(Marked("command line", "%1: %2 is not a number of %3: use a whole number from 1"),
                 {option->name, ShownValue(*value), Translate("command line", option->counted)});
        return OptionTake::BadValue;
    }
    request.*option->count = nCount;
    if (request.firstReport.empty())
        request.firstReport = option->name;
    return OptionTake::Taken;
}

// --preset and --map are recognised by name; the other options are looked up through the record
// field they set.
bool IsEmpireWideOption(std::string_view option) {
    if (option == "--preset" || option == "--map")
        return true;
    for (const CityField& field : kCityFields) {
        // Fields without an option have an empty name; skipping them keeps an empty argument from
        // matching one.
        if (!field.option.empty() && field.option == option)
            return IsEmpireWide(field.member);
    }
    return false; // --dist
}

// Returns the first conflict found, or nullopt when the request can go ahead. firstPerCityOption
// is empty when no such option was given.
std::optional<std::string> CheckEmpireRequest(const EmpireRequest& request, bool bCsv, bool bJson,
                                              std::string_view firstPerCityOption) {
    if (!request.bEmpire && request.AnyReport())
        return Said(Marked("command line", "%1 needs an empire: give --empire FILE"),
                    {request.firstReport});
    // This has to stand before the return for requests without an empire, since --what-if with
    // --csv is a conflict of its own. If both --empire and --csv are present, the message names
    // --empire.
    if (request.bWhatIf && (request.bEmpire || bCsv))
        return Said(Marked("command line", "--what-if does not go with %1: it is for the one city "
                                           "that the options describe"),
                    {request.bEmpire ? "--empire" : "--csv"});
    if (!request.bEmpire)
        return std::nullopt;
    if (bCsv)
        return Said(
            Marked("command line", "--empire does not go with --csv: give one or the other"), {});
    if (!firstPerCityOption.empty())
        return Said(Marked("command line", "%1 does not go with --empire: each city's own inputs "
                                           "come from its row"),
                    {firstPerCityOption});
    // A report must be asked for: --empire --json alone is refused, while adding --summary lets it
    // through.
    if (bJson && !request.AnyReport())
        return Said(Marked("command line", "--json with --empire needs --fp-sites, "
                                           "--next-building, --governments or --summary: the "
                                           "empire itself is written as CSV"),
                    {});
    return std::nullopt;
}

std::string EmpireUsageText() {
    // The added columns on three lines: the map's four, the three results, the two losses.
    std::string mapColumns, resultColumns, lossColumns;
    const auto added = AddedColumnNames();
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Sorts the names by position: the worked-out inputs come first, the last two are the
        // losses and the rest are results. With four, three and two names, indexes 0-3, 4-6 and
        // 7-8 go to the three lines, so the order of AddedColumnNames matters.
        std::string& line = i < kWorkedOutInputs.size() ? mapColumns
                            : i + 2 < kAddedColumnCount ? resultColumns
                                                        : lossColumns;
        line.append(line.empty() ? "" : ",").append(added[i]);
    }
    // These two are written by hand because the loop does not supply them. They match the two
    // names that IsEmpireWideOption tests directly, so a change to one place belongs in the other
    // too.
    std::string shared = "--preset, --map";
    for (const CityField& field : kCityFields) {
        if (!field.option.empty() && IsEmpireWide(field.member))
            shared.append(", ").append(field.option);
    }
    // Only the shields' limits are filled in below, as %6 and %7, so the build stops if the
    // trade's ever differ.
    static_assert(kShieldsRange.nMin == kTradeRange.nMin && kShieldsRange.nMax == kTradeRange.nMax,
                  "the text gives one range for both");
    // One text, wrapped by hand: a translation keeps its lines within the terminal's 80
    // columns with the columns' names filled in.
    return FilledIn(
        Translate("command line help",
                  "A whole empire:\n"
                  "  --empire [FILE]         read a CSV of cities (standard input when absent "
                  "or -)\n"
                  "                          and write it with these columns worked out (in "
                  "place\n"
                  "                          where the file has them):\n"
                  "                          %1,\n"
                  "                          %2, and where the file has shields\n"
                  "                          and trade: %3\n"
                  "  The header names pos_nwse and pos_nesw (the city's position, 0-1000), "
                  "seat\n"
                  "  (capital, fp or empty) and any of buildings, wltk, connected,\n"
                  "  forbidden_palace, %4 and %5 (a turn's, before corruption, %6-%7).\n"
                  "  At most %8 cities. The empire-wide options apply to every city:\n"
                  "    %9\n"
                  "  --fp-sites N            the N best sites for the Forbidden Palace\n"
                  "  --next-building N       the N cities where one more anti-corruption "
                  "building\n"
                  "                          saves most: points of total corruption, or lost\n"
                  "                          shields plus lost trade where the file has them\n"
                  "  --governments           the sum of totals under each level\n"
                  "  --summary               cities, sum and mean of totals, the worst city, "
                  "the\n"
                  "                          shields and trade lost\n"
                  "  These four print reports instead of the CSV, as text or with --json as "
                  "JSON.\n"
                  "  Losses and savings are the planner's estimate: each city's total "
                  "corruption,\n"
                  "  as a share of its shields and trade (WLTK counting for shields only),\n"
                  "  rounded down.\n"
                  "  --what-if               one city's results for each level against 0 to 3 "
                  "more\n"
                  "                          buildings, without and with the Forbidden Palace\n"
                  "\n"),
        {mapColumns, resultColumns, lossColumns, kShieldsColumn, kTradeColumn,
         std::to_string(kShieldsRange.nMin), std::to_string(kShieldsRange.nMax),
         std::to_string(kMaxEmpireCities), shared});
}

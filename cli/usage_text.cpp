// The --help text. The columns, the level names and the ranges come from the field table;
// every paragraph is wrapped here, so that no line outgrows a terminal whatever the table
// holds.
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/empire_options.h"
#include "files/city_fields.h"
#include "files/csv_reader.h"
#include "translation/translate.h"

namespace {

// Where the descriptions of the options start.
constexpr std::size_t kDescriptionColumn = 26;

// Appends text wrapped at spaces to lines of kHelpWidth, the first line starting with
// lead (padded to indent when it is shorter), the others with indent spaces.
void AppendWrapped(std::string& out, std::string_view lead, std::size_t nIndent,
                   std::string_view text) {
    std::string line(lead);
    // A lead shorter than the indent is padded up to it and a longer one gets a single space. One
    // of exactly nIndent characters needs neither, as the first word then already starts in the
    // right column.
    if (line.size() < nIndent)
        line.resize(nIndent, ' ');
    else if (!line.empty() && line.size() > nIndent)
        line.push_back(' ');
    // Says whether the line holds a word yet. The line's own size cannot tell, since a lead or an
    // indent may already be in it.
    bool bLineEmpty = true;
    while (!text.empty()) {
        const std::size_t nSpace = text.find(' ');
        const std::string_view word = text.substr(0, nSpace);
        // Drops the word and the one space after it. The last word has no space after it, so there
        // the whole rest goes, which ends the loop; nSpace + 1 would wrap round to 0 on npos and
        // the loop would never end.
        text.remove_prefix(nSpace == std::string_view::npos ? text.size() : nSpace + 1);
        // The 1 is the space that would join the word to the line: 30 characters and a word of 9
        // make 40. A line without a word takes the next one whatever its length, so a word too
        // long for the width is left whole on a line and no line is written with an indent alone.
        if (!bLineEmpty && line.size() + 1 + word.size() > kHelpWidth) {
            out.append(line).append("\n");
            line.assign(nIndent, ' ');
            bLineEmpty = true;
        }
        if (!bLineEmpty)
            line.push_back(' ');
        line.append(word);
        bLineEmpty = false;
    }
    // The last line is still pending when the words run out. With an empty text this writes the
    // lead alone.
    out.append(line).append("\n");
}

// The two leading spaces count towards the column: "  --connected" is 13 characters, so 13 more
// spaces bring the description to column 26.
void AppendOption(std::string& out, std::string_view spelling, std::string_view description) {
    AppendWrapped(out, Joined({"  ", spelling}), kDescriptionColumn, description);
}

// "(0-1000)": what a member's option accepts.
std::string Range(int CCorruptionRecord::*member) {
    // The limits are looked up from the member, so a changed range in the table reaches the help
    // without an edit here.
    const FieldRange range = RangeOf(member);
    return Joined({"(", std::to_string(range.nMin), "-", std::to_string(range.nMax), ")"});
}

// The CSV columns of the flags, or of the other inputs, in the order of the table.
std::string ColumnList(bool bFlags, std::string_view beforeLast) {
    // With bFlags true only flags pass; with false, every other kind does.
    const auto wanted = [&](const CityField& field) {
        return (field.kind == FieldKind::Flag) == bFlags;
    };
    std::string names;
    std::size_t nCount = 0, nDone = 0;
    // The names are counted first because the separator after a name depends on how many are still
    // to come.
    for (const CityField& field : kCityFields)
        nCount += wanted(field) ? 1 : 0;
    for (const CityField& field : kCityFields) {
        if (!wanted(field))
            continue;
        names.append(field.column);
        ++nDone;
        // With four names and " and " as beforeLast, the first two are followed by a comma, the
        // third by " and " and the fourth by nothing: "a, b, c and d". A single name gets no
        // separator, as 1 + 1 is already past the count.
        names.append(nDone + 1 < nCount ? ", " : nDone + 1 == nCount ? beforeLast : "");
    }
    return names;
}

// A text of the help in the player's language.
std::string_view Help(std::string_view text) {
    // Texts are looked up under this one context, so a literal passed here is marked with the same
    // context string.
    return Translate("command line help", text);
}

// A heading of the help, on a line of its own after an empty one.
std::string Heading(std::string_view text) {
    return Joined({"\n", text, "\n"});
}

} // namespace

// Builds the text from top to bottom, so the order of the statements is the order on the screen.
// Sentences are translated first and filled in afterwards, which keeps option values, limits and
// column names out of the translated texts.
std::string UsageText() {
    using R = CCorruptionRecord;
    // The names the option takes are the English ones, whatever the language.
    const std::string levels =
        ListedWords(kCorruptionLevelNames, ", ", [](std::string_view name) { return name; });
    const std::string_view usage =
        Help(Marked("command line help",
                    "Usage: varnelle-calc [OPTION]...\n"
                    "       varnelle-calc --csv [FILE]\n"
                    "       varnelle-calc --empire [FILE] [--fp-sites N] [--next-building N]\n"
                    "                     [--governments] [--summary]\n"));
    // The usage lines go in as they stand, not through AppendWrapped, because their line breaks
    // and alignment are already part of the text.
    std::string text(usage);
    AppendWrapped(text, "", 0,
                  Help(Marked("command line help",
                              "Works out a city's corruption under the game's rules, in whole "
                              "percent: the part due to its distance from the capital, the part "
                              "due to the number of cities nearer than it, and the total, their "
                              "sum capped at 95. At Catastrophic the total is 100 and both parts "
                              "stay at 0.")));
    text.append(Heading(Help(Marked(
        "command line help", "One city; every input starts at the calculator's initial value:"))));
    AppendOption(text, "--preset GOV,LEVEL,MAP",
                 Help(Marked("command line help",
                             "apply the Set Defaults presets first (the options below win over "
                             "them), e.g. communism,deity,huge")));
    AppendOption(
        text, "--level NAME|N",
        FilledIn(Help(Marked("command line help", "%1 or %2-%3, the name in any case")),
                 {levels, std::to_string(kLevelRange.nMin), std::to_string(kLevelRange.nMax)}));
    // Translates the description and then puts the member's range in place of %1, so callers pass
    // the marked text untranslated and with a %1 in it. For a range of 0 to 1000, "total number of
    // cities %1" ends in "(0-1000)".
    const auto option = [&](std::string_view spelling, std::string_view description,
                            int CCorruptionRecord::*member) {
        AppendOption(text, spelling, FilledIn(Help(description), {Range(member)}));
    };
    // The option takes two numbers but shows one range, read from m_nDistNwSe; the line describes
    // both only while the two distances share their limits. The map size below does the same with
    // its width.
    option("--dist NWSE,NESW",
           Marked("command line help", "distances from the capital on the diagonals %1"),
           &R::m_nDistNwSe);
    option("--map W|WxH", Marked("command line help", "map size %1; W alone sets both"),
           &R::m_nMapWidth);
    option("--buildings N", Marked("command line help", "anti-corruption buildings %1"),
           &R::m_nNumBldgs);
    option("--total-cities N", Marked("command line help", "total number of cities %1"),
           &R::m_nTotalCities);
    option("--closer N", Marked("command line help", "cities nearer than this one %1"),
           &R::m_nCloserCities);
    option("--optimal N", Marked("command line help", "optimal number of cities %1"),
           &R::m_nOptimalCities);
    option("--multip N", Marked("command line help", "percentage applied to the optimal number %1"),
           &R::m_nMultip);
    // These switches take no number, so they go straight to AppendOption: option would need a
    // member to show a range for.
    AppendOption(text, "--connected", Help(Marked("command line help", "connected to the empire")));
    AppendOption(text, "--wltk", Help(Marked("command line help", "WLTK (shields only)")));
    AppendOption(text, "--commercial",
                 Help(Marked("command line help", "commercial civilisation")));
    AppendOption(text, "--forbidden-palace",
                 Help(Marked("command line help", "a Forbidden Palace")));
    // The JSON shape is filled in as an argument, so a translation cannot alter the key names.
    AppendOption(text, "--json",
                 FilledIn(Help(Marked("command line help", "print %1")),
                          {"{\"total\":T,\"distance\":D,\"cities\":C}"}));

    text.append(Heading(Help(Marked("command line help", "Every row of a CSV:"))));
    AppendOption(text, "--csv [FILE]",
                 Help(Marked("command line help",
                             "read FILE (standard input when absent or -) and write it with the "
                             "results total, distance and cities appended, or written over their "
                             "columns where it has them")));
    // The lead is as long as the indent, so the whole paragraph stands two spaces in. The first
    // column list uses a comma before its last name too, because the sentence goes on after it;
    // the flags end with a translated " and " that carries its own spaces. The shift by 20 turns
    // bytes into whole MiB: 4194304 becomes 4, and any remainder is dropped.
    AppendWrapped(
        text, "  ", 2,
        FilledIn(
            Help(Marked("command line help",
                        "The header names any of the columns %1, and the flags (0 or 1) %2, "
                        "in any case. Other columns pass through untouched; a missing column "
                        "takes the initial value. Cells are separated by commas, or by "
                        "semicolons or tabs when the header is. A row holds at most %3 cells "
                        "and %4 MiB.")),
            {ColumnList(false, ", "), ColumnList(true, Help(Marked("command line help", " and "))),
             std::to_string(CsvReader::kMaxCells), std::to_string(CsvReader::kMaxRowSize >> 20)}));
    // The paragraph before has ended its line, so this newline leaves an empty one in front of the
    // empire's options.
    text.append("\n").append(EmpireUsageText());
    AppendOption(text, "-h, --help", Help(Marked("command line help", "show this text")));
    AppendOption(text, "--version", Help(Marked("command line help", "show the version")));
    // Only the heading is translated: the commands must stay as the user would type them. The
    // final newline sets the exit status apart.
    text.append(Heading(Help(Marked("command line help", "Examples:"))))
        .append("  varnelle-calc --preset communism,deity,huge --dist 4,2\n"
                "  varnelle-calc --dist 4,2 --closer 10 --json\n"
                "  varnelle-calc --csv cities.csv > results.csv\n"
                "  varnelle-calc --empire empire.csv --preset monarchy,regent,large --fp-sites 3\n"
                "\n");
    AppendWrapped(text, "", 0,
                  Help(Marked("command line help",
                              "Exit status: 0 when done, 1 when the output cannot be written, 2 "
                              "for a usage mistake, a bad value or bad input.")));
    return text;
}

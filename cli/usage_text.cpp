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

namespace {

// Where the descriptions of the options start.
constexpr std::size_t kDescriptionColumn = 26;

// Appends text wrapped at spaces to lines of kHelpWidth, the first line starting with
// lead (padded to indent when it is shorter), the others with indent spaces.
void AppendWrapped(std::string& out, std::string_view lead, std::size_t nIndent,
                   std::string_view text) {
    std::string line(lead);
    if (line.size() < nIndent)
        line.resize(nIndent, ' ');
    else if (!line.empty() && line.size() > nIndent)
        line.push_back(' ');
    bool bLineEmpty = true;
    while (!text.empty()) {
        const std::size_t nSpace = text.find(' ');
        const std::string_view word = text.substr(0, nSpace);
        text.remove_prefix(nSpace == std::string_view::npos ? text.size() : nSpace + 1);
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
    out.append(line).append("\n");
}

void AppendOption(std::string& out, std::string_view spelling, std::string_view description) {
    AppendWrapped(out, Joined({"  ", spelling}), kDescriptionColumn, description);
}

// "(0-1000)": what a member's option accepts.
std::string Range(int CCorruptionRecord::*member) {
    const FieldRange range = RangeOf(member);
    return Joined({"(", std::to_string(range.nMin), "-", std::to_string(range.nMax), ")"});
}

// The CSV columns of the flags, or of the other inputs, in the order of the table.
std::string ColumnList(bool bFlags, std::string_view beforeLast) {
    const auto wanted = [&](const CityField& field) {
        return (field.kind == FieldKind::Flag) == bFlags;
    };
    std::string names;
    std::size_t nCount = 0, nDone = 0;
    for (const CityField& field : kCityFields)
        nCount += wanted(field) ? 1 : 0;
    for (const CityField& field : kCityFields) {
        if (!wanted(field))
            continue;
        names.append(field.column);
        ++nDone;
        names.append(nDone + 1 < nCount ? ", " : nDone + 1 == nCount ? beforeLast : "");
    }
    return names;
}

} // namespace

std::string UsageText() {
    using R = CCorruptionRecord;
    const std::string levels =
        ListedWords(kCorruptionLevelNames, ", ", [](std::string_view name) { return name; });
    std::string text = "Usage: varnelle-calc [OPTION]...\n"
                       "       varnelle-calc --csv [FILE]\n"
                       "       varnelle-calc --empire [FILE] [--fp-sites N] [--next-building N]\n"
                       "                     [--governments] [--summary]\n";
    AppendWrapped(text, "", 0,
                  "Works out a city's corruption under the game's rules, in whole percent: the "
                  "part due to its distance from the capital, the part due to the number of "
                  "cities nearer than it, and the total, their sum capped at 95. At "
                  "Catastrophic the total is 100 and both parts stay at 0.");
    text.append("\nOne city; every input starts at the calculator's initial value:\n");
    AppendOption(text, "--preset GOV,LEVEL,MAP",
                 "apply the Set Defaults presets first (the options below win over them), "
                 "e.g. communism,deity,huge");
    AppendOption(text, "--level NAME|N",
                 Joined({levels, " or ", std::to_string(kLevelRange.nMin), "-",
                         std::to_string(kLevelRange.nMax), ", the name in any case"}));
    AppendOption(text, "--dist NWSE,NESW",
                 "distances from the capital on the diagonals " + Range(&R::m_nDistNwSe));
    AppendOption(text, "--map W|WxH", "map size " + Range(&R::m_nMapWidth) + "; W alone sets both");
    AppendOption(text, "--buildings N", "anti-corruption buildings " + Range(&R::m_nNumBldgs));
    AppendOption(text, "--total-cities N", "total number of cities " + Range(&R::m_nTotalCities));
    AppendOption(text, "--closer N", "cities nearer than this one " + Range(&R::m_nCloserCities));
    AppendOption(text, "--optimal N", "optimal number of cities " + Range(&R::m_nOptimalCities));
    AppendOption(text, "--multip N",
                 "percentage applied to the optimal number " + Range(&R::m_nMultip));
    AppendOption(text, "--connected", "connected to the empire");
    AppendOption(text, "--wltk", "WLTK (shields only)");
    AppendOption(text, "--commercial", "commercial civilisation");
    AppendOption(text, "--forbidden-palace", "a Forbidden Palace");
    AppendOption(text, "--json", "print {\"total\":T,\"distance\":D,\"cities\":C}");

    text.append("\nEvery row of a CSV:\n");
    AppendOption(text, "--csv [FILE]",
                 "read FILE (standard input when absent or -) and write it with the results "
                 "total, distance and cities appended, or written over their columns where it "
                 "has them");
    AppendWrapped(
        text, "  ", 2,
        Joined({"The header names any of the columns ", ColumnList(false, ", "),
                ", and the flags (0 or 1) ", ColumnList(true, " and "),
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one sentence, many lines.
                ", in any case. Other columns pass through untouched; a missing column takes "
                "the initial value. Cells are separated by commas, or by semicolons or tabs "
                "when the header is. A row holds at most ",
                std::to_string(CsvReader::kMaxCells), " cells and ",
                std::to_string(CsvReader::kMaxRowSize >> 20), " MiB."}));
    text.append("\n").append(EmpireUsageText());
    AppendOption(text, "-h, --help", "show this text");
    AppendOption(text, "--version", "show the version");
    text.append("\nExamples:\n"
                "  varnelle-calc --preset communism,deity,huge --dist 4,2\n"
                "  varnelle-calc --dist 4,2 --closer 10 --json\n"
                "  varnelle-calc --csv cities.csv > results.csv\n"
                "  varnelle-calc --empire empire.csv --preset monarchy,regent,large --fp-sites 3\n"
                "\n");
    AppendWrapped(text, "", 0,
                  "Exit status: 0 when done, 1 when the output cannot be written, 2 for a "
                  "usage mistake, a bad value or bad input.");
    return text;
}

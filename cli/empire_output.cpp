/*
 * Writes the empire reports and the one-city what-if table to an OutputBuffer, as translated text
 * or as a single line of JSON. Rankings, level sums and the what-if table arrive already worked
 * out; WriteSummary derives its figures from the standings. Reports refer to a city by its index,
 * which selects both its row in the file and its entry in the empire, so those two lists must stay
 * in the same order. Text columns are aligned by padding to the width shown on screen.
 */
#include "cli/empire_output.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "files/message_text.h"
#include "files/output_buffer.h"
#include "files/summary_words.h"
#include "model/corruption_losses.h"
#include "model/record_fields.h"
#include "translation/decimal_sign.h"
#include "translation/translate.h"

// The text reports' words are the catalogue's, in the context "command line" (each call
// names it, as the extraction reads it there); the JSON reports are data and stay English.
namespace {

void AppendNumber(OutputBuffer& output, std::int64_t nValue) {
    output.Append(std::to_string(nValue));
}

// The columns a text takes in a terminal: its characters, not its bytes ("Endémique").
std::size_t ShownWidth(std::string_view text) {
    std::size_t nWidth = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, which the mask
    // turns into 0x80, so only first bytes are counted. "é" is 0xC3 0xA9: the first counts and the
    // second does not, which makes "Endémique" 9 columns from 10 bytes.
    for (const char ch : text)
        nWidth += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return nWidth;
}

// Pads text with spaces to the width, for the columns of the text reports.
void AppendPadded(OutputBuffer& output, std::string_view text, std::size_t nWidth) {
    output.Append(text);
    const std::size_t nShown = ShownWidth(text);
    // Text that already fills the width is written whole and gets no spaces. The test also keeps
    // the unsigned subtraction from wrapping round, and it makes a width of 0 mean no padding.
    if (nShown < nWidth)
        output.Append(std::string(nWidth - nShown, ' '));
}

// For the text reports only: the JSON writers take the English name straight from
// kCorruptionLevelNames. nLevel must be a valid index into that array.
std::string_view LevelName(std::size_t nLevel) {
    return Translate(kCorruptionLevelContext, kCorruptionLevelNames[nLevel]);
}

// The column of level names: as wide as the English needs, wider where a language's names
// (or the heading beside them) are longer, so that two spaces always follow the longest.
std::size_t LevelColumnWidth(std::string_view heading) {
    // The 2 is the gap after the longest entry. The heading "level" needs 5 + 2 = 7, so the
    // minimum of 14 holds; a translated name of 13 characters would raise the width to 15.
    std::size_t nWidth = std::max<std::size_t>(14, ShownWidth(heading) + 2);
    for (std::size_t i = 0; i < kCorruptionLevelNames.size(); ++i)
        nWidth = std::max(nWidth, ShownWidth(LevelName(i)) + 2);
    return nWidth;
}

// nMore counts from 0, so the last column is one less than the number of columns. WriteWhatIf
// gives that column a width of 0, which keeps spaces off the ends of the lines.
bool LastColumn(int nMore) {
    return nMore + 1 == kWhatIfMoreBuildings;
}

// Writes 7.5 as "7.50". WriteSummary puts this in JSON as it is and passes it through
// WithDecimalSign for text.
std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Position(const EmpireCity& city) {
    // Translators: a city's position, its two whole coordinates on the map's diagonals (NW-SE,
    // NE-SW). Where the language writes a decimal comma, "66,63" would read as one number.
    return FilledIn(Translate("command line", "%1,%2"),
                    {std::to_string(city.nPosNwSe), std::to_string(city.nPosNeSw)});
}

// "line 8 at 66,63": how the text reports name a city.
std::string CityText(const EmpireFile& file, std::size_t nCity) {
    return FilledIn(Translate("command line", "line %1 at %2"),
                    {std::to_string(file.rows[nCity].nLine), Position(file.empire.cities[nCity])});
}

std::string PercentText(int nPercent) {
    return std::to_string(nPercent) + " %";
}

// "line":L,"pos_nwse":P,"pos_nesw":Q: how the JSON reports name a city.
void AppendCityJson(const EmpireFile& file, std::size_t nCity, OutputBuffer& output) {
    const EmpireCity& city = file.empire.cities[nCity];
    // Only the members are written, without braces: the caller opens and closes the object and can
    // add members of its own, as WriteSummary does with "total" and "more".
    output.Append("\"line\":");
    AppendNumber(output, file.rows[nCity].nLine);
    output.Append(",\"pos_nwse\":");
    output.AppendInt(city.nPosNwSe);
    output.Append(",\"pos_nesw\":");
    output.AppendInt(city.nPosNeSw);
}

// Unlike AppendCityJson this writes a complete object, so the caller has only to put commas
// between them.
void AppendResultsJson(const CorruptionResults& results, OutputBuffer& output) {
    output.Append("{\"total\":");
    output.AppendInt(results.nTotal);
    output.Append(",\"distance\":");
    output.AppendInt(results.nDistance);
    output.Append(",\"cities\":");
    output.AppendInt(results.nCities);
    output.Append("}");
}

} // namespace

// The standings must not be empty and must follow the order of the file's cities, because the
// index of the worst city is used on both. The JSON branch returns early, and the rest of the
// function is the text report.
void WriteSummary(const EmpireFile& file, const std::vector<CityStanding>& standings, bool bJson,
                  OutputBuffer& output) {
    const EmpireSummary summary = Summarize(standings);
    const std::size_t nWorst = summary.nWorstCity;
    const int nWorstTotal = standings[nWorst].results.nTotal;
    const Empire& empire = file.empire;
    const bool bLosses = empire.bHasShields || empire.bHasTrade;
    // Without a shields or trade column the losses stay at their defaults. Those are not printed,
    // since each place that writes a loss is guarded by the same flags.
    const CorruptionLosses lost =
        bLosses ? SumOfLosses(LossesOf(empire, standings)) : CorruptionLosses{};
    if (bJson) {
        output.Append("{\"cities\":");
        AppendNumber(output, static_cast<std::int64_t>(summary.nCities));
        output.Append(",\"sum_total\":");
        AppendNumber(output, summary.nSumTotal);
        output.Append(",\"mean_total\":");
        output.Append(TwoDecimals(summary.mean));
        output.Append(",\"worst\":{");
        AppendCityJson(file, nWorst, output);
        output.Append(",\"total\":");
        output.AppendInt(nWorstTotal);
        // The number of other cities that share the worst total; 0 means that the city above
        // stands alone.
        output.Append(",\"more\":");
        AppendNumber(output, static_cast<std::int64_t>(summary.nAlsoWorst));
        output.Append("}");
        // The key is left out when the file has no such column, so a reader of the JSON can tell
        // "not known" from a loss of 0. The same holds for trade below.
        if (empire.bHasShields) {
            output.Append(",\"lost_shields\":");
            AppendNumber(output, lost.nLostShields);
        }
        if (empire.bHasTrade) {
            output.Append(",\"lost_trade\":");
            AppendNumber(output, lost.nLostTrade);
        }
        output.Append("}\n");
        return;
    }
    // The mean gets the language's decimal sign here, whereas the JSON above must keep the plain
    // form.
    output.Append(
        FilledIn(Translate("command line", "cities %1, sum of totals %2, mean total %3 %"),
                 {std::to_string(summary.nCities), std::to_string(summary.nSumTotal),
                  WithDecimalSign(TwoDecimals(summary.mean))}) +
        "\n");
    const std::string worst = CityText(file, nWorst);
    // Where others share the worst total, the first alone would hide them.
    if (summary.nAlsoWorst == 0)
        output.Append(FilledIn(Translate("command line", "worst: %1, total %2"),
                               {worst, PercentText(nWorstTotal)}));
    else
        output.Append(
            FilledIn(Translate("command line", "worst: %1"),
                     {SharedWorstText(worst, summary.nAlsoWorst, PercentText(nWorstTotal))}));
    output.Append("\n");
    // With neither column in the file, the two lines above are the whole text report.
    if (!bLosses)
        return;
    // Each amount becomes a phrase before it goes into the sentence, because its plural form
    // depends on its own number: 1 gives "1 shield" and 3 gives "3 shields".
    const std::string shields =
        FilledIn(TranslatePlural("command line", "%1 shield", "%1 shields",
                                 static_cast<std::uint64_t>(lost.nLostShields)),
                 {std::to_string(lost.nLostShields)});
    // Both English forms are the same, but going through the plural lookup lets a translation tell
    // them apart.
    const std::string trade = FilledIn(TranslatePlural("command line", "%1 trade", "%1 trade",
                                                       static_cast<std::uint64_t>(lost.nLostTrade)),
                                       {std::to_string(lost.nLostTrade)});
    // At least one column is present by now, so when this test fails exactly one of the two is,
    // and the choice in the else branch picks its phrase.
    if (empire.bHasShields && empire.bHasTrade)
        output.Append(FilledIn(Translate("command line", "lost to corruption a turn: %1, %2"),
                               {shields, trade}));
    else
        output.Append(FilledIn(Translate("command line", "lost to corruption a turn: %1"),
                               {empire.bHasShields ? shields : trade}));
    output.Append("\n");
}

// The array has as many entries as there are level names, so one index gives both a level's name
// and its sum. A single loop writes both formats, with the brackets or the headings added around
// it.
void WriteLevelSums(const std::array<std::int64_t, kCorruptionLevelNames.size()>& sums, bool bJson,
                    OutputBuffer& output) {
    // Translators: the headings of a table: each corruption level, and the sum of the cities'
    // totals under it.
    const std::string_view levelHeading = Translate("command line", "level");
    // The heading is measured together with the names, so the sums line up under their own heading
    // even where a translation of "level" is the longest entry.
    const std::size_t nWidth = LevelColumnWidth(levelHeading);
    if (bJson) {
        output.Append("{\"levels\":[");
    } else {
        AppendPadded(output, levelHeading, nWidth);
        output.Append(Translate("command line", "sum of totals"));
        output.Append("\n");
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (bJson) {
            // The comma goes in front of each element but the first, so nothing has to be removed
            // after the last one. The other JSON lists here are built the same way.
            output.Append(i == 0 ? "{\"level\":\"" : ",{\"level\":\"");
            output.Append(kCorruptionLevelNames[i]);
            output.Append("\",\"sum_total\":");
            AppendNumber(output, sums[i]);
            output.Append("}");
        } else {
            AppendPadded(output, LevelName(i), nWidth);
            AppendNumber(output, sums[i]);
            output.Append("\n");
        }
    }
    if (bJson)
        output.Append("]}\n");
}

void WritePalaceSites(const EmpireFile& file, const PalaceRanking& ranking, int nCount, bool bJson,
                      OutputBuffer& output) {
    // Asking for 10 when the ranking holds 4 shows 4. The sites are taken from the front, so the
    // ranking must arrive best first. nCount must not be negative, as the cast would make it a
    // huge number; TakeEmpireOption accepts only 1 and above.
    const std::size_t nShown = std::min(ranking.sites.size(), static_cast<std::size_t>(nCount));
    if (bJson) {
        output.Append("{\"current\":");
        AppendNumber(output, ranking.nCurrent);
        output.Append(",\"none\":");
        AppendNumber(output, ranking.nNone);
        // With no site to offer, this stays an empty array and the two sums before it are still
        // written.
        output.Append(",\"sites\":[");
        for (std::size_t i = 0; i < nShown; ++i) {
            output.Append(i == 0 ? "{" : ",{");
            AppendCityJson(file, ranking.sites[i].nCity, output);
            output.Append(",\"sum_total\":");
            AppendNumber(output, ranking.sites[i].nSumTotal);
            output.Append("}");
        }
        output.Append("]}\n");
        return;
    }
    output.Append(
        FilledIn(Translate("command line", "sum of totals now %1, with no Forbidden Palace %2"),
                 {std::to_string(ranking.nCurrent), std::to_string(ranking.nNone)}));
    output.Append("\n");
    // As nCount is at least 1, nothing to show means that the ranking itself is empty. The message
    // then takes the place of the heading and the loop below does not run.
    output.Append(nShown == 0
                      ? Translate("command line",
                                  "no site for the Forbidden Palace: the capital is the only city")
                      : Translate("command line", "best sites for the Forbidden Palace:"));
    output.Append("\n");
    for (std::size_t i = 0; i < nShown; ++i) {
        const PalaceSite& site = ranking.sites[i];
        output.Append("  ");
        output.Append(
            FilledIn(Translate("command line", "line %1 at %2: %3"),
                     {std::to_string(file.rows[site.nCity].nLine),
                      Position(file.empire.cities[site.nCity]), std::to_string(site.nSumTotal)}));
        output.Append("\n");
    }
}

void WriteNextBuildings(const EmpireFile& file, const NextBuildingRanking& ranking, int nCount,
                        bool bJson, OutputBuffer& output) {
    // The same limit as in WritePalaceSites: at most nCount cities, from the front of a ranking
    // that is already in order.
    const std::size_t nShown = std::min(ranking.cities.size(), static_cast<std::size_t>(nCount));
    if (bJson) {
        output.Append("{\"cities\":[");
        for (std::size_t i = 0; i < nShown; ++i) {
            const NextBuilding& next = ranking.cities[i];
            // A city is named by its line alone in this report, so AppendCityJson, which adds the
            // position, is not used.
            output.Append(i == 0 ? "{\"line\":" : ",{\"line\":");
            AppendNumber(output, file.rows[next.nCity].nLine);
            output.Append(",\"buildings\":");
            output.AppendInt(next.nBuildings);
            output.Append(",\"total\":");
            output.AppendInt(next.nTotal);
            output.Append(",\"total_after\":");
            output.AppendInt(next.nTotalAfter);
            output.Append(",\"saved\":");
            AppendNumber(output, next.nSaved);
            output.Append("}");
        }
        output.Append("]}\n");
        return;
    }
    // An empty ranking is reported as each city having reached the limit. The number comes from
    // the range of the record's field, so the message follows if that range changes. The JSON
    // branch above writes an empty list instead.
    if (nShown == 0) {
        output.Append(
            FilledIn(Translate("command line",
                               "no city can take another anti-corruption building: each has %1"),
                     {std::to_string(RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax)}));
        output.Append("\n");
        return;
    }
    // The flag decides what nSaved counts for the whole ranking: shields plus trade, or points of
    // total corruption. The text rows give the bare number, so this heading has to carry the unit.
    output.Append(
        ranking.bSavesYields
            ? Translate("command line", "one more anti-corruption building, by the shields "
                                        "and trade it saves a turn:")
            : Translate("command line", "one more anti-corruption building, by the points of "
                                        "corruption it saves:"));
    output.Append("\n");
    for (std::size_t i = 0; i < nShown; ++i) {
        const NextBuilding& next = ranking.cities[i];
        // The plural follows the number of buildings, the one counted noun in the line: in
        // English, 1 gives "1 building" and 2 gives "2 buildings". The whole row is one message,
        // so a translation can reorder its parts.
        const std::string_view words = TranslatePlural(
            // Translators: %1 is the city's line in the file, %2 its position, %3 the buildings
            // it has, %4 and %5 its total corruption now and with one more, %6 what that saves.
            "command line", "line %1 at %2, %3 building: total %4 % to %5 %, saves %6",
            "line %1 at %2, %3 buildings: total %4 % to %5 %, saves %6",
            static_cast<std::uint64_t>(next.nBuildings));
        output.Append("  ");
        output.Append(
            FilledIn(words, {std::to_string(file.rows[next.nCity].nLine),
                             Position(file.empire.cities[next.nCity]),
                             std::to_string(next.nBuildings), std::to_string(next.nTotal),
                             std::to_string(next.nTotalAfter), std::to_string(next.nSaved)}));
        output.Append("\n");
    }
}

// Goes through the table by palace, then level, then number of added buildings. Text gets one
// block for each palace state, with its own row of column headings; JSON gets one object holding
// two arrays of levels.
void WriteWhatIf(const WhatIfTable& table, bool bJson, OutputBuffer& output) {
    // There is no heading over the level names here, so only the names and the minimum decide the
    // width.
    const std::size_t nWidth = LevelColumnWidth("");
    if (!bJson) {
        output.Append(
            Translate("command line", "total/distance/cities (%) with 0 to 3 more buildings"));
        output.Append("\n");
    }
    for (int bPalace = 0; bPalace < 2; ++bPalace) {
        // The second pass closes the first pass's array before it opens its own, giving
        // {"without_palace":[...],"with_palace":[...]}. The second array is closed after the
        // loops.
        if (bJson)
            output.Append(bPalace == 0 ? "{\"without_palace\":[" : "],\"with_palace\":[");
        else
            output.Append(
                Joined({bPalace == 0 ? Translate("command line", "without the Forbidden Palace:")
                                     : Translate("command line", "with the Forbidden Palace:"),
                        "\n"}));
        if (!bJson) {
            // The empty first cell is as wide as the level names, which places "+0" and the
            // headings after it above their figures.
            AppendPadded(output, "", nWidth);
            for (int nMore = 0; nMore < kWhatIfMoreBuildings; ++nMore)
                AppendPadded(output, "+" + std::to_string(nMore), LastColumn(nMore) ? 0 : 14);
            output.Append("\n");
        }
        for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
            const auto nIndex = static_cast<std::size_t>(nLevel);
            if (bJson) {
                output.Append(nLevel == 0 ? "{\"level\":\"" : ",{\"level\":\"");
                output.Append(kCorruptionLevelNames[nIndex]);
                output.Append("\",\"more_buildings\":[");
            } else {
                AppendPadded(output, LevelName(nIndex), nWidth);
            }
            for (int nMore = 0; nMore < kWhatIfMoreBuildings; ++nMore) {
                const CorruptionResults& results = table.At(bPalace, nLevel, nMore);
                // JSON cells are finished inside this branch; the continue keeps the padded text
                // cell below from being written as well.
                if (bJson) {
                    output.Append(nMore == 0 ? "" : ",");
                    AppendResultsJson(results, output);
                    continue;
                }
                // The width of 14 has to match the headings' above or the columns drift apart. A
                // cell of "100/60/40" takes 9 characters and is followed by 5 spaces.
                AppendPadded(output,
                             std::to_string(results.nTotal) + "/" +
                                 std::to_string(results.nDistance) + "/" +
                                 std::to_string(results.nCities),
                             LastColumn(nMore) ? 0 : 14);
            }
            // In JSON this closes the level's list of results and then the level itself; in text
            // it ends the row.
            output.Append(bJson ? "]}" : "\n");
        }
    }
    // Closes the "with_palace" array and the outer object, which the second pass left open.
    if (bJson)
        output.Append("]}\n");
}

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

namespace {

void AppendNumber(OutputBuffer& output, std::int64_t nValue) {
    output.Append(std::to_string(nValue));
}

// Pads text with spaces to the width, for the columns of the text reports.
void AppendPadded(OutputBuffer& output, std::string_view text, std::size_t nWidth) {
    output.Append(text);
    if (text.size() < nWidth)
        output.Append(std::string(nWidth - text.size(), ' '));
}

bool LastColumn(int nMore) {
    return nMore + 1 == kWhatIfMoreBuildings;
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Position(const EmpireCity& city) {
    return std::to_string(city.nPosNwSe) + "," + std::to_string(city.nPosNeSw);
}

// "line":L,"pos_nwse":P,"pos_nesw":Q: how the JSON reports name a city.
void AppendCityJson(const EmpireFile& file, std::size_t nCity, OutputBuffer& output) {
    const EmpireCity& city = file.empire.cities[nCity];
    output.Append("\"line\":");
    AppendNumber(output, file.rows[nCity].nLine);
    output.Append(",\"pos_nwse\":");
    output.AppendInt(city.nPosNwSe);
    output.Append(",\"pos_nesw\":");
    output.AppendInt(city.nPosNeSw);
}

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

void WriteSummary(const EmpireFile& file, const std::vector<CityStanding>& standings, bool bJson,
                  OutputBuffer& output) {
    const EmpireSummary summary = Summarize(standings);
    const std::size_t nWorst = summary.nWorstCity;
    const int nWorstTotal = standings[nWorst].results.nTotal;
    const Empire& empire = file.empire;
    const bool bLosses = empire.bHasShields || empire.bHasTrade;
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
        output.Append(",\"more\":");
        AppendNumber(output, static_cast<std::int64_t>(summary.nAlsoWorst));
        output.Append("}");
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
    output.Append("cities ");
    AppendNumber(output, static_cast<std::int64_t>(summary.nCities));
    output.Append(", sum of totals ");
    AppendNumber(output, summary.nSumTotal);
    output.Append(", mean total ");
    output.Append(TwoDecimals(summary.mean));
    output.Append(" %\nworst: ");
    const std::string worst = Joined({"line ", std::to_string(file.rows[nWorst].nLine), " at ",
                                      Position(file.empire.cities[nWorst])});
    // Where others share the worst total, the first alone would hide them.
    if (summary.nAlsoWorst == 0)
        output.Append(Joined({worst, ", total ", std::to_string(nWorstTotal), " %\n"}));
    else
        output.Append(SharedWorstText(worst, summary.nAlsoWorst, nWorstTotal) + "\n");
    if (!bLosses)
        return;
    output.Append("lost to corruption a turn:");
    if (empire.bHasShields) {
        output.Append(" ");
        AppendNumber(output, lost.nLostShields);
        output.Append(" shields");
    }
    if (empire.bHasTrade) {
        output.Append(empire.bHasShields ? ", " : " ");
        AppendNumber(output, lost.nLostTrade);
        output.Append(" trade");
    }
    output.Append("\n");
}

void WriteLevelSums(const std::array<std::int64_t, kCorruptionLevelNames.size()>& sums, bool bJson,
                    OutputBuffer& output) {
    output.Append(bJson ? "{\"levels\":[" : "level         sum of totals\n");
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (bJson) {
            output.Append(i == 0 ? "{\"level\":\"" : ",{\"level\":\"");
            output.Append(kCorruptionLevelNames[i]);
            output.Append("\",\"sum_total\":");
            AppendNumber(output, sums[i]);
            output.Append("}");
        } else {
            AppendPadded(output, kCorruptionLevelNames[i], 14);
            AppendNumber(output, sums[i]);
            output.Append("\n");
        }
    }
    if (bJson)
        output.Append("]}\n");
}

void WritePalaceSites(const EmpireFile& file, const PalaceRanking& ranking, int nCount, bool bJson,
                      OutputBuffer& output) {
    const std::size_t nShown = std::min(ranking.sites.size(), static_cast<std::size_t>(nCount));
    if (bJson) {
        output.Append("{\"current\":");
        AppendNumber(output, ranking.nCurrent);
        output.Append(",\"none\":");
        AppendNumber(output, ranking.nNone);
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
    output.Append("sum of totals now ");
    AppendNumber(output, ranking.nCurrent);
    output.Append(", with no Forbidden Palace ");
    AppendNumber(output, ranking.nNone);
    output.Append(nShown == 0 ? "\nno site for the Forbidden Palace: the capital is the only city\n"
                              : "\nbest sites for the Forbidden Palace:\n");
    for (std::size_t i = 0; i < nShown; ++i) {
        const PalaceSite& site = ranking.sites[i];
        output.Append("  line ");
        AppendNumber(output, file.rows[site.nCity].nLine);
        output.Append(" at ");
        output.Append(Position(file.empire.cities[site.nCity]));
        output.Append(": ");
        AppendNumber(output, site.nSumTotal);
        output.Append("\n");
    }
}

void WriteNextBuildings(const EmpireFile& file, const NextBuildingRanking& ranking, int nCount,
                        bool bJson, OutputBuffer& output) {
    const std::size_t nShown = std::min(ranking.cities.size(), static_cast<std::size_t>(nCount));
    if (bJson) {
        output.Append("{\"cities\":[");
        for (std::size_t i = 0; i < nShown; ++i) {
            const NextBuilding& next = ranking.cities[i];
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
    if (nShown == 0) {
        output.Append("no city can take another anti-corruption building: each has ");
        output.AppendInt(RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax);
        output.Append("\n");
        return;
    }
    output.Append(ranking.bSavesYields
                      ? "one more anti-corruption building, by the shields and trade it saves a "
                        "turn:\n"
                      : "one more anti-corruption building, by the points of corruption it "
                        "saves:\n");
    for (std::size_t i = 0; i < nShown; ++i) {
        const NextBuilding& next = ranking.cities[i];
        output.Append("  line ");
        AppendNumber(output, file.rows[next.nCity].nLine);
        output.Append(" at ");
        output.Append(Position(file.empire.cities[next.nCity]));
        output.Append(", ");
        output.AppendInt(next.nBuildings);
        output.Append(next.nBuildings == 1 ? " building: total " : " buildings: total ");
        output.AppendInt(next.nTotal);
        output.Append(" % to ");
        output.AppendInt(next.nTotalAfter);
        output.Append(" %, saves ");
        AppendNumber(output, next.nSaved);
        output.Append("\n");
    }
}

void WriteWhatIf(const WhatIfTable& table, bool bJson, OutputBuffer& output) {
    if (!bJson)
        output.Append("total/distance/cities (%) with 0 to 3 more buildings\n");
    for (int bPalace = 0; bPalace < 2; ++bPalace) {
        if (bJson)
            output.Append(bPalace == 0 ? "{\"without_palace\":[" : "],\"with_palace\":[");
        else
            output.Append(bPalace == 0 ? "without the Forbidden Palace:\n"
                                       : "with the Forbidden Palace:\n");
        if (!bJson) {
            AppendPadded(output, "", 14);
            for (int nMore = 0; nMore < kWhatIfMoreBuildings; ++nMore)
                AppendPadded(output, "+" + std::to_string(nMore), LastColumn(nMore) ? 0 : 14);
            output.Append("\n");
        }
        for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
            const std::string_view level = kCorruptionLevelNames[static_cast<std::size_t>(nLevel)];
            if (bJson) {
                output.Append(nLevel == 0 ? "{\"level\":\"" : ",{\"level\":\"");
                output.Append(level);
                output.Append("\",\"more_buildings\":[");
            } else {
                AppendPadded(output, level, 14);
            }
            for (int nMore = 0; nMore < kWhatIfMoreBuildings; ++nMore) {
                const CorruptionResults& results = table.At(bPalace, nLevel, nMore);
                if (bJson) {
                    output.Append(nMore == 0 ? "" : ",");
                    AppendResultsJson(results, output);
                    continue;
                }
                AppendPadded(output,
                             std::to_string(results.nTotal) + "/" +
                                 std::to_string(results.nDistance) + "/" +
                                 std::to_string(results.nCities),
                             LastColumn(nMore) ? 0 : 14);
            }
            output.Append(bJson ? "]}" : "\n");
        }
    }
    if (bJson)
        output.Append("]}\n");
}

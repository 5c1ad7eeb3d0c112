#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the empire options ask for: an empire file with its reports, or the what-if table of
// the one city the other options describe.
struct EmpireRequest {
    bool bEmpire = false;
    std::string_view path = "-"; // "-" for standard input
    int nPalaceSites = 0;        // --fp-sites; 0 when not asked
    int nNextBuildings = 0;      // --next-building; 0 when not asked
    bool bGovernments = false;
    bool bSummary = false;
    bool bWhatIf = false;
    std::string_view firstReport; // the first report option given, for messages

    bool AnyReport() const {
        return nPalaceSites > 0 || nNextBuildings > 0 || bGovernments || bSummary;
    }
};

enum class OptionTake { NotOurs, Taken, UsageError, BadValue };

// Whether the argument after args[i] is a file name for an option that takes one ("-" is
// standard input), rather than the next option.
bool NextIsFile(std::span<const char* const> args, std::size_t i);

// The refusal of --csv or --empire given a second time: one run reads one file, and the
// second would otherwise silently win over the first.
std::string GivenTwice(std::string_view fileOption);

// Takes an empire option, with its value when it has one (from "=value", or the argument
// after it, in which case i moves past that argument). On UsageError or BadValue, message
// says what is wrong.
OptionTake TakeEmpireOption(std::string_view name, std::optional<std::string_view> value,
                            std::span<const char* const> args, std::size_t& i,
                            EmpireRequest& request, std::string& message);

// Whether a one-city option sets an input that an empire shares among all its cities
// (--level, --map, --preset and so on), as opposed to one each city has of its own.
bool IsEmpireWideOption(std::string_view option);

// Refuses the combinations that make no sense: reports without --empire, --empire with
// --csv or with an option about one city, --what-if with a file, --json over a CSV.
std::optional<std::string> CheckEmpireRequest(const EmpireRequest& request, bool bCsv, bool bJson,
                                              std::string_view firstPerCityOption);

// The part of --help about empires.
std::string EmpireUsageText();

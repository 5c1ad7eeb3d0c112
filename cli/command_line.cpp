#include "command_line.h"

#include <array>
#include <cstddef>
#include <optional>

#include "city_fields.h"
#include "model/default_presets.h"

namespace {

// The fields that --dist and --map set in pairs.
constexpr std::size_t kDistNwSe = 1, kDistNeSw = 2, kMapWidth = 3, kMapHeight = 4;
static_assert(kCityFields[kDistNwSe].column == "dist_nwse" &&
              kCityFields[kDistNeSw].column == "dist_nesw" &&
              kCityFields[kMapWidth].column == "map_width" &&
              kCityFields[kMapHeight].column == "map_height");

// Options as they are met: the value of each record input set explicitly, and the presets,
// which are applied before all of them.
struct Collected {
    std::array<std::optional<int>, kCityFields.size()> values;
    std::optional<std::array<int, 3>> preset; // government, level, map
    std::string_view firstCityOption;         // for the message when --csv is given too
    std::string_view firstPerCityOption;      // for the message when --empire is given too
};

CommandLine Refuse(RunMode mode, std::string message) {
    CommandLine commandLine;
    commandLine.mode = mode;
    commandLine.message = std::move(message);
    return commandLine;
}

std::optional<std::string> ReadPart(std::size_t nField, std::string_view text,
                                    Collected& collected) {
    int nValue = 0;
    if (!ParseFieldValue(kCityFields[nField], text, nValue))
        return DescribeRefusedValue(kCityFields[nField], text);
    collected.values[nField] = nValue;
    return std::nullopt;
}

// "--dist NWSE,NESW": both distances, in the window's order.
std::optional<std::string> ReadDistances(std::string_view text, Collected& collected) {
    const std::size_t nComma = text.find(',');
    if (nComma == std::string_view::npos)
        return Joined({"\"", text, "\" is not two distances NWSE,NESW, for example 4,2"});
    if (auto error = ReadPart(kDistNwSe, text.substr(0, nComma), collected))
        return error;
    return ReadPart(kDistNeSw, text.substr(nComma + 1), collected);
}

// "--map W" sets both dimensions, as typing the width in the window does.
std::optional<std::string> ReadMapSize(std::string_view text, Collected& collected) {
    const std::size_t nX = text.find_first_of("xX");
    const std::string_view width = text.substr(0, nX);
    const std::string_view height = nX == std::string_view::npos ? width : text.substr(nX + 1);
    if (auto error = ReadPart(kMapWidth, width, collected))
        return error;
    return ReadPart(kMapHeight, height, collected);
}

template <typename Table>
std::optional<int> FindPresetName(const Table& table, std::string_view name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (EqualsIgnoringCase(table[i].name, name))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

template <typename Table> std::string ListPresetNames(const Table& table) {
    std::string names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        names.append(i == 0 ? "" : i + 1 == table.size() ? " or " : ", ");
        names.append(table[i].name);
    }
    return names;
}

// "--preset GOVERNMENT,LEVEL,MAP" by the names of the Set Defaults lists.
std::optional<std::string> ReadPreset(std::string_view text, Collected& collected) {
    std::array<std::string_view, 3> names;
    std::size_t nNames = 0;
    for (std::string_view rest = text;; ++nNames) {
        const std::size_t nComma = rest.find(',');
        if (nNames < names.size())
            names[nNames] = rest.substr(0, nComma);
        if (nComma == std::string_view::npos)
            break;
        rest.remove_prefix(nComma + 1);
    }
    if (nNames + 1 != names.size())
        return Joined(
            {"\"", text,
             "\" is not three names GOVERNMENT,LEVEL,MAP, for example communism,deity,huge"});
    const auto government = FindPresetName(kGovernmentPresets, names[0]);
    if (!government)
        return Joined(
            {"\"", names[0], "\" is not a government: use ", ListPresetNames(kGovernmentPresets)});
    const auto level = FindPresetName(kLevelPresets, names[1]);
    if (!level)
        return Joined(
            {"\"", names[1], "\" is not a difficulty level: use ", ListPresetNames(kLevelPresets)});
    const auto map = FindPresetName(kMapPresets, names[2]);
    if (!map)
        return Joined({"\"", names[2], "\" is not a map size: use ", ListPresetNames(kMapPresets)});
    collected.preset = std::array<int, 3>{*government, *level, *map};
    return std::nullopt;
}

const CityField* FindFieldByOption(std::string_view option) {
    for (const CityField& field : kCityFields) {
        if (!field.option.empty() && field.option == option)
            return &field;
    }
    return nullptr;
}

CCorruptionRecord BuildRecord(const Collected& collected) {
    CCorruptionRecord record;
    if (collected.preset) {
        const auto& [nGovernment, nLevel, nMap] = *collected.preset;
        ApplyTo(nMap, nLevel, nGovernment, record.m_nMapWidth, record.m_nMapHeight,
                record.m_nOptimalCities, record.m_nMultip, record.m_nGovCorruption);
    }
    for (std::size_t i = 0; i < kCityFields.size(); ++i) {
        if (collected.values[i])
            record.*kCityFields[i].member = *collected.values[i];
    }
    return record;
}

std::string RangeOf(std::string_view column) {
    const FieldRange range = FindFieldByColumn(column)->range;
    return Joined({"(", std::to_string(range.nMin), "-", std::to_string(range.nMax), ")"});
}

} // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine commandLine;
    Collected collected;
    bool bCsv = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--"))
            return Refuse(RunMode::UsageError, "unexpected argument \"" + std::string(arg) + "\"");
        const std::size_t nEquals = arg.find('=');
        const std::string_view name = arg.substr(0, nEquals);
        std::optional<std::string_view> value;
        if (nEquals != std::string_view::npos)
            value = arg.substr(nEquals + 1);

        if (name == "--help" || name == "--version" || name == "--json") {
            if (value)
                return Refuse(RunMode::UsageError, std::string(name) + " takes no value");
            if (name == "--json")
                commandLine.bJson = true;
            else
                return Refuse(name == "--help" ? RunMode::Help : RunMode::Version, {});
            continue;
        }
        if (name == "--csv") {
            bCsv = true;
            const bool bNextIsFile = i + 1 < args.size() && (std::string_view(args[i + 1]) == "-" ||
                                                             args[i + 1][0] != '-');
            if (!value && bNextIsFile)
                value = args[++i];
            commandLine.csvPath = value.value_or("-");
            continue;
        }
        std::string empireMessage;
        switch (TakeEmpireOption(name, value, args, i, commandLine.empire, empireMessage)) {
        case OptionTake::Taken:
            continue;
        case OptionTake::UsageError:
            return Refuse(RunMode::UsageError, empireMessage);
        case OptionTake::BadValue:
            return Refuse(RunMode::BadValue, empireMessage);
        case OptionTake::NotOurs:
            break;
        }
        const CityField* field = FindFieldByOption(name);
        const bool bFlag = field != nullptr && field->kind == FieldKind::Flag;
        if (field == nullptr && name != "--dist" && name != "--map" && name != "--preset")
            return Refuse(RunMode::UsageError, "unknown option " + std::string(name));
        if (bFlag && value)
            return Refuse(RunMode::UsageError, std::string(name) + " takes no value");
        if (!bFlag && !value) {
            if (i + 1 == args.size())
                return Refuse(RunMode::UsageError, std::string(name) + " needs a value");
            value = args[++i];
        }
        if (collected.firstCityOption.empty())
            collected.firstCityOption = name;
        if (collected.firstPerCityOption.empty() && !IsEmpireWideOption(name))
            collected.firstPerCityOption = name;

        std::optional<std::string> error;
        if (bFlag)
            collected.values[static_cast<std::size_t>(field - kCityFields.data())] = 1;
        else if (field != nullptr)
            error =
                ReadPart(static_cast<std::size_t>(field - kCityFields.data()), *value, collected);
        else if (name == "--dist")
            error = ReadDistances(*value, collected);
        else if (name == "--map")
            error = ReadMapSize(*value, collected);
        else
            error = ReadPreset(*value, collected);
        if (error)
            return Refuse(RunMode::BadValue, std::string(name) + ": " + *error);
    }
    if (bCsv && !collected.firstCityOption.empty())
        return Refuse(RunMode::UsageError,
                      std::string(collected.firstCityOption) +
                          " does not go with --csv: each row is computed from its own cells");
    if (bCsv && commandLine.bJson)
        return Refuse(RunMode::UsageError, "--json does not go with --csv: the output is CSV");
    if (auto error = CheckEmpireRequest(commandLine.empire, bCsv, commandLine.bJson,
                                        collected.firstPerCityOption))
        return Refuse(RunMode::UsageError, std::move(*error));
    commandLine.mode = commandLine.empire.bEmpire   ? RunMode::Empire
                       : commandLine.empire.bWhatIf ? RunMode::WhatIf
                       : bCsv                       ? RunMode::Csv
                                                    : RunMode::City;
    commandLine.record = BuildRecord(collected);
    return commandLine;
}

std::string UsageText() {
    std::string levels;
    for (std::string_view name : kCorruptionLevelNames)
        levels.append(levels.empty() ? "" : ", ").append(name);
    return "Usage: varnelle-calc [OPTION]...\n"
           "       varnelle-calc --csv [FILE]\n"
           "       varnelle-calc --empire [FILE] [--fp-sites N] [--governments] [--summary]\n"
           "Works out a city's corruption under the game's rules: the total, the part due to\n"
           "distance and the part due to the number of cities, in percent.\n"
           "\n"
           "One city; every input starts at the calculator's initial value:\n"
           "  --preset GOV,LEVEL,MAP  apply the Set Defaults presets first (the options\n"
           "                          below win over them), e.g. communism,deity,huge\n"
           "  --level NAME|N          " +
           levels +
           "\n"
           "                          or 0-5, the name in any case\n"
           "  --dist NWSE,NESW        distances from the capital along the diagonals " +
           RangeOf("dist_nwse") +
           "\n"
           "  --map W|WxH             map size " +
           RangeOf("map_width") +
           "; W alone sets both\n"
           "  --buildings N           anti-corruption buildings " +
           RangeOf("buildings") +
           "\n"
           "  --total-cities N        total number of cities " +
           RangeOf("total_cities") +
           "\n"
           "  --closer N              cities nearer than this one " +
           RangeOf("closer_cities") +
           "\n"
           "  --optimal N             optimal number of cities " +
           RangeOf("optimal") +
           "\n"
           "  --multip N              percentage applied to the optimal number " +
           RangeOf("multip") +
           "\n"
           "  --connected             connected to the empire\n"
           "  --wltk                  WLTK (shields only)\n"
           "  --commercial            commercial civilisation\n"
           "  --forbidden-palace      a Forbidden Palace\n"
           "  --json                  print {\"total\":T,\"distance\":D,\"cities\":C}\n"
           "\n"
           "Every row of a CSV:\n"
           "  --csv [FILE]            read FILE (standard input when absent or -) and write\n"
           "                          it with total,distance,cities appended to each line\n"
           "  The header names any of the columns level, dist_nwse, dist_nesw, map_width,\n"
           "  map_height, buildings, total_cities, closer_cities, optimal, multip, and the\n"
           "  flags (0 or 1) connected, wltk, commercial, forbidden_palace. Other columns\n"
           "  pass through untouched; a missing column takes the initial value.\n"
           "\n" +
           EmpireUsageText() +
           "  --help                  show this text\n"
           "  --version               show the version\n"
           "\n"
           "Examples:\n"
           "  varnelle-calc --preset communism,deity,huge --dist 4,2\n"
           "  varnelle-calc --dist 4,2 --closer 10 --json\n"
           "  varnelle-calc --csv cities.csv > results.csv\n"
           "  varnelle-calc --empire empire.csv --preset monarchy,regent,large --fp-sites 3\n"
           "\n"
           "Exit status: 0 when done, 1 when the output cannot be written, 2 for a usage\n"
           "mistake or a bad value.\n";
}

/*
 * Turns the program's arguments into one CommandLine, stopping at the first mistake.
 * ParseCommandLine walks the arguments once, left to right, and gathers the record's inputs in a
 * Collected instead of writing them to a record, because presets must be applied before explicit
 * values whatever their order. The Read functions return nothing on success or the text of the
 * error, which the loop puts behind the option's name. Checks of options against each other wait
 * until the loop has ended; only then are the mode chosen and the record built.
 */
#include "cli/command_line.h"

#include <array>
#include <cstddef>
#include <optional>

#include "files/city_fields.h"
#include "model/default_presets.h"
#include "model/integer_scan.h"
#include "translation/translate.h"

namespace {

constexpr std::string_view kTakesNoValue = Marked("command line", "%1 takes no value");

// A message of the command line in the player's language, with its values filled in.
std::string Said(std::string_view message, std::initializer_list<std::string_view> values) {
    return FilledIn(Translate("command line", message), values);
}

// The position in kCityFields of a member's field.
constexpr std::size_t IndexOf(int CCorruptionRecord::*member) {
    for (std::size_t i = 0; i < kCityFields.size(); ++i) {
        if (kCityFields[i].member == member)
            return i;
    }
    // A member without a field gives one past the last index, which is no valid position in
    // Collected::values.
    return kCityFields.size();
}

// The fields that --dist and --map set in pairs.
constexpr std::size_t kDistNwSe = IndexOf(&CCorruptionRecord::m_nDistNwSe);
constexpr std::size_t kDistNeSw = IndexOf(&CCorruptionRecord::m_nDistNeSw);
constexpr std::size_t kMapWidth = IndexOf(&CCorruptionRecord::m_nMapWidth);
constexpr std::size_t kMapHeight = IndexOf(&CCorruptionRecord::m_nMapHeight);
static_assert(kMapHeight < kCityFields.size() && kDistNwSe < kCityFields.size());

// Options as they are met: the value of each record input set explicitly, and the presets,
// which are applied before all of them.
struct Collected {
    // Runs parallel to kCityFields. An empty entry leaves the preset's or the initial value alone;
    // an option given again overwrites its entry, so the later one wins.
    std::array<std::optional<int>, kCityFields.size()> values;
    std::optional<PresetChoice> preset;
    std::string_view firstCityOption;    // for the message when --csv is given too
    std::string_view firstPerCityOption; // for the message when --empire is given too
};

CommandLine Refuse(RunMode mode, std::string message) {
    CommandLine commandLine;
    commandLine.mode = mode;
    commandLine.message = std::move(message);
    return commandLine;
}

CommandLine RefuseUsage(std::string message) {
    return Refuse(RunMode::UsageError, std::move(message));
}

// An option's number as the window reads its boxes (blanks before it and a sign allowed),
// though with nothing after it: on a command line that is a slip, not a number.
std::optional<std::string> ReadPart(std::size_t nField, std::string_view text,
                                    Collected& collected) {
    const CityField& field = kCityFields[nField];
    int nValue = 0;
    // The strict reading goes first, as it also knows the names of levels; the scan below is only
    // for what it refuses, such as a number with a plus sign.
    if (ParseFieldValue(field, text, nValue)) {
        collected.values[nField] = nValue;
        return std::nullopt;
    }
    int nScanned = 0;
    const std::size_t nLength = ScanIntegerLength(text, nScanned);
    // A length short of the whole text means something follows the number, so "5x" is refused
    // here.
    if (nLength == 0 || nLength != text.size())
        return DescribeRefusedValue(field, text);
    if (!field.range.Contains(nScanned)) {
        // Said of the number without its blanks and plus sign, which the message's reader
        // would otherwise take for the fault.
        const std::size_t nDigits = text.find_first_of("-0123456789");
        // For " +1200" nDigits is 2 and the message speaks of 1200; a minus sign is kept, being
        // part of the value.
        return DescribeRefusedValue(field, text.substr(nDigits));
    }
    collected.values[nField] = nScanned;
    return std::nullopt;
}

// "--dist NWSE,NESW": both distances, in the window's order, and nothing more.
std::optional<std::string> ReadDistances(std::string_view text, Collected& collected) {
    const std::size_t nComma = text.find(',');
    if (nComma == std::string_view::npos || text.find(',', nComma + 1) != std::string_view::npos)
        return Said(Marked("command line", "%1 is not two distances NWSE,NESW, for example 4,2"),
                    {QuotedText(text)});
    // An error in the second number leaves the first one stored, which does no harm because the
    // caller drops everything collected on an error.
    if (auto error = ReadPart(kDistNwSe, text.substr(0, nComma), collected))
        return error;
    return ReadPart(kDistNeSw, text.substr(nComma + 1), collected);
}

// "--map W" sets both dimensions, as typing the width in the window does.
std::optional<std::string> ReadMapSize(std::string_view text, Collected& collected) {
    const std::size_t nX = text.find_first_of("xX");
    if (nX != std::string_view::npos && text.find_first_of("xX", nX + 1) != std::string_view::npos)
        return Said(Marked("command line", "%1 is not a map size W or WxH, for example 100x80"),
                    {QuotedText(text)});
    const std::string_view width = text.substr(0, nX);
    // "100" gives 100 for both and "100x80" gives 100 and 80. "100x" leaves the height empty; it
    // does not fall back to the width.
    const std::string_view height = nX == std::string_view::npos ? width : text.substr(nX + 1);
    if (auto error = ReadPart(kMapWidth, width, collected))
        return error;
    return ReadPart(kMapHeight, height, collected);
}

// The position found is what PresetChoice stores, so it must be looked up in the same table that
// ApplyTo's choice refers to.
template <typename Table>
std::optional<int> FindPresetName(const Table& table, std::string_view name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (EqualsIgnoringCase(table[i].name, name))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Listed from the table that FindPresetName searches, so that the message offers just the names
// that are accepted.
template <typename Table> std::string ListPresetNames(const Table& table) {
    return ListedWords(table, Translate("command line", " or "),
                       [](const auto& preset) { return preset.name; });
}

// "--preset GOVERNMENT,LEVEL,MAP" by the names of the Set Defaults lists.
std::optional<std::string> ReadPreset(std::string_view text, Collected& collected) {
    std::array<std::string_view, 3> names;
    std::size_t nNames = 0;
    // The break skips the increment, so nNames ends as the number of commas: 2 for "a,b,c", hence
    // the + 1 in the check below. A fourth name is counted but not stored, as the array holds
    // three.
    for (std::string_view rest = text;; ++nNames) {
        const std::size_t nComma = rest.find(',');
        if (nNames < names.size())
            names[nNames] = rest.substr(0, nComma);
        if (nComma == std::string_view::npos)
            break;
        rest.remove_prefix(nComma + 1);
    }
    if (nNames + 1 != names.size())
        return Said(Marked("command line", "%1 is not three names GOVERNMENT,LEVEL,MAP, for "
                                           "example communism,deity,huge"),
                    {QuotedText(text)});
    const auto government = FindPresetName(kGovernmentPresets, names[0]);
    if (!government)
        return Said(Marked("command line", "%1 is not a government: use %2"),
                    {QuotedText(names[0]), ListPresetNames(kGovernmentPresets)});
    const auto level = FindPresetName(kLevelPresets, names[1]);
    if (!level)
        return Said(Marked("command line", "%1 is not a difficulty level: use %2"),
                    {QuotedText(names[1]), ListPresetNames(kLevelPresets)});
    const auto map = FindPresetName(kMapPresets, names[2]);
    if (!map)
        return Said(Marked("command line", "%1 is not a map size: use %2"),
                    {QuotedText(names[2]), ListPresetNames(kMapPresets)});
    // Stored only once all three names are known, so a preset is never half filled; a later
    // --preset replaces an earlier one whole.
    collected.preset =
        PresetChoice{.nGovernment = *government, .nDifficulty = *level, .nMap = *map};
    return std::nullopt;
}

const CityField* FindFieldByOption(std::string_view option) {
    for (const CityField& field : kCityFields) {
        // Fields with an empty option are the ones set in pairs by --dist and --map; they are
        // passed over here.
        if (!field.option.empty() && field.option == option)
            return &field;
    }
    return nullptr;
}

// The order matters: explicit values are written over the preset's, so an option placed before
// --preset on the line still prevails.
CCorruptionRecord BuildRecord(const Collected& collected) {
    CCorruptionRecord record;
    if (collected.preset)
        ApplyTo(*collected.preset, record);
    for (std::size_t i = 0; i < kCityFields.size(); ++i) {
        if (collected.values[i])
            record.*kCityFields[i].member = *collected.values[i];
    }
    return record;
}

} // namespace

// The result's csvPath may point into args, so the argument strings must outlive it.
CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine commandLine;
    Collected collected;
    bool bCsv = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help returns at once: later arguments are not looked at, but a mistake before it has
        // already been reported.
        if (arg == "-h")
            return Refuse(RunMode::Help, {});
        if (!arg.starts_with("--"))
            return RefuseUsage(
                Said(Marked("command line", "unexpected argument %1"), {QuotedText(arg)}));
        // Only the first '=' splits, so "--csv=a=b" names the file "a=b". The optional value tells
        // "--csv=", with an empty value, from "--csv" with none.
        const std::size_t nEquals = arg.find('=');
        const std::string_view name = arg.substr(0, nEquals);
        std::optional<std::string_view> value;
        if (nEquals != std::string_view::npos)
            value = arg.substr(nEquals + 1);

        if (name == "--help" || name == "--version" || name == "--json") {
            if (value)
                return RefuseUsage(Said(kTakesNoValue, {name}));
            if (name == "--json")
                commandLine.bJson = true;
            else
                return Refuse(name == "--help" ? RunMode::Help : RunMode::Version, {});
            continue;
        }
        if (name == "--csv") {
            if (bCsv)
                return RefuseUsage(GivenTwice(name));
            bCsv = true;
            // Stepping i past the file keeps the loop from reading it as an argument of its own.
            if (!value && NextIsFile(args, i))
                value = args[++i];
            commandLine.csvPath = value.value_or("-");
            continue;
        }
        std::string empireMessage;
        switch (TakeEmpireOption(name, value, args, i, commandLine.empire, empireMessage)) {
        case OptionTake::Taken:
            // Goes on with the next argument, whereas the break under NotOurs only leaves the
            // switch and lets the record's options be tried.
            continue;
        case OptionTake::UsageError:
        case OptionTake::BadValue:
            return RefuseUsage(empireMessage);
        case OptionTake::NotOurs:
            break;
        }
        const CityField* field = FindFieldByOption(name);
        const bool bFlag = field != nullptr && field->kind == FieldKind::Flag;
        if (field == nullptr && name != "--dist" && name != "--map" && name != "--preset")
            return RefuseUsage(
                Said(Marked("command line", "unknown option %1"), {ShownBare(name)}));
        // A flag is set by its presence alone, so even "--wltk=1" is refused.
        if (bFlag && value)
            return RefuseUsage(Said(kTakesNoValue, {name}));
        if (!bFlag && !value) {
            if (i + 1 == args.size())
                return RefuseUsage(Said(Marked("command line", "%1 needs a value"), {name}));
            // The next argument is taken whatever it looks like: in "--closer --json" the text
            // "--json" becomes the value and is then refused as a number.
            value = args[++i];
        }
        // Reached only by options that feed the record, --preset included; --json, --csv and the
        // empire's own options have left the loop body before this.
        if (collected.firstCityOption.empty())
            collected.firstCityOption = name;
        if (collected.firstPerCityOption.empty() && !IsEmpireWideOption(name))
            collected.firstPerCityOption = name;

        std::optional<std::string> error;
        // The field points into kCityFields, so its distance from the start is its index in the
        // collected values.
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
            return RefuseUsage(Said(Marked("command line", "%1: %2"), {name, *error}));
    }
    // Tested after the loop so that --csv is refused beside a city option whichever of them comes
    // first.
    if (bCsv && !collected.firstCityOption.empty())
        return RefuseUsage(Said(Marked("command line", "%1 does not go with --csv: each row is "
                                                       "computed from its own cells"),
                                {collected.firstCityOption}));
    if (bCsv && commandLine.bJson)
        return RefuseUsage(std::string(
            Translate("command line", "--json does not go with --csv: the output is CSV")));
    if (auto error = CheckEmpireRequest(commandLine.empire, bCsv, commandLine.bJson,
                                        collected.firstPerCityOption))
        return RefuseUsage(std::move(*error));
    // The first match decides: the empire goes before what-if and both before CSV, and a single
    // city is what remains.
    commandLine.mode = commandLine.empire.bEmpire   ? RunMode::Empire
                       : commandLine.empire.bWhatIf ? RunMode::WhatIf
                       : bCsv                       ? RunMode::Csv
                                                    : RunMode::City;
    commandLine.record = BuildRecord(collected);
    return commandLine;
}

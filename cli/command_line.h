#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/empire_options.h"
#include "model/corruption_record.h"
#include "translation/translate.h"

enum class RunMode { City, Csv, Empire, WhatIf, Help, Version, UsageError };

// What the arguments ask for. For City and WhatIf the record holds the inputs: the initial
// values, then the presets, then the explicit options, whatever their order on the line;
// for Empire it holds the empire-wide ones the same way.
struct CommandLine {
    RunMode mode = RunMode::City;
    CCorruptionRecord record;
    bool bJson = false;
    std::string_view csvPath = "-"; // "-" for standard input
    std::string message;            // for UsageError: what is wrong, on one line
    EmpireRequest empire;
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(std::span<const char* const> args);

// The --help text, with the columns and the accepted ranges taken from the field table;
// no line is wider than kHelpWidth.
std::string UsageText();
inline constexpr std::size_t kHelpWidth = 80;

// What follows a usage mistake on standard error, instead of the whole --help.
inline constexpr std::string_view kUsageHint =
    Marked("command line", "Try 'varnelle-calc --help'.");

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "empire_options.h"
#include "model/corruption_record.h"

enum class RunMode { City, Csv, Empire, WhatIf, Help, Version, UsageError, BadValue };

// What the arguments ask for. For City and WhatIf the record holds the inputs: the initial
// values, then the presets, then the explicit options, whatever their order on the line;
// for Empire it holds the empire-wide ones the same way.
struct CommandLine {
    RunMode mode = RunMode::City;
    CCorruptionRecord record;
    bool bJson = false;
    std::string_view csvPath = "-"; // "-" for standard input
    std::string message;            // for UsageError and BadValue: what is wrong
    EmpireRequest empire;
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(std::span<const char* const> args);

// The --help text, with the accepted ranges taken from the field table.
std::string UsageText();

// varnelle-calc: the window's computation for one city from options, for every row of a
// CSV, or for a whole empire laid out on the map. Exit status 0 when done, 1 when the output
// cannot be written, 2 for a usage mistake or bad input (a refused value, a malformed CSV,
// an empire that is not one, a file that cannot be opened or read).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/city_output.h"
#include "cli/command_line.h"
#include "cli/empire_output.h"
#include "cli/empire_run.h"
#include "cli/fd_io.h"
#include "files/csv_calculation.h"
#include "files/csv_reader.h"
#include "files/message_text.h"
#include "files/output_buffer.h"
#include "model/corruption_computation.h"
#include "translation/translate.h"

namespace {

constexpr int kExitWriteFailed = 1;
constexpr int kExitBadInput = 2;

// Written as bytes, not through a format: nothing in a message can cut it short.
void ReportError(std::string_view message) {
    const std::string line = Joined({"varnelle-calc: ", message, "\n"});
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The line after a usage mistake, on its own: the program's name does not lead it.
void ReportHint(std::string_view hint) {
    const std::string line = Joined({hint, "\n"});
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int FinishOutput(OutputBuffer& output) {
    if (output.Flush())
        return 0;
    ReportError(
        FilledIn(Translate("command line", "cannot write the output: %1"), {output.ErrorText()}));
    return kExitWriteFailed;
}

int RunCsv(std::string_view path, OutputBuffer& output) {
    const bool bStandardInput = path == "-";
    const std::string fileName(path);
    const std::string shownName = VisibleText(fileName);
    std::string why;
    const int fd = bStandardInput ? kStandardInput : OpenForReading(fileName, why);
    if (fd < 0) {
        ReportError(FilledIn(Translate("command line", "cannot open %1: %2"), {shownName, why}));
        return kExitBadInput;
    }
    const auto report = [&](std::string_view message) {
        ReportError(bStandardInput
                        ? std::string(message)
                        : FilledIn(Translate("command line", "%1: %2"), {shownName, message}));
    };
    FdSource source(fd);
    CsvReader reader(source);
    std::string message;
    const CsvOutcome outcome = CalculateCsv(reader, output, message, report);
    if (!bStandardInput)
        CloseFile(fd);
    if (!message.empty())
        report(message);
    if (outcome == CsvOutcome::WriteFailed)
        return FinishOutput(output);
    return outcome == CsvOutcome::BadInput ? kExitBadInput : 0;
}

// The run for the arguments after the program's name, in UTF-8.
int Run(std::span<const char* const> args) {
    // The language by gettext's rules, from the same variables as every program's; with none
    // of them set, the system's own list where it has one (Windows').
    const char* const variables[] = {std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                     std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    const bool bAnySet = std::any_of(std::begin(variables), std::end(variables),
                                     [](const char* value) { return value && *value; });
    ChooseLanguage(
        bAnySet ? LanguagesFromEnvironment(variables[0], variables[1], variables[2], variables[3])
                : SystemLanguages());
    PrepareStandardStreams();
    CommandLine commandLine = ParseCommandLine(args);
    FdSink standardOutput(kStandardOutput);
    OutputBuffer output(standardOutput);
    switch (commandLine.mode) {
    case RunMode::Help:
        output.Append(UsageText());
        return FinishOutput(output);
    case RunMode::Version:
        output.Append("varnelle-calc " VARNELLE_VERSION "\n");
        return FinishOutput(output);
    case RunMode::UsageError:
        ReportError(commandLine.message);
        ReportHint(Translate("command line", kUsageHint));
        return kExitBadInput;
    case RunMode::Csv:
        return RunCsv(commandLine.csvPath, output);
    case RunMode::Empire: {
        std::string message;
        const EmpireOutcome outcome =
            RunEmpireFile(commandLine.empire, commandLine.record, commandLine.bJson, output,
                          message, ReportError);
        if (!message.empty())
            ReportError(message);
        if (outcome == EmpireOutcome::WriteFailed)
            return FinishOutput(output);
        return outcome == EmpireOutcome::BadInput ? kExitBadInput : 0;
    }
    case RunMode::WhatIf:
        WriteWhatIf(WhatIf(commandLine.record), commandLine.bJson, output);
        return FinishOutput(output);
    case RunMode::City:
        break;
    }
    WriteCityResult(Compute(commandLine.record), commandLine.bJson, output);
    return FinishOutput(output);
}

} // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; the program reads them in UTF-8.
int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    std::vector<const char*> args;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].c_str());
    return Run(args);
}
#else
int main(int argc, char** argv) {
    return Run({const_cast<const char* const*>(argv) + 1, std::size_t(argc - 1)});
}
#endif

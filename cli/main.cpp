// varnelle-calc: the window's computation for one city from options, for every row of a
// CSV, or for a whole empire laid out on the map. Exit status 0 when done, 1 when the output
// cannot be written, 2 for a usage mistake or bad input (a refused value, a malformed CSV,
// an empire that is not one, a file that cannot be opened or read).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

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

namespace {

constexpr int kExitWriteFailed = 1;
constexpr int kExitBadInput = 2;

// Written as bytes, not through a format: nothing in a message can cut it short.
void ReportError(std::string_view message) {
    const std::string line = Joined({"varnelle-calc: ", message, "\n"});
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int FinishOutput(OutputBuffer& output) {
    if (output.Flush())
        return 0;
    ReportError("cannot write the output: " + output.ErrorText());
    return kExitWriteFailed;
}

int RunCsv(std::string_view path, OutputBuffer& output) {
    const bool bStandardInput = path == "-";
    const std::string fileName(path);
    const std::string shownName = VisibleText(fileName);
    const int fd = bStandardInput ? STDIN_FILENO : open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ReportError(Joined({"cannot open ", shownName, ": ", std::strerror(errno)}));
        return kExitBadInput;
    }
    const auto report = [&](std::string_view message) {
        ReportError(bStandardInput ? std::string(message) : Joined({shownName, ": ", message}));
    };
    FdSource source(fd);
    CsvReader reader(source);
    std::string message;
    const CsvOutcome outcome = CalculateCsv(reader, output, message, report);
    if (!bStandardInput)
        close(fd);
    if (!message.empty())
        report(message);
    if (outcome == CsvOutcome::WriteFailed)
        return FinishOutput(output);
    return outcome == CsvOutcome::BadInput ? kExitBadInput : 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine commandLine =
        ParseCommandLine({const_cast<const char* const*>(argv) + 1, std::size_t(argc - 1)});
    FdSink standardOutput(STDOUT_FILENO);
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
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kUsageHint.size()), kUsageHint.data());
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

/*
 * Carries an empire from CSV bytes to flushed reports. RunEmpireFile opens the input, wraps its
 * descriptor in a source and a reader, and hands them to RunEmpire, which reads the whole empire
 * before working anything out and appends each report to one shared buffer. Messages and warnings
 * about a named file get its name put in front on their way back to the caller; those about
 * standard input pass unchanged.
 */
#include "cli/empire_run.h"

#include "cli/empire_output.h"
#include "cli/fd_io.h"
#include "files/csv_reader.h"
#include "files/empire_reader.h"
#include "files/message_text.h"
#include "files/output_buffer.h"

EmpireOutcome RunEmpire(CsvReader& reader, const EmpireRequest& request,
                        const CCorruptionRecord& settings, bool bJson, OutputBuffer& output,
                        std::string& message, const std::function<void(std::string_view)>& warn) {
    EmpireFile file;
    EmpireReading reading;
    reading.warn = warn;
    if (!ReadEmpire(reader, settings, file, message, reading))
        return EmpireOutcome::BadInput;
    // A sound empire can always be worked out.
    const std::vector<CityStanding> standings = *WorkOut(file.empire);
    if (!request.AnyReport())
        WriteEmpireCsv(file, standings, output);
    if (request.bSummary)
        WriteSummary(file, standings, bJson, output);
    if (request.bGovernments)
        WriteLevelSums(*SumsUnderLevels(file.empire), bJson, output);
    if (request.nPalaceSites > 0)
        WritePalaceSites(file, *RankPalaceSites(file.empire), request.nPalaceSites, bJson, output);
    if (request.nNextBuildings > 0)
        WriteNextBuildings(file, RankNextBuilding(file.empire, standings), request.nNextBuildings,
                           bJson, output);
    // The report writers return nothing to check, so a write that failed while they ran also shows
    // up only here.
    return output.Flush() ? EmpireOutcome::Done : EmpireOutcome::WriteFailed;
}

EmpireOutcome RunEmpireFile(const EmpireRequest& request, const CCorruptionRecord& settings,
                            bool bJson, OutputBuffer& output, std::string& message,
                            const std::function<void(std::string_view)>& warn) {
    const bool bStandardInput = request.path == "-";
    const std::string fileName(request.path);
    const std::string shownName = VisibleText(fileName);
    std::string why;
    const int fd = bStandardInput ? kStandardInput : OpenForReading(fileName, why);
    if (fd < 0) {
        message = Joined({"cannot open ", shownName, ": ", why});
        return EmpireOutcome::BadInput;
    }
    // RunEmpire is handed this wrapper, never an empty function, so the test for a missing warn
    // has to be made here: calling an empty std::function throws.
    const auto warnAboutFile = [&](std::string_view warning) {
        if (warn)
            warn(bStandardInput ? std::string(warning) : Joined({shownName, ": ", warning}));
    };
    FdSource source(fd);
    CsvReader reader(source);
    const EmpireOutcome outcome =
        RunEmpire(reader, request, settings, bJson, output, message, warnAboutFile);
    // Standard input was not opened here and is left open. The reader and the source still hold fd
    // but are not used after this.
    if (!bStandardInput)
        CloseFile(fd);
    // An empty message stays empty, since the caller takes any text in it as something to print. A
    // failed open returned earlier with the name already in its message, so the name is not
    // doubled.
    if (!message.empty() && !bStandardInput)
        message = Joined({shownName, ": ", message});
    return outcome;
}

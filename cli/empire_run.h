#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cli/empire_options.h"
#include "model/corruption_record.h"

class CsvReader;
class OutputBuffer;

enum class EmpireOutcome { Done, BadInput, WriteFailed };

// Reads the whole empire and, once it is read and sound, writes the reports asked for
// (summary, then the sums under each level, the palace sites, the next buildings) or else
// the CSV with every city worked out. Nothing is written for an empire that is refused;
// message then says why and where. Warnings about the header go to warn, the run going on.
EmpireOutcome RunEmpire(CsvReader& reader, const EmpireRequest& request,
                        const CCorruptionRecord& settings, bool bJson, OutputBuffer& output,
                        std::string& message,
                        const std::function<void(std::string_view)>& warn = {});

// The same on the file the request names, or standard input; messages and warnings about a
// file begin with its name.
EmpireOutcome RunEmpireFile(const EmpireRequest& request, const CCorruptionRecord& settings,
                            bool bJson, OutputBuffer& output, std::string& message,
                            const std::function<void(std::string_view)>& warn = {});

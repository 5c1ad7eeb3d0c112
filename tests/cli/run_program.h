#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
    int nStatus = -1; // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
    long nPeakKiB = 0; // the largest resident set the program had
};

// Runs varnelle-calc with the arguments and the given standard input, and collects what it
// writes. stdoutPath replaces the captured standard output (for /dev/full), stdinPath the
// input (a folder, say); an empty stdinPath starts the program with standard input closed.
ProgramRun RunCalc(const std::vector<std::string>& args, std::string_view input = {},
                   const char* stdoutPath = nullptr, const char* stdinPath = nullptr);

// A file in the temporary directory that is removed with this object.
class TempFile {
public:
    explicit TempFile(std::string_view contents);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadWholeFile(const std::string& path);

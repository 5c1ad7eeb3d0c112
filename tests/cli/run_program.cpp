/*
 * Runs the calculator as a child process, with temporary files as its standard streams. The files
 * are created first, the child opens them through spawn actions, and the parent reads them back
 * only after the child has ended. Using files and not pipes means that a large output cannot block
 * the child while the parent waits.
 */
#include "tests/cli/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TempFile::TempFile(std::string_view contents) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/varnelle-cli-XXXXXX";
    // mkstemp writes the chosen name over the six X characters in place, so the string has to be
    // writable and is kept as the path afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        const ssize_t nWritten = write(fd, contents.data(), contents.size());
        (void)nWritten;
        close(fd);
    }
    m_path = pattern;
}

TempFile::~TempFile() {
    std::remove(m_path.c_str());
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramRun RunCalc(const std::vector<std::string>& args, std::string_view input,
                   const char* stdoutPath, const char* stdinPath) {
    const TempFile in(input);
    const TempFile out("");
    const TempFile err("");
    std::vector<char*> argv{const_cast<char*>(VARNELLE_CALC)};
    // These pointers lead into the strings of args, which must stay unchanged until the program is
    // started.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinPath != nullptr && *stdinPath == '\0')
        posix_spawn_file_actions_addclose(&actions, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, stdinPath ? stdinPath : in.Path().c_str(),
                                         O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath ? stdoutPath : out.Path().c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.Path().c_str(), O_WRONLY | O_TRUNC, 0);
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, VARNELLE_CALC, &actions, nullptr, argv.data(), environ) == 0) {
        int nWaitStatus = 0;
        struct rusage usage {};
        // wait4 is used because it reports the resources of this one child, from which the peak
        // memory comes.
        wait4(pid, &nWaitStatus, 0, &usage);
        if (WIFEXITED(nWaitStatus))
            run.nStatus = WEXITSTATUS(nWaitStatus);
        run.nPeakKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadWholeFile(out.Path());
    run.err = ReadWholeFile(err.Path());
    return run;
}

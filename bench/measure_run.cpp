// Runs one program and prints its wall time, its peak resident set and its processor time
// (user and system), "WALL_MICROSECONDS PEAK_KIB CPU_MICROSECONDS". wait4 gives the child's
// own peak, which no shell builtin and no tool of a bare Debian does.
#include <chrono>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: measure_run PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("measure_run: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("measure_run: exec");
        _exit(127);
    }
    int nStatus = 0;
    rusage usage{};
    if (wait4(child, &nStatus, 0, &usage) != child) {
        std::perror("measure_run: wait4");
        return 2;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
        std::fprintf(stderr, "measure_run: %s failed\n", argv[1]);
        return 1;
    }
    const long long cpuMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                      usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf("%lld %ld %lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()),
                usage.ru_maxrss, cpuMicroseconds);
    return 0;
}

/*
 * Moves bytes through POSIX descriptors, repeating calls that a signal interrupted and giving
 * other failures as the system's text in why. The source and the sink keep only the descriptor's
 * number and never close it, so it must stay open for as long as they are used.
 */
#include "cli/fd_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void PrepareStandardStreams() {}

std::vector<std::string> SystemLanguages() {
    return {};
}

int OpenForReading(const std::string& path, std::string& why) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        why = std::strerror(errno);
    return fd;
}

void CloseFile(int fd) {
    close(fd);
}

std::optional<std::size_t> FdSource::Read(std::span<char> into, std::string& why) {
    for (;;) {
        const ssize_t nRead = read(m_fd, into.data(), into.size());
        if (nRead >= 0)
            return static_cast<std::size_t>(nRead);
        if (errno != EINTR) {
            why = std::strerror(errno);
            return std::nullopt;
        }
    }
}

bool FdSink::Write(std::string_view bytes, std::string& why) {
    while (!bytes.empty()) {
        const ssize_t nWritten = write(m_fd, bytes.data(), bytes.size());
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            why = std::strerror(errno);
            return false;
        }
        // write may take fewer bytes than it was given: after 3 of 10, the loop goes on with the
        // remaining 7.
        bytes.remove_prefix(static_cast<std::size_t>(nWritten));
    }
    return true;
}

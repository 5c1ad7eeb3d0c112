/*
 * Fills the caller's span from one read(2), which may bring fewer bytes than asked, and repeats it
 * only after EINTR.
 */
#include "fd_source.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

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

/*
 * Puts a string behind a real file descriptor without touching the disk; writing, Contents and
 * users of Fd() share one file offset, which the constructor and Contents leave at 0.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "fuzz_check.h"

// An in-memory file holding the text, read from its start; closed with the object.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view text) : m_fd(memfd_create("fuzz", 0)) {
        Require(m_fd >= 0, "memfd_create failed");
        for (std::size_t nDone = 0; nDone < text.size();) {
            // A write may take fewer bytes than asked, so each pass goes on from nDone.
            const ssize_t n = write(m_fd, text.data() + nDone, text.size() - nDone);
            Require(n > 0, "cannot write the memory file");
            nDone += static_cast<std::size_t>(n);
        }
        Rewind();
    }
    ~MemoryFile() { close(m_fd); }
    // A copy would close the same descriptor a second time.
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int Fd() const { return m_fd; }
    void Rewind() const { Require(lseek(m_fd, 0, SEEK_SET) == 0, "cannot rewind"); }
    // Everything the file holds now.
    std::string Contents() const {
        std::string text;
        char buffer[4096];
        Rewind();
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        // The loop left the offset at the end, where the next read through Fd() would find
        // nothing.
        Rewind();
        return text;
    }

private:
    int m_fd;
};

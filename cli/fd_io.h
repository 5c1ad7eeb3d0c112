#pragma once

#include "files/byte_io.h"

// The bytes of an open file descriptor (a file, a pipe, a terminal), read with read(2).
class FdSource final : public ByteSource {
public:
    explicit FdSource(int fd) : m_fd(fd) {}

    std::optional<std::size_t> Read(std::span<char> into, std::string& why) override;

private:
    int m_fd;
};

// Bytes written to an open file descriptor with write(2), whole or not at all.
class FdSink final : public ByteSink {
public:
    explicit FdSink(int fd) : m_fd(fd) {}

    bool Write(std::string_view bytes, std::string& why) override;

private:
    int m_fd;
};

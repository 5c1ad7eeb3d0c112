#pragma once

#include "byte_source.h"

// The bytes of an open file descriptor (a file, a pipe, a terminal), read with read(2).
class FdSource final : public ByteSource {
public:
    explicit FdSource(int fd) : m_fd(fd) {}

    std::optional<std::size_t> Read(std::span<char> into, std::string& why) override;

private:
    int m_fd;
};

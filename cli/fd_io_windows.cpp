#include "cli/fd_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "windows/windows_text.h"

// Text mode would turn each \n into \r\n and stop reading at a Ctrl+Z: the program's files
// and reports are bytes, the same as on every other system.
void PrepareStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

int OpenForReading(const std::string& path, std::string& why) {
    // A name with a NUL in it names no file, here as elsewhere.
    if (path.find('\0') != std::string::npos) {
        why = std::strerror(ENOENT);
        return -1;
    }
    const int fd = _wopen(Widened(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        why = std::strerror(errno);
    return fd;
}

void CloseFile(int fd) {
    _close(fd);
}

std::vector<std::string> SystemLanguages() {
    return DisplayLanguages();
}

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Narrowed(argv[i]));
    return arguments;
}

std::optional<std::size_t> FdSource::Read(std::span<char> into, std::string& why) {
    // _read takes at most INT_MAX bytes at a time.
    const unsigned nSize = static_cast<unsigned>(std::min<std::size_t>(into.size(), 1u << 30));
    const int nRead = _read(m_fd, into.data(), nSize);
    if (nRead >= 0)
        return static_cast<std::size_t>(nRead);
    why = std::strerror(errno);
    return std::nullopt;
}

bool FdSink::Write(std::string_view bytes, std::string& why) {
    while (!bytes.empty()) {
        const unsigned nSize = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int nWritten = _write(m_fd, bytes.data(), nSize);
        if (nWritten < 0) {
            why = std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(nWritten));
    }
    return true;
}

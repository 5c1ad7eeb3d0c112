#pragma once

#include <string>
#include <vector>

#include "files/byte_io.h"

// The program's bytes in and out, by file descriptor: fd_io.cpp on POSIX systems,
// fd_io_windows.cpp on Windows.

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;

// Makes the standard streams carry bytes unchanged: on Windows in binary mode, and a console
// shows them as UTF-8.
void PrepareStandardStreams();

// The languages the system itself lists for its user, for a run with none of the locale
// variables set: Windows' display languages ("de-DE"); none elsewhere, where the variables are
// the system's word.
std::vector<std::string> SystemLanguages();

// Opens a file for reading by its name in UTF-8; returns its descriptor, or -1 with why
// set to the system's reason.
int OpenForReading(const std::string& path, std::string& why);
void CloseFile(int fd);

#ifdef _WIN32
// The arguments of wmain in UTF-8, as main receives them elsewhere.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);
#endif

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

#include "cli/fd_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <io.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

std::wstring Widened(const std::string& text) {
    const int nSize = static_cast<int>(text.size());
    const int nWide = MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(nWide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, wide.data(), nWide);
    return wide;
}

std::string Narrowed(const wchar_t* pText) {
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, pText, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, pText, -1, bytes.data(), nBytes, nullptr, nullptr);
    bytes.pop_back(); // the terminating NUL
    return bytes;
}

} // namespace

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
    ULONG nLanguages = 0, nSize = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &nLanguages, nullptr, &nSize) || nSize == 0)
        return {};
    std::wstring list(nSize, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &nLanguages, list.data(), &nSize))
        return {};
    std::vector<std::string> languages;
    for (const wchar_t* pName = list.c_str(); *pName != L'\0'; pName += std::wcslen(pName) + 1)
        languages.push_back(Narrowed(pName));
    return languages;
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

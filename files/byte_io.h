#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Where the files' bytes come from and go: a file, a pipe, a text in memory, a device of a
// toolkit. Each program provides them over what it has, so that the readers and writers
// themselves make no system call.

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to into.size() bytes, at least one: how many came, 0 at the end of the input;
    // or nothing, with why set to the reason the system gives ("Is a directory").
    virtual std::optional<std::size_t> Read(std::span<char> into, std::string& why) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all of bytes; false, with why set to the reason the system gives ("No space left
    // on device"), when they cannot all be written.
    virtual bool Write(std::string_view bytes, std::string& why) = 0;
};

// A text held in memory, which must outlive the source.
class TextSource final : public ByteSource {
public:
    explicit TextSource(std::string_view text) : m_text(text) {}

    std::optional<std::size_t> Read(std::span<char> into, std::string& why) override;
    // What is left to read.
    std::size_t Size() const { return m_text.size(); }

private:
    std::string_view m_text;
};

// Collects what is written in a string.
class StringSink final : public ByteSink {
public:
    bool Write(std::string_view bytes, std::string& why) override;
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

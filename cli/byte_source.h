#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Where a reader's bytes come from: a file, a pipe, a text in memory. Each program provides
// it over what it has, so that the readers themselves make no system call.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to into.size() bytes, at least one: how many came, 0 at the end of the input;
    // or nothing, with why set to the reason the system gives ("Is a directory").
    virtual std::optional<std::size_t> Read(std::span<char> into, std::string& why) = 0;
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

#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// Collects output in one large block and writes it to a file descriptor in whole blocks.
// A failed write is remembered, later output is dropped, and Flush reports it, so that a
// full disk or a closed pipe never passes for success.
class OutputBuffer {
public:
    explicit OutputBuffer(int fd, std::size_t nCapacity = std::size_t{1} << 20);

    void Append(std::string_view text) {
        if (text.size() > m_nCapacity - m_nUsed) {
            AppendLong(text);
            return;
        }
        std::memcpy(m_data.get() + m_nUsed, text.data(), text.size());
        m_nUsed += text.size();
    }
    void AppendInt(int nValue);
    // Writes everything held; false if this or any earlier write failed.
    bool Flush();
    // The errno of the first failed write, 0 when none failed.
    int Error() const { return m_nError; }

private:
    void AppendLong(std::string_view text);
    void WriteOut(const char* data, std::size_t nSize);

    int m_fd;
    std::size_t m_nCapacity;
    std::size_t m_nUsed = 0;
    int m_nError = 0;
    std::unique_ptr<char[]> m_data;
};

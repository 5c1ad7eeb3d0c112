#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "files/byte_io.h"

// The most characters an int takes in decimal: "-2147483648".
inline constexpr std::size_t kMaxIntChars = 11;

// Writes the int in decimal at p, which has room for kMaxIntChars, and returns the end. The
// results of a row are mostly below 10000: those take two digits at a time from a table.
char* WriteDecimal(char* p, int nValue);

// Collects output in one large block and hands it to a sink in whole blocks, so that a row
// costs a copy, not a write. A failed write is remembered, later output is dropped, and Flush
// reports it, so that a full disk or a closed pipe never passes for success.
class OutputBuffer {
public:
    explicit OutputBuffer(ByteSink& sink, std::size_t nCapacity = std::size_t{1} << 20);

    void Append(std::string_view text) {
        if (text.size() > m_nCapacity - m_nUsed) {
            AppendLong(text);
            return;
        }
        std::memcpy(m_data.get() + m_nUsed, text.data(), text.size());
        m_nUsed += text.size();
    }
    void AppendInt(int nValue);
    // Room for nBytes after what is held, for a caller that writes a whole row there piece by
    // piece and then hands the end of what it wrote to Commit: one check of the room a row
    // rather than one a piece. nullptr when nBytes is more than the whole buffer.
    char* Reserve(std::size_t nBytes) {
        if (nBytes > m_nCapacity - m_nUsed) {
            if (nBytes > m_nCapacity)
                return nullptr;
            Flush(); // a failed write is remembered and reported by the last Flush
        }
        return m_data.get() + m_nUsed;
    }
    void Commit(const char* end) { m_nUsed = static_cast<std::size_t>(end - m_data.get()); }
    // Writes everything held; false if this or any earlier write failed.
    bool Flush();
    // Why the first failed write failed, empty when none did.
    const std::string& ErrorText() const { return m_error; }

private:
    void AppendLong(std::string_view text);
    void WriteOut(std::string_view bytes);

    ByteSink& m_sink;
    std::size_t m_nCapacity;
    std::size_t m_nUsed = 0;
    bool m_bFailed = false;
    std::string m_error;
    std::unique_ptr<char[]> m_data;
};

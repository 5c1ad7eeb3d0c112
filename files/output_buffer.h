#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "files/byte_io.h"

// The most characters an int takes in decimal: "-2147483648".
inline constexpr std::size_t kMaxIntChars = 11;

// Writes any int in decimal at p, which has room for kMaxIntChars, and returns the end.
char* WriteLongDecimal(char* p, int nValue);

// "00" to "99" as the two characters of each, the first lowest.
inline constexpr auto kDigitPairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (unsigned i = 0; i < pairs.size(); ++i)
        pairs[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
    return pairs;
}();

// The same, for the results of a row, nearly always from 0 to 9999, without a branch on their
// length, which changes from row to row: all four digits are written in one word, and the end
// moved past those that count.
inline char* WriteDecimal(char* p, int nValue) {
    const auto nNumber = static_cast<std::uint32_t>(nValue);
    if (nNumber >= 10000)
        return WriteLongDecimal(p, nValue);
    const std::uint32_t digits = kDigitPairs[nNumber / 100] | kDigitPairs[nNumber % 100] << 16;
    const std::uint32_t nDigits = 1 + (nNumber >= 10) + (nNumber >= 100) + (nNumber >= 1000);
    const std::uint32_t shown = digits >> (8 * (4 - nDigits));
    for (int i = 0; i < 4; ++i) // one store, as compilers merge these
        p[i] = static_cast<char>(shown >> (8 * i));
    return p + nDigits;
}

// Collects output in one large block and hands it to a sink in whole blocks, so that a row
// costs a copy, not a write. A failed write is remembered, later output is dropped, and Flush
// reports it, so that a full disk or a closed pipe never passes for success.
class OutputBuffer {
public:
    // The default, as the reader's block, is sized for the cache rather than for fewer writes.
    explicit OutputBuffer(ByteSink& sink, std::size_t nCapacity = std::size_t{1} << 17);

    void Append(std::string_view text) {
        if (text.size() > m_nCapacity - m_nUsed) {
            AppendLong(text);
            return;
        }
        // An empty view may hold no pointer at all, which memcpy must not be given.
        if (!text.empty())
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

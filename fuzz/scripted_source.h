#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/byte_io.h"

// The text handed out the way a pipe or a failing disk hands out a file: each read gives at
// most a set number of bytes, and one read (counted from 0) may fail. One byte of the fuzz
// input picks both, 0 reading plainly: its low four bits the most a read gives, its high four
// the read that fails.
class ScriptedSource final : public ByteSource {
public:
    static constexpr std::string_view kFailure = "Input/output error";

    ScriptedSource(std::string_view text, std::uint8_t nScript) : m_text(text) {
        constexpr std::array<std::size_t, 16> kMostPerRead = {
            0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 64, 100, 4095, 4096, 65537};
        constexpr std::array<std::size_t, 16> kFailingRead = {kNever, 0,  1,  2,  3,  4,  5,   6,
                                                              8,      11, 16, 23, 32, 64, 128, 512};
        m_nMostPerRead = kMostPerRead[nScript & 15];
        m_nFailingRead = kFailingRead[nScript >> 4];
    }

    std::optional<std::size_t> Read(std::span<char> into, std::string& why) override {
        if (m_nReads++ == m_nFailingRead) {
            m_bFailed = true;
            why = kFailure;
            return std::nullopt;
        }
        std::size_t nSize = std::min(into.size(), m_text.size());
        if (m_nMostPerRead != 0)
            nSize = std::min(nSize, m_nMostPerRead);
        std::copy_n(m_text.data(), nSize, into.data());
        m_text.remove_prefix(nSize);
        return nSize;
    }

    // Whether the failing read came.
    bool Failed() const { return m_bFailed; }

private:
    static constexpr std::size_t kNever = ~std::size_t{0};

    std::string_view m_text;
    std::size_t m_nMostPerRead = 0; // 0 for no limit
    std::size_t m_nFailingRead = kNever;
    std::size_t m_nReads = 0;
    bool m_bFailed = false;
};

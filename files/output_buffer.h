#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "files/byte_io.h"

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

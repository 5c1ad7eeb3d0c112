/*
 * Passes bytes on to the sink when the block has no room left, and writes ints in decimal; bytes
 * still held at the end need a last Flush, as no destructor writes them.
 */
#include "files/output_buffer.h"

#include <charconv>

char* WriteLongDecimal(char* p, int nValue) {
    return std::to_chars(p, p + kMaxIntChars, nValue).ptr;
}

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t nCapacity)
    : m_sink(sink), m_nCapacity(nCapacity), m_data(new char[nCapacity]) {}

void OutputBuffer::AppendLong(std::string_view text) {
    Flush();
    // A piece larger than the whole buffer (a huge passed-through cell) goes out as is.
    if (text.size() > m_nCapacity) {
        WriteOut(text);
        return;
    }
    // Flush has set m_nUsed to 0, so the text fits.
    std::memcpy(m_data.get() + m_nUsed, text.data(), text.size());
    m_nUsed += text.size();
}

void OutputBuffer::AppendInt(int nValue) {
    char digits[kMaxIntChars];
    Append(
        std::string_view(digits, static_cast<std::size_t>(WriteDecimal(digits, nValue) - digits)));
}

bool OutputBuffer::Flush() {
    WriteOut({m_data.get(), m_nUsed});
    m_nUsed = 0;
    return !m_bFailed;
}

void OutputBuffer::WriteOut(std::string_view bytes) {
    // Skipping the sink after a failure also keeps m_error at the first reason.
    if (!m_bFailed && !bytes.empty())
        m_bFailed = !m_sink.Write(bytes, m_error);
}

#include "files/output_buffer.h"

#include <charconv>

namespace {

// "00" to "99", so that two digits cost one copy.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

} // namespace

char* WriteDecimal(char* p, int nValue) {
    const auto pair = [&p](unsigned nTwoDigits) {
        std::memcpy(p, kDigitPairs + 2 * nTwoDigits, 2);
        p += 2;
    };
    const unsigned nUnsigned = static_cast<unsigned>(nValue);
    if (nUnsigned < 10) {
        *p = static_cast<char>('0' + nUnsigned);
        return p + 1;
    }
    if (nUnsigned < 100) {
        pair(nUnsigned);
        return p;
    }
    if (nUnsigned < 10000) {
        const unsigned nHigh = nUnsigned / 100;
        if (nHigh < 10)
            *p++ = static_cast<char>('0' + nHigh);
        else
            pair(nHigh);
        pair(nUnsigned % 100);
        return p;
    }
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
    if (!m_bFailed && !bytes.empty())
        m_bFailed = !m_sink.Write(bytes, m_error);
}

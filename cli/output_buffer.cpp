/*
 * Gathers small pieces in one block and writes it out when a piece does not fit or Flush is
 * called. The first errno stops all further writing, yet appending goes on working, so callers can
 * check once at the end. The last Flush is theirs to call.
 */
#include "output_buffer.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

OutputBuffer::OutputBuffer(int fd, std::size_t nCapacity)
    : m_fd(fd), m_nCapacity(nCapacity), m_data(new char[nCapacity]) {}

void OutputBuffer::AppendLong(std::string_view text) {
    // Flushing first keeps the output in order, even when the piece then bypasses the buffer.
    Flush();
    // A piece larger than the whole buffer (a huge passed-through cell) goes out as is.
    if (text.size() > m_nCapacity) {
        WriteOut(text.data(), text.size());
        return;
    }
    std::memcpy(m_data.get() + m_nUsed, text.data(), text.size());
    m_nUsed += text.size();
}

void OutputBuffer::AppendInt(int nValue) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, nValue);
    Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool OutputBuffer::Flush() {
    WriteOut(m_data.get(), m_nUsed);
    // Emptied even after a failure, so that later appends still find room.
    m_nUsed = 0;
    return m_nError == 0;
}

void OutputBuffer::WriteOut(const char* data, std::size_t nSize) {
    while (nSize > 0 && m_nError == 0) {
        const ssize_t nWritten = write(m_fd, data, nSize);
        if (nWritten < 0) {
            if (errno != EINTR)
                m_nError = errno;
            continue;
        }
        data += nWritten;
        nSize -= static_cast<std::size_t>(nWritten);
    }
}

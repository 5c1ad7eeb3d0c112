/*
 * The in-memory ends of the byte interfaces: reading uses up a view piece by piece, writing
 * appends to a string, and neither sets why.
 */
#include "files/byte_io.h"

#include <algorithm>
#include <cstring>

std::optional<std::size_t> TextSource::Read(std::span<char> into, std::string& /*why*/) {
    const std::size_t nCopied = std::min(m_text.size(), into.size());
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (nCopied > 0)
        std::memcpy(into.data(), m_text.data(), nCopied);
    m_text.remove_prefix(nCopied);
    return nCopied;
}

bool StringSink::Write(std::string_view bytes, std::string& /*why*/) {
    m_text.append(bytes);
    return true;
}

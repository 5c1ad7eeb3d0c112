/*
 * Converts in two passes each way: the first call, given no buffer, only measures, and the second
 * fills a string of that size.
 */
#include "win32/wide_text.h"

#include "win32/windows_api.h"

std::wstring Widened(std::string_view text) {
    // Both API functions treat a length of 0 as an error, so empty text returns early here and in
    // Narrowed.
    if (text.empty())
        return {};
    const int nSize = static_cast<int>(text.size());
    const int nWide = MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, nullptr, 0);
    // The length was passed explicitly, so nWide counts no terminator.
    std::wstring wide(static_cast<std::size_t>(nWide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, wide.data(), nWide);
    return wide;
}

std::string Narrowed(std::wstring_view text) {
    if (text.empty())
        return {};
    const int nSize = static_cast<int>(text.size());
    const int nBytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), nSize, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), nSize, bytes.data(), nBytes, nullptr, nullptr);
    return bytes;
}

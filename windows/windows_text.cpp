/*
 * Each function here asks Windows twice, first with no buffer to learn the size and then to fill a
 * string of that size, and the language names pass through Narrowed to leave as UTF-8.
 */
#include "windows/windows_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

std::wstring Widened(std::string_view text) {
    // Windows counts a zero length as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int nSize = static_cast<int>(text.size());
    const int nWide = MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(nWide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, wide.data(), nWide);
    return wide;
}

std::string Narrowed(std::wstring_view text) {
    if (text.empty())
        return {};
    const int nSize = static_cast<int>(text.size());
    // As the length is passed explicitly, nBytes counts no terminating NUL: L"é" gives 2.
    const int nBytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), nSize, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), nSize, bytes.data(), nBytes, nullptr, nullptr);
    return bytes;
}

std::vector<std::string> DisplayLanguages() {
    ULONG nLanguages = 0, nSize = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &nLanguages, nullptr, &nSize) || nSize == 0)
        return {};
    // The size counts UTF-16 units with the NULs: "de-DE" and "en-US" take 6 + 6 + 1 = 13.
    std::wstring list(nSize, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &nLanguages, list.data(), &nSize))
        return {};
    // The names follow one another, each ended by a NUL, the list by one more.
    std::vector<std::string> languages;
    // With those two names nStart goes 0, 6, 12, and the NUL at 12 ends the loop.
    for (std::size_t nStart = 0; nStart < list.size() && list[nStart] != L'\0';) {
        const std::size_t nEnd = list.find(L'\0', nStart);
        languages.push_back(Narrowed(std::wstring_view(list).substr(nStart, nEnd - nStart)));
        nStart = nEnd + 1;
    }
    return languages;
}

#include <string>
#include <vector>

#include "app/varnelle_app.h"
#include "translation/translate.h"
#include "win32/wide_text.h"
#include "win32/windows_api.h"

namespace {

// The player's languages as Windows lists them ("de-DE", then the ones after it).
std::vector<std::string> PreferredLanguages() {
    ULONG nLanguages = 0, nSize = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &nLanguages, nullptr, &nSize) || nSize == 0)
        return {};
    std::wstring list(nSize, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &nLanguages, list.data(), &nSize))
        return {};
    std::vector<std::string> languages;
    for (std::size_t nStart = 0; nStart < list.size() && list[nStart] != L'\0';) {
        const std::size_t nEnd = list.find(L'\0', nStart);
        languages.push_back(Narrowed(list.substr(nStart, nEnd - nStart)));
        nStart = nEnd + 1;
    }
    return languages;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ChooseLanguage(PreferredLanguages());
    theApp.InitInstance();
    return 0;
}

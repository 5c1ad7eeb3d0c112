/*
 * Hands DisplayLanguages to ChooseLanguage before InitInstance, so the application starts with its
 * language already chosen.
 */
#include "app/varnelle_app.h"
#include "translation/translate.h"
#include "win32/windows_api.h"
#include "windows/windows_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ChooseLanguage(DisplayLanguages());
    theApp.InitInstance();
    return 0;
}

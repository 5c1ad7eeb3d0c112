// The calculator's start-up on Windows, to its main window shown and painted.
#include "app/varnelle_app.h"
#include "bench/win32/quit_at_first_paint.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    QuitAtFirstPaint();
    theApp.InitInstance();
    return 0;
}

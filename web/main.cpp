#include "app/varnelle_app.h"

// The page runs the program as the desktop does: the main window, modally, for as long
// as the page is open.
int main() {
    theApp.InitInstance();
    return 0;
}

// Starts as the program does, with the main window built from its template, and ends as
// soon as that window has been painted once.
#include <QApplication>

#include "app/varnelle_app.h"
#include "bench/quit_at_first_show.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("varnelle"));
    CQuitAtFirstShow quit(app);
    theApp.InitInstance();
    return 0;
}

/*
 * Brings up Qt, then the player's language, then the program itself.
 */
#include <QApplication>

#include "app/varnelle_app.h"
#include "qt/players_language.h"
#include "qt/start_up.h"

int main(int argc, char* argv[]) {
    // Reads argv before QApplication removes the options it recognises, such as -platform.
    BeginStartUp(argc, argv);
    QApplication app(argc, argv);
    EndStartUp();
    UsePlayersLanguage();
    QApplication::setDesktopFileName(QStringLiteral("org.varnelle.Varnelle"));
    theApp.InitInstance();
    return 0;
}

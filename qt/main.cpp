#include <QApplication>

#include "app/varnelle_app.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.varnelle.Varnelle"));
    theApp.InitInstance();
    return 0;
}

/*
 * Sets up the Qt application, reads an optional file argument, then shows one planner window and
 * runs the event loop.
 */
#include <QApplication>
#include <QCommandLineParser>

#include "planner/planner_words.h"
#include "planner_qt/planner_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnelle-empire"));
    QApplication::setApplicationDisplayName(QObject::tr("Varnelle Empire Planner"));
    // PlannerWindow's default-constructed QSettings finds its store by this and the application
    // name, so both are set before the window exists.
    QApplication::setOrganizationName(QStringLiteral("Varnelle"));
    QApplication::setApplicationVersion(QStringLiteral(VARNELLE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.varnelle.Varnelle.Empire"));
    // The core's words go through Qt's translations, like the window's own.
    SetWordsTranslator([](const char* words) {
        return QCoreApplication::translate("Planner", words).toStdString();
    });

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QObject::tr("Plans an empire's cities and their corruption on the map."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QObject::tr("An empire file to open."),
                                 QStringLiteral("[FILE]"));
    // Ends the process here for --help, --version or an unknown option, before a window is built.
    parser.process(app);

    PlannerWindow window;
    window.show();
    // Arguments past the first are ignored; a refused file leaves the new empire on screen.
    if (!parser.positionalArguments().isEmpty())
        window.OpenFile(parser.positionalArguments().constFirst());
    return QApplication::exec();
}

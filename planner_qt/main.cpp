/*
 * Sets up the application, reads the command line, shows the planner's window and runs the event
 * loop, whose result is the exit code.
 */
#include <QApplication>
#include <QCommandLineParser>

#include "planner/window_words.h"
#include "planner_qt/planner_window.h"
#include "qt/players_language.h"
#include "qt/qt_text.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    UsePlayersLanguage();
    // The application and organization names must be set before the window is made: its
    // constructor reads QSettings, which finds its store by them.
    QApplication::setApplicationName(QStringLiteral("varnelle-empire"));
    QApplication::setApplicationDisplayName(ToQString(WindowText(WindowWord::ProgramName)));
    QApplication::setOrganizationName(QStringLiteral("Varnelle"));
    QApplication::setApplicationVersion(QStringLiteral(VARNELLE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.varnelle.Varnelle.Empire"));

    QCommandLineParser parser;
    parser.setApplicationDescription(ToQString(WindowText(WindowWord::ProgramDescription)));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 ToQString(WindowText(WindowWord::FileArgument)),
                                 QStringLiteral("[FILE]"));
    // Ends the program here for help, version or an unknown option, before a window is made.
    parser.process(app);

    PlannerWindow window;
    window.show();
    // Further files are ignored.
    if (!parser.positionalArguments().isEmpty())
        window.OpenFile(parser.positionalArguments().constFirst());
    return QApplication::exec();
}

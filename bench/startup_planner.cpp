// Starts as varnelle-empire does, with the planner window and its new empire, and ends as
// soon as the window has been painted once.
#include <QApplication>

#include "bench/quit_at_first_show.h"
#include "planner_qt/planner_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnelle-empire-startup"));
    CQuitAtFirstShow quit(app);
    PlannerWindow window;
    window.show();
    return QApplication::exec();
}

#include "qt/start_up.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Qt's message handler is process-wide, and so is what it needs to know: the program's
// name and options, and the messages held back so far.
struct StartUp {
    bool bActive = false;
    std::string program = "varnelle";
    std::string platformOption; // -platform NAME
    std::string displayOption;  // -display NAME
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};
StartUp g_startUp;

std::string Environment(const char* pName) {
    const char* pValue = std::getenv(pName);
    return pValue != nullptr ? pValue : "";
}

// Why the window system of a platform plugin that Qt found could not start.
std::string CannotOpen(const std::string& platform) {
    if (platform == "xcb") {
        std::string display = g_startUp.displayOption;
        if (display.empty())
            display = Environment("DISPLAY");
        if (display.empty())
            return "DISPLAY is not set";
        return "cannot open the X display \"" + display + "\"";
    }
    if (platform.rfind("wayland", 0) == 0) {
        std::string display = Environment("WAYLAND_DISPLAY");
        return "cannot open the Wayland display \"" + (display.empty() ? "wayland-0" : display) +
               "\"";
    }
    return "cannot open a display with the window system \"" + platform + "\"";
}

// The platform asked for, or empty for Qt's default; and where that name comes from.
std::string Requested() {
    return !g_startUp.platformOption.empty() ? g_startUp.platformOption
                                             : Environment("QT_QPA_PLATFORM");
}
std::string ChosenBy() {
    if (!g_startUp.platformOption.empty())
        return " (chosen by -platform)";
    return Requested().empty() ? "" : " (chosen by QT_QPA_PLATFORM)";
}

// What could not be opened, from the names that Qt's platform messages quote, each with
// whether Qt found its plugin; or, where a plugin that started gave up, in its words.
std::string Explanation(const QString& fatal) {
    std::string explanation;
    for (const HeldMessage& message : g_startUp.held) {
        if (message.category != "qt.qpa.plugin")
            continue;
        const qsizetype nOpen = message.text.indexOf(QLatin1Char('"'));
        const qsizetype nClose = message.text.indexOf(QLatin1Char('"'), nOpen + 1);
        if (nOpen < 0 || nClose < 0)
            continue;
        const std::string platform = message.text.mid(nOpen + 1, nClose - nOpen - 1).toStdString();
        if (!explanation.empty())
            explanation += "; ";
        if (message.text.contains(QLatin1String("Could not find"))) {
            explanation += "there is no window system \"" + platform + "\"" + ChosenBy();
            const QString kAvailable = QStringLiteral("Available platform plugins are: ");
            const qsizetype nList = fatal.indexOf(kAvailable);
            if (nList >= 0) {
                QString list = fatal.mid(nList + kAvailable.size()).trimmed();
                if (list.endsWith(QLatin1Char('.')))
                    list.chop(1);
                explanation += ", only " + list.toStdString();
            }
        } else {
            explanation += CannotOpen(platform);
        }
    }
    if (!explanation.empty())
        return explanation;
    const std::string requested = Requested();
    return "cannot start the window system" +
           (requested.empty() ? "" : " \"" + requested + "\"" + ChosenBy()) + ": " +
           fatal.trimmed().toStdString();
}

void Replay() {
    for (const HeldMessage& message : g_startUp.held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    g_startUp.held.clear();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_startUp.held.push_back({type, context.category != nullptr ? context.category : "", text});
        return;
    }
    // A fatal message while the application is being made means that it has no display.
    // What Qt said on the way is told in the line below, in the player's terms.
    const std::string line =
        g_startUp.program + ": no display could be opened: " + Explanation(text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing of Qt's half-made application may run on the way out: no exit handlers, no
    // destructors.
    std::_Exit(1);
}

} // namespace

void BeginStartUp(int argc, char* argv[]) {
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        const std::string path = argv[0];
        g_startUp.program = path.substr(path.find_last_of('/') + 1);
    }
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-platform" || option == "--platform")
            g_startUp.platformOption = argv[i + 1];
        else if (option == "-display" || option == "--display")
            g_startUp.displayOption = argv[i + 1];
    }
    g_startUp.bActive = true;
    g_startUp.previous = qInstallMessageHandler(HoldMessage);
}

void EndStartUp() {
    if (!g_startUp.bActive)
        return;
    g_startUp.bActive = false;
    qInstallMessageHandler(g_startUp.previous);
    Replay();
}

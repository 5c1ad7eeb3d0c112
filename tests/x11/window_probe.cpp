// A helper for the tests that drive the installed program from outside its process, on the
// same X server:
//   window_probe size               the main window's size in pixels, as its template and
//                                   the desktop's font give it ("WIDTH HEIGHT")
//   window_probe grab WID FILE      saves a picture of the window WID as PNG
//   window_probe differ A B X Y W H exits 0 when the pictures A and B differ inside the
//                                   rectangle, 1 when they match there
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "res/varnelle_dialog.h"

namespace {

QSize TemplateSize() {
    const DialogTemplate& dialog = kVarnelleDialog;
    const QString family = QString::fromUtf8(dialog.fontFamily.data(),
                                             static_cast<qsizetype>(dialog.fontFamily.size()));
    const QFont font =
        QFontDatabase::hasFamily(family) ? QFont(family, dialog.nPointSize) : QApplication::font();
    const QFontMetrics fm(font);
    const int nBaseX = (fm.horizontalAdvance(QStringLiteral(
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                            26 +
                        1) /
                       2;
    return {dialog.cx * nBaseX / 4, dialog.cy * fm.height() / 8};
}

int Differ(const QStringList& args) {
    const QImage first(args[2]), second(args[3]);
    const QRect area(args[4].toInt(), args[5].toInt(), args[6].toInt(), args[7].toInt());
    if (first.isNull() || second.isNull() || !first.rect().contains(area) ||
        !second.rect().contains(area)) {
        std::fprintf(stderr, "window_probe: cannot compare those pictures there\n");
        return 2;
    }
    return first.copy(area) == second.copy(area) ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 2 && args[1] == QStringLiteral("size")) {
        const QSize size = TemplateSize();
        std::printf("%d %d\n", size.width(), size.height());
        return 0;
    }
    if (args.size() == 4 && args[1] == QStringLiteral("grab")) {
        const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(args[2].toULongLong());
        return !picture.isNull() && picture.save(args[3], "PNG") ? 0 : 1;
    }
    if (args.size() == 8 && args[1] == QStringLiteral("differ"))
        return Differ(args);
    std::fprintf(stderr, "usage: window_probe size | grab WID FILE | differ A B X Y W H\n");
    return 2;
}

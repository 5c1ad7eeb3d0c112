/*
 * Builds one icon from pixmaps of both sizes, so a QGuiApplication must already exist.
 */
#include "qt/program_icon.h"

#include <QPixmap>

#include "res/globe_icon.h"
#include "res/resource.h"

QIcon LoadProgramIcon(int nIconId) {
    QIcon icon;
    if (nIconId == IDR_MAINFRAME) {
        icon.addPixmap(QPixmap(kGlobeIcon16));
        icon.addPixmap(QPixmap(kGlobeIcon32));
    }
    return icon;
}

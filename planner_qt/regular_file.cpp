#include "planner_qt/regular_file.h"

#include <QFileInfo>

#include "planner/planner_text.h"
#include "qt/qt_text.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString NotOrdinary() {
    return ToQString(planner::NotAnOrdinaryFileText());
}

} // namespace

bool OpenOrdinaryFile(QFile& file, QString& why) {
    const QString path = file.fileName();
    // A resource (the sample) is Qt's own, in memory.
    if (path.startsWith(QLatin1Char(':'))) {
        if (file.open(QIODevice::ReadOnly))
            return true;
        why = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    // Opened without waiting for a pipe's writer, then asked what it is: what is read is what
    // was checked, whatever takes the path's place meanwhile.
    const int nFile =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (nFile < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(nFile, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = NotOrdinary();
        ::close(nFile);
        return false;
    }
    if (!file.open(nFile, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
        ::close(nFile);
        return false;
    }
    return true;
#else
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        why = NotOrdinary();
        return false;
    }
    if (file.open(QIODevice::ReadOnly))
        return true;
    why = file.errorString();
    return false;
#endif
}

bool MayWriteFileAt(const QString& path, QString& why) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        why = NotOrdinary();
        return false;
    }
    return true;
}

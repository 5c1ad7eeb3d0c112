#include "planner_qt/disk_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstddef>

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

bool ReadAtMost(QFile& file, qint64 nMax, QByteArray& bytes, QString& why) {
    constexpr qint64 kChunk = qint64{1} << 20;
    bytes.clear();
    while (bytes.size() <= nMax) {
        const qsizetype nHad = bytes.size();
        const qint64 nWanted = std::min(kChunk, nMax + 1 - nHad);
        bytes.resize(nHad + nWanted);
        const qint64 nRead = file.read(bytes.data() + nHad, nWanted);
        bytes.resize(nHad + std::max<qint64>(nRead, 0));
        if (nRead < 0) {
            why = file.errorString();
            return false;
        }
        if (nRead == 0)
            break;
    }
    return true;
}

// Writes the whole file or leaves it as it was: QSaveFile replaces it only once every byte is
// written. Unbuffered, so that a disk that takes no more says so to the write here; a buffered
// QSaveFile meets it only at commit, where it lets a short file replace the old one. A write
// cut short gives no reason; the next one, of the rest, fails and gives the system's.
bool SaveWholeFile(const QString& path, std::string_view bytes, QString& why) {
    if (!MayWriteFileAt(path, why))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    for (std::size_t nDone = 0; nDone < bytes.size();) {
        const qint64 nWritten =
            file.write(bytes.data() + nDone, static_cast<qint64>(bytes.size() - nDone));
        if (nWritten <= 0) {
            // Uncommitted, the temporary file goes with the object; the first error is kept.
            why = file.errorString();
            return false;
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <string_view>

// The planner's files on disk, read and written whole. Only ordinary files are opened or
// replaced. A pipe with no writer would hold the window
// in open() for good, a device may never end, and replacing a device node with a file (the
// way a save replaces a file) would take the device away.

// Opens the file's path to read where it is an ordinary file, or one of Qt's resources;
// anything else is refused at once, without waiting on it. False, with the reason, where it
// is not opened.
bool OpenOrdinaryFile(QFile& file, QString& why);

// Whether a file may be written at the path: nothing is there yet, or an ordinary file (a
// link to one being followed to it). False, with the reason, where something else is there.
bool MayWriteFileAt(const QString& path, QString& why);

// The file's bytes, up to one past nMax: a device or a pipe has no size to check beforehand,
// and may never end. False, with the reason, when the file cannot be read.
bool ReadAtMost(QFile& file, qint64 nMax, QByteArray& bytes, QString& why);

// Writes the whole file or leaves it as it was (see MayWriteFileAt for where it writes).
// False, with the reason, when it is not written.
bool SaveWholeFile(const QString& path, std::string_view bytes, QString& why);

#pragma once

#include <QFile>
#include <QString>

// Only ordinary files are opened or replaced. A pipe with no writer would hold the window
// in open() for good, a device may never end, and replacing a device node with a file (the
// way a save replaces a file) would take the device away.

// Opens the file's path to read where it is an ordinary file, or one of Qt's resources;
// anything else is refused at once, without waiting on it. False, with the reason, where it
// is not opened.
bool OpenOrdinaryFile(QFile& file, QString& why);

// Whether a file may be written at the path: nothing is there yet, or an ordinary file (a
// link to one being followed to it). False, with the reason, where something else is there.
bool MayWriteFileAt(const QString& path, QString& why);

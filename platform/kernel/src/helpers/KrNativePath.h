// File names as the operating system takes them.
#pragma once

#include <kernel/KrString.h>

#include <QByteArray>
#include <QFile>

inline QByteArray krNativePath(const CKrString& path) { return QFile::encodeName(path.toQString()); }

// Reading and writing the file locations of the current profile through
// member pointers of the host's file-locations object. The profile is looked
// up at each call, so that a profile switch (or a deleted profile) is
// followed, never reached through a stale pointer.
#pragma once

#include <QList>
#include <QString>

#include <kernel/KrString.h>
#include <kernel/KrSystemFiles.h>

#include <vector>

namespace omFileLocations
{
using TextGetter = CKrString (CKrSystemFiles::*)() const;
using TextSetter = void (CKrSystemFiles::*)(const CKrString&);
using ListGetter = std::vector<CKrString> (CKrSystemFiles::*)() const;
using ListSetter = void (CKrSystemFiles::*)(const std::vector<CKrString>&);

// 0 for a null out-parameter or without file locations, else 1.
int getText(TextGetter getter, QString* out);
int setText(TextSetter setter, const QString& value);
// Appends a new QString per folder (the caller owns them); the list is not emptied.
int getList(ListGetter getter, QList<QString*>* out);
// Null entries are skipped; the host's list is replaced.
int setList(ListSetter setter, const QList<QString*>& value);
// The first of the drawing folders; 0 when the list is empty.
int defaultDrawingFolder(QString* out);
}

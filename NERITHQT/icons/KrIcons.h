// The program's icons: a resource of SVG images below ":/images/icons/" (the
// icons of commands), ":/images/small_icons/" (the same drawings as small
// icons), ":/images/plot/" and ":/images/shared/" (the print preview's).
#pragma once

#include <QIcon>
#include <QString>

// Registers the icon resource; safe to call any number of times.
void KrInitIcons();

// The icon of a file: an SVG image as a scalable icon that is drawn anew at
// every size asked for, any other image as one picture; null for a missing
// or unreadable file.
QIcon KrIconFromFile(const QString& path);

// The framework's icon of an image file, each picture decoded when made. A
// missing file gives a copy of the framework's icon of a missing file, made
// once for each suffix, where the framework would try the name with every
// image suffix each time (widgets keep room for that icon's empty picture).
QIcon KrPlainIconFromFile(const QString& path);

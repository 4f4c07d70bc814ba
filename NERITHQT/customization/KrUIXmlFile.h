// Reading and writing the customisation's XML files.
#pragma once

#include "files/KrXmlLimits.h"

#include <QDomDocument>
#include <QString>

struct CKrXmlParseError
{
  QString message;
  int line = 0;
  int column = 0;
};

// Limits of the customisation readers: those of files/KrXmlLimits.h (no
// document type, elements at most kKrMaxXmlDepth deep: the readers, the item
// trees and the live menus walk them by their depth) and these.
// Sub-menus nested in one menu, by an import (menu sources, CUI references).
constexpr int kKrMaxMenuDepth = 128;
// The inflated size of the customisation files of one archive.
constexpr qint64 kKrMaxArchiveInflated = 64 * 1024 * 1024;

// Parses a file with namespace processing; false when it cannot be read or
// parsed, or goes beyond the limits above.
bool KrReadXmlFile(const QString& path, QDomDocument& document, CKrXmlParseError* error = nullptr);
// The same for a text held in memory.
bool KrParseXml(const QByteArray& text, QDomDocument& document, CKrXmlParseError* error = nullptr);
// A document with the XML declaration and, when asked, the warning comments.
QDomDocument KrNewXmlDocument(bool withWarning);
// Writes UTF-8 indented by 4 (the indentation stops growing some levels
// down, so that the size stays in proportion to the content) through a save file in the target's folder
// (made when missing): the target is replaced only by a file written in
// full, and false is answered when it could not be.
bool KrWriteXmlFile(const QString& path, const QDomDocument& document);
// True for an existing file that only its owner and the administrator can
// change: the file (after links), and every folder above it, belong to the
// administrator or the running user and cannot be written by their group or
// by others (a folder with the sticky bit may be).
bool KrIsProtectedFile(const QString& path);

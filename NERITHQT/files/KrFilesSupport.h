// Small helpers shared by the file-location sources.
#pragma once

#include <kernel/KrString.h>

#include <QString>

class CKrHostAppServices;
class CKrProfileManager;

namespace KrFiles
{
// Through the hub; null without one (in tests and before the kit runs).
CKrHostAppServices* hostAppServices();
CKrProfileManager* profileManager();

QString native(const QString& path);
CKrString native(const CKrString& path);
// The parts joined and cleaned as a whole.
QString clean(const QString& path);
// The folder of the executable.
QString applicationDir();
// Trailing '\' and '/' removed and one native separator appended; empty stays
// empty, and so does a value of separators only.
CKrString folderValue(const CKrString& value);
bool isFolder(const QString& path);
bool isFolder(const CKrString& path);
bool isFile(const CKrString& path);
// The language folder text of an id followed by one separator; null means
// the current LANGUAGE, 0 the system's language.
CKrString languageFolder(const int* languageId);
// A single folder name: not empty, no separator, not "." or "..".
bool isPlainName(const QString& name);
}

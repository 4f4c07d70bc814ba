// Small helpers shared by the interface's file, environment, drawing,
// profile, graphics and snap functions.
#pragma once

#include "zptcore/KrAPIImpl.h"

#include <kernel/KrString.h>

#include <QString>

class CKrHostAppServices;
class CKrProfile;
class CKrSystemFiles;

namespace KrAPIToolkit
{
// The current and the fixed profile of the hub; null without one.
CKrProfile* CurrentProfile();
CKrProfile* FixedProfile();
CKrSystemFiles* CurrentSystemFiles();
CKrHostAppServices* HostServices();

// Copies text and its terminator when both fit in size characters; false
// (buffer untouched) otherwise.
bool CopyWhole(const CKrString& text, wchar_t* buffer, int size);
bool CopyWhole(const std::string& text, char* buffer, int size);
// Copies at most size - 1 characters and the terminator.
void CopyCut(const CKrString& text, wchar_t* buffer, int size);
void CopyCut(const std::string& text, char* buffer, int size);

QString ToQ(const wchar_t* text);
// A char argument as a kernel string (null stays null through the flag).
inline CKrString FromA(const char* text) { return CKrString::from_ansi_str(text ? text : ""); }

// A wide list element of type 5005 holding a copy of the text; null when
// memory runs out.
zpt_resbufW* NewText(CKrAPIImpl& api, const CKrString& text);
// Appends a chain behind the last element of *list (a null *list takes it).
void Append(zpt_resbufW** list, zpt_resbufW* chain);

// Points of the current coordinate system of the drawing and the world.
OdGePoint3d UserToWorld(OdDbDatabase* database, const OdGePoint3d& point);
OdGePoint3d WorldToUser(OdDbDatabase* database, const OdGePoint3d& point);
} // namespace KrAPIToolkit

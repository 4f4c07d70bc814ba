// What a C add-in library exports for the LISP engine that loads it (xload,
// autoload, zpt_xload): one entry point, called with a message and the
// document's interface object. At the load message the library registers
// its LISP functions (zpt_register_funcW); it answers kKrResultNormal to stay loaded.
// It may also export notification functions (code, value or null).
#pragma once

class CKrAPI;

extern "C" {
typedef int (*zpt_app_entry_func)(int message, CKrAPI* api);
}

// The exported names.
inline constexpr const char* kZptAppEntryName = "zptAppEntry";
inline constexpr const char* kZptAppNotifyAName = "zptAppNotifyA";
inline constexpr const char* kZptAppNotifyWName = "zptAppNotifyW";

// The messages of the entry point.
enum ZptAppMessage : int
{
  kZptAppLoad = 1,
  kZptAppUnload = 2
};

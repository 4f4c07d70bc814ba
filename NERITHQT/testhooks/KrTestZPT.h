// The LISP functions of the test hooks. Each reads its arguments from the
// interface object of the current test context's document and answers 5100,
// or -5001 after printing its error (nothing printed without a context).
#pragma once

#include <kernel/KrAPI.h>
#include <kernel/KrString.h>

#include <QString>

class IKrTestContext;

namespace KrTestZPT
{
int Statistics();
int ReportTestStatus();
int ComparePictures();
int GetSourceFolder();
int GetDestinationFolder();

int CountersStatistics(const zpt_resbufW* arguments);
int GSStatistics(const zpt_resbufW* arguments);

IKrTestContext* GetCurrentTestContext();
CKrAPI* GetCurrentTestZPT();
// Prints the text as it stands (never as a format), answers nil and -5001.
int errorWithMsg(const CKrString& text);

// A string argument, and its text.
inline bool isString(const zpt_resbufW* item) { return item && item->type == 5005 && item->value.rvString; }
inline QString text(const zpt_resbufW* item) { return QString::fromWCharArray(item->value.rvString); }
}  // namespace KrTestZPT

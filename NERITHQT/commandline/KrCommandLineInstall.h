// Start-up and shut-down of command processing: the command entry, the
// per-document histories and script engines, the first execution context and
// the application event filter.
#pragma once

#include <kernel/KrString.h>

#include <kit/ResBuf.h>

#include <functional>

class CKrDocument;
class CKrEventFilter;
class QCoreApplication;

// What the application hands command processing; each may be empty.
struct CKrCommandLineConnections
{
  // Takes the oldest posted expression of the application, or null.
  std::function<OdResBufPtr()> takePostedExpression;
  std::function<void(CKrDocument*)> executeDocumentStartup;
  std::function<void(CKrDocument*, const CKrString&, const CKrString&)> recordException;
};

// Once the kit is up; filter is installed on the application.
void KrInstallCommandLine(CKrEventFilter& filter, QCoreApplication* application,
                          const CKrCommandLineConnections& connections);
// Before the kit goes down: the direct entry comes back, the records of the
// commands that ran are deleted.
void KrUninstallCommandLine(CKrEventFilter& filter);

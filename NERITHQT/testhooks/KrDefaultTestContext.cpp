/*
 * Serves tests from the active document and writes each result to the command line as a coloured
 * line. The destination folder is fixed at construction, while the source folder is refreshed from
 * the drawing on each request.
 */
#include "testhooks/KrDefaultTestContext.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSystemServices.h>

#include <QDir>

CKrDefaultTestContext::CKrDefaultTestContext()
    : m_sourceFolder(QStringLiteral(".")), m_destinationFolder(QDir::tempPath())
{
}

CKrDocument* CKrDefaultTestContext::GetKrDocument() const { return ACTIVE_DOCUMENT(); }

// The line is markup: the message is escaped so that it shows as it stands.
void CKrDefaultTestContext::ReportStatus(bool success, const CKrString& message, const CKrString&, unsigned long)
{
  const QString line = success ? QStringLiteral("<p style=\"color:#009900\">SUCCESS: %1</p>")
                               : QStringLiteral("<p style=\"color:#990000;font-weight:bold\">FAILURE: %1</p>");
  if (CKrSystemServices* services = GetKrSystemServices())
    services->WriteLine(CKrString(line.arg(message.toQString().toHtmlEscaped())), GetKrDocument());
}

const CKrString& CKrDefaultTestContext::GetSourceFolder() const
{
  // The result is a reference, so the value has to live in a member, mutable because the method is
  // const. Until a drawing has been seen it is ".".
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (document && !document->GetKrDatabase().isNull())
    m_sourceFolder = CKrString(document->GetKrDatabase()->getDWGPREFIX());
  return m_sourceFolder;
}

const CKrString& CKrDefaultTestContext::GetDestinationFolder() const { return m_destinationFolder; }

// The hub's output and questions to the user: command-line output, message
// boxes, file dialogs, help, the drawing password and the audit report.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <kit/OdCodePage.h>

#include <functional>
#include <vector>

class CKrDocument;
class CKrMainFrame;
class CKrSystemServices;
class OdDbAuditInfo;

class CKrOutputService
{
public:
  // hub: the services the audit report writes through; mainFrame: the main
  // window of the moment, or null.
  CKrOutputService(CKrSystemServices& hub, std::function<CKrMainFrame*()> mainFrame);

  void Write(const CKrString& text, CKrDocument* document);
  void WriteLine(const CKrString& text, CKrDocument* document);
  // Command-line output exactly as given: to the main window's command
  // window, else to the installed command-line writer; nothing without a document.
  void ExactWrite(const CKrString& text, CKrDocument* document);
  void ExactWriteLine(const CKrString& text, CKrDocument* document);

  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags);
  int FileDialog(CKrUserIO::_FileNameRetVal* retVal, CKrString* result, int parentWindow,
                 CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                 const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                 CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage);
  int FileDialog(CKrUserIO::_FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow,
                 CKrUserIO::_FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                 const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                 CKrUserIO::_FileNameFlags flags, OdCodePageId** codePage);
  void Help(const CKrString& topic);

  bool GetPassword(const CKrString& drawingName, bool isXref, CKrString& password);
  void AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text);

private:
  CKrSystemServices& m_hub;
  std::function<CKrMainFrame*()> m_mainFrame;
};

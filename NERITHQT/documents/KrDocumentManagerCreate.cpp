// New and open, in two passes around the start-up command: the first pass
// makes and numbers the document and sends the command to it, the second
// (called back by the command) gives the document its drawing.
#include "documents/KrDocumentManagerImpl.h"

#include "files/KrDrawingFormat.h"
#include "documents/KrDrawingRecovery.h"
#include "documents/KrMissingReferences.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/DbDate.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
// Both passes meet in this command. NewDocument and OpenDocument send it with a list of values,
// and it calls them back with a second-pass request, which leads to AttachNewDrawing or
// AttachOpenedDrawing. RunStartup judges the outcome by the command's result.
const wchar_t* const kStartupCommand = L"._DOCINIT";

// ZPT notification codes of the document manager.
enum { kZptNewDrawing = 1, kZptOpening = 2, kZptOpened = 3 };

CKrSystemServices* hub() { return GetKrSystemServices(); }

// Does nothing when no add-in interface object can be reached, so callers need no check of their
// own.
void notifyAddIns(int code, const CKrString& fileName)
{
  if (CKrAPI* api = KRAPI())
    api->zpti_notify(code, fileName.c_str());
}

// A plain value or the address of a request.
struct Request
{
  // The defaults stand for a plain value's missing parts: no document and number -1.
  OdInt32 kind = 0;
  OdInt32 flags = 0;
  CKrDocument* document = nullptr;
  OdInt32 number = -1;
  OdInt32 extra = 0;
};

// The whole value is compared: the address of a request never passes for a plain value.
Request readRequest(OdUInt64 mode, OdUInt64 plainLimit)
{
  Request request;
  // A value below the limit is both kind and flags. With the limit 4 of OpenDocument, mode 3 gives
  // kind 3 and flags 3, while NewDocument takes only 0 and 1 as plain.
  if (mode < plainLimit)
  {
    request.kind = request.flags = static_cast<OdInt32>(mode);
    return request;
  }
  // From here on the value is an address, so the caller's request must stay alive for this call.
  // Its fields are copied and the address is not kept.
  const auto* given = reinterpret_cast<const CKrDocumentRequest*>(static_cast<uintptr_t>(mode));
  request.kind = given->m_kind;
  request.flags = given->m_flags;
  request.document = given->m_pDocument;
  request.number = given->m_number;
  request.extra = given->m_extra;
  return request;
}

// Builds the linked result buffers that a command takes as input. Calls can be strung together,
// and end() closes the list and hands it over, so it comes last and once.
class ValueList
{
public:
  ValueList& text(const OdString& value) { return add(OdResBuf::newRb(OdResBuf::kRtString, value)); }
  ValueList& int16(int value)
  {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtInt16);
    rb->setInt16(static_cast<OdInt16>(value));
    return add(rb);
  }
  ValueList& int32(int value)
  {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtInt32);
    rb->setInt32(value);
    return add(rb);
  }
  // Each value is copied, since linking the original into this list would change the next pointer
  // of the chain it came from. The copy stops at the first kRtNone, because end() adds this list's
  // own terminator.
  ValueList& chain(const OdResBufPtr& values)
  {
    for (OdResBufPtr value = values; !value.isNull() && value->restype() != OdResBuf::kRtNone; value = value->next())
    {
      OdResBufPtr copy = OdResBuf::newRb(value->restype());
      copy->copyFrom(value.get());
      // The copied value may carry a link to the source's next one; add() sets the link anew when
      // another value follows.
      copy->setNext(nullptr);
      add(copy);
    }
    return *this;
  }
  bool empty() const { return m_first.isNull(); }
  // An empty list yields the terminator alone, so a caller that wants to send nothing must ask
  // empty() first.
  OdResBufPtr end()
  {
    add(OdResBuf::newRb(OdResBuf::kRtNone));
    return m_first;
  }

private:
  ValueList& add(const OdResBufPtr& value)
  {
    if (m_last.isNull())
      m_first = value;
    else
      m_last->setNext(value.get());
    m_last = value;
    return *this;
  }
  OdResBufPtr m_first, m_last;
};

// Number -1 tells the start-up command that there is no previous document.
int numberOf(CKrDocument* document) { return document ? int(document->GetKrNumber()) : -1; }

// A missing result counts as an error; only kRtNorm and kRtNone are successes.
bool succeeded(const OdResBufPtr& result)
{
  const int type = result.isNull() ? OdResBuf::kRtError : result->restype();
  return type == OdResBuf::kRtNorm || type == OdResBuf::kRtNone;
}

QString tr(const char* text) { return QCoreApplication::translate("CKrDocumentManagerImpl", text); }


// The parser whose input is still running: the one handling a top-level
// token, else the one feeding the previous document's prompt.
CKrExpressionParser* runningParser(CKrDocument* previous)
{
  // The parser of a top-level token goes first, as it is found without any previous document.
  if (CKrExpressionParser* parser = CKrExpressionParser::GetStaticExpressionParser())
    return parser;
  CKrUserIO* io = previous ? previous->GetKrUserIO() : nullptr;
  return io ? io->GetParameterParser() : nullptr;
}

// A missing document or a document without an engine counts as no running script.
bool scriptRunsIn(CKrDocument* document)
{
  CKrScriptEngine* engine = document ? document->GetKrScriptEngine() : nullptr;
  return engine && engine->IsActive();
}

// A script or macro that opens a drawing goes on in it: the rest of its
// input runs after the start-up. True when that input is a running script.
bool handOverPendingInput(ValueList& values, CKrDocument* previous)
{
  CKrExpressionParser* parser = runningParser(previous);
  if (!parser)
    return false;
  // The copy must come before ClearBuffer. Clearing then keeps the old parser from running the
  // same input a second time in the previous document.
  values.chain(parser->GetBuffer());
  parser->ClearBuffer();
  parser->SetHiddenCommandAllowed(true);
  return scriptRunsIn(parser->GetKrDocument());
}

void setPlotStyleMode(CKrDatabase* database, CKrHostAppServices* host)
{
  // Any policy but 0 turns the mode on; without host services it is off.
  static_cast<OdDbDatabase*>(database)->setPSTYLEMODE(host && host->getPSTYLEPOLICY() != 0);
}
} // namespace

CKrDocumentImplPtr CKrDocumentManagerImpl::CreateListedDocument(const CKrString& fileName, bool tellAddIns)
{
  CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
  Fire_DocumentCreateStarted(document.get());
  if (tellAddIns)
    notifyAddIns(kZptOpening, fileName);
  // The free number is worked out before the document enters the list, so its own initial number
  // does not count as taken.
  document->SetKrNumber(static_cast<short>(GetFreeKrNumber()));
  m_documents.push_back(CKrDocumentPtr(document.get()));
  // The document is numbered and listed before its own set-up runs, so look-ups made from there
  // find it.
  document->OnCreate();
  return document;
}

CKrDocument* CKrDocumentManagerImpl::RunStartup(CKrDocument* document, bool created, const OdResBufPtr& values,
                                                bool script, const OdResBufPtr& pending)
{
  // Applies to both sends below, the start-up command and the input handed over.
  CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  // The document stays alive through the command, whatever the command does to the list.
  CKrDocumentPtr hold(document);
  // The script handed over runs as this document's script.
  CKrScriptEngine* engine = script ? document->GetKrScriptEngine() : nullptr;
  // The state is remembered rather than simply cleared afterwards, so a script already running in
  // a reused document is still active when this returns.
  const bool wasActive = engine && engine->IsActive();
  if (engine)
    engine->SetActive(true);
  const bool opened = succeeded(KrSendCommand(true, document, &options, values));
  // The input handed over runs in the drawing once it is open: a failure of
  // its commands is the script's own and does not undo the opening.
  if (opened && !pending.isNull())
    KrSendCommand(true, document, &options, pending);
  if (engine)
    engine->SetActive(wasActive);
  // The second pass has normally activated the document by now. If another one is active, or the
  // commands closed this one, the caller gets null although the opening itself succeeded.
  if (opened)
    return document == m_pActiveDocument ? document : nullptr;
  // Only a document made for this call is taken back. One that was reused stays open with whatever
  // drawing it has.
  if (created)
    CancelDocumentCreation(document);
  return nullptr;
}

// ---------------------------------------------------------------------------
// New drawing

CKrDocument* CKrDocumentManagerImpl::NewDocument(const CKrString& templateName, OdUInt64 mode,
                                                 const OdString& startupText, const CKrString& drawingName)
{
  // The command calls this method again with the address of a request of kind kNewSecondPass; that
  // call attaches the drawing and sends no command.
  const Request request = readRequest(mode, 2);
  switch (request.kind)
  {
  case kNewSecondPass:
    return request.document ? AttachNewDrawing(templateName, request.flags, request.document, drawingName) : nullptr;
  case 0:
  case 1:
  case 38:
  case 39:
  case 40:
    break;
  default:
    return nullptr;
  }

  CKrDocument* document = nullptr;
  CKrDocumentImplPtr made;
  // Kind 39 names its document. Otherwise single-document mode reuses the active one, and only the
  // last case makes a document.
  if (request.kind == 39)
    document = request.document;
  else if (IsSingleDocumentActive())
    document = m_pActiveDocument;
  else
  {
    made = CreateListedDocument(CKrString(), false);
    document = made.get();
  }
  if (!document)
    return nullptr;
  // Kind 39 reports no previous document, so its number is sent as -1.
  CKrDocument* previous = request.kind == 39 ? nullptr : m_pActiveDocument ? m_pActiveDocument : nullptr;

  ValueList values;
  values.text(kStartupCommand);
  // The order of the values is what the command reads by, so it must change on both sides
  // together. The other kinds send only their kind, the previous number and 0.
  if (request.kind == 0 || request.kind == 1)
    values.int16(kNewStartupCode)
        .int32(numberOf(previous))
        .int32(0)
        .int32(-1)
        .int32(request.kind)
        .text(startupText)
        .text(drawingName.toOdString())
        .text(templateName.toOdString());
  else
    values.int16(request.kind).int32(numberOf(previous)).int32(0);
  return RunStartup(document, !made.isNull(), values.end());
}

CKrDocument* CKrDocumentManagerImpl::AttachNewDrawing(const CKrString& templateName, OdInt32 flags,
                                                      CKrDocument* document, const CKrString& drawingName)
{
  CKrHostAppServices* host = HostServices();
  // The bit matters only for a blank drawing from the host; a template brings its own units. Flags
  // 0 give metric, flags 1 English.
  const OdDb::MeasurementValue measurement = (flags & 1) ? OdDb::kEnglish : OdDb::kMetric;
  // Must be read before AttachDatabase, after which the document has a drawing in either case.
  const bool replacing = IsSingleDocumentActive() && !document->GetKrDatabase().isNull();
  bool relock = false;
  if (replacing && !ReleaseDrawingForReplacement(document, relock))
    return nullptr;

  OdSmartPtr<CKrDatabase> database;
  if (!templateName.isEmpty())
  {
    // A template that cannot be loaded is no failure: the null database falls through to the blank
    // drawing below.
    database = CKrDatabase::LoadFile(templateName, nullptr, OdString());
    if (!database.isNull())
    {
      setPlotStyleMode(database, HostServices());
      OdDbDate zero;
      zero.setToZero();
      // The new drawing starts its own clock: updated now, with no editing time taken over from
      // the template.
      static_cast<OdDbDatabase*>(database.get())->setTDUUPDATE(OdDbDate(OdTimeStamp(OdTimeStamp::kInitUniversalTime)));
      static_cast<OdDbDatabase*>(database.get())->setTDINDWG(zero);
      // The drawing will get another name, so the template's file need not stay locked.
      database->LockFile(false);
    }
  }
  if (database.isNull() && host)
  {
    database = OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(host->createDatabase(true, measurement).get()));
    if (!database.isNull())
      setPlotStyleMode(database, HostServices());
  }
  if (database.isNull())
  {
    // The old drawing is still attached, so it gets back the lock that
    // ReleaseDrawingForReplacement gave up.
    if (relock)
      document->GetKrDatabase()->LockFile(true);
    return nullptr;
  }

  if (CKrFileData* fileData = database->GetFileData())
  {
    // The file data still describes the template. Name, type and read-only state are reset so that
    // the drawing does not pass for the template's file.
    fileData->SetFileName(drawingName.isEmpty() ? CKrFileData::GetAutoName() : drawingName);
    fileData->SetFileType(CKrFileData::kNone);
    fileData->SetReadOnly(false);
  }
  document->AttachDatabase(database);
  database->setDWGTITLED(false);

  // The document is asked again, since attaching is its own work and may have left it without a
  // drawing.
  if (document->GetKrDatabase().isNull())
    return nullptr;
  // A replaced drawing sits in a document that is already known and active, so neither creation
  // nor activation is announced.
  if (!replacing)
  {
    Fire_DocumentCreated(document);
    const CKrFileData* fileData = database->GetFileData();
    notifyAddIns(kZptNewDrawing, fileData ? fileData->GetFileName() : CKrString());
    SetActiveDocumentImpl(document);
  }
  return document;
}

// ---------------------------------------------------------------------------
// Opening

CKrDocument* CKrDocumentManagerImpl::OpenDocument(const CKrString& fileName, OdCodePageId* codePage, OdUInt64 mode,
                                                  const OdString& password)
{
  Request request = readRequest(mode, 4);
  if (request.kind == kOpenSecondPass)
    return request.document ? AttachOpenedDrawing(fileName, codePage, request.flags, request.document, password)
                            : nullptr;

  // These kinds need a document of their own, unless single-document mode turns them into a reuse
  // below. Kinds 33 and 37 bring the document along in the request.
  const bool makes = (request.kind >= 0 && request.kind <= 3) || request.kind == 32 ||
                     (request.kind >= 34 && request.kind <= 36) || request.kind == 45;
  const bool reuses = request.kind == 33 || request.kind == 37;
  if (!makes && !reuses)
    return nullptr;

  CKrDocument* document = nullptr;
  CKrDocumentImplPtr made;
  CKrDocumentPtr hold;
  if (reuses)
    document = request.document;
  else if (IsSingleDocumentActive())
  {
    document = m_pActiveDocument;
    hold = document;
    const OdInt32 low = request.kind & 15;
    // Rewrites the kind for the reused document: 0 becomes 33, 2 becomes 35, 36 has low bits 4 and
    // becomes 37, and 45 stays 45. A result outside the four kinds tested next is refused.
    request.kind = (request.kind == 1 || request.kind == 3 || request.kind == 36) ? (low | 37) : (low | 33);
    if (request.kind != 33 && request.kind != 35 && request.kind != 37 && request.kind != 45)
      return nullptr;
  }
  else
  {
    made = CreateListedDocument(fileName, true);
    document = made.get();
  }
  if (!document)
    return nullptr;
  // In single-document mode this is the document being reused itself, as the reuse flag was worked
  // out before the kind was rewritten.
  CKrDocument* previous = reuses ? nullptr : m_pActiveDocument;

  bool script = false;
  ValueList values, pending;
  values.text(kStartupCommand);
  // Only the plain kinds send the code page, flags and password. After the rewriting above,
  // single-document mode always takes the other branch.
  if (request.kind >= 0 && request.kind <= 3)
    values.int16(kOpenStartupCode)
        .int32(numberOf(previous))
        .int32(request.extra)
        .int32(codePage ? int(*codePage) : -1)
        .int32(request.flags)
        .text(password)
        .text(OdString())
        .text(fileName.toOdString());
  else
  {
    values.int16(request.kind).int32(numberOf(previous)).int32(request.extra);
    if (!fileName.isEmpty())
      values.text(fileName.toOdString());
    // Empties the running parser's buffer, so from here on the pending list is the only holder of
    // that input.
    script = handOverPendingInput(pending, previous);
  }
  return RunStartup(document, !made.isNull(), values.end(), script, pending.empty() ? OdResBufPtr() : pending.end());
}

CKrDocument* CKrDocumentManagerImpl::AttachOpenedDrawing(const CKrString& fileName, OdCodePageId* codePage,
                                                         OdInt32 flags, CKrDocument* document,
                                                         const OdString& password)
{
  // Fired before anything is released or loaded, so reactors still find the document as it was.
  Fire_DocumentPreOpen(document, fileName, codePage ? int(*codePage) : 0, flags);
  const bool replacing = IsSingleDocumentActive() && !document->GetKrDatabase().isNull();
  bool relock = false;
  if (replacing && !ReleaseDrawingForReplacement(document, relock))
    return nullptr;
  // Kept to tell success from failure: the document is compared with this after the attempt. It
  // also keeps the old drawing alive for locking it again.
  const OdSmartPtr<CKrDatabase> previous = document->GetKrDatabase();

  // Bit 1 recovers the file and bit 2 opens it read-only. Flags 3 go to recovery, which receives
  // all the flags and the document.
  if (flags & 1)
    KrRecoverDrawing(fileName, flags, CKrString(password), document);
  else
  {
    OdSmartPtr<CKrDatabase> database = CKrDatabase::LoadFile(fileName, codePage, password);
    if (!database.isNull())
    {
      if (flags & 2)
      {
        if (CKrFileData* fileData = database->GetFileData())
        {
          // A read-only drawing does not keep its file locked.
          fileData->SetReadOnly(true);
          fileData->Lock(false);
        }
      }
      document->AttachDatabase(database);
    }
  }

  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  // Unchanged means that nothing was attached, whichever branch ran.
  if (database.isNull() || database == previous)
  {
    if (relock && !previous.isNull())
      previous->LockFile(true);
    return nullptr;
  }

  ConvertToColorDependentPlotStyles(database);
  if (!replacing)
  {
    Fire_DocumentCreated(document);
    const CKrFileData* fileData = database->GetFileData();
    notifyAddIns(kZptOpened, fileData ? fileData->GetFileName() : CKrString());
    SetActiveDocumentImpl(document);
  }
  // Comes last, when the drawing is attached and active, and runs for a replaced drawing too.
  CheckAndReportXrefFileNotFound(database);
  return document;
}

bool CKrDocumentManagerImpl::guessFormat(const QString& path, QString& suffix)
{
  return KrGuessDrawingFormat(path, suffix);
}

// ---------------------------------------------------------------------------
// Single-document mode

bool CKrDocumentManagerImpl::ReleaseDrawingForReplacement(CKrDocument* document, bool& relock)
{
  // Set first, so that each early return reports that there is no lock to restore.
  relock = false;
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (database.isNull())
    return true;
  CKrFileData* fileData = database->GetFileData();
  // A drawing without changes is released without a question.
  if (database->getDBMOD() != 0)
  {
    const CKrString name = fileData ? CKrString(QFileInfo(fileData->GetFileName().toQString()).fileName())
                                    : CKrString();
    CKrSystemServices* services = hub();
    CKrResources* resources = GetKrResources();
    // Without system services nobody can be asked, and the answer counts as No.
    const int answer =
        services ? services->MessageBox(CKrString(tr("Save changes to %1?").arg(name.toQString())),
                                        resources ? resources->GetProductName() : CKrString(),
                                        CKrSystemServices::kMbYesNoCancel | CKrSystemServices::kMbIconWarning)
                 : int(CKrSystemServices::kIdNo);
    if (answer == CKrSystemServices::kIdCancel)
      return false;
    // A drawing that could not be saved stays where it is.
    if (answer == CKrSystemServices::kIdYes && !database->SaveFile(nullptr, false))
      return false;
  }
  // The caller is told to lock again only if a lock was really given up here; it does so when the
  // new drawing fails to arrive.
  if (fileData && !fileData->IsReadOnly() && !fileData->IsNewDrawing() && fileData->IsLocked())
  {
    database->LockFile(false);
    relock = true;
  }
  return true;
}

#include "KrDocumentCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/EdUserIO.h>
#include <kit/OdDb.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace
{
enum { kNewLongForm = 42, kOpenLongForm = 41, kNewSecondPass = 44, kOpenSecondPass = 43, kOpenShortForm = 32 };

QString tr(const char* text) { return QCoreApplication::translate("CKrDocumentCommands", text); }

CKrSystemServices* hub()
{
  CKrSystemServices* services = GetKrSystemServices();
  if (!services)
    throw OdError(OdString(L"the application's services are not running"), eNotInitializedYet);
  return services;
}

CKrDocumentManager* documents()
{
  CKrDocumentManager* manager = hub()->GetKrDocumentManager();
  if (!manager)
    throw OdError(OdString(L"there is no document manager"), eNotInitializedYet);
  return manager;
}

// The next input value as an integer, a text, or the default when there is none.
int nextInt(OdEdCommandContext* context, int fallback)
{
  OdResBufPtr value = KrCommandNextValue(context);
  if (value.isNull())
    return fallback;
  switch (value->restype())
  {
  case OdResBuf::kRtInt16:
  case OdResBuf::kRtInt32:
    return value->getInt32();
  case OdResBuf::kRtString:
    return QString::fromStdWString(value->getString().c_str()).toInt();
  default:
    throw OdError(eInvalidInput);
  }
}

CKrString nextText(OdEdCommandContext* context)
{
  OdResBufPtr value = KrCommandNextValue(context);
  if (value.isNull())
    return CKrString();
  if (value->restype() != OdResBuf::kRtString)
    throw OdError(eInvalidInput);
  return CKrString(value->getString());
}

OdUInt64 requestValue(const CKrDocumentRequest& request)
{
  return static_cast<OdUInt64>(reinterpret_cast<uintptr_t>(&request));
}

CKrDocument* commandDocument(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocument(context);
  if (!document)
    throw OdError(OdString(L"there is no document"), eNotApplicable);
  return document;
}

// What a short open kind asks for: 34 and 35 read-only, 36 and 37 recovery.
OdInt32 shortOpenFlags(int kind)
{
  if (kind == 34 || kind == 35)
    return 2;
  if (kind == 36 || kind == 37)
    return 1;
  return 0;
}

CKrFileData::FileType typeOfExtension(const QString& fileName)
{
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("dxf"))
    return CKrFileData::kDXF;
  if (suffix == QLatin1String("dwt"))
    return CKrFileData::kDWT;
  return CKrFileData::kDWG;
}

// What SAVEAS writes into the drawing's undo (DBMOD, the variables of the
// folder saved to) is no change to take back: unrecorded, it neither joins
// the step before nor drops the steps REDO would bring back.
class SaveWritesUnrecorded
{
public:
  explicit SaveWritesUnrecorded(OdDbDatabase* database)
      : m_database(database), m_was(database->isUndoRecordingDisabled())
  {
    database->disableUndoRecording(true);
  }
  ~SaveWritesUnrecorded() { m_database->disableUndoRecording(m_was); }
  SaveWritesUnrecorded(const SaveWritesUnrecorded&) = delete;
  SaveWritesUnrecorded& operator=(const SaveWritesUnrecorded&) = delete;

private:
  OdDbDatabase* m_database;
  bool m_was;
};

void saveAs(CKrDocument* document, const CKrString& fileName, int version = -1)
{
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (database.isNull())
    throw OdError(eNoDatabase);
  if (fileName.isEmpty())
  {
    hub()->WriteLine(CKrString(tr("The drawing needs a file name: SAVEAS and the name.")), document);
    throw OdError(eNoFileName);
  }
  CKrFileDataPtr target = CKrFileData::Create(CKrString());
  target->CopyFrom(database->GetFileData());
  target->SetFileName(CKrString(QFileInfo(fileName.toQString()).absoluteFilePath()));
  target->SetFileType(typeOfExtension(fileName.toQString()));
  target->SetReadOnly(false);
  target->SetSaveAs(true);
  if (version >= 0)
    target->SetDwgVersion(version);
  if (!database->SaveFile(target.get(), false))
    throw OdError(OdString(L"the drawing was not saved"), eFileWriteError);
  database->setDBMOD(0);
}

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

// A file name from the document's file prompt: at the command line when the
// questions are typed, else in the dialog, which starts in the folder of
// the offered name with its bare name. Empty for Enter; a cancelled dialog
// cancels the command.
CKrString askFileName(CKrUserIO* userIO, bool typed, const QString& prompt, bool create, const QString& caption,
                      const QString& defaultExtension, const QString& offered, const QString& filter)
{
  bool useDialog = !typed;
  const QFileInfo named(offered);
  const bool withFolder = !offered.isEmpty() && named.isAbsolute();
  const CKrString folder(withFolder ? named.path() : QString());
  CKrString bareName(withFolder ? named.fileName() : offered);
  QString pairs = filter;
  pairs.replace(QLatin1Char('|'), QLatin1Char('&'));
  CKrString result;
  const int code = userIO->GetFileName(
      useDialog, CKrString(CKrCommandInput::prompt(prompt)), CKrString(offered), nullptr, &result, 0,
      create ? CKrUserIO::kFileNameCreate : CKrUserIO::kFileNameOpen, CKrString(caption), CKrString(defaultExtension),
      CKrString(pairs), folder, nullptr, &bareName, CKrUserIO::kFileNameNoFlags, nullptr);
  if (code == kKrResultCancel)
    throw OdEdCancel();
  if (code != kKrResultNormal)
    return CKrString();
  return result;
}

// The file named by the next input value, else asked for with the file
// prompt (which chooses the dialog or the typed form itself); empty for
// Enter or when the command has no prompts.
CKrString fileFromInputOrPrompt(OdEdCommandContext* context, const QString& prompt, bool create,
                                const QString& caption, const QString& defaultExtension, const QString& defaultName,
                                const QString& filter)
{
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    if (value->restype() != OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    // A file named in double quotes is taken without them.
    QString name = fromOd(value->getString());
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
      name = name.mid(1, name.size() - 2);
    return CKrString(name);
  }
  OdDbUserIO* io = KrCommandUserIO(context);
  if (!io)
    return CKrString();
  CKrDocument* document = KrCommandDocument(context);
  if (CKrUserIO* userIO = document ? document->GetKrUserIO() : nullptr)
    return askFileName(userIO, KrTypedQuestions(context, document), prompt, create, caption, defaultExtension,
                       defaultName, filter);
  try
  {
    return CKrString(io->getFilePath(CKrCommandInput::prompt(prompt), create ? 1 : 0, toOd(caption),
                                     toOd(defaultExtension), toOd(defaultName), toOd(filter)));
  }
  catch (const OdEdKeyword& keyword)
  {
    if (keyword.keywordIndex() >= 0)
      throw;
    return CKrString(); // Enter
  }
}

struct SaveFormat
{
  const char* keyword;
  int version;
};
const SaveFormat kSaveFormats[] = {{"R12", OdDb::vAC09},  {"2000", OdDb::vAC15}, {"2004", OdDb::vAC18},
                                   {"2007", OdDb::vAC21}, {"2010", OdDb::vAC24}, {"2013", OdDb::vAC27},
                                   {"2018", OdDb::vAC32}};

int formatOfKeyword(const QString& text)
{
  QString word = text.trimmed();
  if (word.startsWith(QLatin1Char('_')))
    word = word.mid(1);
  for (const SaveFormat& format : kSaveFormats)
    if (word.compare(QLatin1String(format.keyword), Qt::CaseInsensitive) == 0)
      return format.version;
  return -1;
}

// DXF first: it is the format drawings are written in (DWG is refused).
const QString kDrawingFilter = QStringLiteral("DXF (*.dxf)|*.dxf|Drawing (*.dwg)|*.dwg|Drawing Template (*.dwt)|*.dwt");
const QString kDrawingExtension = QStringLiteral("dxf");

// Whether the file prompt of the command asks at the command line (FILEDIA
// 0, a script running) rather than in a dialog.
bool typedFiles(OdEdCommandContext* context, CKrDocument* document)
{
  return KrTypedQuestions(context, document);
}

// The folder a file dialog starts in: the last one used, else the
// profile's, else the user's documents folder.
QString dialogFolder(CKrSystemServices::InitialDir kind, const CKrFileData* fileData)
{
  CKrString folder;
  hub()->GetInitialDirPath(kind, folder, fileData);
  QString path = folder.toQString().trimmed();
  if (path.isEmpty() || !QFileInfo(path).isDir())
    path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (path.isEmpty() || !QFileInfo(path).isDir())
    path = QDir::homePath();
  return path;
}

// The name a file prompt offers, with the folder it starts in; the open
// prompt at the command line offers none.
QString offeredName(OdEdCommandContext* context, CKrDocument* document, CKrSystemServices::InitialDir kind,
                    const QString& name)
{
  if (kind == CKrSystemServices::kInitialDirOpen && typedFiles(context, document))
    return name;
  const CKrFileData* fileData = nullptr;
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  if (!database.isNull())
    fileData = database->GetFileData();
  const QDir folder(dialogFolder(kind, fileData));
  return name.isEmpty() ? folder.path() + QLatin1Char('/') : folder.filePath(name);
}

// A name chosen in a file prompt is where the next dialog of its kind starts.
void rememberFolder(CKrSystemServices::InitialDir kind, const CKrString& name)
{
  if (!name.isEmpty())
    hub()->SetInitialDirPath(kind, CKrString(QFileInfo(name.toQString()).absoluteFilePath()));
}

// The profile's template (ZPCTEMPLATE); "standard.dwt" without one.
QString defaultTemplateName()
{
  CKrHostAppServices* host = hub()->GetHostAppServices();
  const QString name = host ? fromOd(host->getZPCTEMPLATE()).trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("standard.dwt") : name;
}

// What NEW's file prompt offers: the dialog starts in the template folder
// with the template chosen (the folder alone when the template is not
// there); the typed prompt offers the bare name.
QString offeredTemplate(OdEdCommandContext* context, const QString& name)
{
  if (typedFiles(context, KrCommandDocument(context)))
    return name;
  const QString found = KrTemplatePath(name);
  if (!found.isEmpty())
    return found;
  const QString folder = KrTemplateFolder();
  return QFileInfo(folder).isDir() ? QDir(folder).absolutePath() + QLatin1Char('/') : name;
}

// The drawing's own name without its folder, as a DXF name.
QString ownDxfName(CKrDocument* document)
{
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
  const QString name = fileData ? QFileInfo(fileData->GetFileName().toQString()).completeBaseName() : QString();
  return name.isEmpty() ? QString() : name + QStringLiteral(".dxf");
}

// The format keyword of the drawing's own version; the newest for a new drawing.
int ownFormatIndex(CKrDocument* document)
{
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
  const int count = int(sizeof(kSaveFormats) / sizeof(kSaveFormats[0]));
  if (fileData && !fileData->IsNewDrawing())
    for (int i = 0; i < count; ++i)
      if (kSaveFormats[i].version == fileData->GetDwgVersion())
        return i;
  return count - 1;
}

// Asks for the file to save the drawing in (the dialog, or the command line)
// and saves it there; Enter in the typed form takes the offered name.
void saveWithPrompt(OdEdCommandContext* context, CKrDocument* document, int version)
{
  const CKrString name = fileFromInputOrPrompt(
      context, tr("Save drawing as"), true, tr("Save Drawing As"), kDrawingExtension,
      offeredName(context, document, CKrSystemServices::kInitialDirSave, ownDxfName(document)), kDrawingFilter);
  if (name.isEmpty())
  {
    hub()->WriteLine(CKrString(tr("The drawing needs a file name: SAVEAS and the name.")), document);
    throw OdError(eNoFileName);
  }
  saveAs(document, name, version);
  rememberFolder(CKrSystemServices::kInitialDirSave, name);
}

void saveOwnFile(CKrDocument* document, OdEdCommandContext* context)
{
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (database.isNull())
    throw OdError(eNoDatabase);
  const CKrFileData* fileData = database->GetFileData();
  if (!fileData || fileData->IsNewDrawing() || fileData->IsReadOnly())
  {
    // A drawing without a file of its own is saved as: the name given, else
    // the one asked for (a dialog unless the questions are typed).
    OdResBufPtr given = context ? KrCommandNextValue(context) : OdResBufPtr();
    if (!given.isNull())
    {
      if (given->restype() != OdResBuf::kRtString)
        throw OdError(eInvalidInput);
      saveAs(document, CKrString(given->getString()));
      return;
    }
    if (context && KrCommandUserIO(context))
    {
      saveWithPrompt(context, document, -1);
      return;
    }
    saveAs(document, CKrString());
    return;
  }
  if (!database->SaveFile(nullptr, false))
    throw OdError(OdString(L"the drawing was not saved"), eFileWriteError);
  database->setDBMOD(0);
}
} // namespace

bool KrOfferToSave(CKrDocument* document, OdEdCommandContext* context)
{
  const OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  if (database.isNull() || database->getDBMOD() == 0)
    return true;
  const CKrFileData* fileData = database->GetFileData();
  const QString name = fileData ? QFileInfo(fileData->GetFileName().toQString()).fileName() : QString();
  if (KrTypedQuestions(context, document))
  {
    OdDbUserIO* io = KrCommandUserIO(context);
    if (!io && document->GetKrUserIO())
      io = dynamic_cast<OdDbUserIO*>(document->GetKrUserIO()->GetKitUserIO());
    if (!io)
      return false; // nobody to ask: the changes are not given up
    CKrCommandInput input(io);
    const CKrKeywords keywords(tr("Yes No Cancel"), QStringLiteral("Yes No Cancel"));
    const CKrAnswer answer = input.keyword(tr("Save changes to %1?").arg(name), keywords, 0);
    if (answer.is(1))
      return true;
    if (!answer.is(0))
      return false;
  }
  else
  {
    const int answer = hub()->MessageBox(CKrString(tr("Save changes to %1?").arg(name)), CKrString(),
                                         CKrSystemServices::kMbYesNoCancel | CKrSystemServices::kMbIconWarning);
    if (answer == CKrSystemServices::kIdCancel)
      return false;
    if (answer != CKrSystemServices::kIdYes)
      return true;
  }
  try
  {
    saveOwnFile(document, nullptr);
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

OdString CKrDocInitCommand::globalName() const { return L"DOCINIT"; }

OdUInt32 CKrDocInitCommand::flags() const
{
  // The document's start-up (its start-up files and the -b script) runs after it.
  return kNoUndoRecord | kNoNameEcho | kNoActionRecord | kDocStartupAfter;
}

void CKrDocInitCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = commandDocument(context);
  CKrDocumentManager* manager = documents();
  const int code = nextInt(context, -1);
  CKrDocumentRequest request;
  request.m_pDocument = document;
  request.m_number = document->GetKrNumber();
  CKrDocument* result = nullptr;
  if (code == kNewLongForm)
  {
    nextInt(context, -1); // the document active before
    nextInt(context, 0);
    nextInt(context, -1);
    const int kind = nextInt(context, 0);
    const CKrString text = nextText(context);
    const CKrString name = nextText(context);
    const CKrString templateName = nextText(context);
    request.m_kind = kNewSecondPass;
    request.m_flags = kind & 1;
    result = manager->NewDocument(templateName, requestValue(request), text.toOdString(), name);
  }
  else if (code == kOpenLongForm)
  {
    nextInt(context, -1);
    request.m_extra = nextInt(context, 0);
    const int codePage = nextInt(context, -1);
    request.m_flags = nextInt(context, 0);
    const CKrString password = nextText(context);
    nextText(context);
    const CKrString fileName = nextText(context);
    OdCodePageId page = codePage < 0 ? CP_UNDEFINED : OdCodePageId(codePage);
    request.m_kind = kOpenSecondPass;
    result = manager->OpenDocument(fileName, codePage < 0 ? nullptr : &page, requestValue(request),
                                   password.toOdString());
  }
  else if (code >= 38 && code <= 40)
  {
    request.m_kind = kNewSecondPass;
    result = manager->NewDocument(CKrString(), requestValue(request), OdString(), CKrString());
  }
  else if ((code >= 32 && code <= 37) || code == 45)
  {
    nextInt(context, -1);
    request.m_extra = nextInt(context, 0);
    const CKrString fileName = nextText(context);
    request.m_kind = kOpenSecondPass;
    request.m_flags = shortOpenFlags(code);
    result = manager->OpenDocument(fileName, nullptr, requestValue(request), OdString());
  }
  else
    throw OdError(eInvalidInput);
  if (!result)
    throw OdError(OdString(L"the document got no drawing"), eCantOpenFile);
  // A new drawing starts unchanged: what its start-up set in the header is
  // no change of the user's, and leaving it would ask to save an empty drawing.
  const OdSmartPtr<CKrDatabase> database = result->GetKrDatabase();
  if (request.m_kind == kNewSecondPass && !database.isNull())
    database->setDBMOD(0);
}

OdString CKrNewCommand::globalName() const { return L"NEW"; }

OdUInt32 CKrNewCommand::flags() const { return kNoDocument; }

void CKrNewCommand::execute(OdEdCommandContext* context)
{
  const QString fallback = defaultTemplateName();
  QString name = fileFromInputOrPrompt(context, tr("Enter template file name"), false, tr("Select template"),
                                       QStringLiteral("dwt"), offeredTemplate(context, fallback),
                                       QStringLiteral("Drawing Template (*.dwt)|*.dwt|Drawing (*.dwg)|*.dwg"))
                     .toQString()
                     .trimmed();
  if (name.isEmpty())
    name = fallback;
  const QString path = KrTemplatePath(name);
  if (path.isEmpty())
  {
    hub()->WriteLine(CKrString(tr("Cannot find the template %1").arg(name)));
    throw OdError(eFileNotFound);
  }
  if (!documents()->NewDocument(CKrString(path), 0, OdString(), CKrString()))
    throw OdError(OdString(L"no drawing was made"), eCantOpenFile);
}

OdString CKrCloseCommand::globalName() const { return L"CLOSE"; }

void CKrCloseCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = commandDocument(context);
  if (!KrOfferToSave(document, context))
    throw OdEdCancel();
  documents()->CloseDocument(document);
}

OdString CKrSetActiveDocumentCommand::globalName() const { return L"SETACTIVEDOCUMENT"; }

OdUInt32 CKrSetActiveDocumentCommand::flags() const { return kNoUndoRecord | kNoNameEcho; }

void CKrSetActiveDocumentCommand::execute(OdEdCommandContext* context)
{
  CKrString option = nextText(context);
  if (KrCommandGlobalName(option.toOdString()).iCompare(L"NU") != 0)
    throw OdError(eInvalidInput);
  bool isNumber = false;
  const int number = nextText(context).toQString().toInt(&isNumber);
  CKrDocumentManager* manager = documents();
  CKrDocument* document = isNumber && number >= 0 && number <= 0xFFFF
                              ? manager->GetDocumentByKrNumber(static_cast<OdUInt16>(number))
                              : nullptr;
  if (!document)
    throw OdError(eInvalidInput);
  manager->SetActiveDocument(document);
}

OdString CKrQSaveCommand::globalName() const { return L"QSAVE"; }

void CKrQSaveCommand::execute(OdEdCommandContext* context) { saveOwnFile(commandDocument(context), context); }

OdString CKrSaveCommand::globalName() const { return L"SAVE"; }

OdString CKrSaveAllCommand::globalName() const { return L"SAVEALL"; }

void CKrSaveAllCommand::execute(OdEdCommandContext* context)
{
  CKrDocumentManager* manager = documents();
  std::vector<CKrDocumentPtr> changed;
  for (CKrDocumentIteratorPtr it = manager->CreateDocumentIterator(); !it->Done(); it->Step())
  {
    const OdSmartPtr<CKrDatabase> database = it->Document()->GetKrDatabase();
    if (!database.isNull() && database->getDBMOD() != 0)
      changed.push_back(CKrDocumentPtr(it->Document()));
  }
  for (const CKrDocumentPtr& document : changed)
    saveOwnFile(document.get(), document.get() == commandDocument(context) ? context : nullptr);
}

OdString CKrCloseAllCommand::globalName() const { return L"CLOSEALL"; }

void CKrCloseAllCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* own = commandDocument(context);
  CKrDocumentManager* manager = documents();
  std::vector<CKrDocumentPtr> others;
  for (CKrDocumentIteratorPtr it = manager->CreateDocumentIterator(); !it->Done(); it->Step())
    if (it->Document() != own)
      others.push_back(CKrDocumentPtr(it->Document()));
  for (const CKrDocumentPtr& document : others)
  {
    if (!KrOfferToSave(document.get(), nullptr))
      throw OdEdCancel();
    manager->CloseDocument(document.get());
  }
  if (!KrOfferToSave(own, context))
    throw OdEdCancel();
  manager->CloseDocument(own);
}

OdString CKrSmartNewCommand::globalName() const { return L"SMARTNEW"; }

OdUInt32 CKrSmartNewCommand::flags() const { return kNoDocument; }

void CKrSmartNewCommand::execute(OdEdCommandContext*)
{
  if (!documents()->NewDocument(CKrString(), 0, OdString(), CKrString()))
    throw OdError(OdString(L"no drawing was made"), eCantOpenFile);
}

OdString CKrSaveAsCommand::globalName() const { return L"SAVEAS"; }

OdUInt32 CKrSaveAsCommand::flags() const { return kNoUndoRecord; }

void CKrSaveAsCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = commandDocument(context);
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  std::unique_ptr<SaveWritesUnrecorded> unrecorded;
  if (!database.isNull())
    unrecorded.reset(new SaveWritesUnrecorded(database.get()));
  int version = -1;
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    // Values given: a format keyword, then the name; or the name alone.
    if (value->restype() != OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    const QString text = fromOd(value->getString());
    version = formatOfKeyword(text);
    if (version < 0)
    {
      saveAs(document, CKrString(text));
      return;
    }
  }
  else if (OdDbUserIO* io = KrCommandUserIO(context))
  {
    CKrCommandInput input(io);
    QStringList words;
    for (const SaveFormat& format : kSaveFormats)
      words << QLatin1String(format.keyword);
    const CKrKeywords keywords(words.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
    // The drawing's own format is the default.
    const int own = ownFormatIndex(document);
    const CKrAnswer answer = input.keyword(tr("Enter file format"), keywords, own);
    if (answer.kind == CKrAnswer::kKeyword)
      version = kSaveFormats[answer.keyword].version;
    else if (answer.isEnter())
      version = kSaveFormats[own].version;
  }
  saveWithPrompt(context, document, version);
}

OdString CKrOpenCommand::globalName() const { return L"OPEN"; }

OdUInt32 CKrOpenCommand::flags() const { return kNoDocument; }

namespace
{
// Without a drawing there is no command line to ask at: the file dialog,
// unless FILEDIA is 0. Empty when it is cancelled.
QString drawingFromDialog(OdEdCommandContext* context)
{
  if (KrTypedQuestions(context, nullptr))
    return QString();
  CKrUserIO::_FileNameRetVal retVal = CKrUserIO::kFileNameRetNone;
  CKrString chosen;
  const int result = hub()->FileDialog(&retVal, &chosen, 0, CKrUserIO::kFileNameOpenExisting, CKrString(tr("Select File")),
                                       CKrString(kDrawingExtension), CKrString(kDrawingFilter),
                                       CKrString(dialogFolder(CKrSystemServices::kInitialDirOpen, nullptr)), nullptr,
                                       nullptr, CKrUserIO::_FileNameFlags(0), nullptr);
  return result == kKrResultNormal ? chosen.toQString() : QString();
}
} // namespace

void CKrOpenCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocument(context);
  QString name =
      fileFromInputOrPrompt(context, tr("Enter name of drawing to open"), false, tr("Select File"), kDrawingExtension,
                            offeredName(context, document, CKrSystemServices::kInitialDirOpen, QString()),
                            kDrawingFilter)
          .toQString()
          .trimmed();
  if (name.isEmpty() && !document)
    name = drawingFromDialog(context);
  if (name.isEmpty() || name.endsWith(QLatin1Char('/')))
    return;
  const QFileInfo file(name);
  if (!file.isFile())
  {
    hub()->WriteLine(CKrString(tr("Cannot find the drawing %1").arg(name)));
    throw OdError(eFileNotFound);
  }
  rememberFolder(CKrSystemServices::kInitialDirOpen, CKrString(file.absoluteFilePath()));
  // The short form: what a script or macro has left to do goes on in the
  // opened drawing.
  CKrDocumentRequest request;
  request.m_kind = kOpenShortForm;
  if (!documents()->OpenDocument(CKrString(file.absoluteFilePath()), nullptr, requestValue(request), OdString()))
    throw OdError(OdString(L"the drawing was not opened"), eCantOpenFile);
}

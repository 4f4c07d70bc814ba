// Small stand-ins of the hub, the profiles, the documents and their drawings
// for the crash-report tests; each answers nothing unless a test sets it.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullHostAppServices.h"
#include "NullKrDatabase.h"
#include "NullProfiles.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrGsModel.h>
#include <kernel/KrReactors.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

#include <QFile>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Builds an application in memory that code under test can reach through one FakeHub, which holds
// the document manager, profile manager and host services by value and hands out pointers to them.
// FakeDocumentManager::add makes a FakeDatabase and wraps it in a FakeDocument, and OpenDocument
// and databaseOf build on that list. A test fills the public fields first, runs the code, then
// reads what was recorded, such as boxes, savedNames or releases. Histories, contexts, formatters
// and graphics models are plain pointers that the test owns, so they must outlive their use.
class FakeSystemFiles : public NullSystemFiles
{
public:
  CKrString logPath, tempPath, autosavePath;
  std::vector<CKrString> drawingsPath;
  CKrString GetAutosavePath() const override { return autosavePath; }
  CKrString GetLogFilePath() const override { return logPath; }
  CKrString GetTempPath() const override { return tempPath; }
  std::vector<CKrString> GetDrawingsPath() const override { return drawingsPath; }
};

class FakeProfile : public NullProfile
{
public:
  FakeSystemFiles files;
  CKrString GetName() const override { return L"Test"; }
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
};

class FakeProfileManager : public NullProfileManager
{
public:
  FakeProfile profile;
  // False gives a manager without a current profile, a different case from FakeHub::hasProfiles,
  // which takes away the manager itself.
  bool hasCurrent = true;
  CKrProfile* ProfileGetCurrent() override { return hasCurrent ? &profile : nullptr; }
};

class FakeGsModel : public CKrGsModel
{
public:
  int releases = 0;
  // Counts calls whatever the drawing, so a model shared by two databases adds up the releases of
  // both.
  void ReleaseDisplayData(const OdDbDatabase* database) override { ++releases; }
};

// A drawing with a file record and the default tables (so that it can be
// written); SaveFile writes a small file unless told to fail.
class FakeDatabase : public NullKrDatabase
{
public:
  // Starts with an empty file name; create() puts in the real one, so a database built without
  // create() has a nameless record.
  CKrFileDataPtr fileData = CKrFileData::Create(CKrString());
  // SaveChanged copies a drawing when a test sets this to 1 and passes over one left at 0.
  short dbmod = 0;
  CKrUnitsFormatter* formatter = nullptr;
  FakeGsModel* gsModel = nullptr;
  bool saveFails = false;
  std::vector<CKrString> savedNames;
  std::vector<int> savedTypes;

  static OdSmartPtr<FakeDatabase> create(const QString& fileName)
  {
    // Attaching takes over the reference the new object starts with. Adding a second one here
    // would keep the database alive after its last holder lets go.
    OdSmartPtr<FakeDatabase> db(new FakeDatabase, kOdRxObjAttach);
    db->fileData->SetFileName(CKrString(fileName));
    db->createDefaultSymbolTables();
    return db;
  }
  short getDBMOD() const override { return dbmod; }
  CKrFileData* GetFileData() const override { return fileData.get(); }
  CKrUnitsFormatter* GetUnitsFormatter() const override { return formatter; }
  CKrGsModel* GetKrGsModel() override { return gsModel; }
  bool SaveFile(const CKrFileData* record, bool noBackup) override
  {
    // The name and type are noted before the failure check, so an attempt that is told to fail
    // still shows up in savedNames and savedTypes.
    savedNames.push_back(record->GetFileName());
    savedTypes.push_back(record->GetFileType());
    if (saveFails)
      return false;
    QFile file(record->GetFileName().toQString());
    // The write is tried once the file is open and returns the bytes taken, here 6, or -1 on an
    // error. Testing for more than 0 turns both kinds of failure into false.
    return file.open(QIODevice::WriteOnly) && file.write("0\nEOF\n") > 0;
  }
};

class FakeRecord : public CKrHistoryObject
{
public:
  explicit FakeRecord(const char* text) : m_text(text) {}
  // Adds the text without a line end, so the line breaks expected in the history files come from
  // the code that writes them. The formatter is never read, which lets a test pass a pointer that
  // is no real formatter.
  void AppendText(CKrString& text, CKrUnitsFormatter* formatter) const override { text += CKrString(m_text); }

private:
  std::string m_text;
};

class FakeHistory : public CKrCommandsHistory
{
public:
  std::vector<std::unique_ptr<FakeRecord>> records;
  // The pointers are borrowed from the records and come in the order of insertion, which the
  // expected history text depends on. They are valid as long as the records stay in the list.
  std::vector<CKrHistoryObject*> GetRecords() const override
  {
    std::vector<CKrHistoryObject*> out;
    for (const auto& r : records)
      out.push_back(r.get());
    return out;
  }
};

class FakeCommandContext : public CKrCommandContext
{
public:
  CKrString command;
  CKrString GetActiveCommandName() const override { return command; }
  void PushToken(CKrCommandToken*) override {}
  void PopToken() override {}
  CKrCommandToken* GetActiveCommandToken() const override { return nullptr; }
  // Derived from the command name so that the two cannot disagree: an empty name gives 0, "LINE"
  // gives 1. Pushing and popping tokens does not change it.
  int GetCommandStackDepth() const override { return command.isEmpty() ? 0 : 1; }
  bool IsLISPActive() const override { return false; }
  bool IsTransparentCommandActive() const override { return false; }
};

class FakeDocument : public NullDocument
{
public:
  CKrCommandsHistory* history = nullptr;
  CKrCommandContext* context = nullptr;
  static OdSmartPtr<FakeDocument> create(CKrDatabase* database)
  {
    // OdRxObjectImpl adds the reference counting that the class itself leaves open, and the attach
    // flag hands the first reference to the smart pointer.
    OdSmartPtr<FakeDocument> doc(new OdRxObjectImpl<FakeDocument>, kOdRxObjAttach);
    // Null is allowed: the tests use a document without a drawing to check that it is skipped.
    doc->m_pKrDatabase = database;
    return doc;
  }
  CKrCommandsHistory* GetHistory() const override { return history; }
  CKrCommandContext* GetKrCommandContext() const override { return context; }
};

class FakeDocumentIterator : public CKrDocumentIterator
{
public:
  std::vector<CKrDocument*> documents;
  size_t at = 0;
  bool Done() const override { return at >= documents.size(); }
  void Step() override { ++at; }
  // Asks Done() first, so a finished or empty walk answers null and does not read past the vector.
  CKrDocument* Document() const override { return Done() ? nullptr : documents[at]; }
  // Leaves the position as it is; a caller that needs a certain document has to step to it.
  void Seek(const CKrDocument* document) override {}
  void Start() override { at = 0; }
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  std::vector<OdSmartPtr<FakeDocument>> documents;
  CKrDocument* active = nullptr;
  CKrDocument* GetActiveDocument() override { return active; }
  OdUInt16 GetDocumentCount() override { return OdUInt16(documents.size()); }
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override
  {
    // An index equal to the count is already outside: with two documents, 2 answers null.
    return index < documents.size() ? documents[index].get() : nullptr;
  }
  CKrDocumentIteratorPtr CreateDocumentIterator() override
  {
    // The iterator gets its own list of plain pointers. Documents added later are not visited, and
    // the manager has to keep the listed ones alive during the walk.
    OdSmartPtr<OdRxObjectImpl<FakeDocumentIterator>> it(new OdRxObjectImpl<FakeDocumentIterator>, kOdRxObjAttach);
    for (const auto& d : documents)
      it->documents.push_back(d.get());
    // Building the result from the plain pointer adds a reference, so the iterator survives when
    // the local smart pointer goes out of scope.
    return CKrDocumentIteratorPtr(it.get());
  }
  // A document of a drawing of that file name; the first one is active.
  FakeDocument* add(const QString& fileName)
  {
    OdSmartPtr<FakeDatabase> db = FakeDatabase::create(fileName);
    documents.push_back(FakeDocument::create(db.get()));
    // Tests for null, not for an empty list: once close() or a test has cleared the active
    // document, the next one added becomes active even if others are open.
    if (!active)
      active = documents.back().get();
    return documents.back().get();
  }
  // The cast holds for documents made by add(), whose database is a FakeDatabase. The index is not
  // checked, and a document created without a drawing gives null.
  FakeDatabase* databaseOf(size_t index) { return static_cast<FakeDatabase*>(documents[index]->GetKrDatabase().get()); }

  // Files opened: each becomes a new document.
  std::vector<QString> opened;
  // Succeeds for whatever name it gets, whether or not such a file exists. The new document
  // becomes active if none was.
  CKrDocument* OpenDocument(const CKrString& fileName, OdCodePageId*, OdUInt64, const OdString&) override
  {
    opened.push_back(fileName.toQString());
    return add(fileName.toQString());
  }
  // The reactors told before a document goes.
  std::vector<CKrDocumentManagerReactor*> reactors;
  void AddReactor(CKrDocumentManagerReactor* reactor) override { reactors.push_back(reactor); }
  void RemoveReactor(CKrDocumentManagerReactor* reactor) override
  {
    // Takes out every entry of that reactor, also when it was added twice; one that was never
    // added leaves the list unchanged.
    reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
  }
  void close(size_t index)
  {
    // The reactors are told while the document is still in the list and can be read. They must not
    // add or remove reactors during the call, because the loop runs over that same vector.
    for (CKrDocumentManagerReactor* reactor : reactors)
      reactor->DocumentToBeDestroyed(documents[index].get());
    // Compared before the erase, which may free the document and would leave the active pointer
    // dangling.
    if (active == documents[index].get())
      active = nullptr;
    documents.erase(documents.begin() + long(index));
  }
};

class FakeHostAppServices : public NullHostAppServices
{
public:
  bool rasterPreview = true;
  int language = 0, debugMode = 0, displayOptions = 0, devOptions = 0, saveTime = 10;
  std::vector<bool> rasterPreviewSettings;

  // The services are a plain member of the hub, so counting is switched off: a release that
  // reached zero must not delete them.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
  const OdString program() override { return OdString(L"TestCAD"); }
  bool getRASTERPREVIEW() const override { return rasterPreview; }
  // Each value set is kept in order, so a test can see a switch to false that was later undone;
  // the final value alone would hide it.
  void setRASTERPREVIEW(bool value) override { rasterPreview = value; rasterPreviewSettings.push_back(value); }
  int getLANGUAGE() const override { return language; }
  int getDEBUGMODE() const override { return debugMode; }
  int getDISPLAYOPTIONS() const override { return displayOptions; }
  int getDEVOPTIONS() const override { return devOptions; }
  int getSAVETIME() const override { return saveTime; }
};

// The hub: documents, profiles, host services; message boxes are recorded
// and answered from a list (No when it runs out).
class FakeHub : public NullSystemServices
{
public:
  FakeDocumentManager documents;
  FakeProfileManager profiles;
  FakeHostAppServices host;
  // Setting one to false makes its getter answer null, as if that service did not exist.
  bool hasDocuments = true, hasProfiles = true, hasHost = true;
  struct Box
  {
    QString text, title;
    unsigned int flags;
  };
  std::vector<Box> boxes;
  std::deque<int> answers;
  std::vector<QString> lines; // written at the command line

  CKrDocumentManager* GetKrDocumentManager() override { return hasDocuments ? &documents : nullptr; }
  CKrProfileManager* GetKrProfileManager() override { return hasProfiles ? &profiles : nullptr; }
  CKrHostAppServices* GetHostAppServices() override { return hasHost ? &host : nullptr; }
  void WriteLine(const CKrString& text, CKrDocument*) override { lines.push_back(text.toQString()); }
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override
  {
    // Recorded before an answer is looked up, so questions beyond the end of the answer list are
    // counted as well.
    boxes.push_back({text.toQString(), title.toQString(), flags});
    if (answers.empty())
      return kIdNo;
    // Copied before pop_front, which destroys the element.
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

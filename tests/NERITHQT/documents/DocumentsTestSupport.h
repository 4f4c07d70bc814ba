// The host services' recording hub with an active document to point at, an
// editor reactor that logs the save events, and a fixture that registers the
// drawing classes over a temporary folder.
#pragma once

#include <functional>

#include "../hostservices/HostServicesTestSupport.h"

#include <documents/KrDatabaseImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrFileData.h>
#include <kernel/KrIO.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrReactors.h>

#include <kit/DbDatabase.h>
#include <kit/EditorImpl.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

// The foreign-format writers and readers of the hub: each call is logged;
// writers write a file only when told to.
class RecordingIO : public CKrIO
{
public:
  OdDbDatabasePtr ReadFLXFile(const CKrString& fileName, int& version) override
  {
    calls.push_back("read flx " + QFileInfo(fileName.toQString()).fileName().toStdString());
    version = 15;
    return OdDbDatabasePtr();
  }
  bool WriteFLXFile(OdDbDatabase*, const CKrString& fileName, int version) override
  {
    return written("flx", fileName, version);
  }
  OdDbDatabasePtr ReadDWFFile(const CKrString&) override { return OdDbDatabasePtr(); }
  bool WriteDWFFile(OdDbDatabase*, const CKrString& fileName) override { return written("dwf", fileName, 0); }
  OdDbDatabasePtr ReadSHPFile(const CKrString& fileName) override
  {
    calls.push_back("read shp " + QFileInfo(fileName.toQString()).fileName().toStdString());
    return OdDbDatabasePtr();
  }
  bool WriteSHPFile(OdDbDatabase*, const CKrString& fileName) override { return written("shp", fileName, 0); }

  std::vector<std::string> calls;
  bool writeFiles = false;

private:
  bool written(const char* kind, const CKrString& fileName, int version)
  {
    calls.push_back(std::string("write ") + kind + " " + QFileInfo(fileName.toQString()).fileName().toStdString() +
                    " " + std::to_string(version));
    if (writeFiles)
    {
      QFile file(fileName.toQString());
      if (file.open(QIODevice::WriteOnly))
        file.write(kind);
    }
    return true;
  }
};

// A command context whose active command has the name given.
class NamedCommandContext : public CKrCommandContext
{
public:
  void PushToken(CKrCommandToken*) override {}
  void PopToken() override {}
  CKrCommandToken* GetActiveCommandToken() const override
  {
    return name.isEmpty() ? nullptr : const_cast<CKrCommandToken*>(&token);
  }
  int GetCommandStackDepth() const override { return name.isEmpty() ? 0 : 1; }
  bool IsLISPActive() const override { return false; }
  bool IsTransparentCommandActive() const override { return false; }
  CKrString GetActiveCommandName() const override { return name; }

  CKrString name;
  CKrCommandToken token;
};

class ActiveDocument : public NullDocument
{
public:
  void setDatabase(CKrDatabase* database) { m_pKrDatabase = database; }
  void AttachDatabase(OdSmartPtr<CKrDatabase> database) override
  {
    m_pKrDatabase = database;
    ++attached;
  }
  CKrCommandContext* GetKrCommandContext() const override { return const_cast<NamedCommandContext*>(&context); }

  NamedCommandContext context;
  int attached = 0;
};

class OneDocumentManager : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  CKrDocument* active = nullptr;
};

// The host services' recording hub with the host services themselves, an
// active document and the foreign-format file IO.
class DocumentsHub : public RecordingHub
{
public:
  DocumentsHub() { io = &files; }
  CKrHostAppServices* GetHostAppServices() override { return services; }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }

  CKrHostAppServices* services = nullptr;
  OneDocumentManager documents;
  RecordingIO files;
};

// Logs the save events of the kit's editor and, when asked, vetoes the save.
class SaveEventLog : public CKrEditorReactor
{
public:
  void addRef() override {}
  void release() override {}

  void beginSave(OdDbDatabase*, const OdString& name) override
  {
    log.push_back("beginSave " + fileName(name));
    if (duringSave)
      duringSave();
  }
  void beginSaveEx(OdDbDatabase*, const OdString& name, int type, int version) override
  {
    log.push_back("beginSaveEx " + fileName(name) + " " + std::to_string(type) + " " + std::to_string(version));
    if (vetoSave)
      veto();
  }
  void saveComplete(OdDbDatabase*, const OdString& name) override { log.push_back("saveComplete " + fileName(name)); }
  void abortSave(OdDbDatabase*) override { log.push_back("abortSave"); }

  std::vector<std::string> log;
  bool vetoSave = false;
  // Run as the save begins: what another program does meanwhile.
  std::function<void()> duringSave;

private:
  static std::string fileName(const OdString& name)
  {
    return QFileInfo(CKrString(name).toQString()).fileName().toStdString();
  }
};

inline QString sharedFile(const char* relative)
{
  return QStringLiteral(OMBREL_SHARED_DIR "/dxf/") + QLatin1String(relative);
}

inline QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Registers the hub, the host services and the drawing classes; the
// editor hears the save events through the log.
class DrawingTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    CKrDatabase::rxInit();
    CKrDatabaseImpl::rxInit();
    CKrEditorReactor::rxInit();
    m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    m_hub.services = m_services.get();
    m_hub.folder = m_dir.path();
    SetKrSystemServices(&m_hub);
    odedEditor()->addReactor(&m_events);
  }
  void TearDown() override
  {
    odedEditor()->removeReactor(&m_events);
    SetKrSystemServices(nullptr);
    m_services.release();
    CKrEditorReactor::rxUninit();
    CKrDatabaseImpl::rxUninit();
    CKrDatabase::rxUninit();
  }

  QString path(const QString& name) const { return m_dir.filePath(name); }
  QString write(const QString& name, const QByteArray& data) const
  {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    return path(name);
  }
  QString copyShared(const char* relative, const QString& name) const
  {
    QFile::remove(path(name));
    EXPECT_TRUE(QFile::copy(sharedFile(relative), path(name))) << relative;
    QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner);
    return path(name);
  }
  // The drawing of a DXF file, of the program's class, named after the file.
  CKrDatabaseImplPtr readDrawing(const QString& file, CKrFileData::FileType type = CKrFileData::kDXF)
  {
    CKrDatabaseImplPtr db(CKrDatabaseImpl::desc()->create());
    OdSmartPtr<OdFileBuf> stream = OdRxObjectImpl<OdFileBuf>::createObject();
    EXPECT_TRUE(stream->open(CKrString(file).toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting));
    db->readFile(stream);
    db->GetFileData()->SetFileName(CKrString(file));
    db->GetFileData()->SetFileType(type);
    db->GetFileData()->SetDwgVersion(int(db->originalFileVersion()));
    return db;
  }

  QTemporaryDir m_dir;
  DocumentsHub m_hub;
  SaveEventLog m_events;
  OdSmartPtr<CKrHostAppServicesImpl> m_services;
};

// A recording hub for the host application services and a fixture that
// registers it over a temporary folder.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullProfiles.h"

#include <hostservices/KrHostAppServicesImpl.h>
#include <hostservices/KrHostHubOperations.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrIO.h>

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// The fields stand in the order in which MessageBox fills them by brace initialisation, so
// reordering them would mix up text and title.
struct ShownBox
{
  QString text;
  QString title;
  unsigned int flags;
};

// Calls are recorded for the tests to inspect, and replies come from public fields set beforehand.
// The password and audit calls are passed on to CKrHostHubOperations, so the tests run that code.
class RecordingHub : public NullSystemServices
{
public:
  void WriteLine(const CKrString& text, CKrDocument*) override { lines.push_back(text.toQString()); }
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override
  {
    boxes.push_back({text.toQString(), title.toQString(), flags});
    // Queued answers are used up in order, one for each box. With two queued, a third box gets
    // kIdOk.
    if (answers.empty())
      return CKrSystemServices::kIdOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Absolute names as they are; other names by their file name (any case) in the folder.
  CKrString FindFile(const CKrString& name, bool report, const OdRxObject*, int hint) override
  {
    // The request is recorded before the search, so names that are not found are listed too.
    finds.push_back({name.toQString(), report, hint});
    QFileInfo info(name.toQString());
    if (info.isAbsolute())
      return info.exists() ? name : CKrString();
    // Only the file name counts, so "sub/plan.dwg" is looked up as "plan.dwg". A name without a
    // suffix gets .fmp when the hint is 8: "fonts" becomes "fonts.fmp", while "a.txt" stays as it
    // is.
    QString file = info.fileName();
    if (info.suffix().isEmpty() && hint == 8)
      file += QStringLiteral(".fmp");
    if (folder.isEmpty())
      return CKrString();
    // Subfolders are not searched. The path returned has the spelling on disk, so asking for
    // PLAN.DWG can give a path ending in plan.dwg.
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
      if (entry.compare(file, Qt::CaseInsensitive) == 0)
        return CKrString(QDir(folder).filePath(entry));
    return CKrString();
  }
  bool GetPassword(const CKrString& drawing, bool isXref, CKrString& password) override
  {
    return CKrHostHubOperations::GetPassword(drawing, isXref, password);
  }
  void AuditPrintReport(OdDbAuditInfo* info, const CKrString& text) override
  {
    CKrHostHubOperations::AuditPrintReport(*this, info, text);
  }
  std::vector<CKrString> GetAvailableFonts(_FontType type) override
  {
    // Any type other than kFontTrueType, kFontAll included, gets the shape fonts alone.
    return type == kFontTrueType ? trueTypeFamilies : shapeFonts;
  }
  CKrIO* GetKrIO() override { return io; }
  CKrProfileManager* GetKrProfileManager() override { return profiles; }
  CKrMainFrame* GetMainFrame() override { return frame; }

  struct Find
  {
    QString name;
    bool report;
    int hint;
  };
  std::vector<QString> lines;
  std::vector<ShownBox> boxes;
  std::deque<int> answers;
  std::vector<Find> finds;
  QString folder;
  std::vector<CKrString> trueTypeFamilies;
  std::vector<CKrString> shapeFonts;
  // These three pointers are not owned by the hub. They stay null until a test sets them, and what
  // they point to has to outlive their use.
  CKrIO* io = nullptr;
  CKrProfileManager* profiles = nullptr;
  CKrMainFrame* frame = nullptr;
};

// Registers the hub and makes the services; clears the hub afterwards.
class HostServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    m_hub.folder = m_dir.path();
    // The hub is registered before the services are created, so they can already reach it while
    // being made.
    SetKrSystemServices(&m_hub);
    m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  }
  void TearDown() override
  {
    // The services go first, so the hub is still registered while they are destroyed.
    m_services.release();
    SetKrSystemServices(nullptr);
  }

  QString path(const QString& name) const { return m_dir.filePath(name); }
  QString write(const QString& name, const QByteArray& data) const
  {
    QFile file(path(name));
    // EXPECT is used because the function returns a value, which ASSERT does not allow. The file
    // is closed when the QFile is destroyed at the end of the function, so the caller finds the
    // data on disk.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    return path(name);
  }

  QTemporaryDir m_dir;
  RecordingHub m_hub;
  OdSmartPtr<CKrHostAppServicesImpl> m_services;
};

// A hub that keeps the command-line lines and offers a profile whose
// temporary folder is a fresh private folder, and helpers that push and pop
// undo records through kit streams.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullProfiles.h"

#include <kit/DbUndoController.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

class TempFolderFiles : public NullSystemFiles
{
public:
  CKrString GetTempPath() const override { return path; }
  CKrString path;
};

class TempFolderProfile : public NullProfile
{
public:
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  TempFolderFiles files;
};

class TempFolderProfiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  TempFolderProfile profile;
};

class LineHub : public NullSystemServices
{
public:
  void WriteLine(const CKrString& text, CKrDocument*) override { lines << text.toQString(); }
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }

  QStringList lines;
  TempFolderProfiles profiles;
};

// A fresh private temporary folder (as the file locations make it, ending in
// a separator) behind a registered hub.
class UndoFixture : public ::testing::Test
{
protected:
  UndoFixture() : m_scope(&m_hub) { setTempPath(m_temp.path() + QLatin1Char('/')); }

  void setTempPath(const QString& path) { m_hub.profiles.profile.files.path = CKrString(path); }
  QString tempFolder() const { return m_temp.path(); }
  int truncatedLines() const { return m_hub.lines.count(QStringLiteral("Undo truncated")); }
  // Lines other than the truncation message.
  QStringList otherLines() const
  {
    QStringList other = m_hub.lines;
    other.removeAll(QStringLiteral("Undo truncated"));
    return other;
  }
  QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir m_temp;
  LineHub m_hub;
  HubScope m_scope;
};

// Record data of a given length whose bytes tell the record apart.
inline std::string recordData(size_t length, char tag)
{
  std::string data(length, tag);
  for (size_t i = 0; i < length; i += 7)
    data[i] = char(tag + i % 5);
  return data;
}

inline void pushRecord(OdDbUndoController& controller, const std::string& data, OdUInt32 options)
{
  OdStaticRxObject<OdMemoryStream> stream;
  stream.setData(data);
  controller.pushData(&stream, OdUInt32(data.size()), options);
}

inline std::string popRecord(OdDbUndoController& controller, OdUInt32* options = nullptr)
{
  OdStaticRxObject<OdMemoryStream> stream;
  const OdUInt32 word = controller.popData(&stream);
  if (options)
    *options = word;
  return stream.data();
}

inline OdResult errorOf(const std::function<void()>& call)
{
  try
  {
    call();
  }
  catch (const OdError& error)
  {
    return error.code();
  }
  return eOk;
}

// Files written by this process may not grow past the limit while it lives:
// a write beyond it fails, as on a full disk, whoever runs the test.
class FileSizeLimit
{
public:
  explicit FileSizeLimit(rlim_t bytes)
  {
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit m_old{};
  void (*m_handler)(int);
};

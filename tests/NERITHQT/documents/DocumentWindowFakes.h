// A hub, a profile with real display and user preferences, a main frame
// with a command line, and documents, for the document window's tests; and
// a command entry that notes every command sent.
#pragma once

#include "preferences/KrPreferencesDisplayImpl.h"
#include "preferences/KrPreferencesSystemImpl.h"

#include "KrInterfaceStubs.h"
#include "NullKrDatabase.h"
#include "NullMainFrame.h"
#include "NullProfiles.h"

#include <kernel/KrFileData.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrView.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}

// What one call of the command entry received.
struct SentCommand
{
  bool plainParser = false;
  CKrDocument* document = nullptr;
  bool hasOptions = false;
  CKrExpressionParserData options;
  // Each value as text: strings as they are, points "(x, y, z)", a cancel "<cancel>".
  QStringList values;
};

class CommandRecorder
{
public:
  CommandRecorder();
  ~CommandRecorder();
  static CommandRecorder* current();

  std::vector<SentCommand> sent;
  // Runs inside the entry, while the command is being handled.
  std::function<void(const SentCommand&)> duringSend;
};

class FakePreferences : public NullPreferences
{
public:
  CKrPreferencesDisplay* Display() override { return &display; }
  CKrPreferencesUser* User() override { return &user; }
  CKrPreferencesDisplayImpl display;
  CKrPreferencesUserImpl user;
};

class FakeProfile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &preferences; }
  FakePreferences preferences;
};

class FakeProfileManager : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  FakeProfile profile;
};

class FakeMainFrame : public NullMainFrame
{
public:
  QWidget* GetCommandLine() override { return commandLine.get(); }
  std::unique_ptr<QLineEdit> commandLine;
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  CKrDocument* active = nullptr;
};

class FakeHub : public NullSystemServices
{
public:
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  CKrMainFrame* GetMainFrame() override { return frame.get(); }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  FakeProfileManager profiles;
  std::unique_ptr<FakeMainFrame> frame;
  FakeDocumentManager documents;
};

class FakeInputPoints : public CKrInputPointManager
{
public:
  void SetCurrentOSMODE(int) override {}
  void EnableOtrackCalculation(bool) override {}
  void EnableOrthoCalculation(bool) override {}
  void UpdateTrackers(QEvent* event) override
  {
    ++followed;
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    followedType = event ? int(event->type()) : 0;
    followedAt = mouse ? mouse->globalPos() : QPoint(-1, -1);
  }
  OdGePoint3d GetRubberLinePoint() const override { return point; }
  int followed = 0;
  // What the last update saw: its event type and, for a mouse event, its screen position.
  int followedType = 0;
  QPoint followedAt;
  OdGePoint3d point;
};

// A stack filed as "REFEDIT" in the fake history; only its presence counts.
class FakeStack : public CKrHistoryStack
{
public:
  bool IsEmpty() const override { return true; }
  CKrHistoryItem* Top() override { return nullptr; }
  void Pop() override {}
  void Push(CKrHistoryItem&) override {}
  int GetStackDepth() const override { return 0; }
};

class FakeHistory : public CKrDatabaseHistory
{
public:
  CKrHistoryStack* Get(const CKrString& name) override
  {
    return hasRefEdit && name == CKrString(L"REFEDIT") ? &stack : nullptr;
  }
  void Add(const CKrString&, CKrHistoryStack*) override {}
  bool hasRefEdit = true;
  FakeStack stack;
};

class FakeDatabase : public NullKrDatabase
{
public:
  CKrDatabaseHistory* GetDatabaseHistory() override { return &history; }
  CKrFileData* GetFileData() const override { return fileData.get(); }
  FakeHistory history;
  CKrFileDataPtr fileData;
  CKrString refEditName;
};

class FakeDocument : public NullDocument
{
public:
  void addRef() override {}
  void release() override {}
  bool IsValid() const override { return valid; }
  bool IsInsideCommand() const override { return insideCommand; }
  CKrView* GetActiveKrView() override { return view; }
  CKrInputPointManager* GetKrInputPointManager() override { return &inputPoints; }
  void setDatabase(CKrDatabase* database) { m_pKrDatabase = database; }
  void setNumber(OdUInt16 number) { m_krNumber = number; }

  bool valid = true;
  bool insideCommand = false;
  CKrView* view = nullptr;
  FakeInputPoints inputPoints;
};

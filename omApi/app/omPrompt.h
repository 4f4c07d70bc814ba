// The questions an add-in asks through the command message: one prompt
// object per call, run either in place while a command runs or inside the
// message's hidden command, with the add-in's trackers following the cursor.
#pragma once

#include <kernel/KrCommand.h>
#include <kernel/KrString.h>
#include <kernel/KrTracker.h>

#include <QList>
#include <QString>

#include <vector>

class CKrDocument;
class CKrUserIO;
class omCommandMessage_o;
class omTracker_o;

// A keyword: the global name ("_" and the add-in's name) and the local name.
struct omKeyword
{
  QString global;
  QString local;

  static QString FromUser(const QString& name) { return QStringLiteral("_") + name; }
  static omKeyword FromUser(const QString& global, const QString& local) { return {FromUser(global), local}; }
  static QString ToUser(const QString& text);
  // The first keyword of exactly that global name; two empty names for none.
  static omKeyword FindByGlobal(const QList<omKeyword>& keywords, const QString& global);
};

// The text the user typed at the latest prompt of the active document.
QString omLastUserInput();

// Host result codes to result types: 1 value, 2 keyword, 3 cancel, 4 none, 0 failed.
int omPromptResultOf(int code);

class omPrompt
{
public:
  omPrompt();
  virtual ~omPrompt();
  omPrompt(const omPrompt&) = delete;
  omPrompt& operator=(const omPrompt&) = delete;

  virtual void SetZptFlags(int flags);
  virtual bool ValidateParams() { return true; }
  virtual int DoUserInput() = 0;
  virtual void SetKrReturnCode(int code);
  virtual void InitGet();

  void Execute();
  // Runs the prompt in the running command, or inside the hidden command
  // when none runs: 1 when it ran, 0 when the hidden command could not run.
  int ExecuteEnsureCommand();

  static omCommandMessage_o* GetCommandMessage();
  static CKrDocument* GetKrDocument();
  static CKrUserIO* GetKrUserIO();
  std::vector<CKrTracker*>* GetTrackers() { return &m_trackers; }

  // The name of the hidden command registered last.
  static QString s_omCommandName;

  QString promptText;
  QString rejectionText;
  int inputFlags = 0;
  bool useDefault = true;
  const OdGePoint3d* basePoint = nullptr;
  bool showExplanation = false;
  int removeOptions = 121;
  bool lineFlag = true;
  int resultType = 0;
  int hostCode = 0;

protected:
  // Hands the prompt explanation to the host when flag 0x800 was given.
  void giveExplanation();

private:
  std::vector<CKrTracker*> m_trackers;
};

class omPromptForKeyword : public virtual omPrompt
{
public:
  explicit omPromptForKeyword(const QList<omKeyword>& keywords) : keywords(keywords) {}
  int DoUserInput() override;
  void InitGet() override;
  void SetKrReturnCode(int code) override;

  QList<omKeyword> keywords;
  QString defaultKeyword;
  QString resultKeyword;
};

// The hidden command in which a prompt asks while no command runs.
class omPromptFakeCommand : public CKrCommand
{
public:
  omPromptFakeCommand(const QString& global, const QString& local, omCommandMessage_o* owner);
  OdString globalName() const override { return m_global.toOdString(); }
  OdString localName() const override { return m_local.toOdString(); }
  // Runs the current prompt; kKrResultNormal whatever it answered.
  int Execute(CKrCommandContext* context) override;

  omPrompt* current = nullptr;

private:
  CKrString m_global;
  CKrString m_local;
  omCommandMessage_o* m_owner;
};

// Lets one add-in tracker follow the cursor of a prompt and draw its
// temporary entities.
class omPromptTracker : public CKrTracker
{
public:
  explicit omPromptTracker(omTracker_o* tracker) : m_tracker(tracker) {}
  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext*, const CKrHitTestInfo*) const override {}
  void DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;

private:
  omTracker_o* m_tracker;
};

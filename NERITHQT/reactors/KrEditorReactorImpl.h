// The host's application-wide listener on the kit's editor: undo records and
// the pick-first set around commands, LISP evaluations, reference attaching,
// and the variable changes that the status bar and the input modes follow.
#pragma once

#include <kernel/KrReactors.h>

#include <QCoreApplication>

#include <functional>

class CKrDatabase;
class CKrDocument;
class QTranslator;

class CKrEditorReactorImpl : public CKrEditorReactor
{
  Q_DECLARE_TR_FUNCTIONS(CKrEditorReactorImpl)

public:
  // Object-snap bits that mean "snaps switched off"; any of them set turns the
  // status-bar snap button off while the snap modes stay remembered.
  static const int kOsnapOffBits = 0x4000;

  CKrEditorReactorImpl() = default;

  void dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName) override;
  void initialDwgFileOpenComplete(OdDbDatabase*) override {}
  void databaseConstructed(OdDbDatabase* pDb) override;
  void databaseToBeDestroyed(OdDbDatabase* pDb) override;
  void beginSave(OdDbDatabase* pDb, const OdString& intendedName) override;
  void saveComplete(OdDbDatabase* pDb, const OdString& actualName) override;
  void dxfInComplete(OdDbDatabase*) override {}
  void endDeepClone(OdDbIdMapping&) override {}
  void beginAttach(OdDbDatabase* pTo, const OdString& path, OdDbDatabase* pFrom) override;
  void otherAttach(OdDbDatabase*, OdDbDatabase*) override {}
  void abortAttach(OdDbDatabase* pFrom) override;
  void endAttach(OdDbDatabase* pTo) override;
  void redirected(const OdDbObjectId&, const OdDbObjectId&) override {}
  void modelessOperationWillStart(const OdString& operation) override;
  void modelessOperationEnded(const OdString& operation) override;
  void sysVarChanged(OdDbDatabase* pDb, const OdString& name) override;
  void sysVarWillChange(OdDbDatabase*, const OdString&) override {}

  void commandAdded(OdEdCommand*) override {}
  void commandWillBeRemoved(OdEdCommand*) override {}
  void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
  void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
  void commandCancelled(OdEdCommand*, OdEdCommandContext*) override {}
  void commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
  OdEdCommandPtr unknownCommand(const OdString&, OdEdCommandContext*) override { return OdEdCommandPtr(); }
  void lispWillStart(OdEdCommandContext* pCmdCtx, const OdString& expression) override;
  void lispEnded(OdEdCommandContext* pCmdCtx) override;
  void lispCancelled(OdEdCommandContext* pCmdCtx) override;

  // The drawing that the outermost attach running attaches into, or null.
  CKrDatabase* GetXrefRootDatabase() const { return m_pXrefRoot; }
  int GetAttachDepth() const { return m_attachDepth; }

  void On_OSMODE_Changed();
  void On_ORTHOMODE_Changed(OdDbDatabase* database);
  void On_LANGUAGE_Changed();
  void On_DYNASNAP_Changed();
  void On_DYNMODE_Changed();
  void On_LOCKUI_Changed();
  void On_PICKADD_Changed();
  void On_TRANSPARENCYDISPLAY_Changed();
  void On_LAYLOCKFADECTL_Changed();

  // The document of an event: the context's document when the context is one,
  // else the active document.
  static CKrDocument* DocumentOf(OdEdCommandContext* context);

  // Loads the seven translation files of the language (0: the system's) from
  // the messages folder and hands them to the installer.
  static void LoadTranslators(int languageId);
  // Who installs a new set of translators (the application object); without
  // one they replace the set installed last in the running application.
  typedef std::function<void(const OdArray<QTranslator*>&)> TranslatorInstaller;
  static void SetTranslatorInstaller(TranslatorInstaller installer);
  // The folder LoadTranslators reads for the language, empty when none exists.
  static QString MessagesFolder(int languageId);

private:
  void commandOrLisp(OdEdCommandContext* context, bool begin);

  CKrDatabase* m_pXrefRoot = nullptr;
  int m_attachDepth = 0;
};

// The root of the add-in object model: one per process, made when the add-in
// interface starts and deleted when it stops. It owns the document objects,
// the add-in list, the add-in commands and the host reactors.
#pragma once

#include <QList>
#include <QString>

#include <kit/EdCommand.h>

#include "omApplication_u.h"
#include "manager/omAddinHost.h"
#include "manager/omAddinMgr.h"
#include "omServiceObjects.h"

class CKrDocument;
class omCommand_o;
class omCommandMessage_o;
class omHostReactors;
class omModuleCommands;

class omApplication_o : public omApplication_u, public omAddinHost
{
public:
  static omApplication_o* CreateOmApp_o();
  static void DeleteOmApp_o();
  static omApplication_o* GetOmApplication();
  // Braced or not, any case: the upper-case form without braces; other text unchanged.
  static QString FixUuid(const QString& text);

  // The document object of a host document, made when missing; null for null.
  omDocument* getDocument(CKrDocument* document);
  // The document object of a host document, or null; makes nothing.
  omDocument* findDocument(CKrDocument* document);
  // The host document is gone: its object goes now, or after the dispatch under way.
  void dropDocument(CKrDocument* document);

  omApplicationEvents* eventSink() const { return m_sink; }
  omAddinMgr& addinManager() { return m_addins; }
  bool addinsListed() const { return m_addinsListed; }
  void setAddinsListed() { m_addinsListed = true; }

  void RemoveCommands(const QString& identifier);
  // The commands of the command list, for the host reactors and tests.
  const QList<omCommand_o*>& commands() const { return m_commands; }

  int IsSame(omApplication* other) override;
  int RegisterEvents(omApplicationEvents* sink) override;
  int UnRegisterEvents(omApplicationEvents* sink) override;
  int GetActiveDocument(omDocument** document) override;
  int get_Visible(bool* visible) override;
  int GetDocuments(QList<omDocument*>* documents) override;
  int GetVersion(QString* version) override;
  int CloseDocument(const QString& path, bool save) override;
  int RunCommand(const QString& text, bool quiet, omRunCommandError_e* error) override;
  int RunScript(const QString& path) override;
  int GetRunningCommand(QString* name) override;
  int GetMessageFolder(QString* folder) override;
  int GetCommandMessage(omCommandMessage** message) override;
  int CreateCommand(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                    omCommand** command) override;
  int CreateCommand2(const QString& identifier, const QString& globalName, const QString& localName,
                     omCreateCommandError_e* error, omCommand** command) override;
  int RemoveCommand(omCommand* command) override;
  int RemoveUserInterface(const QString& identifier) override;
  int get_TemporaryEntityMode(bool* mode) override;
  int put_TemporaryEntityMode(bool mode) override;

  // Service objects, the main window and line-style files.
  int GetSystemFiles(omSystemFiles** files) override;
  int GetMathUtility(omMathUtility** utility) override;
  int GetDrawingSupportFiles(omDrawingSupportFiles** files) override;
  int GetInterfaceFiles(omInterfaceFiles** files) override;
  int GetMacroManager(omMacroManager** manager) override;
  int GetApplicationOptions(omApplicationOptions** options) override;
  int CreateColorPicker(bool first, bool second, omColorPicker** picker) override;
  int GetMainWindow(omOMWindow** window) override;
  int GetHWND(long* handle) override;
  int get_WindowState(omWindowState_e* state) override;
  int put_WindowState(omWindowState_e state) override;
  int GetLanguage(omLanguage_e* language) override;
  int GetRGBColor(long red, long green, long blue, omColor** color) override;
  int GetColorByIndex(long index, omColor** color) override;
  int GetNamedColor(omNamedColor_e name, omColor** color) override;
  int Zoom(omZoomRange_e range, const QList<double>& first, const QList<double>& second) override;
  int CreateLineStyle(const QString& name, const QString& path, const QString& description, const QString& pattern,
                      bool* created) override;
  int GetLineStyleListFromFile(const QString& path, QList<QString*>* names, QList<QString*>* descriptions) override;
  static bool verifyLineStylePattern(const QString& pattern);
  // Open the help collection when it is found; false when it is not.
  bool callAPIHelp();
  bool callPremiumHelp();
  // The first folder of the current profile's drawing folders; 0 when the list is empty.
  int getDefaultDwgPath(QString* path);
  omServiceObjects& serviceObjects() { return m_services; }
  // Documents, command control and the application's small state.
  int put_Visible(bool visible) override;
  int OpenDocument(const QString& path, omDocumentOpenOption_e option, omDocument** document) override;
  int OpenDocument2(const QString& path, omDocumentOpenOption_e option, omEncoding_e encoding,
                    omDocument** document) override;
  int NewDocument(const QString& templateName, omDocument** document) override;
  int Recover(const QString& path, long* entities, long* errors, long* fixes, QList<QString*>* messages,
              omDocument** document) override;
  int AbortRunningCommand() override;
  int ExitApplication() override;
  int IsTemporaryEntity(omObject* object, bool* temporary) override;
  int GetRecentFiles(QList<QString*>* files) override;
  // Idle notices (omApplicationIdle.cpp): each request posts one event that
  // gives one OnIdleNotify when the event loop delivers it.
  int RegisterOnIdleNotify() override;
  int FireOnIdleNotification();
  // The one print manager (omApplicationPrint.cpp).
  int GetPrintManager(omPrintManager** manager) override;
  // The current profile's template folder; the file a template name stands
  // for (a bare name in that folder, else the path), empty when missing.
  static QString TemplateFolder();
  static QString TemplatePath(const QString& name);
  // A new host drawing from a template; null when none was made.
  static CKrDocument* NewHostDocument(const QString& templateName);
  // True while an add-in asked that commands started now record no undo.
  bool SkipsUndoFor(CKrDocument* document);
  // The add-ins' user interface (menus, toolbars, user commands): omApi/ui.
  int CreateUserCommand(const QString& identifier, const QString& name, const QString& command,
                        const QString& description, const QString& smallIcon, const QString& largeIcon,
                        omUIState_e state, omCreateCommandError_e* error, omUserCommand** userCommand) override;
  int GetMenuItems(omUIState_e state, QList<omMenuItem*>* items) override;
  int AddMenu(const QString& identifier, omUIState_e state, long position, const QString& name,
              omMenuItem** menu) override;
  int GetToolbars(omUIState_e state, QList<omToolbar*>* toolbars) override;
  int AddToolbar(const QString& identifier, omUIState_e state, const QString& name, omToolbar** toolbar) override;
  int AddDefaultContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                            const QString& command, omContextMenuItem** item) override;
  int AddObjectContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                           const QString& command, omObjectType_e objectType, omContextMenuItem** item) override;
  int AddCommandContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                            const QString& command, const QString& commandName, omContextMenuItem** item) override;
  int GetContextMenuItems(QList<omContextMenuItem*>* items) override;
  int CreateTracker(omTracker** tracker) override;
  int CreateCustomPropertyControl(const QString& name, omCustomPropertyControl** control) override;
  int CreateCustomPropertyControl2(const QString& name, omCustomPropertyControlArea_e area, long value,
                                   omCustomPropertyControl** control) override;
  // Normalises an add-in's identifier, remembers it and hands it to the add-in manager.
  QString uiPrologue(const QString& identifier);
  // Takes away the menus, toolbars and user commands the add-in made.
  void removeAddinUi(const QString& identifier);
  void startUi();
  void endUi();

  // Previews and the entity helper (omApplicationPreviews.cpp).
  int GetPreviewBitmap(const QString& path, QList<unsigned char>* bytes, bool* succeeded) override;
  int GetPreviewBitmapFile(const QString& path, const QString& bitmapPath, bool* succeeded) override;
  int GetPreviewBitmapBytes(const QString& path, omBitmapFormat_e format, long* width, long* height,
                            QList<unsigned char>* bytes, bool* succeeded) override;
  int GetPreviewOfEntities(const QList<omObject*>& objects, omBitmapFormat_e format, omPreviewRange_e range,
                           const QString& viewName, omMathPoint* first, omMathPoint* second, long width, long height,
                           QList<unsigned char>* bytes, bool* succeeded) override;
  int GetEntityHelper(omEntityHelper** helper) override;

  // The add-in manager dialog (omApplicationAddinsDialog.cpp):
  // true when the application object exists and the dialog was shown.
  static bool callAddInsMenu();
  void showAddinMgrDlg();

  // The add-in list's host: brackets the load of an add-in, and removes every
  // command, LISP function and hook target an add-in made.
  int addinLoadingStarted() override;
  int addinLoadingFinished() override;
  void RemoveAddinObjects(const QString& identifier) override;

private:
  omApplication_o();
  ~omApplication_o() override;
  int makeCommand(const QString& identifier, const QString& globalName, const QString& localName,
                  omCreateCommandError_e* error, omCommand** command);
  void removeCommandAt(int index);
  void deleteDocuments();

  omApplicationEvents* m_sink = nullptr;
  omAddinMgr m_addins;
  QList<omCommand_o*> m_commands;
  omCommandMessage_o* m_message = nullptr;
  omHostReactors* m_reactors = nullptr;
  omModuleCommands* m_moduleCommands = nullptr;
  bool m_addinsListed = false;
  bool m_uiBlocked = false;
  bool m_temporaryEntityMode = false;
  omServiceObjects m_services;
  OdSmartPtr<OdEdCommand> m_lispFakeCommand;
  QString m_lastAddinId;
  // Where findDocument found its last document among the children: looked at first.
  unsigned int m_documentAt = 0;
};

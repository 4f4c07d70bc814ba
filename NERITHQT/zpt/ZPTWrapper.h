// The add-in interface object of one document: binds the interface to the
// document's drawing, user input and LISP engine.
#pragma once

#include "zptcore/KrAPIImpl.h"

class CKrDocumentImpl;
class CKrLISP;

class CZPTWrapper : public CKrAPIImpl
{
public:
  CZPTWrapper();
  ~CZPTWrapper() override;

  // Binds the object to a document, or unbinds it with null: unbinding drops
  // the current entity and the database and select hooks (the mouse hook
  // belongs to the application and stays).
  void SetDatabase(CKrDocumentImpl* document);

  CKrDocument* GetKrDocument() override;
  CKrDocumentImpl* GetKrDocumentImpl() { return m_pDocument; }
  CKrDatabase* GetKrDatabase() override;
  const CKrDatabase* GetKrDatabase() const override;
  CKrUserIO* GetUserIO() override;
  const CKrUserIO* GetUserIO() const override;

  // The drawing's ERRNO back to 0, without notification; nothing without a drawing.
  void ResetZPCERRNO() override;
  // One undo record per LISP evaluation, none while a command runs (the
  // command's own record covers the change).
  void StartUndo() override;
  void BeginLISP() override;
  void EndLISP() override;
  bool IsUndoStarted() const { return m_undoStarted != 0; }

  // The application functions: the document's LISP engine's answers, -5001
  // (null for lists) without a document or an engine.
  int Register(const wchar_t* function, const wchar_t* appName, const OdUInt64* parameter) override;
  int RegFunc(const wchar_t* function, int (*callback)()) override;
  int UnregFunc(const wchar_t* function) override;
  int LoadLisp(const wchar_t* fileName) override;
  // Loads (load true) or unloads a C add-in library through the LISP engine.
  int Load(const wchar_t* appName, bool load) override;
  zpt_resbufW* GetArguments() override;
  int SetReturnResBuf(const zpt_resbufW* value) override;
  zpt_resbufW* Loaded() override;
  int GetSym(const wchar_t* symbol, zpt_resbufW** value) override;
  int SetSym(const wchar_t* symbol, const zpt_resbufW* value) override;
  // A call list: the engine's answer unless it is -5001, else the list runs
  // as a command and its reply becomes the result list.
  int Invoke(const zpt_resbufW* call, zpt_resbufW** result) override;
  // A text through the command entry: 0 (done, or nothing to do), -20 for a
  // cancel, -1 for an error or a reply that cannot be converted.
  int Invoke(const wchar_t* function, zpt_resbufW** result) override;

  int zpt_initdialog(int value) override;

  // Hooks.
  int zpt_setselecthookA(zpt_hook_callback callback, const char* appName) override;
  int zpt_setselecthookW(zpt_hook_callback callback, const wchar_t* appName) override;
  int zpt_setselecthookex(zpt_ssname_callback procedure, zpt_ssname_callback* previous) override;
  int zpt_delselecthook(zpt_hook_callback callback) override;
  int zpt_delselecthookex() override;
  int zpt_purgeselecthooklist() override;
  int zpt_setmousehook(zpt_mouse_callback callback, short flags) override;
  int zpt_delmousehook() override;
  int zpt_setdbmodhookA(zpt_hook_callback callback, const char* appName) override;
  int zpt_setdbmodhookW(zpt_hook_callback callback, const wchar_t* appName) override;
  int zpt_deldbmodhook(zpt_hook_callback callback) override;
  int zpt_purgedbmodhooklist() override;
  int zpt_entnext_dbhook(const zpt_name entity, zpt_name next) override;
  int zpt_entmod_type() override;
  zpt_resbufA* zpt_entget_dbhookA(const zpt_name entity, int flag) override;
  zpt_resbufW* zpt_entget_dbhookW(const zpt_name entity, int flag) override;
  int zpt_entmod_dbhookA(const zpt_resbufA* list) override;
  int zpt_entmod_dbhookW(const zpt_resbufW* list) override;
  // An event of one of the drawing's entities (1 modified, 2 erased, 4
  // appended): the current entity follows it and the database hooks hear it.
  void OnEntityEvent(int mode, const OdDbObjectId& id);
  int zpt_isselecthook() override;
  int zpt_isdbmodhook() override;
  int zpt_ismousehook() override;

private:
  CKrLISP* engine() const;
  // Resets the error number; false when there is no drawing.
  bool opening();

  CKrDocumentImpl* m_pDocument = nullptr;
  unsigned char m_undoStarted = 0;
};

// Documents made from now on get an interface object of their own; the
// main tracker hears of the mouse hook.
void KrInstallZPT();

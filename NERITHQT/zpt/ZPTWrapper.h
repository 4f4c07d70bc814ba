// The add-in interface object of one document: binds the interface to the
// document's drawing, user input and LISP engine.
#pragma once

#include "zpt/KrAPIImpl.h"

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

  // Dialogs: the dcl_* operations go to the dialog-language library, and the
  // LISP engine hears of each new dialog, each run's end and a term.
  int dcl_new_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override;
  int dcl_new_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override;
  int dcl_load_dialogA(const char* fileName, int* id) override;
  int dcl_load_dialogW(const wchar_t* fileName, int* id) override;
  int dcl_unload_dialog(int id) override;
  int dcl_start_dialog(zpt_hdlg dialog, int* status) override;
  int dcl_done_dialog(zpt_hdlg dialog, int status) override;
  int dcl_new_positioned_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y,
                                 zpt_hdlg* dialog) override;
  int dcl_new_positioned_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y,
                                 zpt_hdlg* dialog) override;
  int dcl_done_positioned_dialog(zpt_hdlg dialog, int status, int* x, int* y) override;
  int dcl_term_dialog() override;
  int dcl_start_listA(zpt_hdlg dialog, const char* key, int operation, int index) override;
  int dcl_start_listW(zpt_hdlg dialog, const wchar_t* key, int operation, int index) override;
  int dcl_add_listA(const char* text) override;
  int dcl_add_listW(const wchar_t* text) override;
  int dcl_get_list_stringA(zpt_hdlg dialog, const char* key, char* buffer, int size, int index) override;
  int dcl_get_list_stringW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size, int index) override;
  int dcl_end_list() override;
  int dcl_get_attrA(zpt_hdlg dialog, const char* key, const char* attribute, char* buffer, int size) override;
  int dcl_get_attrW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size) override;
  int dcl_get_attr_stringA(zpt_htile tile, const char* attribute, char* buffer, int size) override;
  int dcl_get_attr_stringW(zpt_htile tile, const wchar_t* attribute, wchar_t* buffer, int size) override;
  int dcl_get_tileA(zpt_hdlg dialog, const char* key, char* buffer, int size) override;
  int dcl_get_tileW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) override;
  int dcl_set_tileA(zpt_hdlg dialog, const char* key, const char* value) override;
  int dcl_set_tileW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) override;
  int dcl_action_tileA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) override;
  int dcl_action_tileW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) override;
  int dcl_mode_tileA(zpt_hdlg dialog, const char* key, int mode) override;
  int dcl_mode_tileW(zpt_hdlg dialog, const wchar_t* key, int mode) override;
  int dcl_dimensions_tileA(zpt_hdlg dialog, const char* key, int* width, int* height) override;
  int dcl_dimensions_tileW(zpt_hdlg dialog, const wchar_t* key, int* width, int* height) override;
  int dcl_start_imageA(zpt_hdlg dialog, const char* key) override;
  int dcl_start_imageW(zpt_hdlg dialog, const wchar_t* key) override;
  int dcl_fill_image(int x, int y, int width, int height, int color) override;
  int dcl_slide_imageA(int x, int y, int width, int height, const char* slideName) override;
  int dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slideName) override;
  int dcl_vector_image(int x1, int y1, int x2, int y2, int color) override;
  int dcl_end_image() override;
  int dcl_client_data_tileA(zpt_hdlg dialog, const char* key, void* data) override;
  int dcl_client_data_tileW(zpt_hdlg dialog, const wchar_t* key, void* data) override;
  int dcl_get_tile_keyA(zpt_htile tile, char* buffer, int size) override;
  int dcl_get_tile_keyW(zpt_htile tile, wchar_t* buffer, int size) override;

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

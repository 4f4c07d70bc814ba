// The host's implementation of the C-level add-in interface, common to all
// documents; the per-document object binds it to one document.
//
// Memory that the interface hands out goes back through it: lists through
// zpt_relrb, strings through zpt_strfree, blocks through zpt_free; only lists
// that the interface made may be released with zpt_relrb.
//
// Each section names the file that defines it: this folder's, or one of
// zpttoolkit, zptinput, zptentities, zptselection and zptdialogs, which use
// only the folders below them; the constructor and the destructor, and with
// the destructor the table of virtual functions, are in zpt, above them all.
#pragma once

#include "zptcore/KrAPIBase.h"
#include "zptcore/KrAPIUnitList.h"
#include "zptcore/ZPTHooks.h"
#include "zptcore/ZPTSelectionSets.h"
#include "zptcore/ZPTResBuf.h"
#include "zptcore/ZPTTableUtils.h"
#include "zptcore/ZPTDragModeTracker.h"
#include "zptcore/ZPTTempVectorTracker.h"

#include <kernel/KrString.h>

#include <kit/OdError.h>

#include <exception>

#include <kit/GePoint3d.h>

#include <vector>

#include <kit/GeMatrix3d.h>

#include <memory>
#include <type_traits>

class CKrEntityMaker;
class CKrLISP;
class CKrView;

// Whether the arguments of a form taking a va_list are missing: a call such
// as zpt_commandW(5016, 0) binds to that form (its literal 0 is a null
// pointer), where the ABI makes va_list a pointer.
template <class Arguments>
bool NoArgumentList(Arguments args)
{
  if constexpr (std::is_pointer_v<Arguments>)
    return args == nullptr;
  else
    return false;
}
class OdGeBoundBlock3d;

class CKrAPIImpl : public CKrAPIBase
{
public:
  CKrAPIImpl();
  ~CKrAPIImpl() override;
  CKrAPIImpl(const CKrAPIImpl&) = delete;
  CKrAPIImpl& operator=(const CKrAPIImpl&) = delete;

  // --- Lists and memory (KrAPIResBuf.cpp)
  // Appends an element to *list (a null *list starts a new list). value
  // points to the characters of a string kind, the bytes of a binary kind
  // (length of them), else to the value as the union holds it (a double,
  // three doubles, a short, two words, a 64-bit long of which 32 bits are
  // kept); null gives an empty value. 0, or -1 when memory runs out.
  int zpti_resbuf_addW(zpt_resbufW** list, int type, const void* value, int length = 0);
  int zpti_resbuf_addA(zpt_resbufA** list, int type, const void* value, int length = 0);
  int zpti_resbuf_freeW(zpt_resbufW* first);
  int zpti_resbuf_freeA(zpt_resbufA* first);
  int zpt_norm_dxfcode(int code) override;
  zpt_resbufA* zpt_buildlistA(int firstCode, ...) override;
  zpt_resbufA* zpt_buildlistA(int firstCode, va_list args) override;
  zpt_resbufW* zpt_buildlistW(int firstCode, ...) override;
  zpt_resbufW* zpt_buildlistW(int firstCode, va_list args) override;
  zpt_resbufA* zpt_newrbA(int type) override;
  zpt_resbufW* zpt_newrbW(int type) override;
  int zpt_copyresbufA(const zpt_resbufA* source, zpt_resbufA** copy) override;
  int zpt_copyresbufW(const zpt_resbufW* source, zpt_resbufW** copy) override;
  int zpt_relrbA(zpt_resbufA* list) override;
  int zpt_relrbW(zpt_resbufW* list) override;
  char* zpt_strmallocA(int count) override;
  wchar_t* zpt_strmallocW(int count) override;
  void zpt_strfreeA(char* text) override;
  void zpt_strfreeW(wchar_t* text) override;
  void* zpt_malloc(unsigned int size) override;
  void zpt_free(void* block) override;
  char* create_char_arrayA(int count);
  wchar_t* create_char_arrayW(int count);
  // A copy of a string that must not be null; null when memory runs out.
  char* string_duplicateA(const char* text);
  wchar_t* string_duplicateW(const wchar_t* text);
  // *copy = a copy (null for a null text): kKrResultNormal; kKrResultError when memory runs out.
  int string_duplicateA(const char* text, char** copy);
  int string_duplicateW(const wchar_t* text, wchar_t** copy);

  int WriteStringW(int code, const wchar_t* value, zpt_resbufW** out) override;
  int WriteStringMW(int code, const wchar_t* value, zpt_resbufW** out) override;
  int WriteChunkW(int code, const void* data, short length, zpt_resbufW** out) override;
  int WriteIntW(int code, short value, zpt_resbufW** out) override;
  int WriteLongW(int code, OdInt32 value, zpt_resbufW** out) override;
  int WriteDoubleW(int code, double value, zpt_resbufW** out) override;
  int WritePointW(int code, const zpt_point value, zpt_resbufW** out) override;
  int WriteEnameW(int code, const zpt_name value, zpt_resbufW** out) override;
  int WriteRestype(int code, zpt_resbufW** out) override;

  // --- Kit chains and lists (KrAPIConvert.cpp)
  int GetResBufZPTW(OdResBufPtr chain, zpt_resbufW** out, bool withExtendedData, bool withMarker) override;
  int GetResBufZPTW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData, bool withMarker) override;
  int GetResBufDDW(const zpt_resbufW* list, OdResBufPtr& out, int count) override;
  int AddResBuf(zpt_resbufW* item, int type, const zpt_u_valW& value) override;
  int ReplaceDXFName(zpt_resbufW* list, const zpt_name name) override;
  int RemoveResBuf(zpt_resbufW*& list, int code) override;

  // --- Application functions of the LISP engine (KrAPIApplications.cpp)
  int zpt_registerA(const char* name, const char* second) override;
  int zpt_registerW(const wchar_t* name, const wchar_t* second) override;
  int zpt_register_paramA(const char* name, const char* second, unsigned long parameter) override;
  int zpt_register_paramW(const wchar_t* name, const wchar_t* second, unsigned long parameter) override;
  int zpt_register_funcA(const char* name, int (*function)()) override;
  int zpt_register_funcW(const wchar_t* name, int (*function)()) override;
  int zpt_unregisterA(const char* name) override;
  int zpt_unregisterW(const wchar_t* name) override;
  int zpt_loadA(const char* lispFile) override;
  int zpt_loadW(const wchar_t* lispFile) override;
  int zpt_xloadA(const char* appFile) override;
  int zpt_xloadW(const wchar_t* appFile) override;
  int zpt_xunloadA(const char* appFile) override;
  int zpt_xunloadW(const wchar_t* appFile) override;
  int zpt_drxloadA(const char* moduleName) override;
  int zpt_drxloadW(const wchar_t* moduleName) override;
  int zpt_drxunloadA(const char* moduleName) override;
  int zpt_drxunloadW(const wchar_t* moduleName) override;
  zpt_resbufA* zpt_getargsA() override;
  zpt_resbufW* zpt_getargsW() override;
  int zpt_retint(int value) override;
  int zpt_retreal(double value) override;
  int zpt_retpoint(const zpt_point point) override;
  int zpt_retnil() override;
  int zpt_rett() override;
  int zpt_retvoid() override;
  int zpt_retstrA(const char* text) override;
  int zpt_retstrW(const wchar_t* text) override;
  int zpt_retname(const zpt_name name, int type) override;
  int zpt_retlistA(const zpt_resbufA* list) override;
  int zpt_retlistW(const zpt_resbufW* list) override;
  int zpt_retvalA(const zpt_resbufA* value) override;
  int zpt_retvalW(const zpt_resbufW* value) override;
  int zpt_invokeA(const zpt_resbufA* args, zpt_resbufA** result) override;
  int zpt_invokeW(const zpt_resbufW* args, zpt_resbufW** result) override;
  int zpt_invoke_lispA(const char* expression, zpt_resbufA** result) override;
  int zpt_invoke_lispW(const wchar_t* expression, zpt_resbufW** result) override;
  zpt_resbufA* zpt_loadedA() override;
  zpt_resbufW* zpt_loadedW() override;
  int zpt_getsymA(const char* symbol, zpt_resbufA** value) override;
  int zpt_getsymW(const wchar_t* symbol, zpt_resbufW** value) override;
  int zpt_putsymA(const char* symbol, zpt_resbufA* value) override;
  int zpt_putsymW(const wchar_t* symbol, zpt_resbufW* value) override;

  // --- Notifications to the add-in libraries (KrAPINotify.cpp)
  int zpti_notify(int code, const wchar_t* text) override;
  int zpti_notify_short(int code, short value) override;
  // Delivers the code and its value (or none) to every notification
  // function of the engine's application list; kKrResultNormal always.
  int CallNotify(int code, const zpt_resbufW* value);
  // The engine's application list: its answer, or kKrResultError without a document or an engine.
  int GetZPTDllInfo(zpt_resbufW** list);

  // --- Messages, keywords, prompts and input (KrAPIPrompts.cpp)
  int zpt_alertA(const char* text) override;
  int zpt_alertW(const wchar_t* text) override;
  void zpt_failA(const char* text) override;
  void zpt_failW(const wchar_t* text) override;
  int zpt_wcmatchA(const char* string, const char* pattern) override;
  int zpt_wcmatchW(const wchar_t* string, const wchar_t* pattern) override;
  int zpt_promptA(const char* text) override;
  int zpt_promptW(const wchar_t* text) override;
  int zpt_printfA(const char* format, ...) override;
  int zpt_printfW(const wchar_t* format, ...) override;
  int zpt_printfA(const char* format, va_list args) override;
  int zpt_printfW(const wchar_t* format, va_list args) override;
  int zpt_initgetA(int flags, const char* keywords) override;
  int zpt_initgetW(int flags, const wchar_t* keywords) override;
  int zpt_getangleA(const zpt_point base, const char* prompt, double* result) override;
  int zpt_getangleW(const zpt_point base, const wchar_t* prompt, double* result) override;
  int zpt_getcornerA(const zpt_point base, const char* prompt, zpt_point result) override;
  int zpt_getcornerW(const zpt_point base, const wchar_t* prompt, zpt_point result) override;
  int zpt_getdistA(const zpt_point base, const char* prompt, double* result) override;
  int zpt_getdistW(const zpt_point base, const wchar_t* prompt, double* result) override;
  int zpt_getorientA(const zpt_point base, const char* prompt, double* result) override;
  int zpt_getorientW(const zpt_point base, const wchar_t* prompt, double* result) override;
  int zpt_getpointA(const zpt_point base, const char* prompt, zpt_point result) override;
  int zpt_getpointW(const zpt_point base, const wchar_t* prompt, zpt_point result) override;
  int zpt_getintA(const char* prompt, int* result) override;
  int zpt_getintW(const wchar_t* prompt, int* result) override;
  int zpt_getkwordA(const char* prompt, char* buffer, int size) override;
  int zpt_getkwordW(const wchar_t* prompt, wchar_t* buffer, int size) override;
  int zpt_getrealA(const char* prompt, double* result) override;
  int zpt_getrealW(const wchar_t* prompt, double* result) override;
  int zpt_getinputA(char* buffer, int size) override;
  int zpt_getinputW(wchar_t* buffer, int size) override;
  int zpt_getstringA(int allowSpaces, const char* prompt, char* buffer, int size) override;
  int zpt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* buffer, int size) override;
  zpt_resbufA* zpt_inputA(const char* prompt, int flags) override;
  zpt_resbufW* zpt_inputW(const wchar_t* prompt, int flags) override;
  int zpt_grreadA(int track, int* type, zpt_resbufA* result, int* flag) override;
  int zpt_grreadW(int track, int* type, zpt_resbufW* result, int* flag) override;
  int zpt_setosnapinactive() override;
  int zpt_usrbrk() override;
  int zpt_menucmdA(const char* command) override;
  int zpt_menucmdW(const wchar_t* command) override;
  int zpt_findfileA(const char* name, char* buffer) override;
  int zpt_findfileW(const wchar_t* name, wchar_t* buffer) override;
  int zpt_getfiledA(const char* title, const char* defaultFile, const char* extensions, int flags,
                    zpt_resbufA* result) override;
  int zpt_getfiledW(const wchar_t* title, const wchar_t* defaultFile, const wchar_t* extensions, int flags,
                    zpt_resbufW* result) override;

  // Hatches: the entry is kept for add-ins that call it; it makes nothing.
  int zpt_hatch(const zpt_name a, const zpt_name b) override;

  // Prompt texts: the split at the last line feed (line feeds at both ends
  // trimmed), the escaped text, and the text whose last line is decorated as
  // a prompt (as a LISP prompt: its options shown only when INITGETFLAG asks).
  void SplitPrompt(const CKrString& text, CKrString& head, CKrString& tail) const;
  void PreprocessPrompt(CKrString& text) const;
  void PreprocessPromptAndDecorate(CKrString& text, bool lisp) const;
  // A file dialog's filter from an extension list ("dwg;dxf").
  static CKrString ParseFilter(const CKrString& extensions);

  // --- Files and file names (KrAPIFiles.cpp)
  int zpt_file_deleteA(const char* fileName) override;
  int zpt_file_deleteW(const wchar_t* fileName) override;
  int zpt_file_copyA(const char* source, const char* target, int append, int* copied) override;
  int zpt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* copied) override;
  int zpt_file_renameA(const char* oldName, const char* newName) override;
  int zpt_file_renameW(const wchar_t* oldName, const wchar_t* newName) override;
  int zpt_file_sizeA(const char* fileName, int* size) override;
  int zpt_file_sizeW(const wchar_t* fileName, int* size) override;
  int zpt_file_systimeA(const char* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                        int* minute, int* second, int* millisecond) override;
  int zpt_file_systimeW(const wchar_t* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                        int* minute, int* second, int* millisecond) override;
  int zpt_file_directory_pA(const char* name) override;
  int zpt_file_directory_pW(const wchar_t* name) override;
  int zpt_directory_filesA(const char* folder, const char* pattern, int mode, zpt_resbufA** result) override;
  int zpt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, zpt_resbufW** result) override;
  int zpt_filename_directoryA(const char* fileName, char* buffer, int size) override;
  int zpt_filename_directoryW(const wchar_t* fileName, wchar_t* buffer, int size) override;
  int zpt_filename_baseA(const char* fileName, char* buffer, int size) override;
  int zpt_filename_baseW(const wchar_t* fileName, wchar_t* buffer, int size) override;
  int zpt_filename_extensionA(const char* fileName, char* buffer, int size) override;
  int zpt_filename_extensionW(const wchar_t* fileName, wchar_t* buffer, int size) override;
  int zpt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* buffer,
                           int size) override;
  int zpt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension,
                           wchar_t* buffer, int size) override;
  // The 64-bit size behind zpt_file_size: kKrResultError for a missing name or file.
  int FileSize64(const wchar_t* fileName, long long* size);

  // --- Registry emulation and configuration (KrAPIRegistry.cpp)
  int zpt_registry_deleteA(const char* key, const char* valueName) override;
  int zpt_registry_deleteW(const wchar_t* key, const wchar_t* valueName) override;
  zpt_resbufA* zpt_registry_descendentsA(const char* key, short flag) override;
  zpt_resbufW* zpt_registry_descendentsW(const wchar_t* key, short flag) override;
  zpt_resbufA* zpt_registry_readA(const char* key, const char* valueName) override;
  zpt_resbufW* zpt_registry_readW(const wchar_t* key, const wchar_t* valueName) override;
  int zpt_registry_writeA(const char* key, const char* valueName, const char* value) override;
  int zpt_registry_writeW(const wchar_t* key, const wchar_t* valueName, const wchar_t* value) override;
  int zpt_getcfgA(const char* name, char* buffer, int size) override;
  int zpt_getcfgW(const wchar_t* name, wchar_t* buffer, int size) override;
  int zpt_setcfgA(const char* name, const char* value) override;
  int zpt_setcfgW(const wchar_t* name, const wchar_t* value) override;
  int zpt_getininameA(char* buffer, int size) override;
  int zpt_getininameW(wchar_t* buffer, int size) override;

  // --- Configuration and environment (KrAPIEnvironment.cpp)
  int zpt_getconfstringA(const char* a, const char* b, const char* c, char* buffer, int size) override;
  int zpt_getconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c, wchar_t* buffer, int size) override;
  int zpt_getconfintA(const char* a, const char* b, int defaultValue) override;
  int zpt_getconfintW(const wchar_t* a, const wchar_t* b, int defaultValue) override;
  int zpt_setconfstringA(const char* a, const char* b, const char* c) override;
  int zpt_setconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c) override;
  int zpt_setconfintA(const char* a, const char* b, int value) override;
  int zpt_setconfintW(const wchar_t* a, const wchar_t* b, int value) override;
  // The buffer of zpt_fgetenv holds kEnvBufferSize characters with the terminator.
  static constexpr int kEnvBufferSize = 4096;
  int zpt_fgetenvA(const char* name, char* buffer) override;
  int zpt_fgetenvW(const wchar_t* name, wchar_t* buffer) override;
  int zpt_getenvA(const char* name, const char* a, const char* b, int size, char* buffer) override;
  int zpt_getenvW(const wchar_t* name, const wchar_t* a, const wchar_t* b, int size, wchar_t* buffer) override;
  int zpt_setenvA(const char* name, const char* value) override;
  int zpt_setenvW(const wchar_t* name, const wchar_t* value) override;
  int RestoreSystemVariable(const CKrString& name, CKrString& value);
  int SaveSystemVariable(const CKrString& name, const CKrString& value);

  // --- Drawings (KrAPIDrawings.cpp)
  int zpt_flxnewA(const char* drawingName, const char* templateName) override;
  int zpt_flxnewW(const wchar_t* drawingName, const wchar_t* templateName) override;
  int zpt_flxrnewA(const char* drawingName, const char* templateName) override;
  int zpt_flxrnewW(const wchar_t* drawingName, const wchar_t* templateName) override;
  int zpt_flxopenA(const char* fileName, int readOnly) override;
  int zpt_flxopenW(const wchar_t* fileName, int readOnly) override;
  int zpt_flxropenA(const char* fileName, int readOnly) override;
  int zpt_flxropenW(const wchar_t* fileName, int readOnly) override;
  int zpt_flxsave() override;
  // Placeholders of this system: each resets the error number and answers kKrResultError.
  int zpt_flxclosevport() override;
  int zpt_setflxinfoA(const char* fileName, zpt_flx_infoA* info) override;
  int zpt_setflxinfoW(const wchar_t* fileName, zpt_flx_infoW* info) override;
  int zpt_setcolorref(int index, unsigned long colorRef, unsigned long* result) override;
  int zpt_capture_grread() override;
  int zpt_release_grread() override;
  int zpt_grclear() override;
  int zpt_appinters(const zpt_point a, const zpt_point b, zpt_point c) override;
  int zpt_pcontour(const zpt_name entity, int value, const zpt_point point, zpt_name result) override;
  int zpt_wmfoutA(const char* fileName, int document, int a, char c, const zpt_point p1, const zpt_point p2, int b,
                  int d) override;
  int zpt_wmfoutW(const wchar_t* fileName, int document, int a, wchar_t c, const zpt_point p1, const zpt_point p2,
                  int b, int d) override;
  int zpt_getprofileslistA(char* buffer, zpt_resbufA** list, int size) override;
  int zpt_getprofileslistW(wchar_t* buffer, zpt_resbufW** list, int size) override;
  int zpt_GetPrintExtInfo(void* info) override;
  int zpt_Vcs2PrinterPnt(const zpt_point point, zpt_point result) override;
  int zpt_GetLastViewportEntId(zpt_name entity) override;
  // No output of entities: kKrResultError, with the error number 2 for a name of no entity.
  int zpt_genout(const zpt_name entity, int flag, void* userData, void* callback) override;
  int zpt_genout_enamesA(zpt_resbufA** list) override;
  int zpt_genout_enamesW(zpt_resbufW** list) override;
  int zpt_flxsaveasA(const char* fileName) override;
  int zpt_flxsaveasW(const wchar_t* fileName) override;
  int zpt_flxclose(int save) override;
  int zpt_flxnamesA(zpt_resbufA** list) override;
  int zpt_flxnamesW(zpt_resbufW** list) override;
  int zpt_getpreviewbitmapA(const char* fileName, void** a, void** b) override;
  int zpt_getpreviewbitmapW(const wchar_t* fileName, void** a, void** b) override;

  // --- Profiles, support paths, printers and preferences (KrAPIProfiles.cpp)
  int zpt_removeall() override;
  int zpt_remdelall() override;
  int zpt_add_support_pathA(const char* folder) override;
  int zpt_add_support_pathW(const wchar_t* folder) override;
  int zpt_remove_support_pathA(const char* folder) override;
  int zpt_remove_support_pathW(const wchar_t* folder) override;
  int zpt_getprinterlistA(zpt_resbufA** list) override;
  int zpt_getprinterlistW(zpt_resbufW** list) override;
  int zpt_getprinterpapersizesA(const char* device, zpt_resbufA** list) override;
  int zpt_getprinterpapersizesW(const wchar_t* device, zpt_resbufW** list) override;
  int zpt_getpreferenceA(const char* group, const char* key, zpt_resbufA** value) override;
  int zpt_getpreferenceW(const wchar_t* group, const wchar_t* key, zpt_resbufW** value) override;
  int zpt_setpreferenceA(const char* group, const char* key, const zpt_resbufA* value) override;
  int zpt_setpreferenceW(const wchar_t* group, const wchar_t* key, const zpt_resbufW* value) override;

  // --- Screen, colours and graphics (KrAPIGraphics.cpp)
  int zpt_getcolorindex(int reserved, int firstIndex, int flag, int* index) override;
  int zpt_getcolorref(int index, unsigned long* colorRef) override;
  int zpt_getdesktopcolor(short kind, short* index) override;
  int zpt_setdesktopcolor(short kind, short index) override;
  unsigned long zpt_getrgb(int index) override;
  int zpt_getactivedocumentA(zpt_resbufA** list) override;
  int zpt_getactivedocumentW(zpt_resbufW** list) override;
  int zpt_getbackgroundcolorref(unsigned long* colorRef) override;
  int zpt_graphscr() override;
  int zpt_activate_progress_barA(const char* label) override;
  int zpt_activate_progress_barW(const wchar_t* label) override;
  int zpt_hide_progress_bar() override;
  int zpt_set_progress_state(int value) override;
  int zpt_grtextA(const char* text, int* box, void* reserved) override;
  int zpt_grtextW(const wchar_t* text, int* box, void* reserved) override;
  int zpt_textscr() override;
  int zpt_textpage() override;
  int zpt_cleartextscr() override;
  int zpt_redraw(const zpt_name entity, int mode) override;
  int zpt_regen() override;
  int zpt_grdraw(const zpt_point from, const zpt_point to, int color, int highlight) override;
  int zpt_grvecsA(const zpt_resbufA* vectors, zpt_matrix matrix) override;
  int zpt_grvecsW(const zpt_resbufW* vectors, zpt_matrix matrix) override;
  // The temporary vectors drawn by zpt_grdraw and zpt_grvecs since the last
  // redraw, world coordinates with their colour.
  // They are painted over the view until a redraw, a regen or unbinding.
  typedef CZPTTempVectorTracker::Vector TempVector;
  const std::vector<TempVector>& TempVectors() const { return m_tempVectors.Vectors(); }
  void ClearTempVectors() { m_tempVectors.Clear(); }
  // What this object paints over its document's view goes (before unbinding).
  void DropOverlays()
  {
    m_tempVectors.Clear();
    m_dragMode.End();
  }

  // --- Object snaps, text boxes and viewports (KrAPISnaps.cpp)
  int zpt_getsnapmodeA(const char* mode, short* mask) override;
  int zpt_getsnapmodeW(const wchar_t* mode, short* mask) override;
  int zpt_osnapA(const zpt_point point, const char* mode, zpt_point result) override;
  int zpt_osnapW(const zpt_point point, const wchar_t* mode, zpt_point result) override;
  int zpt_osnap_mode(const zpt_point point, int mode, zpt_point result) override;
  int zpt_textboxA(const zpt_resbufA* text, zpt_point lowerLeft, zpt_point upperRight) override;
  int zpt_textboxW(const zpt_resbufW* text, zpt_point lowerLeft, zpt_point upperRight) override;
  int zpt_vportsA(zpt_resbufA** list) override;
  int zpt_vportsW(zpt_resbufW** list) override;
  int zpt_boundingbox(const zpt_name name, zpt_point minimum, zpt_point maximum) override;

  // --- Small functions needing no drawing (KrAPISmall.cpp)
  int zpt_gethandle(int* mainWindow, int* workspace) override;
  int zpt_translateA(const char* context, const char* source, char* buffer, int size) override;
  int zpt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* buffer, int size) override;
  int zpt_xdsizeW(const zpt_resbufW* list, long* size) override;
  int zpt_xdsizeA(const zpt_resbufA* list, long* size) override;
  int zpt_loaded_appsA(int flags, zpt_resbufA** list) override;
  int zpt_loaded_appsW(int flags, zpt_resbufW** list) override;
  // The image library: a folder, an image name, an image file, a type code.
  int zpt_addimage2libA(const char* a, const char* b, const char* c, short type) override;
  int zpt_addimage2libW(const wchar_t* a, const wchar_t* b, const wchar_t* c, short type) override;
  short zpt_getimagetypeA(const char* a, const char* b) override;
  short zpt_getimagetypeW(const wchar_t* a, const wchar_t* b) override;
  int zpt_delimagefromlibA(const char* a, const char* b) override;
  int zpt_delimagefromlibW(const wchar_t* a, const wchar_t* b) override;

  // --- Palettes and toolbars of the customisation (KrAPIPalettes.cpp)
  int zpt_palgetnameslistA(zpt_resbufA** names) override;
  int zpt_palgetnameslistW(zpt_resbufW** names) override;
  int zpt_palloadA(const char* fileName) override;
  int zpt_palloadW(const wchar_t* fileName) override;
  int zpt_palunloadA(const char* palette) override;
  int zpt_palunloadW(const wchar_t* palette) override;
  int zpt_palshowA(const char* palette) override;
  int zpt_palshowW(const wchar_t* palette) override;
  int zpt_palhideA(const char* palette) override;
  int zpt_palhideW(const wchar_t* palette) override;
  int zpt_palopendlg() override;
  int palSetVisible(const wchar_t* palette, bool visible) override;
  int zpt_toolbarmatrixgetnameslistA(zpt_resbufA** names) override;
  int zpt_toolbarmatrixgetnameslistW(zpt_resbufW** names) override;
  // The tool matrix (KrAPIToolMatrix.cpp): toolbars by name or unique id;
  // kKrResultError when none matched or without a main window's matrix.
  int zpt_toolbarmatrixtoolbaraddA(const char* toolbar, int index) override;
  int zpt_toolbarmatrixtoolbaraddW(const wchar_t* toolbar, int index) override;
  int zpt_toolbarmatrixtoolbarremoveA(const char* toolbar) override;
  int zpt_toolbarmatrixtoolbarremoveW(const wchar_t* toolbar) override;
  int zpt_toolbarmatrixtoolbarstategetA(const char* toolbar, int* state) override;
  int zpt_toolbarmatrixtoolbarstategetW(const wchar_t* toolbar, int* state) override;
  int zpt_toolbarmatrixtoolbarstatesetA(const char* toolbar, int state) override;
  int zpt_toolbarmatrixtoolbarstatesetW(const wchar_t* toolbar, int state) override;
  int zpt_toolbarmatrixstategetA(int* position) override;
  int zpt_toolbarmatrixstategetW(int* position) override;
  int zpt_toolbarmatrixstatesetA(int position) override;
  int zpt_toolbarmatrixstatesetW(int position) override;
  int zpt_all_toolbars_visibleA(bool show) override;
  int zpt_all_toolbars_visibleW(bool show) override;
  int zpt_toolbar_existsA(const char* toolbar, bool* exists) override;
  int zpt_toolbar_existsW(const wchar_t* toolbar, bool* exists) override;
  int zpt_toolbarstategetA(const char* toolbar, int* state) override;
  int zpt_toolbarstategetW(const wchar_t* toolbar, int* state) override;
  int zpt_toolbarstatesetA(const char* toolbar, int state) override;
  int zpt_toolbarstatesetW(const wchar_t* toolbar, int state) override;
  int zpt_toolbarstateA(const char* toolbar, int state, int x, int y, int reserved1, int reserved2) override;
  int zpt_toolbarstateW(const wchar_t* toolbar, int state, int x, int y, int reserved1, int reserved2) override;
  // --- Entity data (KrAPIEntities.cpp). Entity names are outside input:
  // one that is not of this object's drawing is refused (kKrResultError, ERRNO 2),
  // never followed. Kit errors never leave these functions: they answer
  // kKrResultError (null lists) with ERRNO 33.
  int zpt_entnext(const zpt_name entity, zpt_name next) override;
  int zpt_entlast(zpt_name entity) override;
  int zpt_entdel(const zpt_name entity) override;
  zpt_resbufA* zpt_entgetA(const zpt_name entity, bool openErased) override;
  zpt_resbufW* zpt_entgetW(const zpt_name entity, bool openErased) override;
  zpt_resbufA* zpt_entgetxA(const zpt_name entity, const zpt_resbufA* apps, bool openErased) override;
  zpt_resbufW* zpt_entgetxW(const zpt_name entity, const zpt_resbufW* apps, bool openErased) override;
  int zpt_entmodA(const zpt_resbufA* list) override;
  int zpt_entmodW(const zpt_resbufW* list) override;
  int zpt_entmakeA(const zpt_resbufA* list) override;
  int zpt_entmakeW(const zpt_resbufW* list) override;
  int zpt_entmakexA(const zpt_resbufA* list, zpt_name result) override;
  int zpt_entmakexW(const zpt_resbufW* list, zpt_name result) override;
  int zpt_entupd(const zpt_name entity) override;
  int zpt_entcheck(const zpt_name entity) override;
  int zpt_handentA(const char* handle, zpt_name entity) override;
  int zpt_handentW(const wchar_t* handle, zpt_name entity) override;
  // The object's list after a -1 element of its name, with the extended data
  // of the named applications (all without a list; patterns match as
  // wcmatch does, without regard to case): kKrResultNormal, or kKrResultError.
  int GetEntityW(const OdDbObject* object, const zpt_resbufW* apps, bool withDefaults, zpt_resbufW** out);
  // The string of the first group 0 (upper-cased) or 2 (as it is).
  int GetDXFName(const zpt_resbufW* list, CKrString& name);
  int GetBlockName(const zpt_resbufW* list, CKrString& name);
  // The id of an entity name of this object's drawing: kKrResultNormal, or kKrResultError.
  int ObjectIdOfName(const zpt_name name, OdDbObjectId& id);
  CKrEntityMaker& GetEntityMaker() { return *m_entityMaker; }
  CZPTTableUtils& GetTableUtils() { return m_tableUtils; }

  // --- Symbol tables (KrAPITables.cpp)
  zpt_resbufA* zpt_tblnextA(const char* table, int rewind) override;
  zpt_resbufW* zpt_tblnextW(const wchar_t* table, int rewind) override;
  zpt_resbufA* zpt_tblsearchA(const char* table, const char* record, int setNext) override;
  zpt_resbufW* zpt_tblsearchW(const wchar_t* table, const wchar_t* record, int setNext) override;
  int zpt_tblobjnameA(const char* table, const char* record, zpt_name result) override;
  int zpt_tblobjnameW(const wchar_t* table, const wchar_t* record, zpt_name result) override;
  int zpt_tblmodA(const zpt_resbufA* record) override;
  int zpt_tblmodW(const zpt_resbufW* record) override;
  int zpt_tblmakeA(const zpt_resbufA* record) override;
  int zpt_tblmakeW(const zpt_resbufW* record) override;
  int zpt_regappA(const char* appName) override;
  int zpt_regappW(const wchar_t* appName) override;
  int zpt_snvalidA(const char* name, int flag) override;
  int zpt_snvalidW(const wchar_t* name, int flag) override;
  // The list of a table record, as tblnext and tblsearch give it; null
  // for a layout block or a record that cannot be read.
  zpt_resbufW* ReturnTableMember(const OdDbObjectId& table, const OdDbObjectId& record);

  // --- The cursor, drag modes and function help (KrAPIInputModes.cpp).
  // The cursor in the current system; drag modes 1 (rubber line) and 2
  // (rubber rectangle) from the first of at most two points, shown until
  // zpt_exit_dragmode; the help file and topic of a LISP command.
  int zpt_getcurr_mousepos(zpt_point point) override;
  int zpt_init_dragmodeA(int mode, const zpt_resbufA* points) override;
  int zpt_init_dragmodeW(int mode, const zpt_resbufW* points) override;
  int zpt_exit_dragmode() override;
  int zpt_setfunhelpA(const char* function, const char* helpFile, const char* topic) override;
  int zpt_setfunhelpW(const wchar_t* function, const wchar_t* helpFile, const wchar_t* topic) override;
  const CZPTDragModeTracker& GetDragMode() const { return m_dragMode; }

  // --- Current, renamed, deleted and referenced records (KrAPITableChanges.cpp)
  int zpt_tblsetA(const char* table, const char* record) override;
  int zpt_tblsetW(const wchar_t* table, const wchar_t* record) override;
  int zpt_tblrenA(const char* table, const char* oldName, const char* newName) override;
  int zpt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName) override;
  int zpt_tbldelA(const char* table, const char* record) override;
  int zpt_tbldelW(const wchar_t* table, const wchar_t* record) override;
  int zpt_tblcheckrefA(const char* table, const char* record) override;
  int zpt_tblcheckrefW(const wchar_t* table, const wchar_t* record) override;
  // The entity at a position of the active layout (0 first, 1 last, 2 next,
  // 3 previous, 4 current) relative to the current entity (KrAPIEntityWalk.cpp).
  int zpt_entpos(zpt_pos position, zpt_name entity) override;

  // --- Dictionaries (KrAPIDictionaries.cpp)
  int zpt_dictionary_addA(const zpt_name dictionary, const char* key, const zpt_name object) override;
  int zpt_dictionary_addW(const zpt_name dictionary, const wchar_t* key, const zpt_name object) override;
  int zpt_dictionary_deleteA(const zpt_name dictionary, const char* key, zpt_name removed) override;
  int zpt_dictionary_deleteW(const zpt_name dictionary, const wchar_t* key, zpt_name removed) override;
  zpt_resbufA* zpt_dictionary_nextA(const zpt_name dictionary, int rewind) override;
  zpt_resbufW* zpt_dictionary_nextW(const zpt_name dictionary, int rewind) override;
  zpt_resbufA* zpt_dictionary_searchA(const zpt_name dictionary, const char* key, int setNext) override;
  zpt_resbufW* zpt_dictionary_searchW(const zpt_name dictionary, const wchar_t* key, int setNext) override;
  int zpt_dictionary_renameA(const zpt_name dictionary, const char* oldKey, const char* newKey) override;
  int zpt_dictionary_renameW(const zpt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey) override;
  int zpt_namedobjdict(zpt_name result) override;

  // --- Character classes and plane geometry (KrAPIGeometry.cpp)
  int zpt_isalpha(int c) override;
  int zpt_isupper(int c) override;
  int zpt_islower(int c) override;
  int zpt_isdigit(int c) override;
  int zpt_isxdigit(int c) override;
  int zpt_isspace(int c) override;
  int zpt_ispunct(int c) override;
  int zpt_isalnum(int c) override;
  int zpt_isprint(int c) override;
  int zpt_isgraph(int c) override;
  int zpt_iscntrl(int c) override;
  int zpt_toupper(int c) override;
  int zpt_tolower(int c) override;
  int zpt_inters(const zpt_point a, const zpt_point b, const zpt_point c, const zpt_point d, int onSegment,
                 zpt_point result) override;
  double zpt_angle(const zpt_point p1, const zpt_point p2) override;
  double zpt_distance(const zpt_point p1, const zpt_point p2) override;
  void zpt_polar(const zpt_point point, double angle, double distance, zpt_point result) override;

  // --- Units file and text in the drawing's units (KrAPIUnits.cpp)
  int zpt_cvunitA(double value, const char* fromUnit, const char* toUnit, double* result) override;
  int zpt_cvunitW(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* result) override;
  int zpt_angtosA(double angle, int mode, int precision, char* buffer, int size) override;
  int zpt_angtosW(double angle, int mode, int precision, wchar_t* buffer, int size) override;
  int zpt_rtosA(double value, int mode, int precision, char* buffer, int size) override;
  int zpt_rtosW(double value, int mode, int precision, wchar_t* buffer, int size) override;
  int zpt_angtofA(const char* text, int mode, double* result) override;
  int zpt_angtofW(const wchar_t* text, int mode, double* result) override;
  int zpt_distofA(const char* text, int mode, double* result) override;
  int zpt_distofW(const wchar_t* text, int mode, double* result) override;
  int zpt_atofA(const wchar_t* text, double* result) override;
  int zpt_atofW(const wchar_t* text, double* result) override;
  // Reads the units file found on the support path into the unit list:
  // kKrResultNormal, or kKrResultError (the records read before a fault stay).
  int LoadUnits(const CKrString& name);
  void FreeUnits();
  const CKrUnitList& Units() const { return m_units; }

  // --- Coordinate systems (KrAPITrans.cpp)
  int zpt_transA(const zpt_point point, const zpt_resbufA* from, const zpt_resbufA* to, int displacement,
                 zpt_point result) override;
  int zpt_transW(const zpt_point point, const zpt_resbufW* from, const zpt_resbufW* to, int displacement,
                 zpt_point result) override;
  // Between two codes, a code and an entity system, and two entity systems;
  // the point in place: kKrResultNormal or the failing step's code (the point is then
  // unchanged).
  int Transform(int from, int to, bool displacement, OdGePoint3d& point);
  int Transform(int from, const zpt_resbufW* to, bool displacement, OdGePoint3d& point);
  int Transform(const zpt_resbufW* from, int to, bool displacement, OdGePoint3d& point);
  int Transform(const zpt_resbufW* from, const zpt_resbufW* to, OdGePoint3d& point);
  // The normal of an entity's plane ((0,0,1) for the kinds without one), or
  // of a direction: kKrResultNormal, kKrResultError for a name that opens no entity (ERRNO 2)
  // or a direction of no length.
  int GetExtrusion(const zpt_name entity, OdGeVector3d& direction);
  int GetExtrusion(double x, double y, double z, OdGeVector3d& direction);
  // Model points to the sheet through the sheet's working viewport; false
  // while the model is active or when the sheet has no viewport showing it.
  bool GetConversionMatrixModelToPaper(OdGeMatrix3d& matrix);

  // --- Spline and polyline conversions (KrAPISplines.cpp)
  int zpt_poly2bspline(const zpt_name entity, int reserved) override;
  int zpt_bspline2poly(const zpt_name entity) override;
  int zpt_poly2catrom_2d(const zpt_name entity, int step, double tension) override;
  int zpt_catrom2poly_2d(const zpt_name entity) override;


  // --- Selection sets and entity selection (KrAPISelection.cpp, KrAPIPicking.cpp)
  int zpt_ssgetA(const char* mode, const void* pt1, const void* pt2, const zpt_resbufA* filter,
                 zpt_name selectionSet) override;
  int zpt_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2, const zpt_resbufW* filter,
                 zpt_name selectionSet) override;
  int zpt_ssfree(const zpt_name selectionSet) override;
  int zpt_sslength(const zpt_name selectionSet, long* count) override;
  int zpt_ssadd(const zpt_name entity, const zpt_name selectionSet, zpt_name result) override;
  int zpt_ssname(const zpt_name selectionSet, long index, zpt_name entity) override;
  int zpt_ssnamexA(zpt_resbufA** list, const zpt_name selectionSet, long index, int flags) override;
  int zpt_ssnamexW(zpt_resbufW** list, const zpt_name selectionSet, long index, int flags) override;
  int zpt_ssdbnr(const zpt_name selectionSet, int* number) override;
  int zpt_ssmemb(const zpt_name entity, const zpt_name selectionSet) override;
  int zpt_ssdel(const zpt_name entity, const zpt_name selectionSet) override;
  int zpt_ssdel_all(const zpt_name entity) override;
  int zpt_xformss(const zpt_name selectionSet, zpt_matrix matrix) override;
  int zpti_ssinc(const zpt_name selectionSet) override;
  int zpt_selcheck(const zpt_name entity) override;
  int zpt_remove(const zpt_name selectionSet) override;
  int zpt_setpreselect(const zpt_name selectionSet) override;
  int zpt_sssetfirst(const zpt_name gripSet, const zpt_name pickSet) override;
  int zpt_ssgetfirstA(zpt_resbufA** grippedSet, zpt_resbufA** pickfirstSet) override;
  int zpt_ssgetfirstW(zpt_resbufW** grippedSet, zpt_resbufW** pickfirstSet) override;
  int zpt_entselA(const char* prompt, zpt_name entity, zpt_point point) override;
  int zpt_entselW(const wchar_t* prompt, zpt_name entity, zpt_point point) override;
  int zpt_nentselA(const char* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix,
                   zpt_resbufA** containers) override;
  int zpt_nentselW(const wchar_t* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix,
                   zpt_resbufW** containers) override;
  int zpt_nentselpA(const char* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix,
                    zpt_resbufA** containers) override;
  int zpt_nentselpW(const wchar_t* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix,
                    zpt_resbufW** containers) override;
  bool CheckFilter(const zpt_name entity, const zpt_resbufW* filter) override;
  int zpt_draggenA(const zpt_name selectionSet, const char* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix),
                   zpt_point result) override;
  int zpt_draggenW(const zpt_name selectionSet, const wchar_t* prompt, int cursor,
                   int (*scan)(zpt_point, zpt_matrix), zpt_point result) override;
  CZPTSelectionSets* GetZPTSelectionSets() override { return &m_selectionSets; }
  // Appends the points of a list of 3-D points: kKrResultNormal when all of it was
  // read, kKrResultError for a null list or at the first element that is not one.
  int VoidToPointList(const zpt_resbufW* list, OdArray<OdGePoint3d>& points);
  // False, with the filter's error number in ERRNO, for a filter that cannot be evaluated.
  bool filterIsSound(const zpt_resbufW* filter);
  // A value-chain element of a set this object handed out; null for another name.
  OdResBufPtr pickSetOf(const zpt_name name);
  // The list element of a set in a value chain: a 5007 element of its name.
  zpt_resbufW* pickSetElement(const OdResBufPtr& item);
  // --- Commands (KrAPICommands.cpp). Names may carry the marks "_" and "."
  // of a global name; undefined commands are found by actcmd and delcmd.
  int zpt_commandA(int firstCode, ...) override;
  int zpt_commandA(int firstCode, va_list args) override;
  int zpt_commandW(int firstCode, ...) override;
  int zpt_commandW(int firstCode, va_list args) override;
  int zpt_cmdA(const zpt_resbufA* list) override;
  int zpt_cmdW(const zpt_resbufW* list) override;
  int zpt_actcmdA(const char* command) override;
  int zpt_actcmdW(const wchar_t* command) override;
  int zpt_delcmdA(const char* command) override;
  int zpt_delcmdW(const wchar_t* command) override;
  int zpt_getcnameA(const char* command, char** otherName) override;
  int zpt_getcnameW(const wchar_t* command, wchar_t** otherName) override;

  // --- Curves (KrAPICurves.cpp). Any object that is not a curve, or a name
  // not of this drawing, answers kKrResultError with the output untouched.
  int zpt_curve_getarea(const zpt_name curve, double* area) override;
  int zpt_curve_getclosestpointto(const zpt_name curve, const zpt_point point, int extend,
                                  zpt_point result) override;
  int zpt_curve_getclosestpointtoprojection(const zpt_name curve, const zpt_point point, const zpt_point direction,
                                            int extend, zpt_point result) override;
  int zpt_curve_getdistatparam(const zpt_name curve, double parameter, double* distance) override;
  int zpt_curve_getdistatpoint(const zpt_name curve, const zpt_point point, double* distance) override;
  int zpt_curve_getendparam(const zpt_name curve, double* parameter) override;
  int zpt_curve_getendpoint(const zpt_name curve, zpt_point point) override;
  int zpt_curve_getstartparam(const zpt_name curve, double* parameter) override;
  int zpt_curve_getstartpoint(const zpt_name curve, zpt_point point) override;
  int zpt_curve_getparamatdist(const zpt_name curve, double distance, double* parameter) override;
  int zpt_curve_getpointatdist(const zpt_name curve, double distance, zpt_point point) override;
  int zpt_curve_getpointatparam(const zpt_name curve, double parameter, zpt_point point) override;
  int zpt_curve_getparamatpoint(const zpt_name curve, const zpt_point point, double* parameter) override;
  int zpt_curve_getfirstderiv(const zpt_name curve, double parameter, zpt_point vector) override;
  int zpt_curve_getsecondderiv(const zpt_name curve, double parameter, zpt_point vector) override;
  int zpt_curve_isclosed(const zpt_name curve, int* closed) override;
  int zpt_curve_isperiodic(const zpt_name curve, int* periodic) override;
  int zpt_curve_isplanar(const zpt_name curve, int* planar) override;

  // --- System variables, views and the active viewport (KrAPIVariables.cpp).
  // A read-only variable answers 5019 (nil) with a line on the command line.
  // zpt_set3dview answers kKrResultNormal once it changed the view of the tiled viewport
  // its index names (kKrResultError for an index that names none); the viewport numbers
  // of zpt_getactvport and zpt_setactvport are the same (in the model the
  // first tiled viewport is 0).
  int zpt_setvarA(const char* name, const zpt_resbufA* value) override;
  int zpt_setvarW(const wchar_t* name, const zpt_resbufW* value) override;
  int zpt_getvarA(const char* name, zpt_resbufA* value) override;
  int zpt_getvarW(const wchar_t* name, zpt_resbufW* value) override;
  int zpt_set3dview(short document, short view, const zpt_point direction, const zpt_point up,
                    const zpt_point target, double height) override;
  int zpt_getactvport(short* document, short* viewport) override;
  int zpt_setactvport(short document, short viewport) override;
  int zpt_zoomext(short document, short reserved) override;
  int zpt_setviewA(const zpt_resbufA* view, int viewport) override;
  int zpt_setviewW(const zpt_resbufW* view, int viewport) override;
  int zpt_setcursor(short document, void* cursor) override;
  int zpt_getcursor(short document, void* cursor) override;

  // --- Tablet and font compiling (KrAPIFontsAndTablet.cpp): there is no
  // tablet and no font compiler, so each answers kKrResultError after resetting the
  // error number; the char form of zpt_compfont hands the wide names on.
  int zpt_tabletinfoA(zpt_resbufA* tablet) override;
  int zpt_tabletinfoW(zpt_resbufW* tablet) override;
  int zpt_compfontA(const char* source, const char* target) override;
  int zpt_compfontW(const wchar_t* source, const wchar_t* target) override;

  // --- Dialogs (ZPTDialogs.cpp): the dcl_* operations go to the dialog-language
  // library, and the LISP engine hears of each new dialog, each run's end and a term.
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

  // --- Members
  const CZPTDatabaseReactor* GetDatabaseReactor() const override { return &m_databaseReactor; }
  CZPTDatabaseReactor* GetDatabaseReactor() override { return &m_databaseReactor; }
  const CZPTSelectReactor* GetSelectReactor() const override { return &m_selectReactor; }
  CZPTSelectReactor* GetSelectReactor() override { return &m_selectReactor; }
  CKrView* GetActiveKrView() override;
  void SetCurrentEntity(const OdDbObjectId& id) { m_currentEntity = id; }
  OdDbObjectId GetCurrentEntity() const { return m_currentEntity; }

  // The drawing's ERRNO through its setter: the setter's result, false
  // without a drawing.
  bool setERRNO(int value);
  // Whether the error number is kept from resets now (inside an entity or
  // table function, whose inner calls must not clear what it set).
  bool IsErrnoKept() const { return m_errnoKept > 0; }

protected:
  // A function this system does not offer: the error number reset, kKrResultError.
  int placeholder();
  // Every block of the interface comes from here and goes back there: the
  // kit's allocator; null when it has no memory.
  virtual void* AllocateBlock(size_t size);
  virtual void FreeBlock(void* block);

private:
  // The user-input object of a prompt, the error number reset first; null
  // without a drawing.
  CKrUserIO* promptUserIO();
  CKrString promptText(CKrString text, bool lisp) const;
  int angleFromUser(bool orient, const zpt_point base, const wchar_t* prompt, double* result);
  // asked tells whether the user was prompted at all.
  int stringFromUser(int allowSpaces, const CKrString& prompt, CKrString& answer, bool& asked);
  // Appends an element and returns it (also when its value could not be
  // stored); *result is 0, or -1 when memory ran out.
  template <class Item, class Rb>
  Rb* addItem(Rb** list, int type, const void* value, int length, int* result);
  // The steps of addItem: a new element linked behind the list's last one
  // (null when memory ran out), and its value stored (false when it ran out).
  template <class Item, class Rb>
  Item* linkItem(Rb** list);
  template <class Item>
  bool storeValue(Item* item, int type, const void* value, int length);
  template <class Item, class Rb>
  void freeItems(Rb* first);
  template <class Item, class Rb>
  Rb* newItem(int type);
  template <class Item, class Rb>
  Rb* buildList(int firstCode, va_list args);
  template <class Item, class Rb>
  int copyList(const Rb* source, Rb** copy);
  // The elevation of the object's drawing, else of the active document's; 0 without one.
  double currentElevation();

  // The entity and table steps guarded against kit errors: their answer, or
  // the failure value (with ERRNO 33) when the kit raised one.
  template <class T, class F>
  T guarded(T failure, F body);
  // A list of a wide list's char form (the wide one released).
  zpt_resbufA* toA(zpt_resbufW* list);
  // The dictionary an entity name designates, opened for read; null (ERRNO 2) for another name.
  OdDbObjectId dictionaryOf(const zpt_name name);
  zpt_resbufW* entityListOf(const OdDbObjectId& id);
  // The LISP engine of the object's document that hears of dialogs; null without one (ZPTDialogs.cpp).
  CKrLISP* dialogEngine();
  // Units file steps (KrAPIUnits.cpp).
  int unitsAlert(const CKrString& text);
  int closeUnitRecord(std::unique_ptr<CKrUnitRecord>& record, int lineNumber);
  int readUnitValue(const CKrString& line, double& value, CKrString* rest);
  int readUnitLine(const CKrString& line, const CKrString& fileName, int lineNumber,
                   std::unique_ptr<CKrUnitRecord>& record);
  // The drawing's formatter, the error number reset first; null without a drawing.
  const CKrUnitsFormatter* drawingUnits();
  // Coordinate-system steps (KrAPITrans.cpp).
  OdGeMatrix3d displayMatrix();
  int codeToWorld(int code, bool displacement, OdGePoint3d& point);
  int worldToCode(int code, bool displacement, OdGePoint3d& point);
  int entityDirection(const zpt_resbufW* item, OdGeVector3d& direction);
  // Command steps (KrAPICommands.cpp): the working list of a typed argument
  // sequence (kKrResultNormal, or the failure's result), and the redraw after a command.
  template <class Rb, class Char>
  int commandSequence(int firstCode, va_list args, Rb** out);
  void freeCommandList(zpt_resbufW* list);
  void freeCommandList(zpt_resbufA* list);
  void redrawAfterCommand(CKrDocument* document);
  // Variable and view steps (KrAPIVariables.cpp).
  int readOnlyRefused(const OdString& name);
  // A value the variable validator refused: its reason at the command line, kKrResultError.
  int refusedWithReason(const QString& reason);
  static void zoomToExtents(CKrView& view, const OdGeBoundBlock3d& extents, double margin);
  // The 2-D polyline of an entity name opened for write (KrAPISplines.cpp).
  int openPolyline(const zpt_name entity, OdDbObjectPtr& object);

  CZPTDatabaseReactor m_databaseReactor;
  CZPTSelectReactor m_selectReactor;
  CZPTSelectionSets m_selectionSets;
  CZPTTempVectorTracker m_tempVectors;
  CZPTDragModeTracker m_dragMode;
  // Adds segments to the painted ones.
  void addTempVectors(const std::vector<TempVector>& vectors);
  // While above 0 the error number is not reset (see guarded).
  int m_errnoKept = 0;
  CZPTTableUtils m_tableUtils{this};
  // Made with the object (its class belongs to the entity functions).
  std::unique_ptr<CKrEntityMaker> m_entityMaker;
  // The object last handed to the entity functions and the hooks; not owned.
  OdDbObjectId m_currentEntity;
  // Read from the units file on the first conversion.
  CKrUnitList m_units;
};

template <class T, class F>
T CKrAPIImpl::guarded(T failure, F body)
{
  // the interface's own calls inside leave the error number the body sets
  struct Keep
  {
    int& depth;
    explicit Keep(int& d) : depth(d) { ++depth; }
    ~Keep() { --depth; }
  } keep(m_errnoKept);
  try
  {
    return body();
  }
  catch (const OdError&)
  {
    setERRNO(33);
  }
  catch (const std::exception&)
  {
    setERRNO(33);
  }
  return failure;
}

// The kernel string of a char text through the locale's text codec; a null text gives an empty string.
CKrString Conv(const char* text);

// The interface object that the kernel designates now (that of the active document).
extern "C" __attribute__((visibility("default"))) CKrAPI* KRAPIIMPL();

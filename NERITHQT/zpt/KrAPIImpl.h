// The host's implementation of the C-level add-in interface, common to all
// documents; the per-document object binds it to one document.
//
// Memory that the interface hands out goes back through it: lists through
// zpt_relrb, strings through zpt_strfree, blocks through zpt_free; only lists
// that the interface made may be released with zpt_relrb.
#pragma once

#include "zpt/KrAPIBase.h"
#include "zpt/KrAPIUnitList.h"
#include "zpt/ZPTHooks.h"
#include "zpt/ZPTResBuf.h"

#include <kit/GeMatrix3d.h>

#include <memory>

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
  // *copy = a copy (null for a null text): 5100; -5001 when memory runs out.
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
  // function of the engine's application list; 5100 always.
  int CallNotify(int code, const zpt_resbufW* value);
  // The engine's application list: its answer, or -5001 without a document or an engine.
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
  // 5100, or -5001 (the records read before a fault stay).
  int LoadUnits(const CKrString& name);
  void FreeUnits();
  const CKrUnitList& Units() const { return m_units; }

  // --- Coordinate systems (KrAPITrans.cpp)
  int zpt_transA(const zpt_point point, const zpt_resbufA* from, const zpt_resbufA* to, int displacement,
                 zpt_point result) override;
  int zpt_transW(const zpt_point point, const zpt_resbufW* from, const zpt_resbufW* to, int displacement,
                 zpt_point result) override;
  // Between two codes, a code and an entity system, and two entity systems;
  // the point in place: 5100 or the failing step's code (the point is then
  // unchanged).
  int Transform(int from, int to, bool displacement, OdGePoint3d& point);
  int Transform(int from, const zpt_resbufW* to, bool displacement, OdGePoint3d& point);
  int Transform(const zpt_resbufW* from, int to, bool displacement, OdGePoint3d& point);
  int Transform(const zpt_resbufW* from, const zpt_resbufW* to, OdGePoint3d& point);
  // The normal of an entity's plane ((0,0,1) for the kinds without one), or
  // of a direction: 5100, -5001 for a name that opens no entity (ERRNO 2)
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

protected:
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
  // The 2-D polyline of an entity name opened for write (KrAPISplines.cpp).
  int openPolyline(const zpt_name entity, OdDbObjectPtr& object);

  CZPTDatabaseReactor m_databaseReactor;
  CZPTSelectReactor m_selectReactor;
  // The object last handed to the entity functions and the hooks; not owned.
  OdDbObjectId m_currentEntity;
  // Read from the units file on the first conversion.
  CKrUnitList m_units;
};

// The kernel string of a char text through the locale's text codec; a null text gives an empty string.
CKrString Conv(const char* text);

// The interface object that the kernel designates now (that of the active document).
extern "C" __attribute__((visibility("default"))) CKrAPI* KRAPIIMPL();

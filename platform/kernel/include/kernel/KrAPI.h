// The C-level ZPT interface of a document: the table of operations through
// which the LISP engine and C add-ins reach the host, with its list types.
// The order of the operations is a binary contract with separately compiled
// add-ins: new operations go at the end only.
#pragma once

#include <kernel/KrKitTypes.h>

#include <cstdarg>
#include <cwchar>

class CKrDatabase;
class CKrDocument;
class CKrImages;
class CKrSelectionSet;
class CKrUserIO;
class CKrView;
class CZPTDatabaseReactor;
class CZPTSelectReactor;
class CZPTSelectionSets;
struct resbuf_iW;
struct zpt_flx_infoA;
struct zpt_flx_infoW;

typedef double zpt_point[3];
typedef double zpt_matrix[4][4];
// A position of the entity walk: 0 first, 1 last, 2 next, 3 previous, 4 current.
typedef OdInt32 zpt_pos;
// An entity or selection-set name: two opaque words.
typedef OdUInt64 zpt_name[2];

// The value of a list element, read through the member that its type selects.
union zpt_u_valW
{
  double rvReal;
  double rvPoint[3];
  short rvShort;
  OdInt64 rvLong;
  wchar_t* rvString;
  OdUInt64 rvName[2];
  struct
  {
    short length;
    char* data;
  } rvBinary;
};

// One element of a wide list; lists end with a null next.
struct zpt_resbufW
{
  zpt_resbufW* next;
  short type;
  zpt_u_valW value;
};

// The char forms are packed on two-byte boundaries.
#pragma pack(push, 2)
union zpt_u_valA
{
  double rvReal;
  double rvPoint[3];
  short rvShort;
  OdInt64 rvLong;
  char* rvString;
  OdUInt64 rvName[2];
  struct
  {
    short length;
    char* data;
  } rvBinary;
};

struct zpt_resbufA
{
  zpt_resbufA* next;
  short type;
  zpt_u_valA value;
};
#pragma pack(pop)

// Callbacks of the hooks: an entity name, a selection-set name, a mouse
// button with two points.
typedef int (*zpt_hook_callback)(const OdUInt64* entity);
typedef int (*zpt_ssname_callback)(const OdUInt64* selectionSet);
typedef int (*zpt_mouse_callback)(int button, const double* point1, const double* point2);

// Dialogs.
typedef void* zpt_hdlg;
typedef void* zpt_htile;
typedef void (*zpt_dlg_callback)(void* packet);

// Every operation that handles text comes as a char variant (A) and a wide
// variant (W); results are the result codes unless stated otherwise.
class CKrAPI
{
public:
  virtual ~CKrAPI() = default;

  virtual int zpt_regappA(const char* appName) = 0;
  virtual int zpt_regappW(const wchar_t* appName) = 0;
  virtual int zpt_registerA(const char* name, const char* second) = 0;
  virtual int zpt_registerW(const wchar_t* name, const wchar_t* second) = 0;
  virtual int zpt_register_paramA(const char* name, const char* second, unsigned long parameter) = 0;
  virtual int zpt_register_paramW(const wchar_t* name, const wchar_t* second, unsigned long parameter) = 0;
  virtual int zpt_register_funcA(const char* name, int (*function)()) = 0;
  virtual int zpt_register_funcW(const wchar_t* name, int (*function)()) = 0;
  virtual int zpt_unregisterA(const char* name) = 0;
  virtual int zpt_unregisterW(const wchar_t* name) = 0;
  virtual int zpt_getcfgA(const char* name, char* buffer, int size) = 0;
  virtual int zpt_getcfgW(const wchar_t* name, wchar_t* buffer, int size) = 0;
  virtual int zpt_setcfgA(const char* name, const char* value) = 0;
  virtual int zpt_setcfgW(const wchar_t* name, const wchar_t* value) = 0;
  virtual int zpt_loadA(const char* lispFile) = 0;
  virtual int zpt_loadW(const wchar_t* lispFile) = 0;
  virtual int zpt_xloadA(const char* appFile) = 0;
  virtual int zpt_xloadW(const wchar_t* appFile) = 0;
  virtual int zpt_xunloadA(const char* appFile) = 0;
  virtual int zpt_xunloadW(const wchar_t* appFile) = 0;
  virtual zpt_resbufA*zpt_getargsA() = 0;
  virtual zpt_resbufW*zpt_getargsW() = 0;
  virtual int zpt_retint(int value) = 0;
  virtual int zpt_retreal(double value) = 0;
  virtual int zpt_retpoint(const zpt_point point) = 0;
  virtual int zpt_retnil() = 0;
  virtual int zpt_rett() = 0;
  virtual int zpt_retvoid() = 0;
  virtual int zpt_retstrA(const char* text) = 0;
  virtual int zpt_retstrW(const wchar_t* text) = 0;
  virtual int zpt_retname(const zpt_name name, int type) = 0;
  virtual int zpt_retlistA(const zpt_resbufA* list) = 0;
  virtual int zpt_retlistW(const zpt_resbufW* list) = 0;
  virtual int zpt_retvalA(const zpt_resbufA* value) = 0;
  virtual int zpt_retvalW(const zpt_resbufW* value) = 0;
  virtual int zpt_invokeA(const zpt_resbufA* args, zpt_resbufA** result) = 0;
  virtual int zpt_invokeW(const zpt_resbufW* args, zpt_resbufW** result) = 0;
  virtual int zpt_invoke_lispA(const char* expression, zpt_resbufA** result) = 0;
  virtual int zpt_invoke_lispW(const wchar_t* expression, zpt_resbufW** result) = 0;
  virtual zpt_resbufA*zpt_loadedA() = 0;
  virtual zpt_resbufW*zpt_loadedW() = 0;
  virtual int zpt_drxloadA(const char* moduleName) = 0;
  virtual int zpt_drxloadW(const wchar_t* moduleName) = 0;
  virtual int zpt_drxunloadA(const char* moduleName) = 0;
  virtual int zpt_drxunloadW(const wchar_t* moduleName) = 0;
  virtual int zpt_getsymA(const char* symbol, zpt_resbufA** value) = 0;
  virtual int zpt_getsymW(const wchar_t* symbol, zpt_resbufW** value) = 0;
  virtual int zpt_putsymA(const char* symbol, zpt_resbufA* value) = 0;
  virtual int zpt_putsymW(const wchar_t* symbol, zpt_resbufW* value) = 0;
  virtual int zpt_getininameA(char* buffer, int size) = 0;
  virtual int zpt_getininameW(wchar_t* buffer, int size) = 0;
  virtual int zpt_palgetnameslistA(zpt_resbufA** names) = 0;
  virtual int zpt_palgetnameslistW(zpt_resbufW** names) = 0;
  virtual int zpt_palloadA(const char* fileName) = 0;
  virtual int zpt_palloadW(const wchar_t* fileName) = 0;
  virtual int zpt_palunloadA(const char* palette) = 0;
  virtual int zpt_palunloadW(const wchar_t* palette) = 0;
  virtual int zpt_palshowA(const char* palette) = 0;
  virtual int zpt_palshowW(const wchar_t* palette) = 0;
  virtual int zpt_palhideA(const char* palette) = 0;
  virtual int zpt_palhideW(const wchar_t* palette) = 0;
  virtual int zpt_palopendlg() = 0;
  virtual int zpt_toolbarmatrixgetnameslistA(zpt_resbufA** names) = 0;
  virtual int zpt_toolbarmatrixgetnameslistW(zpt_resbufW** names) = 0;
  virtual int zpt_toolbarmatrixtoolbaraddA(const char* toolbar, int index) = 0;
  virtual int zpt_toolbarmatrixtoolbaraddW(const wchar_t* toolbar, int index) = 0;
  virtual int zpt_toolbarmatrixtoolbarremoveA(const char* toolbar) = 0;
  virtual int zpt_toolbarmatrixtoolbarremoveW(const wchar_t* toolbar) = 0;
  virtual int zpt_toolbarmatrixtoolbarstategetA(const char* toolbar, int* state) = 0;
  virtual int zpt_toolbarmatrixtoolbarstategetW(const wchar_t* toolbar, int* state) = 0;
  virtual int zpt_toolbarmatrixtoolbarstatesetA(const char* toolbar, int state) = 0;
  virtual int zpt_toolbarmatrixtoolbarstatesetW(const wchar_t* toolbar, int state) = 0;
  virtual int zpt_toolbarstategetA(const char* toolbar, int* state) = 0;
  virtual int zpt_toolbarstategetW(const wchar_t* toolbar, int* state) = 0;
  virtual int zpt_toolbarstatesetA(const char* toolbar, int state) = 0;
  virtual int zpt_toolbarstatesetW(const wchar_t* toolbar, int state) = 0;
  virtual int zpt_toolbarmatrixstategetA(int* position) = 0;
  virtual int zpt_toolbarmatrixstategetW(int* position) = 0;
  virtual int zpt_toolbarmatrixstatesetA(int position) = 0;
  virtual int zpt_toolbarmatrixstatesetW(int position) = 0;
  virtual int zpt_all_toolbars_visibleA(bool show) = 0;
  virtual int zpt_all_toolbars_visibleW(bool show) = 0;
  virtual int zpt_toolbar_existsA(const char* toolbar, bool* exists) = 0;
  virtual int zpt_toolbar_existsW(const wchar_t* toolbar, bool* exists) = 0;
  virtual int zpt_toolbarstateA(const char* toolbar, int state, int x, int y, int reserved1, int reserved2) = 0;
  virtual int zpt_toolbarstateW(const wchar_t* toolbar, int state, int x, int y, int reserved1, int reserved2) = 0;
  virtual int zpt_ssgetfirstA(zpt_resbufA** grippedSet, zpt_resbufA** pickfirstSet) = 0;
  virtual int zpt_ssgetfirstW(zpt_resbufW** grippedSet, zpt_resbufW** pickfirstSet) = 0;
  virtual int zpt_sssetfirst(const zpt_name gripSet, const zpt_name pickSet) = 0;
  virtual int zpt_alertA(const char* text) = 0;
  virtual int zpt_alertW(const wchar_t* text) = 0;
  virtual void zpt_failA(const char* text) = 0;
  virtual void zpt_failW(const wchar_t* text) = 0;
  virtual zpt_resbufA*zpt_buildlistA(int firstCode, ...) = 0;
  virtual zpt_resbufA*zpt_buildlistA(int firstCode, va_list args) = 0;
  virtual zpt_resbufW*zpt_buildlistW(int firstCode, ...) = 0;
  virtual zpt_resbufW*zpt_buildlistW(int firstCode, va_list args) = 0;
  virtual zpt_resbufA*zpt_newrbA(int type) = 0;
  virtual zpt_resbufW*zpt_newrbW(int type) = 0;
  virtual int zpt_copyresbufA(const zpt_resbufA* source, zpt_resbufA** copy) = 0;
  virtual int zpt_copyresbufW(const zpt_resbufW* source, zpt_resbufW** copy) = 0;
  virtual int zpt_relrbA(zpt_resbufA* list) = 0;
  virtual int zpt_relrbW(zpt_resbufW* list) = 0;
  virtual int zpt_commandA(int firstCode, ...) = 0;
  virtual int zpt_commandA(int firstCode, va_list args) = 0;
  virtual int zpt_commandW(int firstCode, ...) = 0;
  virtual int zpt_commandW(int firstCode, va_list args) = 0;
  virtual int zpt_cmdA(const zpt_resbufA* list) = 0;
  virtual int zpt_cmdW(const zpt_resbufW* list) = 0;
  virtual int zpt_initdialog(int value) = 0;
  virtual int zpt_actcmdA(const char* command) = 0;
  virtual int zpt_actcmdW(const wchar_t* command) = 0;
  virtual int zpt_delcmdA(const char* command) = 0;
  virtual int zpt_delcmdW(const wchar_t* command) = 0;
  virtual int zpt_getcnameA(const char* command, char** otherName) = 0;
  virtual int zpt_getcnameW(const wchar_t* command, wchar_t** otherName) = 0;
  virtual int zpt_snvalidA(const char* name, int flag) = 0;
  virtual int zpt_snvalidW(const wchar_t* name, int flag) = 0;
  virtual int zpt_fgetenvA(const char* name, char* buffer) = 0;
  virtual int zpt_fgetenvW(const wchar_t* name, wchar_t* buffer) = 0;
  virtual int zpt_getenvA(const char* name, const char* a, const char* b, int size, char* buffer) = 0;
  virtual int zpt_getenvW(const wchar_t* name, const wchar_t* a, const wchar_t* b, int size, wchar_t* buffer) = 0;
  virtual int zpt_setenvA(const char* name, const char* value) = 0;
  virtual int zpt_setenvW(const wchar_t* name, const wchar_t* value) = 0;
  virtual char*zpt_strmallocA(int count) = 0;
  virtual wchar_t*zpt_strmallocW(int count) = 0;
  virtual void zpt_strfreeA(char* text) = 0;
  virtual void zpt_strfreeW(wchar_t* text) = 0;
  virtual void*zpt_malloc(unsigned int size) = 0;
  virtual void zpt_free(void* block) = 0;
  virtual int zpt_isalpha(int c) = 0;
  virtual int zpt_isupper(int c) = 0;
  virtual int zpt_islower(int c) = 0;
  virtual int zpt_isdigit(int c) = 0;
  virtual int zpt_isxdigit(int c) = 0;
  virtual int zpt_isspace(int c) = 0;
  virtual int zpt_ispunct(int c) = 0;
  virtual int zpt_isalnum(int c) = 0;
  virtual int zpt_isprint(int c) = 0;
  virtual int zpt_isgraph(int c) = 0;
  virtual int zpt_iscntrl(int c) = 0;
  virtual int zpt_toupper(int c) = 0;
  virtual int zpt_tolower(int c) = 0;
  virtual int zpti_notify(int code, const wchar_t* text) = 0;
  virtual int zpti_notify_short(int code, short value) = 0;
  virtual int zpt_setvarA(const char* name, const zpt_resbufA* value) = 0;
  virtual int zpt_setvarW(const wchar_t* name, const zpt_resbufW* value) = 0;
  virtual int zpt_getvarA(const char* name, zpt_resbufA* value) = 0;
  virtual int zpt_getvarW(const wchar_t* name, zpt_resbufW* value) = 0;
  virtual int zpt_cvunitA(double value, const char* fromUnit, const char* toUnit, double* result) = 0;
  virtual int zpt_cvunitW(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* result) = 0;
  virtual int zpt_angtosA(double angle, int mode, int precision, char* buffer, int size) = 0;
  virtual int zpt_angtosW(double angle, int mode, int precision, wchar_t* buffer, int size) = 0;
  virtual int zpt_rtosA(double value, int mode, int precision, char* buffer, int size) = 0;
  virtual int zpt_rtosW(double value, int mode, int precision, wchar_t* buffer, int size) = 0;
  virtual int zpt_angtofA(const char* text, int mode, double* result) = 0;
  virtual int zpt_angtofW(const wchar_t* text, int mode, double* result) = 0;
  virtual int zpt_distofA(const char* text, int mode, double* result) = 0;
  virtual int zpt_distofW(const wchar_t* text, int mode, double* result) = 0;
  virtual int zpt_atofA(const wchar_t* text, double* result) = 0;
  virtual int zpt_atofW(const wchar_t* text, double* result) = 0;
  virtual int zpt_wcmatchA(const char* string, const char* pattern) = 0;
  virtual int zpt_wcmatchW(const wchar_t* string, const wchar_t* pattern) = 0;
  virtual int zpt_promptA(const char* text) = 0;
  virtual int zpt_promptW(const wchar_t* text) = 0;
  virtual int zpt_printfA(const char* format, ...) = 0;
  virtual int zpt_printfW(const wchar_t* format, ...) = 0;
  virtual int zpt_printfA(const char* format, va_list args) = 0;
  virtual int zpt_printfW(const wchar_t* format, va_list args) = 0;
  virtual int zpt_graphscr() = 0;
  virtual int zpt_textscr() = 0;
  virtual int zpt_textpage() = 0;
  virtual int zpt_cleartextscr() = 0;
  virtual int zpt_activate_progress_barA(const char* label) = 0;
  virtual int zpt_activate_progress_barW(const wchar_t* label) = 0;
  virtual int zpt_hide_progress_bar() = 0;
  virtual int zpt_set_progress_state(int value) = 0;
  virtual int zpt_selcheck(const zpt_name entity) = 0;
  virtual int zpt_ssgetA(const char* mode, const void* pt1, const void* pt2, const zpt_resbufA* filter, zpt_name selectionSet) = 0;
  virtual int zpt_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2, const zpt_resbufW* filter, zpt_name selectionSet) = 0;
  virtual int zpt_ssfree(const zpt_name selectionSet) = 0;
  virtual int zpt_sslength(const zpt_name selectionSet, long* count) = 0;
  virtual int zpt_ssadd(const zpt_name entity, const zpt_name selectionSet, zpt_name result) = 0;
  virtual int zpt_ssname(const zpt_name selectionSet, long index, zpt_name entity) = 0;
  virtual int zpt_ssnamexA(zpt_resbufA** list, const zpt_name selectionSet, long index, int flags) = 0;
  virtual int zpt_ssnamexW(zpt_resbufW** list, const zpt_name selectionSet, long index, int flags) = 0;
  virtual int zpt_ssdbnr(const zpt_name selectionSet, int* number) = 0;
  virtual int zpt_ssmemb(const zpt_name entity, const zpt_name selectionSet) = 0;
  virtual int zpt_ssdel(const zpt_name entity, const zpt_name selectionSet) = 0;
  virtual int zpt_ssdel_all(const zpt_name entity) = 0;
  virtual int zpt_xformss(const zpt_name selectionSet, zpt_matrix matrix) = 0;
  virtual int zpt_norm_dxfcode(int code) = 0;
  virtual int zpti_ssinc(const zpt_name selectionSet) = 0;
  virtual int zpt_entnext(const zpt_name entity, zpt_name next) = 0;
  virtual int zpt_entpos(zpt_pos position, zpt_name entity) = 0;
  virtual int zpt_entlast(zpt_name entity) = 0;
  virtual int zpt_entdel(const zpt_name entity) = 0;
  virtual zpt_resbufA*zpt_entgetA(const zpt_name entity, bool openErased) = 0;
  virtual zpt_resbufW*zpt_entgetW(const zpt_name entity, bool openErased) = 0;
  virtual zpt_resbufA*zpt_entgetxA(const zpt_name entity, const zpt_resbufA* apps, bool openErased) = 0;
  virtual zpt_resbufW*zpt_entgetxW(const zpt_name entity, const zpt_resbufW* apps, bool openErased) = 0;
  virtual int zpt_entmodA(const zpt_resbufA* list) = 0;
  virtual int zpt_entmodW(const zpt_resbufW* list) = 0;
  virtual int zpt_entmakeA(const zpt_resbufA* list) = 0;
  virtual int zpt_entmakeW(const zpt_resbufW* list) = 0;
  virtual int zpt_entmakexA(const zpt_resbufA* list, zpt_name result) = 0;
  virtual int zpt_entmakexW(const zpt_resbufW* list, zpt_name result) = 0;
  virtual int zpt_entupd(const zpt_name entity) = 0;
  virtual int zpt_entcheck(const zpt_name entity) = 0;
  virtual int zpt_entselA(const char* prompt, zpt_name entity, zpt_point point) = 0;
  virtual int zpt_entselW(const wchar_t* prompt, zpt_name entity, zpt_point point) = 0;
  virtual int zpt_nentselA(const char* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix, zpt_resbufA** containers) = 0;
  virtual int zpt_nentselW(const wchar_t* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix, zpt_resbufW** containers) = 0;
  virtual int zpt_nentselpA(const char* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix, zpt_resbufA** containers) = 0;
  virtual int zpt_nentselpW(const wchar_t* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix, zpt_resbufW** containers) = 0;
  virtual int zpt_hatch(const zpt_name a, const zpt_name b) = 0;
  virtual zpt_resbufA*zpt_tblnextA(const char* table, int rewind) = 0;
  virtual zpt_resbufW*zpt_tblnextW(const wchar_t* table, int rewind) = 0;
  virtual zpt_resbufA*zpt_tblsearchA(const char* table, const char* record, int setNext) = 0;
  virtual zpt_resbufW*zpt_tblsearchW(const wchar_t* table, const wchar_t* record, int setNext) = 0;
  virtual int zpt_tblobjnameA(const char* table, const char* record, zpt_name result) = 0;
  virtual int zpt_tblobjnameW(const wchar_t* table, const wchar_t* record, zpt_name result) = 0;
  virtual int zpt_tblmodA(const zpt_resbufA* record) = 0;
  virtual int zpt_tblmodW(const zpt_resbufW* record) = 0;
  virtual int zpt_tblmakeA(const zpt_resbufA* record) = 0;
  virtual int zpt_tblmakeW(const zpt_resbufW* record) = 0;
  virtual int zpt_tblsetA(const char* table, const char* record) = 0;
  virtual int zpt_tblsetW(const wchar_t* table, const wchar_t* record) = 0;
  virtual int zpt_tblrenA(const char* table, const char* oldName, const char* newName) = 0;
  virtual int zpt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName) = 0;
  virtual int zpt_tbldelA(const char* table, const char* record) = 0;
  virtual int zpt_tbldelW(const wchar_t* table, const wchar_t* record) = 0;
  virtual int zpt_tblpurgeA(const char* table, int flag) = 0;
  virtual int zpt_tblpurgeW(const wchar_t* table, int flag) = 0;
  virtual int zpt_tblcheckrefA(const char* table, const char* record) = 0;
  virtual int zpt_tblcheckrefW(const wchar_t* table, const wchar_t* record) = 0;
  virtual int zpt_inters(const zpt_point a, const zpt_point b, const zpt_point c, const zpt_point d, int onSegment, zpt_point result) = 0;
  virtual double zpt_angle(const zpt_point p1, const zpt_point p2) = 0;
  virtual double zpt_distance(const zpt_point p1, const zpt_point p2) = 0;
  virtual void zpt_polar(const zpt_point point, double angle, double distance, zpt_point result) = 0;
  virtual int zpt_initgetA(int flags, const char* keywords) = 0;
  virtual int zpt_initgetW(int flags, const wchar_t* keywords) = 0;
  virtual int zpt_getangleA(const zpt_point base, const char* prompt, double* result) = 0;
  virtual int zpt_getangleW(const zpt_point base, const wchar_t* prompt, double* result) = 0;
  virtual int zpt_getcornerA(const zpt_point base, const char* prompt, zpt_point result) = 0;
  virtual int zpt_getcornerW(const zpt_point base, const wchar_t* prompt, zpt_point result) = 0;
  virtual int zpt_getdistA(const zpt_point base, const char* prompt, double* result) = 0;
  virtual int zpt_getdistW(const zpt_point base, const wchar_t* prompt, double* result) = 0;
  virtual int zpt_getorientA(const zpt_point base, const char* prompt, double* result) = 0;
  virtual int zpt_getorientW(const zpt_point base, const wchar_t* prompt, double* result) = 0;
  virtual int zpt_getpointA(const zpt_point base, const char* prompt, zpt_point result) = 0;
  virtual int zpt_getpointW(const zpt_point base, const wchar_t* prompt, zpt_point result) = 0;
  virtual int zpt_getintA(const char* prompt, int* result) = 0;
  virtual int zpt_getintW(const wchar_t* prompt, int* result) = 0;
  virtual int zpt_getkwordA(const char* prompt, char* buffer, int size) = 0;
  virtual int zpt_getkwordW(const wchar_t* prompt, wchar_t* buffer, int size) = 0;
  virtual int zpt_getrealA(const char* prompt, double* result) = 0;
  virtual int zpt_getrealW(const wchar_t* prompt, double* result) = 0;
  virtual int zpt_getinputA(char* buffer, int size) = 0;
  virtual int zpt_getinputW(wchar_t* buffer, int size) = 0;
  virtual int zpt_getstringA(int allowSpaces, const char* prompt, char* buffer, int size) = 0;
  virtual int zpt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* buffer, int size) = 0;
  virtual int zpt_setosnapinactive() = 0;
  virtual int zpt_usrbrk() = 0;
  virtual int zpt_menucmdA(const char* command) = 0;
  virtual int zpt_menucmdW(const wchar_t* command) = 0;
  virtual int zpt_findfileA(const char* name, char* buffer) = 0;
  virtual int zpt_findfileW(const wchar_t* name, wchar_t* buffer) = 0;
  virtual int zpt_getfiledA(const char* title, const char* defaultFile, const char* extensions, int flags, zpt_resbufA* result) = 0;
  virtual int zpt_getfiledW(const wchar_t* title, const wchar_t* defaultFile, const wchar_t* extensions, int flags, zpt_resbufW* result) = 0;
  virtual int zpt_handentA(const char* handle, zpt_name entity) = 0;
  virtual int zpt_handentW(const wchar_t* handle, zpt_name entity) = 0;
  virtual int zpt_transA(const zpt_point point, const zpt_resbufA* from, const zpt_resbufA* to, int displacement, zpt_point result) = 0;
  virtual int zpt_transW(const zpt_point point, const zpt_resbufW* from, const zpt_resbufW* to, int displacement, zpt_point result) = 0;
  virtual int zpt_redraw(const zpt_name entity, int mode) = 0;
  virtual int zpt_regen() = 0;
  virtual int zpt_grreadA(int track, int* type, zpt_resbufA* result, int* flag) = 0;
  virtual int zpt_grreadW(int track, int* type, zpt_resbufW* result, int* flag) = 0;
  virtual int zpt_capture_grread() = 0;
  virtual int zpt_release_grread() = 0;
  virtual int zpt_grdraw(const zpt_point from, const zpt_point to, int color, int highlight) = 0;
  virtual int zpt_grvecsA(const zpt_resbufA* vectors, zpt_matrix matrix) = 0;
  virtual int zpt_grvecsW(const zpt_resbufW* vectors, zpt_matrix matrix) = 0;
  virtual int zpt_grtextA(const char* text, int* box, void* reserved) = 0;
  virtual int zpt_grtextW(const wchar_t* text, int* box, void* reserved) = 0;
  virtual int zpt_grclear() = 0;
  virtual int zpt_osnapA(const zpt_point point, const char* mode, zpt_point result) = 0;
  virtual int zpt_osnapW(const zpt_point point, const wchar_t* mode, zpt_point result) = 0;
  virtual int zpt_osnap_mode(const zpt_point point, int mode, zpt_point result) = 0;
  virtual int zpt_getsnapmodeA(const char* mode, short* mask) = 0;
  virtual int zpt_getsnapmodeW(const wchar_t* mode, short* mask) = 0;
  virtual int zpt_appinters(const zpt_point a, const zpt_point b, zpt_point c) = 0;
  virtual int zpt_textboxA(const zpt_resbufA* text, zpt_point lowerLeft, zpt_point upperRight) = 0;
  virtual int zpt_textboxW(const zpt_resbufW* text, zpt_point lowerLeft, zpt_point upperRight) = 0;
  virtual int zpt_getcurr_mousepos(zpt_point point) = 0;
  virtual int zpt_draggenA(const zpt_name selectionSet, const char* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix), zpt_point result) = 0;
  virtual int zpt_draggenW(const zpt_name selectionSet, const wchar_t* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix), zpt_point result) = 0;
  virtual int zpt_init_dragmodeA(int mode, const zpt_resbufA* points) = 0;
  virtual int zpt_init_dragmodeW(int mode, const zpt_resbufW* points) = 0;
  virtual int zpt_exit_dragmode() = 0;
  virtual int zpt_vportsA(zpt_resbufA** list) = 0;
  virtual int zpt_vportsW(zpt_resbufW** list) = 0;
  virtual int zpt_tabletinfoA(zpt_resbufA* tablet) = 0;
  virtual int zpt_tabletinfoW(zpt_resbufW* tablet) = 0;
  virtual int zpt_flxnewA(const char* drawingName, const char* templateName) = 0;
  virtual int zpt_flxnewW(const wchar_t* drawingName, const wchar_t* templateName) = 0;
  virtual int zpt_flxrnewA(const char* drawingName, const char* templateName) = 0;
  virtual int zpt_flxrnewW(const wchar_t* drawingName, const wchar_t* templateName) = 0;
  virtual int zpt_flxopenA(const char* fileName, int readOnly) = 0;
  virtual int zpt_flxopenW(const wchar_t* fileName, int readOnly) = 0;
  virtual int zpt_flxropenA(const char* fileName, int readOnly) = 0;
  virtual int zpt_flxropenW(const wchar_t* fileName, int readOnly) = 0;
  virtual int zpt_flxsave() = 0;
  virtual int zpt_flxsaveasA(const char* fileName) = 0;
  virtual int zpt_flxsaveasW(const wchar_t* fileName) = 0;
  virtual int zpt_flxclose(int save) = 0;
  virtual int zpt_flxclosevport() = 0;
  virtual int zpt_flxnamesA(zpt_resbufA** list) = 0;
  virtual int zpt_flxnamesW(zpt_resbufW** list) = 0;
  virtual int zpt_setflxinfoA(const char* fileName, zpt_flx_infoA* info) = 0;
  virtual int zpt_setflxinfoW(const wchar_t* fileName, zpt_flx_infoW* info) = 0;
  virtual int zpt_getpreviewbitmapA(const char* fileName, void** a, void** b) = 0;
  virtual int zpt_getpreviewbitmapW(const wchar_t* fileName, void** a, void** b) = 0;
  virtual int zpt_getcolorindex(int reserved, int firstIndex, int flag, int* index) = 0;
  virtual int zpt_getbackgroundcolorref(unsigned long* colorRef) = 0;
  virtual int zpt_getcolorref(int index, unsigned long* colorRef) = 0;
  virtual int zpt_setcolorref(int index, unsigned long colorRef, unsigned long* result) = 0;
  virtual int zpt_getdesktopcolor(short kind, short* index) = 0;
  virtual int zpt_setdesktopcolor(short kind, short index) = 0;
  virtual unsigned long zpt_getrgb(int index) = 0;
  virtual int zpt_getactivedocumentA(zpt_resbufA** list) = 0;
  virtual int zpt_getactivedocumentW(zpt_resbufW** list) = 0;
  virtual int zpt_set3dview(short document, short view, const zpt_point direction, const zpt_point up, const zpt_point target, double height) = 0;
  virtual int zpt_setviewA(const zpt_resbufA* view, int viewport) = 0;
  virtual int zpt_setviewW(const zpt_resbufW* view, int viewport) = 0;
  virtual int zpt_getactvport(short* document, short* viewport) = 0;
  virtual int zpt_setactvport(short document, short viewport) = 0;
  virtual int zpt_zoomext(short document, short reserved) = 0;
  virtual int zpt_gethandle(int* mainWindow, int* workspace) = 0;
  virtual int zpt_compfontA(const char* source, const char* target) = 0;
  virtual int zpt_compfontW(const wchar_t* source, const wchar_t* target) = 0;
  virtual int zpt_setcursor(short document, void* cursor) = 0;
  virtual int zpt_getcursor(short document, void* cursor) = 0;
  virtual int zpt_poly2bspline(const zpt_name entity, int reserved) = 0;
  virtual int zpt_bspline2poly(const zpt_name entity) = 0;
  virtual int zpt_poly2catrom_2d(const zpt_name entity, int step, double tension) = 0;
  virtual int zpt_catrom2poly_2d(const zpt_name entity) = 0;
  virtual zpt_resbufA*zpt_inputA(const char* prompt, int flags) = 0;
  virtual zpt_resbufW*zpt_inputW(const wchar_t* prompt, int flags) = 0;
  virtual int zpt_boundingbox(const zpt_name name, zpt_point minimum, zpt_point maximum) = 0;
  virtual int zpt_pcontour(const zpt_name entity, int value, const zpt_point point, zpt_name result) = 0;
  virtual int zpt_wmfoutA(const char* fileName, int document, int a, char c, const zpt_point p1, const zpt_point p2, int b, int d) = 0;
  virtual int zpt_wmfoutW(const wchar_t* fileName, int document, int a, wchar_t c, const zpt_point p1, const zpt_point p2, int b, int d) = 0;
  virtual int zpt_setselecthookA(zpt_hook_callback callback, const char* appName) = 0;
  virtual int zpt_setselecthookW(zpt_hook_callback callback, const wchar_t* appName) = 0;
  virtual int zpt_setselecthookex(zpt_ssname_callback procedure, zpt_ssname_callback* previous) = 0;
  virtual int zpt_delselecthook(zpt_hook_callback callback) = 0;
  virtual int zpt_delselecthookex() = 0;
  virtual int zpt_purgeselecthooklist() = 0;
  virtual int zpt_setmousehook(zpt_mouse_callback callback, short flags) = 0;
  virtual int zpt_delmousehook() = 0;
  virtual int zpt_setdbmodhookA(zpt_hook_callback callback, const char* appName) = 0;
  virtual int zpt_setdbmodhookW(zpt_hook_callback callback, const wchar_t* appName) = 0;
  virtual int zpt_deldbmodhook(zpt_hook_callback callback) = 0;
  virtual int zpt_purgedbmodhooklist() = 0;
  virtual int zpt_entnext_dbhook(const zpt_name entity, zpt_name next) = 0;
  virtual zpt_resbufA*zpt_entget_dbhookA(const zpt_name entity, int flag) = 0;
  virtual zpt_resbufW*zpt_entget_dbhookW(const zpt_name entity, int flag) = 0;
  virtual int zpt_entmod_dbhookA(const zpt_resbufA* list) = 0;
  virtual int zpt_entmod_dbhookW(const zpt_resbufW* list) = 0;
  virtual int zpt_entmod_type() = 0;
  virtual int zpt_isselecthook() = 0;
  virtual int zpt_isdbmodhook() = 0;
  virtual int zpt_ismousehook() = 0;
  virtual int zpt_setfunhelpA(const char* function, const char* helpFile, const char* topic) = 0;
  virtual int zpt_setfunhelpW(const wchar_t* function, const wchar_t* helpFile, const wchar_t* topic) = 0;
  virtual int zpt_addimage2libA(const char* a, const char* b, const char* c, short type) = 0;
  virtual int zpt_addimage2libW(const wchar_t* a, const wchar_t* b, const wchar_t* c, short type) = 0;
  virtual short zpt_getimagetypeA(const char* a, const char* b) = 0;
  virtual short zpt_getimagetypeW(const wchar_t* a, const wchar_t* b) = 0;
  virtual int zpt_delimagefromlibA(const char* a, const char* b) = 0;
  virtual int zpt_delimagefromlibW(const wchar_t* a, const wchar_t* b) = 0;
  virtual int zpt_remove(const zpt_name selectionSet) = 0;
  virtual int zpt_removeall() = 0;
  virtual int zpt_remdelall() = 0;
  virtual int zpt_setpreselect(const zpt_name selectionSet) = 0;
  virtual int zpt_getprofileslistA(char* buffer, zpt_resbufA** list, int size) = 0;
  virtual int zpt_getprofileslistW(wchar_t* buffer, zpt_resbufW** list, int size) = 0;
  virtual int zpt_genout(const zpt_name entity, int flag, void* userData, void* callback) = 0;
  virtual int zpt_genout_enamesA(zpt_resbufA** list) = 0;
  virtual int zpt_genout_enamesW(zpt_resbufW** list) = 0;
  virtual int zpt_GetPrintExtInfo(void* info) = 0;
  virtual int zpt_Vcs2PrinterPnt(const zpt_point point, zpt_point result) = 0;
  virtual int zpt_GetLastViewportEntId(zpt_name entity) = 0;
  virtual int zpt_getconfstringA(const char* a, const char* b, const char* c, char* buffer, int size) = 0;
  virtual int zpt_getconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c, wchar_t* buffer, int size) = 0;
  virtual int zpt_getconfintA(const char* a, const char* b, int defaultValue) = 0;
  virtual int zpt_getconfintW(const wchar_t* a, const wchar_t* b, int defaultValue) = 0;
  virtual int zpt_setconfstringA(const char* a, const char* b, const char* c) = 0;
  virtual int zpt_setconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c) = 0;
  virtual int zpt_setconfintA(const char* a, const char* b, int value) = 0;
  virtual int zpt_setconfintW(const wchar_t* a, const wchar_t* b, int value) = 0;
  virtual int zpt_registry_deleteA(const char* key, const char* valueName) = 0;
  virtual int zpt_registry_deleteW(const wchar_t* key, const wchar_t* valueName) = 0;
  virtual zpt_resbufA*zpt_registry_descendentsA(const char* key, short flag) = 0;
  virtual zpt_resbufW*zpt_registry_descendentsW(const wchar_t* key, short flag) = 0;
  virtual zpt_resbufA*zpt_registry_readA(const char* key, const char* valueName) = 0;
  virtual zpt_resbufW*zpt_registry_readW(const wchar_t* key, const wchar_t* valueName) = 0;
  virtual int zpt_registry_writeA(const char* key, const char* valueName, const char* value) = 0;
  virtual int zpt_registry_writeW(const wchar_t* key, const wchar_t* valueName, const wchar_t* value) = 0;
  virtual int zpt_file_deleteA(const char* fileName) = 0;
  virtual int zpt_file_deleteW(const wchar_t* fileName) = 0;
  virtual int zpt_file_copyA(const char* source, const char* target, int append, int* copied) = 0;
  virtual int zpt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* copied) = 0;
  virtual int zpt_file_renameA(const char* oldName, const char* newName) = 0;
  virtual int zpt_file_renameW(const wchar_t* oldName, const wchar_t* newName) = 0;
  virtual int zpt_file_sizeA(const char* fileName, int* size) = 0;
  virtual int zpt_file_sizeW(const wchar_t* fileName, int* size) = 0;
  virtual int zpt_file_systimeA(const char* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) = 0;
  virtual int zpt_file_systimeW(const wchar_t* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) = 0;
  virtual int zpt_file_directory_pA(const char* name) = 0;
  virtual int zpt_file_directory_pW(const wchar_t* name) = 0;
  virtual int zpt_directory_filesA(const char* folder, const char* pattern, int mode, zpt_resbufA** result) = 0;
  virtual int zpt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, zpt_resbufW** result) = 0;
  virtual int zpt_filename_directoryA(const char* fileName, char* buffer, int size) = 0;
  virtual int zpt_filename_directoryW(const wchar_t* fileName, wchar_t* buffer, int size) = 0;
  virtual int zpt_filename_baseA(const char* fileName, char* buffer, int size) = 0;
  virtual int zpt_filename_baseW(const wchar_t* fileName, wchar_t* buffer, int size) = 0;
  virtual int zpt_filename_extensionA(const char* fileName, char* buffer, int size) = 0;
  virtual int zpt_filename_extensionW(const wchar_t* fileName, wchar_t* buffer, int size) = 0;
  virtual int zpt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* buffer, int size) = 0;
  virtual int zpt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension, wchar_t* buffer, int size) = 0;
  virtual int zpt_dictionary_addA(const zpt_name dictionary, const char* key, const zpt_name object) = 0;
  virtual int zpt_dictionary_addW(const zpt_name dictionary, const wchar_t* key, const zpt_name object) = 0;
  virtual int zpt_dictionary_deleteA(const zpt_name dictionary, const char* key, zpt_name removed) = 0;
  virtual int zpt_dictionary_deleteW(const zpt_name dictionary, const wchar_t* key, zpt_name removed) = 0;
  virtual zpt_resbufA*zpt_dictionary_nextA(const zpt_name dictionary, int rewind) = 0;
  virtual zpt_resbufW*zpt_dictionary_nextW(const zpt_name dictionary, int rewind) = 0;
  virtual zpt_resbufA*zpt_dictionary_searchA(const zpt_name dictionary, const char* key, int setNext) = 0;
  virtual zpt_resbufW*zpt_dictionary_searchW(const zpt_name dictionary, const wchar_t* key, int setNext) = 0;
  virtual int zpt_dictionary_renameA(const zpt_name dictionary, const char* oldKey, const char* newKey) = 0;
  virtual int zpt_dictionary_renameW(const zpt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey) = 0;
  virtual int zpt_namedobjdict(zpt_name result) = 0;
  virtual int zpt_curve_getarea(const zpt_name curve, double* area) = 0;
  virtual int zpt_curve_getclosestpointto(const zpt_name curve, const zpt_point point, int extend, zpt_point result) = 0;
  virtual int zpt_curve_getclosestpointtoprojection(const zpt_name curve, const zpt_point point, const zpt_point direction, int extend, zpt_point result) = 0;
  virtual int zpt_curve_getdistatparam(const zpt_name curve, double parameter, double* distance) = 0;
  virtual int zpt_curve_getdistatpoint(const zpt_name curve, const zpt_point point, double* distance) = 0;
  virtual int zpt_curve_getendparam(const zpt_name curve, double* parameter) = 0;
  virtual int zpt_curve_getendpoint(const zpt_name curve, zpt_point point) = 0;
  virtual int zpt_curve_getstartparam(const zpt_name curve, double* parameter) = 0;
  virtual int zpt_curve_getstartpoint(const zpt_name curve, zpt_point point) = 0;
  virtual int zpt_curve_getparamatdist(const zpt_name curve, double distance, double* parameter) = 0;
  virtual int zpt_curve_getpointatdist(const zpt_name curve, double distance, zpt_point point) = 0;
  virtual int zpt_curve_getpointatparam(const zpt_name curve, double parameter, zpt_point point) = 0;
  virtual int zpt_curve_getparamatpoint(const zpt_name curve, const zpt_point point, double* parameter) = 0;
  virtual int zpt_curve_getfirstderiv(const zpt_name curve, double parameter, zpt_point vector) = 0;
  virtual int zpt_curve_getsecondderiv(const zpt_name curve, double parameter, zpt_point vector) = 0;
  virtual int zpt_curve_isclosed(const zpt_name curve, int* closed) = 0;
  virtual int zpt_curve_isperiodic(const zpt_name curve, int* periodic) = 0;
  virtual int zpt_curve_isplanar(const zpt_name curve, int* planar) = 0;
  virtual int zpt_translateA(const char* context, const char* source, char* buffer, int size) = 0;
  virtual int zpt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* buffer, int size) = 0;
  virtual int zpt_xdsizeW(const zpt_resbufW* list, long* size) = 0;
  virtual int zpt_xdsizeA(const zpt_resbufA* list, long* size) = 0;
  virtual int dlg_DialogLoadA(const char* fileName, int* id) = 0;
  virtual int dlg_DialogLoadW(const wchar_t* fileName, int* id) = 0;
  virtual int dlg_DialogUnload(int id) = 0;
  virtual int dlg_DialogNewA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) = 0;
  virtual int dlg_DialogNewW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) = 0;
  virtual int dlg_DialogNewPositionedA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) = 0;
  virtual int dlg_DialogNewPositionedW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) = 0;
  virtual int dlg_DialogStart(zpt_hdlg dialog, int* status, void (*callback)(void*, void*)) = 0;
  virtual int dlg_DialogDone(zpt_hdlg dialog, int status) = 0;
  virtual int dlg_DialogDonePositioned(zpt_hdlg dialog, int status, int* x, int* y) = 0;
  virtual int dlg_DialogTerm() = 0;
  virtual int dlg_TileActionA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) = 0;
  virtual int dlg_TileActionW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) = 0;
  virtual int dlg_TileSetA(zpt_hdlg dialog, const char* key, const char* value) = 0;
  virtual int dlg_TileSetW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) = 0;
  virtual int dlg_TileGetA(zpt_hdlg dialog, const char* key, char* buffer, int size) = 0;
  virtual int dlg_TileGetW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) = 0;
  virtual int dlg_TileClientDataA(zpt_hdlg dialog, const char* key, void* data) = 0;
  virtual int dlg_TileClientDataW(zpt_hdlg dialog, const wchar_t* key, void* data) = 0;
  virtual int dlg_TileModeA(zpt_hdlg dialog, const char* key, short mode) = 0;
  virtual int dlg_TileModeW(zpt_hdlg dialog, const wchar_t* key, short mode) = 0;
  virtual int dlg_TileDimensionsA(zpt_hdlg dialog, const char* key, short* width, short* height) = 0;
  virtual int dlg_TileDimensionsW(zpt_hdlg dialog, const wchar_t* key, short* width, short* height) = 0;
  virtual int dlg_TileSetFontA(zpt_hdlg dialog, const char* key, short value) = 0;
  virtual int dlg_TileSetFontW(zpt_hdlg dialog, const wchar_t* key, short value) = 0;
  virtual int dlg_ListStartA(zpt_hdlg dialog, const char* key, short operation, short index) = 0;
  virtual int dlg_ListStartW(zpt_hdlg dialog, const wchar_t* key, short operation, short index) = 0;
  virtual int dlg_ListAddA(const char* text) = 0;
  virtual int dlg_ListAddW(const wchar_t* text) = 0;
  virtual int dlg_ListGetA(int* index, char* buffer, int size) = 0;
  virtual int dlg_ListGetW(int* index, wchar_t* buffer, int size) = 0;
  virtual int dlg_ListEnd() = 0;
  virtual int dlg_ListSetTabStopsA(zpt_hdlg dialog, const char* key, const char* tabs) = 0;
  virtual int dlg_ListSetTabStopsW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* tabs) = 0;
  virtual int dlg_ListSetColumnWidthA(zpt_hdlg dialog, const char* key, const char* widths) = 0;
  virtual int dlg_ListSetColumnWidthW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* widths) = 0;
  virtual int dlg_SliderGetA(zpt_hdlg dialog, const char* key, int* a, int* b, int* c, int* d, int* e) = 0;
  virtual int dlg_SliderGetW(zpt_hdlg dialog, const wchar_t* key, int* a, int* b, int* c, int* d, int* e) = 0;
  virtual int dlg_SliderSetA(zpt_hdlg dialog, const char* key, int a, int b, int c, int d, int e) = 0;
  virtual int dlg_SliderSetW(zpt_hdlg dialog, const wchar_t* key, int a, int b, int c, int d, int e) = 0;
  virtual int dlg_ImageStartA(zpt_hdlg dialog, const char* key) = 0;
  virtual int dlg_ImageStartW(zpt_hdlg dialog, const wchar_t* key) = 0;
  virtual int dlg_ImageEnd() = 0;
  virtual int dlg_ImageVector(short x1, short y1, short x2, short y2, short color) = 0;
  virtual int dlg_ImageFill(short x, short y, short width, short height, short color) = 0;
  virtual int dlg_ImageBmpA(short x, short y, short width, short height, const char* fileName) = 0;
  virtual int dlg_ImageBmpW(short x, short y, short width, short height, const wchar_t* fileName) = 0;
  virtual int dlg_ImagePreviewBmpA(short x, short y, short width, short height, const char* fileName) = 0;
  virtual int dlg_ImagePreviewBmpW(short x, short y, short width, short height, const wchar_t* fileName) = 0;
  virtual int dlg_ImageWmfA(short x, short y, short width, short height, const char* fileName) = 0;
  virtual int dlg_ImageWmfW(short x, short y, short width, short height, const wchar_t* fileName) = 0;
  virtual int dlg_ImageSlideA(short x, short y, short width, short height, const char* fileName) = 0;
  virtual int dlg_ImageSlideW(short x, short y, short width, short height, const wchar_t* fileName) = 0;
  virtual int dlg_ImageLibraryA(short x, short y, short width, short height, const char* library, const char* image) = 0;
  virtual int dlg_ImageLibraryW(short x, short y, short width, short height, const wchar_t* library, const wchar_t* image) = 0;
  virtual int dcl_new_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) = 0;
  virtual int dcl_new_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) = 0;
  virtual int dcl_load_dialogA(const char* fileName, int* id) = 0;
  virtual int dcl_load_dialogW(const wchar_t* fileName, int* id) = 0;
  virtual int dcl_unload_dialog(int id) = 0;
  virtual int dcl_start_dialog(zpt_hdlg dialog, int* status) = 0;
  virtual int dcl_done_dialog(zpt_hdlg dialog, int status) = 0;
  virtual int dcl_new_positioned_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) = 0;
  virtual int dcl_new_positioned_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) = 0;
  virtual int dcl_done_positioned_dialog(zpt_hdlg dialog, int status, int* x, int* y) = 0;
  virtual int dcl_term_dialog() = 0;
  virtual int dcl_start_listA(zpt_hdlg dialog, const char* key, int operation, int index) = 0;
  virtual int dcl_start_listW(zpt_hdlg dialog, const wchar_t* key, int operation, int index) = 0;
  virtual int dcl_add_listA(const char* text) = 0;
  virtual int dcl_add_listW(const wchar_t* text) = 0;
  virtual int dcl_get_list_stringA(zpt_hdlg dialog, const char* key, char* buffer, int size, int index) = 0;
  virtual int dcl_get_list_stringW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size, int index) = 0;
  virtual int dcl_end_list() = 0;
  virtual int dcl_get_attrA(zpt_hdlg dialog, const char* key, const char* attribute, char* buffer, int size) = 0;
  virtual int dcl_get_attrW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size) = 0;
  virtual int dcl_get_attr_stringA(zpt_htile tile, const char* attribute, char* buffer, int size) = 0;
  virtual int dcl_get_attr_stringW(zpt_htile tile, const wchar_t* attribute, wchar_t* buffer, int size) = 0;
  virtual int dcl_get_tileA(zpt_hdlg dialog, const char* key, char* buffer, int size) = 0;
  virtual int dcl_get_tileW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) = 0;
  virtual int dcl_set_tileA(zpt_hdlg dialog, const char* key, const char* value) = 0;
  virtual int dcl_set_tileW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) = 0;
  virtual int dcl_action_tileA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) = 0;
  virtual int dcl_action_tileW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) = 0;
  virtual int dcl_mode_tileA(zpt_hdlg dialog, const char* key, int mode) = 0;
  virtual int dcl_mode_tileW(zpt_hdlg dialog, const wchar_t* key, int mode) = 0;
  virtual int dcl_dimensions_tileA(zpt_hdlg dialog, const char* key, int* width, int* height) = 0;
  virtual int dcl_dimensions_tileW(zpt_hdlg dialog, const wchar_t* key, int* width, int* height) = 0;
  virtual int dcl_start_imageA(zpt_hdlg dialog, const char* key) = 0;
  virtual int dcl_start_imageW(zpt_hdlg dialog, const wchar_t* key) = 0;
  virtual int dcl_fill_image(int x, int y, int width, int height, int color) = 0;
  virtual int dcl_slide_imageA(int x, int y, int width, int height, const char* slideName) = 0;
  virtual int dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slideName) = 0;
  virtual int dcl_vector_image(int x1, int y1, int x2, int y2, int color) = 0;
  virtual int dcl_end_image() = 0;
  virtual int dcl_client_data_tileA(zpt_hdlg dialog, const char* key, void* data) = 0;
  virtual int dcl_client_data_tileW(zpt_hdlg dialog, const wchar_t* key, void* data) = 0;
  virtual int dcl_get_tile_keyA(zpt_htile tile, char* buffer, int size) = 0;
  virtual int dcl_get_tile_keyW(zpt_htile tile, wchar_t* buffer, int size) = 0;
  virtual int zpt_add_support_pathA(const char* folder) = 0;
  virtual int zpt_add_support_pathW(const wchar_t* folder) = 0;
  virtual int zpt_remove_support_pathA(const char* folder) = 0;
  virtual int zpt_remove_support_pathW(const wchar_t* folder) = 0;
  virtual int zpt_loaded_appsA(int flags, zpt_resbufA** list) = 0;
  virtual int zpt_loaded_appsW(int flags, zpt_resbufW** list) = 0;
  virtual int zpt_getprinterlistA(zpt_resbufA** list) = 0;
  virtual int zpt_getprinterlistW(zpt_resbufW** list) = 0;
  virtual int zpt_getprinterpapersizesA(const char* device, zpt_resbufA** list) = 0;
  virtual int zpt_getprinterpapersizesW(const wchar_t* device, zpt_resbufW** list) = 0;
  virtual int zpt_getpreferenceA(const char* group, const char* key, zpt_resbufA** value) = 0;
  virtual int zpt_getpreferenceW(const wchar_t* group, const wchar_t* key, zpt_resbufW** value) = 0;
  virtual int zpt_setpreferenceA(const char* group, const char* key, const zpt_resbufA* value) = 0;
  virtual int zpt_setpreferenceW(const wchar_t* group, const wchar_t* key, const zpt_resbufW* value) = 0;

  // Host operations.
  // Kit chain to ZPT list; *out is the new list, null on failure.
  virtual int GetResBufZPTW(OdResBufPtr chain, zpt_resbufW** out, bool withExtendedData, bool withMarker) = 0;
  // ZPT list to kit chain; count <= 0 converts the whole list.
  virtual int GetResBufDDW(const zpt_resbufW* list, OdResBufPtr& out, int count) = 0;
  // Inserts a new element behind item.
  virtual int AddResBuf(zpt_resbufW* item, int type, const zpt_u_valW& value) = 0;
  virtual CKrDocument* GetKrDocument() = 0;
  virtual CKrDatabase* GetKrDatabase() = 0;
  virtual const CKrDatabase* GetKrDatabase() const = 0;
  virtual CKrUserIO* GetUserIO() = 0;
  virtual const CKrUserIO* GetUserIO() const = 0;
  virtual CKrView* GetActiveKrView() = 0;
  // True when the entity passes the filter; a null filter passes everything.
  virtual bool CheckFilter(const zpt_name entity, const zpt_resbufW* filter) = 0;
  virtual CKrImages* GetKRImages() = 0;

  // Entity names: the first word 0, the second the address of the object's
  // id record. GetObjectId takes a name back only when the address is one of
  // the database's ids (a name is outside input: garbage, a name of a closed
  // drawing or of another drawing gives a null id and -5001); 5100 else.
  static int GetObjectId(const zpt_name name, OdDbObjectId& id, const OdDbDatabase* database);
  // 5100 with the name of a non-null id; -5001 (name cleared) for a null id.
  static int GetADSName(zpt_name name, const OdDbObjectId& id);
  // The first element of the group code: 5100, or -5001 (null) when there is none.
  static int GetResBuf(const zpt_resbufW* list, int code, const zpt_resbufW*& item);
  static void GetPoint3D(const zpt_point point, OdGePoint3d& result);
  static void GetPointZPT(const OdGePoint3d& point, zpt_point result);
  // Selection-set names: the first word the set's address, the second a
  // serial number given when the set is first named. GetSSPtr gives the set
  // only while it lives and for the name it was given (a stale name, or one
  // of a set freed and another made at its place, gives null). GetSSName
  // answers 5100, or -5001 (name cleared) for a null set.
  static int GetSSName(CKrSelectionSet* set, zpt_name name);
  static CKrSelectionSet* GetSSPtr(const zpt_name name);

  // Conversions between the char and the wide forms, made with this
  // interface's own allocators. The list forms build a new list (*result;
  // null for a null list) and answer 5100, or -5000 when memory runs out
  // (nothing is left allocated then). The element forms write the type and
  // value of one element into the caller's element; its link is left alone.
  virtual int ConvertToW(const zpt_resbufA* list, zpt_resbufW** result);
  virtual int ConvertToA(const zpt_resbufW* list, zpt_resbufA** result);
  virtual int ConvertToW(const zpt_resbufA* item, zpt_resbufW* result);
  virtual int ConvertToA(const zpt_resbufW* item, zpt_resbufA* result);

  virtual int palSetVisible(const wchar_t* palette, bool visible) = 0;
  // Turns the list's group-0 element into an entity-name element.
  virtual int ReplaceDXFName(zpt_resbufW* list, const zpt_name name) = 0;
  // Removes and releases the first element of the group code.
  virtual int RemoveResBuf(zpt_resbufW*& list, int code) = 0;
  virtual const CZPTDatabaseReactor* GetDatabaseReactor() const = 0;
  virtual CZPTDatabaseReactor* GetDatabaseReactor() = 0;
  virtual const CZPTSelectReactor* GetSelectReactor() const = 0;
  virtual CZPTSelectReactor* GetSelectReactor() = 0;
  // Opens one undo record per LISP evaluation.
  virtual void StartUndo() = 0;
  // Around each LISP evaluation: both clear the undo-started mark.
  virtual void BeginLISP() = 0;
  virtual void EndLISP() = 0;
  virtual int GetResBufZPTW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData, bool withMarker) = 0;
  virtual CZPTSelectionSets* GetZPTSelectionSets() = 0;

  // The application functions of the LISP engine.
  virtual int Register(const wchar_t* function, const wchar_t* appName, const OdUInt64* parameter) = 0;
  virtual int RegFunc(const wchar_t* function, int (*callback)()) = 0;
  virtual int UnregFunc(const wchar_t* function) = 0;
  // load true loads the application, false unloads it.
  virtual int Load(const wchar_t* appName, bool load) = 0;
  virtual int LoadLisp(const wchar_t* fileName) = 0;
  virtual zpt_resbufW* GetArguments() = 0;
  virtual int SetReturnResBuf(const zpt_resbufW* value) = 0;
  virtual int Invoke(const zpt_resbufW* call, zpt_resbufW** result) = 0;
  virtual int Invoke(const wchar_t* function, zpt_resbufW** result) = 0;
  virtual zpt_resbufW* Loaded() = 0;
  virtual int GetSym(const wchar_t* symbol, zpt_resbufW** value) = 0;
  virtual int SetSym(const wchar_t* symbol, const zpt_resbufW* value) = 0;
  // Sets the drawing's error number to 0 without notification.
  virtual void ResetZPCERRNO() = 0;

  // Single-element writers: *out becomes a new one-element list with the
  // group code; 0, or -1 when no element could be made.
  virtual int WriteStringW(int code, const wchar_t* value, zpt_resbufW** out) = 0;
  virtual int WriteStringMW(int code, const wchar_t* value, zpt_resbufW** out) = 0;
  virtual int WriteChunkW(int code, const void* data, short length, zpt_resbufW** out) = 0;
  virtual int WriteIntW(int code, short value, zpt_resbufW** out) = 0;
  virtual int WriteLongW(int code, OdInt32 value, zpt_resbufW** out) = 0;
  virtual int WriteDoubleW(int code, double value, zpt_resbufW** out) = 0;
  virtual int WritePointW(int code, const zpt_point value, zpt_resbufW** out) = 0;
  virtual int WriteEnameW(int code, const zpt_name value, zpt_resbufW** out) = 0;
  virtual int WriteRestype(int code, zpt_resbufW** out) = 0;
};

#include "zptcore/KrAPIBase.h"

#include <kernel/KrResultCodes.h>

int CKrAPIBase::zpt_regappA(const char* appName) { return kKrResultError; }
int CKrAPIBase::zpt_regappW(const wchar_t* appName) { return kKrResultError; }
int CKrAPIBase::zpt_registerA(const char* name, const char* second) { return kKrResultError; }
int CKrAPIBase::zpt_registerW(const wchar_t* name, const wchar_t* second) { return kKrResultError; }
int CKrAPIBase::zpt_register_paramA(const char* name, const char* second, unsigned long parameter) { return kKrResultError; }
int CKrAPIBase::zpt_register_paramW(const wchar_t* name, const wchar_t* second, unsigned long parameter) { return kKrResultError; }
int CKrAPIBase::zpt_register_funcA(const char* name, int (*function)()) { return kKrResultError; }
int CKrAPIBase::zpt_register_funcW(const wchar_t* name, int (*function)()) { return kKrResultError; }
int CKrAPIBase::zpt_unregisterA(const char* name) { return kKrResultError; }
int CKrAPIBase::zpt_unregisterW(const wchar_t* name) { return kKrResultError; }
int CKrAPIBase::zpt_getcfgA(const char* name, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getcfgW(const wchar_t* name, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_setcfgA(const char* name, const char* value) { return kKrResultError; }
int CKrAPIBase::zpt_setcfgW(const wchar_t* name, const wchar_t* value) { return kKrResultError; }
int CKrAPIBase::zpt_loadA(const char* lispFile) { return kKrResultError; }
int CKrAPIBase::zpt_loadW(const wchar_t* lispFile) { return kKrResultError; }
int CKrAPIBase::zpt_xloadA(const char* appFile) { return kKrResultError; }
int CKrAPIBase::zpt_xloadW(const wchar_t* appFile) { return kKrResultError; }
int CKrAPIBase::zpt_xunloadA(const char* appFile) { return kKrResultError; }
int CKrAPIBase::zpt_xunloadW(const wchar_t* appFile) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_getargsA() { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_getargsW() { return nullptr; }
int CKrAPIBase::zpt_retint(int value) { return kKrResultError; }
int CKrAPIBase::zpt_retreal(double value) { return kKrResultError; }
int CKrAPIBase::zpt_retpoint(const zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_retnil() { return kKrResultError; }
int CKrAPIBase::zpt_rett() { return kKrResultError; }
int CKrAPIBase::zpt_retvoid() { return kKrResultError; }
int CKrAPIBase::zpt_retstrA(const char* text) { return kKrResultError; }
int CKrAPIBase::zpt_retstrW(const wchar_t* text) { return kKrResultError; }
int CKrAPIBase::zpt_retname(const zpt_name name, int type) { return kKrResultError; }
int CKrAPIBase::zpt_retlistA(const zpt_resbufA* list) { return kKrResultError; }
int CKrAPIBase::zpt_retlistW(const zpt_resbufW* list) { return kKrResultError; }
int CKrAPIBase::zpt_retvalA(const zpt_resbufA* value) { return kKrResultError; }
int CKrAPIBase::zpt_retvalW(const zpt_resbufW* value) { return kKrResultError; }
int CKrAPIBase::zpt_invokeA(const zpt_resbufA* args, zpt_resbufA** result) { return kKrResultError; }
int CKrAPIBase::zpt_invokeW(const zpt_resbufW* args, zpt_resbufW** result) { return kKrResultError; }
int CKrAPIBase::zpt_invoke_lispA(const char* expression, zpt_resbufA** result) { return kKrResultError; }
int CKrAPIBase::zpt_invoke_lispW(const wchar_t* expression, zpt_resbufW** result) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_loadedA() { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_loadedW() { return nullptr; }
int CKrAPIBase::zpt_drxloadA(const char* moduleName) { return kKrResultError; }
int CKrAPIBase::zpt_drxloadW(const wchar_t* moduleName) { return kKrResultError; }
int CKrAPIBase::zpt_drxunloadA(const char* moduleName) { return kKrResultError; }
int CKrAPIBase::zpt_drxunloadW(const wchar_t* moduleName) { return kKrResultError; }
int CKrAPIBase::zpt_getsymA(const char* symbol, zpt_resbufA** value) { return kKrResultError; }
int CKrAPIBase::zpt_getsymW(const wchar_t* symbol, zpt_resbufW** value) { return kKrResultError; }
int CKrAPIBase::zpt_putsymA(const char* symbol, zpt_resbufA* value) { return kKrResultError; }
int CKrAPIBase::zpt_putsymW(const wchar_t* symbol, zpt_resbufW* value) { return kKrResultError; }
int CKrAPIBase::zpt_getininameA(char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getininameW(wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_palgetnameslistA(zpt_resbufA** names) { return kKrResultError; }
int CKrAPIBase::zpt_palgetnameslistW(zpt_resbufW** names) { return kKrResultError; }
int CKrAPIBase::zpt_palloadA(const char* fileName) { return kKrResultError; }
int CKrAPIBase::zpt_palloadW(const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::zpt_palunloadA(const char* palette) { return kKrResultError; }
int CKrAPIBase::zpt_palunloadW(const wchar_t* palette) { return kKrResultError; }
int CKrAPIBase::zpt_palshowA(const char* palette) { return kKrResultError; }
int CKrAPIBase::zpt_palshowW(const wchar_t* palette) { return kKrResultError; }
int CKrAPIBase::zpt_palhideA(const char* palette) { return kKrResultError; }
int CKrAPIBase::zpt_palhideW(const wchar_t* palette) { return kKrResultError; }
int CKrAPIBase::zpt_palopendlg() { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixgetnameslistA(zpt_resbufA** names) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixgetnameslistW(zpt_resbufW** names) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbaraddA(const char* toolbar, int index) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbaraddW(const wchar_t* toolbar, int index) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbarremoveA(const char* toolbar) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbarremoveW(const wchar_t* toolbar) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbarstategetA(const char* toolbar, int* state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbarstategetW(const wchar_t* toolbar, int* state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbarstatesetA(const char* toolbar, int state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixtoolbarstatesetW(const wchar_t* toolbar, int state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarstategetA(const char* toolbar, int* state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarstategetW(const wchar_t* toolbar, int* state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarstatesetA(const char* toolbar, int state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarstatesetW(const wchar_t* toolbar, int state) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixstategetA(int* position) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixstategetW(int* position) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixstatesetA(int position) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarmatrixstatesetW(int position) { return kKrResultError; }
int CKrAPIBase::zpt_all_toolbars_visibleA(bool show) { return kKrResultError; }
int CKrAPIBase::zpt_all_toolbars_visibleW(bool show) { return kKrResultError; }
int CKrAPIBase::zpt_toolbar_existsA(const char* toolbar, bool* exists) { return kKrResultError; }
int CKrAPIBase::zpt_toolbar_existsW(const wchar_t* toolbar, bool* exists) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarstateA(const char* toolbar, int state, int x, int y, int reserved1, int reserved2) { return kKrResultError; }
int CKrAPIBase::zpt_toolbarstateW(const wchar_t* toolbar, int state, int x, int y, int reserved1, int reserved2) { return kKrResultError; }
int CKrAPIBase::zpt_ssgetfirstA(zpt_resbufA** grippedSet, zpt_resbufA** pickfirstSet) { return kKrResultError; }
int CKrAPIBase::zpt_ssgetfirstW(zpt_resbufW** grippedSet, zpt_resbufW** pickfirstSet) { return kKrResultError; }
int CKrAPIBase::zpt_sssetfirst(const zpt_name gripSet, const zpt_name pickSet) { return kKrResultError; }
int CKrAPIBase::zpt_alertA(const char* text) { return kKrResultError; }
int CKrAPIBase::zpt_alertW(const wchar_t* text) { return kKrResultError; }
void CKrAPIBase::zpt_failA(const char* text) {}
void CKrAPIBase::zpt_failW(const wchar_t* text) {}
zpt_resbufA* CKrAPIBase::zpt_buildlistA(int firstCode, ...) { return nullptr; }
zpt_resbufA* CKrAPIBase::zpt_buildlistA(int firstCode, va_list args) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_buildlistW(int firstCode, ...) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_buildlistW(int firstCode, va_list args) { return nullptr; }
zpt_resbufA* CKrAPIBase::zpt_newrbA(int type) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_newrbW(int type) { return nullptr; }
int CKrAPIBase::zpt_copyresbufA(const zpt_resbufA* source, zpt_resbufA** copy) { return kKrResultError; }
int CKrAPIBase::zpt_copyresbufW(const zpt_resbufW* source, zpt_resbufW** copy) { return kKrResultError; }
int CKrAPIBase::zpt_relrbA(zpt_resbufA* list) { return kKrResultError; }
int CKrAPIBase::zpt_relrbW(zpt_resbufW* list) { return kKrResultError; }
int CKrAPIBase::zpt_commandA(int firstCode, ...) { return kKrResultError; }
int CKrAPIBase::zpt_commandA(int firstCode, va_list args) { return kKrResultError; }
int CKrAPIBase::zpt_commandW(int firstCode, ...) { return kKrResultError; }
int CKrAPIBase::zpt_commandW(int firstCode, va_list args) { return kKrResultError; }
int CKrAPIBase::zpt_cmdA(const zpt_resbufA* list) { return kKrResultError; }
int CKrAPIBase::zpt_cmdW(const zpt_resbufW* list) { return kKrResultError; }
int CKrAPIBase::zpt_initdialog(int value) { return kKrResultError; }
int CKrAPIBase::zpt_actcmdA(const char* command) { return kKrResultError; }
int CKrAPIBase::zpt_actcmdW(const wchar_t* command) { return kKrResultError; }
int CKrAPIBase::zpt_delcmdA(const char* command) { return kKrResultError; }
int CKrAPIBase::zpt_delcmdW(const wchar_t* command) { return kKrResultError; }
int CKrAPIBase::zpt_getcnameA(const char* command, char** otherName) { return kKrResultError; }
int CKrAPIBase::zpt_getcnameW(const wchar_t* command, wchar_t** otherName) { return kKrResultError; }
int CKrAPIBase::zpt_snvalidA(const char* name, int flag) { return kKrResultError; }
int CKrAPIBase::zpt_snvalidW(const wchar_t* name, int flag) { return kKrResultError; }
int CKrAPIBase::zpt_fgetenvA(const char* name, char* buffer) { return kKrResultError; }
int CKrAPIBase::zpt_fgetenvW(const wchar_t* name, wchar_t* buffer) { return kKrResultError; }
int CKrAPIBase::zpt_getenvA(const char* name, const char* a, const char* b, int size, char* buffer) { return kKrResultError; }
int CKrAPIBase::zpt_getenvW(const wchar_t* name, const wchar_t* a, const wchar_t* b, int size, wchar_t* buffer) { return kKrResultError; }
int CKrAPIBase::zpt_setenvA(const char* name, const char* value) { return kKrResultError; }
int CKrAPIBase::zpt_setenvW(const wchar_t* name, const wchar_t* value) { return kKrResultError; }
char* CKrAPIBase::zpt_strmallocA(int count) { return nullptr; }
wchar_t* CKrAPIBase::zpt_strmallocW(int count) { return nullptr; }
void CKrAPIBase::zpt_strfreeA(char* text) {}
void CKrAPIBase::zpt_strfreeW(wchar_t* text) {}
void* CKrAPIBase::zpt_malloc(unsigned int size) { return nullptr; }
void CKrAPIBase::zpt_free(void* block) {}
int CKrAPIBase::zpt_isalpha(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isupper(int c) { return kKrResultError; }
int CKrAPIBase::zpt_islower(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isdigit(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isxdigit(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isspace(int c) { return kKrResultError; }
int CKrAPIBase::zpt_ispunct(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isalnum(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isprint(int c) { return kKrResultError; }
int CKrAPIBase::zpt_isgraph(int c) { return kKrResultError; }
int CKrAPIBase::zpt_iscntrl(int c) { return kKrResultError; }
int CKrAPIBase::zpt_toupper(int c) { return kKrResultError; }
int CKrAPIBase::zpt_tolower(int c) { return kKrResultError; }
int CKrAPIBase::zpti_notify(int code, const wchar_t* text) { return kKrResultError; }
int CKrAPIBase::zpti_notify_short(int code, short value) { return kKrResultError; }
int CKrAPIBase::zpt_setvarA(const char* name, const zpt_resbufA* value) { return kKrResultError; }
int CKrAPIBase::zpt_setvarW(const wchar_t* name, const zpt_resbufW* value) { return kKrResultError; }
int CKrAPIBase::zpt_getvarA(const char* name, zpt_resbufA* value) { return kKrResultError; }
int CKrAPIBase::zpt_getvarW(const wchar_t* name, zpt_resbufW* value) { return kKrResultError; }
int CKrAPIBase::zpt_cvunitA(double value, const char* fromUnit, const char* toUnit, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_cvunitW(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_angtosA(double angle, int mode, int precision, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_angtosW(double angle, int mode, int precision, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_rtosA(double value, int mode, int precision, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_rtosW(double value, int mode, int precision, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_angtofA(const char* text, int mode, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_angtofW(const wchar_t* text, int mode, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_distofA(const char* text, int mode, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_distofW(const wchar_t* text, int mode, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_atofA(const wchar_t* text, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_atofW(const wchar_t* text, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_wcmatchA(const char* string, const char* pattern) { return kKrResultError; }
int CKrAPIBase::zpt_wcmatchW(const wchar_t* string, const wchar_t* pattern) { return kKrResultError; }
int CKrAPIBase::zpt_promptA(const char* text) { return kKrResultError; }
int CKrAPIBase::zpt_promptW(const wchar_t* text) { return kKrResultError; }
int CKrAPIBase::zpt_printfA(const char* format, ...) { return kKrResultError; }
int CKrAPIBase::zpt_printfW(const wchar_t* format, ...) { return kKrResultError; }
int CKrAPIBase::zpt_printfA(const char* format, va_list args) { return kKrResultError; }
int CKrAPIBase::zpt_printfW(const wchar_t* format, va_list args) { return kKrResultError; }
int CKrAPIBase::zpt_graphscr() { return kKrResultError; }
int CKrAPIBase::zpt_textscr() { return kKrResultError; }
int CKrAPIBase::zpt_textpage() { return kKrResultError; }
int CKrAPIBase::zpt_cleartextscr() { return kKrResultError; }
int CKrAPIBase::zpt_activate_progress_barA(const char* label) { return kKrResultError; }
int CKrAPIBase::zpt_activate_progress_barW(const wchar_t* label) { return kKrResultError; }
int CKrAPIBase::zpt_hide_progress_bar() { return kKrResultError; }
int CKrAPIBase::zpt_set_progress_state(int value) { return kKrResultError; }
int CKrAPIBase::zpt_selcheck(const zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_ssgetA(const char* mode, const void* pt1, const void* pt2, const zpt_resbufA* filter, zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2, const zpt_resbufW* filter, zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_ssfree(const zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_sslength(const zpt_name selectionSet, long* count) { return kKrResultError; }
int CKrAPIBase::zpt_ssadd(const zpt_name entity, const zpt_name selectionSet, zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_ssname(const zpt_name selectionSet, long index, zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_ssnamexA(zpt_resbufA** list, const zpt_name selectionSet, long index, int flags) { return kKrResultError; }
int CKrAPIBase::zpt_ssnamexW(zpt_resbufW** list, const zpt_name selectionSet, long index, int flags) { return kKrResultError; }
int CKrAPIBase::zpt_ssdbnr(const zpt_name selectionSet, int* number) { return kKrResultError; }
int CKrAPIBase::zpt_ssmemb(const zpt_name entity, const zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_ssdel(const zpt_name entity, const zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_ssdel_all(const zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_xformss(const zpt_name selectionSet, zpt_matrix matrix) { return kKrResultError; }
int CKrAPIBase::zpt_norm_dxfcode(int code) { return kKrResultError; }
int CKrAPIBase::zpti_ssinc(const zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_entnext(const zpt_name entity, zpt_name next) { return kKrResultError; }
int CKrAPIBase::zpt_entpos(zpt_pos position, zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_entlast(zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_entdel(const zpt_name entity) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_entgetA(const zpt_name entity, bool openErased) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_entgetW(const zpt_name entity, bool openErased) { return nullptr; }
zpt_resbufA* CKrAPIBase::zpt_entgetxA(const zpt_name entity, const zpt_resbufA* apps, bool openErased) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_entgetxW(const zpt_name entity, const zpt_resbufW* apps, bool openErased) { return nullptr; }
int CKrAPIBase::zpt_entmodA(const zpt_resbufA* list) { return kKrResultError; }
int CKrAPIBase::zpt_entmodW(const zpt_resbufW* list) { return kKrResultError; }
int CKrAPIBase::zpt_entmakeA(const zpt_resbufA* list) { return kKrResultError; }
int CKrAPIBase::zpt_entmakeW(const zpt_resbufW* list) { return kKrResultError; }
int CKrAPIBase::zpt_entmakexA(const zpt_resbufA* list, zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_entmakexW(const zpt_resbufW* list, zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_entupd(const zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_entcheck(const zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_entselA(const char* prompt, zpt_name entity, zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_entselW(const wchar_t* prompt, zpt_name entity, zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_nentselA(const char* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix, zpt_resbufA** containers) { return kKrResultError; }
int CKrAPIBase::zpt_nentselW(const wchar_t* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix, zpt_resbufW** containers) { return kKrResultError; }
int CKrAPIBase::zpt_nentselpA(const char* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix, zpt_resbufA** containers) { return kKrResultError; }
int CKrAPIBase::zpt_nentselpW(const wchar_t* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix, zpt_resbufW** containers) { return kKrResultError; }
int CKrAPIBase::zpt_hatch(const zpt_name a, const zpt_name b) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_tblnextA(const char* table, int rewind) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_tblnextW(const wchar_t* table, int rewind) { return nullptr; }
zpt_resbufA* CKrAPIBase::zpt_tblsearchA(const char* table, const char* record, int setNext) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_tblsearchW(const wchar_t* table, const wchar_t* record, int setNext) { return nullptr; }
int CKrAPIBase::zpt_tblobjnameA(const char* table, const char* record, zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_tblobjnameW(const wchar_t* table, const wchar_t* record, zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_tblmodA(const zpt_resbufA* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblmodW(const zpt_resbufW* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblmakeA(const zpt_resbufA* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblmakeW(const zpt_resbufW* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblsetA(const char* table, const char* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblsetW(const wchar_t* table, const wchar_t* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblrenA(const char* table, const char* oldName, const char* newName) { return kKrResultError; }
int CKrAPIBase::zpt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName) { return kKrResultError; }
int CKrAPIBase::zpt_tbldelA(const char* table, const char* record) { return kKrResultError; }
int CKrAPIBase::zpt_tbldelW(const wchar_t* table, const wchar_t* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblpurgeA(const char* table, int flag) { return kKrResultError; }
int CKrAPIBase::zpt_tblpurgeW(const wchar_t* table, int flag) { return kKrResultError; }
int CKrAPIBase::zpt_tblcheckrefA(const char* table, const char* record) { return kKrResultError; }
int CKrAPIBase::zpt_tblcheckrefW(const wchar_t* table, const wchar_t* record) { return kKrResultError; }
int CKrAPIBase::zpt_inters(const zpt_point a, const zpt_point b, const zpt_point c, const zpt_point d, int onSegment, zpt_point result) { return kKrResultError; }
double CKrAPIBase::zpt_angle(const zpt_point p1, const zpt_point p2) { return 0; }
double CKrAPIBase::zpt_distance(const zpt_point p1, const zpt_point p2) { return 0; }
void CKrAPIBase::zpt_polar(const zpt_point point, double angle, double distance, zpt_point result) {}
int CKrAPIBase::zpt_initgetA(int flags, const char* keywords) { return kKrResultError; }
int CKrAPIBase::zpt_initgetW(int flags, const wchar_t* keywords) { return kKrResultError; }
int CKrAPIBase::zpt_getangleA(const zpt_point base, const char* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getangleW(const zpt_point base, const wchar_t* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getcornerA(const zpt_point base, const char* prompt, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_getcornerW(const zpt_point base, const wchar_t* prompt, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_getdistA(const zpt_point base, const char* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getdistW(const zpt_point base, const wchar_t* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getorientA(const zpt_point base, const char* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getorientW(const zpt_point base, const wchar_t* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getpointA(const zpt_point base, const char* prompt, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_getpointW(const zpt_point base, const wchar_t* prompt, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_getintA(const char* prompt, int* result) { return kKrResultError; }
int CKrAPIBase::zpt_getintW(const wchar_t* prompt, int* result) { return kKrResultError; }
int CKrAPIBase::zpt_getkwordA(const char* prompt, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getkwordW(const wchar_t* prompt, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getrealA(const char* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getrealW(const wchar_t* prompt, double* result) { return kKrResultError; }
int CKrAPIBase::zpt_getinputA(char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getinputW(wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getstringA(int allowSpaces, const char* prompt, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_setosnapinactive() { return kKrResultError; }
int CKrAPIBase::zpt_usrbrk() { return kKrResultError; }
int CKrAPIBase::zpt_menucmdA(const char* command) { return kKrResultError; }
int CKrAPIBase::zpt_menucmdW(const wchar_t* command) { return kKrResultError; }
int CKrAPIBase::zpt_findfileA(const char* name, char* buffer) { return kKrResultError; }
int CKrAPIBase::zpt_findfileW(const wchar_t* name, wchar_t* buffer) { return kKrResultError; }
int CKrAPIBase::zpt_getfiledA(const char* title, const char* defaultFile, const char* extensions, int flags, zpt_resbufA* result) { return kKrResultError; }
int CKrAPIBase::zpt_getfiledW(const wchar_t* title, const wchar_t* defaultFile, const wchar_t* extensions, int flags, zpt_resbufW* result) { return kKrResultError; }
int CKrAPIBase::zpt_handentA(const char* handle, zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_handentW(const wchar_t* handle, zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_transA(const zpt_point point, const zpt_resbufA* from, const zpt_resbufA* to, int displacement, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_transW(const zpt_point point, const zpt_resbufW* from, const zpt_resbufW* to, int displacement, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_redraw(const zpt_name entity, int mode) { return kKrResultError; }
int CKrAPIBase::zpt_regen() { return kKrResultError; }
int CKrAPIBase::zpt_grreadA(int track, int* type, zpt_resbufA* result, int* flag) { return kKrResultError; }
int CKrAPIBase::zpt_grreadW(int track, int* type, zpt_resbufW* result, int* flag) { return kKrResultError; }
int CKrAPIBase::zpt_capture_grread() { return kKrResultError; }
int CKrAPIBase::zpt_release_grread() { return kKrResultError; }
int CKrAPIBase::zpt_grdraw(const zpt_point from, const zpt_point to, int color, int highlight) { return kKrResultError; }
int CKrAPIBase::zpt_grvecsA(const zpt_resbufA* vectors, zpt_matrix matrix) { return kKrResultError; }
int CKrAPIBase::zpt_grvecsW(const zpt_resbufW* vectors, zpt_matrix matrix) { return kKrResultError; }
int CKrAPIBase::zpt_grtextA(const char* text, int* box, void* reserved) { return kKrResultError; }
int CKrAPIBase::zpt_grtextW(const wchar_t* text, int* box, void* reserved) { return kKrResultError; }
int CKrAPIBase::zpt_grclear() { return kKrResultError; }
int CKrAPIBase::zpt_osnapA(const zpt_point point, const char* mode, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_osnapW(const zpt_point point, const wchar_t* mode, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_osnap_mode(const zpt_point point, int mode, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_getsnapmodeA(const char* mode, short* mask) { return kKrResultError; }
int CKrAPIBase::zpt_getsnapmodeW(const wchar_t* mode, short* mask) { return kKrResultError; }
int CKrAPIBase::zpt_appinters(const zpt_point a, const zpt_point b, zpt_point c) { return kKrResultError; }
int CKrAPIBase::zpt_textboxA(const zpt_resbufA* text, zpt_point lowerLeft, zpt_point upperRight) { return kKrResultError; }
int CKrAPIBase::zpt_textboxW(const zpt_resbufW* text, zpt_point lowerLeft, zpt_point upperRight) { return kKrResultError; }
int CKrAPIBase::zpt_getcurr_mousepos(zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_draggenA(const zpt_name selectionSet, const char* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix), zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_draggenW(const zpt_name selectionSet, const wchar_t* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix), zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_init_dragmodeA(int mode, const zpt_resbufA* points) { return kKrResultError; }
int CKrAPIBase::zpt_init_dragmodeW(int mode, const zpt_resbufW* points) { return kKrResultError; }
int CKrAPIBase::zpt_exit_dragmode() { return kKrResultError; }
int CKrAPIBase::zpt_vportsA(zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_vportsW(zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_tabletinfoA(zpt_resbufA* tablet) { return kKrResultError; }
int CKrAPIBase::zpt_tabletinfoW(zpt_resbufW* tablet) { return kKrResultError; }
int CKrAPIBase::zpt_flxnewA(const char* drawingName, const char* templateName) { return kKrResultError; }
int CKrAPIBase::zpt_flxnewW(const wchar_t* drawingName, const wchar_t* templateName) { return kKrResultError; }
int CKrAPIBase::zpt_flxrnewA(const char* drawingName, const char* templateName) { return kKrResultError; }
int CKrAPIBase::zpt_flxrnewW(const wchar_t* drawingName, const wchar_t* templateName) { return kKrResultError; }
int CKrAPIBase::zpt_flxopenA(const char* fileName, int readOnly) { return kKrResultError; }
int CKrAPIBase::zpt_flxopenW(const wchar_t* fileName, int readOnly) { return kKrResultError; }
int CKrAPIBase::zpt_flxropenA(const char* fileName, int readOnly) { return kKrResultError; }
int CKrAPIBase::zpt_flxropenW(const wchar_t* fileName, int readOnly) { return kKrResultError; }
int CKrAPIBase::zpt_flxsave() { return kKrResultError; }
int CKrAPIBase::zpt_flxsaveasA(const char* fileName) { return kKrResultError; }
int CKrAPIBase::zpt_flxsaveasW(const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::zpt_flxclose(int save) { return kKrResultError; }
int CKrAPIBase::zpt_flxclosevport() { return kKrResultError; }
int CKrAPIBase::zpt_flxnamesA(zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_flxnamesW(zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_setflxinfoA(const char* fileName, zpt_flx_infoA* info) { return kKrResultError; }
int CKrAPIBase::zpt_setflxinfoW(const wchar_t* fileName, zpt_flx_infoW* info) { return kKrResultError; }
int CKrAPIBase::zpt_getpreviewbitmapA(const char* fileName, void** a, void** b) { return kKrResultError; }
int CKrAPIBase::zpt_getpreviewbitmapW(const wchar_t* fileName, void** a, void** b) { return kKrResultError; }
int CKrAPIBase::zpt_getcolorindex(int reserved, int firstIndex, int flag, int* index) { return kKrResultError; }
int CKrAPIBase::zpt_getbackgroundcolorref(unsigned long* colorRef) { return kKrResultError; }
int CKrAPIBase::zpt_getcolorref(int index, unsigned long* colorRef) { return kKrResultError; }
int CKrAPIBase::zpt_setcolorref(int index, unsigned long colorRef, unsigned long* result) { return kKrResultError; }
int CKrAPIBase::zpt_getdesktopcolor(short kind, short* index) { return kKrResultError; }
int CKrAPIBase::zpt_setdesktopcolor(short kind, short index) { return kKrResultError; }
unsigned long CKrAPIBase::zpt_getrgb(int index) { return 0; }
int CKrAPIBase::zpt_getactivedocumentA(zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_getactivedocumentW(zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_set3dview(short document, short view, const zpt_point direction, const zpt_point up, const zpt_point target, double height) { return kKrResultError; }
int CKrAPIBase::zpt_setviewA(const zpt_resbufA* view, int viewport) { return kKrResultError; }
int CKrAPIBase::zpt_setviewW(const zpt_resbufW* view, int viewport) { return kKrResultError; }
int CKrAPIBase::zpt_getactvport(short* document, short* viewport) { return kKrResultError; }
int CKrAPIBase::zpt_setactvport(short document, short viewport) { return kKrResultError; }
int CKrAPIBase::zpt_zoomext(short document, short reserved) { return kKrResultError; }
int CKrAPIBase::zpt_gethandle(int* mainWindow, int* workspace) { return kKrResultError; }
int CKrAPIBase::zpt_compfontA(const char* source, const char* target) { return kKrResultError; }
int CKrAPIBase::zpt_compfontW(const wchar_t* source, const wchar_t* target) { return kKrResultError; }
int CKrAPIBase::zpt_setcursor(short document, void* cursor) { return kKrResultError; }
int CKrAPIBase::zpt_getcursor(short document, void* cursor) { return kKrResultError; }
int CKrAPIBase::zpt_poly2bspline(const zpt_name entity, int reserved) { return kKrResultError; }
int CKrAPIBase::zpt_bspline2poly(const zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_poly2catrom_2d(const zpt_name entity, int step, double tension) { return kKrResultError; }
int CKrAPIBase::zpt_catrom2poly_2d(const zpt_name entity) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_inputA(const char* prompt, int flags) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_inputW(const wchar_t* prompt, int flags) { return nullptr; }
int CKrAPIBase::zpt_boundingbox(const zpt_name name, zpt_point minimum, zpt_point maximum) { return kKrResultError; }
int CKrAPIBase::zpt_pcontour(const zpt_name entity, int value, const zpt_point point, zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_wmfoutA(const char* fileName, int document, int a, char c, const zpt_point p1, const zpt_point p2, int b, int d) { return kKrResultError; }
int CKrAPIBase::zpt_wmfoutW(const wchar_t* fileName, int document, int a, wchar_t c, const zpt_point p1, const zpt_point p2, int b, int d) { return kKrResultError; }
int CKrAPIBase::zpt_setselecthookA(zpt_hook_callback callback, const char* appName) { return kKrResultError; }
int CKrAPIBase::zpt_setselecthookW(zpt_hook_callback callback, const wchar_t* appName) { return kKrResultError; }
int CKrAPIBase::zpt_setselecthookex(zpt_ssname_callback procedure, zpt_ssname_callback* previous) { return kKrResultError; }
int CKrAPIBase::zpt_delselecthook(zpt_hook_callback callback) { return kKrResultError; }
int CKrAPIBase::zpt_delselecthookex() { return kKrResultError; }
int CKrAPIBase::zpt_purgeselecthooklist() { return kKrResultError; }
int CKrAPIBase::zpt_setmousehook(zpt_mouse_callback callback, short flags) { return kKrResultError; }
int CKrAPIBase::zpt_delmousehook() { return kKrResultError; }
int CKrAPIBase::zpt_setdbmodhookA(zpt_hook_callback callback, const char* appName) { return kKrResultError; }
int CKrAPIBase::zpt_setdbmodhookW(zpt_hook_callback callback, const wchar_t* appName) { return kKrResultError; }
int CKrAPIBase::zpt_deldbmodhook(zpt_hook_callback callback) { return kKrResultError; }
int CKrAPIBase::zpt_purgedbmodhooklist() { return kKrResultError; }
int CKrAPIBase::zpt_entnext_dbhook(const zpt_name entity, zpt_name next) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_entget_dbhookA(const zpt_name entity, int flag) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_entget_dbhookW(const zpt_name entity, int flag) { return nullptr; }
int CKrAPIBase::zpt_entmod_dbhookA(const zpt_resbufA* list) { return kKrResultError; }
int CKrAPIBase::zpt_entmod_dbhookW(const zpt_resbufW* list) { return kKrResultError; }
int CKrAPIBase::zpt_entmod_type() { return kKrResultError; }
int CKrAPIBase::zpt_isselecthook() { return kKrResultError; }
int CKrAPIBase::zpt_isdbmodhook() { return kKrResultError; }
int CKrAPIBase::zpt_ismousehook() { return kKrResultError; }
int CKrAPIBase::zpt_setfunhelpA(const char* function, const char* helpFile, const char* topic) { return kKrResultError; }
int CKrAPIBase::zpt_setfunhelpW(const wchar_t* function, const wchar_t* helpFile, const wchar_t* topic) { return kKrResultError; }
int CKrAPIBase::zpt_addimage2libA(const char* a, const char* b, const char* c, short type) { return kKrResultError; }
int CKrAPIBase::zpt_addimage2libW(const wchar_t* a, const wchar_t* b, const wchar_t* c, short type) { return kKrResultError; }
short CKrAPIBase::zpt_getimagetypeA(const char* a, const char* b) { return kKrResultError; }
short CKrAPIBase::zpt_getimagetypeW(const wchar_t* a, const wchar_t* b) { return kKrResultError; }
int CKrAPIBase::zpt_delimagefromlibA(const char* a, const char* b) { return kKrResultError; }
int CKrAPIBase::zpt_delimagefromlibW(const wchar_t* a, const wchar_t* b) { return kKrResultError; }
int CKrAPIBase::zpt_remove(const zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_removeall() { return kKrResultError; }
int CKrAPIBase::zpt_remdelall() { return kKrResultError; }
int CKrAPIBase::zpt_setpreselect(const zpt_name selectionSet) { return kKrResultError; }
int CKrAPIBase::zpt_getprofileslistA(char* buffer, zpt_resbufA** list, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getprofileslistW(wchar_t* buffer, zpt_resbufW** list, int size) { return kKrResultError; }
int CKrAPIBase::zpt_genout(const zpt_name entity, int flag, void* userData, void* callback) { return kKrResultError; }
int CKrAPIBase::zpt_genout_enamesA(zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_genout_enamesW(zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_GetPrintExtInfo(void* info) { return kKrResultError; }
int CKrAPIBase::zpt_Vcs2PrinterPnt(const zpt_point point, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_GetLastViewportEntId(zpt_name entity) { return kKrResultError; }
int CKrAPIBase::zpt_getconfstringA(const char* a, const char* b, const char* c, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_getconfintA(const char* a, const char* b, int defaultValue) { return kKrResultError; }
int CKrAPIBase::zpt_getconfintW(const wchar_t* a, const wchar_t* b, int defaultValue) { return kKrResultError; }
int CKrAPIBase::zpt_setconfstringA(const char* a, const char* b, const char* c) { return kKrResultError; }
int CKrAPIBase::zpt_setconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c) { return kKrResultError; }
int CKrAPIBase::zpt_setconfintA(const char* a, const char* b, int value) { return kKrResultError; }
int CKrAPIBase::zpt_setconfintW(const wchar_t* a, const wchar_t* b, int value) { return kKrResultError; }
int CKrAPIBase::zpt_registry_deleteA(const char* key, const char* valueName) { return kKrResultError; }
int CKrAPIBase::zpt_registry_deleteW(const wchar_t* key, const wchar_t* valueName) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_registry_descendentsA(const char* key, short flag) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_registry_descendentsW(const wchar_t* key, short flag) { return nullptr; }
zpt_resbufA* CKrAPIBase::zpt_registry_readA(const char* key, const char* valueName) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_registry_readW(const wchar_t* key, const wchar_t* valueName) { return nullptr; }
int CKrAPIBase::zpt_registry_writeA(const char* key, const char* valueName, const char* value) { return kKrResultError; }
int CKrAPIBase::zpt_registry_writeW(const wchar_t* key, const wchar_t* valueName, const wchar_t* value) { return kKrResultError; }
int CKrAPIBase::zpt_file_deleteA(const char* fileName) { return kKrResultError; }
int CKrAPIBase::zpt_file_deleteW(const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::zpt_file_copyA(const char* source, const char* target, int append, int* copied) { return kKrResultError; }
int CKrAPIBase::zpt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* copied) { return kKrResultError; }
int CKrAPIBase::zpt_file_renameA(const char* oldName, const char* newName) { return kKrResultError; }
int CKrAPIBase::zpt_file_renameW(const wchar_t* oldName, const wchar_t* newName) { return kKrResultError; }
int CKrAPIBase::zpt_file_sizeA(const char* fileName, int* size) { return kKrResultError; }
int CKrAPIBase::zpt_file_sizeW(const wchar_t* fileName, int* size) { return kKrResultError; }
int CKrAPIBase::zpt_file_systimeA(const char* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) { return kKrResultError; }
int CKrAPIBase::zpt_file_systimeW(const wchar_t* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) { return kKrResultError; }
int CKrAPIBase::zpt_file_directory_pA(const char* name) { return kKrResultError; }
int CKrAPIBase::zpt_file_directory_pW(const wchar_t* name) { return kKrResultError; }
int CKrAPIBase::zpt_directory_filesA(const char* folder, const char* pattern, int mode, zpt_resbufA** result) { return kKrResultError; }
int CKrAPIBase::zpt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, zpt_resbufW** result) { return kKrResultError; }
int CKrAPIBase::zpt_filename_directoryA(const char* fileName, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_directoryW(const wchar_t* fileName, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_baseA(const char* fileName, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_baseW(const wchar_t* fileName, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_extensionA(const char* fileName, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_extensionW(const wchar_t* fileName, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_dictionary_addA(const zpt_name dictionary, const char* key, const zpt_name object) { return kKrResultError; }
int CKrAPIBase::zpt_dictionary_addW(const zpt_name dictionary, const wchar_t* key, const zpt_name object) { return kKrResultError; }
int CKrAPIBase::zpt_dictionary_deleteA(const zpt_name dictionary, const char* key, zpt_name removed) { return kKrResultError; }
int CKrAPIBase::zpt_dictionary_deleteW(const zpt_name dictionary, const wchar_t* key, zpt_name removed) { return kKrResultError; }
zpt_resbufA* CKrAPIBase::zpt_dictionary_nextA(const zpt_name dictionary, int rewind) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_dictionary_nextW(const zpt_name dictionary, int rewind) { return nullptr; }
zpt_resbufA* CKrAPIBase::zpt_dictionary_searchA(const zpt_name dictionary, const char* key, int setNext) { return nullptr; }
zpt_resbufW* CKrAPIBase::zpt_dictionary_searchW(const zpt_name dictionary, const wchar_t* key, int setNext) { return nullptr; }
int CKrAPIBase::zpt_dictionary_renameA(const zpt_name dictionary, const char* oldKey, const char* newKey) { return kKrResultError; }
int CKrAPIBase::zpt_dictionary_renameW(const zpt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey) { return kKrResultError; }
int CKrAPIBase::zpt_namedobjdict(zpt_name result) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getarea(const zpt_name curve, double* area) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getclosestpointto(const zpt_name curve, const zpt_point point, int extend, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getclosestpointtoprojection(const zpt_name curve, const zpt_point point, const zpt_point direction, int extend, zpt_point result) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getdistatparam(const zpt_name curve, double parameter, double* distance) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getdistatpoint(const zpt_name curve, const zpt_point point, double* distance) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getendparam(const zpt_name curve, double* parameter) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getendpoint(const zpt_name curve, zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getstartparam(const zpt_name curve, double* parameter) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getstartpoint(const zpt_name curve, zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getparamatdist(const zpt_name curve, double distance, double* parameter) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getpointatdist(const zpt_name curve, double distance, zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getpointatparam(const zpt_name curve, double parameter, zpt_point point) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getparamatpoint(const zpt_name curve, const zpt_point point, double* parameter) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getfirstderiv(const zpt_name curve, double parameter, zpt_point vector) { return kKrResultError; }
int CKrAPIBase::zpt_curve_getsecondderiv(const zpt_name curve, double parameter, zpt_point vector) { return kKrResultError; }
int CKrAPIBase::zpt_curve_isclosed(const zpt_name curve, int* closed) { return kKrResultError; }
int CKrAPIBase::zpt_curve_isperiodic(const zpt_name curve, int* periodic) { return kKrResultError; }
int CKrAPIBase::zpt_curve_isplanar(const zpt_name curve, int* planar) { return kKrResultError; }
int CKrAPIBase::zpt_translateA(const char* context, const char* source, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_xdsizeW(const zpt_resbufW* list, long* size) { return kKrResultError; }
int CKrAPIBase::zpt_xdsizeA(const zpt_resbufA* list, long* size) { return kKrResultError; }
int CKrAPIBase::dlg_DialogLoadA(const char* fileName, int* id) { return kKrResultError; }
int CKrAPIBase::dlg_DialogLoadW(const wchar_t* fileName, int* id) { return kKrResultError; }
int CKrAPIBase::dlg_DialogUnload(int id) { return kKrResultError; }
int CKrAPIBase::dlg_DialogNewA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dlg_DialogNewW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dlg_DialogNewPositionedA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dlg_DialogNewPositionedW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dlg_DialogStart(zpt_hdlg dialog, int* status, void (*callback)(void*, void*)) { return kKrResultError; }
int CKrAPIBase::dlg_DialogDone(zpt_hdlg dialog, int status) { return kKrResultError; }
int CKrAPIBase::dlg_DialogDonePositioned(zpt_hdlg dialog, int status, int* x, int* y) { return kKrResultError; }
int CKrAPIBase::dlg_DialogTerm() { return kKrResultError; }
int CKrAPIBase::dlg_TileActionA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) { return kKrResultError; }
int CKrAPIBase::dlg_TileActionW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) { return kKrResultError; }
int CKrAPIBase::dlg_TileSetA(zpt_hdlg dialog, const char* key, const char* value) { return kKrResultError; }
int CKrAPIBase::dlg_TileSetW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) { return kKrResultError; }
int CKrAPIBase::dlg_TileGetA(zpt_hdlg dialog, const char* key, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dlg_TileGetW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dlg_TileClientDataA(zpt_hdlg dialog, const char* key, void* data) { return kKrResultError; }
int CKrAPIBase::dlg_TileClientDataW(zpt_hdlg dialog, const wchar_t* key, void* data) { return kKrResultError; }
int CKrAPIBase::dlg_TileModeA(zpt_hdlg dialog, const char* key, short mode) { return kKrResultError; }
int CKrAPIBase::dlg_TileModeW(zpt_hdlg dialog, const wchar_t* key, short mode) { return kKrResultError; }
int CKrAPIBase::dlg_TileDimensionsA(zpt_hdlg dialog, const char* key, short* width, short* height) { return kKrResultError; }
int CKrAPIBase::dlg_TileDimensionsW(zpt_hdlg dialog, const wchar_t* key, short* width, short* height) { return kKrResultError; }
int CKrAPIBase::dlg_TileSetFontA(zpt_hdlg dialog, const char* key, short value) { return kKrResultError; }
int CKrAPIBase::dlg_TileSetFontW(zpt_hdlg dialog, const wchar_t* key, short value) { return kKrResultError; }
int CKrAPIBase::dlg_ListStartA(zpt_hdlg dialog, const char* key, short operation, short index) { return kKrResultError; }
int CKrAPIBase::dlg_ListStartW(zpt_hdlg dialog, const wchar_t* key, short operation, short index) { return kKrResultError; }
int CKrAPIBase::dlg_ListAddA(const char* text) { return kKrResultError; }
int CKrAPIBase::dlg_ListAddW(const wchar_t* text) { return kKrResultError; }
int CKrAPIBase::dlg_ListGetA(int* index, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dlg_ListGetW(int* index, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dlg_ListEnd() { return kKrResultError; }
int CKrAPIBase::dlg_ListSetTabStopsA(zpt_hdlg dialog, const char* key, const char* tabs) { return kKrResultError; }
int CKrAPIBase::dlg_ListSetTabStopsW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* tabs) { return kKrResultError; }
int CKrAPIBase::dlg_ListSetColumnWidthA(zpt_hdlg dialog, const char* key, const char* widths) { return kKrResultError; }
int CKrAPIBase::dlg_ListSetColumnWidthW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* widths) { return kKrResultError; }
int CKrAPIBase::dlg_SliderGetA(zpt_hdlg dialog, const char* key, int* a, int* b, int* c, int* d, int* e) { return kKrResultError; }
int CKrAPIBase::dlg_SliderGetW(zpt_hdlg dialog, const wchar_t* key, int* a, int* b, int* c, int* d, int* e) { return kKrResultError; }
int CKrAPIBase::dlg_SliderSetA(zpt_hdlg dialog, const char* key, int a, int b, int c, int d, int e) { return kKrResultError; }
int CKrAPIBase::dlg_SliderSetW(zpt_hdlg dialog, const wchar_t* key, int a, int b, int c, int d, int e) { return kKrResultError; }
int CKrAPIBase::dlg_ImageStartA(zpt_hdlg dialog, const char* key) { return kKrResultError; }
int CKrAPIBase::dlg_ImageStartW(zpt_hdlg dialog, const wchar_t* key) { return kKrResultError; }
int CKrAPIBase::dlg_ImageEnd() { return kKrResultError; }
int CKrAPIBase::dlg_ImageVector(short x1, short y1, short x2, short y2, short color) { return kKrResultError; }
int CKrAPIBase::dlg_ImageFill(short x, short y, short width, short height, short color) { return kKrResultError; }
int CKrAPIBase::dlg_ImageBmpA(short x, short y, short width, short height, const char* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImageBmpW(short x, short y, short width, short height, const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImagePreviewBmpA(short x, short y, short width, short height, const char* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImagePreviewBmpW(short x, short y, short width, short height, const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImageWmfA(short x, short y, short width, short height, const char* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImageWmfW(short x, short y, short width, short height, const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImageSlideA(short x, short y, short width, short height, const char* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImageSlideW(short x, short y, short width, short height, const wchar_t* fileName) { return kKrResultError; }
int CKrAPIBase::dlg_ImageLibraryA(short x, short y, short width, short height, const char* library, const char* image) { return kKrResultError; }
int CKrAPIBase::dlg_ImageLibraryW(short x, short y, short width, short height, const wchar_t* library, const wchar_t* image) { return kKrResultError; }
int CKrAPIBase::dcl_new_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dcl_new_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dcl_load_dialogA(const char* fileName, int* id) { return kKrResultError; }
int CKrAPIBase::dcl_load_dialogW(const wchar_t* fileName, int* id) { return kKrResultError; }
int CKrAPIBase::dcl_unload_dialog(int id) { return kKrResultError; }
int CKrAPIBase::dcl_start_dialog(zpt_hdlg dialog, int* status) { return kKrResultError; }
int CKrAPIBase::dcl_done_dialog(zpt_hdlg dialog, int status) { return kKrResultError; }
int CKrAPIBase::dcl_new_positioned_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dcl_new_positioned_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) { return kKrResultError; }
int CKrAPIBase::dcl_done_positioned_dialog(zpt_hdlg dialog, int status, int* x, int* y) { return kKrResultError; }
int CKrAPIBase::dcl_term_dialog() { return kKrResultError; }
int CKrAPIBase::dcl_start_listA(zpt_hdlg dialog, const char* key, int operation, int index) { return kKrResultError; }
int CKrAPIBase::dcl_start_listW(zpt_hdlg dialog, const wchar_t* key, int operation, int index) { return kKrResultError; }
int CKrAPIBase::dcl_add_listA(const char* text) { return kKrResultError; }
int CKrAPIBase::dcl_add_listW(const wchar_t* text) { return kKrResultError; }
int CKrAPIBase::dcl_get_list_stringA(zpt_hdlg dialog, const char* key, char* buffer, int size, int index) { return kKrResultError; }
int CKrAPIBase::dcl_get_list_stringW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size, int index) { return kKrResultError; }
int CKrAPIBase::dcl_end_list() { return kKrResultError; }
int CKrAPIBase::dcl_get_attrA(zpt_hdlg dialog, const char* key, const char* attribute, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_get_attrW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_get_attr_stringA(zpt_htile tile, const char* attribute, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_get_attr_stringW(zpt_htile tile, const wchar_t* attribute, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_get_tileA(zpt_hdlg dialog, const char* key, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_get_tileW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_set_tileA(zpt_hdlg dialog, const char* key, const char* value) { return kKrResultError; }
int CKrAPIBase::dcl_set_tileW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) { return kKrResultError; }
int CKrAPIBase::dcl_action_tileA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) { return kKrResultError; }
int CKrAPIBase::dcl_action_tileW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) { return kKrResultError; }
int CKrAPIBase::dcl_mode_tileA(zpt_hdlg dialog, const char* key, int mode) { return kKrResultError; }
int CKrAPIBase::dcl_mode_tileW(zpt_hdlg dialog, const wchar_t* key, int mode) { return kKrResultError; }
int CKrAPIBase::dcl_dimensions_tileA(zpt_hdlg dialog, const char* key, int* width, int* height) { return kKrResultError; }
int CKrAPIBase::dcl_dimensions_tileW(zpt_hdlg dialog, const wchar_t* key, int* width, int* height) { return kKrResultError; }
int CKrAPIBase::dcl_start_imageA(zpt_hdlg dialog, const char* key) { return kKrResultError; }
int CKrAPIBase::dcl_start_imageW(zpt_hdlg dialog, const wchar_t* key) { return kKrResultError; }
int CKrAPIBase::dcl_fill_image(int x, int y, int width, int height, int color) { return kKrResultError; }
int CKrAPIBase::dcl_slide_imageA(int x, int y, int width, int height, const char* slideName) { return kKrResultError; }
int CKrAPIBase::dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slideName) { return kKrResultError; }
int CKrAPIBase::dcl_vector_image(int x1, int y1, int x2, int y2, int color) { return kKrResultError; }
int CKrAPIBase::dcl_end_image() { return kKrResultError; }
int CKrAPIBase::dcl_client_data_tileA(zpt_hdlg dialog, const char* key, void* data) { return kKrResultError; }
int CKrAPIBase::dcl_client_data_tileW(zpt_hdlg dialog, const wchar_t* key, void* data) { return kKrResultError; }
int CKrAPIBase::dcl_get_tile_keyA(zpt_htile tile, char* buffer, int size) { return kKrResultError; }
int CKrAPIBase::dcl_get_tile_keyW(zpt_htile tile, wchar_t* buffer, int size) { return kKrResultError; }
int CKrAPIBase::zpt_add_support_pathA(const char* folder) { return kKrResultError; }
int CKrAPIBase::zpt_add_support_pathW(const wchar_t* folder) { return kKrResultError; }
int CKrAPIBase::zpt_remove_support_pathA(const char* folder) { return kKrResultError; }
int CKrAPIBase::zpt_remove_support_pathW(const wchar_t* folder) { return kKrResultError; }
int CKrAPIBase::zpt_loaded_appsA(int flags, zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_loaded_appsW(int flags, zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_getprinterlistA(zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_getprinterlistW(zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_getprinterpapersizesA(const char* device, zpt_resbufA** list) { return kKrResultError; }
int CKrAPIBase::zpt_getprinterpapersizesW(const wchar_t* device, zpt_resbufW** list) { return kKrResultError; }
int CKrAPIBase::zpt_getpreferenceA(const char* group, const char* key, zpt_resbufA** value) { return kKrResultError; }
int CKrAPIBase::zpt_getpreferenceW(const wchar_t* group, const wchar_t* key, zpt_resbufW** value) { return kKrResultError; }
int CKrAPIBase::zpt_setpreferenceA(const char* group, const char* key, const zpt_resbufA* value) { return kKrResultError; }
int CKrAPIBase::zpt_setpreferenceW(const wchar_t* group, const wchar_t* key, const zpt_resbufW* value) { return kKrResultError; }
int CKrAPIBase::GetResBufZPTW(OdResBufPtr chain, zpt_resbufW** out, bool withExtendedData, bool withMarker) { return kKrResultError; }
int CKrAPIBase::GetResBufDDW(const zpt_resbufW* list, OdResBufPtr& out, int count) { return kKrResultError; }
int CKrAPIBase::AddResBuf(zpt_resbufW* item, int type, const zpt_u_valW& value) { return kKrResultError; }
CKrDocument* CKrAPIBase::GetKrDocument() { return nullptr; }
CKrDatabase* CKrAPIBase::GetKrDatabase() { return nullptr; }
const CKrDatabase* CKrAPIBase::GetKrDatabase() const { return nullptr; }
CKrUserIO* CKrAPIBase::GetUserIO() { return nullptr; }
const CKrUserIO* CKrAPIBase::GetUserIO() const { return nullptr; }
CKrView* CKrAPIBase::GetActiveKrView() { return nullptr; }
bool CKrAPIBase::CheckFilter(const zpt_name entity, const zpt_resbufW* filter) { return false; }
CKrImages* CKrAPIBase::GetKRImages() { return nullptr; }
int CKrAPIBase::palSetVisible(const wchar_t* palette, bool visible) { return kKrResultError; }
int CKrAPIBase::ReplaceDXFName(zpt_resbufW* list, const zpt_name name) { return kKrResultError; }
int CKrAPIBase::RemoveResBuf(zpt_resbufW*& list, int code) { return kKrResultError; }
const CZPTDatabaseReactor* CKrAPIBase::GetDatabaseReactor() const { return nullptr; }
CZPTDatabaseReactor* CKrAPIBase::GetDatabaseReactor() { return nullptr; }
const CZPTSelectReactor* CKrAPIBase::GetSelectReactor() const { return nullptr; }
CZPTSelectReactor* CKrAPIBase::GetSelectReactor() { return nullptr; }
void CKrAPIBase::StartUndo() {}
void CKrAPIBase::BeginLISP() {}
void CKrAPIBase::EndLISP() {}
int CKrAPIBase::GetResBufZPTW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData, bool withMarker) { return kKrResultError; }
CZPTSelectionSets* CKrAPIBase::GetZPTSelectionSets() { return nullptr; }
int CKrAPIBase::Register(const wchar_t* function, const wchar_t* appName, const OdUInt64* parameter) { return kKrResultError; }
int CKrAPIBase::RegFunc(const wchar_t* function, int (*callback)()) { return kKrResultError; }
int CKrAPIBase::UnregFunc(const wchar_t* function) { return kKrResultError; }
int CKrAPIBase::Load(const wchar_t* appName, bool load) { return kKrResultError; }
int CKrAPIBase::LoadLisp(const wchar_t* fileName) { return kKrResultError; }
zpt_resbufW* CKrAPIBase::GetArguments() { return nullptr; }
int CKrAPIBase::SetReturnResBuf(const zpt_resbufW* value) { return kKrResultError; }
int CKrAPIBase::Invoke(const zpt_resbufW* call, zpt_resbufW** result) { return kKrResultError; }
int CKrAPIBase::Invoke(const wchar_t* function, zpt_resbufW** result) { return kKrResultError; }
zpt_resbufW* CKrAPIBase::Loaded() { return nullptr; }
int CKrAPIBase::GetSym(const wchar_t* symbol, zpt_resbufW** value) { return kKrResultError; }
int CKrAPIBase::SetSym(const wchar_t* symbol, const zpt_resbufW* value) { return kKrResultError; }
void CKrAPIBase::ResetZPCERRNO() {}
int CKrAPIBase::WriteStringW(int code, const wchar_t* value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteStringMW(int code, const wchar_t* value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteChunkW(int code, const void* data, short length, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteIntW(int code, short value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteLongW(int code, OdInt32 value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteDoubleW(int code, double value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WritePointW(int code, const zpt_point value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteEnameW(int code, const zpt_name value, zpt_resbufW** out) { return kKrResultError; }
int CKrAPIBase::WriteRestype(int code, zpt_resbufW** out) { return kKrResultError; }

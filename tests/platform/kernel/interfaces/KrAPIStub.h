// An implementation of the ZPT interface that answers nothing; tests
// override what they need.
#pragma once

#include <kernel/KrAPI.h>

// Fills in the CKrAPI interface with bodies that do no work: numbers are 0, pointers null, bools
// false, and void bodies are empty. Arguments are not read and outputs are not written, so a
// caller that looks at a buffer or result afterwards sees what it put there itself. There are no
// data members, so no call influences a later one. ConvertToW and ConvertToA are not overridden
// here; TrackingAPI therefore runs the inherited conversions and supplies only the memory calls
// and the code mapping beneath them.
class NullAPI : public CKrAPI
{
public:
  // Every method is marked override, so a changed signature in CKrAPI stops the tests from
  // compiling instead of leaving a stub that is no longer called. Many methods come as a pair, A
  // with char text and W with wchar_t text. The two are separate virtual functions, and a test
  // that replaces one still gets the empty answer from the other.
  int zpt_regappA(const char* appName) override { return 0; }
  int zpt_regappW(const wchar_t* appName) override { return 0; }
  int zpt_registerA(const char* name, const char* second) override { return 0; }
  int zpt_registerW(const wchar_t* name, const wchar_t* second) override { return 0; }
  int zpt_register_paramA(const char* name, const char* second, unsigned long parameter) override { return 0; }
  int zpt_register_paramW(const wchar_t* name, const wchar_t* second, unsigned long parameter) override { return 0; }
  // The function pointer is dropped. Nothing registered here can be called back later, so a test
  // that wants to run it has to override this and keep the pointer.
  int zpt_register_funcA(const char* name, int (*function)()) override { return 0; }
  int zpt_register_funcW(const wchar_t* name, int (*function)()) override { return 0; }
  int zpt_unregisterA(const char* name) override { return 0; }
  int zpt_unregisterW(const wchar_t* name) override { return 0; }
  // Reading and writing are not connected: after zpt_setcfgA a call to zpt_getcfgA still leaves
  // the buffer as it was. The buffer is not even terminated, so a caller has to initialise it
  // before treating it as text.
  int zpt_getcfgA(const char* name, char* buffer, int size) override { return 0; }
  int zpt_getcfgW(const wchar_t* name, wchar_t* buffer, int size) override { return 0; }
  int zpt_setcfgA(const char* name, const char* value) override { return 0; }
  int zpt_setcfgW(const wchar_t* name, const wchar_t* value) override { return 0; }
  // No file is opened, so the name may refer to nothing that exists.
  int zpt_loadA(const char* lispFile) override { return 0; }
  int zpt_loadW(const wchar_t* lispFile) override { return 0; }
  int zpt_xloadA(const char* appFile) override { return 0; }
  int zpt_xloadW(const wchar_t* appFile) override { return 0; }
  int zpt_xunloadA(const char* appFile) override { return 0; }
  int zpt_xunloadW(const wchar_t* appFile) override { return 0; }
  // Null means that code under test sees no arguments at all. A test for a function that takes
  // arguments overrides this and returns a list, which it also has to keep alive for as long as
  // the callee reads it.
  zpt_resbufA* zpt_getargsA() override { return nullptr; }
  zpt_resbufW* zpt_getargsW() override { return nullptr; }
  // The values returned to the caller are thrown away. To check what a function hands back,
  // override the zpt_ret method it uses; each value kind has its own, and replacing zpt_retint
  // does not catch zpt_retreal.
  int zpt_retint(int value) override { return 0; }
  int zpt_retreal(double value) override { return 0; }
  int zpt_retpoint(const zpt_point point) override { return 0; }
  int zpt_retnil() override { return 0; }
  int zpt_rett() override { return 0; }
  int zpt_retvoid() override { return 0; }
  int zpt_retstrA(const char* text) override { return 0; }
  int zpt_retstrW(const wchar_t* text) override { return 0; }
  int zpt_retname(const zpt_name name, int type) override { return 0; }
  int zpt_retlistA(const zpt_resbufA* list) override { return 0; }
  int zpt_retlistW(const zpt_resbufW* list) override { return 0; }
  int zpt_retvalA(const zpt_resbufA* value) override { return 0; }
  int zpt_retvalW(const zpt_resbufW* value) override { return 0; }
  // The result pointer is not set to null. A caller that releases the result without looking at
  // the return value must therefore start with a null pointer.
  int zpt_invokeA(const zpt_resbufA* args, zpt_resbufA** result) override { return 0; }
  int zpt_invokeW(const zpt_resbufW* args, zpt_resbufW** result) override { return 0; }
  int zpt_invoke_lispA(const char* expression, zpt_resbufA** result) override { return 0; }
  int zpt_invoke_lispW(const wchar_t* expression, zpt_resbufW** result) override { return 0; }
  // Null stands for an empty list here, so a loop over the loaded applications makes no pass.
  zpt_resbufA* zpt_loadedA() override { return nullptr; }
  zpt_resbufW* zpt_loadedW() override { return nullptr; }
  int zpt_drxloadA(const char* moduleName) override { return 0; }
  int zpt_drxloadW(const wchar_t* moduleName) override { return 0; }
  int zpt_drxunloadA(const char* moduleName) override { return 0; }
  int zpt_drxunloadW(const wchar_t* moduleName) override { return 0; }
  // Hands a list back through a pointer to a pointer, whereas zpt_getvarA fills an element that
  // the caller owns. An override of this one has to provide an element; an override of the other
  // must write into the existing one.
  int zpt_getsymA(const char* symbol, zpt_resbufA** value) override { return 0; }
  int zpt_getsymW(const wchar_t* symbol, zpt_resbufW** value) override { return 0; }
  // Nothing is stored, so a symbol set here is not found by zpt_getsymA afterwards.
  int zpt_putsymA(const char* symbol, zpt_resbufA* value) override { return 0; }
  int zpt_putsymW(const wchar_t* symbol, zpt_resbufW* value) override { return 0; }
  int zpt_getininameA(char* buffer, int size) override { return 0; }
  int zpt_getininameW(wchar_t* buffer, int size) override { return 0; }
  // The list pointer stays as the caller set it, which for a pointer initialised to null reads as
  // no names.
  int zpt_palgetnameslistA(zpt_resbufA** names) override { return 0; }
  int zpt_palgetnameslistW(zpt_resbufW** names) override { return 0; }
  int zpt_palloadA(const char* fileName) override { return 0; }
  int zpt_palloadW(const wchar_t* fileName) override { return 0; }
  int zpt_palunloadA(const char* palette) override { return 0; }
  int zpt_palunloadW(const wchar_t* palette) override { return 0; }
  int zpt_palshowA(const char* palette) override { return 0; }
  int zpt_palshowW(const wchar_t* palette) override { return 0; }
  int zpt_palhideA(const char* palette) override { return 0; }
  int zpt_palhideW(const wchar_t* palette) override { return 0; }
  // Returns at once without opening anything, so a test run does not wait for a user.
  int zpt_palopendlg() override { return 0; }
  int zpt_toolbarmatrixgetnameslistA(zpt_resbufA** names) override { return 0; }
  int zpt_toolbarmatrixgetnameslistW(zpt_resbufW** names) override { return 0; }
  int zpt_toolbarmatrixtoolbaraddA(const char* toolbar, int index) override { return 0; }
  int zpt_toolbarmatrixtoolbaraddW(const wchar_t* toolbar, int index) override { return 0; }
  int zpt_toolbarmatrixtoolbarremoveA(const char* toolbar) override { return 0; }
  int zpt_toolbarmatrixtoolbarremoveW(const wchar_t* toolbar) override { return 0; }
  // The state is not written. A caller that starts with -1 still holds -1 after the call, which
  // makes it easy to tell an unanswered query from a real state.
  int zpt_toolbarmatrixtoolbarstategetA(const char* toolbar, int* state) override { return 0; }
  int zpt_toolbarmatrixtoolbarstategetW(const wchar_t* toolbar, int* state) override { return 0; }
  int zpt_toolbarmatrixtoolbarstatesetA(const char* toolbar, int state) override { return 0; }
  int zpt_toolbarmatrixtoolbarstatesetW(const wchar_t* toolbar, int state) override { return 0; }
  int zpt_toolbarstategetA(const char* toolbar, int* state) override { return 0; }
  int zpt_toolbarstategetW(const wchar_t* toolbar, int* state) override { return 0; }
  int zpt_toolbarstatesetA(const char* toolbar, int state) override { return 0; }
  int zpt_toolbarstatesetW(const wchar_t* toolbar, int state) override { return 0; }
  int zpt_toolbarmatrixstategetA(int* position) override { return 0; }
  int zpt_toolbarmatrixstategetW(int* position) override { return 0; }
  int zpt_toolbarmatrixstatesetA(int position) override { return 0; }
  int zpt_toolbarmatrixstatesetW(int position) override { return 0; }
  // These take no text, yet both forms exist in the interface and have to be replaced separately.
  int zpt_all_toolbars_visibleA(bool show) override { return 0; }
  int zpt_all_toolbars_visibleW(bool show) override { return 0; }
  // The answer would come through the bool pointer, not the return value; that bool keeps its
  // earlier value.
  int zpt_toolbar_existsA(const char* toolbar, bool* exists) override { return 0; }
  int zpt_toolbar_existsW(const wchar_t* toolbar, bool* exists) override { return 0; }
  int zpt_toolbarstateA(const char* toolbar, int state, int x, int y, int reserved1, int reserved2) override { return 0; }
  int zpt_toolbarstateW(const wchar_t* toolbar, int state, int x, int y, int reserved1, int reserved2) override { return 0; }
  // Two separate results, both left alone. An override that sets only one of them should leave the
  // other in a state the caller can release.
  int zpt_ssgetfirstA(zpt_resbufA** grippedSet, zpt_resbufA** pickfirstSet) override { return 0; }
  int zpt_ssgetfirstW(zpt_resbufW** grippedSet, zpt_resbufW** pickfirstSet) override { return 0; }
  int zpt_sssetfirst(const zpt_name gripSet, const zpt_name pickSet) override { return 0; }
  // The message is swallowed without a window. A test that expects a warning overrides this and
  // records the text.
  int zpt_alertA(const char* text) override { return 0; }
  int zpt_alertW(const wchar_t* text) override { return 0; }
  // Returns normally, so code that follows a call to it keeps running in a test.
  void zpt_failA(const char* text) override {}
  void zpt_failW(const wchar_t* text) override {}
  // The variable arguments are never fetched, so the value types passed after the codes go
  // unchecked. Both overloads share one name: a derived class that overrides just one hides the
  // other for calls made through the derived type, unless it adds a using declaration.
  zpt_resbufA* zpt_buildlistA(int firstCode, ...) override { return nullptr; }
  zpt_resbufA* zpt_buildlistA(int firstCode, va_list args) override { return nullptr; }
  zpt_resbufW* zpt_buildlistW(int firstCode, ...) override { return nullptr; }
  zpt_resbufW* zpt_buildlistW(int firstCode, va_list args) override { return nullptr; }
  // Null is what a caller sees when memory has run out, so code that builds elements takes its
  // failure path on a plain NullAPI. TrackingAPI replaces this pair with real blocks.
  zpt_resbufA* zpt_newrbA(int type) override { return nullptr; }
  zpt_resbufW* zpt_newrbW(int type) override { return nullptr; }
  // TrackingAPI does not replace the copy functions, so even there no copy is made and
  // m_allocations does not move.
  int zpt_copyresbufA(const zpt_resbufA* source, zpt_resbufA** copy) override { return 0; }
  int zpt_copyresbufW(const zpt_resbufW* source, zpt_resbufW** copy) override { return 0; }
  // Does nothing, which fits the null results of zpt_newrbA: this class never hands out an element
  // that would need releasing. A derived class that allocates elements must replace both sides, as
  // TrackingAPI does.
  int zpt_relrbA(zpt_resbufA* list) override { return 0; }
  int zpt_relrbW(zpt_resbufW* list) override { return 0; }
  // No command runs, and the variable arguments are not walked to their end. A missing end marker
  // in the caller's list therefore goes unnoticed here.
  int zpt_commandA(int firstCode, ...) override { return 0; }
  // Does not advance the va_list. The caller that started it still has to end it.
  int zpt_commandA(int firstCode, va_list args) override { return 0; }
  int zpt_commandW(int firstCode, ...) override { return 0; }
  int zpt_commandW(int firstCode, va_list args) override { return 0; }
  int zpt_cmdA(const zpt_resbufA* list) override { return 0; }
  int zpt_cmdW(const zpt_resbufW* list) override { return 0; }
  int zpt_initdialog(int value) override { return 0; }
  int zpt_actcmdA(const char* command) override { return 0; }
  int zpt_actcmdW(const wchar_t* command) override { return 0; }
  int zpt_delcmdA(const char* command) override { return 0; }
  int zpt_delcmdW(const wchar_t* command) override { return 0; }
  // The name would be returned as a new string through the double pointer. Nothing is allocated,
  // so a caller that frees it must have set its pointer to null first.
  int zpt_getcnameA(const char* command, char** otherName) override { return 0; }
  int zpt_getcnameW(const wchar_t* command, wchar_t** otherName) override { return 0; }
  int zpt_snvalidA(const char* name, int flag) override { return 0; }
  int zpt_snvalidW(const wchar_t* name, int flag) override { return 0; }
  // Takes a buffer without its size, unlike zpt_getenvA. An override can only write as much as it
  // knows the caller has room for.
  int zpt_fgetenvA(const char* name, char* buffer) override { return 0; }
  int zpt_fgetenvW(const wchar_t* name, wchar_t* buffer) override { return 0; }
  int zpt_getenvA(const char* name, const char* a, const char* b, int size, char* buffer) override { return 0; }
  int zpt_getenvW(const wchar_t* name, const wchar_t* a, const wchar_t* b, int size, wchar_t* buffer) override { return 0; }
  // Has no effect on the environment of the test process, and zpt_getenvA does not see the value
  // either.
  int zpt_setenvA(const char* name, const char* value) override { return 0; }
  int zpt_setenvW(const wchar_t* name, const wchar_t* value) override { return 0; }
  // The string, block and free functions form one set: null from the allocators and no action on
  // release. Replacing an allocator without its release function would leak each block, and
  // replacing only the release function would hand it pointers it never gave out.
  char* zpt_strmallocA(int count) override { return nullptr; }
  wchar_t* zpt_strmallocW(int count) override { return nullptr; }
  void zpt_strfreeA(char* text) override {}
  void zpt_strfreeW(wchar_t* text) override {}
  // Null for every size. TrackingAPI keeps this answer only for size 0 and for the attempt it is
  // told to refuse.
  void* zpt_malloc(unsigned int size) override { return nullptr; }
  void zpt_free(void* block) override {}
  // Every character fails every test: 'A' is neither a letter nor printable. Code that scans text
  // with these functions stops at, or skips, each character.
  int zpt_isalpha(int c) override { return 0; }
  int zpt_isupper(int c) override { return 0; }
  int zpt_islower(int c) override { return 0; }
  int zpt_isdigit(int c) override { return 0; }
  int zpt_isxdigit(int c) override { return 0; }
  int zpt_isspace(int c) override { return 0; }
  int zpt_ispunct(int c) override { return 0; }
  int zpt_isalnum(int c) override { return 0; }
  int zpt_isprint(int c) override { return 0; }
  int zpt_isgraph(int c) override { return 0; }
  int zpt_iscntrl(int c) override { return 0; }
  // Returns 0 and not the character that was passed in. Text converted with it turns into zeros,
  // so 'a' gives 0 rather than 'A' or 'a'.
  int zpt_toupper(int c) override { return 0; }
  int zpt_tolower(int c) override { return 0; }
  // Wide text without a W suffix: there is no char partner that would need to be overridden as
  // well.
  int zpti_notify(int code, const wchar_t* text) override { return 0; }
  int zpti_notify_short(int code, short value) override { return 0; }
  // A variable that has been set is not remembered, so zpt_getvarA cannot return it.
  int zpt_setvarA(const char* name, const zpt_resbufA* value) override { return 0; }
  int zpt_setvarW(const wchar_t* name, const zpt_resbufW* value) override { return 0; }
  // The caller owns the element and passes its address. Type and value stay as they were, so a
  // zeroed element still has type 0 after the call.
  int zpt_getvarA(const char* name, zpt_resbufA* value) override { return 0; }
  int zpt_getvarW(const wchar_t* name, zpt_resbufW* value) override { return 0; }
  // The result is not set, not even to the input value. Code that ignores the return value goes on
  // with whatever its own variable held.
  int zpt_cvunitA(double value, const char* fromUnit, const char* toUnit, double* result) override { return 0; }
  int zpt_cvunitW(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* result) override { return 0; }
  // Writes no digits and no terminator, so a caller that prints the buffer has to have initialised
  // it.
  int zpt_angtosA(double angle, int mode, int precision, char* buffer, int size) override { return 0; }
  int zpt_angtosW(double angle, int mode, int precision, wchar_t* buffer, int size) override { return 0; }
  int zpt_rtosA(double value, int mode, int precision, char* buffer, int size) override { return 0; }
  int zpt_rtosW(double value, int mode, int precision, wchar_t* buffer, int size) override { return 0; }
  // Text is not parsed; "90" and an unreadable text get the same answer and leave the same result
  // behind.
  int zpt_angtofA(const char* text, int mode, double* result) override { return 0; }
  int zpt_angtofW(const wchar_t* text, int mode, double* result) override { return 0; }
  int zpt_distofA(const char* text, int mode, double* result) override { return 0; }
  int zpt_distofW(const wchar_t* text, int mode, double* result) override { return 0; }
  int zpt_atofA(const wchar_t* text, double* result) override { return 0; }
  int zpt_atofW(const wchar_t* text, double* result) override { return 0; }
  // The same answer for each pair of text and pattern, even for two identical strings. A test that
  // depends on matching has to provide it.
  int zpt_wcmatchA(const char* string, const char* pattern) override { return 0; }
  int zpt_wcmatchW(const wchar_t* string, const wchar_t* pattern) override { return 0; }
  int zpt_promptA(const char* text) override { return 0; }
  int zpt_promptW(const wchar_t* text) override { return 0; }
  // The format is not interpreted and nothing is printed, so a specifier that does not fit its
  // argument has no effect here. To capture output, override the overload the code uses: arguments
  // passed directly and a ready va_list arrive at different functions.
  int zpt_printfA(const char* format, ...) override { return 0; }
  int zpt_printfW(const wchar_t* format, ...) override { return 0; }
  int zpt_printfA(const char* format, va_list args) override { return 0; }
  int zpt_printfW(const wchar_t* format, va_list args) override { return 0; }
  int zpt_graphscr() override { return 0; }
  int zpt_textscr() override { return 0; }
  int zpt_textpage() override { return 0; }
  int zpt_cleartextscr() override { return 0; }
  // No bar is shown and no state is kept, so the calls may come in any order, with or without
  // zpt_hide_progress_bar at the end.
  int zpt_activate_progress_barA(const char* label) override { return 0; }
  int zpt_activate_progress_barW(const wchar_t* label) override { return 0; }
  int zpt_hide_progress_bar() override { return 0; }
  int zpt_set_progress_state(int value) override { return 0; }
  int zpt_selcheck(const zpt_name entity) override { return 0; }
  // The selection set name is not filled in. Code that goes on to use it regardless passes its own
  // initial value to the calls below.
  int zpt_ssgetA(const char* mode, const void* pt1, const void* pt2, const zpt_resbufA* filter, zpt_name selectionSet) override { return 0; }
  int zpt_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2, const zpt_resbufW* filter, zpt_name selectionSet) override { return 0; }
  int zpt_ssfree(const zpt_name selectionSet) override { return 0; }
  // The number comes back through the pointer, not as the return value. A loop over the set runs
  // as often as the caller's initial count says, so it should start at 0.
  int zpt_sslength(const zpt_name selectionSet, long* count) override { return 0; }
  int zpt_ssadd(const zpt_name entity, const zpt_name selectionSet, zpt_name result) override { return 0; }
  int zpt_ssname(const zpt_name selectionSet, long index, zpt_name entity) override { return 0; }
  // Here the result list comes first and the set second, the reverse of the order in zpt_ssname.
  int zpt_ssnamexA(zpt_resbufA** list, const zpt_name selectionSet, long index, int flags) override { return 0; }
  int zpt_ssnamexW(zpt_resbufW** list, const zpt_name selectionSet, long index, int flags) override { return 0; }
  int zpt_ssdbnr(const zpt_name selectionSet, int* number) override { return 0; }
  // Reports the same for members and non-members, even directly after zpt_ssadd with the same
  // entity and set.
  int zpt_ssmemb(const zpt_name entity, const zpt_name selectionSet) override { return 0; }
  int zpt_ssdel(const zpt_name entity, const zpt_name selectionSet) override { return 0; }
  int zpt_ssdel_all(const zpt_name entity) override { return 0; }
  // The matrix is not applied, so coordinates read before and after the call do not differ through
  // it.
  int zpt_xformss(const zpt_name selectionSet, zpt_matrix matrix) override { return 0; }
  // Maps each code to 0, which hides the value kind of an element. Code that picks a value member
  // by the normalised code needs a real mapping, so TrackingAPI overrides it.
  int zpt_norm_dxfcode(int code) override { return 0; }
  int zpti_ssinc(const zpt_name selectionSet) override { return 0; }
  // The next name is not advanced. A loop has to end on the return value; one that waits for the
  // name to change would not end.
  int zpt_entnext(const zpt_name entity, zpt_name next) override { return 0; }
  int zpt_entpos(zpt_pos position, zpt_name entity) override { return 0; }
  int zpt_entlast(zpt_name entity) override { return 0; }
  int zpt_entdel(const zpt_name entity) override { return 0; }
  // Null for each entity, erased or not, so the openErased flag makes no difference. There is no
  // list to release.
  zpt_resbufA* zpt_entgetA(const zpt_name entity, bool openErased) override { return nullptr; }
  zpt_resbufW* zpt_entgetW(const zpt_name entity, bool openErased) override { return nullptr; }
  zpt_resbufA* zpt_entgetxA(const zpt_name entity, const zpt_resbufA* apps, bool openErased) override { return nullptr; }
  zpt_resbufW* zpt_entgetxW(const zpt_name entity, const zpt_resbufW* apps, bool openErased) override { return nullptr; }
  // The list is neither checked nor applied, so a malformed one gets the same answer as a good
  // one.
  int zpt_entmodA(const zpt_resbufA* list) override { return 0; }
  int zpt_entmodW(const zpt_resbufW* list) override { return 0; }
  int zpt_entmakeA(const zpt_resbufA* list) override { return 0; }
  int zpt_entmakeW(const zpt_resbufW* list) override { return 0; }
  // The name of the new entity would arrive in the result. It stays unset, so a test that creates
  // an entity and then uses its name needs an override.
  int zpt_entmakexA(const zpt_resbufA* list, zpt_name result) override { return 0; }
  int zpt_entmakexW(const zpt_resbufW* list, zpt_name result) override { return 0; }
  int zpt_entupd(const zpt_name entity) override { return 0; }
  int zpt_entcheck(const zpt_name entity) override { return 0; }
  // No pick takes place: the call comes back immediately with neither entity nor point. A test
  // simulates a pick by overriding this and writing both.
  int zpt_entselA(const char* prompt, zpt_name entity, zpt_point point) override { return 0; }
  int zpt_entselW(const wchar_t* prompt, zpt_name entity, zpt_point point) override { return 0; }
  // Has three outputs besides the point: entity, matrix and container list. The list is the one a
  // caller may have to release, so it should start out as null.
  int zpt_nentselA(const char* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix, zpt_resbufA** containers) override { return 0; }
  int zpt_nentselW(const wchar_t* prompt, zpt_name entity, zpt_point point, zpt_matrix matrix, zpt_resbufW** containers) override { return 0; }
  int zpt_nentselpA(const char* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix, zpt_resbufA** containers) override { return 0; }
  int zpt_nentselpW(const wchar_t* prompt, zpt_name entity, zpt_point point, int pickPoint, zpt_matrix matrix, zpt_resbufW** containers) override { return 0; }
  int zpt_hatch(const zpt_name a, const zpt_name b) override { return 0; }
  // Null on the first call already, so a loop that reads records until null makes no pass,
  // whatever the rewind flag says.
  zpt_resbufA* zpt_tblnextA(const char* table, int rewind) override { return nullptr; }
  zpt_resbufW* zpt_tblnextW(const wchar_t* table, int rewind) override { return nullptr; }
  // Each record looks absent. Code that creates missing records therefore always takes the
  // creating branch.
  zpt_resbufA* zpt_tblsearchA(const char* table, const char* record, int setNext) override { return nullptr; }
  zpt_resbufW* zpt_tblsearchW(const wchar_t* table, const wchar_t* record, int setNext) override { return nullptr; }
  // The name of the record is not looked up, and the result keeps its contents.
  int zpt_tblobjnameA(const char* table, const char* record, zpt_name result) override { return 0; }
  int zpt_tblobjnameW(const wchar_t* table, const wchar_t* record, zpt_name result) override { return 0; }
  int zpt_tblmodA(const zpt_resbufA* record) override { return 0; }
  int zpt_tblmodW(const zpt_resbufW* record) override { return 0; }
  int zpt_tblmakeA(const zpt_resbufA* record) override { return 0; }
  int zpt_tblmakeW(const zpt_resbufW* record) override { return 0; }
  // The table calls that change something do not depend on each other here: a record can be
  // renamed or deleted without having been made.
  int zpt_tblsetA(const char* table, const char* record) override { return 0; }
  int zpt_tblsetW(const wchar_t* table, const wchar_t* record) override { return 0; }
  int zpt_tblrenA(const char* table, const char* oldName, const char* newName) override { return 0; }
  int zpt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName) override { return 0; }
  int zpt_tbldelA(const char* table, const char* record) override { return 0; }
  int zpt_tbldelW(const wchar_t* table, const wchar_t* record) override { return 0; }
  int zpt_tblpurgeA(const char* table, int flag) override { return 0; }
  int zpt_tblpurgeW(const wchar_t* table, int flag) override { return 0; }
  // Gives the same number for a record in use and one that is not, so it cannot decide whether
  // deletion is allowed in a test.
  int zpt_tblcheckrefA(const char* table, const char* record) override { return 0; }
  int zpt_tblcheckrefW(const wchar_t* table, const wchar_t* record) override { return 0; }
  // No intersection point is written, not even for lines that cross. Geometry tests have to supply
  // the calculation themselves.
  int zpt_inters(const zpt_point a, const zpt_point b, const zpt_point c, const zpt_point d, int onSegment, zpt_point result) override { return 0; }
  // A direct return value with no room for an error report: 0 cannot be told from a true angle of
  // 0.
  double zpt_angle(const zpt_point p1, const zpt_point p2) override { return 0; }
  // Any two points seem to coincide; (0,0,0) and (3,4,0) give 0 rather than 5. A division by this
  // distance needs an override that returns something else.
  double zpt_distance(const zpt_point p1, const zpt_point p2) override { return 0; }
  // Has no return value, so nothing tells the caller that the target point was not calculated.
  void zpt_polar(const zpt_point point, double angle, double distance, zpt_point result) override {}
  // Flags and keywords are not kept for the input call that follows, so they do not limit what an
  // overridden input function may return.
  int zpt_initgetA(int flags, const char* keywords) override { return 0; }
  int zpt_initgetW(int flags, const wchar_t* keywords) override { return 0; }
  // The input functions come back without waiting, which keeps an unattended test from hanging. To
  // simulate an entry, override the one in use, write the result and return the code the caller
  // looks for.
  int zpt_getangleA(const zpt_point base, const char* prompt, double* result) override { return 0; }
  int zpt_getangleW(const zpt_point base, const wchar_t* prompt, double* result) override { return 0; }
  int zpt_getcornerA(const zpt_point base, const char* prompt, zpt_point result) override { return 0; }
  int zpt_getcornerW(const zpt_point base, const wchar_t* prompt, zpt_point result) override { return 0; }
  int zpt_getdistA(const zpt_point base, const char* prompt, double* result) override { return 0; }
  int zpt_getdistW(const zpt_point base, const wchar_t* prompt, double* result) override { return 0; }
  int zpt_getorientA(const zpt_point base, const char* prompt, double* result) override { return 0; }
  int zpt_getorientW(const zpt_point base, const wchar_t* prompt, double* result) override { return 0; }
  int zpt_getpointA(const zpt_point base, const char* prompt, zpt_point result) override { return 0; }
  int zpt_getpointW(const zpt_point base, const wchar_t* prompt, zpt_point result) override { return 0; }
  int zpt_getintA(const char* prompt, int* result) override { return 0; }
  int zpt_getintW(const wchar_t* prompt, int* result) override { return 0; }
  // Typed text would go into the buffer within the given size. The keyword list from zpt_initgetA
  // is not passed along, so an override has to know the valid words itself.
  int zpt_getkwordA(const char* prompt, char* buffer, int size) override { return 0; }
  int zpt_getkwordW(const wchar_t* prompt, wchar_t* buffer, int size) override { return 0; }
  int zpt_getrealA(const char* prompt, double* result) override { return 0; }
  int zpt_getrealW(const wchar_t* prompt, double* result) override { return 0; }
  int zpt_getinputA(char* buffer, int size) override { return 0; }
  int zpt_getinputW(wchar_t* buffer, int size) override { return 0; }
  // The allowSpaces flag has no influence on the answer.
  int zpt_getstringA(int allowSpaces, const char* prompt, char* buffer, int size) override { return 0; }
  int zpt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* buffer, int size) override { return 0; }
  int zpt_setosnapinactive() override { return 0; }
  // Never signals a break, so a long loop that asks here runs to its natural end.
  int zpt_usrbrk() override { return 0; }
  int zpt_menucmdA(const char* command) override { return 0; }
  int zpt_menucmdW(const wchar_t* command) override { return 0; }
  // The found path goes into a buffer whose size is not passed, as with zpt_fgetenvA. An override
  // must stay within what the caller under test has reserved.
  int zpt_findfileA(const char* name, char* buffer) override { return 0; }
  int zpt_findfileW(const wchar_t* name, wchar_t* buffer) override { return 0; }
  // Does not open a file dialog. The result is a single element owned by the caller, and an
  // override writes the chosen name into that element.
  int zpt_getfiledA(const char* title, const char* defaultFile, const char* extensions, int flags, zpt_resbufA* result) override { return 0; }
  int zpt_getfiledW(const wchar_t* title, const wchar_t* defaultFile, const wchar_t* extensions, int flags, zpt_resbufW* result) override { return 0; }
  // The handle text is not parsed, so no handle leads to an entity.
  int zpt_handentA(const char* handle, zpt_name entity) override { return 0; }
  int zpt_handentW(const wchar_t* handle, zpt_name entity) override { return 0; }
  // Does not copy the point to the result either. Code that expects an unchanged point for equal
  // coordinate systems does not get one.
  int zpt_transA(const zpt_point point, const zpt_resbufA* from, const zpt_resbufA* to, int displacement, zpt_point result) override { return 0; }
  int zpt_transW(const zpt_point point, const zpt_resbufW* from, const zpt_resbufW* to, int displacement, zpt_point result) override { return 0; }
  int zpt_redraw(const zpt_name entity, int mode) override { return 0; }
  int zpt_regen() override { return 0; }
  // No event is read. Code that polls in a loop until a certain type arrives needs an override
  // that delivers it, or the loop has no end.
  int zpt_grreadA(int track, int* type, zpt_resbufA* result, int* flag) override { return 0; }
  int zpt_grreadW(int track, int* type, zpt_resbufW* result, int* flag) override { return 0; }
  int zpt_capture_grread() override { return 0; }
  int zpt_release_grread() override { return 0; }
  // The drawing calls leave no trace. A test that wants to check what is drawn records the points
  // in an override.
  int zpt_grdraw(const zpt_point from, const zpt_point to, int color, int highlight) override { return 0; }
  int zpt_grvecsA(const zpt_resbufA* vectors, zpt_matrix matrix) override { return 0; }
  int zpt_grvecsW(const zpt_resbufW* vectors, zpt_matrix matrix) override { return 0; }
  int zpt_grtextA(const char* text, int* box, void* reserved) override { return 0; }
  int zpt_grtextW(const wchar_t* text, int* box, void* reserved) override { return 0; }
  int zpt_grclear() override { return 0; }
  // The point is not snapped, nor is the given one passed through to the result.
  int zpt_osnapA(const zpt_point point, const char* mode, zpt_point result) override { return 0; }
  int zpt_osnapW(const zpt_point point, const wchar_t* mode, zpt_point result) override { return 0; }
  int zpt_osnap_mode(const zpt_point point, int mode, zpt_point result) override { return 0; }
  int zpt_getsnapmodeA(const char* mode, short* mask) override { return 0; }
  int zpt_getsnapmodeW(const wchar_t* mode, short* mask) override { return 0; }
  int zpt_appinters(const zpt_point a, const zpt_point b, zpt_point c) override { return 0; }
  // Both corners stay unset, so a width formed from them depends on the caller's own starting
  // values.
  int zpt_textboxA(const zpt_resbufA* text, zpt_point lowerLeft, zpt_point upperRight) override { return 0; }
  int zpt_textboxW(const zpt_resbufW* text, zpt_point lowerLeft, zpt_point upperRight) override { return 0; }
  int zpt_getcurr_mousepos(zpt_point point) override { return 0; }
  // The scan function is never called, so code inside it is not reached by a test that uses this
  // stub.
  int zpt_draggenA(const zpt_name selectionSet, const char* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix), zpt_point result) override { return 0; }
  int zpt_draggenW(const zpt_name selectionSet, const wchar_t* prompt, int cursor, int (*scan)(zpt_point, zpt_matrix), zpt_point result) override { return 0; }
  int zpt_init_dragmodeA(int mode, const zpt_resbufA* points) override { return 0; }
  int zpt_init_dragmodeW(int mode, const zpt_resbufW* points) override { return 0; }
  int zpt_exit_dragmode() override { return 0; }
  // Describes no viewports: the list pointer is left alone.
  int zpt_vportsA(zpt_resbufA** list) override { return 0; }
  int zpt_vportsW(zpt_resbufW** list) override { return 0; }
  int zpt_tabletinfoA(zpt_resbufA* tablet) override { return 0; }
  int zpt_tabletinfoW(zpt_resbufW* tablet) override { return 0; }
  // No drawing comes into being, and GetKrDocument still returns null after a call to this or to
  // zpt_flxopenA.
  int zpt_flxnewA(const char* drawingName, const char* templateName) override { return 0; }
  int zpt_flxnewW(const wchar_t* drawingName, const wchar_t* templateName) override { return 0; }
  int zpt_flxrnewA(const char* drawingName, const char* templateName) override { return 0; }
  int zpt_flxrnewW(const wchar_t* drawingName, const wchar_t* templateName) override { return 0; }
  int zpt_flxopenA(const char* fileName, int readOnly) override { return 0; }
  int zpt_flxopenW(const wchar_t* fileName, int readOnly) override { return 0; }
  int zpt_flxropenA(const char* fileName, int readOnly) override { return 0; }
  int zpt_flxropenW(const wchar_t* fileName, int readOnly) override { return 0; }
  // The saving calls do not touch the disk, so they leave no files for a test to clean up.
  int zpt_flxsave() override { return 0; }
  int zpt_flxsaveasA(const char* fileName) override { return 0; }
  int zpt_flxsaveasW(const wchar_t* fileName) override { return 0; }
  int zpt_flxclose(int save) override { return 0; }
  int zpt_flxclosevport() override { return 0; }
  int zpt_flxnamesA(zpt_resbufA** list) override { return 0; }
  int zpt_flxnamesW(zpt_resbufW** list) override { return 0; }
  int zpt_setflxinfoA(const char* fileName, zpt_flx_infoA* info) override { return 0; }
  int zpt_setflxinfoW(const wchar_t* fileName, zpt_flx_infoW* info) override { return 0; }
  // Both pointers would receive something the caller did not have before; they are not cleared.
  int zpt_getpreviewbitmapA(const char* fileName, void** a, void** b) override { return 0; }
  int zpt_getpreviewbitmapW(const wchar_t* fileName, void** a, void** b) override { return 0; }
  int zpt_getcolorindex(int reserved, int firstIndex, int flag, int* index) override { return 0; }
  // The colour comes back through the pointer, while zpt_getrgb below returns it directly. An
  // override has to follow the form of each one.
  int zpt_getbackgroundcolorref(unsigned long* colorRef) override { return 0; }
  int zpt_getcolorref(int index, unsigned long* colorRef) override { return 0; }
  int zpt_setcolorref(int index, unsigned long colorRef, unsigned long* result) override { return 0; }
  int zpt_getdesktopcolor(short kind, short* index) override { return 0; }
  int zpt_setdesktopcolor(short kind, short index) override { return 0; }
  // The same value for each index, so different colour indexes cannot be told apart.
  unsigned long zpt_getrgb(int index) override { return 0; }
  int zpt_getactivedocumentA(zpt_resbufA** list) override { return 0; }
  int zpt_getactivedocumentW(zpt_resbufW** list) override { return 0; }
  // The view is not stored, and the directions are not checked for being parallel or of zero
  // length.
  int zpt_set3dview(short document, short view, const zpt_point direction, const zpt_point up, const zpt_point target, double height) override { return 0; }
  int zpt_setviewA(const zpt_resbufA* view, int viewport) override { return 0; }
  int zpt_setviewW(const zpt_resbufW* view, int viewport) override { return 0; }
  // Document and viewport are two outputs, and setting them with zpt_setactvport does not change
  // what is read here.
  int zpt_getactvport(short* document, short* viewport) override { return 0; }
  int zpt_setactvport(short document, short viewport) override { return 0; }
  int zpt_zoomext(short document, short reserved) override { return 0; }
  // Hands back no window handles; the two integers keep their values, so code should not pass them
  // on to window functions in a test.
  int zpt_gethandle(int* mainWindow, int* workspace) override { return 0; }
  int zpt_compfontA(const char* source, const char* target) override { return 0; }
  int zpt_compfontW(const wchar_t* source, const wchar_t* target) override { return 0; }
  int zpt_setcursor(short document, void* cursor) override { return 0; }
  int zpt_getcursor(short document, void* cursor) override { return 0; }
  // The conversions between polyline and curve leave the entity as it is, and converting forth and
  // back is not observable.
  int zpt_poly2bspline(const zpt_name entity, int reserved) override { return 0; }
  int zpt_bspline2poly(const zpt_name entity) override { return 0; }
  int zpt_poly2catrom_2d(const zpt_name entity, int step, double tension) override { return 0; }
  int zpt_catrom2poly_2d(const zpt_name entity) override { return 0; }
  // Returns its result directly as a list, unlike the zpt_get input functions. Null is all a
  // caller gets, so it has to check before reading a type.
  zpt_resbufA* zpt_inputA(const char* prompt, int flags) override { return nullptr; }
  zpt_resbufW* zpt_inputW(const wchar_t* prompt, int flags) override { return nullptr; }
  // The corners are not set to an empty box. Code that merges several boxes must initialise its
  // own minimum and maximum.
  int zpt_boundingbox(const zpt_name name, zpt_point minimum, zpt_point maximum) override { return 0; }
  int zpt_pcontour(const zpt_name entity, int value, const zpt_point point, zpt_name result) override { return 0; }
  int zpt_wmfoutA(const char* fileName, int document, int a, char c, const zpt_point p1, const zpt_point p2, int b, int d) override { return 0; }
  int zpt_wmfoutW(const wchar_t* fileName, int document, int a, wchar_t c, const zpt_point p1, const zpt_point p2, int b, int d) override { return 0; }
  // The callback is not kept and is never called. A test of a hook overrides this to catch the
  // pointer and then calls it itself.
  int zpt_setselecthookA(zpt_hook_callback callback, const char* appName) override { return 0; }
  int zpt_setselecthookW(zpt_hook_callback callback, const wchar_t* appName) override { return 0; }
  // The previous procedure is not reported, so a caller that wants to chain to it should start
  // with a null pointer.
  int zpt_setselecthookex(zpt_ssname_callback procedure, zpt_ssname_callback* previous) override { return 0; }
  int zpt_delselecthook(zpt_hook_callback callback) override { return 0; }
  int zpt_delselecthookex() override { return 0; }
  int zpt_purgeselecthooklist() override { return 0; }
  int zpt_setmousehook(zpt_mouse_callback callback, short flags) override { return 0; }
  int zpt_delmousehook() override { return 0; }
  int zpt_setdbmodhookA(zpt_hook_callback callback, const char* appName) override { return 0; }
  int zpt_setdbmodhookW(zpt_hook_callback callback, const wchar_t* appName) override { return 0; }
  int zpt_deldbmodhook(zpt_hook_callback callback) override { return 0; }
  int zpt_purgedbmodhooklist() override { return 0; }
  int zpt_entnext_dbhook(const zpt_name entity, zpt_name next) override { return 0; }
  zpt_resbufA* zpt_entget_dbhookA(const zpt_name entity, int flag) override { return nullptr; }
  zpt_resbufW* zpt_entget_dbhookW(const zpt_name entity, int flag) override { return nullptr; }
  int zpt_entmod_dbhookA(const zpt_resbufA* list) override { return 0; }
  int zpt_entmod_dbhookW(const zpt_resbufW* list) override { return 0; }
  int zpt_entmod_type() override { return 0; }
  // Stays 0 after a hook has been set, because setting one leaves no state behind. Code that
  // installs a hook only when none is present does so each time.
  int zpt_isselecthook() override { return 0; }
  int zpt_isdbmodhook() override { return 0; }
  int zpt_ismousehook() override { return 0; }
  int zpt_setfunhelpA(const char* function, const char* helpFile, const char* topic) override { return 0; }
  int zpt_setfunhelpW(const wchar_t* function, const wchar_t* helpFile, const wchar_t* topic) override { return 0; }
  // The image library calls open no file, so adding an image does not make it available to
  // zpt_getimagetypeA.
  int zpt_addimage2libA(const char* a, const char* b, const char* c, short type) override { return 0; }
  int zpt_addimage2libW(const wchar_t* a, const wchar_t* b, const wchar_t* c, short type) override { return 0; }
  short zpt_getimagetypeA(const char* a, const char* b) override { return 0; }
  short zpt_getimagetypeW(const wchar_t* a, const wchar_t* b) override { return 0; }
  int zpt_delimagefromlibA(const char* a, const char* b) override { return 0; }
  int zpt_delimagefromlibW(const wchar_t* a, const wchar_t* b) override { return 0; }
  int zpt_remove(const zpt_name selectionSet) override { return 0; }
  int zpt_removeall() override { return 0; }
  int zpt_remdelall() override { return 0; }
  int zpt_setpreselect(const zpt_name selectionSet) override { return 0; }
  // The list is the second parameter here, between buffer and size, so the size belongs to the
  // buffer and not to the list.
  int zpt_getprofileslistA(char* buffer, zpt_resbufA** list, int size) override { return 0; }
  int zpt_getprofileslistW(wchar_t* buffer, zpt_resbufW** list, int size) override { return 0; }
  // The callback is an untyped pointer and is not called; userData is not passed on to anything.
  int zpt_genout(const zpt_name entity, int flag, void* userData, void* callback) override { return 0; }
  int zpt_genout_enamesA(zpt_resbufA** list) override { return 0; }
  int zpt_genout_enamesW(zpt_resbufW** list) override { return 0; }
  int zpt_GetPrintExtInfo(void* info) override { return 0; }
  int zpt_Vcs2PrinterPnt(const zpt_point point, zpt_point result) override { return 0; }
  int zpt_GetLastViewportEntId(zpt_name entity) override { return 0; }
  // The buffer is not filled with a fallback text, so it has to be initialised by the caller.
  int zpt_getconfstringA(const char* a, const char* b, const char* c, char* buffer, int size) override { return 0; }
  int zpt_getconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c, wchar_t* buffer, int size) override { return 0; }
  // Returns 0 and not defaultValue: with a default of 5 the caller still gets 0. Code that relies
  // on its default needs an override that returns that parameter.
  int zpt_getconfintA(const char* a, const char* b, int defaultValue) override { return 0; }
  int zpt_getconfintW(const wchar_t* a, const wchar_t* b, int defaultValue) override { return 0; }
  // The written settings go nowhere, so tests do not change the configuration of the machine and
  // cannot read a value back.
  int zpt_setconfstringA(const char* a, const char* b, const char* c) override { return 0; }
  int zpt_setconfstringW(const wchar_t* a, const wchar_t* b, const wchar_t* c) override { return 0; }
  int zpt_setconfintA(const char* a, const char* b, int value) override { return 0; }
  int zpt_setconfintW(const wchar_t* a, const wchar_t* b, int value) override { return 0; }
  // The system registry is not touched by any of these calls. Reading gives null for keys that do
  // exist as well as for those that do not.
  int zpt_registry_deleteA(const char* key, const char* valueName) override { return 0; }
  int zpt_registry_deleteW(const wchar_t* key, const wchar_t* valueName) override { return 0; }
  zpt_resbufA* zpt_registry_descendentsA(const char* key, short flag) override { return nullptr; }
  zpt_resbufW* zpt_registry_descendentsW(const wchar_t* key, short flag) override { return nullptr; }
  zpt_resbufA* zpt_registry_readA(const char* key, const char* valueName) override { return nullptr; }
  zpt_resbufW* zpt_registry_readW(const wchar_t* key, const wchar_t* valueName) override { return nullptr; }
  int zpt_registry_writeA(const char* key, const char* valueName, const char* value) override { return 0; }
  int zpt_registry_writeW(const wchar_t* key, const wchar_t* valueName, const wchar_t* value) override { return 0; }
  // No file is deleted, copied or renamed, so real paths may be passed. The reverse also holds: a
  // test that checks for the effect on disk has to override these.
  int zpt_file_deleteA(const char* fileName) override { return 0; }
  int zpt_file_deleteW(const wchar_t* fileName) override { return 0; }
  // The number of copied bytes would come through the last pointer; it is not set to 0.
  int zpt_file_copyA(const char* source, const char* target, int append, int* copied) override { return 0; }
  int zpt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* copied) override { return 0; }
  int zpt_file_renameA(const char* oldName, const char* newName) override { return 0; }
  int zpt_file_renameW(const wchar_t* oldName, const wchar_t* newName) override { return 0; }
  // The size is delivered through the pointer. A return value of 0 is therefore not the size of an
  // empty file.
  int zpt_file_sizeA(const char* fileName, int* size) override { return 0; }
  int zpt_file_sizeW(const wchar_t* fileName, int* size) override { return 0; }
  // Eight outputs, with dayOfWeek between month and day. An override that fills them must keep to
  // that order, since all are int pointers and a swap would still compile.
  int zpt_file_systimeA(const char* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) override { return 0; }
  int zpt_file_systimeW(const wchar_t* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) override { return 0; }
  // Answers the same for folders, files and missing names.
  int zpt_file_directory_pA(const char* name) override { return 0; }
  int zpt_file_directory_pW(const wchar_t* name) override { return 0; }
  int zpt_directory_filesA(const char* folder, const char* pattern, int mode, zpt_resbufA** result) override { return 0; }
  int zpt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, zpt_resbufW** result) override { return 0; }
  // The path is not taken apart, although this would need no access to the disk. Code that joins
  // folder, base name and extension finds its own initial buffers in all three.
  int zpt_filename_directoryA(const char* fileName, char* buffer, int size) override { return 0; }
  int zpt_filename_directoryW(const wchar_t* fileName, wchar_t* buffer, int size) override { return 0; }
  int zpt_filename_baseA(const char* fileName, char* buffer, int size) override { return 0; }
  int zpt_filename_baseW(const wchar_t* fileName, wchar_t* buffer, int size) override { return 0; }
  int zpt_filename_extensionA(const char* fileName, char* buffer, int size) override { return 0; }
  int zpt_filename_extensionW(const wchar_t* fileName, wchar_t* buffer, int size) override { return 0; }
  // No unique name is produced, so two calls cannot be told apart by their buffers.
  int zpt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* buffer, int size) override { return 0; }
  int zpt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension, wchar_t* buffer, int size) override { return 0; }
  // Entries are not stored: an added key is not found by zpt_dictionary_searchA, and
  // zpt_dictionary_nextA ends at once with null.
  int zpt_dictionary_addA(const zpt_name dictionary, const char* key, const zpt_name object) override { return 0; }
  int zpt_dictionary_addW(const zpt_name dictionary, const wchar_t* key, const zpt_name object) override { return 0; }
  int zpt_dictionary_deleteA(const zpt_name dictionary, const char* key, zpt_name removed) override { return 0; }
  int zpt_dictionary_deleteW(const zpt_name dictionary, const wchar_t* key, zpt_name removed) override { return 0; }
  zpt_resbufA* zpt_dictionary_nextA(const zpt_name dictionary, int rewind) override { return nullptr; }
  zpt_resbufW* zpt_dictionary_nextW(const zpt_name dictionary, int rewind) override { return nullptr; }
  zpt_resbufA* zpt_dictionary_searchA(const zpt_name dictionary, const char* key, int setNext) override { return nullptr; }
  zpt_resbufW* zpt_dictionary_searchW(const zpt_name dictionary, const wchar_t* key, int setNext) override { return nullptr; }
  int zpt_dictionary_renameA(const zpt_name dictionary, const char* oldKey, const char* newKey) override { return 0; }
  int zpt_dictionary_renameW(const zpt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey) override { return 0; }
  // Does not provide a root dictionary, so its name has to come from an override before the
  // dictionary calls can be tested with real values.
  int zpt_namedobjdict(zpt_name result) override { return 0; }
  // The curve queries give their values through pointers and the return value is separate from
  // them. A test can override just the few a function uses, but has to keep them consistent, for
  // example the end parameter larger than the start parameter.
  int zpt_curve_getarea(const zpt_name curve, double* area) override { return 0; }
  int zpt_curve_getclosestpointto(const zpt_name curve, const zpt_point point, int extend, zpt_point result) override { return 0; }
  int zpt_curve_getclosestpointtoprojection(const zpt_name curve, const zpt_point point, const zpt_point direction, int extend, zpt_point result) override { return 0; }
  // The pairs between distance, parameter and point are not inverses of each other here; no value
  // is converted in either direction.
  int zpt_curve_getdistatparam(const zpt_name curve, double parameter, double* distance) override { return 0; }
  int zpt_curve_getdistatpoint(const zpt_name curve, const zpt_point point, double* distance) override { return 0; }
  int zpt_curve_getendparam(const zpt_name curve, double* parameter) override { return 0; }
  int zpt_curve_getendpoint(const zpt_name curve, zpt_point point) override { return 0; }
  int zpt_curve_getstartparam(const zpt_name curve, double* parameter) override { return 0; }
  int zpt_curve_getstartpoint(const zpt_name curve, zpt_point point) override { return 0; }
  int zpt_curve_getparamatdist(const zpt_name curve, double distance, double* parameter) override { return 0; }
  int zpt_curve_getpointatdist(const zpt_name curve, double distance, zpt_point point) override { return 0; }
  int zpt_curve_getpointatparam(const zpt_name curve, double parameter, zpt_point point) override { return 0; }
  int zpt_curve_getparamatpoint(const zpt_name curve, const zpt_point point, double* parameter) override { return 0; }
  int zpt_curve_getfirstderiv(const zpt_name curve, double parameter, zpt_point vector) override { return 0; }
  int zpt_curve_getsecondderiv(const zpt_name curve, double parameter, zpt_point vector) override { return 0; }
  // The flag arrives through an int pointer. A return value of 0 does not say that the curve is
  // open.
  int zpt_curve_isclosed(const zpt_name curve, int* closed) override { return 0; }
  int zpt_curve_isperiodic(const zpt_name curve, int* periodic) override { return 0; }
  int zpt_curve_isplanar(const zpt_name curve, int* planar) override { return 0; }
  // Not even the source text is copied to the buffer. Code that displays the translation shows its
  // own initial buffer contents, so an override that copies the source is the simplest useful
  // answer.
  int zpt_translateA(const char* context, const char* source, char* buffer, int size) override { return 0; }
  int zpt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* buffer, int size) override { return 0; }
  // The size is not calculated; it stays as the caller initialised it, also for an empty list.
  int zpt_xdsizeW(const zpt_resbufW* list, long* size) override { return 0; }
  int zpt_xdsizeA(const zpt_resbufA* list, long* size) override { return 0; }
  // No dialog file is read, and the id that the later calls expect is not set.
  int dlg_DialogLoadA(const char* fileName, int* id) override { return 0; }
  int dlg_DialogLoadW(const wchar_t* fileName, int* id) override { return 0; }
  int dlg_DialogUnload(int id) override { return 0; }
  // The handle is not written and the callback not kept. Code that passes the handle on to the
  // other dialog calls should initialise it.
  int dlg_DialogNewA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override { return 0; }
  int dlg_DialogNewW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override { return 0; }
  int dlg_DialogNewPositionedA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) override { return 0; }
  int dlg_DialogNewPositionedW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) override { return 0; }
  // Comes back immediately: there is no message loop, no user action and no call to the callback.
  // The status keeps its value, so it does not say how the dialog was closed.
  int dlg_DialogStart(zpt_hdlg dialog, int* status, void (*callback)(void*, void*)) override { return 0; }
  int dlg_DialogDone(zpt_hdlg dialog, int status) override { return 0; }
  int dlg_DialogDonePositioned(zpt_hdlg dialog, int status, int* x, int* y) override { return 0; }
  int dlg_DialogTerm() override { return 0; }
  // The action is not stored per key, so setting a tile's value does not trigger it.
  int dlg_TileActionA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) override { return 0; }
  int dlg_TileActionW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) override { return 0; }
  // A value set for a key is not returned by dlg_TileGetA. A test of dialog logic can override
  // both and keep the values in a map.
  int dlg_TileSetA(zpt_hdlg dialog, const char* key, const char* value) override { return 0; }
  int dlg_TileSetW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) override { return 0; }
  int dlg_TileGetA(zpt_hdlg dialog, const char* key, char* buffer, int size) override { return 0; }
  int dlg_TileGetW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) override { return 0; }
  int dlg_TileClientDataA(zpt_hdlg dialog, const char* key, void* data) override { return 0; }
  int dlg_TileClientDataW(zpt_hdlg dialog, const wchar_t* key, void* data) override { return 0; }
  int dlg_TileModeA(zpt_hdlg dialog, const char* key, short mode) override { return 0; }
  int dlg_TileModeW(zpt_hdlg dialog, const wchar_t* key, short mode) override { return 0; }
  int dlg_TileDimensionsA(zpt_hdlg dialog, const char* key, short* width, short* height) override { return 0; }
  int dlg_TileDimensionsW(zpt_hdlg dialog, const wchar_t* key, short* width, short* height) override { return 0; }
  int dlg_TileSetFontA(zpt_hdlg dialog, const char* key, short value) override { return 0; }
  int dlg_TileSetFontW(zpt_hdlg dialog, const wchar_t* key, short value) override { return 0; }
  // Operation and index are short here but int in dcl_start_listA, so an override has to match the
  // family that the code calls.
  int dlg_ListStartA(zpt_hdlg dialog, const char* key, short operation, short index) override { return 0; }
  int dlg_ListStartW(zpt_hdlg dialog, const wchar_t* key, short operation, short index) override { return 0; }
  // Carries neither dialog nor key. An override that collects the lines has to remember the list
  // from dlg_ListStartA until dlg_ListEnd.
  int dlg_ListAddA(const char* text) override { return 0; }
  int dlg_ListAddW(const wchar_t* text) override { return 0; }
  int dlg_ListGetA(int* index, char* buffer, int size) override { return 0; }
  int dlg_ListGetW(int* index, wchar_t* buffer, int size) override { return 0; }
  int dlg_ListEnd() override { return 0; }
  int dlg_ListSetTabStopsA(zpt_hdlg dialog, const char* key, const char* tabs) override { return 0; }
  int dlg_ListSetTabStopsW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* tabs) override { return 0; }
  int dlg_ListSetColumnWidthA(zpt_hdlg dialog, const char* key, const char* widths) override { return 0; }
  int dlg_ListSetColumnWidthW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* widths) override { return 0; }
  // Five separate int outputs, none of them written, while dlg_SliderSetA takes the same five as
  // values.
  int dlg_SliderGetA(zpt_hdlg dialog, const char* key, int* a, int* b, int* c, int* d, int* e) override { return 0; }
  int dlg_SliderGetW(zpt_hdlg dialog, const wchar_t* key, int* a, int* b, int* c, int* d, int* e) override { return 0; }
  int dlg_SliderSetA(zpt_hdlg dialog, const char* key, int a, int b, int c, int d, int e) override { return 0; }
  int dlg_SliderSetW(zpt_hdlg dialog, const wchar_t* key, int a, int b, int c, int d, int e) override { return 0; }
  // As with lists, the drawing calls that follow do not name a dialog or key, so an override must
  // remember the image from here to dlg_ImageEnd. This stub does not check that order.
  int dlg_ImageStartA(zpt_hdlg dialog, const char* key) override { return 0; }
  int dlg_ImageStartW(zpt_hdlg dialog, const wchar_t* key) override { return 0; }
  int dlg_ImageEnd() override { return 0; }
  int dlg_ImageVector(short x1, short y1, short x2, short y2, short color) override { return 0; }
  int dlg_ImageFill(short x, short y, short width, short height, short color) override { return 0; }
  int dlg_ImageBmpA(short x, short y, short width, short height, const char* fileName) override { return 0; }
  int dlg_ImageBmpW(short x, short y, short width, short height, const wchar_t* fileName) override { return 0; }
  int dlg_ImagePreviewBmpA(short x, short y, short width, short height, const char* fileName) override { return 0; }
  int dlg_ImagePreviewBmpW(short x, short y, short width, short height, const wchar_t* fileName) override { return 0; }
  int dlg_ImageWmfA(short x, short y, short width, short height, const char* fileName) override { return 0; }
  int dlg_ImageWmfW(short x, short y, short width, short height, const wchar_t* fileName) override { return 0; }
  int dlg_ImageSlideA(short x, short y, short width, short height, const char* fileName) override { return 0; }
  int dlg_ImageSlideW(short x, short y, short width, short height, const wchar_t* fileName) override { return 0; }
  int dlg_ImageLibraryA(short x, short y, short width, short height, const char* library, const char* image) override { return 0; }
  int dlg_ImageLibraryW(short x, short y, short width, short height, const wchar_t* library, const wchar_t* image) override { return 0; }
  // The dcl_ functions are separate from the dlg_ ones and do not forward to them. Overriding
  // dlg_DialogNewA has no effect on code that calls dcl_new_dialogA.
  int dcl_new_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override { return 0; }
  int dcl_new_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override { return 0; }
  int dcl_load_dialogA(const char* fileName, int* id) override { return 0; }
  int dcl_load_dialogW(const wchar_t* fileName, int* id) override { return 0; }
  int dcl_unload_dialog(int id) override { return 0; }
  // Has no callback parameter, unlike dlg_DialogStart, and also returns without waiting.
  int dcl_start_dialog(zpt_hdlg dialog, int* status) override { return 0; }
  int dcl_done_dialog(zpt_hdlg dialog, int status) override { return 0; }
  int dcl_new_positioned_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) override { return 0; }
  int dcl_new_positioned_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x, int y, zpt_hdlg* dialog) override { return 0; }
  int dcl_done_positioned_dialog(zpt_hdlg dialog, int status, int* x, int* y) override { return 0; }
  int dcl_term_dialog() override { return 0; }
  int dcl_start_listA(zpt_hdlg dialog, const char* key, int operation, int index) override { return 0; }
  int dcl_start_listW(zpt_hdlg dialog, const wchar_t* key, int operation, int index) override { return 0; }
  int dcl_add_listA(const char* text) override { return 0; }
  int dcl_add_listW(const wchar_t* text) override { return 0; }
  // Names dialog, key and index itself and so needs no list to be open, in contrast to
  // dcl_add_listA.
  int dcl_get_list_stringA(zpt_hdlg dialog, const char* key, char* buffer, int size, int index) override { return 0; }
  int dcl_get_list_stringW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size, int index) override { return 0; }
  int dcl_end_list() override { return 0; }
  // Finds the tile through dialog and key, while dcl_get_attr_stringA takes the tile handle
  // directly. A test that overrides one of them does not cover the other.
  int dcl_get_attrA(zpt_hdlg dialog, const char* key, const char* attribute, char* buffer, int size) override { return 0; }
  int dcl_get_attrW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size) override { return 0; }
  int dcl_get_attr_stringA(zpt_htile tile, const char* attribute, char* buffer, int size) override { return 0; }
  int dcl_get_attr_stringW(zpt_htile tile, const wchar_t* attribute, wchar_t* buffer, int size) override { return 0; }
  int dcl_get_tileA(zpt_hdlg dialog, const char* key, char* buffer, int size) override { return 0; }
  int dcl_get_tileW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) override { return 0; }
  int dcl_set_tileA(zpt_hdlg dialog, const char* key, const char* value) override { return 0; }
  int dcl_set_tileW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) override { return 0; }
  int dcl_action_tileA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback) override { return 0; }
  int dcl_action_tileW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) override { return 0; }
  int dcl_mode_tileA(zpt_hdlg dialog, const char* key, int mode) override { return 0; }
  int dcl_mode_tileW(zpt_hdlg dialog, const wchar_t* key, int mode) override { return 0; }
  // Width and height stay unset. Image code that scales to the tile's size should not divide by
  // them without a value from an override.
  int dcl_dimensions_tileA(zpt_hdlg dialog, const char* key, int* width, int* height) override { return 0; }
  int dcl_dimensions_tileW(zpt_hdlg dialog, const wchar_t* key, int* width, int* height) override { return 0; }
  int dcl_start_imageA(zpt_hdlg dialog, const char* key) override { return 0; }
  int dcl_start_imageW(zpt_hdlg dialog, const wchar_t* key) override { return 0; }
  int dcl_fill_image(int x, int y, int width, int height, int color) override { return 0; }
  int dcl_slide_imageA(int x, int y, int width, int height, const char* slideName) override { return 0; }
  int dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slideName) override { return 0; }
  int dcl_vector_image(int x1, int y1, int x2, int y2, int color) override { return 0; }
  int dcl_end_image() override { return 0; }
  int dcl_client_data_tileA(zpt_hdlg dialog, const char* key, void* data) override { return 0; }
  int dcl_client_data_tileW(zpt_hdlg dialog, const wchar_t* key, void* data) override { return 0; }
  // The way back from a tile handle to its key is not available, so a callback that serves several
  // tiles cannot tell them apart with this stub.
  int dcl_get_tile_keyA(zpt_htile tile, char* buffer, int size) override { return 0; }
  int dcl_get_tile_keyW(zpt_htile tile, wchar_t* buffer, int size) override { return 0; }
  // The search path is not extended, and zpt_findfileA does not take the folder into account.
  int zpt_add_support_pathA(const char* folder) override { return 0; }
  int zpt_add_support_pathW(const wchar_t* folder) override { return 0; }
  int zpt_remove_support_pathA(const char* folder) override { return 0; }
  int zpt_remove_support_pathW(const wchar_t* folder) override { return 0; }
  int zpt_loaded_appsA(int flags, zpt_resbufA** list) override { return 0; }
  int zpt_loaded_appsW(int flags, zpt_resbufW** list) override { return 0; }
  // No printers are listed, so a test does not depend on the machine it runs on.
  int zpt_getprinterlistA(zpt_resbufA** list) override { return 0; }
  int zpt_getprinterlistW(zpt_resbufW** list) override { return 0; }
  int zpt_getprinterpapersizesA(const char* device, zpt_resbufA** list) override { return 0; }
  int zpt_getprinterpapersizesW(const wchar_t* device, zpt_resbufW** list) override { return 0; }
  // Gives its value as a list through a double pointer, and a value stored with zpt_setpreferenceA
  // does not appear there.
  int zpt_getpreferenceA(const char* group, const char* key, zpt_resbufA** value) override { return 0; }
  int zpt_getpreferenceW(const wchar_t* group, const wchar_t* key, zpt_resbufW** value) override { return 0; }
  int zpt_setpreferenceA(const char* group, const char* key, const zpt_resbufA* value) override { return 0; }
  int zpt_setpreferenceW(const wchar_t* group, const wchar_t* key, const zpt_resbufW* value) override { return 0; }
  // The chain is not walked and the two flags have no effect. A second overload further down
  // differs only in the type of out, so a bare nullptr for that argument would be ambiguous.
  int GetResBufZPTW(OdResBufPtr chain, zpt_resbufW** out, bool withExtendedData, bool withMarker) override { return 0; }
  // The smart pointer is passed by reference and not reset, so a caller that reuses it still holds
  // the earlier chain.
  int GetResBufDDW(const zpt_resbufW* list, OdResBufPtr& out, int count) override { return 0; }
  int AddResBuf(zpt_resbufW* item, int type, const zpt_u_valW& value) override { return 0; }
  // There is no document, database or view behind this object. Code under test must check these
  // pointers before using them, or the test has to supply them through an override.
  CKrDocument* GetKrDocument() override { return nullptr; }
  CKrDatabase* GetKrDatabase() override { return nullptr; }
  // Overloads for const and non-const access. A class that provides a database overrides both;
  // with only one, calls through CKrAPI on an object of the other constness would still get null.
  const CKrDatabase* GetKrDatabase() const override { return nullptr; }
  CKrUserIO* GetUserIO() override { return nullptr; }
  const CKrUserIO* GetUserIO() const override { return nullptr; }
  CKrView* GetActiveKrView() override { return nullptr; }
  // No entity passes, not even with a null filter. Code that collects matching entities ends up
  // with none.
  bool CheckFilter(const zpt_name entity, const zpt_resbufW* filter) override { return false; }
  CKrImages* GetKRImages() override { return nullptr; }
  int palSetVisible(const wchar_t* palette, bool visible) override { return 0; }
  int ReplaceDXFName(zpt_resbufW* list, const zpt_name name) override { return 0; }
  // Takes the head pointer by reference, because removing the first element changes where the list
  // begins. The stub removes nothing, so the head stays as it is.
  int RemoveResBuf(zpt_resbufW*& list, int code) override { return 0; }
  // No reactor exists, so changes made through this object are not observed. The const overload
  // needs the same treatment as the other in a derived class.
  const CZPTDatabaseReactor* GetDatabaseReactor() const override { return nullptr; }
  CZPTDatabaseReactor* GetDatabaseReactor() override { return nullptr; }
  const CZPTSelectReactor* GetSelectReactor() const override { return nullptr; }
  CZPTSelectReactor* GetSelectReactor() override { return nullptr; }
  // These calls keep no depth or state, so a missing EndLISP after BeginLISP goes unnoticed. A
  // test that cares about the pairing counts both in overrides.
  void StartUndo() override {}
  void BeginLISP() override {}
  void EndLISP() override {}
  int GetResBufZPTW(OdResBufPtr chain, resbuf_iW** out, bool withExtendedData, bool withMarker) override { return 0; }
  CZPTSelectionSets* GetZPTSelectionSets() override { return nullptr; }
  // The function name is wide only; the parameter is passed by address, so null can express that
  // there is none.
  int Register(const wchar_t* function, const wchar_t* appName, const OdUInt64* parameter) override { return 0; }
  int RegFunc(const wchar_t* function, int (*callback)()) override { return 0; }
  int UnregFunc(const wchar_t* function) override { return 0; }
  // The flag does not matter here: true and false get the same answer.
  int Load(const wchar_t* appName, bool load) override { return 0; }
  int LoadLisp(const wchar_t* fileName) override { return 0; }
  zpt_resbufW* GetArguments() override { return nullptr; }
  int SetReturnResBuf(const zpt_resbufW* value) override { return 0; }
  // Two overloads, one taking a whole call list and one only a function name. A literal nullptr as
  // first argument fits both and would not compile, so it needs a cast.
  int Invoke(const zpt_resbufW* call, zpt_resbufW** result) override { return 0; }
  int Invoke(const wchar_t* function, zpt_resbufW** result) override { return 0; }
  zpt_resbufW* Loaded() override { return nullptr; }
  int GetSym(const wchar_t* symbol, zpt_resbufW** value) override { return 0; }
  // Reads the list through a const pointer and does not keep it, so the caller goes on owning it.
  int SetSym(const wchar_t* symbol, const zpt_resbufW* value) override { return 0; }
  void ResetZPCERRNO() override {}
  // The Write functions append nothing and allocate nothing, also in TrackingAPI, where they stay
  // as they are here. Out keeps its value, so there is no element to release afterwards.
  int WriteStringW(int code, const wchar_t* value, zpt_resbufW** out) override { return 0; }
  int WriteStringMW(int code, const wchar_t* value, zpt_resbufW** out) override { return 0; }
  // The length is a short, so one chunk can describe at most 32767 bytes. Longer data would have
  // to be split by the caller.
  int WriteChunkW(int code, const void* data, short length, zpt_resbufW** out) override { return 0; }
  int WriteIntW(int code, short value, zpt_resbufW** out) override { return 0; }
  int WriteLongW(int code, OdInt32 value, zpt_resbufW** out) override { return 0; }
  int WriteDoubleW(int code, double value, zpt_resbufW** out) override { return 0; }
  // Point and name have their own functions, because the value type decides which member of the
  // element an override has to fill.
  int WritePointW(int code, const zpt_point value, zpt_resbufW** out) override { return 0; }
  int WriteEnameW(int code, const zpt_name value, zpt_resbufW** out) override { return 0; }
  // Takes only a code and no value, which suits types that stand for themselves, like the 5019
  // element in the conversion tests.
  int WriteRestype(int code, zpt_resbufW** out) override { return 0; }
};

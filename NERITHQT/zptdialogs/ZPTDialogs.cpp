// The interface object's dialog functions: each hands its arguments to the
// dialog-language library and returns its answer; the document's LISP
// engine hears of new dialogs, of each run's end and of a term.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDocument.h>
#include <kernel/KrLISP.h>
#include <kernel/KrResultCodes.h>

#include <krdcl/KrDCL.h>

#include <QTextCodec>

#include <cstring>
#include <vector>

namespace
{
// The wide text in the locale's code page, cut to size - 1 bytes and
// always terminated.
void copyNarrow(const wchar_t* wide, char* buffer, int size)
{
  // Without room for even the terminator nothing is written. A size of 0 must not get further:
  // size - 1 would be -1, which as a size_t is a huge count.
  if (!buffer || size <= 0)
    return;
  const QString text = QString::fromWCharArray(wide);
  // The codec pointer is tested before use; when Qt gives none, toLocal8Bit does the conversion.
  QTextCodec* codec = QTextCodec::codecForLocale();
  const QByteArray bytes = codec ? codec->fromUnicode(text) : text.toLocal8Bit();
  // With ten bytes of text and a size of 8, min(10, 7) copies 7 bytes and the terminator goes to
  // index 7, the buffer's last.
  const size_t count = std::min(size_t(bytes.size()), size_t(size - 1));
  std::memcpy(buffer, bytes.constData(), count);
  buffer[count] = '\0';
}

// An A operation with a text out: the W operation into a wide buffer of the
// caller's length, then the text converted into the caller's buffer.
template <class Call>
int narrowOut(char* buffer, int size, Call call)
{
  // A negative size would spoil the vector's length below: -1 gives an empty vector and -2 a huge
  // one. Zero passes; the call is then made with length 0 and copyNarrow writes nothing.
  if (size < 0)
    return kKrResultError;
  // One element more than the length told to the call, all zero, so the text is terminated even
  // when the call fills its whole length or fails without writing.
  std::vector<wchar_t> wide(size_t(size) + 1, L'\0');
  // The same number counts wide characters here and bytes in the caller's buffer. With a size of
  // 8, a text of 5 characters that takes 10 bytes in the code page fits the wide buffer but is cut
  // to 7 bytes in the narrow one.
  const int result = call(wide.data(), size);
  // Done whatever the result, so that after a failed call that wrote nothing the caller finds an
  // empty text instead of its old bytes.
  copyNarrow(wide.data(), buffer, size);
  return result;
}
} // namespace

// Looked up afresh on each call, so no engine pointer outlives its document here. Null means no
// document or no engine; the callers then skip the notice and still return the library's result.
CKrLISP* CKrAPIImpl::dialogEngine()
{
  CKrDocument* document = GetKrDocument();
  return document ? document->GetKrLISP() : nullptr;
}

int CKrAPIImpl::dcl_load_dialogA(const char* fileName, int* id)
{
  // The string from Conv lasts until the end of the return statement, so its pointer holds for the
  // whole call but not beyond it.
  return dcl_load_dialogW(Conv(fileName).c_str(), id);
}
int CKrAPIImpl::dcl_load_dialogW(const wchar_t* fileName, int* id) { return dlg_load_dialog(fileName, id); }
int CKrAPIImpl::dcl_unload_dialog(int id) { return dlg_unload_dialog(id); }

int CKrAPIImpl::dcl_new_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog)
{
  // The library's own A entry takes the name already wide. The call is not passed on to
  // dcl_new_dialogW, because the callback travels as a bare void* and only the entry used tells
  // the library which form it came through.
  const int result = dlg_new_dialogA(Conv(dialogName).c_str(), id, reinterpret_cast<void*>(callback), dialog);
  // The handle is read only after success. The engine hears of the dialog before the caller gets
  // the handle back, so it knows the dialog before the caller can start it.
  if (result == kKrResultNormal)
    if (CKrLISP* lisp = dialogEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CKrAPIImpl::dcl_new_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, zpt_hdlg* dialog)
{
  const int result = dlg_new_dialogW(dialogName, id, reinterpret_cast<void*>(callback), dialog);
  if (result == kKrResultNormal)
    if (CKrLISP* lisp = dialogEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

// The same steps as dcl_new_dialogA, with x and y handed on unchanged. All four creating functions
// have to report success to the engine, so a change to the notice belongs in each of them.
int CKrAPIImpl::dcl_new_positioned_dialogA(const char* dialogName, int id, zpt_dlg_callback callback, int x, int y,
                                            zpt_hdlg* dialog)
{
  const int result =
      dlg_new_positioned_dialogA(Conv(dialogName).c_str(), id, reinterpret_cast<void*>(callback), x, y, dialog);
  if (result == kKrResultNormal)
    if (CKrLISP* lisp = dialogEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CKrAPIImpl::dcl_new_positioned_dialogW(const wchar_t* dialogName, int id, zpt_dlg_callback callback, int x,
                                            int y, zpt_hdlg* dialog)
{
  const int result = dlg_new_positioned_dialogW(dialogName, id, reinterpret_cast<void*>(callback), x, y, dialog);
  if (result == kKrResultNormal)
    if (CKrLISP* lisp = dialogEngine())
      lisp->DialogCreated(*dialog);
  return result;
}

int CKrAPIImpl::dcl_start_dialog(zpt_hdlg dialog, int* status)
{
  const int result = dlg_start_dialog(dialog, status);
  // Told after the run has returned and whatever its result, unlike creation, where only success
  // is reported. The engine is looked up only now, so it is that of the document in force after
  // the run, which need not be the one from before it.
  if (CKrLISP* lisp = dialogEngine())
    lisp->DialogStarted();
  return result;
}

int CKrAPIImpl::dcl_done_dialog(zpt_hdlg dialog, int status) { return dlg_done_dialog(dialog, status); }
int CKrAPIImpl::dcl_done_positioned_dialog(zpt_hdlg dialog, int status, int* x, int* y)
{
  return dlg_done_positioned_dialog(dialog, status, x, y);
}

// As with dcl_start_dialog, the engine is told after the library has finished and even when the
// result is an error.
int CKrAPIImpl::dcl_term_dialog()
{
  const int result = dlg_term_dialog();
  if (CKrLISP* lisp = dialogEngine())
    lisp->DialogsEnded();
  return result;
}

// Opens a list operation on the tile named by key. The calls that follow, dcl_add_list and
// dcl_end_list, carry neither dialog nor key, so they depend on this one having come first.
int CKrAPIImpl::dcl_start_listA(zpt_hdlg dialog, const char* key, int operation, int index)
{
  return dcl_start_listW(dialog, Conv(key).c_str(), operation, index);
}
int CKrAPIImpl::dcl_start_listW(zpt_hdlg dialog, const wchar_t* key, int operation, int index)
{
  return dlg_start_list(dialog, key, operation, index);
}
int CKrAPIImpl::dcl_add_listA(const char* text) { return dcl_add_listW(Conv(text).c_str()); }
int CKrAPIImpl::dcl_add_listW(const wchar_t* text) { return dlg_add_list(text); }
int CKrAPIImpl::dcl_end_list() { return dlg_end_list(); }

int CKrAPIImpl::dcl_get_list_stringA(zpt_hdlg dialog, const char* key, char* buffer, int size, int index)
{
  // Converted once, outside the lambda. The lambda holds it by reference, which is sound because
  // narrowOut runs the call before it returns.
  const CKrString wideKey = Conv(key);
  return narrowOut(buffer, size, [&](wchar_t* wide, int length) {
    return dcl_get_list_stringW(dialog, wideKey.c_str(), wide, length, index);
  });
}
int CKrAPIImpl::dcl_get_list_stringW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size, int index)
{
  return dlg_get_list_string(dialog, key, buffer, size, index);
}

int CKrAPIImpl::dcl_get_attrA(zpt_hdlg dialog, const char* key, const char* attribute, char* buffer, int size)
{
  const CKrString wideKey = Conv(key), wideAttribute = Conv(attribute);
  return narrowOut(buffer, size, [&](wchar_t* wide, int length) {
    return dcl_get_attrW(dialog, wideKey.c_str(), wideAttribute.c_str(), wide, length);
  });
}
int CKrAPIImpl::dcl_get_attrW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer,
                               int size)
{
  return dlg_get_attr(dialog, key, attribute, buffer, size);
}

// A tile handle already identifies the tile, so only the attribute name needs converting on the
// way in.
int CKrAPIImpl::dcl_get_attr_stringA(zpt_htile tile, const char* attribute, char* buffer, int size)
{
  const CKrString wideAttribute = Conv(attribute);
  return narrowOut(buffer, size, [&](wchar_t* wide, int length) {
    return dcl_get_attr_stringW(tile, wideAttribute.c_str(), wide, length);
  });
}
int CKrAPIImpl::dcl_get_attr_stringW(zpt_htile tile, const wchar_t* attribute, wchar_t* buffer, int size)
{
  return dlg_get_attr_string(tile, attribute, buffer, size);
}

int CKrAPIImpl::dcl_get_tileA(zpt_hdlg dialog, const char* key, char* buffer, int size)
{
  const CKrString wideKey = Conv(key);
  return narrowOut(buffer, size,
                   [&](wchar_t* wide, int length) { return dcl_get_tileW(dialog, wideKey.c_str(), wide, length); });
}
int CKrAPIImpl::dcl_get_tileW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size)
{
  return dlg_get_tile(dialog, key, buffer, size);
}

int CKrAPIImpl::dcl_set_tileA(zpt_hdlg dialog, const char* key, const char* value)
{
  return dcl_set_tileW(dialog, Conv(key).c_str(), Conv(value).c_str());
}
int CKrAPIImpl::dcl_set_tileW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value)
{
  return dlg_set_tile(dialog, key, value);
}

// Like the creating functions, this uses the library's A entry with a wide key, so that the
// callback stays tied to the A form.
int CKrAPIImpl::dcl_action_tileA(zpt_hdlg dialog, const char* key, zpt_dlg_callback callback)
{
  return dlg_action_tileA(dialog, Conv(key).c_str(), reinterpret_cast<void*>(callback));
}
int CKrAPIImpl::dcl_action_tileW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback)
{
  return dlg_action_tileW(dialog, key, reinterpret_cast<void*>(callback));
}

int CKrAPIImpl::dcl_mode_tileA(zpt_hdlg dialog, const char* key, int mode)
{
  return dcl_mode_tileW(dialog, Conv(key).c_str(), mode);
}
int CKrAPIImpl::dcl_mode_tileW(zpt_hdlg dialog, const wchar_t* key, int mode) { return dlg_mode_tile(dialog, key, mode); }

int CKrAPIImpl::dcl_dimensions_tileA(zpt_hdlg dialog, const char* key, int* width, int* height)
{
  return dcl_dimensions_tileW(dialog, Conv(key).c_str(), width, height);
}
int CKrAPIImpl::dcl_dimensions_tileW(zpt_hdlg dialog, const wchar_t* key, int* width, int* height)
{
  return dlg_dimensions_tile(dialog, key, width, height);
}

// Starts drawing on an image tile. The fill, slide and vector calls name no dialog or tile, so
// they belong between this call and dcl_end_image.
int CKrAPIImpl::dcl_start_imageA(zpt_hdlg dialog, const char* key) { return dcl_start_imageW(dialog, Conv(key).c_str()); }
int CKrAPIImpl::dcl_start_imageW(zpt_hdlg dialog, const wchar_t* key) { return dlg_start_image(dialog, key); }
int CKrAPIImpl::dcl_fill_image(int x, int y, int width, int height, int color)
{
  return dlg_fill_image(x, y, width, height, color);
}
int CKrAPIImpl::dcl_slide_imageA(int x, int y, int width, int height, const char* slideName)
{
  return dcl_slide_imageW(x, y, width, height, Conv(slideName).c_str());
}
int CKrAPIImpl::dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slideName)
{
  return dlg_slide_image(x, y, width, height, slideName);
}
int CKrAPIImpl::dcl_vector_image(int x1, int y1, int x2, int y2, int color)
{
  return dlg_vector_image(x1, y1, x2, y2, color);
}
int CKrAPIImpl::dcl_end_image() { return dlg_end_image(); }

// The data pointer is handed on as it is, neither copied nor converted here. A and W have separate
// library entries, so this form does not go through the W function as dcl_mode_tileA does.
int CKrAPIImpl::dcl_client_data_tileA(zpt_hdlg dialog, const char* key, void* data)
{
  return dlg_client_data_tileA(dialog, Conv(key).c_str(), data);
}
int CKrAPIImpl::dcl_client_data_tileW(zpt_hdlg dialog, const wchar_t* key, void* data)
{
  return dlg_client_data_tileW(dialog, key, data);
}

int CKrAPIImpl::dcl_get_tile_keyA(zpt_htile tile, char* buffer, int size)
{
  return narrowOut(buffer, size, [&](wchar_t* wide, int length) { return dcl_get_tile_keyW(tile, wide, length); });
}
int CKrAPIImpl::dcl_get_tile_keyW(zpt_htile tile, wchar_t* buffer, int size) { return dlg_get_tile_key(tile, buffer, size); }

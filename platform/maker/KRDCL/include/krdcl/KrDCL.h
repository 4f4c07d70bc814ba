// The dialog-language library: dialog files read, dialogs made from them on
// Qt widgets and run. Results are 5100 for done and -5001 for an error.
// Texts are wide; a callback is a function of a dcl_callback_packetW (the
// W operations) or a dcl_callback_packetA (the A operations).
#pragma once

#include <kernel/KrDialogCallback.h>

#define KRDCL_EXPORT __attribute__((visibility("default")))

extern "C" {
// Reads a dialog file; its id, or -1 with a message naming the file, line
// and column of the fault.
KRDCL_EXPORT int dlg_load_dialog(const wchar_t* fileName, int* id);
KRDCL_EXPORT int dlg_unload_dialog(int id);
KRDCL_EXPORT int dlg_new_dialogA(const wchar_t* name, int id, void* callback, void** dialog);
KRDCL_EXPORT int dlg_new_dialogW(const wchar_t* name, int id, void* callback, void** dialog);
// x and y -1 each: where a dialog is shown by default.
KRDCL_EXPORT int dlg_new_positioned_dialogA(const wchar_t* name, int id, void* callback, int x, int y, void** dialog);
KRDCL_EXPORT int dlg_new_positioned_dialogW(const wchar_t* name, int id, void* callback, int x, int y, void** dialog);
// Runs the dialog until it is done; the status it was done with (-1 when
// ended by dlg_term_dialog). The dialog is gone afterwards.
KRDCL_EXPORT int dlg_start_dialog(void* dialog, int* status);
KRDCL_EXPORT int dlg_done_dialog(void* dialog, int status);
KRDCL_EXPORT int dlg_done_positioned_dialog(void* dialog, int status, int* x, int* y);
// Ends every dialog.
KRDCL_EXPORT int dlg_term_dialog();
KRDCL_EXPORT int dlg_action_tileA(void* dialog, const wchar_t* key, void* callback);
KRDCL_EXPORT int dlg_action_tileW(void* dialog, const wchar_t* key, void* callback);
KRDCL_EXPORT int dlg_set_tile(void* dialog, const wchar_t* key, const wchar_t* value);
KRDCL_EXPORT int dlg_client_data_tileA(void* dialog, const wchar_t* key, void* data);
KRDCL_EXPORT int dlg_client_data_tileW(void* dialog, const wchar_t* key, void* data);
// Texts out: truncated to size - 1 characters and always terminated.
KRDCL_EXPORT int dlg_get_tile_key(void* tile, wchar_t* buffer, int size);
KRDCL_EXPORT int dlg_get_tile(void* dialog, const wchar_t* key, wchar_t* buffer, int size);
KRDCL_EXPORT int dlg_get_attr(void* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size);
KRDCL_EXPORT int dlg_get_attr_string(void* tile, const wchar_t* attribute, wchar_t* buffer, int size);
// Lists: 1 changes the lines from index on, 2 appends, 3 makes a new list.
KRDCL_EXPORT int dlg_start_list(void* dialog, const wchar_t* key, int operation, int index);
KRDCL_EXPORT int dlg_add_list(const wchar_t* text);
KRDCL_EXPORT int dlg_get_list_string(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index);
KRDCL_EXPORT int dlg_end_list();
// 0 enable, 1 disable, 2 focus, 3 select the edit text, 4 flip an image's highlight.
KRDCL_EXPORT int dlg_mode_tile(void* dialog, const wchar_t* key, int mode);
// An image's size in pixels, or any tile's.
KRDCL_EXPORT int dlg_dimensions_tile(void* dialog, const wchar_t* key, int* width, int* height);
KRDCL_EXPORT int dlg_start_image(void* dialog, const wchar_t* key);
KRDCL_EXPORT int dlg_vector_image(int x1, int y1, int x2, int y2, int color);
KRDCL_EXPORT int dlg_fill_image(int x, int y, int width, int height, int color);
KRDCL_EXPORT int dlg_slide_image(int x, int y, int width, int height, const wchar_t* slideName);
KRDCL_EXPORT int dlg_end_image();
}

class QDialog;
class QString;

namespace KrDcl
{
// The dialog's window, for tests and the test driver; null for no dialog.
KRDCL_EXPORT QDialog* DialogWindow(void* dialog);
// The message of the last failed load.
KRDCL_EXPORT QString LastLoadError();
} // namespace KrDcl

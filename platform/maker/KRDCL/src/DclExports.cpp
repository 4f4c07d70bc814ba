// The library's operations: the loaded files, the dialogs made from them,
// the list and the image being filled.
#include "krdcl/DclDialog.h"
#include "krdcl/DclReader.h"
#include "krdcl/KrDCL.h"

#include <kernel/KrMessageBox.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUtils.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QDir>
#include <QPainter>

#include <cstdio>
#include <map>

namespace KrDcl
{
namespace
{
constexpr int kDone = kKrResultNormal;
constexpr int kFailed = kKrResultError;

// A list filling in progress. A null tile means none is open; both pointers are borrowed from the
// library's dialogs.
struct ListFill
{
  Dialog* dialog = nullptr;
  TileState* tile = nullptr;
  // 1 overwrites lines from index on, 2 appends, 3 replaces the whole list.
  int operation = 3;
  int index = 0;
  QStringList lines;
};

struct ImageFill
{
  Dialog* dialog = nullptr;
  TileState* tile = nullptr;
};

// All state shared by the exported functions. It owns the loaded files and the dialogs, and has
// room for one open list and one open image at a time, whichever dialog they belong to.
struct Library
{
  std::map<int, DialogFile> files;
  // Only ever counts up, so the id of an unloaded file isn't given to a later one.
  int nextId = 1;
  // Callers hold the raw dialog addresses as handles. They survive growth of the vector, because
  // only the owning pointers move.
  std::vector<std::unique_ptr<Dialog>> dialogs;
  ListFill list;
  ImageFill image;
  QString lastError;
  std::unique_ptr<Reader> reader;

  // Built at the first load and then kept. With the program in /opt/app/bin the path becomes
  // /opt/app/Default Files/Support/base.dcl.
  const Reader& baseReader()
  {
    if (!reader)
      reader = std::make_unique<Reader>(
          QDir::cleanPath(CKrUtils::applicationDirPath().toQString() + QStringLiteral("/../Default Files/Support/base.dcl")));
    return *reader;
  }
  // Looks the handle up by address instead of trusting the cast, so null or the handle of a
  // deleted dialog gives null.
  Dialog* find(void* handle) const
  {
    for (const auto& dialog : dialogs)
      if (dialog.get() == handle)
        return dialog.get();
    return nullptr;
  }
  // The cast pointer is only compared until a dialog says it owns it; after that it may be read.
  TileState* findTile(void* handle) const
  {
    for (const auto& dialog : dialogs)
      if (dialog->owns(static_cast<TileState*>(handle)))
        return static_cast<TileState*>(handle);
    return nullptr;
  }
  // Deletes the dialog and every tile handle with it. Open fillings that point into it are reset
  // first, or the next list or image call would use freed memory.
  void forget(Dialog* dialog)
  {
    if (list.dialog == dialog)
      list = ListFill();
    if (image.dialog == dialog)
      image = ImageFill();
    for (auto at = dialogs.begin(); at != dialogs.end(); ++at)
      if (at->get() == dialog)
      {
        dialogs.erase(at);
        // The erase invalidates the iterator, so the loop must not go on.
        return;
      }
  }
};

Library& library()
{
  static Library instance;
  return instance;
}

// Null becomes an empty string, and an empty key matches no tile, so a null key makes the calls
// that go through tileOf fail.
QString text(const wchar_t* value) { return value ? QString::fromWCharArray(value) : QString(); }

TileState* tileOf(void* dialog, const wchar_t* key)
{
  Dialog* found = library().find(dialog);
  return found ? found->tile(text(key)) : nullptr;
}

// The size counts characters including the final zero. A longer value is cut and still counts as
// success: "hello" into a size of 4 gives "hel".
int copyOut(const QString& value, wchar_t* buffer, int size)
{
  if (!buffer || size <= 0)
    return kFailed;
  const std::wstring wide = value.toStdWString();
  const size_t count = std::min(wide.size(), size_t(size - 1));
  wide.copy(buffer, count);
  buffer[count] = L'\0';
  return kDone;
}

// A file's fault: in a message box (answered and logged under a test
// driver), or on the standard error without an application.
void report(const QString& message)
{
  // Stored before the message box opens, so LastLoadError() already answers while the box is up.
  library().lastError = message;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    CKrMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Dialog file error"), message);
  else
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// The four exported variants end here. The out pointer is cleared before the lookups, so an
// unknown file, an unknown name or a missing QApplication leaves it null.
int newDialog(const wchar_t* name, int id, void* callback, bool wide, int x, int y, void** dialog)
{
  if (!dialog)
    return kFailed;
  *dialog = nullptr;
  Library& lib = library();
  const auto file = lib.files.find(id);
  if (file == lib.files.end() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return kFailed;
  const auto found = file->second.dialogs.find(text(name));
  if (found == file->second.dialogs.end())
    return kFailed;
  lib.dialogs.push_back(std::make_unique<Dialog>(found->first, found->second, Callback{callback, wide}));
  // Must come before the start, which reads the position once as it shows the window.
  lib.dialogs.back()->setPosition(x, y);
  *dialog = lib.dialogs.back().get();
  return kDone;
}

int setCallback(void* dialog, const wchar_t* key, void* callback, bool wide)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile)
    return kFailed;
  // A null callback removes the tile's own action, and the dialog's default one applies again.
  tile->action = Callback{callback, wide};
  return kDone;
}

// The lines of a list after an end of its filling.
void applyList(const ListFill& fill)
{
  TileState& tile = *fill.tile;
  QStringList lines = tile.items;
  if (fill.operation == 3)
    lines = fill.lines;
  else if (fill.operation == 2)
    lines += fill.lines;
  else
    for (int k = 0; k < fill.lines.size(); ++k)
      if (fill.index + k < lines.size())
        lines[fill.index + k] = fill.lines[k];
      else
        lines << fill.lines[k];
  // Must be read before the widget is cleared, since clearing drops the selection.
  const QString value = fill.dialog->value(tile);
  tile.items = lines;
  QWidget* widget = tile.widget;
  // Keeps the clearing and refilling from looking like a user's choice to whoever listens to the
  // widget.
  const QSignalBlocker blocker(widget);
  if (auto* list = qobject_cast<QListWidget*>(widget))
  {
    list->clear();
    list->addItems(lines);
  }
  else if (auto* popup = qobject_cast<QComboBox*>(widget))
  {
    popup->clear();
    popup->addItems(lines);
  }
  // A replaced list starts afresh: a popup with lines shows its first, anything else has no
  // selection. The other operations put the earlier selection back by index, even if the line
  // there has changed.
  fill.dialog->setValue(tile, fill.operation == 3 ? (tile.kind() == QLatin1String("popup_list") && !lines.isEmpty()
                                                         ? QStringLiteral("0") : QString())
                                                   : value);
}

// Fails without touching the rectangle when no image is open. Normalizing lets callers pass a
// negative width or height.
bool imageRect(int x, int y, int width, int height, QRect* rect)
{
  ImageFill& fill = library().image;
  if (!fill.tile)
    return false;
  *rect = QRect(x, y, width, height).normalized();
  return true;
}
} // namespace

QDialog* DialogWindow(void* dialog)
{
  Dialog* found = library().find(dialog);
  return found ? found->widget() : nullptr;
}

QString LastLoadError() { return library().lastError; }
} // namespace KrDcl

using namespace KrDcl;

extern "C" {
// The id is set to -1 first, so a failed load never leaves an old one behind. Successful loads
// number from 1, and loading the same file twice gives two separate ids.
int dlg_load_dialog(const wchar_t* fileName, int* id)
{
  if (id)
    *id = -1;
  Library& lib = library();
  Error error;
  std::optional<DialogFile> file = lib.baseReader().ReadFile(text(fileName), &error);
  if (!file)
  {
    report(error.text());
    return kFailed;
  }
  const int next = lib.nextId++;
  lib.files[next] = std::move(*file);
  if (id)
    *id = next;
  return kDone;
}

// Drops only the parsed file. Dialogs already made from it stay in the library.
int dlg_unload_dialog(int id) { return library().files.erase(id) ? kDone : kFailed; }

// The A and W forms differ only in the character width of the packet their callback receives; the
// name is wide in both. The -1, -1 pair leaves the dialog unplaced.
int dlg_new_dialogA(const wchar_t* name, int id, void* callback, void** dialog)
{
  return newDialog(name, id, callback, false, -1, -1, dialog);
}
int dlg_new_dialogW(const wchar_t* name, int id, void* callback, void** dialog)
{
  return newDialog(name, id, callback, true, -1, -1, dialog);
}
int dlg_new_positioned_dialogA(const wchar_t* name, int id, void* callback, int x, int y, void** dialog)
{
  return newDialog(name, id, callback, false, x, y, dialog);
}
int dlg_new_positioned_dialogW(const wchar_t* name, int id, void* callback, int x, int y, void** dialog)
{
  return newDialog(name, id, callback, true, x, y, dialog);
}

// Returns when the dialog has ended, and deletes it: the dialog handle and its tile handles are
// invalid from then on. Callbacks run inside this call and may use the other functions, including
// starting another dialog.
int dlg_start_dialog(void* dialog, int* status)
{
  Dialog* found = library().find(dialog);
  if (!found || found->started())
    return kFailed;
  found->start(status);
  library().forget(found);
  return kDone;
}

// Only ends the run. The dialog object lives on until dlg_start_dialog returns, so a callback can
// still read tiles after this call.
int dlg_done_dialog(void* dialog, int status)
{
  Dialog* found = library().find(dialog);
  if (!found)
    return kFailed;
  found->done(status);
  return kDone;
}

// Also reports where the window stands, read before it closes. The pair can be passed to
// dlg_new_positioned_dialog later; -1, -1 comes back for a dialog neither shown nor placed.
int dlg_done_positioned_dialog(void* dialog, int status, int* x, int* y)
{
  Dialog* found = library().find(dialog);
  if (!found)
    return kFailed;
  const QPoint at = found->position();
  if (x)
    *x = at.x();
  if (y)
    *y = at.y();
  found->done(status);
  return kDone;
}

int dlg_term_dialog()
{
  Library& lib = library();
  // Running dialogs end with -1 and go when their run returns; the others go now.
  std::vector<Dialog*> idle;
  for (const auto& dialog : lib.dialogs)
    if (dialog->started())
      dialog->terminate();
    else
      idle.push_back(dialog.get());
  for (Dialog* dialog : idle)
    lib.forget(dialog);
  return kDone;
}

int dlg_action_tileA(void* dialog, const wchar_t* key, void* callback) { return setCallback(dialog, key, callback, false); }
int dlg_action_tileW(void* dialog, const wchar_t* key, void* callback) { return setCallback(dialog, key, callback, true); }

int dlg_set_tile(void* dialog, const wchar_t* key, const wchar_t* value)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile)
    return kFailed;
  tile->dialog->setValue(*tile, text(value));
  return kDone;
}

// The pointer is stored as given and handed back in each callback packet of the tile. The library
// never frees it.
int dlg_client_data_tileA(void* dialog, const wchar_t* key, void* data) { return dlg_client_data_tileW(dialog, key, data); }
int dlg_client_data_tileW(void* dialog, const wchar_t* key, void* data)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile)
    return kFailed;
  tile->clientData = data;
  return kDone;
}

// Takes the tile handle from a callback packet, where the other tile calls mostly take a dialog
// and a key.
int dlg_get_tile_key(void* tile, wchar_t* buffer, int size)
{
  TileState* found = library().findTile(tile);
  return found ? copyOut(found->key(), buffer, size) : kFailed;
}

int dlg_get_tile(void* dialog, const wchar_t* key, wchar_t* buffer, int size)
{
  TileState* tile = tileOf(dialog, key);
  return tile ? copyOut(tile->dialog->value(*tile), buffer, size) : kFailed;
}

int dlg_get_attr(void* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size)
{
  TileState* tile = tileOf(dialog, key);
  return tile ? dlg_get_attr_string(tile, attribute, buffer, size) : kFailed;
}

// An absent attribute fails, while one present with an empty value succeeds with an empty string.
int dlg_get_attr_string(void* tile, const wchar_t* attribute, wchar_t* buffer, int size)
{
  TileState* found = library().findTile(tile);
  if (!found || !found->tile.has(text(attribute)))
    return kFailed;
  return copyOut(found->tile.attr(text(attribute)), buffer, size);
}

// Opens the single filling for the following dlg_add_list calls. A filling still open is thrown
// away with its lines. The index counts only for operation 1, yet a negative one is refused for
// all three.
int dlg_start_list(void* dialog, const wchar_t* key, int operation, int index)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile || (tile->kind() != QLatin1String("list_box") && tile->kind() != QLatin1String("popup_list")) ||
      operation < 1 || operation > 3 || index < 0)
    return kFailed;
  library().list = ListFill{tile->dialog, tile, operation, index, {}};
  return kDone;
}

int dlg_add_list(const wchar_t* line)
{
  ListFill& fill = library().list;
  if (!fill.tile)
    return kFailed;
  // Only collected here; the widget changes in one go at dlg_end_list.
  fill.lines << text(line);
  return kDone;
}

// Reads the stored lines, so those of a filling not yet ended aren't seen.
int dlg_get_list_string(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile || index < 0 || index >= tile->items.size())
    return kFailed;
  return copyOut(tile->items[index], buffer, size);
}

int dlg_end_list()
{
  // Copied out and reset before it is applied, so the filling is closed whatever follows.
  ListFill fill = library().list;
  library().list = ListFill();
  if (!fill.tile)
    return kFailed;
  applyList(fill);
  return kDone;
}

int dlg_mode_tile(void* dialog, const wchar_t* key, int mode)
{
  TileState* tile = tileOf(dialog, key);
  return tile && tile->dialog->setMode(*tile, mode) ? kDone : kFailed;
}

int dlg_dimensions_tile(void* dialog, const wchar_t* key, int* width, int* height)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile || !tile->widget)
    return kFailed;
  // An image tile reports its pixel image. Others report the larger of hint and actual size per
  // direction: a hint of 80 by 24 and a size of 100 by 20 give 100 by 24.
  const QSize size = tile->image.isNull() ? tile->widget->sizeHint().expandedTo(tile->widget->size()) : tile->image.size();
  if (width)
    *width = size.width();
  if (height)
    *height = size.height();
  return kDone;
}

// Works only for tiles that have an image to draw on. Starting another one replaces the open one,
// but keeps what was already drawn.
int dlg_start_image(void* dialog, const wchar_t* key)
{
  TileState* tile = tileOf(dialog, key);
  if (!tile || tile->image.isNull())
    return kFailed;
  library().image = ImageFill{tile->dialog, tile};
  return kDone;
}

int dlg_vector_image(int x1, int y1, int x2, int y2, int color)
{
  ImageFill& fill = library().image;
  if (!fill.tile)
    return kFailed;
  // Paints into the tile's stored image, not the widget, so this call asks for no repaint;
  // dlg_end_image does that.
  QPainter painter(&fill.tile->image);
  painter.setPen(IndexColor(color, fill.dialog->widget()));
  painter.drawLine(x1, y1, x2, y2);
  return kDone;
}

int dlg_fill_image(int x, int y, int width, int height, int color)
{
  QRect rect;
  if (!imageRect(x, y, width, height, &rect))
    return kFailed;
  ImageFill& fill = library().image;
  QPainter painter(&fill.tile->image);
  painter.fillRect(rect, IndexColor(color, fill.dialog->widget()));
  return kDone;
}

// Fails both when no image is open and when DrawSlide reports failure.
int dlg_slide_image(int x, int y, int width, int height, const wchar_t* slideName)
{
  QRect rect;
  if (!imageRect(x, y, width, height, &rect))
    return kFailed;
  return DrawSlide(library().image.tile->image, rect, text(slideName)) ? kDone : kFailed;
}

int dlg_end_image()
{
  ImageFill fill = library().image;
  library().image = ImageFill();
  if (!fill.tile)
    return kFailed;
  // Schedules the repaint that brings the finished drawing to the screen.
  if (fill.tile->widget)
    fill.tile->widget->update();
  return kDone;
}
}

// A dialog made from its resolved tiles: the Qt widgets, the state of each
// tile (value, list, image, action, client data) and its run.
#pragma once

#include "krdcl/DclTile.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;

namespace KrDcl
{
class Dialog;

// A callback of the library's callers: a function of a packet, called with
// the 8-bit or the wide packet.
struct Callback
{
  void* function = nullptr;
  bool wide = true;
};

struct TileState
{
  Dialog* dialog = nullptr;
  Tile tile; // its attributes as written (children left out)
  QPointer<QWidget> widget;
  QPointer<QLabel> label; // the label beside an edit box, list or popup
  Callback action;
  void* clientData = nullptr;
  QStringList items;            // a list box's or popup list's lines
  QPixmap image;                // an image's picture
  TileState* cluster = nullptr; // the radio row or column of a radio button
  QString value;                // the value of a tile without a widget value
  bool enabled = true;
  bool highlighted = false;     // an image button flipped by mode 4

  const QString& kind() const { return tile.kind; }
  QString key() const { return tile.key(); }
};

class Dialog
{
public:
  Dialog(const QString& name, const Tile& tile, Callback defaultAction);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  const QString& name() const { return m_name; }
  QDialog* widget() const { return m_widget.get(); }
  TileState* tile(const QString& key) const;
  bool owns(const TileState* tile) const;
  const std::vector<std::unique_ptr<TileState>>& tiles() const { return m_tiles; }
  TileState* addTile(const Tile& tile);

  QString value(const TileState& tile) const;
  // Sets the value as the program does (no callback runs).
  void setValue(TileState& tile, const QString& value);
  // 0 enable, 1 disable, 2 focus, 3 select the edit text, 4 flip an image; false for other modes.
  bool setMode(TileState& tile, int mode);
  // Calls the tile's callback (else the dialog's; an "accept" or "cancel"
  // tile with neither ends the dialog with 1 or 0).
  void activate(TileState& tile, int reason, int x = -1, int y = -1);
  // Esc or the window's close: the cancel tile's action, else an end with 0.
  void cancel();

  void setPosition(int x, int y);
  QPoint position() const;
  // Runs the dialog until it ends; false when it was started before.
  bool start(int* status);
  void done(int status);
  void terminate() { done(-1); }
  bool started() const { return m_started; }
  bool running() const { return m_started && !m_ended; }
  bool ended() const { return m_ended; }

  // The tile the test driver and Enter press: the default one.
  TileState* defaultTile() const;
  TileState* cancelTile() const;

private:
  void answerByItself();
  void tellShown() const;

  QString m_name;
  std::unique_ptr<QDialog> m_widget;
  std::vector<std::unique_ptr<TileState>> m_tiles;
  Callback m_default;
  bool m_started = false;
  bool m_ended = false;
  bool m_shown = false;
  int m_status = 0;
  bool m_positioned = false;
  QPoint m_position;
};

// Makes the dialog's widgets from its tiles (DclBuilder.cpp).
void BuildWidgets(Dialog& dialog, const Tile& tile);
// Draws the slide file into the rectangle of the picture; false when the
// file cannot be read as a slide (DclSlide.cpp).
bool DrawSlide(QPixmap& picture, const QRect& rect, const QString& fileName);
// The colour of a colour index of the dialog language (the drawing colours,
// and the negative indices of the dialog's own colours).
QColor IndexColor(int index, const QWidget* widget);

// Whether dialogs answer by themselves: under a test driver (message boxes
// in test mode), or with no screen a person could use.
bool AnswersByItself();
// Told of every dialog answered by itself: "NAME\tTITLE\tKEY\tSTATUS".
void SetAnswerObserver(std::function<void(const QString&)> observer);
void TellAnswer(const QString& line);
// Told, a moment after a dialog shows, of each of its tiles with a key:
// "NAME\tKEY\tX Y WIDTH HEIGHT" on the screen.
void SetShownObserver(std::function<void(const QString&)> observer);
} // namespace KrDcl

// A dialog's run and the values of its tiles.
#include "krdcl/DclDialog.h"

#include <kernel/KrDialogCallback.h>
#include <kernel/KrMessageBox.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace KrDcl
{
namespace
{
// The function-local static is built on first use, so an observer can be set at any point,
// start-up included. It is empty until someone sets it.
std::function<void(const QString&)>& answerObserver()
{
  static std::function<void(const QString&)> observer;
  return observer;
}

std::function<void(const QString&)>& shownObserver()
{
  static std::function<void(const QString&)> observer;
  return observer;
}

// The window of a dialog: Esc and the close box go to the dialog's cancel.
class Window : public QDialog
{
public:
  // The dialog owns its window through m_widget, so the reference held here stays valid for the
  // window's whole life.
  explicit Window(Dialog& dialog) : QDialog(nullptr), m_dialog(dialog) {}
  // QDialog::reject is deliberately not called: the window stays open unless the dialog's cancel
  // ends in done().
  void reject() override { m_dialog.cancel(); }

private:
  Dialog& m_dialog;
};

bool is(const TileState& tile, const char* kind) { return tile.kind() == QLatin1String(kind); }
// The match also covers radio_button itself, so callers test for that kind before they ask this.
bool isCluster(const TileState& tile) { return tile.kind().contains(QLatin1String("radio_")); }

// Casts the stored pointer to the signature its wide flag names. A wrong flag would make the
// callee read the value string in the wrong character width.
void callBack(const Callback& callback, const dcl_callback_packetW& packet)
{
  if (callback.wide)
  {
    reinterpret_cast<void (*)(dcl_callback_packetW*)>(callback.function)(const_cast<dcl_callback_packetW*>(&packet));
    return;
  }
  // The 8-bit copy lives only until this function returns, so a narrow callback must copy the
  // value if it wants to keep it. Characters that the local encoding lacks are lost here.
  const QByteArray value = QString::fromWCharArray(packet.value).toLocal8Bit();
  dcl_callback_packetA narrow{packet.dialog, packet.tile, value.constData(), packet.client_data,
                              packet.reason,  packet.x,    packet.y};
  reinterpret_cast<void (*)(dcl_callback_packetA*)>(callback.function)(&narrow);
}
} // namespace

// When true, start() presses the default tile through answerByItself() instead of waiting in a
// modal loop for a user.
bool AnswersByItself()
{
  return CKrMessageBox::isTestMode() || QGuiApplication::platformName() == QLatin1String("offscreen") ||
         QGuiApplication::platformName() == QLatin1String("minimal");
}

void SetAnswerObserver(std::function<void(const QString&)> observer) { answerObserver() = std::move(observer); }

void TellAnswer(const QString& line)
{
  if (answerObserver())
    answerObserver()(line);
}

void SetShownObserver(std::function<void(const QString&)> observer) { shownObserver() = std::move(observer); }

// Sends one line for each visible tile with a key: dialog name, key, then screen position and
// size, as in "main", "accept", "100 200 80 24", with tabs between the three parts.
void Dialog::tellShown() const
{
  if (!shownObserver())
    return;
  for (const auto& tile : m_tiles)
    if (QWidget* widget = tile->widget; widget && !tile->key().isEmpty() && widget->isVisible())
    {
      const QPoint at = widget->mapToGlobal(QPoint(0, 0));
      shownObserver()(QStringLiteral("%1\t%2\t%3 %4 %5 %6")
                          .arg(m_name, tile->key())
                          .arg(at.x())
                          .arg(at.y())
                          .arg(widget->width())
                          .arg(widget->height()));
    }
}

Dialog::Dialog(const QString& name, const Tile& tile, Callback defaultAction)
    : m_name(name), m_widget(std::make_unique<Window>(*this)), m_default(defaultAction)
{
  m_widget->setObjectName(QStringLiteral("dcl_") + name);
  // Runs last because it works on this dialog, whose window must already exist.
  BuildWidgets(*this, tile);
}

Dialog::~Dialog()
{
  // The widgets go before the tiles that name them.
  m_widget.reset();
}

// Copies kind, name, attributes and position from the parsed tile into a new state. Each state
// sits in its own heap block, so the returned pointer stays good while m_tiles grows; callbacks
// receive it as their tile handle.
TileState* Dialog::addTile(const Tile& tile)
{
  auto state = std::make_unique<TileState>();
  state->dialog = this;
  state->tile.kind = tile.kind;
  state->tile.name = tile.name;
  state->tile.attributes = tile.attributes;
  state->tile.pos = tile.pos;
  state->enabled = tile.flag(QStringLiteral("is_enabled"), true);
  m_tiles.push_back(std::move(state));
  return m_tiles.back().get();
}

// With duplicate keys the tile added first wins. An empty key finds nothing, so tiles without a
// key can't be reached this way.
TileState* Dialog::tile(const QString& key) const
{
  if (key.isEmpty())
    return nullptr;
  for (const auto& state : m_tiles)
    if (state->key() == key)
      return state.get();
  return nullptr;
}

// Compares addresses only and never reads through the pointer, so it can be asked about a handle
// whose tile is already gone.
bool Dialog::owns(const TileState* tile) const
{
  for (const auto& state : m_tiles)
    if (state.get() == tile)
      return true;
  return false;
}

// Reads the live widget first and falls back to the last value set. The order of the tests
// matters, since a radio button also passes the cluster test further down.
QString Dialog::value(const TileState& tile) const
{
  QWidget* widget = tile.widget;
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    return edit->text();
  if (is(tile, "toggle") || is(tile, "radio_button"))
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (auto* list = qobject_cast<QListWidget*>(widget))
  {
    // Selected rows are given as indexes with spaces between them: rows 0 and 2 selected read as
    // "0 2", no selection as an empty string.
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->isSelected())
        rows << QString::number(row);
    return rows.join(QLatin1Char(' '));
  }
  if (auto* popup = qobject_cast<QComboBox*>(widget))
    return popup->currentIndex() < 0 ? QString() : QString::number(popup->currentIndex());
  if (auto* slider = qobject_cast<QSlider*>(widget))
    return QString::number(slider->value());
  // A cluster's value is the key of its checked button. With none checked, the code falls through
  // to the stored value at the end.
  if (isCluster(tile))
    for (const auto& state : m_tiles)
      if (state->cluster == &tile && value(*state) == QLatin1String("1"))
        return state->key();
  if (auto* label = qobject_cast<QLabel*>(widget); label && (is(tile, "text") || is(tile, "text_part")))
    return label->text();
  return tile.value;
}

// Sets a tile from code without telling its listeners: the blocker mutes the widget's signals, so
// this can't set off the tile's action through them. It accepts a null widget too, in which case
// only the stored value changes.
void Dialog::setValue(TileState& tile, const QString& value)
{
  QWidget* widget = tile.widget;
  const QSignalBlocker blocker(widget);
  tile.value = value;
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setText(value.left(edit->maxLength()));
  else if (is(tile, "toggle") || is(tile, "radio_button"))
  {
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
    {
      // An exclusive group keeps its checked button: it lets go for a "0".
      QButtonGroup* group = button->group();
      if (group)
        group->setExclusive(false);
      button->setChecked(value.trimmed() == QLatin1String("1"));
      if (group)
        group->setExclusive(true);
    }
  }
  else if (auto* list = qobject_cast<QListWidget*>(widget))
  {
    list->clearSelection();
    // toInt gives 0 for text that is no number, so row 0 is taken only for a literal "0". For
    // example "0 x 2" picks rows 0 and 2, and indexes past the end are skipped.
    for (const QString& part : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (QListWidgetItem* item = list->item(part.toInt()); item && (part.toInt() > 0 || part == QLatin1String("0")))
      {
        item->setSelected(true);
        // Moves the current row along without touching the selection just made.
        list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
      }
  }
  else if (auto* popup = qobject_cast<QComboBox*>(widget))
    popup->setCurrentIndex(value.isEmpty() ? -1 : std::max(-1, std::min(value.toInt(), popup->count() - 1)));
  else if (auto* slider = qobject_cast<QSlider*>(widget))
    slider->setValue(value.toInt());
  else if (isCluster(tile))
  {
    // Calls itself for each member button: the one whose key equals the value gets "1", the rest
    // "0". A key that matches no member clears them all.
    for (const auto& state : m_tiles)
      if (state->cluster == &tile)
        setValue(*state, state->key() == value ? QStringLiteral("1") : QStringLiteral("0"));
  }
  else if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(value);
}

// Modes: 0 enables, 1 disables, 2 gives focus, 3 selects an edit's text, 4 flips the highlight. A
// known mode succeeds even where the widget can't act on it; other numbers return false.
bool Dialog::setMode(TileState& tile, int mode)
{
  QWidget* widget = tile.widget;
  switch (mode)
  {
  case 0:
  case 1:
    // Kept in the state as well as in the widget, because cancel() checks it to decide whether the
    // cancel tile may be pressed.
    tile.enabled = mode == 0;
    if (widget)
      widget->setEnabled(tile.enabled);
    if (tile.label)
      tile.label->setEnabled(tile.enabled);
    return true;
  case 2:
    if (widget)
      widget->setFocus(Qt::OtherFocusReason);
    return true;
  case 3:
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      edit->selectAll();
    return true;
  case 4:
    tile.highlighted = !tile.highlighted;
    if (widget)
      widget->update();
    return true;
  default: return false;
  }
}

// Runs the tile's own action, or else the dialog's default one. With neither, only the keys
// "accept" and "cancel" do anything, ending the dialog with 1 or 0.
void Dialog::activate(TileState& tile, int reason, int x, int y)
{
  const Callback& callback = tile.action.function ? tile.action : m_default;
  if (!callback.function)
  {
    if (tile.key() == QLatin1String("accept"))
      done(1);
    else if (tile.key() == QLatin1String("cancel"))
      done(0);
    return;
  }
  // This local holds the text that packet.value points to, so the pointer is good only during the
  // callback.
  const std::wstring value = this->value(tile).toStdWString();
  const dcl_callback_packetW packet{this, &tile, value.c_str(), tile.clientData, reason, long(x), long(y)};
  callBack(callback, packet);
}

// Takes the same path as a press of the cancel tile, so an action there may keep the dialog open.
// Without such a tile, or with it disabled, the dialog ends with 0.
void Dialog::cancel()
{
  if (TileState* tile = cancelTile(); tile && tile->enabled)
    activate(*tile, kDclReasonSelected);
  else
    done(0);
}

TileState* Dialog::defaultTile() const
{
  for (const auto& state : m_tiles)
    if (state->tile.flag(QStringLiteral("is_default")))
      return state.get();
  return tile(QStringLiteral("accept"));
}

TileState* Dialog::cancelTile() const
{
  for (const auto& state : m_tiles)
    if (state->tile.flag(QStringLiteral("is_cancel")))
      return state.get();
  return tile(QStringLiteral("cancel"));
}

void Dialog::setPosition(int x, int y)
{
  // Only the pair -1, -1 means "not placed"; -1, 40 is a real position.
  m_positioned = !(x == -1 && y == -1);
  m_position = QPoint(x, y);
}

QPoint Dialog::position() const { return m_shown ? m_widget->pos() : m_positioned ? m_position : QPoint(-1, -1); }

// The first call wins and later ones are ignored. Called before the run, it just records the
// status, and start() then returns it without showing the window.
void Dialog::done(int status)
{
  if (m_ended)
    return;
  m_status = status;
  m_ended = true;
  // Leaves the loop in start(). QDialog::done doesn't go through reject(), so the cancel action
  // isn't run again.
  if (m_shown && m_widget->isVisible())
    m_widget->done(status);
}

// Under a test driver: the default tile is pressed, and a dialog that its
// action does not end is ended as cancelled.
void Dialog::answerByItself()
{
  // The pointer stays usable after the action has run, because ending a dialog doesn't delete its
  // tiles.
  TileState* pressed = defaultTile();
  if (pressed)
    activate(*pressed, kDclReasonSelected);
  if (!m_ended)
    done(0);
  TellAnswer(QStringLiteral("%1\t%2\t%3\t%4")
                 .arg(m_name, m_widget->windowTitle(), pressed ? pressed->key() : QString())
                 .arg(m_status));
}

// Blocks until the dialog ends, then hands out the status. Returns false only for a second start;
// the flag is set before anything else, so a callback can't start the same dialog again.
bool Dialog::start(int* status)
{
  if (m_started)
    return false;
  m_started = true;
  if (!m_ended && AnswersByItself())
    answerByItself();
  if (!m_ended)
  {
    m_widget->adjustSize();
    if (m_positioned)
      m_widget->move(m_position);
    m_shown = true;
    // The dialog takes the keyboard as it shows.
    QTimer::singleShot(0, m_widget.get(), [this]() {
      m_widget->raise();
      m_widget->activateWindow();
    });
    QTimer::singleShot(300, m_widget.get(), [this]() { tellShown(); });
    m_widget->exec();
    // Ended from outside (the application quits all its loops): as by a term.
    if (!m_ended)
    {
      m_status = -1;
      m_ended = true;
    }
    m_shown = false;
    // Saved so that position() still answers after the window has closed.
    m_position = m_widget->pos();
    m_positioned = true;
  }
  if (status)
    *status = m_status;
  return true;
}
} // namespace KrDcl

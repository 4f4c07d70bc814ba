// The widgets of a dialog's tiles. Sizes are in character units of the
// dialog's font: widths in average character widths, heights in lines.
#include "krdcl/DclDialog.h"

#include <kernel/KrDialogCallback.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace KrDcl
{
namespace
{
// An edit box: Enter ends the edit (its action with reason 1) and goes on
// to the dialog, which presses its default button, unless that action
// ended the dialog.
class EditLine : public QLineEdit
{
public:
  explicit EditLine(const Dialog& dialog) : QLineEdit(nullptr), m_dialog(dialog) {}
  // True only while the base class handles Enter, so the editingFinished handler in makeEditBox
  // can tell Enter from a loss of focus.
  bool returned = false;

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QLineEdit emits editingFinished from inside its own keyPressEvent, so the flag must be set
    // before that call. Cleared afterwards, it lets a later focus loss report its own reason.
    returned = enter;
    QLineEdit::keyPressEvent(event);
    returned = false;
    // By now the edit's action has run. Accepting the key stops it from reaching the dialog, which
    // would otherwise press its default button after its end.
    if (enter && m_dialog.ended())
      event->accept();
  }

private:
  const Dialog& m_dialog;
};

// An image or image button: paints the tile's picture, and a button reports
// where it was picked.
class ImageTile : public QWidget
{
public:
  ImageTile(TileState& tile, bool button, QWidget* parent) : QWidget(parent), m_tile(tile), m_button(button)
  {
    if (button)
      setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_tile.image);
    // The frame is painted over the picture and not into it, so the pixmap keeps what was drawn
    // there. The 2 pixel pen is centred on the rectangle's edge, hence the inset of 1 that keeps
    // the line inside the widget.
    if (m_tile.highlighted || (m_button && hasFocus()))
    {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
  }
  void mousePressEvent(QMouseEvent* event) override
  {
    // The widget has the picture's size and paints it from its corner, so the event's position is
    // also the pixel of the picture.
    if (m_button && m_tile.enabled && event->button() == Qt::LeftButton)
      m_tile.dialog->activate(m_tile, kDclReasonSelected, event->pos().x(), event->pos().y());
  }
  // Qt sends a press before the double click, so the action runs with the selected reason first
  // and then with this one. The base class would treat the second click as another press.
  void mouseDoubleClickEvent(QMouseEvent* event) override
  {
    if (m_button && m_tile.enabled)
      m_tile.dialog->activate(m_tile, kDclReasonDoubleClicked, event->pos().x(), event->pos().y());
  }

private:
  TileState& m_tile;
  bool m_button;
};

// Marks the first match of a one-character mnemonic, in any case: label "Save" with mnemonic "V"
// gives "Sa&ve". A label that already has an "&", or lacks the character, is returned as it is.
QString withMnemonic(const Tile& tile)
{
  QString label = tile.attr(QStringLiteral("label"));
  const QString mnemonic = tile.attr(QStringLiteral("mnemonic"));
  if (mnemonic.size() == 1 && !label.contains(QLatin1Char('&')))
  {
    const int at = label.indexOf(mnemonic, 0, Qt::CaseInsensitive);
    if (at >= 0)
      label.insert(at, QLatin1Char('&'));
  }
  return label;
}

// Walks the tile tree depth first: add makes a tile's state and widget and places it in the
// parent's layout, make picks the maker for its kind, and makeContainer comes back to addChildren
// for the tiles inside. The cluster handed down is the radio row or column directly around the
// children, or null.
class Builder
{
public:
  Builder(Dialog& dialog) : m_dialog(dialog), m_metrics(dialog.widget()->font()) {}
  void addChildren(const Tile& tile, QBoxLayout* layout, TileState* cluster);

private:
  // Counts may be fractions; the 0.5 rounds to the nearest pixel. With an average width of 7, 10.5
  // characters are 73.5 pixels and give 74.
  int columns(double count) const { return int(count * m_metrics.averageCharWidth() + 0.5); }
  int lines(double count) const { return int(count * m_metrics.height() + 0.5); }
  void add(const Tile& tile, QBoxLayout* layout, TileState* cluster);
  QWidget* make(TileState& state, const Tile& tile, TileState* cluster);
  QWidget* makeContainer(TileState& state, const Tile& tile);
  QWidget* makeButton(TileState& state, const Tile& tile, TileState* cluster);
  QWidget* makeEditBox(TileState& state, const Tile& tile);
  QWidget* makeList(TileState& state, const Tile& tile);
  QWidget* makePopup(TileState& state, const Tile& tile);
  QWidget* makeSlider(TileState& state, const Tile& tile);
  QWidget* makeImage(TileState& state, const Tile& tile, bool button);
  QWidget* makeSpacer(const Tile& tile);
  // Returns what goes into the layout: the field itself when there is no label, else a new box
  // holding both. The caller must already have put the field in state.widget.
  QWidget* labelled(TileState& state, const Tile& tile, QWidget* field, bool above);
  void size(QWidget* widget, const Tile& tile);

  Dialog& m_dialog;
  QFontMetrics m_metrics;
};

void Builder::addChildren(const Tile& tile, QBoxLayout* layout, TileState* cluster)
{
  for (const Tile& child : tile.children)
    add(child, layout, cluster);
}

void Builder::add(const Tile& tile, QBoxLayout* layout, TileState* cluster)
{
  // A tile of this kind gets neither a state nor a widget.
  if (tile.kind == QLatin1String("tile"))
    return;
  // The dialog holds its states by unique_ptr, so this reference stays good while later tiles are
  // added. The signal handlers and ImageTile depend on that.
  TileState& state = *m_dialog.addTile(tile);
  QWidget* widget = make(state, tile, cluster);
  // Texts and spacers leave the widget unset and get it here. For a labelled field the returned
  // widget is the surrounding box, which must not replace the field its maker stored.
  if (!state.widget)
    state.widget = widget;
  // Size and enabling go to the outer widget, so a width covers label and field together, and
  // disabling reaches both.
  size(widget, tile);
  widget->setEnabled(state.enabled);
  // The key names the field itself (an edit box's line, not its label's row).
  if (!tile.key().isEmpty())
    state.widget->setObjectName(tile.key());
  const QString align = tile.attr(QStringLiteral("alignment"));
  const bool across = layout->direction() == QBoxLayout::LeftToRight;
  Qt::Alignment alignment;
  if (align == QLatin1String("left") || align == QLatin1String("right") || align == QLatin1String("centered"))
    alignment = align == QLatin1String("left") ? Qt::AlignLeft : align == QLatin1String("right") ? Qt::AlignRight : Qt::AlignHCenter;
  // "centered" depends on the parent's direction: the test above has already chosen AlignHCenter,
  // which stands in a column, while in a row this one replaces it with AlignVCenter. Without an
  // alignment the widget fills its cell.
  if (align == QLatin1String("top") || align == QLatin1String("bottom") || (align == QLatin1String("centered") && across))
    alignment = align == QLatin1String("top") ? Qt::AlignTop : align == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignVCenter;
  // The makers create widgets without a parent; adding one to the layout gives it to the widget
  // that carries the layout, which then deletes it.
  layout->addWidget(widget, 0, alignment);
}

QWidget* Builder::make(TileState& state, const Tile& tile, TileState* cluster)
{
  const QString& kind = tile.kind;
  if (kind == QLatin1String("button") || kind == QLatin1String("toggle") || kind == QLatin1String("radio_button"))
    return makeButton(state, tile, cluster);
  if (kind == QLatin1String("edit_box"))
    return makeEditBox(state, tile);
  if (kind == QLatin1String("list_box"))
    return makeList(state, tile);
  if (kind == QLatin1String("popup_list"))
    return makePopup(state, tile);
  if (kind == QLatin1String("slider"))
    return makeSlider(state, tile);
  if (kind == QLatin1String("image") || kind == QLatin1String("image_button"))
    return makeImage(state, tile, kind == QLatin1String("image_button"));
  if (kind == QLatin1String("spacer"))
    return makeSpacer(tile);
  if (kind == QLatin1String("text") || kind == QLatin1String("text_part"))
  {
    // A value wins over the label, even when it is empty.
    auto* label = new QLabel(tile.has(QStringLiteral("value")) ? tile.attr(QStringLiteral("value"))
                                                                : tile.attr(QStringLiteral("label")));
    QFont font = label->font();
    font.setBold(tile.flag(QStringLiteral("is_bold")));
    label->setFont(font);
    return label;
  }
  // Every kind not matched above is treated as a container.
  return makeContainer(state, tile);
}

QWidget* Builder::makeContainer(TileState& state, const Tile& tile)
{
  const QString& kind = tile.kind;
  // The layout follows from the parts of the kind's name: boxed_radio_row would run left to right,
  // get a titled frame and act as a cluster.
  const bool across = kind.endsWith(QLatin1String("row")) || kind == QLatin1String("concatenation");
  QWidget* box = kind.startsWith(QLatin1String("boxed_")) ? new QGroupBox(tile.attr(QStringLiteral("label")))
                                                          : new QWidget;
  // Must be set before the children are made, since makeButton finds the button group through the
  // cluster's widget.
  state.widget = box;
  auto* layout = new QBoxLayout(across ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box);
  if (!kind.startsWith(QLatin1String("boxed_")))
    layout->setContentsMargins(0, 0, 0, 0);
  if (kind == QLatin1String("concatenation") || kind == QLatin1String("paragraph"))
    layout->setSpacing(0);
  // A radio_button would match too, but make has sent it to makeButton before. A plain container
  // inside a cluster passes null on, so just the cluster's direct radio buttons join its group.
  TileState* cluster = kind.contains(QLatin1String("radio_")) ? &state : nullptr;
  if (cluster)
  {
    // The group is a child of the box and goes with it. The property is how makeButton reaches it.
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    box->setProperty("dclGroup", QVariant::fromValue<QObject*>(group));
  }
  addChildren(tile, layout, cluster);
  // Set last: the buttons exist by now and have applied their own values, so the cluster's value
  // comes after theirs.
  if (cluster && tile.has(QStringLiteral("value")))
    m_dialog.setValue(state, tile.attr(QStringLiteral("value")));
  return box;
}

QWidget* Builder::makeButton(TileState& state, const Tile& tile, TileState* cluster)
{
  QAbstractButton* button = nullptr;
  if (tile.kind == QLatin1String("button"))
  {
    auto* push = new QPushButton(withMnemonic(tile));
    // In a QDialog push buttons are auto-default, and the focused one would take Enter. Turning
    // that off leaves Enter to the button with is_default.
    push->setAutoDefault(false);
    push->setDefault(tile.flag(QStringLiteral("is_default")));
    button = push;
  }
  else if (tile.kind == QLatin1String("toggle"))
    button = new QCheckBox(withMnemonic(tile));
  else
  {
    button = new QRadioButton(withMnemonic(tile));
    state.cluster = cluster;
    if (cluster && cluster->widget)
      if (auto* group = qobject_cast<QButtonGroup*>(cluster->widget->property("dclGroup").value<QObject*>()))
        group->addButton(button);
  }
  state.widget = button;
  // A push button has no value. Toggles and radio buttons without one start at "0".
  if (tile.kind != QLatin1String("button"))
    m_dialog.setValue(state, tile.attr(QStringLiteral("value"), QStringLiteral("0")));
  Dialog* dialog = &m_dialog;
  TileState* tileState = &state;
  // The handler listens to clicked, which Qt emits for a user's click but not when the program
  // changes the checked state.
  QObject::connect(button, &QAbstractButton::clicked, button, [dialog, tileState]() {
    dialog->activate(*tileState, kDclReasonSelected);
    TileState* owner = tileState->cluster;
    // The cluster's action follows the button's own, unless that one ended the dialog. A cluster
    // with neither a callback nor an action attribute is skipped, as activate would fall back to
    // the dialog's callback and run it a second time for one click.
    if (owner && !dialog->ended() && (owner->action.function || owner->tile.has(QStringLiteral("action"))))
      dialog->activate(*owner, kDclReasonSelected);
  });
  return button;
}

QWidget* Builder::labelled(TileState& state, const Tile& tile, QWidget* field, bool above)
{
  const QString text = withMnemonic(tile);
  if (text.isEmpty())
    return field;
  auto* box = new QWidget;
  auto* layout = new QBoxLayout(above ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(text);
  // With the buddy set, the label's mnemonic moves the focus to the field.
  label->setBuddy(field);
  state.label = label;
  layout->addWidget(label);
  // The stretch of 1 gives spare room to the field, while the label has none.
  layout->addWidget(field, 1);
  return box;
}

QWidget* Builder::makeEditBox(TileState& state, const Tile& tile)
{
  auto* edit = new EditLine(m_dialog);
  // The limit is kept within 1 to 256: 0 becomes 1, 1000 becomes 256, and a missing one is 132.
  edit->setMaxLength(std::max(1, std::min(int(tile.number(QStringLiteral("edit_limit"), 132)), 256)));
  if (const double width = tile.number(QStringLiteral("edit_width"), 0); width > 0)
    edit->setMinimumWidth(columns(width + 1));
  // The attribute's presence is enough; its character is not used, and Qt shows its own mask.
  if (tile.has(QStringLiteral("password_char")))
    edit->setEchoMode(QLineEdit::Password);
  state.widget = edit;
  m_dialog.setValue(state, tile.attr(QStringLiteral("value")));
  Dialog* dialog = &m_dialog;
  TileState* tileState = &state;
  // Qt emits this signal both for Enter and when the focus leaves; the flag of EditLine tells
  // which it was.
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [dialog, tileState, edit]() {
    dialog->activate(*tileState, edit->returned ? kDclReasonSelected : kDclReasonLostFocus);
  });
  return labelled(state, tile, edit, false);
}

QWidget* Builder::makeList(TileState& state, const Tile& tile)
{
  auto* list = new QListWidget;
  list->setSelectionMode(tile.flag(QStringLiteral("multiple_select")) ? QAbstractItemView::MultiSelection
                                                                      : QAbstractItemView::SingleSelection);
  // Empty lines are dropped and do not count in the indices: "a\n\nb" gives a as 0 and b as 1.
  state.items = tile.attr(QStringLiteral("list")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  list->addItems(state.items);
  // The height applies to the list alone, with any label on top of it. That is why size passes
  // over the height of a list_box.
  list->setMinimumHeight(lines(tile.number(QStringLiteral("height"), 10)));
  state.widget = list;
  // The value goes in before the signals are connected, because itemSelectionChanged also fires
  // for selections made by the program and would run the action while the dialog is being built.
  m_dialog.setValue(state, tile.attr(QStringLiteral("value")));
  Dialog* dialog = &m_dialog;
  TileState* tileState = &state;
  QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                   [dialog, tileState]() { dialog->activate(*tileState, kDclReasonSelected); });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [dialog, tileState]() { dialog->activate(*tileState, kDclReasonDoubleClicked); });
  return labelled(state, tile, list, true);
}

QWidget* Builder::makePopup(TileState& state, const Tile& tile)
{
  auto* popup = new QComboBox;
  state.items = tile.attr(QStringLiteral("list")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  popup->addItems(state.items);
  if (const double width = tile.number(QStringLiteral("edit_width"), 0); width > 0)
    popup->setMinimumWidth(columns(width + 3));
  state.widget = popup;
  // Without a value the first line is chosen, or nothing when the list is empty.
  m_dialog.setValue(state, tile.attr(QStringLiteral("value"), state.items.isEmpty() ? QString() : QStringLiteral("0")));
  Dialog* dialog = &m_dialog;
  TileState* tileState = &state;
  // activated reports a user's choice, even of the line already shown, and stays silent when the
  // program changes the index.
  QObject::connect(popup, QOverload<int>::of(&QComboBox::activated), popup,
                   [dialog, tileState]() { dialog->activate(*tileState, kDclReasonSelected); });
  return labelled(state, tile, popup, false);
}

QWidget* Builder::makeSlider(TileState& state, const Tile& tile)
{
  const bool vertical = tile.attr(QStringLiteral("layout")) == QLatin1String("vertical");
  auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal);
  // The range comes before the value, since a QSlider forces its value into the range it has at
  // that moment.
  slider->setRange(int(tile.number(QStringLiteral("min_value"), 0)), int(tile.number(QStringLiteral("max_value"), 10000)));
  slider->setSingleStep(int(tile.number(QStringLiteral("small_increment"), 1)));
  slider->setPageStep(int(tile.number(QStringLiteral("big_increment"), 1000)));
  state.widget = slider;
  m_dialog.setValue(state, tile.attr(QStringLiteral("value"), QString::number(slider->minimum())));
  Dialog* dialog = &m_dialog;
  TileState* tileState = &state;
  // valueChanged fires for the program's changes too, so it is connected after the first value is
  // set. While the handle is held the reason is dragged; keys and clicks on the groove give
  // selected.
  QObject::connect(slider, &QSlider::valueChanged, slider, [dialog, tileState, slider]() {
    dialog->activate(*tileState, slider->isSliderDown() ? kDclReasonDragged : kDclReasonSelected);
  });
  // Letting go of the handle reports the lost-focus reason, which marks the end of a drag.
  QObject::connect(slider, &QSlider::sliderReleased, slider,
                   [dialog, tileState]() { dialog->activate(*tileState, kDclReasonLostFocus); });
  return slider;
}

QWidget* Builder::makeImage(TileState& state, const Tile& tile, bool button)
{
  auto* image = new ImageTile(state, button, nullptr);
  int width = columns(tile.number(QStringLiteral("width"), 10));
  int height = lines(tile.number(QStringLiteral("height"), 0));
  const double aspect = tile.number(QStringLiteral("aspect_ratio"), 0);
  // A missing or zero height comes from the width: 140 pixels at aspect 2 give 70, and without an
  // aspect it is three lines. With a height but no width, the aspect sets the width: 64 pixels at
  // aspect 2 give 128. When both are given the aspect is ignored.
  if (height <= 0)
    height = aspect > 0 ? int(width / aspect) : lines(3);
  else if (!tile.has(QStringLiteral("width")) && aspect > 0)
    width = int(height * aspect);
  // The lower bound avoids a null pixmap, which a size of 0 would give; the upper one limits the
  // memory a file can ask for.
  width = std::max(1, std::min(width, 4000));
  height = std::max(1, std::min(height, 4000));
  image->setFixedSize(width, height);
  state.image = QPixmap(width, height);
  // A new QPixmap has undefined content, so it is filled before anything paints it.
  state.image.fill(IndexColor(int(tile.number(QStringLiteral("color"), 0)), m_dialog.widget()));
  state.widget = image;
  return image;
}

QWidget* Builder::makeSpacer(const Tile& tile)
{
  auto* spacer = new QWidget;
  spacer->setMinimumSize(columns(tile.number(QStringLiteral("width"), 0)), lines(tile.number(QStringLiteral("height"), 0)));
  return spacer;
}

void Builder::size(QWidget* widget, const Tile& tile)
{
  // Images and spacers were sized by their makers.
  if (tile.kind == QLatin1String("image") || tile.kind == QLatin1String("image_button") ||
      tile.kind == QLatin1String("spacer"))
    return;
  if (const double width = tile.number(QStringLiteral("width"), 0); width > 0)
    widget->setMinimumWidth(std::min(columns(width), 4000));
  if (const double height = tile.number(QStringLiteral("height"), 0); height > 0 && tile.kind != QLatin1String("list_box"))
    widget->setMinimumHeight(std::min(lines(height), 4000));
  // Width and height set just a minimum, so the layout may still stretch the widget. The fixed
  // flags stop that, one direction at a time.
  QSizePolicy policy = widget->sizePolicy();
  if (tile.flag(QStringLiteral("fixed_width")))
    policy.setHorizontalPolicy(QSizePolicy::Fixed);
  if (tile.flag(QStringLiteral("fixed_height")))
    policy.setVerticalPolicy(QSizePolicy::Fixed);
  widget->setSizePolicy(policy);
}
} // namespace

void BuildWidgets(Dialog& dialog, const Tile& tile)
{
  QDialog* window = dialog.widget();
  window->setWindowTitle(tile.attr(QStringLiteral("label")));
  // The dialog's own tile gets the first state, with the window as its widget. It does not pass
  // through add, so size is not applied to it.
  TileState& state = *dialog.addTile(tile);
  state.widget = window;
  auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, window);
  Builder builder(dialog);
  builder.addChildren(tile, layout, nullptr);
  // The key can be looked up only now that the children have their states. If no tile is found,
  // the focus is left to Qt.
  if (TileState* focus = dialog.tile(tile.attr(QStringLiteral("initial_focus"))); focus && focus->widget)
    focus->widget->setFocus(Qt::OtherFocusReason);
}
} // namespace KrDcl

/*
 * Fills combo boxes that show and change the layer, colour, line type, line weight or a style of a
 * drawing. Refresh rebuilds the list and picks the current value, taken from the selected objects
 * or, when none are selected, from the drawing's settings. A user's pick goes to Choose, which
 * writes to the selection or, through setCurrent, to the drawing, and then refreshes. A single
 * reactor watches the active document's database and calls PostRefreshAll, which posts one pending
 * refresh event to each live control. Text is the common currency: the item data, the current
 * value and the chosen value are compared and parsed as the same strings.
 */
#include <maker/KrPropertyControls.h>

#include <maker/KrLayerTable.h>
#include <maker/KrPropertySelection.h>
#include <maker/KrPropertyValueText.h>
#include <maker/KrSelectionSetImpl.h>

#include "KrStyleControlLists.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPropertyDescription.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbLayerTable.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/EditorImpl.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <set>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertyControl", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
const QEvent::Type kRefreshEvent = QEvent::Type(QEvent::registerEventType());

QString KrRecordNameOf(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject());
  return record.isNull() ? QString() : QString::fromStdWString(record->getName().c_str());
}

// Constructors insert and the destructor erases, so PostRefreshAll never posts to a destroyed
// control. Being a local static, the set is built on first use, whichever caller comes first.
std::set<CKrPropertyControl*>& liveControls()
{
  static std::set<CKrPropertyControl*> controls;
  return controls;
}

// Follows the active document's drawing for the controls that show it: its
// current values, its layers and line types. The drawing watched is checked
// a few times a second, so that a switch of drawings is seen too.
class CKrControlWatcher : public OdDbDatabaseReactor
{
public:
  static CKrControlWatcher& instance()
  {
    static CKrControlWatcher watcher;
    return watcher;
  }
  void start()
  {
    // Every control's constructor calls start, but only the first creates the timer.
    if (m_timer)
      return;
    m_timer = new QTimer(QCoreApplication::instance());
    m_timer->setInterval(300);
    QObject::connect(m_timer, &QTimer::timeout, [this] { check(); });
    m_timer->start();
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString&) override { CKrPropertyControl::PostRefreshAll(); }
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { tableChanged(object); }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override { tableChanged(object); }
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool) override { tableChanged(object); }
  // The database is going away, so the pointer is dropped here; otherwise the next check would
  // call removeReactor on a dead object. It also means a new drawing allocated at the same address
  // is still seen as a change.
  void goodbye(const OdDbDatabase*) override { m_database = nullptr; }
  // The watcher is a function-local static, so its lifetime must not depend on reference counts.
  void addRef() override {}
  void release() override {}

private:
  // Layers, line types and styles are symbol table records; changes to ordinary entities are
  // filtered out here, so editing geometry does not rebuild the lists.
  void tableChanged(const OdDbObject* object)
  {
    if (object && object->isKindOf(OdDbSymbolTableRecord::desc()))
      CKrPropertyControl::PostRefreshAll();
  }
  // Moves the reactor from the old drawing to the new one. With no document open the pointer
  // becomes null, and the final refresh then empties and disables the controls that follow the
  // active document.
  void check()
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
    if (database == m_database)
      return;
    if (m_database)
      m_database->removeReactor(this);
    m_database = database;
    if (m_database)
      m_database->addReactor(this);
    CKrPropertyControl::PostRefreshAll();
  }

  OdDbDatabase* m_database = nullptr;
  QTimer* m_timer = nullptr;
};

// Three marks: a filled lamp for on (hollow for off), a star for frozen, a
// closed bar for locked.
QIcon layerMarks(const CKrLayerState& s)
{
  // The size matches the 48 by 16 icon size that the constructor sets for the layer control, so
  // the marks are not scaled.
  QPixmap pixmap(48, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(s.on ? QColor(250, 210, 40) : Qt::NoBrush);
  p.drawEllipse(QRectF(3, 3, 10, 10));
  p.setPen(QPen(s.frozen ? QColor(40, 120, 220) : QColor(230, 150, 30), 1.6));
  // Three full strokes at 0, 60 and 120 degrees cross at the centre and give six arms.
  for (int i = 0; i < 3; ++i)
  {
    p.save();
    p.translate(24, 8);
    p.rotate(60.0 * i);
    p.drawLine(QPointF(-5, 0), QPointF(5, 0));
    p.restore();
  }
  p.setPen(QPen(Qt::darkGray, 1.4));
  p.setBrush(s.locked ? QColor(200, 160, 60) : Qt::NoBrush);
  p.drawRect(QRectF(35, 7, 10, 7));
  p.setBrush(Qt::NoBrush);
  // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. A locked layer
  // gets the full 180 degrees, touching both sides of the box; 150 degrees stops short on the
  // left, so the shackle looks open.
  p.drawArc(QRectF(37, 2, 6, 9), 0, s.locked ? 180 * 16 : 150 * 16);
  return QIcon(pixmap);
}

QIcon colorSwatch(const OdCmColor& color)
{
  QPixmap pixmap(16, 16);
  const OdCmEntityColor entity(color.colorMethod());
  // White remains for colours that are neither true colours nor indexed, such as ByLayer and
  // ByBlock.
  QColor fill = Qt::white;
  if (color.isByColor())
    fill = QColor(color.red(), color.green(), color.blue());
  else if (color.isByACI())
  {
    static const QColor basic[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::white};
    // Index 1 maps to the first entry, red, and 7 to the last, white; 8 and above share light
    // grey.
    fill = color.colorIndex() <= 7 ? basic[color.colorIndex() - 1] : Qt::lightGray;
  }
  pixmap.fill(fill);
  QPainter(&pixmap).drawRect(0, 0, 15, 15);
  return QIcon(pixmap);
}

// The style kinds also fall into the default and would get the line weight name, so callers must
// branch on KrIsStyleControl before asking for a description.
const wchar_t* propertyName(CKrPropertyControl::Kind kind)
{
  switch (kind)
  {
  case CKrPropertyControl::kLayer: return L"Layer";
  case CKrPropertyControl::kColor: return L"Color";
  case CKrPropertyControl::kLinetype: return L"Linetype";
  default: return L"Lineweight";
  }
}

// The lookup uses the translated name, so the translation here must match the one under which the
// property was registered. The result can be null, and callers check for that.
const CKrPropertyDescription* descriptionOf(CKrPropertyControl::Kind kind)
{
  return CKrPropertyBase::CommonProperties().find(
      CKrString(QCoreApplication::translate("property_types", QString::fromWCharArray(propertyName(kind)).toLatin1())));
}
} // namespace

CKrPropertyControl::CKrPropertyControl(Kind kind, QWidget* parent)
  : QComboBox(parent), CKrUIControl(nullptr, false), m_kind(kind)
{
  setObjectName(ControlName().toLower() + QStringLiteral("_control"));
  setMinimumContentsLength(kind == kLayer ? 16 : KrIsStyleControl(kind) ? 15 : 10);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setIconSize(QSize(kind == kLayer ? 48 : 16, 16));
  SetDisabledOnCommand(true);
  // Typing goes on to the command line; a click still opens the list.
  setFocusPolicy(Qt::NoFocus);
  liveControls().insert(this);
  if (kind == kLayer)
    view()->viewport()->installEventFilter(this);
  if (QCoreApplication::instance())
    CKrControlWatcher::instance().start();
  // activated fires for a user's pick, not for setCurrentIndex in code. The text is copied at once
  // and Choose runs queued, because Choose rebuilds the items and the index would no longer be
  // reliable, nor should the list be cleared while the combo box is still emitting.
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    const QString text = itemData(index).toString();
    QMetaObject::invokeMethod(this, [this, text] { Choose(text); }, Qt::QueuedConnection);
  });
  Refresh();
}

CKrPropertyControl::~CKrPropertyControl() { liveControls().erase(this); }

QString CKrPropertyControl::ControlName() const
{
  switch (m_kind)
  {
  case kLayer: return QStringLiteral("LAYER");
  case kColor: return QStringLiteral("COLOR");
  case kLinetype: return QStringLiteral("LINETYPE");
  case kLineweight: return QStringLiteral("LINEWEIGHT");
  case kPlotStyle: return QStringLiteral("PLOTSTYLE");
  case kTextStyle: return QStringLiteral("TEXTSTYLE");
  case kDimStyle: return QStringLiteral("DIMSTYLE");
  case kRlStyle: return QStringLiteral("RLSTYLE");
  default: return QStringLiteral("TABLESTYLE");
  }
}

// A null database or an empty selection function makes that part follow the active document again;
// the two fall back independently.
void CKrPropertyControl::SetTarget(OdDbDatabase* database, Selection selection)
{
  m_database = database;
  m_selection = std::move(selection);
  Refresh();
}

OdDbDatabase* CKrPropertyControl::database() const
{
  if (m_database)
    return m_database;
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDatabase().get() : nullptr;
}

// The selection function is called anew on each request, so the result reflects the moment of the
// call.
std::vector<OdDbObjectId> CKrPropertyControl::selection() const
{
  if (m_selection)
    return m_selection();
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrSelectionSetImpl* set = document ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
  std::vector<OdDbObjectId> ids;
  if (set)
  {
    const OdDbObjectIdArray chosen = set->GetIdArray();
    ids.assign(chosen.begin(), chosen.end());
  }
  return ids;
}

// The flag merges bursts: if twenty records change before the event loop runs, each control still
// refreshes once. Qt takes ownership of the posted event.
void CKrPropertyControl::PostRefreshAll()
{
  for (CKrPropertyControl* control : liveControls())
    if (!control->m_refreshPosted)
    {
      control->m_refreshPosted = true;
      QCoreApplication::postEvent(control, new QEvent(kRefreshEvent));
    }
}

bool CKrPropertyControl::event(QEvent* event)
{
  if (event->type() != kRefreshEvent)
    return QComboBox::event(event);
  // Cleared before Refresh, so a change reported during the refresh can post another one instead
  // of being lost.
  m_refreshPosted = false;
  Refresh();
  return true;
}

// Rebuilds the list just before it opens, so that it does not depend on a posted refresh having
// arrived yet.
void CKrPropertyControl::showPopup()
{
  Refresh();
  QComboBox::showPopup();
}

void KrPropertySelectionChanged()
{
  CKrPropertyControl::PostRefreshAll();
  CKrSystemServices* services = GetKrSystemServices();
  CKrMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  if (CKrPropertiesWindow* palette = frame ? frame->GetPropertiesWindow() : nullptr)
    palette->PostUpdate();
}

// Accepts either of two identifiers per control, ignoring case, and returns null for an unknown
// one. The parent, if given, owns the new widget.
QWidget* KrCreatePropertyControl(const CKrString& definitionId, QWidget* parent)
{
  struct Id
  {
    const wchar_t* shipped;
    const wchar_t* control;
    CKrPropertyControl::Kind kind;
  };
  static const Id ids[] = {{L"ID_LAYER_CONTROL", L"control_Layer", CKrPropertyControl::kLayer},
                           {L"ID_COLOR_CONTROL", L"control_OPTColor", CKrPropertyControl::kColor},
                           {L"ID_LINETYPE_CONTROL", L"control_Linetype", CKrPropertyControl::kLinetype},
                           {L"ID_LINEWEIGHT_CONTROL", L"control_LineWeight", CKrPropertyControl::kLineweight},
                           {L"ID_PLOTSTYLE_CONTROL", L"control_Plotstyle", CKrPropertyControl::kPlotStyle},
                           {L"ID_TEXTSTYLE_CONTROL", L"control_TextStyle", CKrPropertyControl::kTextStyle},
                           {L"ID_DIMSTYLE_CONTROL", L"control_DimStyle", CKrPropertyControl::kDimStyle},
                           {L"ID_RLSTYLE_CONTROL", L"control_RlStyle", CKrPropertyControl::kRlStyle},
                           {L"ID_TABLESTYLE_CONTROL", L"control_TableStyle", CKrPropertyControl::kTableStyle}};
  for (const Id& id : ids)
    if (definitionId.equalNoCase(id.shipped) || definitionId.equalNoCase(id.control))
      return new CKrPropertyControl(id.kind, parent);
  return nullptr;
}

namespace
{
// The entries of the control: shown text, icon and the value text that a choice sets.
struct Entry
{
  QString text;
  QIcon icon;
};

// Layers come straight from the layer table with their state marks; other kinds use the choices of
// the property description, and a missing description gives an empty list.
std::vector<Entry> entriesOf(CKrPropertyControl::Kind kind, OdDbDatabase* database)
{
  std::vector<Entry> entries;
  const CKrPropertyDescription* d = descriptionOf(kind);
  if (kind == CKrPropertyControl::kLayer)
  {
    for (const CKrLayerState& layer : CKrLayerTable(database).List())
      entries.push_back({layer.name, layerMarks(layer)});
    return entries;
  }
  for (const QString& text : d ? KrPropertyChoices(*d, database) : QStringList())
  {
    OdCmColor color;
    // Colour entries that do not parse as a colour simply get no icon.
    entries.push_back({text, kind == CKrPropertyControl::kColor && KrParseColorText(text, color) ? colorSwatch(color) : QIcon()});
  }
  return entries;
}

// The text of the current value: of the selection (empty when the objects differ) or of the drawing.
QString currentValueText(CKrPropertyControl::Kind kind, OdDbDatabase* database, const std::vector<OdDbObjectId>& ids)
{
  const CKrPropertyDescription* d = descriptionOf(kind);
  if (!d)
    return QString();
  if (!ids.empty())
  {
    CKrPropertyGroup group;
    group.ids = ids;
    CKrVariant first;
    // Every object is compared with the first. For layers A, A, B the third differs, so the text
    // is empty and the box shows no single value.
    for (size_t i = 0; i < ids.size(); ++i)
    {
      OdDbObjectPtr object = ids[i].openObject();
      const CKrVariant value = d->getValue(object.get());
      if (i == 0)
        first = value;
      else if (value != first)
        return QString();
    }
    return KrPropertyValueText(*d, first, database);
  }
  switch (kind)
  {
  case CKrPropertyControl::kLayer: return KrRecordNameOf(database->getCLAYER());
  case CKrPropertyControl::kLinetype: return KrRecordNameOf(database->getCELTYPE());
  case CKrPropertyControl::kLineweight: return CKrLayerTable::LineWeightText(database->getCELWEIGHT());
  default:
  {
    // The setting is 0 for ByBlock, 1 to 255 for an index and 256 for ByLayer. A value of 3 starts
    // as ByLayer and is then turned into index 3; anything outside 0 to 255 stays ByLayer.
    const int index = database->getCECOLOR();
    OdCmColor color(index == 0 ? OdCmEntityColor::kByBlock : OdCmEntityColor::kByLayer);
    if (index >= 1 && index <= 255)
      color.setColorIndex(OdInt16(index));
    return KrColorText(color);
  }
  }
}
} // namespace

void CKrPropertyControl::Refresh()
{
  OdDbDatabase* db = database();
  // Clearing and refilling changes the current index, and listeners must not take that for a
  // choice.
  const QSignalBlocker block(this);
  clear();
  const bool style = KrIsStyleControl(m_kind);
  // Set before the early return, so a control without a drawing ends up both empty and disabled.
  setEnabled(style ? KrStyleControlUsable(m_kind, db) : db != nullptr);
  if (!db)
    return;
  if (style)
    for (const QString& name : KrStyleControlNames(m_kind, db))
      addItem(name, name);
  else
    for (const Entry& entry : entriesOf(m_kind, db))
      addItem(entry.icon, entry.text, entry.text);
  const QString current = style ? KrStyleControlCurrent(m_kind, db) : currentValueText(m_kind, db, selection());
  int index = findData(current);
  // A current value that is not among the choices is appended so that it can still be shown. An
  // empty text with no matching entry leaves the index at -1, which shows a blank box.
  if (index < 0 && !current.isEmpty())
  {
    addItem(current, current);
    index = count() - 1;
  }
  setCurrentIndex(index);
}

// Sets the drawing's value for new objects. On failure it returns false and the reason goes to the
// user through Choose.
bool CKrPropertyControl::setCurrent(OdDbDatabase* db, const QString& text, QString& reason)
{
  switch (m_kind)
  {
  case kLayer: return CKrLayerTable(db).SetCurrent(text, reason);
  case kColor:
  {
    OdCmColor color;
    if (!KrParseColorText(text, color) || color.isByColor())
      return reason = tr("The current colour must be ByLayer, ByBlock or an index from 1 to 255."), false;
    // The reverse of the mapping in currentValueText: ByLayer becomes 256 and ByBlock 0. True
    // colours were refused above because the setting holds just an index.
    db->setCECOLOR(OdInt16(color.isByLayer() ? 256 : color.isByBlock() ? 0 : color.colorIndex()));
    return true;
  }
  case kPlotStyle:
  case kTextStyle:
  case kDimStyle:
  case kRlStyle:
  case kTableStyle: return KrStyleControlSet(m_kind, db, text, reason);
  case kLinetype:
  {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject());
    const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(toOd(text));
    if (id.isNull())
      return reason = tr("Line type \"%1\" is not loaded.").arg(text), false;
    db->setCELTYPE(id);
    return true;
  }
  default:
  {
    CKrVariant value;
    const CKrPropertyDescription* d = descriptionOf(kLineweight);
    if (!d || !KrParsePropertyValue(*d, text, db, value, reason))
      return false;
    db->setCELWEIGHT(OdInt16(value.toInt()));
    return true;
  }
  }
}

bool CKrPropertyControl::Choose(const QString& text)
{
  OdDbDatabase* db = database();
  if (!db)
    return false;
  const OdString operation = toOd(ControlName() + QStringLiteral("_VALUE"));
  OdEditorImplPtr editor = OdEditorImpl::cast(odedEditor().get());
  // This notification is paired with the one at the end, so nothing in between may return early.
  if (!editor.isNull())
    editor->fire_modelessOperationWillStart(operation);
  // Style controls ignore the selection and always set the drawing's current style.
  const std::vector<OdDbObjectId> ids = KrIsStyleControl(m_kind) ? std::vector<OdDbObjectId>() : selection();
  QString reason;
  bool done = false;
  if (!ids.empty())
  {
    const CKrPropertyDescription* d = descriptionOf(m_kind);
    CKrVariant value;
    CKrString refused;
    // Each step runs only if the one before succeeded: text that does not parse never reaches the
    // objects. The refusal text from SetValue is used when parsing left no reason.
    done = d && KrParsePropertyValue(*d, text, db, value, reason) &&
           CKrPropertyBase::SetValue(ids, *d, value, refused);
    if (!done && reason.isEmpty())
      reason = refused.toQString();
  }
  else
  {
    // Undo records are started on both sides, so that the change is undone as a step of its own,
    // apart from what comes before and after.
    db->startUndoRecord();
    done = setCurrent(db, text, reason);
    db->startUndoRecord();
  }
  m_message = done ? QString() : reason;
  if (!done)
    if (CKrSystemServices* services = GetKrSystemServices())
      services->WriteLine(CKrString(reason));
  if (!editor.isNull())
    editor->fire_modelessOperationEnded(operation);
  // The other controls refresh later through the event loop, this one immediately. After a failure
  // that matters, because the combo box already shows the refused text and must return to the
  // actual value.
  PostRefreshAll();
  Refresh();
  return done;
}

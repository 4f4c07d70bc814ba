/*
 * Shows the properties of the chosen objects as a two-column tree and writes edits back to them.
 * The palette either follows the active document's selection (UpdateProperties) or stays on
 * objects it was given (ShowObjects). The Reactor turns changes in the watched database into one
 * posted event, which ends in fillTree, where the rows are built. An edit runs from OpenEditor
 * through a queued call to EditValue, and a changed value goes by way of apply to
 * CKrPropertyBase::SetValue, the action recorder and refresh. Rows are found by their shown name.
 */
#include <maker/KrPropertiesPalette.h>
#include <maker/KrPropertiesHelper.h>

#include <maker/KrPropertyValueText.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>

#include <kit/DbDatabase.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertiesPalette", text); }
// Holds the row's description pointer as an integer. addRow writes it and descriptionOf casts it
// back, so a description must live as long as its row.
const int kDescriptionRole = Qt::UserRole + 1;
// Rows of a vertex's coordinates: 0 for X, 1 for Y (no value on other rows).
const int kCoordinateRole = Qt::UserRole + 2;

// A collection of points (a polyline's vertices) is shown as a vertex
// chooser with the chosen vertex's coordinates below it.
bool isPointList(const CKrPropertyValue& v)
{
  // A varying value has no single list to show. An empty collection does not count, so
  // addVertexRows can rely on at least one point.
  if (v.varies || v.description->kind() != CKrPropertyDescription::kCollection)
    return false;
  const CKrVariantCollection& points = v.value.toCollection();
  return points.count() > 0 && points.item(0).value().type() == CKrVariant::kPoint;
}

// Return and Enter in a line editor commit its text and go no further: a
// line edit passes them on, and at the command line they would repeat the
// last command (an undo step of its own before the edit's). The line's own
// returnPressed commits the same way when it is emitted without a key.
class CommitOnReturn : public QObject
{
public:
  // The line is the parent, so the filter is deleted with it and needs no other owner.
  CommitOnReturn(QLineEdit* line, std::function<void(const QString&)> commit)
      : QObject(line), m_line(line), m_commit(std::move(commit))
  {
    line->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
      return false;
    m_commit(m_line->text());
    // The key stops here, so the line does not emit returnPressed for it and the text is committed
    // once.
    return true;
  }

private:
  QLineEdit* m_line;
  std::function<void(const QString&)> m_commit;
};
} // namespace

// Stands in for a value on which the selected objects differ. OpenEditor starts with an empty line
// instead of this marker.
const char* const CKrPropertiesPalette::kVaries = "*VARIES*";

// Any change of the shown drawing's objects asks for one update.
class CKrPropertiesPalette::Reactor : public OdDbDatabaseReactor
{
public:
  explicit Reactor(CKrPropertiesPalette* palette) : m_palette(palette) {}
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { m_palette->PostUpdate(); }
  void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override { m_palette->PostUpdate(); }
  // The drawing goes: its reactors go with it.
  void goodbye(const OdDbDatabase*) override { m_palette->forget(); }
  // No counting is needed, as the palette owns the reactor through m_reactor.
  void addRef() override {}
  void release() override {}

private:
  CKrPropertiesPalette* m_palette;
};

CKrPropertiesPalette::CKrPropertiesPalette(QWidget* parent)
  : QWidget(parent), CKrUIControl(nullptr, false), m_groups(new QComboBox(this)), m_tree(new QTreeWidget(this)),
    m_message(new QLabel(this)), m_customLayout(new QVBoxLayout), m_reactor(new Reactor(this))
{
  setObjectName(QStringLiteral("PropertiesPalette"));
  m_tree->setColumnCount(2);
  m_tree->setHeaderLabels({tr("Property"), tr("Value")});
  m_tree->setRootIsDecorated(true);
  m_tree->setUniformRowHeights(true);
  m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  m_tree->header()->resizeSection(0, 130);
  m_message->setWordWrap(true);
  m_message->setObjectName(QStringLiteral("PropertiesMessage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_groups);
  layout->addWidget(m_tree, 1);
  layout->addWidget(m_message);
  m_customLayout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(m_customLayout);
  // activated is emitted for a user's choice alone, so setCurrentIndex in fillTree does not come
  // back to OnGroupChosen.
  connect(m_groups, QOverload<int>::of(&QComboBox::activated), this, &CKrPropertiesPalette::OnGroupChosen);
  connect(m_tree, &QTreeWidget::itemActivated, this, &CKrPropertiesPalette::OnItemActivated);
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CKrPropertiesPalette::OnItemActivated);
  fillTree();
}

// Takes the reactor off the database, which would otherwise go on calling into a destroyed
// palette.
CKrPropertiesPalette::~CKrPropertiesPalette() { watch(nullptr); }

// Null or a widget already added is ignored. The layout makes the widget a child of the palette
// until removeCustomWidget gives it back.
void CKrPropertiesPalette::addCustomWidget(CKrCustomPropertiesWidget* widget)
{
  if (!widget || m_customWidgets.contains(widget))
    return;
  m_customWidgets.append(widget);
  // (a widget its owner deletes while shown leaves the list)
  connect(widget, &QObject::destroyed, this, [this, widget]() { m_customWidgets.removeOne(widget); });
  m_customLayout->addWidget(widget);
  widget->show();
}

void CKrPropertiesPalette::removeCustomWidget(CKrCustomPropertiesWidget* widget)
{
  if (!widget || !m_customWidgets.removeOne(widget))
    return;
  // Without this, adding the widget again later would leave two handlers connected.
  disconnect(widget, &QObject::destroyed, this, nullptr);
  m_customLayout->removeWidget(widget);
  widget->hide();
  // With no parent the widget is no longer deleted along with the palette; it is the caller's
  // again.
  widget->setParent(nullptr);
}

// Moves the reactor from the old database to the new one; null just detaches it. The early return
// keeps the reactor from being added twice to one database.
void CKrPropertiesPalette::watch(OdDbDatabase* database)
{
  if (database == m_database)
    return;
  if (m_database)
    m_database->removeReactor(m_reactor.get());
  m_database = database;
  if (m_database)
    m_database->addReactor(m_reactor.get());
}

// Drops the pointer without calling removeReactor, so the reactor must already be off or be going
// with the database. The old rows stay in the tree until the posted update runs.
void CKrPropertiesPalette::forget()
{
  m_database = nullptr;
  m_selection.Set({});
  PostUpdate();
}

void CKrPropertiesPalette::DocumentToBeDestroyed(CKrDocument* document)
{
  if (document && document->GetKrDatabase().get() == m_database)
  {
    // The reactor has to come off while the database still exists; forget then empties the
    // selection.
    watch(nullptr);
    forget();
  }
}

// Merges requests: a command that changes 500 objects still leaves one event in the queue.
void CKrPropertiesPalette::PostUpdate()
{
  if (m_updatePosted)
    return;
  m_updatePosted = true;
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kUpdateEvent)));
}

bool CKrPropertiesPalette::event(QEvent* event)
{
  if (event->type() != QEvent::Type(kUpdateEvent))
    return QWidget::event(event);
  // Cleared before the update, so a change made while it runs posts a new event instead of being
  // lost.
  m_updatePosted = false;
  ForcedUpdate();
  return true;
}

// In follow mode the document's selection is read again; otherwise the given objects are kept and
// refreshed.
void CKrPropertiesPalette::ForcedUpdate()
{
  if (m_followSelection)
    UpdateProperties();
  else
    refresh();
}

void CKrPropertiesPalette::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  PostUpdate();
}

// Also ends the mode set by ShowObjects. Without a document, or while the palette is hidden, the
// selection becomes empty.
void CKrPropertiesPalette::UpdateProperties()
{
  m_followSelection = true;
  m_recorder = nullptr;
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrSelectionSetImpl* selection = document ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
  OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  watch(database);
  std::vector<OdDbObjectId> ids;
  // Hidden, the palette reads nothing; showing it asks again.
  if (selection && database && isVisible())
  {
    const OdDbObjectIdArray chosen = selection->GetIdArray();
    ids.assign(chosen.begin(), chosen.end());
  }
  m_recorder = document ? document->GetActionRecorder() : nullptr;
  m_selection.Set(ids);
  m_group = 0;
  m_vertex = 0;
  fillTree();
}

// Ties the palette to these objects: posted updates go through refresh until UpdateProperties is
// called. With a null recorder, edits are made but not recorded.
void CKrPropertiesPalette::ShowObjects(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids,
                                       CKrActionRecorder* recorder)
{
  m_followSelection = false;
  m_recorder = recorder;
  watch(database);
  m_selection.Set(ids);
  m_group = 0;
  m_vertex = 0;
  fillTree();
}

void CKrPropertiesPalette::refresh()
{
  const std::vector<OdDbObjectId> ids = m_selection.Ids();
  // The title is read before the groups are replaced. Positions may shift when erased objects drop
  // out, so the group is found again by title; one that is gone gives -1, which becomes group 0.
  const QString title = Title();
  std::vector<OdDbObjectId> alive;
  for (const OdDbObjectId& id : ids)
    if (!id.isErased())
      alive.push_back(id);
  m_selection.Set(alive);
  m_group = std::max(0, GroupTitles().indexOf(title));
  fillTree();
}

void CKrPropertiesPalette::fillTree()
{
  // Folded categories stay folded across updates.
  QStringList folded;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    if (!m_tree->topLevelItem(i)->isExpanded())
      folded << m_tree->topLevelItem(i)->text(0);
  // Open editors go too, since item widgets do not outlive their rows.
  m_tree->clear();
  m_groups->clear();
  const std::vector<CKrPropertyGroup>& groups = m_selection.Groups();
  if (groups.empty())
  {
    m_groups->addItem(tr("No selection"));
    m_groups->setEnabled(false);
    return;
  }
  m_groups->setEnabled(true);
  for (const CKrPropertyGroup& group : groups)
    m_groups->addItem(group.title);
  // Keeps the index in range: 3 becomes 1 when the selection now has 2 groups.
  m_group = std::min<int>(m_group, int(groups.size()) - 1);
  m_groups->setCurrentIndex(m_group);
  QMap<QString, QTreeWidgetItem*> categories;
  for (const CKrPropertyValue& v : CKrPropertySelection::Values(groups[size_t(m_group)]))
  {
    const QString category = v.description->category().toQString();
    // A new category enters the map as a null pointer, and the reference lets the new item be
    // stored straight into it. The tree shows categories in the order of their first property, not
    // in the map's sorted order.
    QTreeWidgetItem*& parent = categories[category];
    if (!parent)
    {
      parent = new QTreeWidgetItem(m_tree, QStringList{category});
      QFont font = parent->font(0);
      font.setBold(true);
      parent->setFont(0, font);
      parent->setFirstColumnSpanned(true);
    }
    QTreeWidgetItem* item = addRow(parent, v.description->name().toQString(),
                                   v.varies ? QString::fromLatin1(kVaries)
                                            : KrPropertyValueText(*v.description, v.value, m_database),
                                   v.description, -1);
    if (isPointList(v))
      addVertexRows(parent, item, v);
  }
  for (QTreeWidgetItem* category : categories)
    category->setExpanded(!folded.contains(category->text(0)));
}

// coordinate is 0 or 1 on a vertex's X or Y row and -1 elsewhere. -1 stores nothing, which is how
// coordinateOf tells the rows apart.
QTreeWidgetItem* CKrPropertiesPalette::addRow(QTreeWidgetItem* parent, const QString& name, const QString& text,
                                              const CKrPropertyDescription* d, int coordinate)
{
  auto* item = new QTreeWidgetItem(parent, QStringList{name, text});
  item->setData(0, kDescriptionRole, QVariant::fromValue(reinterpret_cast<quintptr>(d)));
  if (coordinate >= 0)
    item->setData(0, kCoordinateRole, coordinate);
  if (d->isReadOnly())
    item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
  return item;
}

void CKrPropertiesPalette::addVertexRows(QTreeWidgetItem* parent, QTreeWidgetItem* chooser, const CKrPropertyValue& v)
{
  const CKrVariantCollection& points = v.value.toCollection();
  // The chosen vertex may no longer exist after a change of objects or group: index 5 in a list of
  // 3 points becomes 2, shown as vertex 3.
  m_vertex = std::max(0, std::min(m_vertex, points.count() - 1));
  chooser->setText(1, QString::number(m_vertex + 1));
  chooser->setToolTip(1, tr("Vertex %1 of %2").arg(m_vertex + 1).arg(points.count()));
  const OdGePoint3d p = points.item(m_vertex).value().toPoint();
  const CKrUnitsFormatter units(m_database);
  const QString name = v.description->name().toQString();
  // Both rows carry the collection's own description, so editing either goes through that
  // property's setter.
  addRow(parent, tr("%1 X").arg(name), units.FormatLinear(p.x).toQString(), v.description, 0);
  addRow(parent, tr("%1 Y").arg(name), units.FormatLinear(p.y).toQString(), v.description, 1);
}

// Gives -1 for an unknown name as well as for an ordinary row.
int CKrPropertiesPalette::coordinateOf(const QString& name) const
{
  QTreeWidgetItem* item = itemOf(name);
  const QVariant coordinate = item ? item->data(0, kCoordinateRole) : QVariant();
  return coordinate.isValid() ? coordinate.toInt() : -1;
}

// Looks in the shown group alone. 0 means the property has no vertex list there, which includes a
// value that varies.
int CKrPropertiesPalette::vertexCount(const CKrPropertyDescription* d) const
{
  const std::vector<CKrPropertyGroup>& groups = m_selection.Groups();
  if (groups.empty())
    return 0;
  for (const CKrPropertyValue& v : CKrPropertySelection::Values(groups[size_t(m_group)]))
    if (v.description == d && isPointList(v))
      return v.value.toCollection().count();
  return 0;
}

QString CKrPropertiesPalette::Title() const { return m_groups->currentText(); }

QStringList CKrPropertiesPalette::GroupTitles() const
{
  QStringList titles;
  for (const CKrPropertyGroup& group : m_selection.Groups())
    titles << group.title;
  return titles;
}

// An index out of range is ignored. m_vertex is kept, and addVertexRows fits it to the new list.
void CKrPropertiesPalette::SelectGroup(int index)
{
  if (index < 0 || index >= int(m_selection.Groups().size()))
    return;
  m_group = index;
  fillTree();
}

void CKrPropertiesPalette::OnGroupChosen(int index) { SelectGroup(index); }

QStringList CKrPropertiesPalette::Categories() const
{
  QStringList names;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    names << m_tree->topLevelItem(i)->text(0);
  return names;
}

bool CKrPropertiesPalette::IsCategoryExpanded(const QString& category) const
{
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    if (m_tree->topLevelItem(i)->text(0) == category)
      return m_tree->topLevelItem(i)->isExpanded();
  return false;
}

void CKrPropertiesPalette::SetCategoryExpanded(const QString& category, bool expanded)
{
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    if (m_tree->topLevelItem(i)->text(0) == category)
      m_tree->topLevelItem(i)->setExpanded(expanded);
}

// Returns the first match below the categories, so two properties of one group need different
// shown names to be reached separately. The pointer holds until the next fillTree.
QTreeWidgetItem* CKrPropertiesPalette::itemOf(const QString& name) const
{
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    for (int j = 0; j < m_tree->topLevelItem(i)->childCount(); ++j)
      if (m_tree->topLevelItem(i)->child(j)->text(0) == name)
        return m_tree->topLevelItem(i)->child(j);
  return nullptr;
}

const CKrPropertyDescription* CKrPropertiesPalette::descriptionOf(const QString& name) const
{
  QTreeWidgetItem* item = itemOf(name);
  return item ? reinterpret_cast<const CKrPropertyDescription*>(item->data(0, kDescriptionRole).value<quintptr>())
              : nullptr;
}

bool CKrPropertiesPalette::HasProperty(const QString& name) const { return itemOf(name) != nullptr; }

QString CKrPropertiesPalette::ValueText(const QString& name) const
{
  QTreeWidgetItem* item = itemOf(name);
  return item ? item->text(1) : QString();
}

// An unknown name counts as read-only.
bool CKrPropertiesPalette::IsReadOnly(const QString& name) const
{
  const CKrPropertyDescription* d = descriptionOf(name);
  return !d || d->isReadOnly();
}

QString CKrPropertiesPalette::Message() const { return m_message->text(); }

// Takes the text as typed for a row. Depending on the row it moves a vertex, chooses one, or
// parses and applies a value; false means nothing was accepted.
bool CKrPropertiesPalette::EditValue(const QString& name, const QString& text)
{
  const CKrPropertyDescription* d = descriptionOf(name);
  // After forget the old rows remain for a while with no groups behind them; this test keeps
  // m_group from indexing an empty list.
  if (!d || m_selection.Groups().empty())
    return false;
  // Must come before the collection test: X and Y rows have a collection description too and would
  // be taken for the vertex chooser.
  if (coordinateOf(name) >= 0)
    return editVertex(d, coordinateOf(name), text);
  if (d->kind() == CKrPropertyDescription::kCollection && vertexCount(d) > 0)
    return chooseVertex(d, text);
  CKrVariant value;
  QString reason;
  if (!KrParsePropertyValue(*d, text, m_database, value, reason))
  {
    // The tree is not rebuilt here, so an open editor keeps the typed text for correction.
    m_message->setText(reason);
    return false;
  }
  return apply(d, value);
}

// Changes what is displayed, not the drawing. The user counts from 1, so "2" sets m_vertex to 1
// and "0" is refused.
bool CKrPropertiesPalette::chooseVertex(const CKrPropertyDescription* d, const QString& text)
{
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  const int count = vertexCount(d);
  if (!ok || number < 1 || number > count)
  {
    m_message->setText(tr("Vertex must be between 1 and %1.").arg(count));
    return false;
  }
  m_message->clear();
  m_vertex = number - 1;
  fillTree();
  return true;
}

// The chosen vertex with one coordinate typed, through the property setter.
bool CKrPropertiesPalette::editVertex(const CKrPropertyDescription* d, int coordinate, const QString& text)
{
  const CKrUnitsFormatter units(m_database);
  double number = 0.0;
  if (!units.ParseLinear(CKrString(text.trimmed()), number))
  {
    m_message->setText(tr("\"%1\" is not a value of %2.").arg(text.trimmed(), d->name().toQString()));
    return false;
  }
  for (const CKrPropertyValue& v : CKrPropertySelection::Values(m_selection.Groups()[size_t(m_group)]))
  {
    // Descriptions are compared by address. If no value matches, or the list no longer reaches the
    // chosen vertex, the method returns false and changes nothing.
    if (v.description != d || !isPointList(v) || m_vertex >= v.value.toCollection().count())
      continue;
    const CKrVariantCollectionElement& vertex = v.value.toCollection().item(m_vertex);
    // Starting from the whole point keeps z and the coordinate that was not typed.
    OdGePoint3d point = vertex.value().toPoint();
    (coordinate == 0 ? point.x : point.y) = number;
    CKrVariantCollection moved;
    // The collection holds just the moved vertex, and the tag is what identifies it to the setter.
    moved.append(CKrVariant(point), vertex.tag());
    return apply(d, CKrVariant(moved));
  }
  return false;
}

bool CKrPropertiesPalette::apply(const CKrPropertyDescription* d, const CKrVariant& value)
{
  const std::vector<OdDbObjectId> ids = m_selection.Groups()[size_t(m_group)].ids;
  CKrString refused;
  if (!CKrPropertyBase::SetValue(ids, *d, value, refused))
  {
    m_message->setText(refused.toQString());
    // Rebuilds the rows, which removes the editor and the refused text with it.
    fillTree();
    return false;
  }
  m_message->clear();
  // Recorded after SetValue has accepted the value, once for each object of the group.
  if (m_recorder)
    for (const OdDbObjectId& id : ids)
    {
      OdDbObjectPtr object = id.openObject();
      m_recorder->OnPropertyChanged(object.get(), d, value, CKrVariant());
    }
  refresh();
  return true;
}

// Items without a parent are category headings and have no editor.
void CKrPropertiesPalette::OnItemActivated(QTreeWidgetItem* item, int)
{
  if (item && item->parent())
    OpenEditor(item->text(0));
}

// Puts an editor into the value column and returns it. The result is null for an unknown or
// read-only property and for a collection without a vertex list.
QWidget* CKrPropertiesPalette::OpenEditor(const QString& name)
{
  QTreeWidgetItem* item = itemOf(name);
  const CKrPropertyDescription* d = descriptionOf(name);
  const bool chooser = d && d->kind() == CKrPropertyDescription::kCollection && coordinateOf(name) < 0;
  if (!item || !d || d->isReadOnly() || (chooser && vertexCount(d) == 0))
    return nullptr;
  // The edit runs once the editor's signal is done: it rebuilds the tree and the editor with it.
  auto commit = [this, name](const QString& text) {
    // The row is passed by name and not by item, because the tree may be rebuilt before the call
    // runs.
    QMetaObject::invokeMethod(this, [this, name, text] { EditValue(name, text); }, Qt::QueuedConnection);
  };
  const QString current = item->text(1);
  // Coordinate rows get no choices, since the description they carry belongs to the whole
  // collection.
  QStringList choices = coordinateOf(name) >= 0 ? QStringList() : KrPropertyChoices(*d, m_database);
  // For 4 vertices this offers 1 to 4, the numbers chooseVertex expects.
  for (int i = 1; chooser && i <= vertexCount(d); ++i)
    choices << QString::number(i);
  QWidget* editor = nullptr;
  if (!choices.isEmpty())
  {
    auto* list = new QComboBox;
    list->addItems(choices);
    // A colour can be typed as well as chosen; the other lists take just their entries.
    list->setEditable(d->kind() == CKrPropertyDescription::kColor);
    list->setCurrentText(current);
    connect(list, &QComboBox::textActivated, this, commit);
    editor = list;
  }
  else
  {
    auto* line = new QLineEdit(current == QLatin1String(kVaries) ? QString() : current);
    line->setObjectName(QStringLiteral("PropertyEdit"));
    connect(line, &QLineEdit::returnPressed, this, [line, commit] { commit(line->text()); });
    new CommitOnReturn(line, commit);
    editor = line;
    if (d->kind() == CKrPropertyDescription::kPoint && coordinateOf(name) < 0)
    {
      auto* box = new QWidget;
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(0, 0, 0, 0);
      auto* pick = new QToolButton(box);
      pick->setObjectName(QStringLiteral("PickButton"));
      pick->setText(QStringLiteral("..."));
      pick->setToolTip(tr("Pick a point in the drawing"));
      row->addWidget(line, 1);
      row->addWidget(pick);
      connect(pick, &QToolButton::clicked, this, [this, name] {
        // Queued, because the pick ends in EditValue, which may rebuild the tree and remove this
        // button while its click is still being handled.
        QMetaObject::invokeMethod(this, [this, name] { pickPoint(name); }, Qt::QueuedConnection);
      });
      editor = box;
    }
  }
  // The tree takes ownership of the editor, which was created without a parent.
  m_tree->setItemWidget(item, 1, editor);
  editor->setFocus();
  return editor;
}

// Asks for a point through the active document's user input. Any result other than kKrResultNormal
// leaves the property as it is.
void CKrPropertiesPalette::pickPoint(const QString& name)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
    return;
  OdGePoint3d point;
  const int code = io->GetPoint(CKrString(tr("\nSpecify %1").arg(name.toLower())), nullptr, nullptr, &point, nullptr,
                                CKrString(), false, nullptr, nullptr);
  if (code != kKrResultNormal)
    return;
  // 17 significant digits carry a double through text without loss: 0.1 is written as
  // 0.10000000000000001, which stands for the same double. The text then takes the path of a typed
  // value.
  EditValue(name, QStringLiteral("%1,%2,%3").arg(point.x, 0, 'g', 17).arg(point.y, 0, 'g', 17).arg(point.z, 0, 'g', 17));
}

/*
 * Shows the drawing's layers in a table and carries out each edit as soon as it is made. Ticks and
 * typed texts arrive through OnItemChanged, line types and lineweights through their combo boxes,
 * and the buttons through their own methods; all of them pass a change to step, which runs it
 * between undo marks, shows a refusal and queues a Refresh. Refresh rebuilds the rows from
 * CKrLayerTable, so the table shows what the drawing holds, also after a refused edit. While it
 * fills, m_filling keeps its own item changes from being taken for edits.
 */
#include "KrLayerDialog.h"

#include "KrLayerCommand.h"
#include "KrTextStyleRecords.h"

#include <maker/KrLayerTable.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrLayerDialog", text); }

// The flags replace the default ones and leave out editing, so the cell can be ticked but no text
// can be typed into it.
QTableWidgetItem* checkItem(bool checked)
{
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}
} // namespace

// Tries an index, then a name, then three numbers, and sets the colour only on success. The
// dialog's colour column and the -LAYER question both read their input here.
bool KrParseLayerColor(const QString& typed, OdCmColor& color)
{
  // The order carries the index: position plus one, so "cyan" at position 3 gives colour 4.
  static const QStringList names{QStringLiteral("red"),  QStringLiteral("yellow"),  QStringLiteral("green"),
                                 QStringLiteral("cyan"), QStringLiteral("blue"),    QStringLiteral("magenta"),
                                 QStringLiteral("white")};
  const QString text = typed.trimmed();
  bool ok = false;
  const int index = text.toInt(&ok);
  if (ok && index >= 1 && index <= 255)
  {
    color.setColorIndex(OdInt16(index));
    return true;
  }
  const int named = names.indexOf(text.toLower());
  if (named >= 0)
  {
    color.setColorIndex(OdInt16(named + 1));
    return true;
  }
  const QStringList rgb = text.split(QLatin1Char(','));
  int parts[3] = {0, 0, 0};
  // Exactly three parts, each from 0 to 255, are needed; the loop stops at the first bad one.
  // "255,0,128" passes, while "10,20" and "300" do not.
  bool all = rgb.size() == 3;
  for (int i = 0; all && i < 3; ++i)
  {
    parts[i] = rgb[i].trimmed().toInt(&ok);
    all = ok && parts[i] >= 0 && parts[i] <= 255;
  }
  if (all)
    color.setRGB(OdUInt8(parts[0]), OdUInt8(parts[1]), OdUInt8(parts[2]));
  return all;
}

CKrLayerDialog::CKrLayerDialog(QWidget* parent, OdDbDatabase* database)
  : QDialog(parent), m_database(database), m_table(new QTableWidget(0, kColumns, this)),
    m_current(new QLabel(this)), m_message(new QLabel(this))
{
  setWindowTitle(tr("Layers"));
  setObjectName(QStringLiteral("LayerDialog"));
  // The labels must stand in the order of the column constants, because fillRow places the cells
  // by those constants.
  m_table->setHorizontalHeaderLabels(
      {tr("Name"), tr("On"), tr("Freeze"), tr("Lock"), tr("Color"), tr("Linetype"), tr("Lineweight"), tr("Plot")});
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->horizontalHeader()->setStretchLastSection(true);
  auto* buttons = new QHBoxLayout;
  const std::pair<QString, void (CKrLayerDialog::*)()> actions[] = {
      {tr("New"), &CKrLayerDialog::NewLayer},
      {tr("Delete"), &CKrLayerDialog::DeleteLayer},
      {tr("Set current"), &CKrLayerDialog::SetCurrent}};
  for (const auto& action : actions)
  {
    auto* button = new QPushButton(action.first, this);
    connect(button, &QPushButton::clicked, this, action.second);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button reports itself as rejected; it is led to accept because the edits are already
  // in the drawing and there is nothing to cancel.
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::accept);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_current);
  layout->addWidget(m_table);
  m_message->setWordWrap(true);
  layout->addWidget(m_message);
  layout->addLayout(buttons);
  connect(m_table, &QTableWidget::itemChanged, this, &CKrLayerDialog::OnItemChanged);
  resize(720, 360);
  Refresh();
}

QString CKrLayerDialog::Message() const { return m_message->text(); }

// Compares the stored name and not the visible text, which may be a new name just typed. The match
// is exact, case included; -1 means no such row.
int CKrLayerDialog::RowOf(const QString& name) const
{
  for (int row = 0; row < m_table->rowCount(); ++row)
    if (m_table->item(row, kName)->data(Qt::UserRole).toString() == name)
      return row;
  return -1;
}

void CKrLayerDialog::fillRow(int row, const CKrLayerState& s)
{
  auto* name = new QTableWidgetItem(s.name);
  // The name the drawing knows is kept beside the text. After an edit the text is already the new
  // name, and Rename still needs the old one.
  name->setData(Qt::UserRole, s.name);
  QFont font = name->font();
  font.setBold(s.current);
  name->setFont(font);
  m_table->setItem(row, kName, name);
  m_table->setItem(row, kOn, checkItem(s.on));
  m_table->setItem(row, kFreeze, checkItem(s.frozen));
  m_table->setItem(row, kLock, checkItem(s.locked));
  m_table->setItem(row, kColor, new QTableWidgetItem(CKrLayerTable::ColorText(s.color)));
  m_table->setItem(row, kPlot, checkItem(s.plot));
  auto* linetypes = new QComboBox(m_table);
  // Leaves out names that begin with "By", such as ByLayer and ByBlock.
  linetypes->addItems(KrRecordNames(m_database->getLinetypeTableId()).filter(QRegExp(QStringLiteral("^(?!By)"))));
  linetypes->setCurrentText(s.linetype);
  // The handlers below run long after this call, when the state passed in is gone, so they capture
  // their own copy of the name.
  const QString layer = s.name;
  // This signal comes only from a choice by the user, so setting the current text above starts no
  // change.
  connect(linetypes, &QComboBox::textActivated, this, [this, layer](const QString& text) {
    step([&](CKrLayerTable& t, QString& r) { return t.SetLinetype(layer, text, r); });
  });
  m_table->setCellWidget(row, kLinetype, linetypes);
  auto* weights = new QComboBox(m_table);
  weights->addItem(CKrLayerTable::LineWeightText(-3), -3);
  for (int weight : CKrLayerTable::LineWeights())
    weights->addItem(CKrLayerTable::LineWeightText(weight), weight);
  // A weight that is not in the list gives index -1, which leaves the box blank.
  weights->setCurrentIndex(weights->findData(s.lineWeight));
  connect(weights, QOverload<int>::of(&QComboBox::activated), this, [this, layer, weights](int index) {
    const int weight = weights->itemData(index).toInt();
    step([&](CKrLayerTable& t, QString& r) { return t.SetLineWeight(layer, weight, r); });
  });
  m_table->setCellWidget(row, kLineWeight, weights);
}

void CKrLayerDialog::Refresh()
{
  // Placing items sends itemChanged; without the flag each cell filled would run a change and
  // queue another Refresh.
  m_filling = true;
  const std::vector<CKrLayerState> layers = CKrLayerTable(m_database).List();
  m_table->setRowCount(int(layers.size()));
  for (size_t i = 0; i < layers.size(); ++i)
  {
    fillRow(int(i), layers[i]);
    if (layers[i].current)
      m_current->setText(tr("Current layer: %1").arg(layers[i].name));
  }
  m_filling = false;
}

// The one way by which the dialog changes the drawing. The change returns false and fills in the
// reason when it is refused; the rows catch up later, once the queued Refresh runs.
bool CKrLayerDialog::step(const std::function<bool(CKrLayerTable&, QString&)>& change)
{
  QString reason;
  // The marks before and after the change set it apart, so that each edit can be undone by itself.
  m_database->startUndoRecord();
  CKrLayerTable table(m_database);
  const bool done = change(table, reason);
  m_database->startUndoRecord();
  // Success clears the message, so an old refusal does not stay beside a later edit that worked.
  m_message->setText(done ? QString() : reason);
  // Later signals of this event may come from the widgets Refresh replaces.
  QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
  return done;
}

void CKrLayerDialog::OnItemChanged(QTableWidgetItem* item)
{
  if (m_filling || !item)
    return;
  // The stored name identifies the layer even when the edited cell is the name itself.
  const QString layer = m_table->item(item->row(), kName)->data(Qt::UserRole).toString();
  // Has a meaning for the tick columns only; the name and colour cases use the text instead.
  const bool on = item->checkState() == Qt::Checked;
  const QString text = item->text().trimmed();
  switch (item->column())
  {
  case kName: step([&](CKrLayerTable& t, QString& r) { return t.Rename(layer, text, r); }); break;
  case kOn: step([&](CKrLayerTable& t, QString& r) { return t.SetOn(layer, on, r); }); break;
  case kFreeze: step([&](CKrLayerTable& t, QString& r) { return t.SetFrozen(layer, on, r); }); break;
  case kLock: step([&](CKrLayerTable& t, QString& r) { return t.SetLocked(layer, on, r); }); break;
  case kPlot: step([&](CKrLayerTable& t, QString& r) { return t.SetPlot(layer, on, r); }); break;
  case kColor:
    // The text is read inside the step, so a bad colour is told like any other refusal and the
    // Refresh puts the old colour back in the cell.
    step([&](CKrLayerTable& t, QString& r) {
      OdCmColor color;
      if (KrParseLayerColor(text, color))
        return t.SetColor(layer, color, r);
      r = tr("Invalid color: \"%1\".").arg(text);
      return false;
    });
    break;
  default: break;
  }
}

// Gives the stored name of the current row, or an empty string when no row is current.
QString CKrLayerDialog::selectedName() const
{
  const int row = m_table->currentRow();
  return row < 0 ? QString() : m_table->item(row, kName)->data(Qt::UserRole).toString();
}

// Takes the lowest free number: with Layer1 and Layer3 present the new layer is Layer2.
void CKrLayerDialog::NewLayer()
{
  CKrLayerTable table(m_database);
  int n = 1;
  while (!table.Find(tr("Layer%1").arg(n)).isNull())
    ++n;
  const QString name = tr("Layer%1").arg(n);
  step([&](CKrLayerTable& t, QString& r) { return t.Create(name, r); });
}

void CKrLayerDialog::DeleteLayer()
{
  const QString name = selectedName();
  // The check for a selection sits inside the step, so its message takes the same way as a refusal
  // by the table. Delete is not called with an empty name.
  step([&](CKrLayerTable& t, QString& r) {
    if (name.isEmpty())
      r = tr("Select a layer first.");
    return !name.isEmpty() && t.Delete(name, r);
  });
}

// Works like DeleteLayer; the bold name and the label above the table change with the queued
// Refresh.
void CKrLayerDialog::SetCurrent()
{
  const QString name = selectedName();
  step([&](CKrLayerTable& t, QString& r) {
    if (name.isEmpty())
      r = tr("Select a layer first.");
    return !name.isEmpty() && t.SetCurrent(name, r);
  });
}

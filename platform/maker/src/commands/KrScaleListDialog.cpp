/*
 * Edits a working copy of a scale list, m_list, through a list widget and three fields. A new or
 * changed list goes out to the widgets through fillList and showScale, and typing comes back
 * through takeFields. While showScale fills the fields, m_showing stops takeFields from writing
 * them back. Rows of the widget and indices of m_list must stay in step, as the handlers use one
 * for the other.
 */
#include <maker/KrScaleListDialog.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QDoubleSpinBox* unitsBox(QWidget* parent)
{
  auto* box = new QDoubleSpinBox(parent);
  // Decimals come before the range, because setRange rounds its bounds to them: with the default
  // two, 0.0001 would become 0 and let in a value that Refusal turns down.
  box->setDecimals(4);
  box->setRange(0.0001, 1.0e9);
  return box;
}

// A row reads like "1:50    (1 : 50)"; the g format leaves off trailing zeros.
QString itemText(const CKrScaleList::Scale& scale)
{
  return QStringLiteral("%1    (%2 : %3)")
      .arg(scale.name, QString::number(scale.paperUnits, 'g', 10), QString::number(scale.drawingUnits, 'g', 10));
}
} // namespace

CKrScaleListDialog::CKrScaleListDialog(const CKrScaleList& list, QWidget* parent) : QDialog(parent), m_list(list)
{
  setWindowTitle(tr("Edit Drawing Scales"));
  build();
  fillList(m_list.Scales().empty() ? -1 : 0);
}

void CKrScaleListDialog::build()
{
  m_scales = new QListWidget(this);
  m_name = new QLineEdit(this);
  m_paper = unitsBox(this);
  m_drawing = unitsBox(this);
  m_problem = new QLabel(this);
  m_problem->setWordWrap(true);
  auto* fields = new QFormLayout;
  fields->addRow(tr("Name:"), m_name);
  fields->addRow(tr("Paper units:"), m_paper);
  fields->addRow(tr("Drawing units:"), m_drawing);

  auto* add = new QPushButton(tr("Add"), this);
  m_delete = new QPushButton(tr("Delete"), this);
  auto* reset = new QPushButton(tr("Reset"), this);
  auto* side = new QVBoxLayout;
  for (QPushButton* button : {add, m_delete, reset})
    side->addWidget(button);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(m_scales, 1);
  top->addLayout(side);

  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(fields);
  layout->addWidget(m_problem);
  layout->addWidget(m_buttons);

  connect(add, &QPushButton::clicked, this, &CKrScaleListDialog::addScale);
  connect(m_delete, &QPushButton::clicked, this, &CKrScaleListDialog::deleteScale);
  connect(reset, &QPushButton::clicked, this, &CKrScaleListDialog::resetScales);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &CKrScaleListDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_scales, &QListWidget::currentRowChanged, this, &CKrScaleListDialog::showScale);
  // textEdited reports typing only, not setText. The spin boxes have valueChanged, which setValue
  // also sets off, hence the guard m_showing.
  connect(m_name, &QLineEdit::textEdited, this, &CKrScaleListDialog::takeFields);
  for (QDoubleSpinBox* box : {m_paper, m_drawing})
    connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CKrScaleListDialog::takeFields);
}

void CKrScaleListDialog::fillList(int current)
{
  m_showing = true;
  m_scales->clear();
  for (const CKrScaleList::Scale& scale : m_list.Scales())
    m_scales->addItem(itemText(scale));
  m_showing = false;
  m_scales->setCurrentRow(current);
  // Called outright because setCurrentRow signals only a change of row; with -1 on an emptied list
  // the fields could otherwise stay filled and enabled.
  showScale(m_scales->currentRow());
}

void CKrScaleListDialog::showScale(int row)
{
  const bool valid = row >= 0 && row < int(m_list.Scales().size());
  // Setting the paper units would otherwise call takeFields while the drawing units still belong
  // to the scale shown before, and store that mixture.
  m_showing = true;
  for (QWidget* field : std::initializer_list<QWidget*>{m_name, m_paper, m_drawing, m_delete})
    field->setEnabled(valid);
  if (valid)
  {
    const CKrScaleList::Scale& scale = m_list.Scales()[size_t(row)];
    m_name->setText(scale.name);
    m_paper->setValue(scale.paperUnits);
    m_drawing->setValue(scale.drawingUnits);
  }
  else
    m_name->clear();
  m_showing = false;
  // The problem belonged to the entry just left. Its refused name never reached m_list, so it is
  // gone and no longer holds back OK.
  m_problem->clear();
}

// The fields go into the chosen scale as they are typed; a name in use stays
// out and is shown as the problem.
void CKrScaleListDialog::takeFields()
{
  const int row = m_scales->currentRow();
  if (m_showing || row < 0 || row >= int(m_list.Scales().size()))
    return;
  CKrScaleList::Scale scale{m_name->text().trimmed(), m_paper->value(), m_drawing->value()};
  // Passing the row lets the scale keep its own name. On refusal none of the three fields is
  // stored, so changed units wait too until the name is accepted.
  const QString refusal = m_list.Refusal(scale, row);
  m_problem->setText(refusal);
  if (!refusal.isEmpty())
    return;
  // Rebuilt in the same order with one entry replaced, so the other rows still match.
  CKrScaleList edited;
  for (int i = 0; i < int(m_list.Scales().size()); ++i)
    edited.Add(i == row ? scale : m_list.Scales()[size_t(i)]);
  m_list = edited;
  m_scales->item(row)->setText(itemText(scale));
}

void CKrScaleListDialog::addScale()
{
  // Tries "New scale", then "New scale 2", "New scale 3" and so on until a name is free.
  QString name = tr("New scale");
  for (int n = 2; m_list.IndexOf(name) >= 0; ++n)
    name = tr("New scale %1").arg(n);
  // The new scale goes below the chosen one, or to the end when none is chosen.
  const int row = m_scales->currentRow() < 0 ? int(m_list.Scales().size()) : m_scales->currentRow() + 1;
  CKrScaleList edited;
  // Runs one step past the last index so that the new scale can also be appended: with three
  // scales and row 3, the step i = 3 adds only the new one.
  for (int i = 0; i <= int(m_list.Scales().size()); ++i)
  {
    if (i == row)
      edited.Add(CKrScaleList::Scale{name, 1.0, 1.0});
    if (i < int(m_list.Scales().size()))
      edited.Add(m_list.Scales()[size_t(i)]);
  }
  m_list = edited;
  fillList(row);
  m_name->setFocus();
  m_name->selectAll();
}

void CKrScaleListDialog::deleteScale()
{
  const int row = m_scales->currentRow();
  if (row < 0 || row >= int(m_list.Scales().size()))
    return;
  m_list.Remove(m_list.Scales()[size_t(row)].name);
  // The scale after the deleted one moves up into its row. Deleting the last row chooses the one
  // before, and emptying the list gives -1.
  fillList(std::min(row, int(m_list.Scales().size()) - 1));
}

void CKrScaleListDialog::resetScales()
{
  m_list = CKrScaleList::CreateDefault();
  fillList(0);
}

void CKrScaleListDialog::accept()
{
  // A shown problem means the fields hold something that m_list doesn't, so the dialog stays open.
  // Cancel goes straight to QDialog::reject without this test.
  if (!m_problem->text().isEmpty())
    return;
  QDialog::accept();
}

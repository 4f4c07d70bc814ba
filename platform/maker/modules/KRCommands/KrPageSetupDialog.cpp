/*
 * Fills a form of widgets from a CKrPageSetup and reads one back from it. The caller hands the
 * page to setPage and takes the result from page(); nothing here touches the layout itself. The
 * paper and area combos show the shared lists in their own order, so a combo's index is the number
 * kept in the page. A change of area, centring or scale runs update(), which greys the fields that
 * do not count and holds OK back.
 */
#include "KrPageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The spin box rounds to its four decimals and clamps to the range, so a value set from a page can
// read back slightly changed: 1.23456 comes back as 1.2346.
QDoubleSpinBox* coordinate(const char* name, double range)
{
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setRange(-range, range);
  box->setDecimals(4);
  return box;
}

QHBoxLayout* pair(QWidget* first, QWidget* second)
{
  auto* row = new QHBoxLayout;
  row->addWidget(first);
  row->addWidget(second);
  return row;
}
} // namespace

CKrPageSetupDialog::CKrPageSetupDialog(QWidget* parent) : CKrDialog(parent, true)
{
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_form = form;
  m_paper = new QComboBox;
  m_paper->setObjectName(QStringLiteral("paper"));
  m_paper->addItems(KrPageSetupPapers());
  form->addRow(tr("&Paper"), m_paper);
  m_orientation = new QComboBox;
  m_orientation->setObjectName(QStringLiteral("orientation"));
  // Portrait must stay at index 0 and Landscape at 1: setPage and page() turn the flag into these
  // numbers and back.
  m_orientation->addItems({tr("Portrait"), tr("Landscape")});
  form->addRow(tr("O&rientation"), m_orientation);
  m_upsideDown = new QCheckBox(tr("Plot &upside down"));
  m_upsideDown->setObjectName(QStringLiteral("upsideDown"));
  form->addRow(QString(), m_upsideDown);
  m_scale = new QLineEdit;
  m_scale->setObjectName(QStringLiteral("scale"));
  m_scale->setToolTip(tr("Fit, or paper units to drawing units such as 1:50"));
  form->addRow(tr("&Scale"), m_scale);
  m_area = new QComboBox;
  m_area->setObjectName(QStringLiteral("area"));
  m_area->addItems(KrPageSetupAreas());
  form->addRow(tr("Plot &area"), m_area);
  // The order is from x, from y, to x, to y; setPage and page() index m_window the same way.
  const char* const corners[4] = {"windowFromX", "windowFromY", "windowToX", "windowToY"};
  for (int i = 0; i < 4; ++i)
    m_window[i] = coordinate(corners[i], 1e12);
  form->addRow(tr("Window from"), pair(m_window[0], m_window[1]));
  form->addRow(tr("Window to"), pair(m_window[2], m_window[3]));
  m_centred = new QCheckBox(tr("&Centre the plot"));
  m_centred->setObjectName(QStringLiteral("centred"));
  form->addRow(QString(), m_centred);
  m_offset[0] = coordinate("offsetX", 1e5);
  m_offset[1] = coordinate("offsetY", 1e5);
  form->addRow(tr("Offset (mm)"), pair(m_offset[0], m_offset[1]));
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_buttons = buttons;
  m_ok = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // These come after the combos are filled, which changes their current index, and after m_ok is
  // set, which update() dereferences.
  connect(m_area, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { update(); });
  connect(m_centred, &QCheckBox::toggled, this, [this] { update(); });
  connect(m_scale, &QLineEdit::textChanged, this, [this] { update(); });
}

void CKrPageSetupDialog::setPage(const CKrPageSetup& page, const QString& layoutName)
{
  setWindowTitle(tr("Page Setup - %1").arg(layoutName));
  m_page = page;
  m_paper->setCurrentIndex(page.paper);
  m_orientation->setCurrentIndex(page.landscape ? 1 : 0);
  m_upsideDown->setChecked(page.upsideDown);
  m_scale->setText(page.scale);
  m_area->setCurrentIndex(page.area);
  const double window[4] = {page.windowFrom.x, page.windowFrom.y, page.windowTo.x, page.windowTo.y};
  for (int i = 0; i < 4; ++i)
    m_window[i]->setValue(window[i]);
  m_centred->setChecked(page.centred);
  m_offset[0]->setValue(page.offsetX);
  m_offset[1]->setValue(page.offsetY);
  // Setting a widget to the value it already has sends no signal, so the states are worked out
  // here in any case.
  update();
}

// Starts from the page given to setPage, so a field without a widget would pass through. Greyed
// fields are read as well: the corners come back for any area, and the offset for a centred plot
// too. The corners' z becomes 0.
CKrPageSetup CKrPageSetupDialog::page() const
{
  CKrPageSetup page = m_page;
  page.paper = m_paper->currentIndex();
  page.landscape = m_orientation->currentIndex() == 1;
  page.upsideDown = m_upsideDown->isChecked();
  page.scale = m_scale->text().trimmed();
  page.area = m_area->currentIndex();
  page.windowFrom = OdGePoint3d(m_window[0]->value(), m_window[1]->value(), 0.0);
  page.windowTo = OdGePoint3d(m_window[2]->value(), m_window[3]->value(), 0.0);
  page.centred = m_centred->isChecked();
  page.offsetX = m_offset[0]->value();
  page.offsetY = m_offset[1]->value();
  return page;
}

// The window's corners count for a window area, the offset for a plot not
// centred; OK needs a scale the page takes.
void CKrPageSetupDialog::update()
{
  const bool window = KrPageSetupIsWindow(m_area->currentIndex());
  for (QDoubleSpinBox* box : m_window)
    box->setEnabled(window);
  for (QDoubleSpinBox* box : m_offset)
    box->setEnabled(!m_centred->isChecked());
  m_ok->setEnabled(KrPageSetupScaleValid(m_scale->text()));
}

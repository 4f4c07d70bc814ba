#include <maker/KrQtColorPicker.h>

#include <kit/CmEntityColor.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
QColor displayColorOf(OdUInt8 index)
{
  const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(index);
  return QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
}

QColor displayColorOf(const OdCmColor& color)
{
  if (color.isByColor())
    return QColor(color.red(), color.green(), color.blue());
  if (color.isByACI())
    return displayColorOf(OdUInt8(color.colorIndex()));
  return QColor(Qt::white);
}
} // namespace

CKrQtColorPicker::CKrQtColorPicker(QWidget* parent, const OdCmColor& initial, bool byLayerAndBlock, bool trueColors)
    : CKrDialog(parent, true), m_color(initial)
{
  setWindowTitle(tr("Select Color"));
  auto* layout = new QVBoxLayout(this);
  buildIndexTable();
  auto* row = new QHBoxLayout;
  if (byLayerAndBlock)
  {
    auto* byLayer = new QPushButton(tr("ByLayer"), this);
    auto* byBlock = new QPushButton(tr("ByBlock"), this);
    connect(byLayer, &QPushButton::clicked, this, [this] { SetColor(OdCmColor(OdCmEntityColor::kByLayer)); });
    connect(byBlock, &QPushButton::clicked, this, [this] { SetColor(OdCmColor(OdCmEntityColor::kByBlock)); });
    row->addWidget(byLayer);
    row->addWidget(byBlock);
  }
  if (trueColors)
  {
    auto* trueColor = new QPushButton(tr("True Color..."), this);
    connect(trueColor, &QPushButton::clicked, this, [this] { ChooseTrueColor(); });
    row->addWidget(trueColor);
  }
  m_sample = new QLabel(this);
  m_sample->setFixedSize(48, 24);
  m_text = new QLineEdit(this);
  m_text->setReadOnly(true);
  row->addWidget(m_sample);
  row->addWidget(m_text);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  showColor();
}

void CKrQtColorPicker::buildIndexTable()
{
  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  for (int index = 1; index <= 255; ++index)
  {
    auto* cell = new QToolButton(this);
    cell->setFixedSize(16, 16);
    cell->setToolTip(tr("Index color: %1").arg(index));
    cell->setStyleSheet(QStringLiteral("background-color: %1;").arg(displayColorOf(OdUInt8(index)).name()));
    connect(cell, &QToolButton::clicked, this, [this, index] {
      OdCmColor color;
      color.setColorIndex(OdInt16(index));
      SetColor(color);
    });
    grid->addWidget(cell, (index - 1) / 24, (index - 1) % 24);
  }
  static_cast<QVBoxLayout*>(this->layout())->addLayout(grid);
}

void CKrQtColorPicker::SetColor(const OdCmColor& color)
{
  m_color = color;
  showColor();
}

void CKrQtColorPicker::showColor()
{
  if (m_sample)
    m_sample->setStyleSheet(QStringLiteral("background-color: %1;").arg(displayColorOf(m_color).name()));
  if (m_text)
    m_text->setText(TextOf(m_color).toQString());
}

CKrString CKrQtColorPicker::TextOf(const OdCmColor& color)
{
  if (color.isByLayer())
    return CKrString(QStringLiteral("ByLayer"));
  if (color.isByBlock())
    return CKrString(QStringLiteral("ByBlock"));
  if (color.isByColor())
    return CKrString(QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()));
  return CKrString(QString::number(color.colorIndex()));
}

CKrString CKrQtColorPicker::GetColorText() const { return TextOf(m_color); }

void CKrQtColorPicker::ChooseTrueColor()
{
  const QColor chosen = QColorDialog::getColor(displayColorOf(m_color), this, tr("True Color"));
  if (!chosen.isValid())
    return;
  OdCmColor color;
  color.setRGB(OdUInt8(chosen.red()), OdUInt8(chosen.green()), OdUInt8(chosen.blue()));
  SetColor(color);
}

/*
 * Builds the text style dialog and moves values between its fields and the drawing's style
 * records. The style combo box decides which record the fields show, and a change of its text
 * reloads them through showValues. Edits stay in the fields until apply writes them, so choosing
 * another style or closing drops them. Creating, storing and making current act on the database at
 * once, and closing doesn't undo them.
 */
#include "KrTextStyleDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The box clamps a value to its range and rounds it to four decimals, so what is read back can
// differ slightly from what was set.
QDoubleSpinBox* spinBox(const char* name, double low, double high, double step)
{
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setRange(low, high);
  box->setDecimals(4);
  box->setSingleStep(step);
  return box;
}

QPushButton* button(const QString& text, const char* name)
{
  auto* b = new QPushButton(text);
  b->setObjectName(QLatin1String(name));
  // Push buttons in a QDialog are auto-default, so without this Enter in a field could press one
  // of them.
  b->setAutoDefault(false);
  return b;
}
} // namespace

// The database pointer is kept, not owned, and is used by later clicks, so the database must
// outlive the dialog.
CKrTextStyleDialog::CKrTextStyleDialog(QWidget* parent, OdDbDatabase* database) : QDialog(parent), m_database(database)
{
  setWindowTitle(tr("Text Styles"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_styles = new QComboBox;
  m_styles->setObjectName(QStringLiteral("styles"));
  m_styles->addItems(KrRecordNames(database->getTextStyleTableId()));
  form->addRow(tr("Style"), m_styles);
  auto* newRow = new QHBoxLayout;
  m_newName = new QLineEdit;
  m_newName->setObjectName(QStringLiteral("newName"));
  newRow->addWidget(m_newName);
  QPushButton* add = button(tr("New"), "new");
  newRow->addWidget(add);
  form->addRow(tr("New style"), newRow);
  m_font = new QComboBox;
  m_font->setObjectName(QStringLiteral("font"));
  m_font->addItems(KrSystemFontFamilies());
  form->addRow(tr("Font"), m_font);
  // 0 is allowed and means the style fixes no height, in which case TEXT asks for one.
  form->addRow(tr("Height"), m_height = spinBox("height", 0.0, 1e6, 0.5));
  form->addRow(tr("Width factor"), m_widthFactor = spinBox("widthFactor", 0.01, 100.0, 0.1));
  // In degrees; KrTextStyleValues and KrStoreTextStyle convert from and to the radians of the
  // record.
  form->addRow(tr("Obliquing angle"), m_oblique = spinBox("oblique", -85.0, 85.0, 5.0));
  layout->addLayout(form);
  m_message = new QLabel;
  m_message->setObjectName(QStringLiteral("message"));
  layout->addWidget(m_message);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton* applyButton = button(tr("Apply"), "apply");
  QPushButton* current = button(tr("Set Current"), "current");
  buttons->addButton(applyButton, QDialogButtonBox::ApplyRole);
  buttons->addButton(current, QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  // The Close button has the reject role, so it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(add, &QPushButton::clicked, this, [this] { addStyle(); });
  connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
  connect(current, &QPushButton::clicked, this, [this] { makeCurrent(); });
  // Connected after the list is filled, so filling it doesn't load the fields.
  connect(m_styles, &QComboBox::currentTextChanged, this, [this] { showValues(); });
  selectStyle(KrTextStyleName(database->getTEXTSTYLE()));
  // Needed besides selectStyle: if the current style is already the selected entry, the combo box
  // sends no change signal and the fields would keep their initial values.
  showValues();
}

bool CKrTextStyleDialog::selectStyle(const QString& name)
{
  // MatchFixedString compares the whole name but ignores case, so "standard" finds "Standard".
  const int index = m_styles->findText(name, Qt::MatchFixedString);
  if (index < 0)
    return false;
  m_styles->setCurrentIndex(index);
  return true;
}

void CKrTextStyleDialog::showValues()
{
  const CKrTextStyleValues values = KrTextStyleValues(m_database, m_styles->currentText());
  // findText gives -1 for a font not in the list; max turns that into the first entry instead of
  // an empty selection.
  m_font->setCurrentIndex(std::max(0, m_font->findText(values.font)));
  m_height->setValue(values.height);
  m_widthFactor->setValue(values.widthFactor);
  m_oblique->setValue(values.oblique);
}

bool CKrTextStyleDialog::addStyle()
{
  const QString name = m_newName->text().trimmed();
  if (!KrIsValidRecordName(name))
  {
    m_message->setText(tr("\"%1\" is not a valid style name.").arg(name));
    return false;
  }
  // KrStoreTextStyle overwrites a style that exists, so a taken name has to be stopped here.
  if (!KrTextStyleNamed(m_database, name).isNull())
  {
    m_message->setText(tr("The style \"%1\" exists already.").arg(name));
    return false;
  }
  // The new style starts from the stored values of the style shown; edits in the fields that were
  // not applied are not taken over.
  CKrTextStyleValues values = KrTextStyleValues(m_database, m_styles->currentText());
  values.name = name;
  KrStoreTextStyle(m_database, values);
  // The name must be in the list before selectStyle looks for it; the selection then reloads the
  // fields.
  m_styles->addItem(name);
  selectStyle(name);
  m_newName->clear();
  m_message->setText(tr("New style \"%1\".").arg(name));
  return true;
}

// The name comes from the combo box, so an existing record is overwritten rather than renamed.
void CKrTextStyleDialog::apply()
{
  CKrTextStyleValues values;
  values.name = m_styles->currentText();
  values.font = m_font->currentText();
  values.height = m_height->value();
  values.widthFactor = m_widthFactor->value();
  values.oblique = m_oblique->value();
  KrStoreTextStyle(m_database, values);
  m_message->setText(tr("\"%1\" is stored.").arg(values.name));
}

void CKrTextStyleDialog::makeCurrent()
{
  // Uses the stored record, so edits not yet applied don't count. If the name is not found, the
  // current style and the message stay as they were.
  const OdDbObjectId id = KrTextStyleNamed(m_database, m_styles->currentText());
  if (id.isNull())
    return;
  m_database->setTEXTSTYLE(id);
  m_message->setText(tr("\"%1\" is now the current text style.").arg(m_styles->currentText()));
}

QString CKrTextStyleDialog::message() const { return m_message->text(); }

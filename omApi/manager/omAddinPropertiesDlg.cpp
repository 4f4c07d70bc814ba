/*
 * Builds the properties form by hand and moves values between it and one add-in record. The
 * constructor lays out the widgets, fixes the size, connects the buttons and fills the fields; OK
 * copies the fields back, while Cancel leaves the record as it was. The dialog borrows the record,
 * which must outlive it. The path and the class id are shown read-only but are written back with
 * the rest.
 */
#include "omAddinPropertiesDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "omAddin.h"

namespace
{
QString propertiesText(const char* text) { return QCoreApplication::translate("omAddinPropertiesDlg", text); }

// Returns the same widget, so that setupUi can wrap the creation of a field in this call.
QLineEdit* readOnly(QLineEdit* edit)
{
  edit->setReadOnly(true);
  edit->setFrame(true);
  QPalette palette = edit->palette();
  // All three groups get the grey, or the field would change colour when the window loses the
  // focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, QColor(212, 208, 200));
  edit->setPalette(palette);
  return edit;
}

// The dialog becomes the parent and so the owner. The object name lets the field be found from
// outside with findChild().
QLineEdit* field(QDialog* dialog, const char* name)
{
  QLineEdit* edit = new QLineEdit(dialog);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QLabel* label(QDialog* dialog, const char* name, const QString& text, QWidget* buddy)
{
  QLabel* result = new QLabel(text, dialog);
  result->setObjectName(QString::fromLatin1(name));
  result->setBuddy(buddy);
  return result;
}
} // namespace

void Ui_omAddinPropertiesDlg::setupUi(QDialog* dialog)
{
  dialog->resize(384, 205);
  dialog->setWindowTitle(propertiesText("Add-in properties"));
  grid = new QGridLayout(dialog);
  const QMargins margins = grid->contentsMargins();
  // Only the left and right margins are fixed; top and bottom stay as the style gives them.
  grid->setContentsMargins(10, margins.top(), 10, margins.bottom());
  edt_CLSID = readOnly(field(dialog, "edt_CLSID"));
  edt_DllPath = readOnly(field(dialog, "edt_DllPath"));
  edt_Name = field(dialog, "edt_Name");
  edt_HelpString = field(dialog, "edt_HelpString");
  edt_PixmapPath = field(dialog, "edt_PixmapPath");
  lbl_CLSID = label(dialog, "lbl_CLSID", propertiesText("CLSID:"), edt_CLSID);
  lbl__DllPath = label(dialog, "lbl__DllPath", propertiesText("DLL path:"), edt_DllPath);
  lbl_Name = label(dialog, "lbl_Name", propertiesText("Name:"), edt_Name);
  lbl_HelpString = label(dialog, "lbl_HelpString", propertiesText("Help string:"), edt_HelpString);
  lbl_Pixmap = label(dialog, "lbl_Pixmap", propertiesText("Pixmap:"), edt_PixmapPath);
  btn_GetPixmapPath = new QPushButton(dialog);
  btn_GetPixmapPath->setObjectName(QStringLiteral("btn_GetPixmapPath"));
  btn_GetPixmapPath->setIcon(QIcon(QStringLiteral(":/images/open_folder.png")));
  buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setStyleSheet(QStringLiteral("QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 1;"
                                          " dialog-ok-icon: url(:/images/check.png);"
                                          " dialog-cancel-icon: url(:/images/cancel.png); }"));
  const QLabel* labels[] = {lbl_CLSID, lbl__DllPath, lbl_Name, lbl_HelpString};
  QLineEdit* fields[] = {edt_CLSID, edt_DllPath, edt_Name, edt_HelpString};
  // These fields span columns 1 and 2. The pixmap row below is laid out apart because its field
  // leaves column 2 to the button. The const_cast is needed as addWidget() takes a non-const
  // widget.
  for (int row = 0; row < 4; ++row)
  {
    grid->addWidget(const_cast<QLabel*>(labels[row]), row, 0);
    grid->addWidget(fields[row], row, 1, 1, 2);
  }
  grid->addWidget(lbl_Pixmap, 4, 0);
  grid->addWidget(edt_PixmapPath, 4, 1);
  grid->addWidget(btn_GetPixmapPath, 4, 2);
  grid->addWidget(buttonBox, 5, 0, 1, 3);
  // Each call puts its second widget right after its first, so the calls have to follow the chain
  // in order. The editable fields come first and the read-only ones last.
  QWidget::setTabOrder(edt_Name, edt_HelpString);
  QWidget::setTabOrder(edt_HelpString, edt_PixmapPath);
  QWidget::setTabOrder(edt_PixmapPath, btn_GetPixmapPath);
  QWidget::setTabOrder(btn_GetPixmapPath, buttonBox);
  QWidget::setTabOrder(buttonBox, edt_CLSID);
  QWidget::setTabOrder(edt_CLSID, edt_DllPath);
}

omAddinPropertiesDlg::omAddinPropertiesDlg(omAddin* addin, QWidget* parent)
  : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint), m_ui(new Ui_omAddinPropertiesDlg), m_addin(addin)
{
  m_ui->setupUi(this);
  // Must follow setupUi(), which sets the size that is frozen here.
  setFixedSize(size());
  setObjectName(QStringLiteral("omAddinPropertiesDlg"));
  // Nothing connects the handlers by their names, so each one needs its line here.
  connect(m_ui->btn_GetPixmapPath, &QPushButton::clicked, this, &omAddinPropertiesDlg::on_btn_GetPixmapPath_clicked);
  // Both slots run in the order of connection: accept() sets the result and hides the dialog, then
  // the fields are stored. exec() returns only after both, so its caller finds the record filled.
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &omAddinPropertiesDlg::on_buttonBox_accepted);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Without a record the form still works, with empty fields.
  if (m_addin == nullptr)
    return;
  m_ui->edt_CLSID->setText(m_addin->identifier);
  // OK stores this text in libraryPath, so the record then holds the path as getDllPath() gave it.
  m_ui->edt_DllPath->setText(m_addin->getDllPath());
  m_ui->edt_Name->setText(m_addin->name);
  m_ui->edt_HelpString->setText(m_addin->help);
  // Shown with native separators and stored back in that form.
  m_ui->edt_PixmapPath->setText(QDir::toNativeSeparators(m_addin->bitmap));
  m_ui->edt_Name->setFocus();
}

// Frees only the struct of pointers; the widgets are children of the dialog and go with it.
omAddinPropertiesDlg::~omAddinPropertiesDlg() { delete m_ui; }

void omAddinPropertiesDlg::on_btn_GetPixmapPath_clicked()
{
  const QString path =
      QFileDialog::getOpenFileName(this, propertiesText("Choose bitmap file"), QString(), propertiesText("Images (*.png *.bmp *.ico *.jpg)"));
  // A cancelled file dialog gives an empty path, and the field then keeps its text. A chosen path
  // reaches the record only with OK.
  if (!path.isEmpty())
    m_ui->edt_PixmapPath->setText(path);
}

void omAddinPropertiesDlg::on_buttonBox_accepted()
{
  if (m_addin == nullptr)
    return;
  m_addin->setAddinCLSID(m_ui->edt_CLSID->text());
  m_addin->libraryPath = m_ui->edt_DllPath->text();
  m_addin->name = m_ui->edt_Name->text();
  m_addin->help = m_ui->edt_HelpString->text();
  m_addin->bitmap = m_ui->edt_PixmapPath->text();
}

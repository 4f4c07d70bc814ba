/*
 * Asks the user for a replacement when a font cannot be found. The constructor fills the list from
 * Candidates and ties the OK button to having a current row; GetFont then reads that row.
 */
#include <maker/KrDlgFontStyle.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/DbBaseHostAppServices.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Any other font type is handled as a shape font.
const int kFontDialogTrueType = 2;

QString fontDialogText(const char* text) { return QCoreApplication::translate("CKrDlgFontStyle", text); }
} // namespace

std::vector<CKrString> CKrDlgFontStyle::Candidates(int fontType)
{
  // Without the system services the list is empty, so the dialog can only be cancelled.
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    return {};
  const bool trueType = fontType == kFontDialogTrueType;
  std::vector<CKrString> usable;
  for (const CKrString& font :
       hub->GetAvailableFonts(trueType ? CKrSystemServices::kFontTrueType : CKrSystemServices::kFontShape))
  {
    if (!trueType)
    {
      // A shape font is offered only if its file is found and passes validation for the requested
      // type; TrueType names are taken as listed.
      const CKrString path = hub->FindFile(font, false, nullptr, OdDbBaseHostAppServices::kFontFile);
      if (path.isEmpty() || CKrUtils::ValidateFontType(fontType, path) != CKrUtils::ErrorType::kNoError)
        continue;
    }
    usable.push_back(font);
  }
  return usable;
}

CKrDlgFontStyle::CKrDlgFontStyle(int fontType, const CKrString& fontName, QWidget* parent)
    : CKrDialog(parent, true)
{
  setObjectName(QStringLiteral("CKrDlgFontStyle"));
  setWindowTitle(fontDialogText("Missing Font"));
  m_question = new QLabel(fontDialogText("The font \"%1\" cannot be found.\nChoose a font to use in its place:")
                              .arg(fontName.toQString()),
                          this);
  m_fonts = new QListWidget(this);
  for (const CKrString& font : Candidates(fontType))
    m_fonts->addItem(font.toQString());
  if (m_fonts->count() > 0)
    m_fonts->setCurrentRow(0);
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_question);
  layout->addWidget(m_fonts, 1);
  layout->addWidget(m_buttons);

  QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
  // The first row was selected before the signal below is connected, so the initial state has to
  // be set by hand.
  ok->setEnabled(m_fonts->currentItem() != nullptr);
  connect(m_fonts, &QListWidget::currentRowChanged, ok, [ok](int row) { ok->setEnabled(row >= 0); });
  connect(m_fonts, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CKrString CKrDlgFontStyle::GetFont() const
{
  // The current row survives Cancel as well, so the dialog's result must be checked first. Without
  // a row the name is empty.
  const QListWidgetItem* item = m_fonts->currentItem();
  return item ? CKrString(item->text()) : CKrString();
}

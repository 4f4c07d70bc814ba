#include "KrHostMessages.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>

int KrHostMessageBox(const QString& text, const QString& caption, unsigned int flags)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    return hub->MessageBox(CKrString(text), CKrString(caption), flags);
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (flags & 0xF0)
  {
  case CKrSystemServices::kMbIconCritical: icon = QMessageBox::Critical; break;
  case CKrSystemServices::kMbIconQuestion: icon = QMessageBox::Question; break;
  case CKrSystemServices::kMbIconWarning: icon = QMessageBox::Warning; break;
  case CKrSystemServices::kMbIconInformation: icon = QMessageBox::Information; break;
  default: break;
  }
  const bool yesNo = (flags & 0x0F) == CKrSystemServices::kMbYesNo;
  CKrMessageBox box(icon, caption, text, yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  switch (box.exec())
  {
  case QMessageBox::Yes: return CKrSystemServices::kIdYes;
  case QMessageBox::No: return CKrSystemServices::kIdNo;
  default: return CKrSystemServices::kIdOk;
  }
}

void KrHostWriteLine(const QString& text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(text), nullptr);
}

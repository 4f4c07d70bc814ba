#include <filefind/KrCodeFolderTrust.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <QCoreApplication>
#include <QDir>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrCodeFolderTrust", text); }

CKrSettings* currentSettings(CKrSystemServices* services)
{
  CKrProfileManager* profiles = services ? services->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSettings() : nullptr;
}

CKrString itemGroup(int index)
{
  return CKrString(CKrCodeFolderTrust::GroupKey()) + L"/Item" + CKrString(QString::number(index));
}

// Without a screen nobody sees a question, unless a test answers the boxes.
bool nobodyToAsk() { return !CKrMessageBox::isTestMode() && CKrMessageBox::hasNoScreen(); }
}

CKrSystemServices* CKrCodeFolderTrust::Services() const { return m_services ? m_services : GetKrSystemServices(); }

bool CKrCodeFolderTrust::Trusts(const QString& folder, const QString& file)
{
  const QString key = QDir::cleanPath(folder);
  const auto known = m_answers.find(key);
  if (known != m_answers.end())
  {
    if (!known->second && m_untold.count(file) && ACTIVE_DOCUMENT())
      TellRefused(key, file);
    return known->second;
  }
  bool trusted = InProfile(key);
  if (!trusted)
  {
    trusted = m_question ? m_question(key, file) : Ask(key, file);
    if (trusted)
      KeepInProfile(key);
    else
      TellRefused(key, file);
  }
  m_answers[key] = trusted;
  return trusted;
}

bool CKrCodeFolderTrust::InProfile(const QString& folder) const
{
  CKrSettings* settings = currentSettings(Services());
  if (!settings)
    return false;
  for (const CKrString& group : settings->GetGroups(GroupKey()))
  {
    const OdResBufPtr value =
        settings->Read(CKrString(GroupKey()) + L"/" + group, L"Folder", CKrSettings::kValueString);
    if (!value.isNull() && value->restype() == OdResBuf::kRtString &&
        QDir::cleanPath(CKrString(value->getString()).toQString()) == folder)
      return true;
  }
  return false;
}

void CKrCodeFolderTrust::KeepInProfile(const QString& folder) const
{
  CKrSettings* settings = currentSettings(Services());
  if (!settings)
    return;
  int index = int(settings->GetGroups(GroupKey()).size()) + 1;
  while (settings->HasGroup(itemGroup(index)))
    ++index;
  settings->Write(itemGroup(index), L"Folder", OdResBuf::newRb(OdResBuf::kRtString, CKrString(folder).toOdString()));
}

bool CKrCodeFolderTrust::Ask(const QString& folder, const QString& file) const
{
  if (nobodyToAsk())
    return false;
  CKrSystemServices* services = Services();
  CKrMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  CKrMessageBox box(QMessageBox::Warning, tr("Code outside the support folders"),
                    tr("\"%1\" is code that would run now. Its folder %2 is not one of the support folders, and "
                       "anyone who can write there controls what runs.\n\nTrust this folder and load code from it, "
                       "now and later?")
                        .arg(file, QDir::toNativeSeparators(folder)),
                    QMessageBox::Yes | QMessageBox::No, frame ? frame->GetQWidget() : nullptr);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void CKrCodeFolderTrust::TellRefused(const QString& folder, const QString& file)
{
  // Before the first document there is no command line to show the line on.
  if (ACTIVE_DOCUMENT())
    m_untold.erase(file);
  else
    m_untold.insert(file);
  if (CKrSystemServices* services = Services())
    services->WriteLine(CKrString(tr("\"%1\" was not loaded: its folder %2 is not one of the support folders and is "
                                     "not trusted.")
                                      .arg(file, QDir::toNativeSeparators(folder))));
}

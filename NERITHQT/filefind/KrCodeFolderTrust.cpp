/*
 * Decides whether code may be loaded from a folder that is not one of the support folders. Trusts
 * takes the folder's current identity from the file system, then looks for an objection, an
 * earlier answer, an entry in the current profile and finally a reply from the user, in that order
 * of weight. Answers are kept in m_answers for the life of the object, and a Yes from the user
 * also goes to the profile. Refusals are written to the command line, and m_untold holds those
 * made before a document was there to show them.
 */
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
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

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

// Looked up at each call when no hub was given, so one registered later is still found.
CKrSystemServices* CKrCodeFolderTrust::Services() const { return m_services ? m_services : GetKrSystemServices(); }

// A failed stat or a path that is not a folder returns before found is set, which Unsafe turns
// into a refusal. stat follows symbolic links, so the identity is that of the folder a link leads
// to.
CKrCodeFolderTrust::Identity CKrCodeFolderTrust::Examine(const QString& folder)
{
  Identity identity;
  struct stat st;
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    return identity;
  identity.found = true;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.owner = st.st_uid;
  identity.mode = st.st_mode;
  return identity;
}

// Returns the objection as text, or an empty string when there is none. For user 1000, a folder of
// owner 1000 or 0 with mode 0755 passes; mode 0775 is refused for its group write bit.
QString CKrCodeFolderTrust::Unsafe(const Identity& identity, uid_t user)
{
  if (!identity.found)
    return tr("it cannot be examined");
  // The system's own folders belong to the administrator, who could change anything anyway.
  if (identity.owner != user && identity.owner != 0)
    return tr("it belongs to another user");
  if (identity.mode & (S_IWGRP | S_IWOTH))
    return tr("other users can write in it");
  return QString();
}

bool CKrCodeFolderTrust::Trusts(const QString& folder, const QString& file)
{
  // The path is tidied as text, so "/a/b/../c/" and "/a/c" share one answer.
  const QString key = QDir::cleanPath(folder);
  const Identity identity = m_examiner ? m_examiner(key) : Examine(key);
  const QString unsafe = Unsafe(identity, ::geteuid());
  const auto known = m_answers.find(key);
  // Told once per folder; a folder that became unsafe since its Yes is refused.
  if (known != m_answers.end() && known->second.identity == identity && (unsafe.isEmpty() || !known->second.trusted))
  {
    // A refusal made before the first document is told again once a document is open; TellRefused
    // then erases the entry, so later calls stay silent.
    if (!known->second.trusted && m_untold.count(file) && ACTIVE_DOCUMENT())
      TellRefused(key, file, m_untold[file]);
    return known->second.trusted;
  }
  bool trusted = false;
  // The objection comes before the profile, so a stored Yes cannot override it.
  if (!unsafe.isEmpty())
    TellRefused(key, file, unsafe);
  else if (InProfile(key, identity))
    trusted = true;
  else
  {
    trusted = m_question ? m_question(key, file) : Ask(key, file);
    // Only a Yes is stored in the profile. A No lasts as long as m_answers, so a new object asks
    // again.
    if (trusted)
      KeepInProfile(key, identity);
    else
      TellRefused(key, file);
  }
  m_answers[key] = Answer{trusted, identity};
  return trusted;
}

namespace
{
// A missing value or one of another type reads as an empty string, which never equals an identity
// text.
QString readText(CKrSettings* settings, const CKrString& group, const wchar_t* key)
{
  const OdResBufPtr value = settings->Read(group, key, CKrSettings::kValueString);
  if (value.isNull() || value->restype() != OdResBuf::kRtString)
    return QString();
  return CKrString(value->getString()).toQString();
}

void writeText(CKrSettings* settings, const CKrString& group, const wchar_t* key, const QString& text)
{
  settings->Write(group, key, OdResBuf::newRb(OdResBuf::kRtString, CKrString(text).toOdString()));
}

// The identity as the profile keeps it: "device inode owner".
QString identityText(const CKrCodeFolderTrust::Identity& identity)
{
  // Device 2049, inode 131 and owner 1000 give "2049 131 1000". The mode is left out, since Trusts
  // checks the current one at every call.
  return QStringLiteral("%1 %2 %3")
      .arg(qulonglong(identity.device))
      .arg(qulonglong(identity.inode))
      .arg(qulonglong(identity.owner));
}
} // namespace

bool CKrCodeFolderTrust::InProfile(const QString& folder, const Identity& identity) const
{
  CKrSettings* settings = currentSettings(Services());
  if (!settings)
    return false;
  // An entry kept without the folder's identity is not enough: it is asked anew.
  for (const CKrString& group : settings->GetGroups(GroupKey()))
  {
    const CKrString item = CKrString(GroupKey()) + L"/" + group;
    if (QDir::cleanPath(readText(settings, item, L"Folder")) == folder &&
        readText(settings, item, L"Identity") == identityText(identity))
      return true;
  }
  return false;
}

void CKrCodeFolderTrust::KeepInProfile(const QString& folder, const Identity& identity) const
{
  CKrSettings* settings = currentSettings(Services());
  if (!settings)
    return;
  // The folder's entry is brought up to date; a new folder gets one of its own.
  for (const CKrString& group : settings->GetGroups(GroupKey()))
  {
    const CKrString item = CKrString(GroupKey()) + L"/" + group;
    // Matching by folder alone replaces the identity of a folder that was recreated, instead of
    // adding a second entry.
    if (QDir::cleanPath(readText(settings, item, L"Folder")) == folder)
    {
      writeText(settings, item, L"Identity", identityText(identity));
      return;
    }
  }
  // The count is only a first guess, as entries may have gaps: with Item1 and Item3 it starts at
  // 3, finds that taken and uses Item4.
  int index = int(settings->GetGroups(GroupKey()).size()) + 1;
  while (settings->HasGroup(itemGroup(index)))
    ++index;
  writeText(settings, itemGroup(index), L"Folder", folder);
  writeText(settings, itemGroup(index), L"Identity", identityText(identity));
}

bool CKrCodeFolderTrust::Ask(const QString& folder, const QString& file) const
{
  // With nobody to answer, the result is No, and the caller reports and remembers it like any
  // other.
  if (nobodyToAsk())
    return false;
  CKrSystemServices* services = Services();
  CKrMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  // Both names go in through one arg() call, so a "%2" inside a file name is not taken for a
  // placeholder.
  CKrMessageBox box(QMessageBox::Warning, tr("Code outside the support folders"),
                    tr("\"%1\" is code that would run now. Its folder %2 is not one of the support folders, and "
                       "anyone who can write there controls what runs.\n\nTrust this folder and load code from it, "
                       "now and later?")
                        .arg(file, QDir::toNativeSeparators(folder)),
                    QMessageBox::Yes | QMessageBox::No, frame ? frame->GetQWidget() : nullptr);
  box.setDefaultButton(QMessageBox::No);
  // Anything but an explicit Yes counts as No.
  return box.exec() == QMessageBox::Yes;
}

void CKrCodeFolderTrust::TellRefused(const QString& folder, const QString& file, const QString& reason)
{
  // The reason may be the untold entry itself, erased below.
  const QString why = reason;
  // Before the first document there is no command line to show the line on.
  if (ACTIVE_DOCUMENT())
    m_untold.erase(file);
  else
    m_untold[file] = why;
  CKrSystemServices* services = Services();
  if (!services)
    return;
  if (why.isEmpty())
    services->WriteLine(CKrString(tr("\"%1\" was not loaded: its folder %2 is not one of the support folders and is "
                                     "not trusted.")
                                      .arg(file, QDir::toNativeSeparators(folder))));
  else
    services->WriteLine(CKrString(tr("\"%1\" was not loaded: its folder %2 is not one of the support folders, and "
                                     "code is never loaded from it: %3.")
                                      .arg(file, QDir::toNativeSeparators(folder), why)));
}

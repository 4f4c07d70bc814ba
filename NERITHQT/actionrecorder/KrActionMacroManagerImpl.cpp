/*
 * Reads action macros from the ".am" files of one folder, offers them as editor commands and
 * writes them back at shutdown. Initialize has to come first: it registers the attachment class
 * the recorder relies on, settles the folder and fills m_macros, while Uninitialize saves, empties
 * the list and undoes the registration. Lookups by name go through GetIndex, whose position in
 * m_macros is also the index GetAt takes. A file that is turned down goes through refuse, and its
 * text waits in m_notices until WriteNotices is given a document.
 */
#include "actionrecorder/KrActionMacroManagerImpl.h"
#include "actionrecorder/KrPropertyRecords.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbHostAppServices.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace
{
CKrActionMacroManagerImpl* g_manager = nullptr;

QString tr(const char* text) { return QCoreApplication::translate("CKrActionMacroManagerImpl", text); }

CKrHostAppServices* host()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services ? services->GetHostAppServices() : nullptr;
}

QString actPath()
{
  return host() ? CKrString(host()->getACTPATH()).toQString() : QString();
}

CKrProfile* currentProfile()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrProfileManager* profiles = services ? services->GetKrProfileManager() : nullptr;
  return profiles ? profiles->ProfileGetCurrent() : nullptr;
}

void setReason(CKrString* reason, const QString& text)
{
  if (reason)
    *reason = CKrString(text);
}
} // namespace

CKrActionMacroManagerImpl* KrActionMacroManager() { return g_manager; }
void KrSetActionMacroManager(CKrActionMacroManagerImpl* manager) { g_manager = manager; }

// Only the manager that is currently set clears the pointer, so destroying another instance leaves
// the current one reachable.
CKrActionMacroManagerImpl::~CKrActionMacroManagerImpl()
{
  if (g_manager == this)
    g_manager = nullptr;
}

// An ACTPATH that is set is returned unchanged. Otherwise the default is built and also stored in
// ACTPATH, because GetFilePath reads that variable and not this result. User data in "D:/Data"
// gives "D:\Data\Actions\" on Windows.
QString CKrActionMacroManagerImpl::Folder(bool fillDefault)
{
  QString folder = actPath();
  CKrProfile* profile = currentProfile();
  if (!folder.isEmpty() || !fillDefault || !profile || !profile->GetSystemFiles() || !host())
    return folder;
  // Without a user-data folder there is no default: never the file system's root.
  const QString userData = profile->GetSystemFiles()->GetUserDataPath().toQString();
  if (userData.isEmpty())
    return folder;
  folder = QDir::toNativeSeparators(userData + QStringLiteral("/Actions/"));
  host()->setACTPATH(CKrString(folder).toOdString());
  return folder;
}

// No default is filled in here, so a caller that needs a path calls Folder(true) first, as
// Uninitialize does.
QString CKrActionMacroManagerImpl::GetFilePath(const CKrString& name) const
{
  const QString folder = actPath();
  return folder.isEmpty() ? QString() : folder + QDir::separator() + name.toQString() + QStringLiteral(".am");
}

void CKrActionMacroManagerImpl::Initialize()
{
  if (!m_classesRegistered)
  {
    // The recorder finds its attachments by this class's descriptor. The flag keeps a second
    // Initialize from registering the class again.
    CKrObjectAttachment::rxInit();
    m_classesRegistered = true;
  }
  const QString folder = Folder(true);
  QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
  // Sorting by name settles duplicates: of two files whose macros share a name, the first in order
  // stays and the later one is refused but keeps its file name.
  for (const QFileInfo& file : dir.entryInfoList(QStringList() << QStringLiteral("*.am"), QDir::Files, QDir::Name))
  {
    const QString path = file.absoluteFilePath();
    CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
    CKrString reason;
    bool damaged = false;
    CKrActionMacroImplPtr other;
    // Only the macro folder's own files are set aside, never the working folder's.
    if (!macro->Load(CKrString(path), &reason, &damaged))
      refuse(path, reason.toQString(), damaged && !folder.isEmpty());
    else if (GetIndex(macro->GetName(), other) >= 0)
      refuse(path, tr("a macro named \"%1\" is read already").arg(macro->GetName().toQString()), false);
    else if (!registerCommand(macro, &reason))
      refuse(path, reason.toQString(), false);
    else
      m_macros.push_back(macro);
  }
}

void CKrActionMacroManagerImpl::refuse(const QString& path, const QString& reason, bool setAside)
{
  QString why = reason;
  // The message adds its own full stop, so a reason such as "bad header." must lose the one it
  // brought.
  while (why.endsWith(QLatin1Char('.')))
    why.chop(1);
  QString text = tr("The action macro file \"%1\" was not read: %2.").arg(QDir::toNativeSeparators(path), why);
  if (setAside)
  {
    // Set aside as a damaged profile or customisation file is, so that the
    // next start is clean; an older copy goes.
    const QString bad = path + QStringLiteral(".bad");
    // QFile::rename does not overwrite an existing file, so an older ".bad" copy would make it
    // fail.
    QFile::remove(bad);
    if (QFile::rename(path, bad))
      text += QLatin1Char(' ') + tr("It was kept as \"%1\".").arg(QDir::toNativeSeparators(bad));
    else
      text += QLatin1Char(' ') + tr("It is left as it is.");
  }
  qWarning().noquote() << text;
  m_notices << text;
}

void CKrActionMacroManagerImpl::WriteNotices(CKrDocument* document)
{
  CKrSystemServices* services = GetKrSystemServices();
  if (!services || !document)
    return;
  // Taken out of the member before printing, so each notice is written once. The early return
  // above leaves the notices waiting for a later call.
  const QStringList notices = std::move(m_notices);
  m_notices.clear();
  for (const QString& text : notices)
    services->WriteLine(CKrString(text), document);
}

void CKrActionMacroManagerImpl::Uninitialize()
{
  // Gives GetFilePath a folder where possible. If ACTPATH is still empty afterwards, the paths are
  // empty and no macro is saved.
  Folder(true);
  for (const CKrActionMacroImplPtr& macro : m_macros)
  {
    const QString path = GetFilePath(macro->GetName());
    if (!path.isEmpty())
      macro->Save(CKrString(path));
  }
  m_macros.clear();
  if (m_classesRegistered)
  {
    CKrObjectAttachment::rxUninit();
    m_classesRegistered = false;
  }
}

// Names are compared without regard to case. On a miss the caller's pointer is released, so it
// never keeps an earlier macro.
int CKrActionMacroManagerImpl::GetIndex(const CKrString& name, CKrActionMacroImplPtr& macro) const
{
  for (unsigned int i = 0; i < m_macros.size(); ++i)
    if (m_macros[i]->GetName().toQString().compare(name.toQString(), Qt::CaseInsensitive) == 0)
    {
      macro = m_macros[i];
      return int(i);
    }
  macro.release();
  return -1;
}

// Every call uses up a number: "ActionMacro001", then "ActionMacro002". Past 999 the name simply
// grows a digit.
CKrString CKrActionMacroManagerImpl::GenerateDefaultName()
{
  return CKrString(QString::asprintf("ActionMacro%03d", m_nameCounter++));
}

// Derived from the list's size, so asking twice gives the same name: with 4 macros it is
// "ActionMacro005".
CKrString CKrActionMacroManagerImpl::GetNewCommandSuggestedName() const
{
  return CKrString(QString::asprintf("ActionMacro%03u", GetCount() + 1));
}

CKrActionMacro* CKrActionMacroManagerImpl::GetAt(unsigned int index)
{
  return index < m_macros.size() ? m_macros[index].get() : nullptr;
}

CKrActionMacro* CKrActionMacroManagerImpl::GetAt(const CKrString& name)
{
  CKrActionMacroImplPtr macro;
  // The local pointer lets go on return; the reference held in m_macros keeps the returned object
  // alive.
  return GetIndex(name, macro) >= 0 ? macro.get() : nullptr;
}

// The command stack reports a refusal by throwing; here it becomes false and a reason, so one bad
// macro does not stop Initialize.
bool CKrActionMacroManagerImpl::registerCommand(const CKrActionMacroImplPtr& macro, CKrString* reason)
{
  try
  {
    odedRegCmds()->addCommand(macro.get());
    return true;
  }
  catch (const OdError& error)
  {
    setReason(reason, tr("The command \"%1\" cannot be defined: %2")
                          .arg(macro->GetName().toQString(), CKrString(error.description()).toQString()));
    return false;
  }
}

void CKrActionMacroManagerImpl::unregisterCommand(const CKrActionMacroImplPtr& macro)
{
  // Another command may be filed under the same group and name. Comparing the objects makes sure
  // that only this macro's own entry is removed.
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack->lookupCmd(macro->globalName(), OdEdCommandStack::kGlobalNames, macro->groupName()).get() ==
      static_cast<OdEdCommand*>(macro.get()))
    stack->removeCmd(macro->groupName(), macro->globalName());
}

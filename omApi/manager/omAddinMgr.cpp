// The add-in list: the two description folders, reading descriptions, and
// writing the start-up flags back.
#include "omAddinMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <kernel/KrResources.h>

#include "base/omAddinIds.h"
#include "omAddin.h"
#include "services/omHelpFolders.h"
#include "omTrustedFile.h"

namespace
{
// The record being loaded, one for the whole program and not one for each list. It is borrowed:
// nothing here deletes through it.
omAddin* g_currentAddin = nullptr;

QString nameFromPath(const QString& path) { return QFileInfo(QDir::fromNativeSeparators(path)).fileName(); }

void readCommandHelpIds(const QDomElement& element, const QString& name)
{
  QMap<QString, omAddinProperties>& all = omAddinMgr::properties();
  const QDomNodeList ids = element.elementsByTagName(QStringLiteral("help_id"));
  for (int i = 0; i < ids.size(); ++i) {
    const QDomElement id = ids.at(i).toElement();
    const QString command = id.attribute(QStringLiteral("command"));
    // toUInt() gives 0 for text that is no number, so 0 stands for a missing or malformed id: "
    // 120 " is stored as 120, "abc" is skipped. The contains() test keeps all[name] from creating
    // an entry for an unknown name.
    const unsigned int value = id.firstChild().nodeValue().trimmed().toUInt();
    if (value != 0 && !command.isEmpty() && all.contains(name))
      all[name].commandHelpIds[command] = value;
  }
}

// Children are taken in document order and a later one overwrites what an earlier one set. The
// order matters for the name too: command_help_ids uses the name as it stands when that element is
// reached.
void readAddinChildren(const QDomElement& element, omAddin* record, int& counter)
{
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    const QString tag = child.tagName();
    if (tag == QLatin1String("com")) {
      record->com = true;
      record->identifier = omFixUuid(child.attribute(QStringLiteral("clsid")));
    } else if (tag == QLatin1String("cpp")) {
      record->com = false;
      record->libraryPath = child.attribute(QStringLiteral("pathname"));
      // A missing name falls back to the library's file name, then to a number. The pathname
      // "/opt/x/libA.so" gives "libA.so"; an empty one gives "XML Add-in 1" and moves the counter
      // to 2 for the next nameless add-in.
      if (record->name.isEmpty())
        record->name = nameFromPath(record->libraryPath);
      if (record->name.isEmpty())
        record->name = QStringLiteral("XML Add-in %1").arg(counter++);
      record->identifier = omFixUuid(child.attribute(QStringLiteral("uuid")));
    } else if (tag == QLatin1String("button")) {
      record->bitmap = child.attribute(QStringLiteral("bitmap"));
    } else if (tag == QLatin1String("command_help_ids")) {
      readCommandHelpIds(child, record->name);
    }
  }
}

omAddin* readAddinElement(const QDomElement& element, const QString& folder, const QString& file, int& counter,
                          const QString& help)
{
  omAddin* record = new omAddin;
  record->descriptionFile = file;
  record->sourceFolder = folder;
  record->name = element.attribute(QStringLiteral("name"));
  // Copied before the children are read, so a name that readAddinChildren fills in later does not
  // change the group.
  record->uiGroup = record->name;
  QMap<QString, omAddinProperties>& all = omAddinMgr::properties();
  // An entry that is already there keeps its command help ids; only its help text is replaced
  // below.
  if (!all.contains(record->name))
    all.insert(record->name, omAddinProperties());
  record->help = help;
  all[record->name].help = record->help;
  // Only the exact text "1" switches a flag on; a missing attribute or "true" leaves it off.
  record->setStartup(element.attribute(QStringLiteral("startup")) == QLatin1String("1"));
  record->hidden = element.attribute(QStringLiteral("hidden")) == QLatin1String("1");
  readAddinChildren(element, record, counter);
  return record;
}
}

// The active record is shared by all lists, so no list may be constructed while an add-in is
// loading.
omAddinMgr::omAddinMgr() { g_currentAddin = nullptr; }

omAddinMgr::~omAddinMgr() { clear(); }

QMap<QString, omAddinProperties>& omAddinMgr::properties()
{
  // One map for the whole process, made on first use. clear() does not touch it, so entries
  // outlive the records they were read with.
  static QMap<QString, omAddinProperties> all;
  return all;
}

void omAddinMgr::clear()
{
  // Both lists are emptied before the records are deleted, so neither holds a dead pointer while
  // the destructors run. m_saved repeats pointers from m_addins and must not be deleted a second
  // time.
  const QList<omAddin*> records = m_addins;
  m_addins.clear();
  m_saved.clear();
  qDeleteAll(records);
}

void omAddinMgr::setFolders(const QString& userFolder, const QString& programFolder)
{
  m_userFolder = userFolder;
  m_programFolder = programFolder;
}

void omAddinMgr::setHelpFolders(const QString& systemFolder, const QString& languageFolder)
{
  m_helpFoldersSet = true;
  m_helpSystem = systemFolder;
  m_helpLanguage = languageFolder;
}

QString omAddinMgr::helpText(const QString& help) const
{
  if (!help.contains(QLatin1String("${")))
    return help;
  // A flag decides here, not the texts, so folders deliberately set to empty are still used in
  // place of the profile's.
  if (m_helpFoldersSet)
    return omResolveHelpPlaceholders(help, m_helpSystem, m_helpLanguage);
  return omResolveHelpPlaceholders(help, omProfileHelpFolder(), QDir::toNativeSeparators(omLanguageFolder()));
}

QString omAddinMgr::getPluginsXmlFolder() const
{
  // Returned as given. The readers join folder and file name directly, so a folder passed to
  // setFolders must end in a separator.
  if (!m_userFolder.isEmpty())
    return m_userFolder;
  CKrResources* resources = GetKrResources();
  const QString company = resources != nullptr ? resources->GetCompanyName().toQString()
                                               : QCoreApplication::organizationName();
  const QString application = QCoreApplication::applicationName();
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, company, application);
  // Only the place of the settings file is used; nothing is read from it. With
  // "/home/u/.config/Co/App.conf" and the application name "App", the result is
  // "/home/u/.config/Co/App/addinConfigs/".
  const QString folder = QFileInfo(settings.fileName()).absolutePath();
  return QDir::toNativeSeparators(folder + QLatin1Char('/') + application + QStringLiteral("/addinConfigs/"));
}

QString omAddinMgr::getPluginsXmlFolderFromAppPath() const
{
  if (!m_programFolder.isEmpty())
    return m_programFolder;
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/addinConfigs/"));
}

void omAddinMgr::generateAddinList()
{
  // The user folder comes first because accept() keeps the first record of a library: a user's
  // description wins over the program's one for the same path.
  for (const QString& folder : {getPluginsXmlFolder(), getPluginsXmlFolderFromAppPath()}) {
    // Symbolic links are left out, and a folder that does not exist gives an empty list, so
    // nothing is read or reported for it.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    generateAddinList(folder, files);
  }
}

void omAddinMgr::generateAddinList(const QString& folder, QStringList files)
{
  // The order decides which of two duplicates is kept and how nameless add-ins are numbered, so it
  // must not depend on the caller.
  files.sort();
  // The folder is checked once, and a reason found for it refuses each of its files. An empty text
  // means there is no objection.
  const QString folderRefusal = files.isEmpty() ? QString() : omUntrusted(folder);
  // Shared by the files of this folder, and started again at 1 for the next one.
  int counter = 1;
  for (const QString& file : files) {
    const QString path = folder + file;
    const QString reason = folderRefusal.isEmpty() ? omUntrusted(path) : folderRefusal;
    if (!reason.isEmpty()) {
      showMessage(QCoreApplication::translate("omAddinMgr", "Add-in description %1 refused: %2.").arg(path, reason));
      continue;
    }
    readDescription(folder, file, counter);
  }
}

void omAddinMgr::readDescription(const QString& folder, const QString& file, int& counter)
{
  QFile input(folder + file);
  QDomDocument document;
  QString error;
  int line = 0;
  int column = 0;
  // The tests form one chain: parsing needs an open file, and the root's name needs a parsed
  // document. The first failure sets the error, and the file is then skipped without adding a
  // record.
  if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
    error = input.errorString();
  } else if (!document.setContent(&input, &error, &line, &column)) {
    error = QCoreApplication::translate("omAddinMgr", "%1 at line %2, column %3").arg(error).arg(line).arg(column);
  } else if (document.documentElement().tagName() != QLatin1String("addinmanager")) {
    error = QCoreApplication::translate("omAddinMgr", "its root element is \"%1\", not \"addinmanager\"")
                .arg(document.documentElement().tagName());
  }
  if (!error.isEmpty()) {
    showMessage(
        QCoreApplication::translate("omAddinMgr", "Add-in description %1 skipped: %2.").arg(folder + file, error));
    return;
  }
  const QDomElement root = document.documentElement();
  for (QDomElement ombrel = root.firstChildElement(QStringLiteral("ombrel")); !ombrel.isNull();
       ombrel = ombrel.nextSiblingElement(QStringLiteral("ombrel"))) {
    // An element with a version ends the reading of the whole file, not just of itself; add-ins
    // accepted from earlier elements stay in the list.
    if (!ombrel.attribute(QStringLiteral("version")).isEmpty())
      return;
    for (QDomElement element = ombrel.firstChildElement(QStringLiteral("addin")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("addin"))) {
      const QString help = helpText(element.attribute(QStringLiteral("help")));
      omAddin* record = readAddinElement(element, folder, file, counter, help);
      // accept() takes ownership when it returns true; a rejected record is still ours to delete.
      if (!accept(record))
        delete record;
    }
  }
}

bool omAddinMgr::accept(omAddin* record)
{
  // Paths are compared for both kinds, class ids for com records only, so two cpp records may
  // share an identifier.
  const bool duplicate = findAddInByFileName(record->resolvedLibraryPath()) != nullptr ||
                         (record->com && findAddInByCLSID(record->identifier) != nullptr);
  if (duplicate)
    return false;
  m_addins.append(record);
  return true;
}

omAddin* omAddinMgr::findAddInByFileName(const QString& path) const
{
  // Only the path asked for is converted; the records' resolved paths are compared as they are,
  // exactly and with case.
  const QString wanted = QDir::toNativeSeparators(path);
  for (omAddin* record : m_addins) {
    if (record->resolvedLibraryPath() == wanted)
      return record;
  }
  return nullptr;
}

omAddin* omAddinMgr::findAddInByCLSID(const QString& id) const
{
  for (omAddin* record : m_addins) {
    if (record->identifier == id)
      return record;
  }
  // While a new library loads, its record is not in m_addins yet, so the active one is looked at
  // as well.
  if (g_currentAddin != nullptr && g_currentAddin->identifier == id)
    return g_currentAddin;
  return nullptr;
}

omAddin* omAddinMgr::makeAddin(const QString& path) const
{
  omAddin* record = new omAddin;
  // A path that ends in a slash has no file name, and the description is then called "addin.xml".
  const QFileInfo library(QDir::fromNativeSeparators(path));
  // Named after the whole file name: libA.1.so and libA.2.so get a file each.
  const QString base = library.fileName().isEmpty() ? QStringLiteral("addin") : library.fileName();
  QString candidate = base + QStringLiteral(".xml");
  // A name is taken if it is on disk in the user folder or held by a record. The list also covers
  // names read from the program's folder and records without a file.
  auto taken = [this](const QString& name) {
    if (QFileInfo::exists(getPluginsXmlFolder() + name))
      return true;
    for (omAddin* other : m_addins) {
      if (other->descriptionFile == name)
        return true;
    }
    return false;
  };
  // For libA.so the names tried are "libA.so.xml", "libA.so-2.xml", "libA.so-3.xml" and so on,
  // until one is free.
  for (int n = 2; taken(candidate); ++n)
    candidate = QStringLiteral("%1-%2.xml").arg(base).arg(n);
  record->descriptionFile = candidate;
  record->setStartup(true);
  record->libraryPath = path;
  record->name = library.fileName();
  record->uiGroup = record->name;
  return record;
}

void omAddinMgr::storeAddinList()
{
  // The user folder is passed for each record, also for one that was read from the program's
  // folder.
  for (omAddin* record : m_addins)
    record->updateXML(getPluginsXmlFolder());
}

omAddin* omAddinMgr::getActiveAddin() { return g_currentAddin; }

void omAddinMgr::setCurrentAddinUuid(const QString& id)
{
  // Only the first id counts: an identifier that is already there is kept, and outside a load the
  // call does nothing.
  if (g_currentAddin != nullptr && g_currentAddin->identifier.isEmpty())
    g_currentAddin->identifier = omFixUuid(id);
}

QStringList omAddinMgr::takePendingMessages()
{
  // Copied before clearing, so each message is handed out once.
  QStringList pending = m_pending;
  m_pending.clear();
  return pending;
}

void omAddinMgr::setActiveAddinForLoad(omAddin* addin) { g_currentAddin = addin; }

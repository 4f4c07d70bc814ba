// An add-in record: its library and connection, and its description file.
#include "omAddin.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

#include <om/omInterface_x.h>

#include <kernel/KrAddinLoadGuard.h>
#include <kernel/KrMessageBox.h>

#include <cstdio>

#include "base/omAddinIds.h"
#include "base/omDispatchGuard.h"
#include "omInterfaceLink.h"
#include "omTrustedFile.h"

int omAddin::cookieCounter = 0;

namespace
{
typedef bool (*DisconnectFunc)();

QDomDocument readDocument(const QString& path, bool* ok)
{
  QDomDocument document;
  QFile file(path);
  *ok = file.open(QIODevice::ReadOnly | QIODevice::Text) && document.setContent(&file) &&
        document.documentElement().tagName() == QLatin1String("addinmanager");
  return document;
}

bool writeDocument(const QString& path, const QDomDocument& document)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return false;
  file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
  QTextStream stream(&file);
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  return stream.status() == QTextStream::Ok;
}

QString addinText(const char* text) { return QCoreApplication::translate("omAddin", text); }

// Nobody can answer a box: no screen and no test hooks.
bool nobodyToAsk() { return !CKrMessageBox::isTestMode() && CKrMessageBox::hasNoScreen(); }

void reportError(const QString& text)
{
  if (nobodyToAsk()) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return;
  }
  CKrMessageBox::critical(nullptr, addinText("Error"), text);
}

// Whether a read-only description may be made writable and overwritten; No
// when nobody can be asked.
bool mayOverwrite(const QString& target)
{
  if (nobodyToAsk())
    return false;
  const QString text = addinText("%1 is read-only.").arg(target) + QLatin1Char('\n') +
                       addinText("Would you like to overwrite it anyway?");
  CKrMessageBox box(QMessageBox::Warning, addinText("Warning"), text, QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// Whether an "addin" element of a description stands for this record.
bool sameAddin(const QDomElement& element, const omAddin& addin)
{
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    if (child.tagName() == QLatin1String("cpp") && !addin.com)
      return QDir::toNativeSeparators(child.attribute(QStringLiteral("pathname"))) == addin.getDllPath();
    if (child.tagName() == QLatin1String("com") && addin.com)
      return omFixUuid(child.attribute(QStringLiteral("clsid"))) == addin.identifier;
  }
  return false;
}
}

omAddin::omAddin() : cookie(++cookieCounter) {}

omAddin::~omAddin()
{
  if (loaded)
    unload();
}

QString omAddin::resolvedLibraryPath() const
{
  const QString path = QDir::fromNativeSeparators(libraryPath);
  if (path.isEmpty() || QFileInfo(path).isAbsolute() || sourceFolder.isEmpty())
    return QDir::toNativeSeparators(path);
  return QDir::toNativeSeparators(QDir(sourceFolder).absoluteFilePath(path));
}

bool omAddin::load(int& error)
{
  error = 3;
  loaded = false;
  refusal.clear();
  const QString path = absoluteFilePath(resolvedLibraryPath());
  if (path.isEmpty() || !QFileInfo::exists(path))
    return false;
  // Checked before the library is opened: its constructors run at the open.
  QString opened;
  refusal = omLibraryRefusal(path, opened);
  omInterface_x* bridge = getOmInterfaceX();
  if (!refusal.isEmpty() || bridge == nullptr)
    return false;
  if (library == nullptr)
    library = new QLibrary(opened);
  bool connected = false;
  {
    CKrAddinLoadGuard loading{CKrString(name), CKrString(path)};
    omDispatchGuard inAddinCode;
    connected = bridge->ConnectCppAddinToOmbrel(library, cookie);
  }
  if (connected) {
    error = 0;
    // A crash that runs through the library's code from now on names the add-in.
    CKrAddinLoadGuard::Connected(CKrString(name), CKrString(path),
                                 reinterpret_cast<const void*>(library->resolve("connectToOmbrel")));
  }
  loaded = error == 0;
  return loaded;
}

bool omAddin::unload()
{
  if (!loaded)
    return false;
  loaded = false;
  if (library == nullptr)
    return false;
  auto entry = reinterpret_cast<DisconnectFunc>(library->resolve("disconnectFromOmbrel"));
  if (entry == nullptr)
    return false;
  // Marked until the library is gone: a crash or an exit in its disconnect or
  // its unload is named, and the add-in is asked about at the next start.
  const CKrString identity(resolvedLibraryPath());
  CKrAddinLoadGuard unloading{CKrString(name), identity, CKrAddinLoadGuard::kUnloading};
  bool agreed = false;
  {
    omDispatchGuard inAddinCode;
    agreed = entry();
  }
  if (!agreed)
    return false;
  // Code of the library may still be on the stack (a hook that disconnected
  // its own add-in): the unload waits until every dispatch has returned.
  if (omDispatchGuard::active()) {
    QLibrary* handle = library;
    omDispatchGuard::later([handle, identity]() {
      CKrAddinLoadGuard::Disconnected(identity);
      handle->unload();
    });
    return true;
  }
  CKrAddinLoadGuard::Disconnected(identity);
  return library->unload();
}

void omAddin::setAddinCLSID(const QString& id) { identifier = omFixUuid(id); }

QString omAddin::getDllPath() const { return QDir::toNativeSeparators(libraryPath); }

void omAddin::setStartup(bool value)
{
  if (value != startup)
    changed = true;
  startup = value;
}

void omAddin::ensureFolderExist(const QString& folder)
{
  if (!QDir(folder).exists())
    QDir().mkpath(folder);
}

QString omAddin::absoluteFilePath(const QString& path)
{
  const QString given = QDir::fromNativeSeparators(path);
  if (given.isEmpty() || QFileInfo::exists(given))
    return path;
  const QString name = QFileInfo(given).fileName();
  const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
  return !name.isEmpty() && QFileInfo(beside).isFile() ? QDir::toNativeSeparators(beside) : path;
}

bool omAddin::fileIsReadOnly(const QString& path)
{
  QFile file(path);
  if (!file.exists())
    return false;
  if (!(file.permissions() & QFileDevice::WriteOwner))
    return true;
  const bool writable = file.open(QIODevice::Append);
  file.close();
  return !writable;
}

QString omAddin::getBitmapPathResolved() const
{
  const QString path = QDir::fromNativeSeparators(bitmap);
  if (!path.isEmpty()) {
    if (QFileInfo(path).isAbsolute() || sourceFolder.isEmpty())
      return QDir::toNativeSeparators(path);
    return QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(sourceFolder)).filePath(path));
  }
  const QFileInfo library(QDir::fromNativeSeparators(resolvedLibraryPath()));
  if (libraryPath.isEmpty() || !library.exists())
    return QString();
  const QString base = library.completeBaseName();
  QStringList names;
  for (const char* extension : {".bmp", ".jpg", ".ico", ".png"})
    names << base + QLatin1String(extension);
  // Sorted by name, so that the same folder always gives the same image.
  const QStringList found = library.absoluteDir().entryList(names, QDir::Files | QDir::NoSymLinks, QDir::Name);
  if (found.isEmpty())
    return QString();
  return QDir::toNativeSeparators(library.absolutePath() + QLatin1Char('/') + found.first());
}

bool omAddin::storeToXML(const QString& folder) const
{
  ensureFolderExist(folder);
  const QString target = QDir::toNativeSeparators(folder + descriptionFile);
  if (QFileInfo::exists(target))
    return false;
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("addinmanager"));
  document.appendChild(root);
  QDomElement ombrel = document.createElement(QStringLiteral("ombrel"));
  ombrel.setAttribute(QStringLiteral("version"), QString());
  root.appendChild(ombrel);
  QDomElement addin = document.createElement(QStringLiteral("addin"));
  addin.setAttribute(QStringLiteral("name"), name);
  addin.setAttribute(QStringLiteral("help"), help);
  addin.setAttribute(QStringLiteral("startup"), startup ? QStringLiteral("1") : QStringLiteral("0"));
  ombrel.appendChild(addin);
  QDomElement button = document.createElement(QStringLiteral("button"));
  button.setAttribute(QStringLiteral("bitmap"), QDir::toNativeSeparators(bitmap));
  addin.appendChild(button);
  QDomElement kind = document.createElement(com ? QStringLiteral("com") : QStringLiteral("cpp"));
  if (com) {
    kind.setAttribute(QStringLiteral("clsid"), identifier);
  } else {
    kind.setAttribute(QStringLiteral("pathname"), resolvedLibraryPath());
    kind.setAttribute(QStringLiteral("uuid"), identifier);
  }
  addin.appendChild(kind);
  return writeDocument(target, document);
}

bool omAddin::updateXML(const QString& folder)
{
  if (!changed)
    return false;
  ensureFolderExist(folder);
  const QString target = QDir::toNativeSeparators(folder + descriptionFile);
  if (!QFileInfo::exists(target)) {
    // A description shipped elsewhere is kept as it is; the user's choice
    // goes into an override of the same name in the user folder.
    return storeToXML(folder);
  }
  if (fileIsReadOnly(target)) {
    if (!mayOverwrite(target))
      return false;
    QFile file(target);
    if (!file.setPermissions(file.permissions() | QFileDevice::WriteOwner)) {
      reportError(addinText("Could not set permission to overwrite \"%1\".").arg(target));
      return false;
    }
  }
  if (fileIsReadOnly(target)) {
    reportError(addinText("Could not overwrite \"%1\".").arg(target));
    return false;
  }
  bool ok = false;
  QDomDocument document = readDocument(target, &ok);
  if (!ok)
    return false;
  QDomElement root = document.documentElement();
  for (QDomElement ombrel = root.firstChildElement(QStringLiteral("ombrel")); !ombrel.isNull();
       ombrel = ombrel.nextSiblingElement(QStringLiteral("ombrel"))) {
    for (QDomElement addin = ombrel.firstChildElement(QStringLiteral("addin")); !addin.isNull();
         addin = addin.nextSiblingElement(QStringLiteral("addin"))) {
      if (sameAddin(addin, *this))
        addin.setAttribute(QStringLiteral("startup"), startup ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
  return writeDocument(target, document);
}

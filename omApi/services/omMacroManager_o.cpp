/*
 * Carries out the macro recorder's settings and its start and stop for the add-in interface. The
 * settings live in host variables and not in this object, so every get and put goes straight to
 * the host services. Methods answer 1 for success and 0 for failure, and errors thrown by the
 * host's setters are caught here so that they don't reach the add-in. Recording itself is done by
 * running host commands as text.
 */
#include "omMacroManager_o.h"

#include <QDir>

#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemFiles.h>
#include <kit/OdError.h>

#include "omServiceHost.h"

namespace
{
QString textOf(const OdString& text) { return QString::fromStdWString(std::wstring(text.c_str())); }

using ShortSetter = void (CKrHostAppServices::*)(short);

// Cut to 16 bits as the variable holds it; a negative value is refused, as
// is one the host's check refuses.
int setShort(ShortSetter setter, long value)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  // The sign is judged after the cut: 40000 becomes -25536 and is refused, while 65537 becomes 1
  // and is stored.
  const short stored = static_cast<short>(value & 0xFFFF);
  if (services == nullptr || stored < 0)
    return 0;
  try {
    (services->*setter)(stored);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int runQuietly(const QString& text) { return omServiceHost::runCommand(text) ? 1 : 0; }
}

omMacroManager_o::omMacroManager_o(omObject* parent) { setOmParent(parent); }

QString omMacroManager_o::defaultSavePath()
{
  static const QString suffix = QStringLiteral("/OMAPI Macro Projects/");
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  const QString folder = files != nullptr ? files->GetUserDataPath().toQString() : QString();
  QString path = QDir::fromNativeSeparators(folder);
  // Trailing slashes are removed because the suffix begins with one: "/home/u/" gives
  // "/home/u/OMAPI Macro Projects/".
  while (path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return QDir::toNativeSeparators(path + suffix);
}

bool omMacroManager_o::isPlainName(const QString& name)
{
  if (name.isEmpty())
    return false;
  // Besides white space and control characters, a semicolon is refused. StopMacroRecording puts
  // the name unquoted into a command text, so loosening this test changes what the host reads
  // there.
  for (const QChar c : name) {
    if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char(';'))
      return false;
  }
  return true;
}

int omMacroManager_o::IsSame(omMacroManager* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omMacroManager_o::get_SavePath(QString* path)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (path == nullptr || services == nullptr)
    return 0;
  // The first read with nothing stored also writes: the default is saved so that the host variable
  // and the answer agree. If the host refuses it, the caller still gets the default, and the next
  // read tries again.
  const QString stored = textOf(services->getAPIPATH());
  if (!stored.isEmpty()) {
    *path = stored;
    return 1;
  }
  *path = defaultSavePath();
  try {
    services->setAPIPATH(OdString(path->toStdWString().c_str()));
  } catch (const OdError&) {
  }
  return 1;
}

int omMacroManager_o::put_SavePath(const QString& path)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (services == nullptr)
    return 0;
  try {
    // The path is stored as given, without changing separators. If the host accepts an empty one,
    // the next get_SavePath puts the default in its place.
    services->setAPIPATH(OdString(path.toStdWString().c_str()));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int omMacroManager_o::get_LevelOfDetail(omMacroLevelOfDetail_e* level)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (level == nullptr || services == nullptr)
    return 0;
  *level = static_cast<omMacroLevelOfDetail_e>(services->getAPILEVEL());
  return 1;
}

int omMacroManager_o::put_LevelOfDetail(omMacroLevelOfDetail_e level)
{
  // The setter is passed as a pointer to member, so the level and the language share one range
  // check and one handling of host errors.
  return setShort(&CKrHostAppServices::setAPILEVEL, static_cast<long>(level));
}

int omMacroManager_o::get_Language(omMacroLanguage_e* language)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (language == nullptr || services == nullptr)
    return 0;
  *language = static_cast<omMacroLanguage_e>(services->getAPILANGUAGE());
  return 1;
}

int omMacroManager_o::put_Language(omMacroLanguage_e language)
{
  return setShort(&CKrHostAppServices::setAPILANGUAGE, static_cast<long>(language));
}

int omMacroManager_o::StartMacroRecording() { return runQuietly(QStringLiteral("_RECORDMACRO")); }

// The name goes to the recorder as the one input after the command, so a
// name that would split into several inputs is refused. FILEDIA is off for
// the run and put back whatever the outcome.
int omMacroManager_o::StopMacroRecording(const QString& name)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (services == nullptr || !isPlainName(name))
    return 0;
  // The old value must be read before the switch below, as it is the one restored after the run. A
  // refused switch does not stop the command.
  const bool dialogs = services->getFILEDIA();
  try {
    services->setFILEDIA(false);
  } catch (const OdError&) {
  }
  // The space at the end closes the name as an input, just as the first one closes the command.
  const int result = runQuietly(QStringLiteral("_STOPMACRO %1 ").arg(name));
  try {
    services->setFILEDIA(dialogs);
  } catch (const OdError&) {
  }
  // The result is that of the command alone; a failed restore of FILEDIA does not alter it.
  return result;
}

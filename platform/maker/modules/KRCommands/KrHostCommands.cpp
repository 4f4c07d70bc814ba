#include "KrHostCommands.h"

#include "KrDocumentCommands.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace
{
constexpr int kResultNormal = kKrResultNormal;

CKrSystemServices* hubOrThrow(const char* what)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    throw OdError(OdString(what), eNotInitializedYet);
  return hub;
}

QString tr(const char* text) { return QCoreApplication::translate("CKrLoadScriptCommand", text); }

// An absolute name as it stands; a relative one is found as code by the hub:
// on the support path, and in the drawing's or the working folder only when
// the user trusts that folder.
QString resolveScript(CKrSystemServices* hub, const QString& name)
{
  QFileInfo given(name);
  if (given.isAbsolute())
    return given.isFile() ? given.absoluteFilePath() : QString();
  QString found = hub->FindCodeFile(CKrString(name), false).toQString();
  return QFileInfo(found).isFile() ? found : QString();
}

// Surrounding blanks and one pair of double quotes go.
QString cleanName(const QString& text)
{
  QString name = text.trimmed();
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
    name = name.mid(1, name.size() - 2).trimmed();
  return name;
}
} // namespace

const OdChar* const CKrHostCommand::kGroupName = L"KRCommands";

OdString CKrHostCommand::groupName() const { return kGroupName; }

OdString CKrExitCommand::globalName() const { return L"EXIT"; }

OdUInt32 CKrExitCommand::flags() const { return kNoDocument; }

void CKrExitCommand::execute(OdEdCommandContext* context)
{
  CKrSystemServices* hub = hubOrThrow("EXIT: the application's services are not running");
  // Every changed drawing is offered for saving first; a Cancel keeps the program running.
  if (CKrDocumentManager* documents = hub->GetKrDocumentManager())
  {
    std::vector<CKrDocumentPtr> open;
    for (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it.isNull() && !it->Done(); it->Step())
      open.push_back(it->Document());
    for (const CKrDocumentPtr& document : open)
      if (!KrOfferToSave(document.get(), context))
        throw OdEdCancel();
  }
  hub->ExitApplication(0);
}

OdString CKrLoadScriptCommand::globalName() const { return L"LOADSCRIPT"; }

void CKrLoadScriptCommand::execute(OdEdCommandContext*)
{
  CKrSystemServices* hub = hubOrThrow("LOADSCRIPT: there is no command entry to run a script");
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
  {
    hub->WriteLine(CKrString(tr("A script needs an open drawing.")));
    return;
  }
  CKrString answer;
  if (io->GetString(true, CKrString(tr("Script file: ")), CKrString(), &answer, nullptr, nullptr) != kResultNormal)
    return;
  const QString name = cleanName(answer.toQString());
  if (name.isEmpty())
    return;
  const QString path = resolveScript(hub, name);
  if (path.isEmpty())
  {
    hub->WriteLine(CKrString(tr("Cannot find script %1").arg(name)), document);
    return;
  }
  // The document's script engine runs it after this command, line by line.
  if (CKrScriptEngine* engine = document->GetKrScriptEngine())
  {
    if (!engine->LoadScript(CKrString(path)))
      hub->WriteLine(CKrString(tr("Cannot read script %1").arg(path)), document);
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
  {
    hub->WriteLine(CKrString(tr("Cannot read script %1").arg(path)), document);
    return;
  }
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (text.trimmed().isEmpty())
    return;
  if (!text.endsWith(QLatin1Char('\n')))
    text += QLatin1Char('\n');
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, CKrString(text).toOdString());
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  hub->QueueExpr(chain.get());
}

OdString CKrScriptCommand::globalName() const { return L"SCRIPT"; }

OdString CKrRScriptCommand::globalName() const { return L"RSCRIPT"; }

void CKrRScriptCommand::execute(OdEdCommandContext*)
{
  CKrSystemServices* hub = hubOrThrow("RSCRIPT: there is no command entry to run a script");
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrScriptEngine* engine = document ? document->GetKrScriptEngine() : nullptr;
  if (!engine || engine->GetLastScript().isEmpty())
  {
    hub->WriteLine(CKrString(tr("There is no script to run again.")), document);
    return;
  }
  // The script goes again after this command (a repeat, which no chain of
  // scripts counts); a script that cannot be read any more ends here.
  const CKrString path = engine->GetLastScript();
  if (!QFileInfo(path.toQString()).isFile())
  {
    hub->WriteLine(CKrString(tr("Cannot read script %1").arg(path.toQString())), document);
    throw OdError(eFileNotFound);
  }
  engine->Restart();
}

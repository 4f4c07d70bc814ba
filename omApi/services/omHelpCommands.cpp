// The help commands and the disable-UI command.
#include "omHelpCommands.h"

#include <QCoreApplication>

#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include "omHelpAssistant.h"
#include "omServiceHost.h"

namespace
{
// Qt uses this text as part of the lookup key for a translation, so changing it here detaches the
// names from their existing translations.
const char* const kDisambiguation = "Command Name: Needs to be unique and all uppercase.";

OdString odText(const QString& text) { return OdString(text.toStdWString().c_str()); }
}

OdString omCommandAPIHelp::localName() const
{
  // Only this local name is translated; globalName stays the same in every language, so scripts
  // can rely on it.
  return odText(QCoreApplication::translate("omCommandAPIHelp", "APIHELP", kDisambiguation));
}

int omCommandAPIHelp::Execute(CKrCommandContext*)
{
  // Only the bare file name is given; runHelpCommand searches the folders, prints any message and
  // supplies the command's result.
  return omHelpAssistant::runHelpCommand(QStringLiteral("ombrelapi.qch"));
}

OdString omCommandPremiumHelp::localName() const
{
  return odText(QCoreApplication::translate("omCommandPremiumHelp", "PREMIUMHELP", kDisambiguation));
}

int omCommandPremiumHelp::Execute(CKrCommandContext*)
{
  return omHelpAssistant::runHelpCommand(QStringLiteral("ombrelpremium.qch"));
}

OdString omCommandDisableUI::localName() const
{
  return odText(QCoreApplication::translate("omCommandDisableUI", "DISABLEUI", kDisambiguation));
}

// "0" enables the interface again, any other answer disables it; an empty
// answer changes nothing.
int omCommandDisableUI::Execute(CKrCommandContext*)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocument* document = omServiceHost::activeDocument();
  // The prompt belongs to a document, so with no active document the command ends in an error
  // before asking anything.
  CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : nullptr;
  if (hub == nullptr || io == nullptr)
    return kKrResultError;
  CKrString answer;
  const int result = io->GetString(false, CKrString(QStringLiteral("Enable/Disable(0/1): ")),
                                   CKrString(QStringLiteral("0")), &answer, nullptr, nullptr);
  // A cancel is passed on to the caller. Any other result that is not normal ends the command
  // normally with the interface left as it was.
  if (result != kKrResultNormal)
    return result == kKrResultCancel ? kKrResultCancel : kKrResultNormal;
  const QString text = answer.toQString().trimmed();
  // The text is compared after trimming, so " 0 " still enables. The comparison is exact: "1",
  // "00" and "no" all disable.
  if (!text.isEmpty())
    hub->DisableUI(text != QLatin1String("0"), true, true);
  return kKrResultNormal;
}

#include "omServiceHost.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>
#include <kit/ResBuf.h>

#include "base/omWrapperLinks.h"

namespace
{
CKrProfile* currentProfile()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* manager = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  return manager != nullptr ? manager->ProfileGetCurrent() : nullptr;
}
}

CKrSystemFiles* omServiceHost::currentSystemFiles()
{
  CKrProfile* profile = currentProfile();
  return profile != nullptr ? profile->GetSystemFiles() : nullptr;
}

CKrPreferences* omServiceHost::currentPreferences()
{
  CKrProfile* profile = currentProfile();
  return profile != nullptr ? profile->GetPreferences() : nullptr;
}

CKrHostAppServices* omServiceHost::hostAppServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub != nullptr ? hub->GetHostAppServices() : nullptr;
}

CKrDocument* omServiceHost::activeDocument() { return GetKrSystemServices() != nullptr ? ACTIVE_DOCUMENT() : nullptr; }

CKrDatabase* omServiceHost::activeDatabase()
{
  CKrDocument* document = activeDocument();
  return document != nullptr ? document->GetKrDatabase().get() : nullptr;
}

QWidget* omServiceHost::mainWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub != nullptr ? hub->GetMainFrame() : nullptr;
  return frame != nullptr ? frame->GetQWidget() : nullptr;
}

omObject* omServiceHost::valueOwner() { return omWrapperLinks::application(); }

bool omServiceHost::printLine(const QString& text)
{
  CKrDocument* document = activeDocument();
  CKrAPI* api = document != nullptr ? document->GetKrAPI() : nullptr;
  if (api == nullptr)
    return false;
  api->zpt_printfW(L"%ls\n", text.toStdWString().c_str());
  return true;
}

bool omServiceHost::runCommand(const QString& text)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (hub == nullptr || activeDocument() == nullptr)
    return false;
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bSuppressSystemOutput = true;
  options.m_bSuppressCommandOutput = true;
  options.m_bSuppressCommandNames = true;
  options.m_bDisableHistory = true;
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(text.toStdWString().c_str()));
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  OdResBufPtr result = hub->SendStringToExecute(&options, chain.get());
  return !result.isNull() && (result->restype() == OdResBuf::kRtNorm || result->restype() == OdResBuf::kRtNone);
}

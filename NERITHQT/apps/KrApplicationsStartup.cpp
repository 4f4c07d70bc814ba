// The start-up sequence that every document runs when it is ready for work.
#include "apps/KrApplicationsImpl.h"
#include "commands/KrCommandQuoting.h"

#include "appinterface/KrStartupSwitches.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

#include <kit/ResBuf.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace
{
// Keeps a token on the command context for the time of a call, also when it throws.
class TokenScope
{
public:
  TokenScope(CKrCommandContext* context, CKrCommandToken* token) : m_pContext(context)
  {
    if (m_pContext)
      m_pContext->PushToken(token);
  }
  ~TokenScope()
  {
    if (m_pContext)
      m_pContext->PopToken();
  }
  TokenScope(const TokenScope&) = delete;
  TokenScope& operator=(const TokenScope&) = delete;

private:
  CKrCommandContext* m_pContext;
};

// "startup.rx" and the modules it names are code: found on the support path,
// elsewhere only in a folder the user trusts.
CKrString findFile(CKrSystemServices* hub, const CKrString& name, bool report)
{
  return hub->FindCodeFile(name, report);
}

bool hasLineBreakOrQuote(const CKrString& text)
{
  return text.find(L'\n') >= 0 || text.find(L'\r') >= 0 || text.find(L'"') >= 0;
}

bool hasBlank(const CKrString& text)
{
  return text.find(L' ') >= 0 || text.find(L'\t') >= 0;
}
}

bool CKrApplicationsImpl::IsHidden() const
{
  return m_pSwitches && m_pSwitches->IsHidden();
}

CKrString CKrApplicationsImpl::LispStringLiteral(const CKrString& text)
{
  return KrQuoteLispString(text);
}

CKrString CKrApplicationsImpl::MnlFileOf(const CKrString& customisationFile)
{
  const QFileInfo info(customisationFile.toQString());
  // The base name runs to the first dot of the file name.
  const QString base = info.fileName().section(QLatin1Char('.'), 0, 0);
  return CKrString(QDir::fromNativeSeparators(info.path() + QDir::separator() + base + QStringLiteral(".mnl")));
}

void CKrApplicationsImpl::ExecuteDocumentStartup(CKrDocument* document)
{
  if (!document || document->GetKrDatabase().isNull())
    return;
  const bool hidden = IsHidden();

  if (!hidden)
  {
    if (CKrLISPKernel* lisp = document->GetLISPProcessor())
    {
      CKrCommandToken token;
      TokenScope scope(document->GetKrCommandContext(), &token);
      lisp->RunStartup();
    }
  }

  if (!hidden)
  {
    LoadModules(document, CKrAppInfo::kTypeLISP, CKrAppInfo::kReasonStartup);
    LoadStartupRx(document->GetKrDatabase().get());
    LoadModules(document, CKrAppInfo::kTypeTX, CKrAppInfo::kReasonLoad);

    OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
    const CKrString lspaload = database.isNull() ? CKrString() : CKrString(database->getLSPALOAD());
    CKrAPI* api = document->GetKrAPI();
    // The drawing names the file: a relative name is found as code by the
    // load, an absolute one runs only from a folder the user trusts.
    CKrSystemServices* services = GetKrSystemServices();
    const bool trusted = !QFileInfo(lspaload.toQString()).isAbsolute() || !services ||
                         services->TrustsCodeAt(lspaload);
    if (!lspaload.isEmpty() && api && trusted)
    {
      const CKrString expression = L"(load " + LispStringLiteral(lspaload) + L")";
      zpt_resbufW* result = nullptr;
      api->zpt_invoke_lispW(expression.c_str(), &result);
      api->zpt_relrbW(result);
    }
  }

  // The start-up script runs once, with the first document that starts up.
  CKrSystemServices* hub = GetKrSystemServices();
  if (m_pSwitches && !m_pSwitches->GetScript().isEmpty())
  {
    const CKrString script = m_pSwitches->GetScript();
    m_pSwitches->SetScript(CKrString());
    if (hasLineBreakOrQuote(script))
    {
      // A line break would end the command early and run the rest as commands.
      if (hub)
        hub->WriteLine(CKrString(tr("The start-up script \"%1\" was not run: its name holds a line break or a "
                                    "double quote.")
                                     .arg(script.toQString())));
    }
    else if (hub)
    {
      const CKrString argument = hasBlank(script) ? L"\"" + script + L"\"" : script;
      CKrExpressionParserData options;
      options.m_bSuppressSystemOutput = true;
      options.m_bSuppressCommandOutput = true;
      hub->SendStringToExecute(L"_LOADSCRIPT " + argument + L"\n", &options);
    }
  }

  if (!hidden)
    LoadMNL(document);
}

void CKrApplicationsImpl::LoadStartupRx(const CKrDatabase* database)
{
  if (IsHidden())
    return;
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    return;
  const bool report = database != nullptr;
  const CKrString listFile = findFile(hub, L"startup.rx", report);
  if (listFile.isEmpty())
    return;
  QFile file(listFile.toQString());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  while (!stream.atEnd())
  {
    QString line = stream.readLine();
    if (QFileInfo(line).suffix().compare(QLatin1String("tx"), Qt::CaseInsensitive) != 0)
      line += QStringLiteral(".tx");
    const CKrString shortName(QFileInfo(line).fileName());
    const CKrString found = findFile(hub, CKrString(line), report);
    if (found.isEmpty() || FindApplication(shortName))
      continue;
    CKrAppInfo* app = Add(shortName);
    app->SetType(CKrAppInfo::kTypeTX);
    app->SetLoadReasons(CKrAppInfo::kReasonLoad);
    app->SetFileName(found);
  }
}

void CKrApplicationsImpl::LoadMNL(CKrDocument* document)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  if (!ui || !document)
    return;
  std::unique_ptr<CKrUIGroupIterator> groups(ui->CreateGroupIterator());
  if (!groups)
    return;
  for (; !groups->Done(); groups->Next())
  {
    CKrUIGroup* group = groups->GetItem();
    if (!group)
      continue;
    const CKrString mnl = MnlFileOf(group->GetFileName());
    CKrAPI* api = document->GetKrAPI();
    if (!QFileInfo::exists(mnl.toQString()) || !api || !api->GetKrDatabase())
      continue;
    OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtString, (L"(load " + LispStringLiteral(mnl) + L")").toOdString());
    chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone));
    CKrExpressionParserData options;
    options.m_bPlainParser = true;
    options.m_bSuppressCommandNames = true;
    options.m_bDisableHistory = true;
    options.m_bHiddenCommandAllowed = true;
    options.m_bLispResultWanted = false;
    hub->SendStringToExecute(document, &options, chain.get());
  }
}

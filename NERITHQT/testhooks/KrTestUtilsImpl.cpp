// The stack of test contexts and what an installed context switches on.
#include "testhooks/KrTestUtilsImpl.h"

#include "testhooks/KrDefaultTestContext.h"
#include "testhooks/KrTestCommands.h"
#include "testhooks/KrTestZPT.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrImageComparison.h>
#include <kernel/KrPerceptiveComparison.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandStack.h>

#include <QMutexLocker>

#include <algorithm>

namespace
{
OdStaticRxObject<CKrTestUtilsImpl>* s_pTestUtils = nullptr;

CKrDocumentManager* documentManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services ? services->GetKrDocumentManager() : nullptr;
}

struct TestFunction
{
  const wchar_t* name;
  int (*function)();
};

const TestFunction kTestFunctions[] = {
    {L"kratf_statistics", KrTestZPT::Statistics},
    {L"kratf_reportteststatus", KrTestZPT::ReportTestStatus},
    {L"kratf_comparepictures", KrTestZPT::ComparePictures},
    {L"kratf_getsourcefolder", KrTestZPT::GetSourceFolder},
    {L"kratf_getdestinationfolder", KrTestZPT::GetDestinationFolder},
};
}  // namespace

CKrTestUtilsImpl::CKrTestUtilsImpl() : m_lock(QMutex::Recursive) {}

// Nothing may keep calling into destroyed utilities.
CKrTestUtilsImpl::~CKrTestUtilsImpl()
{
  if (m_registered && documentManager())
    Unregister();
  delete m_pDefaultContext;
}

IKrTestContext* CKrTestUtilsImpl::Context() const
{
  QMutexLocker locker(&m_lock);
  return m_contexts.empty() ? nullptr : m_contexts.back();
}

void CKrTestUtilsImpl::InstallTestContext(IKrTestContext* context)
{
  if (!context)
    return;
  QMutexLocker locker(&m_lock);
  const bool wasEmpty = m_contexts.empty();
  auto found = std::find(m_contexts.begin(), m_contexts.end(), context);
  if (found != m_contexts.end())
    m_contexts.erase(found);
  m_contexts.push_back(context);
  if (wasEmpty && documentManager() && !m_registered)
    Register();
}

void CKrTestUtilsImpl::RemoveTestContext(IKrTestContext* context)
{
  QMutexLocker locker(&m_lock);
  const bool wasEmpty = m_contexts.empty();
  auto found = std::find(m_contexts.begin(), m_contexts.end(), context);
  if (found != m_contexts.end())
    m_contexts.erase(found);
  if (!wasEmpty && m_contexts.empty() && documentManager() && m_registered)
    Unregister();
}

void CKrTestUtilsImpl::Register()
{
  CKrDocumentManager* manager = documentManager();
  m_registered = true;
  manager->AddReactor(this);
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    RegisterTestFuncs(manager->GetDocumentByIndex(i));
  if (OdEdCommandStackPtr stack = odedRegCmds())
    stack->addCommand(&KrTestCmds::g_commandKRATF);
}

void CKrTestUtilsImpl::Unregister()
{
  CKrDocumentManager* manager = documentManager();
  m_registered = false;
  manager->RemoveReactor(this);
  for (OdUInt16 i = 0; i < manager->GetDocumentCount(); ++i)
    UnregisterTestFuncs(manager->GetDocumentByIndex(i));
  if (OdEdCommandStackPtr stack = odedRegCmds())
    stack->removeCmd(KrTestCmds::g_commandKRATF.groupName(), KrTestCmds::g_commandKRATF.globalName());
}

void CKrTestUtilsImpl::InstallDefaultContext()
{
  QMutexLocker locker(&m_lock);
  if (!m_pDefaultContext)
    m_pDefaultContext = new CKrDefaultTestContext();
  InstallTestContext(m_pDefaultContext);
}

void CKrTestUtilsImpl::RemoveDefaultContext()
{
  QMutexLocker locker(&m_lock);
  if (!m_pDefaultContext)
    return;
  RemoveTestContext(m_pDefaultContext);
  delete m_pDefaultContext;
  m_pDefaultContext = nullptr;
}

void CKrTestUtilsImpl::DatabaseAttached(CKrDocument* document)
{
  if (m_registered)
    RegisterTestFuncs(document);
}

void CKrTestUtilsImpl::DatabaseDetached(CKrDocument* document)
{
  if (m_registered)
    UnregisterTestFuncs(document);
}

void CKrTestUtilsImpl::RegisterTestFuncs(CKrDocument* document)
{
  CKrAPI* api = document ? document->GetKrAPI() : nullptr;
  if (!api)
    return;
  for (const TestFunction& f : kTestFunctions)
    api->zpt_register_funcW(f.name, f.function);
}

void CKrTestUtilsImpl::UnregisterTestFuncs(CKrDocument* document)
{
  CKrAPI* api = document ? document->GetKrAPI() : nullptr;
  if (!api)
    return;
  for (const TestFunction& f : kTestFunctions)
    api->zpt_unregisterW(f.name);
}

void CKrTestUtilsImpl::CompareImages(const QImage& first, const QImage& second, QImage& difference, int tolerance,
                                     int& errors, int& warnings)
{
  KrTestComparisons::CompareImages(first, second, difference, tolerance, errors, warnings);
}

void CKrTestUtilsImpl::CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference,
                                                  int tolerance, int backgroundMode, int& errors, int& warnings,
                                                  int& colorDifferences)
{
  KrTestComparisons::CompareImagesWithTolerance(first, second, difference, tolerance, backgroundMode, errors,
                                                warnings, colorDifferences);
}

void CKrTestUtilsImpl::CompareImagesPerceptively(const CKrPerceptiveComparisonInput& input,
                                                 CKrPerceptiveComparisonOutput& output)
{
  CKrPerceptiveComparison(input).Run(&output);
}

bool CKrTestUtilsImpl::CompareXML(const CKrString& reference, const CKrString& output, const CKrString&)
{
  return KrTestComparisons::CompareTextFiles(reference, output, Context());
}

void KrTestUtilsInitialize()
{
  if (s_pTestUtils)
    return;
  s_pTestUtils = new OdStaticRxObject<CKrTestUtilsImpl>();
  SetKrTestUtils(s_pTestUtils);
}

void KrTestUtilsUninitialize()
{
  if (!s_pTestUtils)
    return;
  SetKrTestUtils(nullptr);
  delete s_pTestUtils;
  s_pTestUtils = nullptr;
}

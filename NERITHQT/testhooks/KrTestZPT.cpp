// The report, picture and folder functions of the test hooks.
#include "testhooks/KrTestZPT.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrTestUtils.h>

#include <QImage>

#include <memory>

namespace KrTestZPT
{
namespace
{
// The arguments of the running call, released with the interface object.
struct Arguments
{
  explicit Arguments(CKrAPI* api) : m_api(api), m_list(api ? api->zpt_getargsW() : nullptr) {}
  ~Arguments()
  {
    if (m_api)
      m_api->zpt_relrbW(m_list);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  const zpt_resbufW* at(int index) const
  {
    const zpt_resbufW* item = m_list;
    for (int i = 0; item && i < index; ++i)
      item = item->next;
    return item;
  }
  CKrAPI* m_api;
  zpt_resbufW* m_list;
};

}  // namespace

IKrTestContext* GetCurrentTestContext()
{
  CKrTestUtils* utils = GetKrTestUtils();
  return utils ? utils->Context() : nullptr;
}

CKrAPI* GetCurrentTestZPT()
{
  IKrTestContext* context = GetCurrentTestContext();
  CKrDocument* document = context ? context->GetKrDocument() : nullptr;
  return document ? document->GetKrAPI() : nullptr;
}

int errorWithMsg(const CKrString& message)
{
  CKrAPI* api = GetCurrentTestZPT();
  if (api)
  {
    api->zpt_printfW(L"%ls", message.c_str());
    api->zpt_retnil();
  }
  return kKrResultError;
}

int ReportTestStatus()
{
  IKrTestContext* context = GetCurrentTestContext();
  CKrAPI* api = GetCurrentTestZPT();
  if (!context || !api)
    return kKrResultError;
  const Arguments args(api);
  const zpt_resbufW* keyword = args.at(0);
  if (!keyword)
    return errorWithMsg(L"*Error*: No string parameter passed!\n");
  if (!isString(keyword))
    return errorWithMsg(L"*Error*: String parameter should be passed!\n");
  if (text(keyword) != QLatin1String("report"))
    return errorWithMsg(CKrString(QStringLiteral("*Error*: No such type of command: %1\n").arg(text(keyword))));
  const zpt_resbufW* status = args.at(1);
  if (!status)
    return errorWithMsg(L"*Error*: No status string parameter passed!\n");
  if (!isString(status))
    return errorWithMsg(L"*Error*: String status parameter should be passed!\n");
  const zpt_resbufW* comment = args.at(2);
  if (!comment)
    return errorWithMsg(L"*Error*: No comment parameter passed!\n");
  if (!isString(comment))
    return errorWithMsg(L"*Error*: String comment parameter should be passed!\n");
  const bool success = text(status).compare(QLatin1String("success"), Qt::CaseInsensitive) == 0;
  context->ReportStatus(success, CKrString(text(comment)), CKrString(), 0);
  api->zpt_retnil();
  return kKrResultNormal;
}

// Errors up to the limit pass: a limit of 0 accepts identical pictures only.
int ComparePictures()
{
  CKrTestUtils* utils = GetKrTestUtils();
  CKrAPI* api = GetCurrentTestZPT();
  if (!utils || !GetCurrentTestContext() || !api)
    return kKrResultError;
  const Arguments args(api);
  if (!isString(args.at(0)))
    return errorWithMsg(L"*Error*: First parameter should be string!\n");
  if (!isString(args.at(1)))
    return errorWithMsg(L"*Error*: Second parameter should be string!\n");
  if (!isString(args.at(2)))
    return errorWithMsg(L"*Error*: Third parameter should be string!\n");
  const zpt_resbufW* limit = args.at(3);
  if (!limit || limit->type != 5003)
    return errorWithMsg(L"*Error*: Fourth parameter should be int!\n");
  const QImage source(text(args.at(0)));
  if (source.isNull())
    return errorWithMsg(L"*Error*: Can't read source image!\n");
  const QImage reference(text(args.at(1)));
  if (reference.isNull())
    return errorWithMsg(L"*Error*: Can't read reference image!\n");
  QImage difference;
  int errors = 0;
  int warnings = 0;
  utils->CompareImages(reference, source, difference, 0, errors, warnings);
  const QString differenceFile = text(args.at(2));
  if (!differenceFile.isEmpty())
    difference.save(differenceFile);
  if (errors <= limit->value.rvShort)
    api->zpt_rett();
  else
    api->zpt_retnil();
  return kKrResultNormal;
}

int GetSourceFolder()
{
  IKrTestContext* context = GetCurrentTestContext();
  CKrAPI* api = GetCurrentTestZPT();
  if (!context || !api)
    return kKrResultError;
  api->zpt_retstrW(context->GetSourceFolder().c_str());
  return kKrResultNormal;
}

int GetDestinationFolder()
{
  IKrTestContext* context = GetCurrentTestContext();
  CKrAPI* api = GetCurrentTestZPT();
  if (!context || !api)
    return kKrResultError;
  api->zpt_retstrW(context->GetDestinationFolder().c_str());
  return kKrResultNormal;
}
}  // namespace KrTestZPT

// "kratf_statistics": the performance timers and the display of the test
// context's document.
#include "testhooks/KrTestZPT.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrTestUtils.h>

#include <QImage>

namespace KrTestZPT
{
namespace
{
QString lowered(const zpt_resbufW* item) { return text(item).toLower(); }
bool is(const zpt_resbufW* item, const char* word)
{
  return text(item).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

int done(CKrAPI* api)
{
  api->zpt_retnil();
  return kKrResultNormal;
}

// The timer named by the key, or an error printed.
CKrIncrementalTimer* getTimerByBuf(const zpt_resbufW* key, int& result)
{
  result = kKrResultError;
  if (!key)
    return errorWithMsg(L"*Error*: Timer key should be passed!\n"), nullptr;
  if (!isString(key))
    return errorWithMsg(L"*Error*: String should be passed as Timer key!\n"), nullptr;
  CKrIncrementalTimer* timer = CKrIncrementalTimerManager::getTimer(CKrString(text(key)), false, false);
  if (!timer)
    return errorWithMsg(CKrString(QStringLiteral("\n*Error*: No such Timer: %1").arg(text(key)))), nullptr;
  result = kKrResultNormal;
  return timer;
}

int timerInfo(CKrAPI* api, const CKrIncrementalTimer& timer)
{
  const CKrIncrementalTimerInfo info = timer.getInfo();
  zpt_resbufW* list =
      api->zpt_buildlistW(5010, long(info.calls), 5001, info.totalSeconds, 5001, info.minSeconds, 5001,
                          info.maxSeconds, 5010, long(info.running), 5010, long(info.maxNesting), 5010,
                          long(info.enabled), 0);
  if (!list)
    return errorWithMsg(L"*Error*: Unable to create the result list\n");
  api->zpt_retlistW(list);
  api->zpt_relrbW(list);
  return kKrResultNormal;
}

// The display device of the test context's document, or null.
CKrDisplayDevice* testDevice()
{
  IKrTestContext* context = GetCurrentTestContext();
  CKrDocument* document = context ? context->GetKrDocument() : nullptr;
  return document ? document->GetKrDisplayDevice() : nullptr;
}

int saveCapture(CKrAPI* api, bool captured, const QImage& image, const zpt_resbufW* file, const wchar_t* failure)
{
  if (!captured)
    return errorWithMsg(failure);
  image.save(text(file));
  return done(api);
}
}  // namespace

int Statistics()
{
  CKrAPI* api = GetCurrentTestZPT();
  if (!GetCurrentTestContext() || !api)
    return kKrResultError;
  zpt_resbufW* args = api->zpt_getargsW();
  int result = kKrResultError;
  if (!args)
    result = errorWithMsg(L"*Error*: No string parameter passed!\n");
  else if (!isString(args))
    result = errorWithMsg(L"*Error*: String parameter should be passed!\n");
  else if (lowered(args) == QLatin1String("counters"))
    result = CountersStatistics(args->next);
  else if (lowered(args) == QLatin1String("gs"))
    result = GSStatistics(args->next);
  else
    result = errorWithMsg(CKrString(QStringLiteral("*Error*: No such type of command: %1\n").arg(lowered(args))));
  api->zpt_relrbW(args);
  return result;
}

int CountersStatistics(const zpt_resbufW* arguments)
{
  CKrAPI* api = GetCurrentTestZPT();
  if (!api)
    return kKrResultError;
  const zpt_resbufW* operation = arguments;
  if (!operation)
    return errorWithMsg(L"*Error*: No string parameter passed!\n");
  if (!isString(operation))
    return errorWithMsg(L"*Error*: String parameter should be passed!\n");
  if (is(operation, "getTimer") || is(operation, "resetTimer"))
  {
    int result = 0;
    CKrIncrementalTimer* timer = getTimerByBuf(operation->next, result);
    if (!timer)
      return result;
    if (is(operation, "getTimer"))
      return timerInfo(api, *timer);
    timer->reset();
    return done(api);
  }
  if (is(operation, "resetAll"))
    CKrIncrementalTimerManager::resetAll();
  else if (is(operation, "enableAll") || is(operation, "disableAll"))
    CKrIncrementalTimerManager::enableAll(is(operation, "enableAll"));
  else
    return errorWithMsg(CKrString(QStringLiteral("*Error*: No such command: %1\n").arg(text(operation))));
  return done(api);
}

int GSStatistics(const zpt_resbufW* arguments)
{
  CKrAPI* api = GetCurrentTestZPT();
  CKrTestUtils* utils = GetKrTestUtils();
  if (!api || !utils)
    return kKrResultError;
  if (!isString(arguments))
    return errorWithMsg(L"*Error*: option string parameter should be passed!\n");
  const QString option = lowered(arguments);
  const zpt_resbufW* next = arguments->next;
  QImage image;
  if (option == QLatin1String("capture"))
  {
    if (!isString(next))
      return errorWithMsg(L"*Error*: filename string should be passed!\n");
    return saveCapture(api, utils->TestGSCapture(image), image, next, L"*Error*: TestGSCapture failed\n");
  }
  if (option == QLatin1String("trackers"))
  {
    if (!next || next->type != 5009)
      return errorWithMsg(L"*Error*: cursor point should be passed!\n");
    if (!isString(next->next))
      return errorWithMsg(L"*Error*: filename string should be passed!\n");
    OdGePoint3d point;
    CKrAPI::GetPoint3D(next->value.rvPoint, point);
    return saveCapture(api, utils->TestGSTrackers(image, point, 0), image, next->next,
                       L"*Error*: TestGSTrackers failed\n");
  }
  if (option == QLatin1String("redraw") || option == QLatin1String("regen"))
  {
    if (CKrDisplayDevice* device = testDevice())
      option == QLatin1String("redraw") ? device->Redraw() : device->RefreshGraphics();
    return done(api);
  }
  return errorWithMsg(CKrString(QStringLiteral("*Error*: unknown option: %1\n").arg(text(arguments))));
}
}  // namespace KrTestZPT

// The API-call log: the labels of the last 99 calls into the interface layer.
#include <omi/omApiCallLog.h>

#include <QMutex>
#include <QMutexLocker>

namespace
{
constexpr int kLogLimit = 99;

// A function-local static is built on first use, so calls made while other globals are still being
// constructed find a ready list.
QStringList& callList()
{
  static QStringList list;
  return list;
}

QMutex& callListMutex()
{
  static QMutex mutex;
  return mutex;
}
}

void auRecordAPICall(const char* label)
{
  // Converted before locking, which keeps the text conversion out of the locked section.
  const QString text = QString::fromLatin1(label != nullptr ? label : "");
  QMutexLocker lock(&callListMutex());
  QStringList& list = callList();
  list.append(text);
  // Each call appends one label, so removing one is enough to hold the limit.
  if (list.size() > kLogLimit)
    list.removeFirst();
}

QStringList auRecordedAPICalls()
{
  QMutexLocker lock(&callListMutex());
  // The returned copy is made before the lock is released.
  return callList();
}

void auClearRecordedAPICalls()
{
  QMutexLocker lock(&callListMutex());
  callList().clear();
}

// Registry-style values kept in the platform's per-user settings of the
// application (group "zpt"), and the configuration values of add-ins
// ("APPDATA/section/key") kept beside them.
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrHostAppServices.h>

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <memory>

using namespace KrAPIToolkit;

namespace
{
// The store of the application, opened for one call.
std::unique_ptr<QSettings> openStore()
{
  QString company, program;
  CKrSystemServices* hub = GetKrSystemServices();
  // Without the system services or a host application both names stay empty, and the fallback
  // below names the program.
  if (CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr)
  {
    company = QString::fromLatin1(host->companyName().toUtf8().c_str());
    program = QString::fromLatin1(host->program().toUtf8().c_str());
  }
  if (program.isEmpty())
    program = QStringLiteral("ombrel");
  // Each caller gets a QSettings object of its own. Changes still pending are written when it is
  // destroyed, so a caller need not flush it, and a later call in this process sees the new
  // values.
  return std::make_unique<QSettings>(company, program);
}

// A value as the read result: tag 10 with the text, 2 or 32 with a number,
// 11 with the texts of a list; null for anything else.
zpt_resbufW* readResult(CKrAPIImpl& api, const QVariant& value)
{
  // Makes the leading node, a 5003 holding the tag. It gives null when the allocation fails, so a
  // case must test it before it links a value behind it.
  auto tagged = [&](short tag) {
    zpt_resbufW* head = api.zpt_newrbW(5003);
    if (head)
      head->value.rvShort = tag;
    return head;
  };
  zpt_resbufW* head = nullptr;
  switch (int(value.type()))
  {
  // What zpt_registry_writeW stores is text and comes back through this case. Numbers and lists
  // can only come from values put into the store by other means.
  case QVariant::String:
    if ((head = tagged(10)))
      head->next = NewText(api, CKrString(value.toString()));
    return head;
  case QVariant::Int:
  case QVariant::LongLong:
    // The number keeps its stored width in the tag: 2 for an Int, 32 for a LongLong. The value
    // itself goes into a 5010 node in both cases.
    if ((head = tagged(value.type() == QVariant::Int ? 2 : 32)) && (head->next = api.zpt_newrbW(5010)))
      head->next->value.rvLong = OdInt32(value.toLongLong());
    return head;
  case QVariant::StringList:
    // Empty texts are left out, so a stored list of "a", "" and "b" reads as 11, "a", "b".
    if ((head = tagged(11)))
      for (const QString& text : value.toStringList())
        if (!text.isEmpty())
          Append(&head, NewText(api, CKrString(text)));
    return head;
  default: return nullptr;
  }
}

// "APPDATA/" (any case) followed by sections and a key; a "/" may not end it.
bool validConfigName(const wchar_t* name)
{
  // The prefix has 8 characters, so "APPDATA/" alone is refused by the length test, and
  // "APPDATA/Tools/" by its last character. "AppData/Tools/Color" passes.
  const QString text = ToQ(name);
  return text.startsWith(QLatin1String("APPDATA/"), Qt::CaseInsensitive) && text.size() > 8 &&
         !text.endsWith(QLatin1Char('/'));
}

// Writes the prefix in one spelling, so that "APPDATA/Tools/Color" and "AppData/Tools/Color" both
// reach "appdata/Tools/Color" even where the store tells case apart. The rest keeps its case. The
// name must have passed validConfigName, since 8 characters are cut unchecked.
QString configKey(const wchar_t* name) { return QStringLiteral("appdata/") + ToQ(name).mid(8); }
} // namespace

int CKrAPIImpl::zpt_registry_writeW(const wchar_t* key, const wchar_t* valueName, const wchar_t* value)
{
  ResetZPCERRNO();
  if (!key || !*key)
    return kKrResultError;
  std::unique_ptr<QSettings> store = openStore();
  store->beginGroup(QStringLiteral("zpt"));
  // The key "Tools" with the value name "Color" ends up as "zpt/Tools/Color"; the read function
  // must build the same path.
  store->setValue(ToQ(key) + QLatin1Char('/') + ToQ(valueName), ToQ(value));
  store->endGroup();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_registry_writeA(const char* key, const char* valueName, const char* value)
{
  // The converted strings are temporaries that live until the call returns, so their pointers may
  // be passed on but not kept. A null key stays null, so that the wide function can refuse it.
  return zpt_registry_writeW(key ? FromA(key).c_str() : nullptr, FromA(valueName).c_str(), FromA(value).c_str());
}

zpt_resbufW* CKrAPIImpl::zpt_registry_readW(const wchar_t* key, const wchar_t* valueName)
{
  ResetZPCERRNO();
  if (!key)
    return nullptr;
  std::unique_ptr<QSettings> store = openStore();
  store->beginGroup(QStringLiteral("zpt"));
  const QVariant value = store->value(ToQ(key) + QLatin1Char('/') + ToQ(valueName));
  store->endGroup();
  // An absent value and one of a type that readResult does not handle both give null. Otherwise
  // the caller owns the list and releases it.
  return value.isValid() ? readResult(*this, value) : nullptr;
}

zpt_resbufA* CKrAPIImpl::zpt_registry_readA(const char* key, const char* valueName)
{
  zpt_resbufW* wide = zpt_registry_readW(key ? FromA(key).c_str() : nullptr, FromA(valueName).c_str());
  zpt_resbufA* result = nullptr;
  ConvertToA(wide, &result);
  // The wide list belongs to this function once read; only the converted one goes to the caller.
  zpt_relrbW(wide);
  return result;
}

zpt_resbufW* CKrAPIImpl::zpt_registry_descendentsW(const wchar_t* key, short)
{
  ResetZPCERRNO();
  if (!key)
    return nullptr;
  std::unique_ptr<QSettings> store = openStore();
  store->beginGroup(QStringLiteral("zpt/") + ToQ(key));
  // Only the values directly under the key are named: with "Tools/Color" and "Tools/Grid/Step"
  // stored, "Tools" gives just "Color".
  const QStringList names = store->childKeys();
  store->endGroup();
  zpt_resbufW* list = nullptr;
  for (const QString& name : names)
    Append(&list, NewText(*this, CKrString(name)));
  // Stays null when the key holds no values, the same answer as for a null key.
  return list;
}

zpt_resbufA* CKrAPIImpl::zpt_registry_descendentsA(const char* key, short flag)
{
  zpt_resbufW* wide = zpt_registry_descendentsW(key ? FromA(key).c_str() : nullptr, flag);
  zpt_resbufA* result = nullptr;
  ConvertToA(wide, &result);
  zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_registry_deleteW(const wchar_t* key, const wchar_t*)
{
  ResetZPCERRNO();
  // The test for an empty key matters here: QSettings takes the removal of an empty key as
  // clearing the whole open group, which would drop everything under "zpt".
  if (!key || !*key)
    return kKrResultError;
  std::unique_ptr<QSettings> store = openStore();
  store->beginGroup(QStringLiteral("zpt"));
  store->remove(ToQ(key));
  store->endGroup();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_registry_deleteA(const char* key, const char* valueName)
{
  return zpt_registry_deleteW(key ? FromA(key).c_str() : nullptr, FromA(valueName).c_str());
}

// Configuration values are stored, so that what an add-in sets it reads back.
int CKrAPIImpl::zpt_setcfgW(const wchar_t* name, const wchar_t* value)
{
  ResetZPCERRNO();
  if (!name || !value || !validConfigName(name))
    return kKrResultError;
  std::unique_ptr<QSettings> store = openStore();
  store->setValue(configKey(name), ToQ(value));
  // A failed write shows in the status only once the change has reached the disk, so the sync must
  // come before the status is read.
  store->sync();
  return store->status() == QSettings::NoError ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_setcfgA(const char* name, const char* value)
{
  return zpt_setcfgW(name ? FromA(name).c_str() : nullptr, value ? FromA(value).c_str() : nullptr);
}

int CKrAPIImpl::zpt_getcfgW(const wchar_t* name, wchar_t* buffer, int size)
{
  ResetZPCERRNO();
  if (!name || !buffer || size <= 0 || !validConfigName(name))
    return kKrResultError;
  const QVariant value = openStore()->value(configKey(name));
  // A name never set is an error, while one set to an empty text succeeds with an empty text.
  if (!value.isValid())
    return kKrResultError;
  CopyCut(CKrString(value.toString()), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getcfgA(const char* name, char* buffer, int size)
{
  // Tested before the wide call because the size also sets the length of the temporary buffer.
  if (!buffer || size <= 0)
    return kKrResultError;
  wchar_t* wide = zpt_strmallocW(size);
  if (!wide)
    return kKrResultError;
  const int code = zpt_getcfgW(name ? FromA(name).c_str() : nullptr, wide, size);
  // After a failure the temporary buffer has not been filled and must not be read; an empty text
  // goes out instead. The wide function leaves the caller's buffer untouched in that case.
  CopyCut(code == kKrResultNormal ? CKrString(wide).ansi_str() : std::string(), buffer, size);
  zpt_strfreeW(wide);
  return code;
}

int CKrAPIImpl::zpt_getininameW(wchar_t*, int)
{
  ResetZPCERRNO();
  return kKrResultError;
}

int CKrAPIImpl::zpt_getininameA(char*, int)
{
  ResetZPCERRNO();
  return kKrResultError;
}

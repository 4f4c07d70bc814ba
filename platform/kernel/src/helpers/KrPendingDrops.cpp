#include <kernel/KrPendingDrops.h>

#include <QString>

#include <map>

namespace
{
std::map<QString, const QMimeData*>& registry()
{
  static std::map<QString, const QMimeData*> s_entries;
  return s_entries;
}
}

CKrString CKrPendingDrops::File(const QMimeData* data)
{
  static unsigned long long s_next = 0;
  const QString token = QStringLiteral("DROP%1").arg(++s_next);
  registry()[token] = data;
  return CKrString(token);
}

const QMimeData* CKrPendingDrops::Find(const CKrString& token)
{
  const auto it = registry().find(token.toQString().trimmed());
  return it == registry().end() ? nullptr : it->second;
}

void CKrPendingDrops::Withdraw(const CKrString& token)
{
  registry().erase(token.toQString().trimmed());
}

// The messages of a drawing's check or recovery as the add-in interface
// hands them out: one text per message, in order, "Info:" or "Error:" first.
#pragma once

#include <kit/DbAuditInfo.h>

#include <QCoreApplication>
#include <QStringList>

class omAuditLines : public OdDbAuditInfo
{
public:
  void printInfo(const OdString& info) override
  {
    OdDbAuditInfo::printInfo(info);
    lines << QCoreApplication::translate("omAuditInfo", "Info:") + text(info);
  }
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    lines << QCoreApplication::translate("omAuditInfo", "Error:%1: %2 should be %4 (Test:%3)")
                 .arg(clean(name), clean(value), clean(validation), clean(defaultValue));
  }
  QStringList lines;

private:
  static QString text(const OdString& s) { return QString::fromWCharArray(s.c_str()); }
  // The kit's class-name prefixes go, and the check's own name is CHECK.
  static QString clean(const OdString& s)
  {
    QString t = text(s);
    t.remove(QStringLiteral("AcDb"));
    t.remove(QStringLiteral("OdDb"));
    t.replace(QStringLiteral("AUDIT"), QStringLiteral("CHECK"));
    return t;
  }
};

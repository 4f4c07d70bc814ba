// An audit report that goes only to a file (the ".adt" file of a recovery).
#pragma once

#include <kernel/KrAuditInfo.h>

class QIODevice;

class CKrAuditInfoOnlyToFile : public CKrAuditInfo
{
public:
  CKrAuditInfoOnlyToFile() = default;

  // The device the lines go to (not owned); null writes nothing.
  void setOutputFile(QIODevice* file) { m_file = file; }
  QIODevice* outputFile() const { return m_file; }

  // The line and an end of line, when an output file is set.
  void outputString(const OdString& line);

  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override;
  void printInfo(const OdString& info) override;

private:
  QIODevice* m_file = nullptr;
};

// The audit report: counts and the last message.
#include <kit/DbAuditInfo.h>

OdAuditInfo::~OdAuditInfo() = default;

void OdAuditInfo::setFixErrors(bool fixErrors) { m_fixErrors = fixErrors; }
bool OdAuditInfo::fixErrors() const { return m_fixErrors; }
int OdAuditInfo::numErrors() const { return m_numErrors; }
int OdAuditInfo::numFixes() const { return m_numFixes; }
// Adds to a running total that is not reset here, so the figures of one run are the difference
// between before and after, as auditDatabase takes them.
void OdAuditInfo::errorsFound(int count) { m_numErrors += count; }
void OdAuditInfo::errorsFixed(int count) { m_numFixes += count; }

// Holds just the latest message, each call overwriting the one before. The counters are left
// alone; whoever calls this directly adds to them itself.
void OdAuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                             const OdString& defaultValue)
{
  m_lastInfo.strName = name;
  m_lastInfo.strValue = value;
  m_lastInfo.strValidation = validation;
  m_lastInfo.strDefaultValue = defaultValue;
  m_lastInfo.bIsError = true;
}

void OdAuditInfo::printInfo(const OdString& info)
{
  // A fresh MsgInfo drops the value, validation and default texts that an earlier error left
  // behind.
  m_lastInfo = MsgInfo();
  m_lastInfo.strName = info;
}

const OdAuditInfo::MsgInfo& OdAuditInfo::getLastInfo() { return m_lastInfo; }
void OdAuditInfo::setLastInfo(MsgInfo& lastInfo) { m_lastInfo = lastInfo; }
void OdAuditInfo::setPrintDest(PrintDest printDest) { m_printDest = printDest; }
OdAuditInfo::PrintDest OdAuditInfo::getPrintDest() const { return m_printDest; }

OdDbAuditInfo::~OdDbAuditInfo() = default;

void OdDbAuditInfo::printNumEntities(const OdString& message)
{
  OdString line;
  line.format(L"%ls %d", message.c_str(), m_numEntities);
  printInfo(line);
}

// Counts the finding, counts the repair if there was one, then stores the message. Class AcDbLine
// with handle 2F is named AcDbLine(2F); with a null id the class name stands alone.
void OdDbAuditInfo::reportError(const OdDbObjectId& id, const OdString& className, const OdString& value,
                                const OdString& validation, const OdString& defaultValue, bool fixed)
{
  OdString name = className;
  if (!id.isNull())
    name += L"(" + id.getHandle().ascii() + L")";
  errorsFound(1);
  if (fixed)
    errorsFixed(1);
  printError(name, value, validation, defaultValue);
}

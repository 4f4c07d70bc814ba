// What an audit or a recovery found and fixed. The kit reports each finding
// through printError (one damaged value, what it should be and the check
// that found it) or printInfo (a line of information), and counts errors and
// fixes. Hosts derive from these classes to show or keep the report; the kit
// itself prints nothing (a message goes no further than getLastInfo).
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

class OdDbDatabase;

class KIT_EXPORT OdAuditInfo
{
public:
  enum PrintDest
  {
    kSilent = 0,
    kCmdLine = 1,
    kFile = 2,
    kBoth = 3
  };

  struct MsgInfo
  {
    OdString strName;
    OdString strValue;
    OdString strValidation;
    OdString strDefaultValue;
    bool bIsError = false;
  };

  OdAuditInfo() = default;
  virtual ~OdAuditInfo();
  OdAuditInfo(const OdAuditInfo&) = default;
  OdAuditInfo& operator=(const OdAuditInfo&) = default;

  // Whether the audit repairs what it finds (false: it only reports).
  virtual void setFixErrors(bool fixErrors);
  virtual bool fixErrors() const;

  virtual int numErrors() const;
  virtual int numFixes() const;
  virtual void errorsFound(int count);
  virtual void errorsFixed(int count);

  // One finding: the object (or variable) named, its value, the check that
  // found it and the value it should have. Kept as the last message.
  virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                          const OdString& defaultValue);
  // One line of information; kept as the last message.
  virtual void printInfo(const OdString& info);

  virtual const MsgInfo& getLastInfo();
  virtual void setLastInfo(MsgInfo& lastInfo);

  virtual void setPrintDest(PrintDest printDest);
  virtual PrintDest getPrintDest() const;

private:
  bool m_fixErrors = false;
  int m_numErrors = 0;
  int m_numFixes = 0;
  PrintDest m_printDest = kSilent;
  MsgInfo m_lastInfo;
};

class KIT_EXPORT OdDbAuditInfo : public OdAuditInfo
{
public:
  OdDbAuditInfo() = default;
  ~OdDbAuditInfo() override;

  // The audit of a database (auditDatabase) or a recovery (recoverFile) in progress.
  void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }
  OdDbDatabase* database() const { return m_pDb; }

  // Entities looked at, for the report's count.
  void resetNumEntities() { m_numEntities = 0; }
  void incNumEntities() { ++m_numEntities; }
  int numEntities() const { return m_numEntities; }
  // A line with the count of entities looked at so far.
  virtual void printNumEntities(const OdString& message);

  // Set when a repair changed what the drawing shows.
  void requestRegen() { m_regen = true; }
  bool regenRequested() const { return m_regen; }

  // A finding on one object, reported through printError with the object's
  // class name and handle as its name; counts one error, and one fix when
  // fixed is true.
  void reportError(const OdDbObjectId& id, const OdString& className, const OdString& value,
                   const OdString& validation, const OdString& defaultValue, bool fixed);

private:
  OdDbDatabase* m_pDb = nullptr;
  int m_numEntities = 0;
  bool m_regen = false;
};

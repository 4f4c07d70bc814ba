// The host services of drawing databases: how the kit makes, reads and
// recovers databases for the host, and the application-level variables
// that the kit defines (one list, from which the members, the typed
// accessors and access by name are all made).
#pragma once

#include <kit/DbAuditInfo.h>
#include <kit/DbBaseHostAppServices.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/OdCodePage.h>
#include <kit/OdDb.h>
#include <kit/ResBuf.h>

class OdDbLayoutManager;
class OdHatchPatternManager;

// The list: X(NAME, kind, kit default, min, max), in the order of the
// variables' ids. A min above max means any value of the type. LWDEFAULT
// takes the line weights and the three inherited values; MtMode, the last,
// comes through LAST because its getter belongs to OdDbBaseHostAppServices.
#define ODDB_HOST_APP_VARS(X, LAST)                                  \
  X(ATTREQ, BOOL, true, 1, 0)                                        \
  X(ATTDIA, BOOL, false, 1, 0)                                       \
  X(BLIPMODE, BOOL, false, 1, 0)                                     \
  X(DELOBJ, BOOL, true, 1, 0)                                        \
  X(FILEDIA, BOOL, true, 1, 0)                                       \
  X(COORDS, INT16, 1, 0, 2)                                          \
  X(DRAGMODE, INT16, 2, 0, 2)                                        \
  X(OSMODE, INT16, 37, 0, 32767)                                     \
  X(PICKFIRST, BOOL, true, 1, 0)                                     \
  X(PICKBOX, INT16, 3, 0, 50)                                        \
  X(PICKADD, INT16, 2, 0, 2)                                         \
  X(PICKSTYLE, INT16, 1, 0, 3)                                       \
  X(LWDISPSCALE, DOUBLE, 0.55, 0.1, 1.0)                             \
  X(LWDEFAULT, LINEWEIGHT, OdDb::kLnWt025, 1, 0)                     \
  X(FONTALT, STRING, L"simplex.shx", 1, 0)                           \
  X(PLINETYPE, INT16, 2, 0, 2)                                       \
  X(SAVEROUNDTRIP, BOOL, true, 1, 0)                                 \
  X(PROXYSHOW, PROXYIMAGE, OdDb::kProxyShow, 0, 2)                   \
  X(TEXTFILL, BOOL, true, 1, 0)                                      \
  X(GRIPHOVER, INT16, 3, 1, 255)                                     \
  X(GRIPOBJLIMIT, INT16, 100, 0, 32767)                              \
  X(GRIPTIPS, INT16, 1, 0, 1)                                        \
  X(HPASSOC, INT16, 1, 0, 1)                                         \
  X(LOCALROOTPREFIX, STRING, L"", 1, 0)                              \
  X(LOGFILEMODE, INT16, 0, 0, 1)                                     \
  X(MAXHATCHDENSITY, UINT32, 1000000, 1, 0)                          \
  X(FIELDDISPLAY, INT16, 1, 0, 1)                                    \
  X(R12SaveDeviation, DOUBLE, 0.0, 1, 0)                             \
  X(R12SaveAccuracy, INT16, 8, 1, 0)                                 \
  X(AcisSaveAsMode, INT16, 0, 0, 1)                                  \
  X(AcisProxyMode, INT8, 1, 0, 1)                                    \
  X(UCSVIEW, INT16, 1, 0, 1)                                         \
  X(SAVEDWGCHECKSUM, BOOL, true, 1, 0)                               \
  X(GRIPBLOCK, INT16, 0, 0, 1)                                       \
  X(GRIPCOLOR, INT16, 160, 1, 255)                                   \
  X(GRIPDYNCOLOR, INT16, 140, 1, 255)                                \
  X(GRIPHOT, INT16, 1, 1, 255)                                       \
  X(GRIPS, INT16, 2, 0, 2)                                           \
  X(GRIPSIZE, INT16, 5, 1, 255)                                      \
  X(SAVEFIDELITY, INT16, 1, 0, 1)                                    \
  X(DWFOSNAP, BOOL, true, 1, 0)                                      \
  X(DGNOSNAP, BOOL, true, 1, 0)                                      \
  X(THUMBSIZE, INT16, 3, 0, 8)                                       \
  X(PUBLISHHATCH, INT16, 1, 0, 1)                                    \
  X(OPENPARTIAL, INT16, 1, 0, 1)                                     \
  X(DGNIMPORTMAX, UINT32, 10000000, 1, 0)                            \
  X(PDFOSNAP, BOOL, true, 1, 0)                                      \
  X(XFADECTL, INT16, 50, 0, 90)                                      \
  X(POINTCLOUDAUTOUPDATE, INT16, 1, 0, 1)                            \
  X(POINTCLOUDBOUNDARY, INT16, 1, 0, 1)                              \
  X(POINTCLOUDDENSITY, INT16, 15, 1, 100)                            \
  X(POINTCLOUDLOCK, INT16, 0, 0, 1)                                  \
  X(POINTCLOUDPOINTMAX, UINT32, 1500000, 1, 0)                       \
  X(POINTCLOUDRTDENSITY, INT16, 5, 1, 100)                           \
  X(PLINECACHE, BOOL, false, 1, 0)                                   \
  X(DxfTextAdjustAlignment, BOOL, false, 1, 0)                       \
  X(RecomputeDimBlocksRequired, BOOL, true, 1, 0)                    \
  LAST(MtMode, INT16, 0, 0, 2)

// The value types of the list.
#define ODDB_HAV_T_BOOL bool
#define ODDB_HAV_T_INT8 signed char
#define ODDB_HAV_T_INT16 OdInt16
#define ODDB_HAV_T_UINT32 OdUInt32
#define ODDB_HAV_T_DOUBLE double
#define ODDB_HAV_T_STRING OdString
#define ODDB_HAV_T_LINEWEIGHT OdDb::LineWeight
#define ODDB_HAV_T_PROXYIMAGE OdDb::ProxyImage

enum class OdDbHostAppVarKind
{
  kBool,
  kInt8,
  kInt16,
  kUInt32,
  kDouble,
  kString,
  kLineWeight,
  kProxyImage
};

// One row of the list.
struct OdDbHostAppVarDef
{
  const wchar_t* name;
  OdDbHostAppVarKind kind;
  double minValue;
  double maxValue;
  bool hasRange() const { return minValue <= maxValue; }
};

namespace OdDbHostAppVar
{
enum Index
{
#define ODDB_HAV_INDEX(NAME, ...) k##NAME,
  ODDB_HOST_APP_VARS(ODDB_HAV_INDEX, ODDB_HAV_INDEX)
#undef ODDB_HAV_INDEX
  kCount
};
}

// The rows, in list order (OdDbHostAppVar::kCount of them).
KIT_EXPORT const OdDbHostAppVarDef* odDbHostAppVarDefs();
// The row of the name (any letter case), or null.
KIT_EXPORT const OdDbHostAppVarDef* odDbHostAppVarFind(const OdString& name);
// Files an OdSysVarInfo record in "ODDB_SYSVARDICT" for every variable of
// the list that has none (a record the host filled stays as it is). The
// records reach the variables through the database's appServices().
KIT_EXPORT void odDbRegisterHostAppVars();

class KIT_EXPORT OdDbHostAppServices : public OdDbBaseHostAppServices
{
  ODRX_DECLARE_MEMBERS(OdDbHostAppServices);

public:
  OdDbHostAppServices();
  ~OdDbHostAppServices() override;

  // Databases. Every database made here is of databaseClass(), knows these
  // services (OdDbDatabase::appServices) and records its undo steps in a
  // controller from newUndoController. Services that go before their
  // databases leave them without services.
  // The class of the databases made: OdDbDatabase or a class derived from it.
  virtual OdRxClass* databaseClass() const;
  // A new database with the header defaults of the measurement; with
  // createDefaultDrawing also the tables with their standard records, the
  // named-objects dictionary with the standard dictionaries and styles, and
  // the layouts "Model" and "Layout1" of the model and paper blocks.
  virtual OdDbDatabasePtr createDatabase(bool createDefaultDrawing = true,
                                         OdDb::MeasurementValue measurement = OdDb::kEnglish);
  // Reads a drawing from the stream. Errors of the reader pass to the
  // caller; a null stream raises eNullObjectPointer.
  virtual OdDbDatabasePtr readFile(OdStreamBuf* pStream, bool allowCPConversion = false, bool partialLoad = false,
                                   const OdString& password = OdString());
  // Reads a damaged drawing, repairing what can be repaired; each repair is
  // reported in the audit information (a local one when none is given).
  virtual OdDbDatabasePtr recoverFile(OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo = nullptr,
                                      const OdString& password = OdString());
  // Opens the file and reads it. A missing file raises eFileNotFound, one
  // that cannot be opened eCantOpenFile, each with the file's name.
  virtual OdDbDatabasePtr readFile(const OdString& fileName, bool allowCPConversion = false, bool partialLoad = false,
                                   Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                   const OdString& password = OdString());
  // The code page that the reads and recoveries take the texts of files before AC1021 in,
  // instead of the one each file names ($DWGCODEPAGE); the drawing read
  // keeps it as its own. CP_UNDEFINED, the default: each file's own.
  void setReadCodePage(OdCodePageId codePage) { m_readCodePage = codePage; }
  OdCodePageId readCodePage() const { return m_readCodePage; }

  // Warnings about an object (its handle is added to the text) and errors.
  using OdDbBaseHostAppServices::warning;
  virtual void warning(OdResult warningOb, const OdDbObjectId& objectId);
  virtual void warning(const char* warnVisGroup, OdResult warningOb, const OdDbObjectId& objectId);
  virtual void warning(const OdError& error);
  virtual void warning(const char* warnVisGroup, const OdError& error);

  // The alternate font: FONTALT.
  OdString getAlternateFontName() const override;

  // Whether reading checks every checksum of a file; no.
  virtual bool doFullCRCCheck();
  // The plot settings validator of the services (the kit's, made on first use).
  virtual OdDbPlotSettingsValidator* plotSettingsValidator();
  // The layout manager whose reactors hear the layout events of the
  // drawings: the kit's one (odDbLayoutManager).
  virtual OdDbLayoutManager* layoutManager() const;

  // The kit-defined variables: a getter and a setter per variable of the
  // list. A setter refuses a value outside the variable's range with
  // OdError_InvalidSysvarValue (naming the variable) and changes nothing.
  // The values are the members m_NAME below, which hosts that keep the
  // variables elsewhere update as well.
#define ODDB_HAV_DECLARE(NAME, KIND, ...)    \
  virtual ODDB_HAV_T_##KIND get##NAME() const; \
  virtual void set##NAME(ODDB_HAV_T_##KIND value);
#define ODDB_HAV_DECLARE_LAST(NAME, KIND, ...) \
  ODDB_HAV_T_##KIND get##NAME() const override;  \
  virtual void set##NAME(ODDB_HAV_T_##KIND value);
  ODDB_HOST_APP_VARS(ODDB_HAV_DECLARE, ODDB_HAV_DECLARE_LAST)
#undef ODDB_HAV_DECLARE
#undef ODDB_HAV_DECLARE_LAST

  // The hatch pattern manager these services keep (made on first use); it
  // finds ".pat" files through findFile with the pattern-file hint.
  virtual OdHatchPatternManager* patternManager();
  // The password of an encrypted drawing; the kit knows none (false).
  virtual bool getPassword(const OdString& dwgName, bool isXref, OdString& password);

  // The variables by name (any letter case), through the getters and
  // setters above: flags and small integers as kRtInt16 (setting takes any
  // integer code), unsigned numbers as kRtInt32 (their bits), reals as
  // kRtDouble, texts as kRtString. An unknown name raises eKeyNotFound, a
  // value of the wrong type eInvalidResBuf, a refused value
  // OdError_InvalidSysvarValue.
  OdResBufPtr getSysVar(const OdString& name) const;
  void setSysVar(const OdString& name, const OdResBuf* pValue);

protected:
#define ODDB_HAV_MEMBER(NAME, KIND, DEFAULT, ...) ODDB_HAV_T_##KIND m_##NAME = DEFAULT;
  ODDB_HOST_APP_VARS(ODDB_HAV_MEMBER, ODDB_HAV_MEMBER)
#undef ODDB_HAV_MEMBER

private:
  // Makes an empty database of databaseClass() that belongs to these services.
  OdDbDatabasePtr newDatabase();
  OdDbPlotSettingsValidatorPtr m_pValidator;
  OdRxObjectPtr m_pPatternManager;
  OdCodePageId m_readCodePage = CP_UNDEFINED;
  // The databases made here that are still alive.
  class DatabaseLinks;
  DatabaseLinks* m_pLinks;
};
typedef OdSmartPtr<OdDbHostAppServices> OdDbHostAppServicesPtr;

// The most threads that read the entities of one large DXF file at once
// (one a core up to that): 8 unless set. More threads finish reading
// sooner but hold more of the file's bytes until the reading thread has
// taken each part in; a program that does little with each entity gains,
// one that does more only holds more memory. The environment's
// OMBREL_DXF_READ_WORKERS overrides it (for tests and measurements).
void odDxfSetMostReadWorkers(unsigned most);

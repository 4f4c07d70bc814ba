// The kit-defined variables of the host services: kit defaults, access by
// name, range refusals and the records of "ODDB_SYSVARDICT".
#include "HostTestSupport.h"

#include <kit/SysVarInfo.h>

#include <cmath>
#include <limits>

namespace
{
// The variable's value as text, for comparisons across kinds.
std::string text(const OdResBuf* rb)
{
  // Integers of both widths are printed in full. Doubles use %g, so 0.55 stays "0.55"; an integer
  // such as 10000000 would turn into "1e+07" that way. Texts are put in quotes, which makes an
  // empty one visible as '' and keeps a text apart from a number.
  switch (rb->restype())
  {
  case OdResBuf::kRtInt16:
  case OdResBuf::kRtInt32: return std::to_string(rb->getInt64());
  case OdResBuf::kRtDouble:
  {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", rb->getDouble());
    return buf;
  }
  case OdResBuf::kRtString: return "'" + narrow(rb->getString()) + "'";
  default: return "?";
  }
}

// The value is written the way text() prints it, quotes included.
struct DefaultCase
{
  const wchar_t* name;
  const char* value;
};

// The kit defaults, in the order of the variables' ids.
const DefaultCase kDefaults[] = {
  {L"ATTREQ", "1"}, {L"ATTDIA", "0"}, {L"BLIPMODE", "0"}, {L"DELOBJ", "1"}, {L"FILEDIA", "1"},
  {L"COORDS", "1"}, {L"DRAGMODE", "2"}, {L"OSMODE", "37"}, {L"PICKFIRST", "1"}, {L"PICKBOX", "3"},
  {L"PICKADD", "2"}, {L"PICKSTYLE", "1"}, {L"LWDISPSCALE", "0.55"}, {L"LWDEFAULT", "25"},
  {L"FONTALT", "'simplex.shx'"}, {L"PLINETYPE", "2"}, {L"SAVEROUNDTRIP", "1"}, {L"PROXYSHOW", "1"},
  {L"TEXTFILL", "1"}, {L"GRIPHOVER", "3"}, {L"GRIPOBJLIMIT", "100"}, {L"GRIPTIPS", "1"}, {L"HPASSOC", "1"},
  {L"LOCALROOTPREFIX", "''"}, {L"LOGFILEMODE", "0"}, {L"MAXHATCHDENSITY", "1000000"}, {L"FIELDDISPLAY", "1"},
  {L"R12SaveDeviation", "0"}, {L"R12SaveAccuracy", "8"}, {L"AcisSaveAsMode", "0"}, {L"AcisProxyMode", "1"},
  {L"UCSVIEW", "1"}, {L"SAVEDWGCHECKSUM", "1"}, {L"GRIPBLOCK", "0"}, {L"GRIPCOLOR", "160"},
  {L"GRIPDYNCOLOR", "140"}, {L"GRIPHOT", "1"}, {L"GRIPS", "2"}, {L"GRIPSIZE", "5"}, {L"SAVEFIDELITY", "1"},
  {L"DWFOSNAP", "1"}, {L"DGNOSNAP", "1"}, {L"THUMBSIZE", "3"}, {L"PUBLISHHATCH", "1"}, {L"OPENPARTIAL", "1"},
  {L"DGNIMPORTMAX", "10000000"}, {L"PDFOSNAP", "1"}, {L"XFADECTL", "50"}, {L"POINTCLOUDAUTOUPDATE", "1"},
  {L"POINTCLOUDBOUNDARY", "1"}, {L"POINTCLOUDDENSITY", "15"}, {L"POINTCLOUDLOCK", "0"},
  {L"POINTCLOUDPOINTMAX", "1500000"}, {L"POINTCLOUDRTDENSITY", "5"}, {L"PLINECACHE", "0"},
  {L"DxfTextAdjustAlignment", "0"}, {L"RecomputeDimBlocksRequired", "1"}, {L"MtMode", "0"},
};

TEST(HostAppVars, TheListHoldsTheKitVariablesInOrderWithTheirDefaults)
{
  // The loop walks this table and the kit's definitions by the same index, so the sizes must agree
  // before it starts. A new variable needs its row at the position of its id, not at the end of
  // the table.
  ASSERT_EQ(sizeof(kDefaults) / sizeof(kDefaults[0]), size_t(OdDbHostAppVar::kCount));
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  const OdDbHostAppVarDef* defs = odDbHostAppVarDefs();
  for (int i = 0; i < OdDbHostAppVar::kCount; ++i)
  {
    const DefaultCase& c = kDefaults[i];
    SCOPED_TRACE(narrow(c.name));
    // OdString compares with letter case, so a name such as "R12SaveDeviation" has to be listed
    // exactly so, even though lookups fold the case.
    EXPECT_EQ(OdString(defs[i].name), OdString(c.name)) << "the name keeps its letter case";
    EXPECT_EQ(text(services->getSysVar(c.name)), c.value);
  }
  // The typed getters read the same values.
  EXPECT_EQ(services->getLWDEFAULT(), OdDb::kLnWt025);
  EXPECT_EQ(services->getPROXYSHOW(), OdDb::kProxyShow);
  EXPECT_EQ(services->getFONTALT(), OdString(L"simplex.shx"));
  EXPECT_EQ(services->getAcisProxyMode(), 1);
  EXPECT_EQ(services->getMtMode(), 0);
  // Read through a reference to the base class, which must end up at the same variable as the
  // getter of the derived services.
  EXPECT_EQ(static_cast<const OdDbBaseHostAppServices&>(*services).getMtMode(), 0);
}

// A double holds every number used here exactly enough for one table: negative integers,
// fractions, and 4294967296, which no 32-bit type can hold.
struct RangeCase
{
  const wchar_t* name;
  double value;
  bool accepted;
};

// Limits are tested in pairs, the last accepted value and the first refused one, such as 50 and 51
// for PICKBOX. LWDEFAULT is a set of weights and not a range: -3, 25 and 211 are taken, while 24
// lies between them and is refused.
const RangeCase kRanges[] = {
  {L"PICKBOX", 0, true}, {L"PICKBOX", 50, true}, {L"PICKBOX", 51, false}, {L"PICKBOX", -1, false},
  {L"GRIPCOLOR", 0, false}, {L"GRIPCOLOR", 1, true}, {L"GRIPCOLOR", 255, true}, {L"GRIPCOLOR", 256, false},
  {L"GRIPDYNCOLOR", 0, false}, {L"GRIPHOT", 256, false}, {L"GRIPSIZE", 255, true}, {L"GRIPHOVER", 0, false},
  {L"OSMODE", 32767, true}, {L"OSMODE", -1, false}, {L"GRIPOBJLIMIT", 32767, true}, {L"GRIPOBJLIMIT", -1, false},
  {L"LWDEFAULT", -3, true}, {L"LWDEFAULT", 25, true}, {L"LWDEFAULT", 211, true}, {L"LWDEFAULT", -4, false},
  {L"LWDEFAULT", 24, false}, {L"LWDEFAULT", 212, false},
  {L"LWDISPSCALE", 0.1, true}, {L"LWDISPSCALE", 1.0, true}, {L"LWDISPSCALE", 0.09, false},
  {L"LWDISPSCALE", 1.01, false},
  {L"AcisProxyMode", 0, true}, {L"AcisProxyMode", 2, false}, {L"AcisProxyMode", -1, false},
  {L"MAXHATCHDENSITY", 0, true}, {L"MAXHATCHDENSITY", 4294967295.0, true}, {L"DGNIMPORTMAX", 4294967295.0, true},
  {L"POINTCLOUDPOINTMAX", 0, true}, {L"MAXHATCHDENSITY", 4294967296.0, false},
  {L"R12SaveAccuracy", -32768, true}, {L"R12SaveAccuracy", 32767, true}, {L"R12SaveDeviation", -1e300, true},
  {L"PROXYSHOW", 2, true}, {L"PROXYSHOW", 3, false}, {L"PROXYSHOW", -1, false}, {L"LWDEFAULT", 300, false}, {L"THUMBSIZE", 8, true}, {L"THUMBSIZE", 9, false},
  {L"XFADECTL", 90, true}, {L"XFADECTL", 91, false}, {L"POINTCLOUDDENSITY", 0, false},
  {L"MtMode", 2, true}, {L"MtMode", 3, false}, {L"ATTREQ", 2, false}, {L"COORDS", 3, false},
};

// The value as a buffer of the variable's kind.
OdResBufPtr valueFor(const OdDbHostAppVarDef& def, double value)
{
  // The buffer must be able to carry values outside the variable's range, or the test would alter
  // them before the setter sees them.
  switch (def.kind)
  {
  case OdDbHostAppVarKind::kDouble: return OdResBuf::newRb(OdResBuf::kRtDouble, value);
  case OdDbHostAppVarKind::kUInt32:
  {
    // In 32 bits 4294967296 would become 0, which MAXHATCHDENSITY accepts, and the refusal could
    // never be observed.
    OdResBufPtr rb = OdResBuf::newRb(160); // a 64-bit integer code carries every value
    rb->setInt64(OdInt64(value));
    return rb;
  }
  // The remaining kinds share a 32-bit integer, which is wide enough for each of their rows in the
  // table.
  default: return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value));
  }
}

TEST(HostAppVars, SettersTakeTheirRangeAndRefuseTheRestNamingTheVariable)
{
  for (const RangeCase& c : kRanges)
  {
    SCOPED_TRACE(narrow(c.name) + " = " + std::to_string(c.value));
    // New services for every row, so the value found before the attempt is always the kit default.
    OdSmartPtr<RecordingServices> services = newRecordingServices();
    const OdDbHostAppVarDef* def = odDbHostAppVarFind(c.name);
    ASSERT_NE(def, nullptr);
    const std::string before = text(services->getSysVar(c.name));
    // Stays empty when the setter returns normally. It therefore serves both outcomes: empty means
    // accepted, a name means refused. Errors of other types are not caught and fail the test.
    OdString refusedName;
    try
    {
      services->setSysVar(c.name, valueFor(*def, c.value));
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
      refusedName = e.name();
    }
    if (c.accepted)
    {
      EXPECT_TRUE(refusedName.isEmpty());
      const OdResBufPtr now = services->getSysVar(c.name);
      // Unsigned values come back as a 32-bit pattern: 4294967295 reads as -1 through getInt32,
      // and the cast to unsigned restores it before the comparison.
      if (def->kind == OdDbHostAppVarKind::kUInt32)
        EXPECT_EQ(double(OdUInt32(now->getInt32())), c.value);
      else
        EXPECT_DOUBLE_EQ(now->restype() == OdResBuf::kRtDouble ? now->getDouble() : double(now->getInt64()),
                         c.value);
    }
    else
    {
      EXPECT_EQ(refusedName, OdString(def->name)) << "the error carries the name as listed";
      // The comparison is made on the printed value, so it works for every kind without a branch.
      EXPECT_EQ(text(services->getSysVar(c.name)), before) << "a refused value changes nothing";
    }
  }
}

TEST(HostAppVars, TypedSettersRefuseLikeSettingByName)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  EXPECT_EQ(refusal([&] { services->setPICKBOX(51); }), OdString(L"PICKBOX"));
  EXPECT_EQ(services->getPICKBOX(), 3);
  // NaN is false in every comparison, so a check that only asks whether the value is below 0.1 or
  // above 1.0 would let it through.
  EXPECT_EQ(refusal([&] { services->setLWDISPSCALE(std::nan("")); }), OdString(L"LWDISPSCALE"))
      << "NaN is no scale";
  EXPECT_EQ(refusal([&] { services->setLWDEFAULT(OdDb::LineWeight(24)); }), OdString(L"LWDEFAULT"));
  services->setMtMode(2);
  EXPECT_EQ(services->getMtMode(), 2);
  EXPECT_EQ(static_cast<const OdDbBaseHostAppServices&>(*services).getMtMode(), 2)
      << "the base class's getter reads the variable too";
  // An empty name is allowed for FONTALT and is stored as such, not replaced by the default
  // simplex.shx.
  services->setFONTALT(L"");
  EXPECT_EQ(text(services->getSysVar(L"FONTALT")), "''");
  services->setFONTALT(L"Romans.shx");
  // The new text differs from the old one in letter case only. A test for "same value" that folds
  // case would drop this write and keep "Romans.shx".
  services->setFONTALT(L"romans.shx");
  EXPECT_EQ(services->getFONTALT(), OdString(L"romans.shx")) << "letter case is a change";
}

TEST(HostAppVars, ByNameIgnoresLetterCaseAndRefusesUnknownNamesAndWrongTypes)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  services->setSysVar(L"pickbox", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(7)));
  EXPECT_EQ(services->getPICKBOX(), 7);
  EXPECT_EQ(services->getSysVar(L"PickBox")->getInt16(), 7);
  // The kind of the buffer follows the variable's definition, not the buffer it was last set from.
  EXPECT_EQ(services->getSysVar(L"mtmode")->restype(), OdResBuf::kRtInt16);
  EXPECT_EQ(services->getSysVar(L"MAXHATCHDENSITY")->restype(), OdResBuf::kRtInt32);

  // Unsigned values travel as their 32-bit pattern and come back whole.
  services->setMAXHATCHDENSITY(4294967295u);
  // The buffer that travels here holds -1 as a signed number. It has to be taken as a bit pattern,
  // not refused as negative.
  services->setSysVar(L"DGNIMPORTMAX", services->getSysVar(L"MAXHATCHDENSITY"));
  EXPECT_EQ(services->getDGNIMPORTMAX(), 4294967295u);

  // From here on the errors are separated by cause: an unknown name is eKeyNotFound for reading
  // and writing alike, while a text for a number, a number for a text and a null buffer are each
  // eInvalidResBuf.
  EXPECT_EQ(errorCode([&] { services->getSysVar(L"NOSUCHVAR"); }), eKeyNotFound);
  EXPECT_EQ(errorCode([&] { services->setSysVar(L"NOSUCHVAR", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1))); }),
            eKeyNotFound);
  EXPECT_EQ(errorCode([&] { services->setSysVar(L"PICKBOX", OdResBuf::newRb(OdResBuf::kRtString, L"5")); }),
            eInvalidResBuf);
  EXPECT_EQ(errorCode([&] { services->setSysVar(L"FONTALT", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(5))); }),
            eInvalidResBuf);
  EXPECT_EQ(errorCode([&] { services->setSysVar(L"PICKBOX", nullptr); }), eInvalidResBuf);
  // The kind fits but the value does not. Cut to 16 bits, 70000 would be 4464, so the refusal has
  // to name PICKBOX whichever way the range is tested.
  EXPECT_EQ(refusal([&] { services->setSysVar(L"PICKBOX", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(70000))); }),
            OdString(L"PICKBOX"));
  // Still the 7 set at the start, so none of the failed attempts left a trace.
  EXPECT_EQ(services->getPICKBOX(), 7);
}

// Services whose PICKBOX lives elsewhere, as a host keeps it.
class OwnPickbox : public RecordingServices
{
public:
  // Differs from the kit default 3, so a 9 can only come from the overridden getter.
  OdInt16 held = 9;
  OdInt16 getPICKBOX() const override { return held; }
  // Takes any value without a range check; whatever arrives through the override is what the host
  // keeps.
  void setPICKBOX(OdInt16 value) override { held = value; }
};

TEST(HostAppVars, TheSysVarRecordsReachTheServicesOfTheDatabase)
{
  // Created directly because the shared helper returns plain RecordingServices, without the
  // overrides.
  OdSmartPtr<OwnPickbox> services = OdRxObjectImpl<OwnPickbox>::createObject();
  // A database made by the services knows them, which is how a variable asked of the database
  // reaches them.
  OdDbDatabasePtr db = services->createDatabase(false);
  ASSERT_FALSE(odSysVarLookup(L"GRIPCOLOR").isNull());
  EXPECT_EQ(db->getSysVar(L"pickbox")->getInt16(), 9) << "through the host's own getter";
  db->setSysVar(L"PICKBOX", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(12)));
  // Setting by name on the database goes through the virtual setter. Had the kit written to its
  // own storage, held would still be 9.
  EXPECT_EQ(services->held, 12);
  db->setSysVar(L"GRIPCOLOR", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(200)));
  EXPECT_EQ(services->getGRIPCOLOR(), 200);
  // The range check of the services is passed on through the database with the variable's name
  // intact.
  EXPECT_EQ(refusal([&] { db->setSysVar(L"GRIPCOLOR", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(0))); }),
            OdString(L"GRIPCOLOR"));

  OdDbDatabasePtr alone = OdDbDatabase::createObject();
  // The name is known, so this is not eKeyNotFound: the record exists, but there are no services
  // behind this database.
  EXPECT_EQ(errorCode([&] { alone->getSysVar(L"PICKBOX"); }), eNotApplicable)
      << "a database made without services has none to ask";
}

TEST(HostAppVars, RegisteringKeepsTheRecordsAHostFilled)
{
  OdSmartPtr<RecordingServices> services = newRecordingServices();
  OdSysVarInfoPtr info = odSysVarLookup(L"PICKADD");
  ASSERT_FALSE(info.isNull());
  // Kept so that the record can be restored at the end; the host getter replaces it in between.
  const OdSysVarGetFn kitGetter = info->m_pGetFn;
  const OdSysVarSetFn kitSetter = info->m_pSetFn;
  // The lambda must capture nothing, since only then does it convert to the plain function pointer
  // a record holds. Its -7 cannot be confused with the kit default 2.
  auto hostGetter = [](const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(-7)); };
  odSysVarRegister(L"PICKADD", hostGetter, nullptr);
  // Registers the kit's variables again and has to pass over PICKADD, which is already filled.
  // Registering by name one line above does replace the functions.
  odDbRegisterHostAppVars();
  OdDbDatabasePtr db = services->createDatabase(false);
  // Unlike a header variable, a host variable is read through its record, so the database returns
  // the host's value.
  EXPECT_EQ(db->getSysVar(L"PICKADD")->getInt16(), -7);
  // The records outlive this test, so the kit's functions are put back. The last check confirms it
  // by reading the default 2 again.
  odSysVarRegister(L"PICKADD", kitGetter, kitSetter);
  EXPECT_EQ(db->getSysVar(L"PICKADD")->getInt16(), 2);
}
} // namespace

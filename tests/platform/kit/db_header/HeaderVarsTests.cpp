// Header variables: defaults, access by name, refusals, undo, events, ids
// of table records and filing.
#include "../values/ErrorCode.h"

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbLayerTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each wide character is cut down to a char, so the result is faithful for ASCII text only. The
// names and values used in these tests stay within that range.
std::string narrow(const OdString& s)
{
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p)
    out += char(*p);
  return out;
}

// The drawing is made without host services. The symbol tables have to be created before a test
// asks for layer zero or the standard styles, since the ids compared below belong to records in
// those tables.
OdDbDatabasePtr newDrawing()
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  return db;
}

// Returns the id under which the table files the new record. The table and the record are held by
// smart pointers local to this function, so neither stays open for write once it returns.
OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name)
{
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
  rec->setName(name);
  return table->add(rec);
}

// The variable's value as text, for comparisons across kinds.
std::string text(const OdResBuf* rb)
{
  // std::to_string prints a double with six decimals, so 2.5 becomes "2.500000" while an integer 2
  // becomes "2". The expected strings below therefore check the kind of the buffer as well as its
  // value. A 2D point shares the 3D branch and prints a zero z: LIMMAX reads
  // "420.000000,297.000000,0.000000".
  switch (rb->restype())
  {
  case OdResBuf::kRtInt16: return std::to_string(rb->getInt16());
  case OdResBuf::kRtDouble: return std::to_string(rb->getDouble());
  case OdResBuf::kRtString: return narrow(rb->getString());
  case OdResBuf::kRtPoint2d:
  case OdResBuf::kRtPoint3d:
  {
    const OdGePoint3d p = rb->getPoint3d();
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
  }
  default: return "?";
  }
}

// Ignores the drawing and answers 42, which differs from the 1.0 the header holds for SKETCHINC. A
// result thus tells which of the two sources was asked.
OdResBufPtr hostGet(const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtDouble, 42.0); }

// Both callbacks write into one list, so the order of "will" and "changed" is tested along with
// their number. The changed callback reads the variable back from the drawing, which proves that
// the new value is already stored when the reactor is told.
class LogReactor : public OdDbDatabaseReactor
{
public:
  static OdSmartPtr<LogReactor> create() { return OdRxObjectImpl<LogReactor>::createObject(); }
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override
  {
    log.push_back("will " + narrow(name));
  }
  void headerSysVarChanged(const OdDbDatabase* pDb, const OdString& name) override
  {
    log.push_back("changed " + narrow(name) + "=" + text(pDb->getSysVar(name)));
  }
  std::vector<std::string> log;
};
} // namespace

TEST(DbHeaderVars, DefaultsOfANewDrawingFollowItsMeasurement)
{
  // One row gives the text expected from a metric and from an imperial drawing. Rows with equal
  // columns, such as LTSCALE, pin down values that must not depend on the measurement.
  struct Case
  {
    const wchar_t* name;
    const char* metric;
    const char* imperial;
  } cases[] = {
      {L"LTSCALE", "1.000000", "1.000000"},
      {L"TEXTSIZE", "2.500000", "0.200000"},
      {L"DIMTXT", "2.500000", "0.180000"},
      {L"DIMDEC", "2", "4"},
      {L"DIMCEN", "2.500000", "0.090000"},
      {L"DIMTOFL", "1", "0"},
      {L"DIMTZIN", "8", "0"},
      {L"DIMALTF", "0.039370", "25.400000"},
      {L"DIMLWD", "-2", "-2"},
      {L"INSUNITS", "4", "1"},
      {L"MEASUREMENT", "1", "0"},
      {L"LIMMAX", "420.000000,297.000000,0.000000", "12.000000,9.000000,0.000000"},
      {L"UCSXDIR", "1.000000,0.000000,0.000000", "1.000000,0.000000,0.000000"},
      {L"CLAYER", "0", "0"},
      {L"TEXTSTYLE", "Standard", "Standard"},
      {L"CELTYPE", "ByLayer", "ByLayer"},
      {L"SPLINESEGS", "8", "8"},
      {L"TILEMODE", "1", "1"},
      {L"DIMASSOC", "2", "2"},
      {L"MENUNAME", ".", "."},
  };
  OdDbDatabasePtr metric = newDrawing();
  OdDbDatabasePtr imperial = newDrawing();
  // A new drawing starts metric. Passing false puts the imperial defaults over a header whose
  // tables already exist, and CLAYER, TEXTSTYLE and CELTYPE must still name their records
  // afterwards.
  odDbHeaderSetDefaults(imperial, false);
  for (const Case& c : cases)
  {
    EXPECT_EQ(text(metric->getSysVar(c.name)), c.metric) << narrow(c.name);
    EXPECT_EQ(text(imperial->getSysVar(c.name)), c.imperial) << narrow(c.name);
  }
  // By name these variables read as text, "0" or "Standard". The typed getters return ids, so they
  // are compared with the ids of the records themselves.
  EXPECT_EQ(metric->getCLAYER(), metric->getLayerZeroId());
  EXPECT_EQ(metric->getTEXTSTYLE(), metric->getTextStyleStandardId());
  EXPECT_EQ(metric->getDIMSTYLE(), metric->getDimStyleStandardId());
  // The creation time is stamped when the drawing is made, while the editing time starts at zero.
  EXPECT_FALSE(metric->getTDCREATE().isZero());
  EXPECT_TRUE(metric->getTDINDWG().isZero());
  EXPECT_EQ(metric->dimfit(), 3);
  EXPECT_EQ(metric->getUCSYDIR(), OdGeVector3d(0, 1, 0));
}

TEST(DbHeaderVars, NamesFoldCaseAndTypedAndNamedAccessAgree)
{
  OdDbDatabasePtr db = newDrawing();
  const wchar_t* spellings[] = {L"LTSCALE", L"ltscale", L"LtScale", L"$ltscale"};
  // The value grows with each spelling, from 2.0 for "LTSCALE" to 5.0 for "$ltscale". A spelling
  // that was accepted but stored nothing would leave the previous number behind and fail.
  double value = 2.0;
  for (const wchar_t* s : spellings)
  {
    db->setSysVar(s, OdResBuf::newRb(OdResBuf::kRtDouble, value));
    EXPECT_DOUBLE_EQ(db->getLTSCALE(), value) << narrow(s);
    EXPECT_DOUBLE_EQ(db->getSysVar(s)->getDouble(), value) << narrow(s);
    value += 1.0;
  }
  db->setDimadec(3);
  EXPECT_EQ(db->getSysVar(L"dimadec")->getInt16(), 3);
  // The buffer may be wider than the variable: a 32-bit zero sets a variable whose typed getter
  // gives a truth value.
  db->setSysVar(L"USRTIMER", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(0)));
  EXPECT_FALSE(db->getUSRTIMER());
  db->setSysVar(L"PLIMMIN", OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(-5, 7)));
  EXPECT_EQ(db->getPLIMMIN(), OdGePoint2d(-5, 7));

  // The records of "ODDB_SYSVARDICT" reach the same storage.
  OdSysVarInfoPtr info = odSysVarLookup(L"textsize");
  ASSERT_FALSE(info.isNull());
  // The record belongs to no single drawing, so the drawing to change is passed along with the
  // value.
  info->setValue(db, OdResBuf::newRb(OdResBuf::kRtDouble, 7.5));
  EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 7.5);
  EXPECT_DOUBLE_EQ(odSysVarGet(db, L"TEXTSIZE")->getDouble(), 7.5);
  // The definitions form a plain array of kCount entries, walked here by pointer. Each of them
  // needs a record that can be looked up by its name.
  for (const OdDbHeaderVarDef* d = odDbHeaderVarDefs(); d != odDbHeaderVarDefs() + OdDbHeaderVar::kCount; ++d)
    EXPECT_FALSE(odSysVarLookup(d->name).isNull()) << narrow(d->name);

  // A record someone else filled stays when the kit files its records.
  OdSysVarInfoPtr sketch = odSysVarLookup(L"SKETCHINC");
  // Both functions are saved before the record is overwritten, because the last line of the test
  // has to put them back.
  const OdSysVarGetFn kitGet = sketch->m_pGetFn;
  const OdSysVarSetFn kitSet = sketch->m_pSetFn;
  odSysVarRegister(L"SKETCHINC", &hostGet, nullptr);
  // Registering a second time must leave the filled record alone, so the lookup below still
  // answers 42.
  odDbRegisterHeaderVars();
  EXPECT_DOUBLE_EQ(odSysVarGet(db, L"SKETCHINC")->getDouble(), 42.0);
  // The drawing answers for its own header variables from its storage and does not ask the record,
  // hence 1.0 here against 42 one line above.
  EXPECT_DOUBLE_EQ(db->getSysVar(L"SKETCHINC")->getDouble(), 1.0);
  // The records are shared by all tests of the process. Without this line later tests would find
  // the host getter and a null setter for SKETCHINC.
  odSysVarRegister(L"SKETCHINC", kitGet, kitSet);
}

TEST(DbHeaderVars, RefusedValuesChangeNothing)
{
  // Three kinds of refusal are told apart: an unknown name gives eKeyNotFound, a buffer of the
  // wrong kind gives eInvalidResBuf, and a value of a fitting kind outside the allowed set gives
  // eInvalidInput. INSUNITS gets 70000 because it does not fit 16 bits; cut down, it would turn
  // into 4464 instead of being recognised as too large.
  struct Case
  {
    const wchar_t* name;
    OdResBufPtr value;
    OdResult code;
  } cases[] = {
      {L"NOSUCHVAR", OdResBuf::newRb(OdResBuf::kRtDouble, 1.0), eKeyNotFound},
      {L"LTSCALE", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"2")), eInvalidResBuf},
      {L"CLAYER", OdResBuf::newRb(OdResBuf::kRtDouble, 1.0), eInvalidResBuf},
      {L"UCSORG", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1)), eInvalidResBuf},
      {L"LTSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, 0.0), eInvalidInput},
      {L"DIMASSOC", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(3)), eInvalidInput},
      {L"TILEMODE", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(2)), eInvalidInput},
      {L"INSUNITS", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(70000)), eInvalidInput},
      {L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"NoSuchLayer")), eInvalidInput},
      {L"TDCREATE", OdResBuf::newRb(OdResBuf::kRtDouble, -1.0), eInvalidInput},
  };
  for (const Case& c : cases)
  {
    // A new drawing for each row keeps one refusal from influencing the next.
    OdDbDatabasePtr db = newDrawing();
    // The whole header is captured as groups, so a refused value that spilled into another
    // variable would show too, not just a change of the named one.
    const OdDbHeaderGroups before = odDbHeaderToGroups(db);
    const OdUInt64 changes = db->modificationCount();
    EXPECT_EQ(errorCode([&] { db->setSysVar(c.name, c.value); }), c.code) << narrow(c.name);
    const OdDbHeaderGroups after = odDbHeaderToGroups(db);
    // This has to be an ASSERT, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_TRUE(*before[i].value == *after[i].value) << narrow(c.name) << " group " << i;
    // A refusal must not count as a modification either, even if the value was put back.
    EXPECT_EQ(db->modificationCount(), changes) << narrow(c.name);
  }
  OdDbDatabasePtr db = newDrawing();
  // The typed setter must report the variable's name although the caller never passed one. FAIL
  // returns from the test when nothing is thrown, and an exception of another type is not caught
  // here and fails the test as well.
  try
  {
    db->setLTSCALE(-1.0);
    FAIL() << "no refusal";
  }
  catch (const OdError_InvalidSysvarValue& e)
  {
    EXPECT_EQ(e.name(), OdString(L"LTSCALE"));
  }
  EXPECT_EQ(errorCode([&] { db->getSysVar(L"NOSUCHVAR"); }), eKeyNotFound);
  EXPECT_EQ(errorCode([&] { db->setCLAYER(OdDbObjectId()); }), eInvalidInput);
  // A valid id is not enough: it has to belong to a layer, and a text style record is refused. The
  // null id above is refused with the same code.
  EXPECT_EQ(errorCode([&] { db->setCLAYER(db->getTextStyleStandardId()); }), eInvalidInput);
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
}

TEST(DbHeaderVars, UndoAndRedoRestoreExactly)
{
  OdDbDatabasePtr db = newDrawing();
  // The layer is added before the undo record starts, so the steps undone below hold header
  // changes only and the id stays usable for the redo.
  const OdDbObjectId walls = addLayer(db, L"Walls");
  db->startUndoRecord();
  const OdUInt64 changes = db->modificationCount();
  db->setLTSCALE(4.0);
  // Two writes to one variable within a record. Undo has to go back to the 1.0 from before the
  // record, not to the 4.0 in between.
  db->setLTSCALE(5.0);
  db->setCLAYER(walls);
  db->setUCSORG(OdGePoint3d(1, 2, 3));
  EXPECT_GT(db->modificationCount(), changes);
  db->startUndoRecord();
  // Written by name in a record of its own, so the first undo takes back this value alone and
  // LTSCALE is still 5.0 after it.
  db->setSysVar(L"dimtxt", OdResBuf::newRb(OdResBuf::kRtDouble, 9.0));

  db->undo();
  EXPECT_DOUBLE_EQ(db->dimtxt(), 2.5);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 5.0);
  db->undo();
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1.0);
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
  EXPECT_EQ(db->getUCSORG(), OdGePoint3d());
  // Redo replays the records in their original order: first the one with LTSCALE, CLAYER and
  // UCSORG, then the one with the dimension text height.
  db->redo();
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 5.0);
  EXPECT_EQ(db->getCLAYER(), walls);
  EXPECT_EQ(db->getUCSORG(), OdGePoint3d(1, 2, 3));
  db->redo();
  EXPECT_DOUBLE_EQ(db->dimtxt(), 9.0);
  EXPECT_FALSE(db->hasRedo());

  db->startTransaction();
  db->setTEXTSIZE(11.0);
  // Aborting a transaction restores header variables just as undo does, here from 11.0 to the
  // metric 2.5.
  db->abortTransaction();
  EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 2.5);
}

TEST(DbHeaderVars, ReactorsHearEachChangeButNoRefusalOrSameValue)
{
  OdDbDatabasePtr db = newDrawing();
  OdSmartPtr<LogReactor> reactor = LogReactor::create();
  db->addReactor(reactor);
  db->startUndoRecord();
  // Of the five steps that follow only two are heard. The first write logs will and changed=2. The
  // equal write, the refused zero and the layer that is already current log nothing. Undo logs a
  // second pair, with changed=1.
  db->setLTSCALE(2.0);
  db->setLTSCALE(2.0);
  EXPECT_NE(errorCode([&] { db->setLTSCALE(0.0); }), eOk);
  db->setSysVar(L"clayer", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"0")));
  db->undo();
  const std::vector<std::string> expected = {"will LTSCALE", "changed LTSCALE=2.000000", "will LTSCALE",
                                             "changed LTSCALE=1.000000"};
  EXPECT_EQ(reactor->log, expected);
  db->removeReactor(reactor);
}

// The user texts are kept by the kit's own records: a change is heard as a
// header variable's, the same text again is none.
TEST(DbHeaderVars, ReactorsHearAChangedUserText)
{
  OdDbDatabasePtr db = newDrawing();
  OdSmartPtr<LogReactor> reactor = LogReactor::create();
  db->addReactor(reactor);
  db->setSysVar(L"USERS1", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"x")));
  db->setSysVar(L"USERS1", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"x")));
  // Set in lower case but reported as USERS5: reactors get the name as the kit lists it, not as
  // the caller spelled it.
  db->setSysVar(L"users5", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"y")));
  const std::vector<std::string> expected = {"will USERS1", "changed USERS1=x", "will USERS5", "changed USERS5=y"};
  EXPECT_EQ(reactor->log, expected);
  db->removeReactor(reactor);
}

TEST(DbHeaderVars, CurrentLayerByIdAndByNameThroughTheLayerTable)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId walls = addLayer(db, L"Walls");
  // The layer is found regardless of letter case, but the variable reads back as "Walls", the
  // record's own spelling, because the id is what is kept.
  db->setSysVar(L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"WALLS")));
  EXPECT_EQ(db->getCLAYER(), walls);
  EXPECT_EQ(db->getSysVar(L"clayer")->getString(), OdString(L"Walls"));

  // Layer zero is made current again first. Otherwise walls would still be current and the
  // assignment by id could pass without doing anything.
  db->setCLAYER(db->getLayerZeroId());
  OdResBufPtr byId = OdResBuf::newRb(OdResBuf::kRtEntName);
  byId->setObjectId(walls);
  db->setSysVar(L"CLAYER", byId);
  EXPECT_EQ(db->getCLAYER(), walls);

  // The name follows a renamed record.
  OdDbLayerTableRecordPtr rec = walls.safeOpenObject(OdDb::kForWrite);
  rec->setName(L"Outer");
  // Ends the write access to the record before its new name is read through the header variable.
  rec.release();
  EXPECT_EQ(db->getSysVar(L"CLAYER")->getString(), OdString(L"Outer"));

  const OdDbObjectId standard = db->getTextStyleStandardId();
  db->setTEXTSTYLE(standard);
  EXPECT_EQ(db->getTEXTSTYLE(), standard);
}

TEST(DbHeaderVars, FilingRoundTripKeepsEveryVariableAndUnknownOnes)
{
  OdDbDatabasePtr source = newDrawing();
  // The source is imperial on purpose. The target starts metric with INSUNITS 4, so the 1 found
  // there later can only have come from the groups.
  odDbHeaderSetDefaults(source, false);
  source->setLTSCALE(3.25);
  source->setUCSXDIR(OdGeVector3d(0, 0, 1));
  source->setLIMMAX(OdGePoint2d(100, 50));
  source->setMENUNAME(L"custom");
  source->setSPLINESEGS(-12);
  source->setCLAYER(addLayer(source, L"Walls"));
  OdDbDate used;
  used.setJulianFraction(1.5);
  source->setTDUSRTIMER(used);

  OdDbHeaderGroups groups = odDbHeaderToGroups(source);
  // A group with code 9 holds a variable name, and the groups after it hold that variable's values
  // until the next name.
  ASSERT_EQ(groups[0].code, 9);
  EXPECT_EQ(groups[0].value->getString(), OdString(L"$INSBASE"));
  // Variables of other writers, and a known one with a value it refuses.
  const OdDbHeaderGroups extra = {
      {9, OdResBuf::newRb(9, OdString(L"$FUTUREVAR"))},
      {70, OdResBuf::newRb(70, OdInt32(5))},
      {40, OdResBuf::newRb(40, 2.0)},
  };
  // The unknown variable carries two values, 70 and 40, under one name. Both have to come back, in
  // this order and after the known variables.
  groups.insert(groups.end(), extra.begin(), extra.end());

  // Read into a drawing whose tables come later, as in a file.
  OdDbDatabasePtr target = OdDbDatabase::createObject();
  odDbHeaderFromGroups(target, groups);
  target->createDefaultSymbolTables();
  // The layer is added only after the header was read. CLAYER has to hold on to the name "Walls"
  // until a record of that name exists, which the check by name below relies on.
  addLayer(target, L"Walls");
  EXPECT_DOUBLE_EQ(target->getLTSCALE(), 3.25);
  EXPECT_EQ(target->getUCSXDIR(), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(target->getLIMMAX(), OdGePoint2d(100, 50));
  EXPECT_EQ(target->getMENUNAME(), OdString(L"custom"));
  EXPECT_EQ(target->getSPLINESEGS(), -12);
  EXPECT_EQ(target->getINSUNITS(), 1);
  EXPECT_EQ(target->getTDUSRTIMER(), used);
  EXPECT_EQ(target->getSysVar(L"CLAYER")->getString(), OdString(L"Walls"));

  const OdDbHeaderGroups back = odDbHeaderToGroups(target);
  ASSERT_EQ(back.size(), groups.size());
  // Compared position by position, so the order of the variables and the group codes must survive
  // along with the values.
  for (size_t i = 0; i < back.size(); ++i)
  {
    EXPECT_EQ(back[i].code, groups[i].code) << i;
    EXPECT_TRUE(*back[i].value == *groups[i].value) << i;
  }

  // A refused file value stays as read and does not hide later changes.
  OdDbHeaderGroups bad = {{9, OdResBuf::newRb(9, OdString(L"$LTSCALE"))}, {40, OdResBuf::newRb(40, -4.0)}};
  OdDbDatabasePtr third = newDrawing();
  // The refused -4.0 does not throw. The drawing keeps working with 1.0, while the text of the
  // file is remembered for writing.
  odDbHeaderFromGroups(third, bad);
  EXPECT_DOUBLE_EQ(third->getLTSCALE(), 1.0);
  OdDbHeaderGroups out = odDbHeaderToGroups(third);
  // Finds the group right behind the given name. The bound i + 1 < size keeps a name at the very
  // end from being read past. The fallback 0.0 equals neither -4.0 nor 6.0, so a name that is not
  // found fails the checks.
  auto valueAfter = [](const OdDbHeaderGroups& g, const wchar_t* name) {
    for (size_t i = 0; i + 1 < g.size(); ++i)
      if (g[i].code == 9 && g[i].value->getString() == OdString(name))
        return g[i + 1].value->getDouble();
    return 0.0;
  };
  EXPECT_DOUBLE_EQ(valueAfter(out, L"$LTSCALE"), -4.0);
  // Once the variable is set, the remembered -4.0 must give way and the new value is what gets
  // written.
  third->setLTSCALE(6.0);
  EXPECT_DOUBLE_EQ(valueAfter(odDbHeaderToGroups(third), L"$LTSCALE"), 6.0);
}

TEST(DbHeaderVars, ThumbnailFlagsAreKeptButNotFiled)
{
  OdDbDatabasePtr db = newDrawing();
  EXPECT_EQ(db->getUPDATETHUMBNAIL(), 15);
  db->setUPDATETHUMBNAIL(9);
  EXPECT_EQ(db->getUPDATETHUMBNAIL(), 9);
  // The two neighbours of the range 0 to 15. Both must be refused and leave the 9 in place.
  for (const OdInt16 refused : {OdInt16(-1), OdInt16(16)})
    EXPECT_EQ(errorCode([&] { db->setUPDATETHUMBNAIL(refused); }), eInvalidInput) << refused;
  EXPECT_EQ(db->getUPDATETHUMBNAIL(), 9);
  // The code is tested first, so the text is only taken from groups that hold a name.
  for (const OdDbHeaderGroup& group : odDbHeaderToGroups(db))
    EXPECT_FALSE(group.code == 9 && group.value->getString() == OdString(L"$UPDATETHUMBNAIL"));
  // Although it is not filed, the variable takes part in resetting the defaults: 9 goes back to
  // 15.
  odDbHeaderSetDefaults(db, false);
  EXPECT_EQ(db->getUPDATETHUMBNAIL(), 15);
}

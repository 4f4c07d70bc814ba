// The document wrapper: saving under a new name, the model and its sketch
// manager, the type dispatch by handle and the object notices of its drawing.
#include "WrapperFixture.h"

#include "commands/omLispManager.h"
#include "document/omAuditLines.h"
#include "document/omCommandOptions.h"
#include "document/omDatabaseReactor.h"
#include "document/omDocumentPurge.h"
#include "blocks/omModel_o.h"
#include "document/omWrapperDispatch.h"
#include "base/omOMWindow_o.h"
#include <om/omLayerManager.h>
#include "document/omDocumentFactory.h"
#include "sketch/omSketchManager_o.h"
#include "object/omDbObject.h"
#include "blocks/omDrawingCollections.h"
#include "object/omDictionary_o.h"

#include "KrInterfaceStubs.h"
#include "NullHostAppServices.h"

#include <kernel/KrDisplayDevice.h>

#include <om/omEvents.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbGroup.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrecord.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbDictionary.h>
#include <kit/DbLine.h>
#include <kit/ResBuf.h>
#include <kit/RxSystemServices.h>
#include <kit/SysVarInfo.h>
#include <maker/KrViewImpl.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace
{
using DocumentTest = WrapperFixture;

// Both paths are relative to the temporary folder. They are equal in the row where the name
// already ends in the extension, and otherwise written is path with ".dxf" behind it.
struct SaveCase
{
  const char* path;     // below the temporary folder
  int option;
  const char* written;  // the file that holds the drawing
};

// The one document is saved once per row, and each row then opens the file under the expected
// name, so a wrong extension shows up as a file that cannot be opened.
TEST_F(DocumentTest, SaveAsWritesTheExchangeFormatUnderTheRequiredExtension)
{
  // Gives the drawing an entity, so that the saved text has a LINE to be searched for.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  QTemporaryDir folder;
  // An existing extension counts in any letter case: upper.DXF stays as it is. Another extension
  // is not replaced but followed by the required one, so drawing.dwg with option 8 lands in
  // drawing.dwg.dxf.
  const SaveCase cases[] = {
      {"plain", 25, "plain.dxf"},
      {"upper.DXF", 25, "upper.DXF"},
      {"drawing.dwg", 8, "drawing.dwg.dxf"},
      {"dotted.dir/name", 8, "dotted.dir/name.dxf"},
  };
  // The last row saves below this folder, so it is made before the loop. The dot in the folder's
  // name must not pass for an extension: dotted.dir/name still becomes dotted.dir/name.dxf.
  QDir(folder.path()).mkdir(QStringLiteral("dotted.dir"));
  for (const SaveCase& c : cases)
  {
    SCOPED_TRACE(c.path);
    // Starts at 7, so that the 0 expected below can only have been written by SaveAs.
    omDocumentSaveError_e result = omDocumentSaveError_e(7);
    ASSERT_EQ(document->SaveAs(folder.filePath(QString::fromLatin1(c.path)), omDocumentSaveAsOption_e(c.option), &result), 1);
    EXPECT_EQ(static_cast<int>(result), 0);
    QFile written(folder.filePath(QString::fromLatin1(c.written)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("LINE"));
  }
}

// Each refusal answers 0. Where a result pointer is given it tells the reason, 2 for the file
// already there and 1 for the format that cannot be written.
TEST_F(DocumentTest, SaveAsRefusesWhatItCannotWrite)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("kept.dxf"));
  omDocumentSaveError_e result;
  // This save has to succeed first: it puts kept.dxf on the disk, which the SaveAs2 call with
  // false then runs into.
  ASSERT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), &result), 1);
  EXPECT_EQ(document->SaveAs2(path, omDocumentSaveAsOption_e(25), false, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  // The same path and option were accepted above, so the null result pointer alone makes this call
  // fail.
  EXPECT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), nullptr), 0);
  // The drawing format needs the host's writer: nothing is written, the result says so.
  EXPECT_EQ(document->SaveAs(folder.filePath(QStringLiteral("model")), omDocumentSaveAsOption_e(24), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 1);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("model.dwg"))));
}

// While a reference is edited in place (REFEDITNAME is set) no save is tried:
// result 16, no file written.
TEST_F(DocumentTest, NoSaveIsTriedWhileAReferenceIsEditedInPlace)
{
  // The hub holds the host services as a member, so the variable set on them is the one the
  // document reads through the hub while the scope lasts.
  struct EditingHub : NullSystemServices
  {
    CKrHostAppServices* GetHostAppServices() override { return &services; }
    OdStaticRxObject<MemberHostAppServices> services;
  } hub;
  hub.services.setREFEDITNAME(OdString(L"PART"));
  // Declared after the hub, so the scope ends before the hub it points to is destroyed.
  HubScope scope(&hub);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("edited.dxf"));
  // Starts at the success value 0, so that 16 must come from the call.
  omDocumentSaveError_e result = omDocumentSaveError_e(0);
  EXPECT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 16);
  EXPECT_FALSE(QFile::exists(path));
  // Reset, because the 16 left by SaveAs would otherwise satisfy the check on Save as well.
  result = omDocumentSaveError_e(0);
  EXPECT_EQ(document->Save(&result), 0);
  EXPECT_EQ(static_cast<int>(result), 16);

  // The counterpart: with the name taken away, the same path and option save with result 0, which
  // shows that the variable and not the path caused the refusal.
  hub.services.setREFEDITNAME(OdString());
  EXPECT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), &result), 1);
  EXPECT_EQ(static_cast<int>(result), 0);
}

// Three outcomes are told apart. A known object with a wrapper gives 1, its type and the wrapper;
// a known or unknown object without one gives 1, type 0 and null; text that is no usable handle
// gives 0.
TEST_F(DocumentTest, TheHandleLeadsToTheWrapperOfTheObjectsClass)
{
  const OdDbObjectId lineId = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const struct
  {
    OdDbObjectId id;
    // The type number expected from the dispatch. 0 marks an object that exists but has no
    // wrapper, here the layer table.
    int type;
  } cases[] = {{lineId, 21}, {db->getModelSpaceId(), 3}, {db->getNamedObjectsDictionaryId(), 98},
               {db->getDimStyleStandardId(), 36}, {db->getLayerTableId(), 0}};
  for (const auto& c : cases)
  {
    // Handles travel as hexadecimal text without a prefix: a handle of value 31 is passed as "1f".
    const QString handle = QString::number(static_cast<qulonglong>(c.id.getHandle().value()), 16);
    // Starts at -1, so that the type 0 expected for the layer table has to be written by the call.
    omObjectType_e type = omObjectType_e(-1);
    omObject* found = nullptr;
    EXPECT_EQ(document->GetObjectByHandle(handle, &type, &found), 1) << c.type;
    EXPECT_EQ(static_cast<int>(type), c.type);
    EXPECT_EQ(found != nullptr, c.type != 0);
  }
  omObjectType_e type;
  omObject* found = nullptr;
  EXPECT_EQ(document->GetObjectByHandle(QStringLiteral("zz"), &type, &found), 0) << "no handle";
  EXPECT_EQ(document->GetObjectByHandle(QStringLiteral("0"), &type, &found), 0) << "the handle 0";
  EXPECT_EQ(document->GetObjectByHandle(QString(), &type, &found), 0);
  // A marker address that is only compared and never followed. It shows that the call overwrites
  // the pointer with null instead of leaving it alone.
  found = reinterpret_cast<omObject*>(1);
  // "fffff" is well-formed hexadecimal, 1048575, so the text is accepted and the answer is 1. Only
  // the object is absent, which the null pointer and the type 0 express.
  EXPECT_EQ(document->GetObjectByHandle(QStringLiteral("fffff"), &type, &found), 1) << "a handle the drawing lacks";
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(static_cast<int>(type), 0);
}

// Adds an empty block record and returns its id. The table and the record are held by local smart
// pointers, so both are closed again on return and the caller can open them at once.
OdDbObjectId addBlock(OdDbDatabase* db, const OdString& name)
{
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  // The name is set before the record goes into the table, which files its records by name.
  record->setName(name);
  return table->add(record);
}

// A record whose name starts with "*" is a sheet only where it is a layout's
// block: an anonymous block is a block definition like a named one.
TEST_F(DocumentTest, ABlockRecordIsASheetOnlyWhereItIsALayoutsBlock)
{
  // "*U" shares the leading star with the names of the layout blocks and must still get 6 like
  // "Named". Only the two layout blocks get the sheet types 3 and 4.
  const struct
  {
    OdDbObjectId id;
    int type;
  } cases[] = {{db->getModelSpaceId(), 3}, {db->getPaperSpaceId(), 4}, {addBlock(db.get(), L"*U"), 6},
               {addBlock(db.get(), L"Named"), 6}};
  for (const auto& c : cases)
  {
    OdDbBlockTableRecordPtr record = c.id.safeOpenObject();
    // Asks the dispatch's own function for the type, so no handle lookup and no wrapper is
    // involved.
    EXPECT_EQ(static_cast<int>(omBlockRecordType(*record, db.get())), c.type) << c.type;
  }
}

// Every row of the dispatch names a kit class, and a class derived from a
// row's class takes that row: the first row of its bases decides.
TEST_F(DocumentTest, EachDispatchRowNamesAKitClassAndTheFirstMatchingRowDecides)
{
  // omWrapperRows returns the first row and writes the number of rows here. An empty table is
  // ruled out before the loop, which would otherwise pass without checking anything.
  int count = 0;
  const omWrapperRow* rows = omWrapperRows(&count);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i)
  {
    // Both functions are needed for a row to work, kitClass to match an object and wrap to make
    // its wrapper. The assertion also protects the call of kitClass in the inner loop.
    ASSERT_NE(rows[i].kitClass(), nullptr) << i;
    ASSERT_NE(rows[i].wrap, nullptr) << i;
    // Compares row i with the rows before it: row 2 with rows 0 and 1. If an earlier row's class
    // is a base of this one and that row is not marked exactClass, it takes the object first and
    // row i is never reached. A new row for a derived class therefore belongs above the row of its
    // base.
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(!rows[j].exactClass && rows[i].kitClass()->isDerivedFrom(rows[j].kitClass()))
          << "row " << i << " is hidden by row " << j;
  }
}

// Goes from the document to the model, from there to the sketch manager and on to a line wrapper,
// then undoes the insert and looks at the model space itself.
TEST_F(DocumentTest, TheSketchManagerDrawsALineThatUndoTakesBack)
{
  omModel* model = nullptr;
  ASSERT_EQ(document->GetModel(&model), 1);
  omModel* again = nullptr;
  ASSERT_EQ(document->GetModel(&again), 1);
  // The model is one object per document, so the pointers can be compared. The sketch managers
  // below are compared with IsSame, which leaves open whether they are the same object.
  EXPECT_EQ(model, again);
  omSketchManager* sketch = nullptr;
  ASSERT_EQ(model->GetSketchManager(&sketch), 1);
  omSketchManager* same = nullptr;
  model->GetSketchManager(&same);
  EXPECT_EQ(sketch->IsSame(same), 1);

  omLine* drawn = nullptr;
  ASSERT_EQ(sketch->InsertLine(0, 0, 0, 100, 50, 0, &drawn), 1);
  ASSERT_NE(drawn, nullptr);
  // The parent of a drawn line is the document, not the sketch manager that made it.
  EXPECT_EQ(drawn->getOmParent(), document.get());
  double length = 0;
  ASSERT_EQ(drawn->GetLength(&length), 1);
  // From (0, 0) to (100, 50) the length is the root of 10000 + 2500 = 12500, about 111.8034.
  EXPECT_NEAR(length, 111.8034, 1e-4);
  // A coordinate that is not a number is refused. The pointer still holds the first line here, so
  // the null checked next proves that a failed insert clears it.
  EXPECT_EQ(sketch->InsertLine(0, 0, std::nan(""), 1, 1, 1, &drawn), 0);
  EXPECT_EQ(drawn, nullptr);
  // Without a place for the new line the call is refused, so no line can get into the drawing that
  // the caller does not learn of.
  EXPECT_EQ(sketch->InsertLine(0, 0, 0, 1, 1, 1, nullptr), 0);

  // The count is taken while the line is still in the drawing. The check after the undo allows the
  // wrapper to be dropped or kept, but no new one to appear.
  const int before = childCount();
  // A single step has to reach the accepted line although two refused inserts came after it, so
  // those must leave no undo record behind.
  db->undo();  // the insert's own undo record: the line leaves the drawing
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  // The drawn line was the only entity, so an iterator that is done at once means an empty model
  // space.
  EXPECT_TRUE(space->newIterator()->done());
  EXPECT_LE(childCount(), before);
}

// Records the object notices of the drawing.
class RecordingEvents : public omDocumentEvents
{
public:
  // Notices the tests do not look at answer true and record nothing. The recorded ones go through
  // note and option, which fill the two lists.
  bool DestroyNotify() override { return true; }
  bool FileSavePreNotify(const QString&, omDocumentSaveAsOption_e) override { return true; }
  bool FileSavePostNotify() override { return true; }
  bool ModifyNotify() override { return true; }
  // Double, 16-bit and string options are recorded with their kind in front, since the numbers of
  // the different option types overlap and would not tell the kind.
  bool CommandOptionDoubleChangeNotify(omCommandOptionDouble_e o) override { return option("double", o); }
  bool CommandOptionInt8ChangeNotify(omCommandOptionInt8_e) override { return true; }
  bool CommandOptionInt16ChangeNotify(omCommandOptionInt16_e o) override { return option("int16", o); }
  bool CommandOptionInt32ChangeNotify(omCommandOptionInt32_e) override { return true; }
  bool CommandOptionBoolChangeNotify(omCommandOptionBool_e) override { return true; }
  bool CommandOptionStringChangeNotify(omCommandOptionString_e o) override { return option("string", o); }
  bool CommandOptionPoint2DChangeNotify(omCommandOptionPoint2d_e) override { return true; }
  bool CommandOptionPoint3DChangeNotify(omCommandOptionPoint3d_e) override { return true; }
  bool ActiveSheetChangeNotify(const QString&) override { return true; }
  bool ObjectModifyNotify(omObject* o) override { return note("modify", o); }
  // The flag turns one notice into two: true for an append, false when it is taken back. The erase
  // notice below works the same way.
  bool ObjectAppendNotify(omObject* o, bool on) override { return note(on ? "append" : "unappend", o); }
  bool ObjectEraseNotify(omObject* o, bool on) override { return note(on ? "erase" : "unerase", o); }
  bool DestroyPreNotify() override { return true; }
  bool FileSavePostNotify2(const QString&) override { return true; }

  // Writes down only objects of type 21, the lines, so notices about the block record or other
  // objects do not disturb the expected list. The null check comes first because the type is asked
  // of the object.
  bool note(const char* what, omObject* o)
  {
    if (o != nullptr && o->getOmType() == static_cast<omObjectType_e>(21))
      notes << QString::fromLatin1(what);
    // Set for every object, noted or not, so last can be an object that has no entry in notes.
    last = o;
    return true;
  }
  // Builds one entry from kind and number: "int16" and 120 give "int16 120". The option
  // enumerations convert to int on the way in.
  bool option(const char* kind, int number)
  {
    options << QStringLiteral("%1 %2").arg(QString::fromLatin1(kind)).arg(number);
    return true;
  }
  QStringList notes;
  QStringList options;
  // Borrowed from the notice and not owned here; usable only as long as the wrapper behind it
  // lives.
  omObject* last = nullptr;
};

// A changed variable behind a command option tells its option, once; each
// variable by its own name, USERS1 too.
TEST_F(DocumentTest, AChangedVariableBehindAnOptionTellsTheOption)
{
  // The sink is registered before the variables are set, since the list is compared as a whole:
  // three entries in the order of the writes, each with its kind and option number.
  RecordingEvents events;
  ASSERT_EQ(document->RegisterEvents(&events), 1);
  db->setSysVar(L"DIMSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, 2.5).get());
  db->setSysVar(L"USERS1", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"x")).get());
  // Writes the value USERS1 already has. The expected list holds "string 19" once, so a write that
  // changes nothing must not produce a notice.
  db->setSysVar(L"USERS1", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"x")).get());
  db->setSysVar(L"LUPREC", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(3)).get());
  EXPECT_EQ(events.options, QStringList({QStringLiteral("double 35"), QStringLiteral("string 19"),
                                         QStringLiteral("int16 120")}));
  // The sink is a local object while the document belongs to the fixture and outlives it, so the
  // sink is taken off before it goes.
  ASSERT_EQ(document->UnRegisterEvents(&events), 1);
}

// Runs the same kind of change before, during and after the registration of a sink. In the first
// phase not even a wrapper may be made, which the child count shows.
TEST_F(DocumentTest, ObjectNoticesCarryTheWrapperOnlyWhileASinkIsRegistered)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(childCount(), 0);  // no sink: nothing made
  RecordingEvents events;
  ASSERT_EQ(document->RegisterEvents(&events), 1);
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  // Asks whether the entry is there instead of comparing the whole list, because modify notices
  // for the same line may stand beside it.
  ASSERT_TRUE(events.notes.contains(QStringLiteral("append")));
  omLine_o* handed = dynamic_cast<omLine_o*>(events.last);
  // The wrapper handed to the sink is the one that line finds for the id, so there is one wrapper
  // per object and a sink may compare pointers.
  EXPECT_EQ(handed, line(id));
  events.notes.clear();
  erase(id);
  EXPECT_TRUE(events.notes.contains(QStringLiteral("erase")));
  EXPECT_EQ(document->UnRegisterEvents(&events), 1);
  // Cleared after the sink is off, so that whatever turns up below can only come from the change
  // that follows.
  events.notes.clear();
  // The false takes the erasing back. A sink still registered would get an "unerase" entry from
  // this.
  erase(id, false);
  EXPECT_TRUE(events.notes.isEmpty());
}

// What the application asks of its document objects: the sink, the LISP
// functions, the save; once the host is forgotten no notice reaches the sink.
TEST_F(DocumentTest, TheApplicationsQuestionsAndAForgottenHost)
{
  // The questions are free functions that take the document object. Here it has a drawing but no
  // host, so the sink and the LISP manager are there while the host question gives null.
  RecordingEvents events;
  ASSERT_EQ(document->RegisterEvents(&events), 1);
  EXPECT_EQ(omDocumentSinkOf(document.get()), &events);
  EXPECT_EQ(omHostDocumentOf(document.get()), nullptr);
  ASSERT_NE(omLispManagerOf(document.get()), nullptr);
  omCreateCommandError_e error = static_cast<omCreateCommandError_e>(1);
  // The failed call must leave no function behind: the answer is 0 and the pointer stays null.
  omLispFunction* function = nullptr;
  EXPECT_EQ(document->CreateLispFunction(QStringLiteral("id"), QStringLiteral("f"), &error, &function), 0)
      << "a drawing without a host document has no LISP to register in";
  EXPECT_EQ(function, nullptr);
  EXPECT_FALSE(omSaveDocumentObject(document.get())) << "a drawing without a host has no name of its own";

  // Shows that notices do arrive at this point, without which the empty list after the host is
  // forgotten would prove nothing.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(events.notes.contains(QStringLiteral("append")));
  events.notes.clear();
  // The sink is not unregistered here. Forgetting the host alone has to stop the notices, so the
  // next line added leaves the list empty.
  omForgetHostDocument(document.get());
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  EXPECT_TRUE(events.notes.isEmpty());
  // A null document is a permitted question: there is no sink, and nothing is saved.
  EXPECT_EQ(omDocumentSinkOf(nullptr), nullptr);
  EXPECT_FALSE(omSaveDocumentObject(nullptr));
}

// A drawing that goes while its reactor is on it: the reactor forgets it,
// so the wrapper never takes the reactor off a deleted drawing later.
TEST_F(DocumentTest, AReactorForgetsTheDrawingThatSaidGoodbye)
{
  // Declared before the drawing and so destroyed after it, because the drawing still calls its
  // reactor while it goes.
  omDatabaseReactor reactor;
  OdDbDatabasePtr drawing = newDrawing();
  drawing->addReactor(&reactor);
  // Being added to the drawing and knowing the drawing are two separate steps. The reactor is told
  // its drawing and its document here, and counts as attached after that.
  reactor.SetDatabase(drawing.get());
  reactor.SetDocument(document.get());
  ASSERT_TRUE(reactor.isAttached());
  // Drops the only reference, so the drawing is destroyed on this line and tells its reactors
  // goodbye. From here on the reactor must hold null, as the old address points to nothing.
  drawing.release();
  EXPECT_EQ(reactor.database(), nullptr);
  EXPECT_FALSE(reactor.isAttached());
}

// The drawing's units through the document: each table maps both ways, and
// a value outside it takes the stated default.
TEST_F(DocumentTest, UnitsAreWrittenAndReadThroughTheirTables)
{
  // given is the value passed in, stored the value of INSUNITS, readBack what the getter makes of
  // it: 19 is stored as 20 and comes back as 19, and 8 is stored as 4 and comes back as 8. The
  // numbers differ on the two sides, so a missing mapping is noticed.
  const struct { int given, stored, readBack; } scales[] = {
      {19, 20, 19}, {8, 4, 8}, {0, 0, 0}};
  for (const auto& c : scales)
  {
    ASSERT_EQ(document->put_ScaleUnit(static_cast<omScaleUnit_e>(c.given)), 1) << c.given;
    EXPECT_EQ(db->getSysVar(L"INSUNITS")->getInt16(), c.stored) << c.given;
    // Starts at a value no row expects, so that even the 0 of the last row has to be written by
    // the getter.
    omScaleUnit_e unit = static_cast<omScaleUnit_e>(-5);
    ASSERT_EQ(document->get_ScaleUnit(&unit), 1);
    EXPECT_EQ(static_cast<int>(unit), c.readBack) << c.given;
  }
  // A scale unit outside the table (a negative one too) is written as inches.
  for (int outside : {20, -1})
  {
    // Set back to 0 before each pass. Otherwise the 1 stored for the value 20 would still be there
    // when -1 is tried.
    db->setSysVar(L"INSUNITS", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(0)).get());
    EXPECT_EQ(document->put_ScaleUnit(static_cast<omScaleUnit_e>(outside)), 1) << outside;
    EXPECT_EQ(db->getSysVar(L"INSUNITS")->getInt16(), 1) << outside;
  }
  // Writes the variable directly, since the setter cannot produce a value that has no counterpart
  // in the table. Reading then takes the default, 11.
  db->setSysVar(L"INSUNITS", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(15)).get());
  omScaleUnit_e unit = static_cast<omScaleUnit_e>(0);
  ASSERT_EQ(document->get_ScaleUnit(&unit), 1);
  EXPECT_EQ(static_cast<int>(unit), 11) << "dekametres have no scale unit: inches";

  // The length types use a table of their own: 1 is stored as 4, 5 as 1, and 2 stays 2. The
  // precision 3 goes along unchanged in each pass.
  const struct { int given, stored, readBack; } lengths[] = {{1, 4, 1}, {5, 1, 5}, {2, 2, 2}};
  for (const auto& c : lengths)
  {
    ASSERT_EQ(document->SetLengthUnitExpression(static_cast<omLengthType_e>(c.given), static_cast<omUnitPrecision_e>(3)), 1);
    EXPECT_EQ(db->getSysVar(L"LUNITS")->getInt16(), c.stored) << c.given;
    omLengthType_e type;
    omUnitPrecision_e precision;
    ASSERT_EQ(document->GetLengthUnitExpression(&type, &precision), 1);
    EXPECT_EQ(static_cast<int>(type), c.readBack);
    EXPECT_EQ(static_cast<int>(precision), 3);
  }

  // A length type outside 1 to 5 is written as decimal; a precision the
  // drawing refuses writes nothing.
  db->setSysVar(L"LUNITS", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(4)).get());
  // The type 7 is replaced and the call still succeeds: LUNITS goes from the 4 set above to 2, and
  // the precision 5 is stored as given.
  EXPECT_EQ(document->SetLengthUnitExpression(static_cast<omLengthType_e>(7), static_cast<omUnitPrecision_e>(5)), 1);
  EXPECT_EQ(db->getSysVar(L"LUNITS")->getInt16(), 2);
  EXPECT_EQ(db->getSysVar(L"LUPREC")->getInt16(), 5);
  // The type 1 is valid and alone would store 4. LUNITS keeps its 2, so a refused precision must
  // stop the call before either variable is changed for good.
  EXPECT_EQ(document->SetLengthUnitExpression(static_cast<omLengthType_e>(1), static_cast<omUnitPrecision_e>(9)), 0);
  EXPECT_EQ(db->getSysVar(L"LUNITS")->getInt16(), 2);
  EXPECT_EQ(db->getSysVar(L"LUPREC")->getInt16(), 5);
  // Angles again have their own table: type 4 is stored as 3 in AUNITS and read back as 4.
  ASSERT_EQ(document->SetAngleUnitExpression(static_cast<omAngleType_e>(4), static_cast<omUnitPrecision_e>(2)), 1);
  EXPECT_EQ(db->getSysVar(L"AUNITS")->getInt16(), 3);
  omAngleType_e angleType;
  omUnitPrecision_e precision;
  ASSERT_EQ(document->GetAngleUnitExpression(&angleType, &precision), 1);
  EXPECT_EQ(static_cast<int>(angleType), 4);
  EXPECT_EQ(static_cast<int>(precision), 2);

  // Angle and direction are set and read as a pair. The starting values 0 and false differ from
  // the 0.5 and true expected, so both have to be written by the getter.
  ASSERT_EQ(document->SetBaseAngle(0.5, true), 1);
  double angle = 0;
  bool clockwise = false;
  ASSERT_EQ(document->GetBaseAngle(&angle, &clockwise), 1);
  EXPECT_DOUBLE_EQ(angle, 0.5);
  EXPECT_TRUE(clockwise);
  // A base angle that is not a number is refused, like such a coordinate or pan distance elsewhere
  // in these tests.
  EXPECT_EQ(document->SetBaseAngle(std::nan(""), false), 0);

  ASSERT_EQ(document->put_DimensionScale(2.5), 1);
  double scale = 0;
  ASSERT_EQ(document->get_DimensionScale(&scale), 1);
  EXPECT_DOUBLE_EQ(scale, 2.5);
  EXPECT_EQ(document->get_DimensionScale(nullptr), 0);
}

// A drawing held without a host has no file of its own, no display and no view.
TEST_F(DocumentTest, ADrawingWithoutAHostReportsItsStateAndRefusesTheRest)
{
  // Starts true, because the read-only question must clear the flag even though it answers 0.
  bool flag = true;
  EXPECT_EQ(document->IsReadOnly(&flag), 0);
  EXPECT_FALSE(flag);
  // Only the answer is checked: a drawing without a host can still be asked whether it is changed,
  // and the test does not fix what the flag says.
  ASSERT_EQ(document->IsDirty(&flag), 1);
  omDocumentSaveError_e result = static_cast<omDocumentSaveError_e>(0);
  // Save fails with result 1 as there is no file to write back to, unlike the 16 given while a
  // reference is being edited.
  EXPECT_EQ(document->Save(&result), 0);
  EXPECT_EQ(static_cast<int>(result), 1);
  EXPECT_EQ(document->Save(nullptr), 0);
  // Being active is a question with a valid answer here, so the call succeeds and says no.
  // Activate, Rebuild, Pan and InvokeLisp have nothing to act on and answer 0.
  ASSERT_EQ(document->IsActive(&flag), 1);
  EXPECT_FALSE(flag);
  EXPECT_EQ(document->Activate(), 0);
  EXPECT_EQ(document->Rebuild(static_cast<omRebuildType_e>(0)), 0);
  EXPECT_EQ(document->Pan(1, 1), 0);
  omLispParameter* value = nullptr;
  EXPECT_EQ(document->InvokeLisp(QStringLiteral("(+ 1 2)"), &value), 0);
  EXPECT_EQ(value, nullptr);
  // A null out-parameter of the path name is no failure.
  EXPECT_EQ(document->GetPathName(nullptr), 1);
}

// Uses the model as a layout: it is active in a new drawing without anything having activated it.
TEST_F(DocumentTest, TheModelIsTheCurrentLayoutAndKeepsItsPrintSettings)
{
  omModel* model = nullptr;
  ASSERT_EQ(document->GetModel(&model), 1);
  bool active = false;
  ASSERT_EQ(model->IsActive(&active), 1);
  EXPECT_TRUE(active);
  EXPECT_EQ(model->IsActive(nullptr), 0);
  // Activating the layout that is already current counts as success.
  EXPECT_EQ(model->Activate(), 1);

  // Starts with text, so that the empty name expected for a fresh model must have been written by
  // the call.
  QString table = QStringLiteral("kept");
  ASSERT_EQ(model->get_PrintStyleTable(&table), 1);
  EXPECT_TRUE(table.isEmpty());
  EXPECT_EQ(model->put_PrintStyleTable(QStringLiteral(".")), 1) << "no table";
  EXPECT_EQ(model->get_PrintStyleTable(nullptr), 0);
}
} // namespace

namespace
{
// One row: a setter call, the outcome it must report, and the variable to look at afterwards.
struct OptionCase
{
  const char* what;
  // Wraps the call, so that setters of different types and argument lists fit into one table. It
  // returns the setter's own answer and passes the result pointer through.
  std::function<int(omDocument_o*, omSetCommandOptionResult_e*)> set;
  int result;
  // Null where there is no variable to read; value is then not looked at.
  const wchar_t* variable;  // read back after the call
  double value;             // what the variable holds then
};

// Each setter answers 1 with its outcome in the result; a value its option or
// its variable cannot hold is refused whole, never cut to fit.
TEST_F(DocumentTest, CommandOptionsSetTheirVariableOrSayWhyNot)
{
  using D = omDocument_o;
  // The rows build on each other and must keep their order: a refused row expects the value of the
  // accepted row before it, so DIMSCALE -1 finds 2.5 and CECOLOR 257 finds 7. 65539 is 65536 + 3
  // and would become 3 if cut to 16 bits, the very value LUPREC already holds, so there only the
  // result 4 tells refusal from cutting.
  const std::vector<OptionCase> cases = {
      {"DIMSCALE 2.5", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionDouble(omCommandOptionDouble_e(35), 2.5, r); }, 1, L"DIMSCALE", 2.5},
      {"DIMSCALE -1", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionDouble(omCommandOptionDouble_e(35), -1.0, r); }, 4, L"DIMSCALE", 2.5},
      {"8-bit 300", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt8(omCommandOptionInt8_e(1), 300, r); }, 4, nullptr, 0},
      {"LUPREC 3", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(120), 3, r); }, 1, L"LUPREC", 3},
      {"LUPREC 9", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(120), 9, r); }, 4, L"LUPREC", 3},
      {"LUPREC 65539", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(120), 65539, r); }, 4, L"LUPREC", 3},
      {"CECOLOR 7", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(48), 7, r); }, 1, L"CECOLOR", 7},
      {"CECOLOR 257", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(48), 257, r); }, 4, L"CECOLOR", 7},
      {"CECOLOR -1", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(48), -1, r); }, 4, L"CECOLOR", 7},
      {"ORTHOMODE", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionBool(omCommandOptionBool_e(27), true, r); }, 1, L"ORTHOMODE", 1},
      {"no variable", [](D* d, omSetCommandOptionResult_e* r) { return d->SetCommandOptionInt16(omCommandOptionInt16_e(999), 1, r); }, 2, nullptr, 0},
  };
  for (const OptionCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Starts at 0, an outcome no row expects, so a setter that leaves the result alone is noticed.
    omSetCommandOptionResult_e result = omSetCommandOptionResult_e(0);
    // The answer 1 only says that the call was carried out. Even a refused value or an option
    // without a variable answers 1 and gives its reason in the result.
    ASSERT_EQ(c.set(document.get(), &result), 1);
    EXPECT_EQ(static_cast<int>(result), c.result);
    if (c.variable != nullptr)
    {
      OdResBufPtr now = db->getSysVar(c.variable);
      // Reads by the type the variable really has, since the table holds its expectations as
      // doubles: a double as it is, the others as a 16-bit number widened to double.
      EXPECT_EQ(now->restype() == OdResBuf::kRtDouble ? now->getDouble() : double(now->getInt16()), c.value);
    }
  }
  // A missing result pointer is what makes the answer itself 0, even for a value that fits.
  EXPECT_EQ(document->SetCommandOptionInt8(omCommandOptionInt8_e(1), 1, nullptr), 0);

  omSetCommandOptionResult_e result;
  // Writes a string option and reads it back through the document, so the setter and the getter
  // must lead to the same variable.
  ASSERT_EQ(document->SetCommandOptionString(omCommandOptionString_e(19), QStringLiteral("x"), &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  QString text;
  omGetCommandOptionResult_e read = omGetCommandOptionResult_e(0);
  ASSERT_EQ(document->GetCommandOptionString(omCommandOptionString_e(19), &text, &read), 1);
  EXPECT_EQ(static_cast<int>(read), 1);
  EXPECT_EQ(text, QStringLiteral("x"));
  double x = 7, y = 7;
  ASSERT_EQ(document->GetCommandOptionPoint2D(omCommandOptionPoint2d_e(3), &x, &y, &read), 1);
  EXPECT_EQ(static_cast<int>(read), 1);
  // Starts at 7 to show that the getter clears its output when it finds no variable, instead of
  // leaving the old value to be taken for a real one.
  long number = 7;
  ASSERT_EQ(document->GetCommandOptionInt16(omCommandOptionInt16_e(999), &number, &read), 1);
  EXPECT_EQ(static_cast<int>(read), 2);
  EXPECT_EQ(number, 0) << "an option without a variable reads as cleared";
  EXPECT_EQ(document->GetCommandOptionInt16(omCommandOptionInt16_e(48), nullptr, &read), 0);
}

// A multiline style must exist; a colour option reads as its colour's index.
TEST_F(DocumentTest, AStyleOptionTakesOnlyAStyleAndAColourOptionReadsItsIndex)
{
  // The style does not exist, so the outcome is 4. The call itself still answers 1, as it does for
  // the other refused values.
  omSetCommandOptionResult_e set = omSetCommandOptionResult_e(0);
  ASSERT_EQ(document->SetCommandOptionString(omCommandOptionString_e(50), QStringLiteral("NoSuchStyle"), &set), 1);
  EXPECT_EQ(static_cast<int>(set), 4);
  QString text;
  omGetCommandOptionResult_e got = omGetCommandOptionResult_e(0);
  ASSERT_EQ(document->GetCommandOptionString(omCommandOptionString_e(50), &text, &got), 1);
  EXPECT_EQ(static_cast<int>(got), 1);
  // The refused name must not have reached the variable: the option still gives the standard
  // style. The comparison ignores letter case, so the spelling the drawing uses does not matter.
  EXPECT_EQ(text.compare(QStringLiteral("Standard"), Qt::CaseInsensitive), 0) << text.toStdString();
  omSetCommandOptionResult_e result;
  // The colour is set and read through the same option: index 5 goes in and 5 comes out, although
  // the variable holds a colour and not a plain number.
  ASSERT_EQ(document->SetCommandOptionInt16(omCommandOptionInt16_e(48), 5, &result), 1);
  long index = 0;
  omGetCommandOptionResult_e read;
  ASSERT_EQ(document->GetCommandOptionInt16(omCommandOptionInt16_e(48), &index, &read), 1);
  EXPECT_EQ(static_cast<int>(read), 1);
  EXPECT_EQ(index, 5);
}

// The two questions about the kit's variable dictionary: a variable filed
// without a setter is read-only, one that is not filed is neither.
TEST_F(DocumentTest, TheVariableDictionaryTellsWhatExistsAndWhatIsReadOnly)
{
  // Files a variable with a getter and a null setter. The missing setter is all that makes it
  // read-only in the table below.
  odSysVarRegister(OdString(L"OMREADONLYPROBE"), [](const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1)); },
                   nullptr);
  // A name that is not filed must give false for both questions, so read-only cannot simply mean
  // that no setter was found.
  const struct
  {
    const char* name;
    bool exists;
    bool readOnly;
  } kCases[] = {
      {"DIMSCALE", true, false},
      {"OMREADONLYPROBE", true, true},
      {"omCommandOptionDouble_NO", false, false},
      {"", false, false},
  };
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(omSysVars_o::IsSysVarExist(QString::fromLatin1(c.name)), c.exists);
    EXPECT_EQ(omSysVars_o::IsSysVarReadOnly(QString::fromLatin1(c.name)), c.readOnly);
  }
  // The dictionary does not belong to the fixture's drawing, so the probe would still be filed in
  // later tests if it were not removed.
  odSysVarDictionary()->remove(OdString(L"OMREADONLYPROBE"));
}

// Setting a variable by name: read-only and list-valued variables are not
// set (3); a mapped variable goes through its mapping to the shown form and
// back before the write, a by-name one (DIMBLK) and a boolean one only as
// far as they are mapped at all.
namespace
{
// Holds the direction of each mapping call in order, 0 towards the shown form and 1 back to the
// stored one. "0 1" therefore means both calls were made, in that order.
QStringList g_mappings;
// The value behind the probe variable. It lives outside the test because the getter, setter and
// mapping are plain function pointers that can carry no state of their own.
OdResBufPtr g_probeValue;
// Hands out the buffer itself and not a copy, so a chain hung onto it by the test is what the
// caller gets to see.
OdResBufPtr probeGet(const OdDbDatabase*) { return g_probeValue; }
void probeSet(OdDbDatabase*, const OdResBuf* value) { g_probeValue->copyFrom(value); }
// Leaves the value as it is and reports success, so that the direction of the calls is the only
// thing a row can differ in.
OdResult probeMap(OdDbDatabase*, OdResBuf*, int toStored)
{
  g_mappings << QString::number(toStored);
  return eOk;
}
} // namespace

TEST_F(DocumentTest, AVariableIsSetByNameThroughItsMappingOrSaysWhyNot)
{
  // The refused rows expect "0": the first mapping has run by the time the variable is found to be
  // read-only or a list, and the way back is not taken because nothing is written. The row of type
  // 290 expects no mapping call although the probe mapping is registered for it.
  const struct
  {
    const wchar_t* name;
    int type;
    bool withSetter;
    bool list;
    int result;
    const char* mappings;
  } kCases[] = {
      {L"OMPROBEMAPPED", OdResBuf::kRtInt16, true, false, 1, "0 1"},
      {L"DIMBLK", OdResBuf::kRtInt16, true, false, 1, "1"},
      {L"OMPROBEFLAG", 290, true, false, 1, ""},
      {L"OMPROBEREADONLY", OdResBuf::kRtInt16, false, false, 3, "0"},
      {L"OMPROBELIST", OdResBuf::kRtInt16, true, true, 3, "0"},
  };
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString());
    g_mappings.clear();
    // A fresh buffer per row, so that neither the value nor the chain of one row reaches the next.
    g_probeValue = OdResBuf::newRb(c.type);
    if (c.list)
      g_probeValue->setNext(OdResBuf::newRb(OdResBuf::kRtInt16));
    // DIMBLK is a variable the kit may already have. Its three functions are copied out before the
    // probe takes its place, so that they can be filed again after the row.
    const OdSysVarInfoPtr before = odSysVarLookup(OdString(c.name));
    const OdSysVarGetFn savedGet = before.isNull() ? nullptr : before->m_pGetFn;
    const OdSysVarSetFn savedSet = before.isNull() ? nullptr : before->m_pSetFn;
    const OdSysVarMapTypeFn savedMap = before.isNull() ? nullptr : before->m_pMapTypeFn;
    // The mapping is registered in each row, so a row that expects no mapping call shows a
    // decision of SetVariable and not a lack of the function.
    odSysVarRegister(OdString(c.name), probeGet, c.withSetter ? probeSet : nullptr, probeMap);
    OdResBufPtr value = OdResBuf::newRb(c.type);
    // The value must be of the row's type: the one of type 290 is set as a boolean, the others as
    // a 16-bit number.
    c.type == 290 ? value->setBool(true) : value->setInt16(5);
    // The host's own test of DIMBLK's value decides its result.
    const int result = omDocument_o::SetVariable(OdString(c.name), db, value.get());
    // The result of DIMBLK is left out of the comparison; its mapping calls are still checked
    // below.
    if (QString::fromWCharArray(c.name) != QLatin1String("DIMBLK"))
      EXPECT_EQ(result, c.result);
    EXPECT_EQ(g_mappings.join(' '), QString::fromLatin1(c.mappings));
    // Leaves the dictionary as it was found: a name that was new is removed again, one that
    // existed gets its own functions back.
    if (before.isNull())
      odSysVarDictionary()->remove(OdString(c.name));
    else
      odSysVarRegister(OdString(c.name), savedGet, savedSet, savedMap);
  }
  // A name the dictionary does not know gives 2, different from the 3 of a variable that exists
  // but cannot be set.
  EXPECT_EQ(omDocument_o::SetVariable(OdString(L"omCommandOptionString_NO"), db, OdResBuf::newRb(5005).get()), 2);
  // The pointer is at file scope and would otherwise keep the last row's buffer beyond the test.
  g_probeValue.release();
}

TEST_F(DocumentTest, RegisteredApplicationsAndTheCleanUp)
{
  // Two layers that differ only in use: the line below is drawn on "Kept", and nothing refers to
  // "Unused". The clean-up has to tell them apart by that.
  addLayer(L"Kept", false);
  addLayer(L"Unused", false);
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), L"Kept");
  // The list is filled with strings on the heap that belong to the caller, which is why the loop
  // below copies each text before it deletes the string.
  QList<QString*> names;
  ASSERT_EQ(document->GetRegisteredApplications(&names), 1);
  QStringList plain;
  for (QString* name : names)
    plain << *name, delete name;
  EXPECT_FALSE(plain.isEmpty());
  EXPECT_EQ(document->GetRegisteredApplications(nullptr), 0);

  // Bit 16 selects nothing; 4 the layers.
  ASSERT_EQ(document->Clean(16, false), 1);
  // Opened once for reading and kept through the clean-up that follows, so the same table object
  // must show the layer as gone afterwards.
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(layers->has(L"Unused"));
  ASSERT_EQ(document->Clean(4, true), 1);
  EXPECT_FALSE(layers->has(L"Unused"));
  EXPECT_TRUE(layers->has(L"Kept"));
  // Layer "0" is used by nothing here, yet it stays because a drawing always has it.
  EXPECT_TRUE(layers->has(L"0"));

  // The counts start at -1, so that the zeros expected for errors and fixes must have been written
  // by the check.
  long entities = -1, errors = -1, fixes = -1;
  QList<QString*> messages;
  ASSERT_EQ(document->ErrorCheck(false, &entities, &errors, &fixes, &messages), 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(fixes, 0);
  // As with the application names, the message strings belong to the caller.
  qDeleteAll(messages);
  // Each count needs its place: with a null pointer for the first one the check answers 0.
  EXPECT_EQ(document->ErrorCheck(false, nullptr, &errors, &fixes, &messages), 0);
}

// The check's messages as add-ins read them: "Info:" or "Error:" first, the
// kit's class-name prefix gone and the check's name CHECK.
TEST_F(DocumentTest, CheckMessagesAreMarkedAndCleaned)
{
  // The line collector is used by itself, without a drawing. The four texts of an error are the
  // object, the value found, the test and the default, and they come out as "object: value should
  // be default (Test:test)".
  omAuditLines audit;
  audit.printInfo(L"3 objects checked");
  audit.printError(L"AcDbLine(2F)", L"Layer AUDIT", L"AcDbLayerTableRecord", L"0");
  // Prefixes of both spellings are cut: "AcDbLine(2F)" becomes "Line(2F)" above, and
  // "OdDbCircle(30)" becomes "Circle(30)" here.
  audit.printError(L"OdDbCircle(30)", L"Radius", L"not negative", L"1");
  EXPECT_EQ(audit.lines, QStringList({QStringLiteral("Info:3 objects checked"),
                                      QStringLiteral("Error:Line(2F): Layer CHECK should be 0 (Test:LayerTableRecord)"),
                                      QStringLiteral("Error:Circle(30): Radius should be 1 (Test:not negative)")}));
}

// Each keyword collects its own kind of records (in any letter case, by
// either of its names) and never the records a drawing keeps.
TEST_F(DocumentTest, EachPurgeKeywordCollectsItsRecordsButTheKeptOnes)
{
  const OdDbObjectId mlStyles = db->getMLStyleDictionaryId(true), tableStyles = db->getTableStyleDictionaryId(true);
  // Returns the id of the entry with this name and adds one only if it is missing, so a standard
  // style the new drawing already has is used and not replaced. A plain record is enough as an
  // entry, since only its id is looked at.
  auto entry = [&](const OdDbObjectId& dictionaryId, const wchar_t* name) {
    OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject(OdDb::kForWrite);
    if (dictionary->has(name))
      return dictionary->getAt(name);
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    return dictionary->setAt(name, record);
  };
  const OdDbObjectId mlStandard = entry(mlStyles, L"STANDARD"), mlOther = entry(mlStyles, L"OTHER");
  const OdDbObjectId tableStandard = entry(tableStyles, L"STANDARD"), tableOther = entry(tableStyles, L"OTHER");
  const OdDbObjectId tableCurrent = entry(tableStyles, L"CURRENT");
  // Makes an otherwise unused style the current one, which must keep it out of the collection just
  // as the name STANDARD keeps the other one out.
  db->setTablestyle(tableCurrent);
  const OdDbObjectId unused = addLayer(L"Unused", false);
  const struct
  {
    const wchar_t* keyword;
    // in lists ids that must be collected and out ids that must not. Other collected records are
    // not judged, so a new drawing may bring unused records of its own.
    std::vector<OdDbObjectId> in, out;
  } kCases[] = {
      {L"_layers", {unused}, {db->getLayerZeroId()}},
      {L"_ltypes", {}, {db->getLinetypeContinuousId()}},
      {L"_LineStyles", {}, {db->getLinetypeContinuousId()}},
      {L"_richline", {mlOther}, {mlStandard}},
      {L"_MLINESTYLES", {mlOther}, {mlStandard}},
      {L"_TABLESTYLES", {tableOther}, {tableStandard, tableCurrent}},
      {L"_TEXTSTYLES", {}, {db->getTextStyleStandardId()}},
      {L"_REGISTERED", {}, {db->getRegAppAcadId()}},
      {L"_ALL", {unused, mlOther, tableOther}, {db->getRegAppAcadId(), db->getLayerZeroId(), tableCurrent}},
      {L"_NOSUCHKIND", {}, {}},
  };
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(QString::fromWCharArray(c.keyword).toStdString());
    // A new array per row, so that a record collected for one keyword cannot count for the next.
    OdDbObjectIdArray ids;
    omCommandPurge::Collect(db.get(), c.keyword, ids);
    for (const OdDbObjectId& id : c.in)
      EXPECT_TRUE(ids.contains(id));
    for (const OdDbObjectId& id : c.out)
      EXPECT_FALSE(ids.contains(id));
    // With in and out both empty the loops above check nothing, so the unknown keyword gets its
    // own check that the array stays empty.
    if (QString::fromWCharArray(c.keyword) == QLatin1String("_NOSUCHKIND"))
      EXPECT_TRUE(ids.isEmpty());
  }
  OdDbObjectIdArray regApps;
  omCommandPurge::Collect(db.get(), L"_ALL", regApps);
  // Each collected record is opened and cast to the application class. A null cast means it is
  // something else, so _ALL leaves applications to their own keyword.
  for (const OdDbObjectId& id : regApps)
    EXPECT_TRUE(OdDbRegAppTableRecord::cast(id.safeOpenObject().get()).isNull()) << "no application in _ALL";
  OdDbObjectIdArray none;
  // Having nothing to erase counts as success.
  EXPECT_TRUE(omCommandPurge::PurgeCollected(db.get(), none));
}

// A block alone using a layer: the first round erases the block, the second
// the layer, the third nothing.
TEST_F(DocumentTest, ARepeatedCleanUpGoesOnWhileARoundErasesSomething)
{
  // The layer is referred to by a line inside a block, and the block by nothing. As long as the
  // block exists the layer counts as used.
  addLayer(L"OnlyInBlock", false);
  // Lives outside the braces, because the id is needed after the clean-up to ask whether the block
  // is erased.
  OdDbObjectId block;
  {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"LONELY");
    block = blocks->add(record);
    OdDbLinePtr part = OdDbLine::createObject();
    // The defaults come first, since they would set the line back to the current layer if they
    // were applied after setLayer.
    part->setDatabaseDefaults(db.get());
    part->setLayer(L"OnlyInBlock");
    record->appendOdDbEntity(part);
  }
  // 1 | 4 is 5 and selects blocks and layers together; the false asks for a single round. The
  // layer is still in use when that round chooses its records.
  ASSERT_EQ(document->Clean(1 | 4, false), 1);
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(block.isErased());
  EXPECT_TRUE(layers->has(L"OnlyInBlock")) << "one round erases the block only";
  addLayer(L"OnlyInBlock2", false);
  {
    // The inner braces close the table, the record and the line before the clean-up, which has to
    // open the same objects to erase them.
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"LONELY2");
    block = blocks->add(record);
    OdDbLinePtr part = OdDbLine::createObject();
    part->setDatabaseDefaults(db.get());
    part->setLayer(L"OnlyInBlock2");
    record->appendOdDbEntity(part);
  }
  // The same set-up with true: the first round erases the block, which frees the layer for the
  // second, so both are gone after one call.
  ASSERT_EQ(document->Clean(1 | 4, true), 1);
  EXPECT_TRUE(block.isErased());
  EXPECT_FALSE(layers->has(L"OnlyInBlock2"));
}

// Collecting shape styles for a purge renames none of them.
TEST_F(DocumentTest, APurgeOfShapesLeavesTheNamesOfTheShapeStylesItKeeps)
{
  OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
  shapes->setName(L"ShapeStyle");
  shapes->setFileName(L"ltypeshp.shx");
  // The flag is what makes this a shape style and not a text style, and so a record for the
  // keyword _SHAPES.
  shapes->setIsShapeFile(true);
  const OdDbObjectId id = styles->add(shapes);
  // The table was opened for write and is let go before the collection reads it.
  styles.release();
  OdDbObjectIdArray ids;
  omCommandPurge::Collect(db.get(), L"_SHAPES", ids);
  // Exactly one id: the new drawing's text styles are not shape styles and must not be in the
  // array.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], id);
  OdDbTextStyleTableRecordPtr kept = id.safeOpenObject();
  // The record is read again by its id after the collection, so a name changed on the way would
  // show here.
  EXPECT_EQ(OdString(kept->getName()), OdString(L"ShapeStyle"));
}
} // namespace

namespace
{
// A group holds the entities of the list only; a named group's name must be
// a dictionary key; the dispatch hands out its wrapper by handle.
TEST_F(DocumentTest, GroupsHoldTheEntitiesTheyAreGivenAndAreFoundByName)
{
  omLine_o* first = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  omLine_o* second = line(addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)));
  // The named objects dictionary serves as an object that has a wrapper but is no entity.
  omDictionary* named = nullptr;
  ASSERT_EQ(document->GetNamedObjectsDictionary(&named), 1);
  omGroup* group = nullptr;
  // Four entries, of which null and the dictionary are passed over without failing the call. The
  // group therefore counts 2 entities.
  const QList<omObject*> given = {first, nullptr, named, second};
  ASSERT_EQ(document->CreateGroup(QStringLiteral("Pair"), false, QStringLiteral("two lines"), given, &group), 1);
  ASSERT_NE(group, nullptr);
  // The way from a wrapper to its kit object: cast to omDbObject, take its id, open that. The
  // tests below use the same steps.
  OdDbGroupPtr kit = dynamic_cast<omDbObject*>(group)->GetObjectId().safeOpenObject();
  EXPECT_EQ(kit->numEntities(), 2u);
  // "a|b" cannot be a dictionary key, so the named group is refused. The pointer held the first
  // group until now and must be cleared.
  EXPECT_EQ(document->CreateGroup(QStringLiteral("a|b"), false, QString(), given, &group), 0);
  EXPECT_EQ(group, nullptr);

  QList<omGroup*> groups;
  ASSERT_EQ(document->GetGroups(&groups), 1);
  // One group only, so the refused call above left nothing half made in the drawing.
  EXPECT_EQ(groups.size(), 1);
  omGroup* found = nullptr;
  ASSERT_EQ(document->GetGroup(QStringLiteral("Pair"), &found), 1);
  EXPECT_EQ(found, groups.value(0));
  EXPECT_EQ(document->GetGroup(QStringLiteral("None"), &found), 0);
  EXPECT_EQ(found, nullptr);

  // Takes the group's handle as text and goes back through the dispatch, which must give type 95
  // and the very wrapper the list handed out.
  QString handle;
  ASSERT_EQ(document->GetHandleFromObject(groups.value(0), &handle), 1);
  omObjectType_e type = omObjectType_e(0);
  omObject* byHandle = nullptr;
  ASSERT_EQ(document->GetObjectByHandle(handle, &type, &byHandle), 1);
  EXPECT_EQ(static_cast<int>(type), 95);
  EXPECT_EQ(byHandle, static_cast<omObject*>(groups.value(0)));

  QList<omExternalReference*> references;
  EXPECT_EQ(document->GetExternalReferences(&references), 1);
  EXPECT_TRUE(references.isEmpty());
  omHighlightSet* set = nullptr;
  // The highlight set takes the same mixed list, null and dictionary included.
  ASSERT_EQ(document->CreateHighlightSet(given, &set), 1);
  EXPECT_NE(set, nullptr);
}

// Reads the name from the kit object and not from the wrapper, so the tests see what is stored in
// the drawing.
QString groupName(omGroup* group)
{
  OdDbGroupPtr kit = dynamic_cast<omDbObject*>(group)->GetObjectId().safeOpenObject();
  return QString::fromWCharArray(kit->name().c_str());
}

// A taken name makes no second group and keeps the first; an anonymous group
// is made whatever its name, under a free key; the list goes by name.
TEST_F(DocumentTest, NewGroupsNeverReplaceAGroupAndAreListedByName)
{
  omLine_o* member = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  const QList<omObject*> given = {member};
  omGroup *pair = nullptr, *again = nullptr;
  ASSERT_EQ(document->CreateGroup(QStringLiteral("Pair"), false, QString(), given, &pair), 1);
  // Asks for the taken name with an empty list. Had the call replaced or refilled the first group,
  // its entity count would no longer be 1.
  EXPECT_EQ(document->CreateGroup(QStringLiteral("Pair"), false, QString(), {}, &again), 0);
  EXPECT_EQ(again, nullptr);
  OdDbGroupPtr kept = dynamic_cast<omDbObject*>(pair)->GetObjectId().safeOpenObject();
  EXPECT_FALSE(kept->isErased());
  EXPECT_EQ(kept->numEntities(), 1u);

  // The rows run in order and share the counter of free keys: no name gives "*A1" and then "*A2",
  // and the taken "Pair" gives "*A3". "a|b" is kept here although a named group may not be called
  // that, and the unused "Alpha" is kept as well.
  const struct { const char* name; const char* key; } anonymous[] = {
      {"", "*A1"}, {"", "*A2"}, {"Pair", "*A3"}, {"a|b", "a|b"}, {"Alpha", "Alpha"}};
  for (const auto& c : anonymous)
  {
    SCOPED_TRACE(c.name);
    omGroup* group = nullptr;
    ASSERT_EQ(document->CreateGroup(QString::fromLatin1(c.name), true, QString(), given, &group), 1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(groupName(group), QString::fromLatin1(c.key));
    OdDbGroupPtr kit = dynamic_cast<omDbObject*>(group)->GetObjectId().safeOpenObject();
    EXPECT_TRUE(kit->isAnonymous());
  }
  QList<omGroup*> groups;
  ASSERT_EQ(document->GetGroups(&groups), 1);
  QStringList names;
  for (omGroup* group : groups)
    names << groupName(group);
  // The order ignores letter case. "Alpha" and "a|b" both begin with an a and are decided by the
  // second character, where l comes before the bar; "Pair" follows both, and the starred keys
  // stand in front of the letters.
  EXPECT_EQ(names, QStringList({"*A1", "*A2", "*A3", "Alpha", "a|b", "Pair"}));
}
} // namespace

namespace
{
// A sheet wraps the layout's block record, so the name is reached from the wrapper through the
// record to its layout. It works only for sheets whose record has a layout, since both objects are
// opened without a check.
QStringList namesOf(const QList<omSheet*>& sheets)
{
  QStringList names;
  for (omSheet* sheet : sheets)
  {
    OdDbBlockTableRecordPtr record = dynamic_cast<omDbObject*>(sheet)->GetObjectId().safeOpenObject();
    OdDbLayoutPtr layout = record->getLayoutId().safeOpenObject();
    names << QString::fromWCharArray(layout->getLayoutName().c_str());
  }
  return names;
}

// Sheets come by tab order (the model first, left out by GetSheets2); a new
// sheet goes after the last tab, a copy needs a free name, and the model is
// never removed.
TEST_F(DocumentTest, SheetsByTabOrderMadeCopiedAndRemoved)
{
  // The second call with the name "A" must return the first sheet's object, so a caller can use
  // CreateSheet without asking whether the sheet is there.
  omSheet* made = nullptr;
  ASSERT_EQ(document->CreateSheet(QStringLiteral("A"), &made), 1);
  ASSERT_NE(made, nullptr);
  omSheet* again = nullptr;
  ASSERT_EQ(document->CreateSheet(QStringLiteral("A"), &again), 1);
  EXPECT_EQ(again, made) << "an existing sheet is handed out again";
  omSheet* copy = nullptr;
  // The new name comes first and the sheet to copy second: "B" is made from "A".
  ASSERT_EQ(document->CopySheet(QStringLiteral("B"), QStringLiteral("A"), &copy), 1);
  EXPECT_EQ(document->CopySheet(QStringLiteral("B"), QStringLiteral("A"), &copy), 0) << "the name is taken";
  // The pointer held the first copy until now, so the refused copy must have cleared it.
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(document->CopySheet(QStringLiteral("C"), QStringLiteral("None"), &copy), 0);

  QList<omSheet*> sheets;
  ASSERT_EQ(document->GetSheets(&sheets), 1);
  const QStringList all = namesOf(sheets);
  // At least Model, A and B; a new drawing may bring sheets of its own between them. With Model,
  // Layout1, A and B the size is 4, and mid(2) gives the last two, A and B.
  ASSERT_GE(all.size(), 3);
  EXPECT_EQ(all.first(), QStringLiteral("Model"));
  EXPECT_EQ(all.mid(all.size() - 2), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
  QList<omSheet*> sheets2;
  ASSERT_EQ(document->GetSheets2(&sheets2), 1);
  // Must be the full list without its first entry and in the same order, so leaving out the model
  // does not change the sequence.
  EXPECT_EQ(namesOf(sheets2), all.mid(1));
  omSheet* found = nullptr;
  ASSERT_EQ(document->GetSheet(QStringLiteral("B"), &found), 1);
  EXPECT_EQ(namesOf({found}), QStringList({QStringLiteral("B")}));

  EXPECT_EQ(document->RemoveSheet(QStringLiteral("B")), 1);
  bool has = true;
  ASSERT_EQ(document->HasSheet(QStringLiteral("B"), &has), 1);
  EXPECT_FALSE(has);
  // The removal is refused with 0, and the question after it shows that the model is still there.
  EXPECT_EQ(document->RemoveSheet(QStringLiteral("Model")), 0);
  ASSERT_EQ(document->HasSheet(QStringLiteral("Model"), &has), 1);
  EXPECT_TRUE(has);
}

// Sheets go by tab order whatever their names, the same objects each time;
// CreateSheet makes an existing sheet current and leaves the current one for
// a new sheet.
TEST_F(DocumentTest, SheetsComeByTabOrderAndOnlyAnExistingOneBecomesCurrent)
{
  // "B" is made before "A" on purpose, so that the tab order and the order of the names differ.
  omSheet *b = nullptr, *a = nullptr;
  ASSERT_EQ(document->CreateSheet(QStringLiteral("B"), &b), 1);
  // Taken after the first sheet is made and before the second, so it shows what making "A" does to
  // the current layout.
  const OdDbObjectId current = db->currentLayoutId();
  ASSERT_EQ(document->CreateSheet(QStringLiteral("A"), &a), 1);
  EXPECT_EQ(db->currentLayoutId(), current) << "a new sheet does not become current";
  QList<omSheet*> first, second;
  ASSERT_EQ(document->GetSheets(&first), 1);
  const QStringList names = namesOf(first);
  EXPECT_EQ(names.mid(names.size() - 2), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
  ASSERT_EQ(document->GetSheets(&second), 1);
  // Compares the pointers in the lists, so repeated calls must hand out the same wrappers and not
  // new ones.
  EXPECT_EQ(first, second);
  // The model has tab 0, so tab 1 puts "A" directly behind it. The list must follow the change on
  // the next call, which rules out a remembered order.
  odDbLayoutManager()->setTabOrder(L"A", 1, db.get());
  QList<omSheet*> moved;
  ASSERT_EQ(document->GetSheets(&moved), 1);
  EXPECT_EQ(namesOf(moved).value(1), QStringLiteral("A"));

  omSheet* again = nullptr;
  ASSERT_EQ(document->CreateSheet(QStringLiteral("A"), &again), 1);
  EXPECT_EQ(again, a);
  // The same call that left the current layout alone for a new name now switches to "A", because
  // the sheet exists.
  EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(L"A")) << "an existing sheet becomes current";
}

// Layouts' blocks, external references and anonymous blocks are no block
// definitions of the list; a lookup by name hands out any record.
TEST_F(DocumentTest, BlockDefinitionsListNamedBlocksAndAnyRecordIsFoundByName)
{
  // Only this record should be listed: the "*U" block and the blocks of the drawing's layouts have
  // to be filtered out, which leaves exactly one.
  const OdDbObjectId named = addBlock(db.get(), L"Door");
  addBlock(db.get(), L"*U");
  QList<omBlockDefinition*> blocks;
  ASSERT_EQ(document->GetBlockDefinitions(&blocks), 1);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(dynamic_cast<omDbObject*>(blocks[0])->GetObjectId(), named);
  omBlockDefinition* found = nullptr;
  ASSERT_EQ(document->GetBlockDefinition(QStringLiteral("Door"), &found), 1);
  EXPECT_EQ(found, blocks[0]);
  // The model's block is not in the list above and can still be fetched by its name, so the lookup
  // does not use the list's filter.
  ASSERT_EQ(document->GetBlockDefinition(QStringLiteral("*Model_Space"), &found), 1);
  EXPECT_NE(found, nullptr);
  EXPECT_EQ(document->GetBlockDefinition(QStringLiteral("Window"), &found), 0);
  EXPECT_EQ(found, nullptr);
}
} // namespace

namespace
{
// Counts what is left in a block: the second true lets the iterator skip erased entities.
int entityCount(const OdDbObjectId& block)
{
  OdDbBlockTableRecordPtr record = block.safeOpenObject();
  int count = 0;
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
    ++count;
  return count;
}

// Block names by row; the entities' fate by mode; a redefinition without
// entities keeps the block as it was; entities of two spaces make nothing.
TEST_F(DocumentTest, BlockNamesAndModesDecideWhatIsMade)
{
  // The second name is given as UTF-8 bytes and read with fromUtf8, so letters outside ASCII are
  // covered. "*u" is accepted in small letters too, while a colon, a bar and a backslash are each
  // refused.
  const struct
  {
    const char* name;
    int result;
  } names[] = {{"with blanks inside", 1}, {"\xc3\xa9t\xc3\xa9-part_2$", 1}, {"*u", 1}, {"a:b", 0}, {"a|b", 0},
               {"a\\Ub", 0}};
  for (const auto& row : names)
  {
    SCOPED_TRACE(row.name);
    omBlockDefinition* block = nullptr;
    // The list of entities is empty, so the name alone decides the answer.
    EXPECT_EQ(document->CreateBlockDefinition(QString::fromUtf8(row.name), QString(), 0, 0, 0, {}, {},
                                              omBlockDefinitionEntities_e(1), &block),
              row.result);
    // The pointer has to agree with the answer: a block exactly where the name is accepted.
    EXPECT_EQ(block != nullptr, row.result == 1);
  }

  // Mode 1 leaves the entities where they are, mode 2 erases them and puts an instance in their
  // place, and mode 3 erases them without one.
  const struct
  {
    int mode;
    bool erased, instance;
  } modes[] = {{1, false, false}, {2, true, true}, {3, true, false}};
  for (const auto& row : modes)
  {
    SCOPED_TRACE(row.mode);
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // A name of its own per mode, as a repeated name would redefine the earlier block.
    const QString name = QStringLiteral("Mode%1").arg(row.mode);
    omBlockDefinition* block = nullptr;
    ASSERT_EQ(document->CreateBlockDefinition(name, QString(), 0, 0, 0, {}, {line(id)},
                                              omBlockDefinitionEntities_e(row.mode), &block),
              1);
    EXPECT_EQ(id.isErased(), row.erased);
    OdDbBlockTableRecordPtr record = dynamic_cast<omDbObject*>(block)->GetObjectId().safeOpenObject();
    // Asks the record for the references that point to it; an empty array means that no instance
    // was placed.
    OdDbObjectIdArray references;
    record->getBlockReferenceIds(references);
    EXPECT_EQ(references.isEmpty(), !row.instance);
  }

  // Redefined without entities: the old contents and description stay.
  const OdDbObjectId kept = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // Uses mode 1, so the line stays in the model and can be given to the mixed call further down.
  omBlockDefinition* block = nullptr;
  ASSERT_EQ(document->CreateBlockDefinition(QStringLiteral("Kept"), QStringLiteral("first"), 0, 0, 0, {}, {line(kept)},
                                            omBlockDefinitionEntities_e(1), &block),
            1);
  // The name exists and no entities are given. The call answers 1 but must leave the line and the
  // description "first" in place.
  ASSERT_EQ(document->CreateBlockDefinition(QStringLiteral("Kept"), QStringLiteral("second"), 0, 0, 0, {}, {},
                                            omBlockDefinitionEntities_e(1), &block),
            1);
  const OdDbObjectId keptId = dynamic_cast<omDbObject*>(block)->GetObjectId();
  EXPECT_EQ(entityCount(keptId), 1);
  EXPECT_EQ(OdDbBlockTableRecord::cast(keptId.safeOpenObject())->comments(), OdString(L"first"));

  // Entities of the model and of a sheet: nothing is made.
  OdDbLinePtr onSheet = OdDbLine::createObject();
  onSheet->setEndPoint(OdGePoint3d(1, 1, 0));
  // Puts a line into the paper space, while the line called kept lies in the model space. Together
  // they form the mixed list.
  const OdDbObjectId sheetLine =
      OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(onSheet.get());
  // Closes the new line before its wrapper is asked for by id.
  onSheet = nullptr;
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("Mixed"), QString(), 0, 0, 0, {}, {line(kept), line(sheetLine)},
                                            omBlockDefinitionEntities_e(1), &block),
            0);
  // Starts true, so the question has to clear the flag to show that no empty "Mixed" block was
  // left behind.
  bool has = true;
  ASSERT_EQ(document->HasBlockDefinition(QStringLiteral("Mixed"), &has), 1);
  EXPECT_FALSE(has);
}

// The entities go into the block relative to the base point; with mode 2
// they go and an instance takes their place; a refused name makes nothing.
TEST_F(DocumentTest, ABlockIsMadeFromTheEntitiesAtItsBasePoint)
{
  // Both lines begin at x = 10, and the first begins exactly at the base point used later, which
  // makes the moved copy easy to check.
  const OdDbObjectId first = addLine(OdGePoint3d(10, 0, 0), OdGePoint3d(20, 0, 0));
  const OdDbObjectId second = addLine(OdGePoint3d(10, 5, 0), OdGePoint3d(20, 5, 0));
  const QList<omObject*> lines = {line(first), line(second)};
  omBlockDefinition* block = nullptr;
  // A slash, a tab, blanks only, and a star name other than the plain "*U" are refused. The same
  // two lines are used again below, so a refusal must not have erased them.
  for (const char* refused : {"a/b", "tab\there", "  ", "*U1"})
    EXPECT_EQ(document->CreateBlockDefinition(QString::fromLatin1(refused), QString(), 0, 0, 0, {}, lines,
                                              omBlockDefinitionEntities_e(1), &block),
              0)
        << refused;
  // Here a null entry fails the whole call, whereas a group or a highlight set accepts the same
  // list.
  const QList<omObject*> withNull = {line(first), nullptr};
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("Bad"), QString(), 0, 0, 0, {}, withNull,
                                            omBlockDefinitionEntities_e(1), &block),
            0);
  bool has = true;
  document->HasBlockDefinition(QStringLiteral("Bad"), &has);
  EXPECT_FALSE(has);

  // The base point (10, 0, 0) is subtracted from the entities on their way into the block: the
  // first line's start (10, 0, 0) becomes (0, 0, 0).
  ASSERT_EQ(document->CreateBlockDefinition(QStringLiteral("Pair"), QStringLiteral("two lines"), 10, 0, 0, {}, lines,
                                            omBlockDefinitionEntities_e(2), &block),
            1);
  ASSERT_NE(block, nullptr);
  const OdDbObjectId blockId = dynamic_cast<omDbObject*>(block)->GetObjectId();
  EXPECT_EQ(entityCount(blockId), 2);
  OdDbBlockTableRecordPtr record = blockId.safeOpenObject();
  // The first entity met is taken for the copy of the first line, so the block must keep the order
  // of the list.
  OdDbBlockTableRecordIteratorPtr inside = record->newIterator(true, true);
  OdDbLinePtr copied = OdDbLine::cast(inside->entity().get());
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied->startPoint(), OdGePoint3d(0, 0, 0));
  // Opening an erased object in the ordinary way yields null, which is how the test sees that mode
  // 2 took the line away.
  EXPECT_TRUE(first.openObject().isNull()) << "the entities went";
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  int references = 0;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(true, true); !it->done(); it->step())
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->entity().get());
    // Skips entities that are no references and references to other blocks. The id is compared
    // only once the cast is known to have worked.
    if (reference.isNull() || reference->blockTableRecord() != blockId)
      continue;
    ++references;
    // The instance stands at the base point, which makes up for the shift inside the block: 0 + 10
    // puts the first line's start back at x = 10.
    EXPECT_EQ(reference->position(), OdGePoint3d(10, 0, 0));
  }
  EXPECT_EQ(references, 1);
  omBlockDefinition* empty = nullptr;
  // The plain "*U" is allowed, unlike "*U1", and an anonymous block may be empty.
  ASSERT_EQ(document->CreateBlockDefinition(QStringLiteral("*U"), QString(), 0, 0, 0, {}, {},
                                            omBlockDefinitionEntities_e(1), &empty),
            1);
  EXPECT_EQ(entityCount(dynamic_cast<omDbObject*>(empty)->GetObjectId()), 0);
}
} // namespace

namespace
{
// A host document showing its drawing in one view, or in none.
class ViewedDocument : public NullDocument
{
public:
  // The flag is fixed for the life of the host. Only the answer of GetActiveKrView depends on it;
  // the view itself is there in either case, so a test can read it directly.
  explicit ViewedDocument(bool shown) : m_shown(shown) {}
  CKrView* GetActiveKrView() override { return m_shown ? &view : nullptr; }
  const CKrView* GetActiveKrView() const override { return m_shown ? &view : nullptr; }
  CKrViewImpl view;

private:
  bool m_shown;
};

// Reports whatever the test has put into active and changes it by nothing of its own, so an
// attempt to activate another document has no effect here.
class OneActiveDocument : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  // Not owned; the test sets it to one of its own host documents.
  CKrDocument* active = nullptr;
};

// Puts the manager where the document looks for it: through the system services that a HubScope
// installs for the duration of a test.
class ManagerHub : public NullSystemServices
{
public:
  CKrDocumentManager* GetKrDocumentManager() override { return &manager; }
  OneActiveDocument manager;
};

// Compares with the kit's tolerance and not bit by bit. On failure it prints the coordinates
// together with the name of the point, as one test checks several.
void expectPoint(const OdGePoint3d& got, const OdGePoint3d& wanted, const char* what)
{
  EXPECT_TRUE(got.isEqualTo(wanted)) << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// A display that counts what it is asked to do.
class CountingDevice : public CKrDisplayDevice
{
public:
  void OnCommandEnded() override {}
  void UpdateView() override { ++updates; }
  void RefreshGraphics() override { ++refreshes; }
  // Counts only the calls that ask for the picture to be built again; a plain invalidation is not
  // counted.
  void Invalidate(bool regenerate) override { invalidations += regenerate ? 1 : 0; }
  int updates = 0, refreshes = 0, invalidations = 0;
};

// Puts the device into the base class's member directly. It is a plain pointer, so the test
// declares the device before the host and thus keeps it alive longer.
class DisplayedDocument : public NullDocument
{
public:
  explicit DisplayedDocument(CKrDisplayDevice* device) { m_pKrDisplayDevice = device; }
};

// A host document whose window sits in a frame.
class FramedDocument : public NullDocument
{
public:
  // Makes the frame the parent of the window, which is the relation the window object of a
  // document follows upwards.
  FramedDocument() { window.setParent(&frame); }
  QWidget* GetDocumentWindow() override { return &window; }
  const QWidget* GetDocumentWindow() const override { return &window; }
  // The order matters. Members are destroyed from last to first, so the window goes first and
  // takes itself off its parent; the other way round, the frame would try to delete a window that
  // is a member and not on the heap.
  QWidget frame, window;
};

// The document's window object stands for the frame of the host's window,
// a new object on every call; without a host there is none. Managers are
// made once; two documents are the same only for one host or one drawing.
TEST_F(DocumentTest, TheWindowIsTheFrameOfTheHostsWindowAndManagersAreMadeOnce)
{
  // Widgets need the application; it goes with the test, so that the tests
  // after it run as they would alone.
  static int argc = 1;
  // Name, argument list and count are static because the application keeps referring to them for
  // as long as it lives.
  static char name[] = "om_wrapper_tests";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> application;
  // A process can have one application object only, so a new one is made just where none exists.
  if (QCoreApplication::instance() == nullptr)
    application = std::make_unique<QApplication>(argc, argv);
  // An existing instance could be one without widget support. The cast gives null for it, and the
  // test stops before it makes a widget.
  ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
  // Declared after the application, so the widgets inside are destroyed before it.
  OdStaticRxObject<FramedDocument> host;
  host.frame.resize(320, 200);
  OdDbDatabasePtr drawing = newDrawing();
  omDocument_o framed(&host, drawing.get());
  omOMWindow *first = nullptr, *second = nullptr;
  ASSERT_EQ(framed.GetWindow(&first), 1);
  ASSERT_EQ(framed.GetWindow(&second), 1);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->getOmParent(), &framed);
  // The object stands for the parent, not for the window the host returns.
  EXPECT_EQ(dynamic_cast<omOMWindow_o*>(first)->widget(), &host.frame);
  long height = 0, width = 0;
  // The height comes first and the width second, the reverse of resize: resize(320, 200) gives 200
  // and then 320.
  ASSERT_EQ(first->GetGeometrySize(&height, &width), 1);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(width, 320);
  // Two different objects are the same window, because both stand for the same frame. Callers
  // therefore have to use IsSame and not the pointers.
  EXPECT_EQ(first->IsSame(second), 1);

  // A marker address that is only compared. The failing call must replace it with null, and the
  // selection manager below is tested the same way.
  omOMWindow* none = reinterpret_cast<omOMWindow*>(1);
  EXPECT_EQ(document->GetWindow(&none), 0);
  EXPECT_EQ(none, nullptr);
  omSelectionManager* selection = reinterpret_cast<omSelectionManager*>(1);
  EXPECT_EQ(document->GetSelectionManager(&selection), 0);
  EXPECT_EQ(selection, nullptr);
  omLayerManager *layers = nullptr, *again = nullptr;
  // Adds the answers of both calls; the sum 2 means that each answered 1.
  ASSERT_EQ(document->GetLayerManager(&layers) + document->GetLayerManager(&again), 2);
  EXPECT_EQ(layers, again);
  EXPECT_EQ(layers->getOmParent(), document.get());

  // Two further documents without a host, one on the fixture's drawing and one on another. They
  // show that the drawing decides when there is no host, and that two missing hosts do not count
  // as a common one.
  omDocument_o sameDrawing(nullptr, db.get()), otherDrawing(nullptr, drawing.get());
  EXPECT_EQ(document->IsSame(&sameDrawing), 1);
  EXPECT_EQ(document->IsSame(&otherDrawing), 0) << "two drawings without a host are two documents";
  EXPECT_EQ(document->IsSame(&framed), 0);
}

// A rebuild of the active view brings it up to date at once; one that names
// no view marks the whole picture to be built again.
TEST_F(DocumentTest, RebuildTakesItsType)
{
  // The counts are never reset, so the checks after the second rebuild include the first one.
  CountingDevice device;
  OdStaticRxObject<DisplayedDocument> host(&device);
  OdDbDatabasePtr drawing = newDrawing();
  omDocument_o shown(&host, drawing.get());
  // Type 0 acts on the display at once: one refresh and one update, with nothing left marked for
  // later.
  ASSERT_EQ(shown.Rebuild(static_cast<omRebuildType_e>(0)), 1);
  EXPECT_EQ(device.refreshes, 1);
  EXPECT_EQ(device.updates, 1);
  EXPECT_EQ(device.invalidations, 0);
  // With type 1 the refresh count stays at 1 from the first call and only the invalidation count
  // rises, so this type marks the picture instead of drawing it at once.
  ASSERT_EQ(shown.Rebuild(static_cast<omRebuildType_e>(1)), 1);
  EXPECT_EQ(device.refreshes, 1);
  EXPECT_EQ(device.invalidations, 1);
}

// A document is active only when the manager says its host is; Activate
// answers whether the host became the active one.
TEST_F(DocumentTest, ActivateAnswersWhetherTheHostBecameActive)
{
  // Declared before the scope, so the hub is still there when the scope ends.
  ManagerHub hub;
  HubScope scope(&hub);
  // Two hosts of the same kind. They differ only in which one the manager names as active, so
  // nothing else can decide the answers.
  OdStaticRxObject<ViewedDocument> activeHost(true), otherHost(true);
  hub.manager.active = &activeHost;
  OdDbDatabasePtr activeDrawing = newDrawing(), otherDrawing = newDrawing();
  omDocument_o active(&activeHost, activeDrawing.get()), other(&otherHost, otherDrawing.get());
  bool flag = false;
  ASSERT_EQ(active.IsActive(&flag), 1);
  EXPECT_TRUE(flag);
  // The flag is still true from the question before, so the false must be written by this call.
  ASSERT_EQ(other.IsActive(&flag), 1);
  EXPECT_FALSE(flag);
  EXPECT_EQ(active.Activate(), 1);
  // The manager here does not switch documents, so Activate must look at the outcome and cannot
  // report success merely because it asked.
  EXPECT_EQ(other.Activate(), 0) << "the manager keeps its active document";
}

// With two drawings open, Pan on either moves the active drawing's view and
// leaves the other drawing's view where it was; without an active drawing
// that shows a view nothing is panned.
TEST_F(DocumentTest, PanMovesTheActiveDrawingsView)
{
  ManagerHub hub;
  HubScope scope(&hub);
  OdStaticRxObject<ViewedDocument> activeHost(true);
  OdStaticRxObject<ViewedDocument> otherHost(true);
  // A host without a view, used at the end as the active document.
  OdStaticRxObject<ViewedDocument> unshownHost(false);
  hub.manager.active = &activeHost;
  OdDbDatabasePtr otherDrawing = newDrawing();
  // The pan is called on this document, which is not the active one. It has a view of its own, so
  // moving the wrong view would be noticed.
  omDocument_o other(&otherHost, otherDrawing.get());
  // A copy of the view, kept to compare its target and eye after each pan.
  const CKrViewImpl before = otherHost.view;

  // Looking down from +z with y up: the drawing moves right by 3 and down by
  // 2 when the view moves left by 3 and up by 2.
  ASSERT_EQ(other.Pan(3, -2), 1);
  // The view moves against the drawing: Pan(3, -2) takes the target from the origin to (-3, 2, 0).
  expectPoint(activeHost.view.target(), OdGePoint3d(-3, 2, 0), "the active drawing's target");
  // The eye moves by the same amount as the target and keeps its height 1, so the direction of
  // view does not change.
  expectPoint(activeHost.view.position(), OdGePoint3d(-3, 2, 1), "the active drawing's eye");
  expectPoint(otherHost.view.target(), before.target(), "the other drawing's target");
  expectPoint(otherHost.view.position(), before.position(), "the other drawing's eye");
  // A distance that is not a number is refused before the view is touched, which the unchanged
  // target shows.
  EXPECT_EQ(other.Pan(std::nan(""), 0), 0);
  expectPoint(activeHost.view.target(), OdGePoint3d(-3, 2, 0), "the active drawing's target after a refused pan");

  // The active document now has no view. The call answers 0 and must not fall back on the view of
  // the document it was called on.
  hub.manager.active = &unshownHost;
  EXPECT_EQ(other.Pan(3, -2), 0);
  expectPoint(otherHost.view.target(), before.target(), "the other drawing's target with no view to pan");
}
} // namespace

// The document wrapper: saving under a new name, the model and its sketch
// manager, the type dispatch by handle and the object notices of its drawing.
#include "WrapperFixture.h"

#include "commands/omLispManager.h"
#include "document/omModel_o.h"
#include "omDocumentFactory.h"
#include "sketch/omSketchManager_o.h"

#include <om/omEvents.h>

#include <kit/RxSystemServices.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
using DocumentTest = WrapperFixture;

struct SaveCase
{
  const char* path;     // below the temporary folder
  int option;
  const char* written;  // the file that holds the drawing
};

TEST_F(DocumentTest, SaveAsWritesTheExchangeFormatUnderTheRequiredExtension)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  QTemporaryDir folder;
  const SaveCase cases[] = {
      {"plain", 25, "plain.dxf"},
      {"upper.DXF", 25, "upper.DXF"},
      {"drawing.dwg", 8, "drawing.dwg.dxf"},
      {"dotted.dir/name", 8, "dotted.dir/name.dxf"},
  };
  QDir(folder.path()).mkdir(QStringLiteral("dotted.dir"));
  for (const SaveCase& c : cases)
  {
    SCOPED_TRACE(c.path);
    omDocumentSaveError_e result = omDocumentSaveError_e(7);
    ASSERT_EQ(document->SaveAs(folder.filePath(QString::fromLatin1(c.path)), omDocumentSaveAsOption_e(c.option), &result), 1);
    EXPECT_EQ(static_cast<int>(result), 0);
    QFile written(folder.filePath(QString::fromLatin1(c.written)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("LINE"));
  }
}

TEST_F(DocumentTest, SaveAsRefusesWhatItCannotWrite)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("kept.dxf"));
  omDocumentSaveError_e result;
  ASSERT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), &result), 1);
  EXPECT_EQ(document->SaveAs2(path, omDocumentSaveAsOption_e(25), false, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  EXPECT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), nullptr), 0);
  // The drawing format needs the host's writer: nothing is written, the result says so.
  EXPECT_EQ(document->SaveAs(folder.filePath(QStringLiteral("model")), omDocumentSaveAsOption_e(24), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 1);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("model.dwg"))));
}

TEST_F(DocumentTest, TheHandleLeadsToTheWrapperOfTheObjectsClass)
{
  const OdDbObjectId lineId = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const struct
  {
    OdDbObjectId id;
    int type;
  } cases[] = {{lineId, 21}, {db->getModelSpaceId(), 3}, {db->getNamedObjectsDictionaryId(), 98},
               {db->getLayerTableId(), 0}};
  for (const auto& c : cases)
  {
    const QString handle = QString::number(static_cast<qulonglong>(c.id.getHandle().value()), 16);
    omObjectType_e type = omObjectType_e(-1);
    omObject* found = nullptr;
    EXPECT_EQ(document->GetObjectByHandle(handle, &type, &found), c.type != 0 ? 1 : 0) << c.type;
    EXPECT_EQ(static_cast<int>(type), c.type);
    EXPECT_EQ(found != nullptr, c.type != 0);
  }
  omObjectType_e type;
  omObject* found = nullptr;
  EXPECT_EQ(document->GetObjectByHandle(QStringLiteral("zz"), &type, &found), 0);
  EXPECT_EQ(document->GetObjectByHandle(QStringLiteral("fffff"), &type, &found), 0);
}

TEST_F(DocumentTest, TheSketchManagerDrawsALineThatUndoTakesBack)
{
  omModel* model = nullptr;
  ASSERT_EQ(document->GetModel(&model), 1);
  omModel* again = nullptr;
  ASSERT_EQ(document->GetModel(&again), 1);
  EXPECT_EQ(model, again);
  omSketchManager* sketch = nullptr;
  ASSERT_EQ(model->GetSketchManager(&sketch), 1);
  omSketchManager* same = nullptr;
  model->GetSketchManager(&same);
  EXPECT_EQ(sketch->IsSame(same), 1);

  omLine* drawn = nullptr;
  ASSERT_EQ(sketch->InsertLine(0, 0, 0, 100, 50, 0, &drawn), 1);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->getOmParent(), document.get());
  double length = 0;
  ASSERT_EQ(drawn->GetLength(&length), 1);
  EXPECT_NEAR(length, 111.8034, 1e-4);
  EXPECT_EQ(sketch->InsertLine(0, 0, std::nan(""), 1, 1, 1, &drawn), 0);
  EXPECT_EQ(drawn, nullptr);
  EXPECT_EQ(sketch->InsertLine(0, 0, 0, 1, 1, 1, nullptr), 0);

  const int before = childCount();
  db->undo();  // the insert's own undo record: the line leaves the drawing
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(space->newIterator()->done());
  EXPECT_LE(childCount(), before);
}

// Records the object notices of the drawing.
class RecordingEvents : public omDocumentEvents
{
public:
  bool DestroyNotify() override { return true; }
  bool FileSavePreNotify(const QString&, omDocumentSaveAsOption_e) override { return true; }
  bool FileSavePostNotify() override { return true; }
  bool ModifyNotify() override { return true; }
  bool CommandOptionDoubleChangeNotify(omCommandOptionDouble_e) override { return true; }
  bool CommandOptionInt8ChangeNotify(omCommandOptionInt8_e) override { return true; }
  bool CommandOptionInt16ChangeNotify(omCommandOptionInt16_e) override { return true; }
  bool CommandOptionInt32ChangeNotify(omCommandOptionInt32_e) override { return true; }
  bool CommandOptionBoolChangeNotify(omCommandOptionBool_e) override { return true; }
  bool CommandOptionStringChangeNotify(omCommandOptionString_e) override { return true; }
  bool CommandOptionPoint2DChangeNotify(omCommandOptionPoint2d_e) override { return true; }
  bool CommandOptionPoint3DChangeNotify(omCommandOptionPoint3d_e) override { return true; }
  bool ActiveSheetChangeNotify(const QString&) override { return true; }
  bool ObjectModifyNotify(omObject* o) override { return note("modify", o); }
  bool ObjectAppendNotify(omObject* o, bool on) override { return note(on ? "append" : "unappend", o); }
  bool ObjectEraseNotify(omObject* o, bool on) override { return note(on ? "erase" : "unerase", o); }
  bool DestroyPreNotify() override { return true; }
  bool FileSavePostNotify2(const QString&) override { return true; }

  bool note(const char* what, omObject* o)
  {
    if (o != nullptr && o->getOmType() == static_cast<omObjectType_e>(21))
      notes << QString::fromLatin1(what);
    last = o;
    return true;
  }
  QStringList notes;
  omObject* last = nullptr;
};

TEST_F(DocumentTest, ObjectNoticesCarryTheWrapperOnlyWhileASinkIsRegistered)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(childCount(), 0);  // no sink: nothing made
  RecordingEvents events;
  ASSERT_EQ(document->RegisterEvents(&events), 1);
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  ASSERT_TRUE(events.notes.contains(QStringLiteral("append")));
  omLine_o* handed = dynamic_cast<omLine_o*>(events.last);
  EXPECT_EQ(handed, line(id));
  events.notes.clear();
  erase(id);
  EXPECT_TRUE(events.notes.contains(QStringLiteral("erase")));
  EXPECT_EQ(document->UnRegisterEvents(&events), 1);
  events.notes.clear();
  erase(id, false);
  EXPECT_TRUE(events.notes.isEmpty());
}

// What the application asks of its document objects: the sink, the LISP
// functions, the save; once the host is forgotten no notice reaches the sink.
TEST_F(DocumentTest, TheApplicationsQuestionsAndAForgottenHost)
{
  RecordingEvents events;
  ASSERT_EQ(document->RegisterEvents(&events), 1);
  EXPECT_EQ(omDocumentSinkOf(document.get()), &events);
  EXPECT_EQ(omHostDocumentOf(document.get()), nullptr);
  ASSERT_NE(omLispManagerOf(document.get()), nullptr);
  omCreateCommandError_e error = static_cast<omCreateCommandError_e>(1);
  omLispFunction* function = nullptr;
  EXPECT_EQ(document->CreateLispFunction(QStringLiteral("id"), QStringLiteral("f"), &error, &function), 0)
      << "a drawing without a host document has no LISP to register in";
  EXPECT_EQ(function, nullptr);
  EXPECT_FALSE(omSaveDocumentObject(document.get())) << "a drawing without a host has no name of its own";

  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(events.notes.contains(QStringLiteral("append")));
  events.notes.clear();
  omForgetHostDocument(document.get());
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  EXPECT_TRUE(events.notes.isEmpty());
  EXPECT_EQ(omDocumentSinkOf(nullptr), nullptr);
  EXPECT_FALSE(omSaveDocumentObject(nullptr));
}
} // namespace

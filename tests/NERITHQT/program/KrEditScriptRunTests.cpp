// Scripts that select and edit, run by the built program (ombrel -nologo -b,
// offscreen): the saved drawing is counted by the independent DXF reader and
// its geometry read back with the kit.
#include "ProgramUser.h"

#include <maker/KrGeometryDrag.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDictionary.h>
#include <kit/DbGroup.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");

class NamedStream : public OdMemoryStream
{
public:
  OdString fileName() override { return m_name; }
  OdString m_name;
};

// A script to the end of the program's run; the exit code, negative when it did not end.
int runScript(const ProgramUser& user, const QString& name, const QByteArray& script)
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath);
  if (!process.waitForFinished(90000))
  {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

QJsonObject modelCounts(const QString& path)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(60000))
    return QJsonObject();
  const QJsonObject summary = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
  return summary.value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject();
}

// The drawing's lines and circles as rows of numbers, sorted: a line as
// (0, x1, y1, x2, y2) with its ends in order, a circle as (1, x, y, r, 0).
std::vector<std::vector<double>> geometryOf(const QString& path)
{
  odInitialize(nullptr);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  OdSmartPtr<NamedStream> stream(new OdRxObjectImpl<NamedStream>(), kOdRxObjAttach);
  stream->setData(std::string(bytes.constData(), size_t(bytes.size())));
  stream->m_name = OdString(path.toStdWString().c_str());
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(stream.get());
  std::vector<std::vector<double>> rows;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    if (OdDbLine* line = dynamic_cast<OdDbLine*>(entity.get()))
    {
      OdGePoint3d a = line->startPoint(), b = line->endPoint();
      if (b.x < a.x || (b.x == a.x && b.y < a.y))
        std::swap(a, b);
      rows.push_back({0, a.x, a.y, b.x, b.y});
    }
    else if (OdDbCircle* circle = dynamic_cast<OdDbCircle*>(entity.get()))
      rows.push_back({1, circle->center().x, circle->center().y, circle->radius(), 0});
    else
      rows.push_back({2, 0, 0, 0, 0});
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void expectGeometry(const std::vector<std::vector<double>>& expected, const std::vector<std::vector<double>>& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    for (size_t k = 0; k < expected[i].size(); ++k)
      EXPECT_NEAR(expected[i][k], actual[i][k], 1e-9) << "row " << i << " value " << k;
}

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }
} // namespace

// Draws, then selects by Last, window, Previous, fence, crossing, ALL with
// Remove, a pick and the selection's Undo; erases, moves, copies, rotates,
// scales, mirrors and undoes.
TEST(EditScriptRun, SelectsAndEditsExactly)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("edit.dxf"));
  const QByteArray script =
      "LINE 0,0 10,0\n\n"
      "LINE 0,5 10,5\n\n"
      "CIRCLE 50,50 5\n"
      "LINE 100,0 110,0\n\n"
      // Last: the newest line goes.
      "ERASE\nL\n\n"
      // Window round the first line only; it moves up by 20.
      "MOVE\nW\n-1,-1\n11,1\n\n0,0\n0,20\n"
      // Previous is the moved line; one copy 100 to the right.
      "COPY\nP\n\n0,0\n100,0\n\n"
      // Fence across the second line; a quarter turn about its start.
      "ROTATE\nF\n5,4\n5,6\n\n\n0,5\n90\n"
      // Crossing through the circle's left edge; twice the size.
      "SCALE\nC\n44,49\n46,51\n\n50,50\n2\n"
      // The copy mirrored about y = 30, the source kept (the default).
      "MIRROR\nC\n104,19\n106,21\n\n0,30\n10,30\n\n"
      // A window that the selection's Undo takes back: nothing is erased.
      "ERASE\nW\n-1,19\n11,21\nU\n\n"
      // ALL without what a fence crosses: erased, then undone.
      "ERASE\nALL\nR\nF\n105,15\n105,45\n\n\n"
      "U\n"
      // A pick on the mirrored line, undone.
      "ERASE\n105,40\n\n"
      "U\n"
      "_SAVEAS 2018 " + quoted(saved) + "\n"
      "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("edit"), script))
      << user.log(QStringLiteral("edit")).join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFileInfo::exists(saved)) << user.log(QStringLiteral("edit")).join(QLatin1Char('\n')).toStdString();

  const QJsonObject model = modelCounts(saved);
  EXPECT_EQ(4, model.value(QStringLiteral("LINE")).toInt()) << QJsonDocument(model).toJson().toStdString();
  EXPECT_EQ(1, model.value(QStringLiteral("CIRCLE")).toInt());
  EXPECT_EQ(2, model.size());

  expectGeometry(
      {
          {0, 0, 5, 0, 15},      // rotated
          {0, 0, 20, 10, 20},    // moved
          {0, 100, 20, 110, 20}, // copied
          {0, 100, 40, 110, 40}, // mirrored
          {1, 50, 50, 10, 0},    // scaled
      },
      geometryOf(saved));
}

// The angle and the factor by Reference, by a point from the base point
// (its direction, its distance) and Enter, which leaves the objects alone.
TEST(EditScriptRun, RotateAndScaleByReferenceAndByPoint)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("turn.dxf"));
  const QByteArray script = "LINE 0,0 10,0\n\n"
                            "ROTATE\nL\n\n0,0\nR\n0\n90\n"
                            "SCALE\nL\n\n0,0\nR\n10\n5\n"
                            "ROTATE\nL\n\n0,0\n-5,0\n"
                            "SCALE\nL\n\n0,0\n0,3\n"
                            "ROTATE\nL\n\n0,0\n\n"
                            "SCALE\nL\n\n0,0\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("turn"), script))
      << user.log(QStringLiteral("turn")).join(QLatin1Char('\n')).toStdString();
  expectGeometry({{0, 0, -15, 0, 0}}, geometryOf(saved));
}

// Erasing with nothing selected changes nothing, and a cancelled selection
// leaves the drawing as it was.
TEST(EditScriptRun, AnEmptySelectionErasesNothing)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("empty.dxf"));
  const QByteArray script = "LINE 0,0 10,0\n\n"
                            "ERASE\nW\n50,50\n60,60\n\n"
                            "ERASE\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("empty"), script))
      << user.log(QStringLiteral("empty")).join(QLatin1Char('\n')).toStdString();
  expectGeometry({{0, 0, 0, 10, 0}}, geometryOf(saved));
}

// A drop that no drag of the program names (another instance's, or a token
// made up) inserts the objects of the dropped drawing with its base point at
// the drop point; a file that is no drawing inserts nothing.
TEST(EditScriptRun, ADroppedDrawingIsInsertedAtThePoint)
{
  ProgramUser user;
  const QString source = user.path(QStringLiteral("dragged.dxf"));
  const QByteArray first = "LINE 0,0 1,0\n\n"
                           "INSBASE 1,0\n"
                           "_SAVEAS 2018 " + quoted(source) + "\n"
                           "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("dragged"), first))
      << user.log(QStringLiteral("dragged")).join(QLatin1Char('\n')).toStdString();

  const QString saved = user.path(QStringLiteral("dropped.dxf"));
  const QString notADrawing = user.path(QStringLiteral("dropped.scr"));
  const QByteArray second = "LINE 0,5 10,5\n\n"
                            "DROPGEOMETRY " + quoted(source) + " 10,10 COPY NOSUCHTOKEN\n"
                            "DROPGEOMETRY " + quoted(notADrawing) + " 20,20 COPY NOSUCHTOKEN\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("dropped"), second))
      << user.log(QStringLiteral("dropped")).join(QLatin1Char('\n')).toStdString();
  expectGeometry({{0, 0, 5, 10, 5}, {0, 9, 10, 10, 10}}, geometryOf(saved));
}

namespace
{
// The groups of a saved drawing read by ezdxf: name -> the start points of its lines, sorted.
QJsonObject savedGroups(const QString& path)
{
  const char* const read = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
print(json.dumps({name: sorted([e.dxf.start[0], e.dxf.start[1]] for e in group) for name, group in doc.groups}))
)";
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList() << QStringLiteral("-c") << QString::fromLatin1(read)
                                                                 << path);
  if (!python.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
} // namespace

// A dragged group dropped into another drawing (as from another instance:
// the drop names no drag of that program) is one group there, of the
// dropped copies; the ungrouped object dragged with it stays ungrouped.
TEST(EditScriptRun, ADraggedGroupDroppedIntoAnotherDrawingIsOneGroupThere)
{
  ProgramUser user;
  odInitialize(nullptr);
  OdDbDatabasePtr source = OdDbDatabase::createObject();
  source->createDefaultSymbolTables();
  OdDbObjectIdArray ids;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(source->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    for (double y : {0.0, 5.0, 9.0})
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(0, y, 0));
      line->setEndPoint(OdGePoint3d(10, y, 0));
      line->setLayer(source->getLayerZeroId());
      ids.push_back(model->appendOdDbEntity(line));
    }
    OdDbDictionaryPtr groups =
        OdDbDictionary::cast(source->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbGroupPtr pair = OdDbGroup::createObject();
    groups->setAt(L"PAIR", pair);
    pair->append(ids[0]);
    pair->append(ids[1]);
  }
  std::unique_ptr<CKrGeometryDrag> drag = CKrGeometryDrag::Prepare(source, ids, OdGePoint3d(0, 0, 0));
  ASSERT_TRUE(drag);

  const QString saved = user.path(QStringLiteral("dropped.dxf"));
  const QByteArray script = "LINE 0,50 10,50\n\n"
                            "DROPGEOMETRY " + quoted(drag->FileName()) + " 100,100 COPY NOSUCHTOKEN\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("dropped"), script))
      << user.log(QStringLiteral("dropped")).join(QLatin1Char('\n')).toStdString();
  expectGeometry({{0, 0, 50, 10, 50}, {0, 100, 100, 110, 100}, {0, 100, 105, 110, 105}, {0, 100, 109, 110, 109}},
                 geometryOf(saved));
  const QJsonObject groups = savedGroups(saved);
  ASSERT_EQ(1, groups.size()) << QJsonDocument(groups).toJson().toStdString();
  const QJsonArray members = groups.value(QStringLiteral("PAIR")).toArray();
  ASSERT_EQ(2, members.size()) << QJsonDocument(groups).toJson().toStdString();
  EXPECT_EQ(QJsonArray({100.0, 100.0}), members[0].toArray());
  EXPECT_EQ(QJsonArray({100.0, 105.0}), members[1].toArray());
}

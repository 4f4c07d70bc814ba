// A test host as the add-in module is one: it loads the staged interface
// library, connects an application whose active document is a drawing's
// document wrapper, connects the drawing add-in and has it draw, edit and
// save; an independent reader then reads the saved files back.
#include "WrapperFixture.h"

#include "omApplication_u.h"

#include <om/omInterface_x.h>

#include <kit/DbLayerTable.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>

namespace
{
class DrawingApplication : public omApplication_u
{
public:
  int GetActiveDocument(omDocument** out) override
  {
    if (out == nullptr)
      return 0;
    *out = document;
    return document != nullptr ? 1 : 0;
  }
  omDocument* document = nullptr;
};

// The lines of a drawing file as "layer x1,y1 x2,y2" rows, read by ezdxf.
QStringList linesOf(const QString& path)
{
  const char* script =
      "import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace().query('LINE'):\n"
      "    s, t = e.dxf.start, e.dxf.end\n"
      "    print('%s %g,%g %g,%g' % (e.dxf.layer, s.x, s.y, t.x, t.y))\n";
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    return {QStringLiteral("unreadable: ") + QString::fromLocal8Bit(reader.readAllStandardError())};
  QStringList rows = QString::fromLocal8Bit(reader.readAllStandardOutput()).split(QLatin1Char('\n'), QString::SkipEmptyParts);
  rows.sort();
  return rows;
}

class AddinHostTest : public WrapperFixture
{
protected:
  void SetUp() override
  {
    interfaceLibrary.setFileName(QStringLiteral(OMBREL_STAGE_DIR "/Frameworks/libomInterface.so"));
    auto entry = reinterpret_cast<omGetOmInterfaceFunc>(interfaceLibrary.resolve("getOmInterface"));
    ASSERT_NE(entry, nullptr) << interfaceLibrary.errorString().toStdString();
    bridge = entry();
    ASSERT_NE(bridge, nullptr);
    application.document = document.get();
    bridge->connect(&application);
  }
  void TearDown() override
  {
    if (bridge != nullptr)
      bridge->disConnect();
  }

  int argc = 1;
  char name[8] = "host";
  char* argv[2] = {name, nullptr};
  QCoreApplication qt{argc, argv};
  QLibrary interfaceLibrary;
  QLibrary addin{QStringLiteral(OM_DRAWING_ADDIN)};
  omInterface_x* bridge = nullptr;
  DrawingApplication application;
};

TEST_F(AddinHostTest, TheAddinDrawsEditsAndSavesAndUndoTakesItsLineBack)
{
  addLayer(L"Parts", false);
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));  // the line typed before the add-in runs
  ASSERT_TRUE(bridge->ConnectCppAddinToOmbrel(&addin, 0)) << addin.errorString().toStdString();
  auto run = reinterpret_cast<int (*)(const wchar_t*, const wchar_t*, int, double*)>(addin.resolve("drawingAddinRun"));
  ASSERT_NE(run, nullptr);

  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("drawn.dxf"));
  double length = 0;
  ASSERT_EQ(run(L"Parts", first.toStdWString().c_str(), 25, &length), 0);
  EXPECT_NEAR(length, 111.8034, 1e-4);
  EXPECT_EQ(linesOf(first), QStringList({QStringLiteral("0 0,0 100,50"), QStringLiteral("Parts 10,10 100,50")}));

  db->undo();  // the add-in's insert opened the last undo record
  const QString second = folder.filePath(QStringLiteral("undone.dxf"));
  omDocumentSaveError_e result;
  ASSERT_EQ(document->SaveAs(second, omDocumentSaveAsOption_e(25), &result), 1);
  EXPECT_EQ(linesOf(second), QStringList({QStringLiteral("0 0,0 100,50")}));

  // Without an active document the add-in stops at its first step.
  application.document = nullptr;
  document.reset();
  EXPECT_EQ(run(L"Parts", first.toStdWString().c_str(), 25, &length), 10);
}
} // namespace

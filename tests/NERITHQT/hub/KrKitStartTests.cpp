// Kit start and stop through the hub: the counted start, the editor that takes
// over the kit's, the runtime modules in their order and the required-module check.
#include "documents/KrPDFKey.h"
#include "documents/KrVertex.h"
#include "hub/KrSystemServicesImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrRasterImage.h>
#include <kernel/KrResources.h>

#include <kernel/KrGeomUtils.h>
#include <kernel/KrGeometryClipper.h>

#include <maker/KrBitmapDevice.h>
#include <maker/KrGeometryClipperImpl.h>
#include <maker/KrViewImpl.h>
#include <maker/KrViewProtocols.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/EditorImpl.h>
#include <kit/GiDrawable.h>
#include <kit/OdError.h>
#include <kit/RxModule.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include <memory>

namespace
{
// Starts and stops the drawing kit through the hub and checks what is registered before, between
// and after. A test first puts a ModuleFolder on the kit's module search, then starts a hub, looks
// at the kit's global tables and stops the hub again. The class descriptors, the registry, the
// linker and the editor belong to the process, so a start without its stop would reach into the
// next test. The KitStart fixture supplies the user folders, the resources and the recorded
// message boxes that the start needs.
class RecordingReactor : public OdEditorReactor
{
public:
  // The reactor is a local of the test, so counting references must not delete it.
  void addRef() override {}
  void release() override {}
};

// Collects the module names in the order the linker reports their loading; loadPosition turns them
// into numbers that can be compared.
class LoadOrder : public OdRxDLinkerReactor
{
public:
  void rxAppLoaded(OdRxModule* module) override { names << QString::fromStdWString(module->moduleName().str()); }
  // Empty for the same reason as in RecordingReactor: the object lives on the stack.
  void addRef() override {}
  void release() override {}
  QStringList names;
};

// A module folder holding the staged modules, all but the left-out ones.
class ModuleFolder
{
public:
  // Names to leave out are given without their extension: "KRCurves" keeps KRCurves.tx from being
  // copied.
  explicit ModuleFolder(const QStringList& leftOut = QStringList())
  {
    const QString stage = QStringLiteral(OMBREL_STAGE_DIR);
    QDir root(m_dir.path());
    root.mkdir(QStringLiteral("bin"));
    // Frameworks is linked beside bin, so the copy has the same layout as the stage.
    QFile::link(stage + QStringLiteral("/Frameworks"), root.filePath(QStringLiteral("Frameworks")));
    for (const QString& file : QDir(stage + QStringLiteral("/bin")).entryList(QStringList() << QStringLiteral("*.tx")))
      if (!leftOut.contains(QFileInfo(file).completeBaseName()))
        QFile::copy(stage + QStringLiteral("/bin/") + file, root.filePath(QStringLiteral("bin/") + file));
    m_folder = root.filePath(QStringLiteral("bin"));
    odrxAddModuleFolder(OdString(m_folder.toStdWString()));
  }
  // Takes the same folder string off the search path again. The body runs before m_dir is
  // destroyed, so the path is gone from the kit before the folder is gone from the disk.
  ~ModuleFolder() { odrxRemoveModuleFolder(OdString(m_folder.toStdWString())); }

private:
  QTemporaryDir m_dir;
  QString m_folder;
};

class KitStart : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A user of its own: the kit start brings the profiles up in the user's folders.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
      // Each variable gets its own folder under the temporary home, for example
      // <home>/XDG_CONFIG_HOME.
      const QString folder = m_home.path() + QLatin1Char('/') + QString::fromLatin1(variable);
      QDir().mkpath(folder);
      qputenv(variable, folder.toLocal8Bit());
    }
    // The fixture owns the resources and the global accessor is given a plain pointer, so TearDown
    // clears the accessor before the member is destroyed.
    m_resources = std::make_unique<CKrResourcesImpl>(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
    SetKrResources(m_resources.get());
    // In test mode the boxes are kept as records, which the tests count and read.
    CKrMessageBox::setTestMode(true);
  }
  void TearDown() override
  {
    CKrMessageBox::setTestMode(false);
    SetKrResources(nullptr);
  }
  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
};

// The position of a module in the order in which the kit start loads them, -1 for others.
int loadPosition(const QString& name)
{
  const auto& table = CKrSystemServicesImpl::RuntimeModules();
  // The first two rows load last, so they are numbered after the end of the table. With 24 rows,
  // indexes 0 and 1 become 24 and 25, while 2 to 23 stay as they are. The comparison ignores case.
  for (size_t i = 0; i < table.size(); ++i)
    if (name.compare(QString::fromLatin1(table[i].name), Qt::CaseInsensitive) == 0)
      return i < 2 ? int(table.size() + i) : int(i);
  return -1;
}
}

TEST_F(KitStart, CountedStartReplacesTheEditorAndStopPutsItBack)
{
  ModuleFolder modules;
  CKrSystemServicesImpl hub;
  RecordingReactor reactor;
  // Added before the start, so that the reactor has to move to the new editor and back again at
  // the stop.
  odedEditor()->addReactor(&reactor);
  // Keeps the kit's own editor at hand, to compare it with what the registry holds after the stop.
  OdEditorImplPtr kitEditor = OdEditorImpl::cast(odedEditor().get());

  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);
  EXPECT_EQ(&hub, GetKrSystemServices());
  EXPECT_EQ(1, hub.KitStartCount());
  OdSmartPtr<CKrEditor> editor = hub.GetEditor();
  ASSERT_FALSE(editor.isNull());
  // Both sides are brought to OdRxObject so that the same kind of pointer is compared. The new
  // editor must be found through the accessor and in the registry.
  EXPECT_EQ(static_cast<OdRxObject*>(editor.get()), odedEditor().get());
  EXPECT_EQ(static_cast<OdRxObject*>(editor.get()), odrxSysRegistry()->getAt(L"OdRxEvent").get());
  EXPECT_TRUE(editor->hasReactor(&reactor)) << "the application's editor takes over the kit editor's reactors";

  // A second start only raises the count, so it takes two stops to end the kit.
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);
  EXPECT_EQ(2, hub.KitStartCount());
  hub.UninitializeDWGDirect();
  EXPECT_EQ(1, hub.KitStartCount());
  EXPECT_EQ(&hub, GetKrSystemServices()) << "only the last stop stops the kit";

  hub.UninitializeDWGDirect();
  EXPECT_EQ(0, hub.KitStartCount());
  EXPECT_EQ(nullptr, GetKrSystemServices());
  EXPECT_EQ(static_cast<OdRxObject*>(kitEditor.get()), odrxSysRegistry()->getAt(L"OdEditor").get());
  EXPECT_EQ(static_cast<OdRxObject*>(kitEditor.get()), odrxSysRegistry()->getAt(L"OdRxEvent").get());
  EXPECT_TRUE(kitEditor->hasReactor(&reactor));
  EXPECT_TRUE(hub.GetEditor().isNull());
  // The kit's editor outlives this test and the reactor does not, so it has to come off here.
  kitEditor->removeReactor(&reactor);
}

TEST_F(KitStart, TheKitRunsWithTheProgramsVertexClassesPdfKeyAndRasterImages)
{
  ModuleFolder modules;
  CKrSystemServicesImpl hub;
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);
  ASSERT_NE(CKr3dPolylineVertex::desc(), nullptr);
  // Creating the kit's class by its own name now yields the program's class; the next three lines
  // check the same for the other vertex kinds.
  EXPECT_EQ(OdDb3dPolylineVertex::createObject()->isA(), CKr3dPolylineVertex::desc());
  EXPECT_EQ(OdDb2dVertex::createObject()->isA(), CKr2dPolylineVertex::desc());
  EXPECT_EQ(OdDbPolyFaceMeshVertex::createObject()->isA(), CKrPolyFaceMeshVertex::desc());
  EXPECT_EQ(OdDbPolygonMeshVertex::createObject()->isA(), CKrPolygonMeshVertex::desc());
  ASSERT_NE(OdPdfKeyPE::desc(), nullptr);
  // The key hangs on the PDF definition class as a protocol extension, and it is the one shared
  // instance, not a copy.
  EXPECT_EQ(OdDbPdfDefinition::desc()->getX(OdPdfKeyPE::desc()).get(),
            static_cast<OdRxObject*>(&CKrPDFKey::Instance()))
      << "the key is in place before the module loads";
  EXPECT_TRUE(odrxDynamicLinker()->getModule(L"PdfModuleVI"));
  OdSmartPtr<OdGiRasterImage> image = hub.CreateRasterImage();
  EXPECT_NE(dynamic_cast<CKrRasterImage*>(image.get()), nullptr) << "the hub's images take framework pictures";
  // Let go while the kit still runs; the stop follows directly.
  image.release();

  hub.UninitializeDWGDirect();
  EXPECT_EQ(CKr3dPolylineVertex::desc(), nullptr);
  // With the program's classes unregistered, creation gives the kit's own vertex again.
  EXPECT_EQ(OdDb3dPolylineVertex::createObject()->isA(), OdDb3dPolylineVertex::desc());
  EXPECT_EQ(OdPdfKeyPE::desc(), nullptr);
  EXPECT_EQ(CKrPDFKey::desc(), nullptr);
}

TEST_F(KitStart, EveryModulePresentLoadsInTableOrderWithoutAMessage)
{
  ModuleFolder modules;
  LoadOrder order;
  // Attached before the start so that no load is missed, and taken off right after it because the
  // reactor is a local.
  odrxDynamicLinker()->addReactor(&order);
  CKrSystemServicesImpl hub;
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);
  odrxDynamicLinker()->removeReactor(&order);

  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
  EXPECT_FALSE(hub.IsApplicationExiting());
  EXPECT_TRUE(hub.FailedModules().empty());
  // The loaded modules appear in the order of the table.
  // The kit start loads rows 3 to 24 of the table, then the two underlay modules of rows 1 and 2.
  int last = -1;
  for (const QString& name : order.names)
  {
    const int index = loadPosition(name);
    // Modules that are not in the table have no place in the order and are passed over.
    if (index < 0)
      continue;
    // Strictly greater, so a table module reported twice would fail as well as one out of turn.
    EXPECT_GT(index, last) << name.toStdString() << " out of order";
    last = index;
  }
  for (const auto& module : CKrSystemServicesImpl::RuntimeModules())
  {
    // An optional module may be absent from the list; a required one may not.
    if (module.required)
    {
      EXPECT_TRUE(order.names.contains(QString::fromLatin1(module.name))) << module.name;
    }
  }
  hub.UninitializeDWGDirect();
  EXPECT_FALSE(odrxDynamicLinker()->getModule(L"KRCommands")) << "kit stop unloads the modules";
}

TEST_F(KitStart, AMissingRequiredModuleIsReportedOnceAfterEveryModuleWasTried)
{
  ModuleFolder modules(QStringList() << QStringLiteral("KRCurves"));
  CKrSystemServicesImpl hub;
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);

  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes().front();
  EXPECT_EQ(QMessageBox::Critical, box.icon);
  EXPECT_EQ(QStringLiteral("Failed to load modules. The application will close.\nPlease reinstall the application."),
            box.text);
  EXPECT_TRUE(hub.IsApplicationExiting());
  EXPECT_NE(0, hub.ExitCode());
  ASSERT_EQ(1u, hub.FailedModules().size());
  EXPECT_EQ(QStringLiteral("KRCurves"), hub.FailedModules().front().toQString());
  // KrCharMap stands for the rest of the table: a missing module does not cut the loading short.
  EXPECT_TRUE(odrxDynamicLinker()->getModule(L"KrCharMap")) << "the modules after the missing one were loaded";
  // The stop is due after a start with failed modules too, as the start was counted.
  hub.UninitializeDWGDirect();
}

TEST_F(KitStart, AKitErrorDuringTheStartIsReportedAndEndsTheProgram)
{
  ModuleFolder modules;
  // A class the start registers is there already: the kit refuses the second registration.
  CKrEditor::rxInit();
  CKrSystemServicesImpl hub;
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);

  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  EXPECT_EQ(QMessageBox::Critical, CKrMessageBox::shownBoxes().front().icon);
  EXPECT_TRUE(CKrMessageBox::shownBoxes().front().text.startsWith(QStringLiteral("The drawing kit could not be started.")));
  EXPECT_TRUE(hub.IsApplicationExiting()) << "the program never runs half-started";
  EXPECT_NE(0, hub.ExitCode());
  EXPECT_FALSE(odrxDynamicLinker()->getModule(L"KRCommands")) << "the start stopped at the error";

  hub.UninitializeDWGDirect();
  EXPECT_EQ(nullptr, GetKrSystemServices()) << "the stop after a failed start completes";
  // If the class is still registered, it is removed here, or the next start in this process would
  // meet the same refusal.
  if (CKrEditor::desc())
    CKrEditor::rxUninit();
}

TEST_F(KitStart, TheRenderingLibrarysViewProtocolTakesThePlaceOfTheKits)
{
  ModuleFolder modules;
  // The three objects exist before the start, so the checks below show that the replaced protocol
  // also reaches older objects.
  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::createObject();
  OdDbViewTableRecordPtr named = OdDbViewTableRecord::createObject();
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  CKrSystemServicesImpl hub;
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);

  struct Row
  {
    OdRxClass* cls;
    OdRxClass* expected;
    // Whether the class also answers the viewport data protocol; OdGsView does not, and null is
    // expected for it.
    bool viewData;
  };
  const Row rows[] = {{OdGsView::desc(), CKrAbstractViewPE::desc(), false},
                      {OdDbViewport::desc(), CKrAbstractViewportPE::desc(), true},
                      {OdDbViewportTableRecord::desc(), CKrAbstractViewportTableRecordPE::desc(), true},
                      {OdDbViewTableRecord::desc(), CKrAbstractViewTableRecordPE::desc(), true}};
  for (const Row& row : rows)
  {
    SCOPED_TRACE(QString::fromStdWString(row.cls->name().c_str()).toStdString());
    ASSERT_NE(row.expected, nullptr);
    OdRxObjectPtr view = row.cls->getX(OdAbstractViewPE::desc());
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view->isA(), row.expected);
    OdRxObjectPtr data = row.cls->getX(OdDbAbstractViewportData::desc());
    // Where both protocols are answered, the two lookups must return the same pointer.
    EXPECT_EQ(data.get(), row.viewData ? view.get() : nullptr) << "one object serves both protocols";
  }
  // Every cast of the view protocol now reaches the host's objects, and they do the work.
  for (OdRxObject* object : {static_cast<OdRxObject*>(tile.get()), static_cast<OdRxObject*>(named.get()),
                             static_cast<OdRxObject*>(viewport.get())})
  {
    OdAbstractViewPEPtr pe = OdAbstractViewPE::cast(object);
    ASSERT_FALSE(pe.isNull());
    EXPECT_EQ(pe.get(), object->isA()->getX(OdAbstractViewPE::desc()).get());
    // Target (1,2,3), looking along Z, no twist, field 40 by 20; the target and the width are read
    // back through the same protocol.
    pe->setView(object, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), 0.0, 40.0, 20.0);
    EXPECT_EQ(pe->target(object), OdGePoint3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(pe->fieldWidth(object), 40.0);
  }

  // A display view reaches the kit through its gate.
  CKrViewImpl display;
  // Seen from above with Y up, which the protocol must report as a twist of 0.
  display.setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 8.0, 6.0);
  CKrGsViewGatePtr gate = CKrGsViewGate::Create(&display);
  OdAbstractViewPEPtr pe = OdAbstractViewPE::cast(gate.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(pe->isA(), CKrAbstractViewPE::desc());
  EXPECT_NEAR(pe->viewTwist(gate.get()), 0.0, 1e-12);
  // The direction has length 2 on purpose: it need not be a unit vector. Seen along Z, a twist of
  // 90 degrees turns up from +Y to -X.
  pe->setView(gate.get(), OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 2), M_PI / 2.0, 30.0, 10.0);
  EXPECT_TRUE(display.target().isEqualTo(OdGePoint3d(5, 5, 0)));
  EXPECT_TRUE(display.upVector().isEqualTo(-OdGeVector3d::kXAxis)) << "a quarter turn of twist turns up to the left";
  EXPECT_NEAR(pe->viewTwist(gate.get()), M_PI / 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(display.fieldWidth(), 30.0);
  // The gate is released while its class is still registered; the stop below unregisters it.
  gate.release();

  // The transform class is registered and the geometry utilities are made.
  EXPECT_NE(CKrGiXForm::desc(), nullptr);
  ASSERT_NE(hub.GetGeomUtils(), nullptr);
  // No objects to go by gives the identity, not an error.
  EXPECT_TRUE(hub.GetGeomUtils()->GetTransform(OdDbObjectIdArray()).isEqualTo(OdGeMatrix3d::kIdentity));

  hub.UninitializeDWGDirect();
  for (const Row& row : rows)
  {
    // After the stop the classes have no view protocol at all, neither the host's nor the kit's.
    EXPECT_TRUE(row.cls->getX(OdAbstractViewPE::desc()).isNull());
  }
  EXPECT_EQ(CKrAbstractViewPE::desc(), nullptr);
  EXPECT_EQ(CKrGsViewGate::desc(), nullptr);
  EXPECT_EQ(CKrGiXForm::desc(), nullptr);
  EXPECT_EQ(hub.GetGeomUtils(), nullptr);
}

TEST_F(KitStart, TheHubsDeviceClipperAndPreviewsWorkWhileTheKitRuns)
{
  ModuleFolder modules;
  CKrSystemServicesImpl hub;
  // Before the start the device is simply null, while asking for a clipper throws.
  EXPECT_TRUE(hub.GetKrGDIDevice().isNull());
  EXPECT_THROW(hub.CreateGeometryClipper(), OdError);
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);

  EXPECT_FALSE(CKrBitmapDevice::cast(hub.GetKrGDIDevice().get()).isNull()) << "a new bitmap device";
  // Each call makes a new device. Both temporaries live to the end of the statement, so the second
  // cannot reuse the first one's address.
  EXPECT_NE(hub.GetKrGDIDevice().get(), hub.GetKrGDIDevice().get());
  OdSmartPtr<CKrGeometryClipper> clipper = hub.CreateGeometryClipper();
  ASSERT_FALSE(clipper.isNull());
  EXPECT_EQ(clipper->isA(), CKrGeometryClipperImpl::desc());
  clipper.release();

  // A preview of one line, rendered by the bitmap device, fitted into the picture.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(100, 0, 0));
  line->setLayer(db->getLayerZeroId());
  // The opened block record is a temporary, closed again at the end of this statement, before the
  // preview is drawn.
  OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
  // The array holds plain pointers, so line must stay alive until the preview is made.
  OdArray<OdGiDrawable*> drawables;
  drawables.append(odgiDrawable(line.get()));
  OdSmartPtr<OdGiRasterImage> preview = hub.CreateDrawablePreview(80, 40, db, drawables, nullptr);
  CKrRasterImage* raster = dynamic_cast<CKrRasterImage*>(preview.get());
  ASSERT_NE(raster, nullptr);
  const QImage image = raster->GetImage();
  ASSERT_EQ(image.size(), QSize(80, 40));
  // The line runs from 0 to 100 along X; centred in 80 by 40 it crosses pixel (40,20). The mask
  // drops the alpha byte, so only the colour is compared with white.
  EXPECT_NE(image.pixel(40, 20) & 0xFFFFFF, 0xFFFFFFu) << "the line through the middle";
  EXPECT_EQ(image.pixel(40, 5) & 0xFFFFFF, 0xFFFFFFu) << "background above it";
  EXPECT_EQ(image.pixel(2, 20) & 0xFFFFFF, 0xFFFFFFu) << "a margin before its start";
  // The picture, the line and the database are released in this order before the stop, while the
  // kit that made them still runs.
  preview.release();
  line.release();
  db.release();

  hub.UninitializeDWGDirect();
  EXPECT_TRUE(hub.GetKrGDIDevice().isNull());
}

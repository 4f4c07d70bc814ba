// The display device of a document: made when a drawing is attached, bound
// to the window's canvas and gone when the drawing is detached; the drawing's
// display variables update or regenerate it, and its picture shows the drawing.
#include "documents/KrDocumentImpl.h"

#include "DocumentWindowFakes.h"
#include "NullHostAppServices.h"

#include <maker/KrDisplayDeviceImpl.h>
#include <maker/KrDrawingCanvas.h>
#include <maker/KrExport.h>

#include <kernel/KrDocumentWindow.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbSolid.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <map>

namespace
{
class WritingHub : public FakeHub
{
public:
  void Write(const CKrString& text, CKrDocument* document) override
  {
    written << text.toQString();
    toDocument = toDocument || document;
  }
  QStringList written;
  bool toDocument = false;
};

OdSmartPtr<FakeDatabase> newDrawing()
{
  OdSmartPtr<FakeDatabase> database(new FakeDatabase, kOdRxObjAttach);
  database->createDefaultSymbolTables();
  return database;
}

OdDbObjectId addLine(CKrDatabase* database, const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  return model->appendOdDbEntity(line.get());
}

class DocumentDisplay : public ::testing::Test
{
protected:
  void TearDown() override
  {
    m_document.release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CKrDisplayDeviceImpl* device() { return dynamic_cast<CKrDisplayDeviceImpl*>(m_document->GetKrDisplayDevice()); }
  CKrDrawingCanvas* canvas()
  {
    CKrDisplayContext* context = m_document->GetKrDocumentWindow()->GetDisplayContext();
    return context ? context->GetCanvas() : nullptr;
  }
  QWidget* window() { return m_document->GetDocumentWindow(); }

  WritingHub m_hub;
  HubScope m_scope{&m_hub};
  CKrDocumentImplPtr m_document = CKrDocumentImpl::createObject();
};

TEST_F(DocumentDisplay, TheDeviceLivesWhileADrawingIsAttached)
{
  ASSERT_NE(canvas(), nullptr);
  EXPECT_EQ(m_document->GetKrDisplayDevice(), nullptr);
  EXPECT_EQ(m_document->GetActiveKrView(), nullptr);
  m_document->Redraw();
  m_document->ShrinkMemory();

  window()->resize(300, 200);
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  m_document->AttachDatabase(drawing.get());
  ASSERT_NE(device(), nullptr);
  EXPECT_EQ(device()->GetContext(), m_document->GetKrDocumentWindow()->GetDisplayContext());
  EXPECT_EQ(m_document->GetActiveKrView(), &canvas()->View());
  const CKrDocumentImpl& constant = *m_document;
  EXPECT_EQ(constant.GetActiveKrView(), &canvas()->View());
  // The window's size, the minimum corner at the bottom.
  EXPECT_EQ(device()->DeviceRectMin(), QPoint(0, 200));
  EXPECT_EQ(device()->DeviceRectMax(), QPoint(300, 0));
  EXPECT_EQ(device()->ShownLayout(), drawing->currentLayoutId());
  m_document->Redraw();
  m_document->ShrinkMemory();

  // Another drawing: a device of its own, for the new drawing.
  OdSmartPtr<FakeDatabase> second = newDrawing();
  m_document->AttachDatabase(second.get());
  ASSERT_NE(device(), nullptr);
  EXPECT_EQ(device()->ShownLayout(), second->currentLayoutId());
  EXPECT_EQ(m_document->GetActiveKrView(), &canvas()->View());

  m_document->DetachDatabase();
  EXPECT_EQ(m_document->GetKrDisplayDevice(), nullptr);
  EXPECT_EQ(m_document->GetActiveKrView(), nullptr);
  m_document->Redraw();

  // Dropped without detaching, the drawing leaves its device until the next
  // attach or the document's end puts it away.
  m_document->AttachDatabase(second.get());
  m_document->DoDetach();
  ASSERT_NE(device(), nullptr);
  m_document->AttachDatabase(drawing.get());
  ASSERT_NE(device(), nullptr);
  EXPECT_EQ(device()->ShownLayout(), drawing->currentLayoutId());

  m_document->OnDestroy();
  EXPECT_EQ(m_document->GetKrDisplayDevice(), nullptr);
}

TEST_F(DocumentDisplay, ANullDrawingMakesNoDevice)
{
  m_document->AttachDatabase(OdSmartPtr<CKrDatabase>());
  EXPECT_EQ(m_document->GetKrDisplayDevice(), nullptr);
}

OdDbObjectId addLayout(CKrDatabase* database, const OdString& name)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  OdDbDictionaryPtr layouts =
      OdDbDictionary::cast(database->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  return layouts->setAt(name, layout.get());
}

TEST_F(DocumentDisplay, TheDeviceFollowsTheLayoutsOfItsOwnDrawing)
{
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  const OdDbObjectId first = addLayout(drawing.get(), L"First");
  const OdDbObjectId second = addLayout(drawing.get(), L"Second");
  // A layout that is not the current one.
  const bool firstIsCurrent = drawing->currentLayoutId() == first;
  const OdDbObjectId sheet = firstIsCurrent ? second : first;
  const OdString sheetName = firstIsCurrent ? L"Second" : L"First";
  OdSmartPtr<FakeDatabase> other = newDrawing();
  const OdDbObjectId otherSheet = addLayout(other.get(), L"Sheet");
  CKrLayoutManagerReactor* layouts = m_document->GetLayoutReactor();
  // Without a device nothing is shown.
  layouts->layoutSwitched(sheetName, sheet);

  m_document->AttachDatabase(drawing.get());
  ASSERT_NE(device(), nullptr);
  layouts->layoutSwitched(sheetName, sheet);
  EXPECT_EQ(device()->ShownLayout(), sheet);
  layouts->layoutSwitched(L"Sheet", otherSheet);
  layouts->layoutToBeDeactivated(L"Sheet", otherSheet);
  EXPECT_EQ(device()->ShownLayout(), sheet) << "another drawing's layouts are not heard";
  layouts->layoutToBeDeactivated(sheetName, sheet);
  EXPECT_TRUE(device()->ShownLayout().isNull());
  // A layout the commands library cannot ready (here: no layout of that
  // name) is not shown.
  layouts->layoutSwitched(L"Nowhere", sheet);
  EXPECT_TRUE(device()->ShownLayout().isNull());
  // An id of the drawing that is no layout shows the current layout.
  ASSERT_FALSE(drawing->currentLayoutId().isNull());
  layouts->layoutSwitched(sheetName, drawing->getLayerZeroId());
  EXPECT_EQ(device()->ShownLayout(), drawing->currentLayoutId());
}

// From OnCreate to OnDestroy, or to its end if it is never destroyed, the
// document hears the kit's layout manager: its device follows the layout its
// drawing switches to.
class LayoutManagerHub : public WritingHub
{
public:
  CKrHostAppServices* GetHostAppServices() override { return &services; }
  OdStaticRxObject<NullHostAppServices> services;
};

TEST(DocumentLayouts, TheDocumentHearsTheLayoutManagerFromItsCreationToItsDestruction)
{
  LayoutManagerHub hub;
  HubScope scope(&hub);
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  const OdDbObjectId model = addLayout(drawing.get(), L"Model");
  const OdDbObjectId sheet = addLayout(drawing.get(), L"Sheet");
  drawing->setCurrentLayout(L"Model");
  const auto shown = [](CKrDocumentImpl* document) {
    auto* device = dynamic_cast<CKrDisplayDeviceImpl*>(document->GetKrDisplayDevice());
    return device ? device->ShownLayout() : OdDbObjectId();
  };

  CKrDocumentImplPtr heard = CKrDocumentImpl::createObject();
  CKrDocumentImplPtr deaf = CKrDocumentImpl::createObject();
  heard->OnCreate();
  heard->AttachDatabase(drawing.get());
  deaf->AttachDatabase(drawing.get());
  ASSERT_EQ(shown(heard.get()), model);
  drawing->setCurrentLayout(L"Sheet");
  EXPECT_EQ(shown(heard.get()), sheet);
  EXPECT_EQ(shown(deaf.get()), model) << "not created, not registered";

  // A document dropped without OnDestroy leaves the layout manager too.
  CKrDocumentImplPtr dropped = CKrDocumentImpl::createObject();
  dropped->OnCreate();
  dropped.release();
  heard->OnDestroy();
  drawing->setCurrentLayout(L"Model");
  EXPECT_EQ(heard->GetKrDisplayDevice(), nullptr);
  deaf->OnDestroy();
  heard.release();
  deaf.release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A sheet renamed in a document's drawing takes its plot settings along,
// and the map is written to the user's configuration folder, unless plot
// settings do not follow renames.
TEST(DocumentLayouts, ARenamedSheetKeepsItsPlotSettingsWhileTheyFollowRenames)
{
  QTemporaryDir home;
  const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  LayoutManagerHub hub;
  HubScope scope(&hub);
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  addLayout(drawing.get(), L"Sheet");
  CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
  document->OnCreate();
  document->AttachDatabase(drawing.get());
  std::map<OdString, OdString>& sheets = CKrPlotSettingsBase_sheet2plotsettings();
  sheets[L"Sheet"] = L"A3 plot";
  sheets[L"Other"] = L"A4 plot";

  OdDbDatabaseObjects::renameLayout(drawing, L"Sheet", L"Plan/1");
  EXPECT_EQ(sheets, (std::map<OdString, OdString>{{L"Plan/1", L"A3 plot"}, {L"Other", L"A4 plot"}}));
  const QString file =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/sheetplotsettings.ini");
  EXPECT_TRUE(file.startsWith(home.path()));
  EXPECT_TRUE(QFileInfo(file).isFile());

  CKrPlotSettingsBase_enableCopyPlotSettings(false);
  OdDbDatabaseObjects::renameLayout(drawing, L"Plan/1", L"Final");
  CKrPlotSettingsBase_enableCopyPlotSettings(true);
  EXPECT_EQ(sheets.count(L"Plan/1"), 1u);
  EXPECT_EQ(sheets.count(L"Final"), 0u);

  sheets.clear();
  document->OnDestroy();
  document.release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  qputenv("XDG_CONFIG_HOME", previousConfig);
}

struct VariableCase
{
  const char* name;
  std::function<void(CKrDatabase*, CKrDocumentImpl*)> change;
  bool regenerates;
  QStringList written;
};

TEST_F(DocumentDisplay, DisplayVariablesUpdateOrRegenerateTheDevice)
{
  // A regeneration makes the canvas's display geometry again; an update only
  // paints again. (The extents follow every entity that changes, so they do
  // not tell the two apart.)
  // The program's own variables of the drawing are told by their accessors;
  // their notice is given here as the accessors give it.
  const VariableCase cases[] = {
      {"LWDISPLAY", [](CKrDatabase* d, CKrDocumentImpl*) { d->setLWDISPLAY(true); }, true, {}},
      {"LTSCALE", [](CKrDatabase* d, CKrDocumentImpl*) { d->setLTSCALE(3.0); }, true,
       {QStringLiteral("Rebuilding model.")}},
      {"LTSCALE without REGENMODE",
       [](CKrDatabase* d, CKrDocumentImpl*) {
         d->setREGENMODE(false);
         d->setLTSCALE(3.0);
       },
       false,
       {QStringLiteral("Rebuild queued.")}},
      {"FILLMODE", [](CKrDatabase* d, CKrDocumentImpl*) { d->setFILLMODE(false); }, false, {}},
      {"LWDISPSCALE", [](CKrDatabase*, CKrDocumentImpl* doc) { doc->OnDisplayVariableChanged(L"LWDISPSCALE"); },
       true, {}},
      {"GRIDMODE", [](CKrDatabase*, CKrDocumentImpl* doc) { doc->OnDisplayVariableChanged(L"GRIDMODE"); }, false,
       {}},
      {"CVPORT", [](CKrDatabase*, CKrDocumentImpl* doc) { doc->OnDisplayVariableChanged(L"CVPORT"); }, false, {}},
      {"names are compared exactly",
       [](CKrDatabase*, CKrDocumentImpl* doc) { doc->OnDisplayVariableChanged(L"lwdisplay"); }, false, {}},
  };
  for (const VariableCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.written.clear();
    OdSmartPtr<FakeDatabase> drawing = newDrawing();
    addLine(drawing.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
    m_document->AttachDatabase(drawing.get());
    // The view asked for makes the display geometry after the attach; asked
    // for again, it makes it again only when a regeneration is due.
    canvas()->View();
    const int before = canvas()->DrawingView().Regenerations();
    addLine(drawing.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(500, 0, 0));
    c.change(drawing.get(), m_document.get());
    EXPECT_NEAR(canvas()->View().WorldExtents().maxPoint().x, 500.0, 1e-9) << "the added line shows either way";
    EXPECT_EQ(canvas()->DrawingView().Regenerations() > before, c.regenerates);
    EXPECT_EQ(m_hub.written, c.written);
    EXPECT_FALSE(m_hub.toDocument);
    m_document->DetachDatabase();
  }
}

// The number of rows of column x that are not the background.
int inkRows(const QImage& image, int x)
{
  int rows = 0;
  for (int y = 0; y < image.height(); ++y)
    rows += image.pixel(x, y) != image.pixel(0, 0);
  return rows;
}

TEST_F(DocumentDisplay, TheDevicesPictureShowsTheDrawing)
{
  window()->resize(400, 300);
  window()->show();
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  // A heavy line across and a solid square below it.
  OdDbLinePtr line = OdDbLine::cast(addLine(drawing.get(), OdGePoint3d(0, 50, 0), OdGePoint3d(100, 50, 0))
                                        .safeOpenObject(OdDb::kForWrite));
  line->setLineWeight(OdDb::kLnWt200);
  line.release();
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setPointAt(0, OdGePoint3d(40, 0, 0));
  solid->setPointAt(1, OdGePoint3d(60, 0, 0));
  solid->setPointAt(2, OdGePoint3d(40, 20, 0));
  solid->setPointAt(3, OdGePoint3d(60, 20, 0));
  OdDbBlockTableRecord::cast(drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(solid);
  m_document->AttachDatabase(drawing.get());
  ASSERT_NE(device(), nullptr);

  QImage thin, heavy;
  ASSERT_TRUE(device()->CaptureImage(thin));
  drawing->setLWDISPLAY(true);
  ASSERT_TRUE(device()->CaptureImage(heavy));
  const int column = thin.width() / 4;
  EXPECT_GT(inkRows(heavy, column), inkRows(thin, column) + 3);
  // The solid is filled: its middle is painted.
  const OdGePoint3d middle = canvas()->View().WorldToDevice(thin.width(), thin.height()) * OdGePoint3d(50, 10, 0);
  EXPECT_NE(thin.pixel(int(middle.x), int(middle.y)), thin.pixel(0, 0));
  m_document->DetachDatabase();
}
} // namespace

namespace
{
// A drawing begun empty keeps the user's view when the canvas changes size
// (a palette docked beside it): the first view's zoom to all is for a
// drawing that shows something when it is first shown.
// The view is handed out without its extents (a pick asks for the view at
// every edit); they are read when asked for, with the changes made since.
TEST_F(DocumentDisplay, TheViewsExtentsAreReadWhenAskedForWithTheChangesSince)
{
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  addLine(drawing.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  m_document->AttachDatabase(drawing.get());
  CKrViewImpl& view = canvas()->View();
  EXPECT_NEAR(view.WorldExtents().maxPoint().x, 10.0, 1e-9);

  const struct
  {
    const char* name;
    std::function<void(OdDbObjectId&)> change;
    double maxX;
  } steps[] = {
      {"a line added", [&](OdDbObjectId& id) { id = addLine(drawing.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(500, 0, 0)); },
       500.0},
      {"the line moved", [](OdDbObjectId& id) {
         OdDbLinePtr line = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite));
         line->setEndPoint(OdGePoint3d(800, 0, 0));
       }, 800.0},
      {"the line erased", [](OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->erase(); }, 10.0},
  };
  OdDbObjectId id;
  for (const auto& step : steps)
  {
    SCOPED_TRACE(step.name);
    CKrViewImpl& asked = canvas()->View(); // as a pick asks, before the change
    step.change(id);
    OdGeBoundBlock3d eye;
    ASSERT_TRUE(asked.viewExtents(eye));
    EXPECT_NEAR(asked.LastWorldExtents().maxPoint().x, step.maxX, 1e-9) << "read by the view's own question";
    EXPECT_NEAR(canvas()->View().WorldExtents().maxPoint().x, step.maxX, 1e-9);
  }
  // A zoom to the extents reads them too.
  addLine(drawing.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1000, 0));
  CKrViewImpl& zoomed = canvas()->View();
  ASSERT_TRUE(zoomed.ZoomExtents(100, 100));
  EXPECT_GE(zoomed.fieldHeight(), 1000.0);
  m_document->DetachDatabase();
}

TEST_F(DocumentDisplay, AResizeKeepsTheViewOfADrawingBegunEmpty)
{
  window()->resize(400, 300);
  window()->show();
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  m_document->AttachDatabase(drawing.get());
  QCoreApplication::processEvents();
  ASSERT_NE(canvas(), nullptr);
  addLine(drawing.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
  CKrViewImpl& view = canvas()->View();
  view.setView(OdGePoint3d(7, 7, 1), OdGePoint3d(7, 7, 0), OdGeVector3d::kYAxis, 40, 30);
  window()->resize(300, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(OdGePoint3d(7, 7, 0), canvas()->View().target());
  EXPECT_DOUBLE_EQ(30.0, canvas()->View().fieldHeight());
  m_document->DetachDatabase();
}
} // namespace

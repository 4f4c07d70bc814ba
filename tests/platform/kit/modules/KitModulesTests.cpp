// The kit's PDF underlay, DGN underlay and raster services modules: what each
// offers while it is loaded.
#include "StagedKitModule.h"

#include <kit/DbBaseHostAppServices.h>
#include <kit/DgnUnderlayModule.h>
#include <kit/EdCommandStack.h>
#include <kit/RxRasterServices.h>

namespace kitmodules
{
const OdString kPdfGroup(L"PdfUnderlay");

// Walks the groups of the global command stack and compares their names exactly.
bool hasGroup(const OdString& group)
{
  for (OdRxDictionaryIteratorPtr it = odedRegCmds()->newGroupIterator(); !it->done(); it->next())
    if (it->getKey() == group)
      return true;
  return false;
}

// Runs its tests against the PDF module; the base fixture gets the module's name and provides
// m_module and unload().
class PdfModule : public StagedKitModule
{
protected:
  PdfModule() : StagedKitModule(L"PdfModuleVI") {}
};

// While the module is loaded, its command can be found by global name within the group and points
// back to the module. Unloading must take the group away again.
TEST_F(PdfModule, FilesTheUnderlayGroupUntilUnloaded)
{
  ASSERT_TRUE(hasGroup(kPdfGroup));
  OdEdCommandPtr command = odedRegCmds()->lookupCmd(OdString(L"PDFUNDERLAY"), OdEdCommandStack::kGlobalNames, kPdfGroup);
  ASSERT_FALSE(command.isNull());
  EXPECT_EQ(command->module(), m_module.get());
  // The command is filed but has no action yet: running it throws eNotImplementedYet. ADD_FAILURE
  // is reached only when nothing is thrown.
  try
  {
    odedRegCmds()->executeCommand(command.get(), nullptr);
    ADD_FAILURE() << "the command ran";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
  // The test gives up its hold on the command before it unloads the module the command came from.
  command.release();
  EXPECT_TRUE(unload());
  EXPECT_FALSE(hasGroup(kPdfGroup));
}

// Kit start removes the group at once; the module then unloads without it.
TEST_F(PdfModule, UnloadsAfterTheHostRemovedTheGroup)
{
  // The group is gone before the module gets to remove it, and the unload must still succeed.
  odedRegCmds()->removeGroup(kPdfGroup);
  EXPECT_TRUE(unload());
  EXPECT_FALSE(hasGroup(kPdfGroup));
}

class DgnUnderlay : public StagedKitModule
{
protected:
  DgnUnderlay() : StagedKitModule(L"TD_DgnUnderlay") {}
};

TEST_F(DgnUnderlay, KeepsTheHostServicesItIsGiven)
{
  OdDgnUnderlayModulePtr dgn = OdDgnUnderlayModule::cast(m_module.get());
  ASSERT_FALSE(dgn.isNull());
  EXPECT_EQ(dgn->baseHostAppServices(), nullptr);
  // The services object is a local, so the module is given null again before the test ends.
  OdStaticRxObject<OdDbBaseHostAppServices> services;
  dgn->setBaseHostAppServices(&services);
  EXPECT_EQ(dgn->baseHostAppServices(), &services);
  dgn->setBaseHostAppServices(nullptr);
  EXPECT_EQ(dgn->baseHostAppServices(), nullptr);
}

// Services set on one load must not reappear on the next, even if the module's code stays in
// memory between the two.
TEST_F(DgnUnderlay, ALoadAfterUnloadStartsWithoutServices)
{
  OdStaticRxObject<OdDbBaseHostAppServices> services;
  // The cast is a temporary, so no extra pointer to the module remains when unload is called.
  OdDgnUnderlayModule::cast(m_module.get())->setBaseHostAppServices(&services);
  ASSERT_TRUE(unload());
  m_module = odrxDynamicLinker()->loadApp(m_name, true);
  OdDgnUnderlayModulePtr dgn = OdDgnUnderlayModule::cast(m_module.get());
  ASSERT_FALSE(dgn.isNull());
  EXPECT_EQ(dgn->baseHostAppServices(), nullptr);
}

// A host image class and a class that is no image.
class HostImage : public OdGiRasterImage
{
  ODRX_DECLARE_MEMBERS(HostImage);

public:
  // Fixed sizes that tell this image apart from the kit's empty one, which is 0 by 0.
  OdUInt32 pixelWidth() const override { return 4; }
  OdUInt32 pixelHeight() const override { return 2; }
  OdUInt32 colorDepth() const override { return 24; }
};
ODRX_CONS_DEFINE_MEMBERS(HostImage, OdGiRasterImage, HostImage)

class NotAnImage : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(NotAnImage);
};
ODRX_CONS_DEFINE_MEMBERS(NotAnImage, OdRxObject, NotAnImage)

class FailingImage : public HostImage
{
  ODRX_DECLARE_MEMBERS(FailingImage);
};
// Creation function registered for FailingImage. The class can be found and is an image, but
// making one throws.
static OdRxObjectPtr failToCreate() { throw OdError(eOutOfMemory); }
ODRX_DEFINE_MEMBERS2(FailingImage, HostImage, failToCreate, L"", L"")

class RasterServices : public StagedKitModule
{
protected:
  RasterServices() : StagedKitModule(L"RxRasterServices") {}
  // The base fixture is set up first. HostImage must be registered before FailingImage, which
  // names it as its parent.
  void SetUp() override
  {
    StagedKitModule::SetUp();
    HostImage::rxInit();
    NotAnImage::rxInit();
    FailingImage::rxInit();
  }
  // Undoes SetUp in reverse, so a derived class goes before its parent and the test's classes go
  // before the module.
  void TearDown() override
  {
    FailingImage::rxUninit();
    NotAnImage::rxUninit();
    HostImage::rxUninit();
    StagedKitModule::TearDown();
  }
  // Casts the module anew on each call, so the fixture keeps no second pointer that could hold the
  // module at unload.
  OdRxRasterServicesPtr services() const { return OdRxRasterServices::cast(m_module.get()); }
};

TEST_F(RasterServices, AnEmptyNameMakesTheKitsEmptyImage)
{
  ASSERT_FALSE(services().isNull());
  // With no class named, the kit's own image is made: no pixels, 32 bits a pixel, and null for the
  // scan lines.
  OdGiRasterImagePtr image = services()->createRasterImage(OdString(), nullptr);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->pixelWidth(), 0u);
  EXPECT_EQ(image->pixelHeight(), 0u);
  EXPECT_EQ(image->colorDepth(), 32u);
  EXPECT_EQ(image->scanLines(), nullptr);
}

TEST_F(RasterServices, AClassNameMakesAnImageOfThatClass)
{
  OdGiRasterImagePtr image = services()->createRasterImage(OdString(L"HostImage"));
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(image->isKindOf(HostImage::desc()));
  EXPECT_EQ(image->pixelWidth(), 4u);
}

TEST_F(RasterServices, NoImageForClassesThatGiveNone)
{
  // The names fail for different reasons: one is not registered, one is no image, one throws while
  // being made, and one is the image base class itself. The caller gets null each time, so the
  // error thrown by FailingImage must not get out of createRasterImage.
  for (const OdChar* name : {L"NoSuchClass", L"NotAnImage", L"FailingImage", L"OdGiRasterImage"})
    EXPECT_TRUE(services()->createRasterImage(OdString(name)).isNull()) << OdString(name).toUtf8();
}

// The kit's empty image outlives the module that made it.
TEST_F(RasterServices, TheEmptyImageOutlivesTheModule)
{
  OdGiRasterImagePtr image = services()->createRasterImage();
  // The image is still held here, and that must not keep the module from unloading. The calls that
  // follow run after the module is gone.
  ASSERT_TRUE(unload());
  EXPECT_EQ(image->colorDepth(), 32u);
  EXPECT_EQ(image->scanLineSize(), 0u);
}

TEST(KitModuleNames, UnknownNamesGiveNullOnASilentLoad)
{
  // With true as the second argument an unknown name gives null; an exception from loadModule
  // would fail the test.
  for (const OdChar* name : {L"NoSuchModule", L"ThreadPool2", L""})
    EXPECT_TRUE(odrxDynamicLinker()->loadModule(OdString(name), true).isNull()) << OdString(name).toUtf8();
}
} // namespace kitmodules

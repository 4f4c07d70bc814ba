// The host's four hooks: installed into the kit, gone after removal, and
// the state of the database hook.
#include <kithooks/KrDDExtensionImpl.h>

#include <gtest/gtest.h>

TEST(KrDDExtension, InstallsTheFourHooksAndRemovesThem)
{
  // Must come first: the checks below compare the host's own pointers with what the kit's getters
  // return, and both are filled by this call.
  CKrDDExtensionImpl::OnDWGDirectInitialized();
  ASSERT_NE(CKrDDExtensionImpl::s_pDbExtension, nullptr);
  ASSERT_NE(CKrDDExtensionImpl::s_pGeExtension, nullptr);
  ASSERT_NE(CKrDDExtensionImpl::s_pDbRootExtension, nullptr);
  ASSERT_NE(CKrDDExtensionImpl::s_pRootExtension, nullptr);
  EXPECT_EQ(GetKrDbExtension(), CKrDDExtensionImpl::s_pDbExtension);
  EXPECT_EQ(odkrGeExtension(), CKrDDExtensionImpl::s_pGeExtension);
  EXPECT_EQ(odkrDbRootExtension(), CKrDDExtensionImpl::s_pDbRootExtension);
  EXPECT_EQ(odkrRootExtension(), CKrDDExtensionImpl::s_pRootExtension);

  // Removal has two halves, both checked: the kit's slots are emptied and the host's pointers are
  // reset.
  CKrDDExtensionImpl::OnDWGDirectUninitialized();
  EXPECT_EQ(GetKrDbExtension(), nullptr);
  EXPECT_EQ(odkrGeExtension(), nullptr);
  EXPECT_EQ(odkrDbRootExtension(), nullptr);
  EXPECT_EQ(odkrRootExtension(), nullptr);
  EXPECT_EQ(CKrDDExtensionImpl::s_pDbExtension, nullptr);
  EXPECT_EQ(CKrDDExtensionImpl::s_pGeExtension, nullptr);
  EXPECT_EQ(CKrDDExtensionImpl::s_pDbRootExtension, nullptr);
  EXPECT_EQ(CKrDDExtensionImpl::s_pRootExtension, nullptr);

  // a second removal only clears the kit's slots
  CKrDbExtensionImpl stray;
  SetKrDbExtension(&stray);
  // The host's pointers are already null here, so the slot has to be cleared without their help.
  // It also leaves the kit with no pointer to the local hook once the test ends.
  CKrDDExtensionImpl::OnDWGDirectUninitialized();
  EXPECT_EQ(GetKrDbExtension(), nullptr);
}

// The starting values are not uniform: image frames and PDF underlays begin enabled, the other
// switches off.
TEST(KrDbExtension, FreshHookState)
{
  CKrDbExtensionImpl hook;
  EXPECT_TRUE(hook.IsDrawImageFrameEnabled());
  EXPECT_FALSE(hook.IsDrawAttDefsEnabled());
  EXPECT_FALSE(hook.GetUseWorldCoordinatesForZoom());
  EXPECT_FALSE(hook.IsInsideXrefReload());
  EXPECT_FALSE(hook.SuppressWriteFileEvents());
  EXPECT_TRUE(hook.ActualWriteFileName().isEmpty());
  EXPECT_EQ(hook.Ole2FrameCount(), 0);
  EXPECT_TRUE(hook.IsPDFUnderlayEnabled());
}

TEST(KrDbExtension, KeepsItsSettings)
{
  CKrDbExtensionImpl hook;
  // Settings go in through the base class and are read back from the derived object, so the test
  // also covers the virtual calls.
  CKrDbExtension& kitView = hook;
  kitView.EnableDrawAttDefs(true);
  kitView.SetUseWorldCoordinatesForZoom(true);
  kitView.SetIsInsideXrefReload(true);
  // This method and ActualWriteFileName() return references, so assigning to the call's result
  // changes the hook itself.
  kitView.SuppressWriteFileEvents() = true;
  kitView.ActualWriteFileName() = L"/tmp/out.dxf";
  EXPECT_TRUE(hook.IsDrawAttDefsEnabled());
  EXPECT_TRUE(hook.GetUseWorldCoordinatesForZoom());
  EXPECT_TRUE(hook.IsInsideXrefReload());
  EXPECT_TRUE(hook.SuppressWriteFileEvents());
  EXPECT_EQ(hook.ActualWriteFileName(), OdString(L"/tmp/out.dxf"));
  // Switching back off shows that the settings do not stick once turned on.
  kitView.EnableDrawAttDefs(false);
  kitView.SuppressWriteFileEvents() = false;
  EXPECT_FALSE(hook.IsDrawAttDefsEnabled());
  EXPECT_FALSE(hook.SuppressWriteFileEvents());
}

TEST(KrDbExtension, CountsEmbeddedObjectFrames)
{
  CKrDbExtensionImpl hook;
  // Counted before the reset on purpose: if InitOle2FrameCount() did not clear it, the total below
  // would be 4 instead of 3.
  hook.OnOle2FrameCreate();
  hook.InitOle2FrameCount();
  for (int i = 0; i < 3; ++i)
    hook.OnOle2FrameCreate();
  EXPECT_EQ(hook.Ole2FrameCount(), 3);
  hook.InitOle2FrameCount();
  EXPECT_EQ(hook.Ole2FrameCount(), 0);
}

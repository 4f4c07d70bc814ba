// The host's hook slots: install, look-up and removal, and the defaults of
// the database hook.
#include <kit/KrExtensions.h>

#include <gtest/gtest.h>

namespace
{
// Supplies just the two accessors that hand out references to stored values; the rest is
// inherited, which lets the tests see the base class's defaults.
class PlainDbExtension : public CKrDbExtension
{
public:
  bool& SuppressWriteFileEvents() override { return m_suppress; }
  OdString& ActualWriteFileName() override { return m_name; }

private:
  bool m_suppress = false;
  OdString m_name;
};
}

TEST(KitHooks, EachSetterInstallsAndNullRemoves)
{
  PlainDbExtension db;
  CKrGeExtension ge;
  CKrDbRootExtension dbRoot;
  CKrRootExtension root;
  // The slots are global to the process, so this also relies on earlier tests having taken their
  // hooks out.
  EXPECT_EQ(GetKrDbExtension(), nullptr);
  EXPECT_EQ(odkrGeExtension(), nullptr);
  EXPECT_EQ(odkrDbRootExtension(), nullptr);
  EXPECT_EQ(odkrRootExtension(), nullptr);

  SetKrDbExtension(&db);
  SetKrGeExtension(&ge);
  SetKrDbRootExtension(&dbRoot);
  SetKrRootExtension(&root);
  EXPECT_EQ(GetKrDbExtension(), &db);
  EXPECT_EQ(odkrGeExtension(), &ge);
  EXPECT_EQ(odkrDbRootExtension(), &dbRoot);
  EXPECT_EQ(odkrRootExtension(), &root);

  // The hooks are locals, and the slots would keep pointing at them after the test if they were
  // not emptied.
  SetKrDbExtension(nullptr);
  SetKrGeExtension(nullptr);
  SetKrDbRootExtension(nullptr);
  SetKrRootExtension(nullptr);
  EXPECT_EQ(GetKrDbExtension(), nullptr);
  EXPECT_EQ(odkrGeExtension(), nullptr);
  EXPECT_EQ(odkrDbRootExtension(), nullptr);
  EXPECT_EQ(odkrRootExtension(), nullptr);
}

// The image frame flag is stored by the base class and follows its setter. The other setters tried
// here take a value and drop it, so a hook that needs those settings must override both setter and
// getter.
TEST(KitHooks, DatabaseHookDefaultsKeepOnlyTheImageFrame)
{
  PlainDbExtension db;
  EXPECT_FALSE(db.IsDrawImageFrameEnabled());
  db.EnableDrawImageFrame(true);
  EXPECT_TRUE(db.IsDrawImageFrameEnabled());
  db.EnableDrawImageFrame(false);
  EXPECT_FALSE(db.IsDrawImageFrameEnabled());

  // the other settings are the host's to keep
  db.EnableDrawAttDefs(true);
  db.SetUseWorldCoordinatesForZoom(true);
  db.SetIsInsideXrefReload(true);
  db.OnOle2FrameCreate();
  EXPECT_FALSE(db.IsDrawAttDefsEnabled());
  EXPECT_FALSE(db.GetUseWorldCoordinatesForZoom());
  EXPECT_FALSE(db.IsInsideXrefReload());
  // The base class doesn't count frames either: one was just announced.
  EXPECT_EQ(db.Ole2FrameCount(), 0);
  EXPECT_FALSE(db.IsPDFUnderlayEnabled());
}

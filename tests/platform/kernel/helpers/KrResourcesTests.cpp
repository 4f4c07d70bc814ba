/*
 * Checks the registered resources pointer, the product values that a resources object supplies,
 * and two helpers that tidy application names. A resources object starts from built-in values, and
 * a product.ini in the folder given to its constructor replaces just the keys it lists. The tests
 * therefore compare an object with such a file against one without. Registration stores the
 * caller's pointer and takes no ownership, so a registered object has to be unregistered before it
 * goes away.
 */
#include <kernel/KrResources.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(KrResourcesRegistration, SetAndClear)
{
  // The pointer is shared by the whole process, so this holds only if earlier tests have cleared
  // what they registered.
  ASSERT_EQ(GetKrResources(), nullptr);
  CKrResourcesImpl resources(L".");
  SetKrResources(&resources);
  EXPECT_EQ(GetKrResources(), &resources);
  // The registered object is a local variable; leaving its address behind would give later callers
  // a dangling pointer.
  SetKrResources(nullptr);
  EXPECT_EQ(GetKrResources(), nullptr);
}

TEST(KrResourcesValues, BuiltInValuesHaveTheFormsCallersNeed)
{
  // This folder is not expected to exist, so no product file can override anything and the getters
  // show the built-in values.
  CKrResourcesImpl r(L"/nonexistent/resources");
  EXPECT_EQ(r.GetResourceFolder(), CKrString(L"/nonexistent/resources"));
  for (const CKrString& name : {r.GetProductName(), r.GetCompanyName(), r.GetOrganizationName(),
                                r.GetOrganizationDomain(), r.GetProductFolderName(), r.GetMainUIFileName(),
                                r.GetProgramDataName(), r.GetProgramDataVendorName()})
    EXPECT_FALSE(name.isEmpty());
  // Folder names must be valid single folder names.
  EXPECT_EQ(r.GetProductFolderName().find(L'/'), -1);
  // The extension includes its dot and needs at least one character after it: a lone "." would
  // pass this check but fail the next.
  EXPECT_EQ(r.GetOwnFormatExtension().getAt(0), L'.');
  EXPECT_GT(r.GetOwnFormatExtension().getLength(), 1);

  // "release;major.minor.build", ordered by version.
  std::vector<CKrString> entries = r.GetReleaseEntries();
  ASSERT_FALSE(entries.empty());
  // Below any version number, so the first entry passes the ordering check whatever its version
  // is.
  long previous = -1;
  for (const CKrString& entry : entries)
  {
    std::vector<CKrString> parts = entry.SplitW(L';');
    ASSERT_EQ(parts.size(), 2u) << entry.ansi_str();
    std::vector<CKrString> numbers = parts[1].SplitW(L'.');
    ASSERT_EQ(numbers.size(), 3u) << entry.ansi_str();
    long value = 0;
    for (const CKrString& n : numbers)
    {
      bool ok = false;
      // Packs the three numbers in base 1000: 14.1.0 goes 14, 14001, 14001000. The order is right
      // as long as minor and build stay below 1000.
      value = value * 1000 + n.toQString().toLong(&ok);
      EXPECT_TRUE(ok) << entry.ansi_str();
    }
    // Strictly greater, so a repeated version fails just like one out of order.
    EXPECT_GT(value, previous) << entry.ansi_str();
    previous = value;
  }
}

TEST(KrResourcesValues, LifeCycleAndActiveXMode)
{
  CKrResourcesImpl r(L".");
  EXPECT_FALSE(r.IsStarted());
  r.Start();
  EXPECT_TRUE(r.IsStarted());
  EXPECT_TRUE(r.PostPDFInitialize());
  r.Stop();
  EXPECT_FALSE(r.IsStarted());
  EXPECT_FALSE(r.IsActiveXMode());
  // Set while the object is stopped, so the mode does not depend on Start.
  r.SetActiveXMode(true);
  EXPECT_TRUE(r.IsActiveXMode());
}

TEST(KrResourcesValues, ProductFileInTheResourceFolderOverrides)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile ini(dir.filePath("product.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("ProductName=Test Product\n"
            "OwnFormatEnabled=false\n"
            "DGNSupported=true\n"
            "ExtraModuleFileName=Extra.tx\n"
            "SharedDataFolder=/srv/shared\n"
            "ReleaseEntries=\"A;1.0.0\", \"B;2.0.0\"\n");
  // Closing writes out the buffered text; the object created below could otherwise find an
  // incomplete file.
  ini.close();

  // The baseline for keys that the file leaves out. Its folder is the working directory, so a
  // product.ini there would change it.
  CKrResourcesImpl defaults(L".");
  CKrResourcesImpl r(CKrString(dir.path()));
  EXPECT_EQ(r.GetProductName(), CKrString(L"Test Product"));
  EXPECT_FALSE(r.IsOwnFormatEnabled());
  EXPECT_TRUE(r.IsDGNSupported());
  EXPECT_EQ(r.GetExtraModuleFileName(), CKrString(L"Extra.tx"));
  EXPECT_EQ(r.GetSharedDataFolder(), CKrString(L"/srv/shared"));
  EXPECT_TRUE(defaults.GetSharedDataFolder().isEmpty());
  // The quoted, comma-separated items become two entries, with the quotes gone and the semicolon
  // inside each kept.
  EXPECT_EQ(r.GetReleaseEntries(), (std::vector<CKrString>{L"A;1.0.0", L"B;2.0.0"}));
  // Keys that are not in the file keep their built-in values.
  EXPECT_EQ(r.GetCompanyName(), defaults.GetCompanyName());
  EXPECT_EQ(r.IsOMAPIEnabled(), defaults.IsOMAPIEnabled());
}

TEST(KrUtilsResourcesTest, ApplicationNameConversions)
{
  struct Case
  {
    const wchar_t* in;
    const wchar_t* simplified;
    const wchar_t* domain;
  };
  const Case cases[] = {
      {L"ombrel.org", L"ombrel.org", L"ombrel.org"},
      {L"  Ombrel \t Project\n", L"Ombrel Project", L"ombrel \t project"},
      {L"https://www.Ombrel.org/path/", L"https://www.Ombrel.org/path/", L"ombrel.org"},
      {L"http://ombrel.org", L"http://ombrel.org", L"ombrel.org"},
      {L"", L"", L""},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(CKrUtilsResources::resourceStringSimplified(c.in).str(), c.simplified);
    EXPECT_EQ(CKrUtilsResources::resourceStringUrl4PList(c.in).str(), c.domain);
  }
}

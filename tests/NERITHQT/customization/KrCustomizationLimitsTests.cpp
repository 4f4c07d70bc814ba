// Hostile customisation files, each made here by a small generator: entity
// bombs, elements nested beyond any menu, menu sources nested beyond the
// stack, CUI references chained without end and archives that inflate
// without end. Each is refused with its reason and set aside at the start;
// deep imports that are taken write files in proportion to their depth.
#include "CustomizationFixture.h"

#include "customization/KrMNUFileParser.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIXmlFile.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
void writeFile(const QString& path, const QByteArray& data)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(data);
}

using Entries = std::vector<std::pair<QString, QByteArray>>;

void writeZip(const QString& path, const Entries& entries)
{
  QuaZip zip(path);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate)) << path.toStdString();
  for (const auto& entry : entries)
  {
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)));
    file.write(entry.second);
    file.close();
  }
  zip.close();
  ASSERT_EQ(UNZ_OK, zip.getZipError());
}

QByteArray cuiFile(const QByteArray& body)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CustomizationFile>\n" + body + "</CustomizationFile>\n";
}

// One entity of a kilobyte used the given number of times.
QByteArray entityBomb(int uses)
{
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE CustomizationFile [<!ENTITY a \"" + QByteArray(1024, 'a') +
         "\">]>\n<CustomizationFile><MenuGroup Name=\"Bomb\"><Name>" + QByteArray("&a;").repeated(uses) +
         "</Name></MenuGroup></CustomizationFile>\n";
}

QByteArray nestedElements(const QByteArray& root, int depth)
{
  return "<?xml version=\"1.0\"?>\n<" + root + ">" + QByteArray("<n>").repeated(depth) +
         QByteArray("</n>").repeated(depth) + "</" + root + ">\n";
}

// A main menu with sub-menus nested to the depth, in the sectioned dialect.
QByteArray deepSectionedMenu(int depth)
{
  QByteArray text = "***MENUGROUP=DEEP\n***POP1\n**DEEPMENU\n[&Deep]\n";
  for (int level = 1; level <= depth; ++level)
    text += "[->Level " + QByteArray::number(level) + "]\n";
  text += "ID_LINE [" + QByteArray("<-").repeated(depth) + "Line]^C^C_line\n";
  return text;
}

// The same in the resource-script dialect.
QByteArray deepScriptMenu(int depth)
{
  QByteArray text = "MENU\n";
  for (int level = 1; level <= depth; ++level)
    text += "POPUP = \"Level " + QByteArray::number(level) + "\"\nBEGIN\n";
  text += "MENUITEM = (F) \"Line\" {Draws} [ID_LINE]^C^C_line\n" + QByteArray("END\n").repeated(depth);
  return text;
}

// A main menu whose sub-menu references the next, the depth down.
QByteArray chainedReferences(int depth)
{
  QByteArray menus = "<PopMenu UID=\"PM_MAIN\"><Alias>POP1</Alias><Name>Chain</Name>"
                     "<PopMenuRef UID=\"PR_0\" pUID=\"PM_1\"/></PopMenu>\n";
  for (int level = 1; level <= depth; ++level)
  {
    const QByteArray n = QByteArray::number(level);
    menus += "<PopMenu UID=\"PM_" + n + "\"><Name>Level " + n + "</Name>";
    if (level < depth)
      menus += "<PopMenuRef UID=\"PR_" + n + "\" pUID=\"PM_" + QByteArray::number(level + 1) + "\"/>";
    menus += "</PopMenu>\n";
  }
  return cuiFile("<MenuGroup Name=\"Chain\"><MenuRoot><PopMenuRoot>\n" + menus +
                 "</PopMenuRoot></MenuRoot></MenuGroup>\n");
}

// The depth of the deepest sub-menu below the item.
int menuDepth(CKrUIMenuItemImpl* item)
{
  int depth = 0;
  while (item && item->GetChildrenImpl()->GetCount() > 0)
  {
    item = item->GetChildrenImpl()->GetItemImpl(0);
    if (item->GetChildrenImpl()->GetCount() > 0)
      ++depth;
  }
  return depth;
}

class CustomizationLimitsTest : public CustomizationFixture
{
protected:
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    makeMainWindow();
    // A root for the imports, on a main file of its own.
    writeFile(userFolder + "/main.xml", "<?xml version=\"1.0\"?>\n<ui><group name=\"BASE\" "
                                        "id=\"{33333333-0000-4000-8000-000000000000}\"/></ui>\n");
    useMainFile(userFolder + "/main.xml");
    load();
  }

  // The file written into the user's folder, imported into a group of its own.
  std::unique_ptr<CKrUIGroupImpl> import(const QString& name, const QByteArray& data)
  {
    const QString path = userFolder + "/" + name;
    writeFile(path, data);
    auto group = std::make_unique<CKrUIGroupImpl>(CKrString(), CKrString(path));
    loaded = group->Load(CKrString(path));
    return group;
  }

  QString derived(const QString& name) const { return userFolder + "/" + QFileInfo(name).completeBaseName() + ".xml"; }

  bool loaded = false;
};
} // namespace

// Every hostile file is refused with its reason, without a file written
// beside it; none of them takes the process down.
TEST_F(CustomizationLimitsTest, HostileFilesAreRefusedWithTheirReason)
{
  struct Case
  {
    const char* name;
    const char* file;
    std::function<QByteArray()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"an entity used 20,000 times", "bomb.cui", [] { return entityBomb(20000); }, "document type"},
      {"an entity in a group file", "bomb.xml", [] { return entityBomb(3); }, "document type"},
      {"100,000 nested elements in a CUI file", "nested.cui", [] { return nestedElements("CustomizationFile", 100000); },
       "nested deeper"},
      {"100,000 nested elements in a group file", "nested.xml", [] { return nestedElements("ui", 100000); },
       "nested deeper"},
      {"30,000 nested sub-menus", "deep.mnu", [] { return deepSectionedMenu(30000); }, "sub-menus nested deeper"},
      {"30,000 nested pop-ups", "deep.mns", [] { return deepScriptMenu(30000); }, "sub-menus nested deeper"},
      {"20,000 chained references", "chain.cui", [] { return chainedReferences(20000); }, "chain deeper"},
      {"no menu at all", "empty.mnu", [] { return QByteArray("just some words\n"); }, "no menu"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto group = import(c.file, c.make());
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(group->GetLoadError().contains(c.reason)) << group->GetLoadError().toStdString();
    EXPECT_TRUE(group->IsSaveBlocked());
    if (!QString(c.file).endsWith(".xml"))
    {
      EXPECT_FALSE(QFile::exists(derived(c.file))) << "nothing is written for a refused import";
    }
    EXPECT_EQ(0, CKrMNUFileParser::MenuStartCount());
  }
}

// The depth bound holds however the nesting is dressed: markup inside
// comments, character data, instructions and quoted values is not counted,
// and a text in another encoding is read as that encoding.
TEST(CustomizationXmlLimits, ElementsAreCountedAsTheReaderSeesThem)
{
  struct Case
  {
    const char* name;
    QByteArray open;
    QByteArray close;
    const char* encoding;
  };
  const Case cases[] = {
      {"plain", "<n>", "</n>", nullptr},
      {"a quoted value ending as an empty tag", "<n a=\"/>\" b='>'>", "</n >", nullptr},
      {"an end tag in a comment", "<n><!-- </n> -->", "</n>", nullptr},
      {"an end tag in character data", "<n><![CDATA[</n>]]>", "</n>", nullptr},
      {"an end tag in an instruction", "<n><?pi </n>?>", "</n>", nullptr},
      {"empty elements between", "<n><e/><e a='1'/>", "</n>", nullptr},
      {"declared UTF-8", "<n>", "</n>", "UTF-8"},
      {"declared Latin-1", "<n>", "</n>", "ISO-8859-1"},
      {"UTF-16", "<n>", "</n>", "UTF-16"},
      // Where "<" is not the byte: only a reader of the encoding sees the tags.
      {"UTF-7", "+ADw-n+AD4-", "+ADw-/n+AD4-", "UTF-7"},
  };
  for (const Case& c : cases)
    for (int depth : {kKrMaxXmlDepth, kKrMaxXmlDepth + 1})
    {
      SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth));
      QByteArray text = c.encoding ? "<?xml version=\"1.0\" encoding=\"" + QByteArray(c.encoding) + "\"?>\n" : "";
      text += c.open.repeated(depth) + c.close.repeated(depth) + "\n";
      if (c.encoding && QByteArray(c.encoding) == "UTF-16")
      {
        const QString wide = QString::fromUtf8(text);
        text = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
      }
      QDomDocument document;
      CKrXmlParseError error;
      const bool read = KrParseXml(text, document, &error);
      EXPECT_EQ(depth <= kKrMaxXmlDepth, read) << error.message.toStdString();
      if (!read)
        EXPECT_TRUE(error.message.contains("nested deeper")) << error.message.toStdString();
    }
  QDomDocument document;
  CKrXmlParseError error;
  EXPECT_FALSE(KrParseXml("<?xml version=\"1.0\"?>\n<!DOCTYPE n>\n<n/>\n", document, &error));
  EXPECT_TRUE(error.message.contains("document type")) << error.message.toStdString();
}

// Menus as deep as an import takes are read in full, and just beyond are refused.
TEST_F(CustomizationLimitsTest, TheDepthBoundHoldsForEveryImport)
{
  struct Case
  {
    const char* file;
    std::function<QByteArray(int)> make;
  };
  const Case cases[] = {{"edge.mnu", deepSectionedMenu}, {"edge.mns", deepScriptMenu}, {"edge.cui", chainedReferences}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    QFile::remove(derived(c.file));
    const auto taken = import(c.file, c.make(kKrMaxMenuDepth));
    ASSERT_TRUE(loaded) << taken->GetLoadError().toStdString();
    ASSERT_EQ(1u, taken->GetMenusImpl()->GetCount());
    EXPECT_GE(menuDepth(taken->GetMenusImpl()->GetItemImpl(0)), kKrMaxMenuDepth - 1);
    // The file written beside it reads back whole.
    CKrUIGroupImpl back;
    EXPECT_TRUE(back.Load(CKrString(derived(c.file)))) << back.GetLoadError().toStdString();
    EXPECT_EQ(menuDepth(taken->GetMenusImpl()->GetItemImpl(0)), menuDepth(back.GetMenusImpl()->GetItemImpl(0)));

    QFile::remove(derived(c.file));
    const auto refused = import(c.file, c.make(kKrMaxMenuDepth + 2));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(QFile::exists(derived(c.file)));
  }
}

// The XML written for a deep import grows by the same bytes for every
// further level: the indentation stops growing.
TEST_F(CustomizationLimitsTest, DeepImportsWriteFilesInProportionToTheirDepth)
{
  struct Case
  {
    const char* file;
    std::function<QByteArray(int)> make;
  };
  const Case cases[] = {{"steps.mnu", deepSectionedMenu}, {"steps.cui", chainedReferences}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    std::vector<qint64> sizes;
    for (int depth : {40, 80, 120})
    {
      QFile::remove(derived(c.file));
      const auto group = import(c.file, c.make(depth));
      ASSERT_TRUE(loaded) << group->GetLoadError().toStdString();
      sizes.push_back(QFileInfo(derived(c.file)).size());
    }
    const qint64 first = sizes[1] - sizes[0];
    const qint64 second = sizes[2] - sizes[1];
    // Level numbers grow from two digits to three: a few bytes a level.
    EXPECT_NEAR(double(second) / 40, double(first) / 40, 8.0) << first << " then " << second << " bytes";
    EXPECT_LT(second / 40, 600) << "bytes a level";
  }
}

// Sub-menu references: each pool menu serves the first reference, a
// reference back stays empty, and what nothing references is dropped.
TEST_F(CustomizationLimitsTest, ReferencesAreServedOnceInFileOrder)
{
  const QByteArray cui = cuiFile(R"(<MenuGroup Name="Refs"><MenuRoot><PopMenuRoot>
<PopMenu UID="PM_A"><Alias>POP1</Alias><Name>A</Name>
  <PopMenuRef UID="R1" pUID="PM_B"/><PopMenuRef UID="R2" pUID="PM_B"/><PopMenuRef UID="R3" pUID="PM_C"/></PopMenu>
<PopMenu UID="PM_B"><Name>B</Name><PopMenuRef UID="R4" pUID="PM_B"/><PopMenuRef UID="R5" pUID="PM_D"/></PopMenu>
<PopMenu UID="PM_C"><Name>C first</Name></PopMenu>
<PopMenu UID="PM_C"><Name>C second</Name></PopMenu>
<PopMenu UID="PM_D"><Name>D</Name></PopMenu>
<PopMenu UID="PM_UNUSED"><Name>Unused</Name></PopMenu>
</PopMenuRoot></MenuRoot></MenuGroup>
)");
  const auto group = import("refs.cui", cui);
  ASSERT_TRUE(loaded) << group->GetLoadError().toStdString();
  ASSERT_EQ(1u, group->GetMenusImpl()->GetCount());
  CKrUIMenuItemCollectionImpl* a = group->GetMenusImpl()->GetItemImpl(0)->GetChildrenImpl();
  ASSERT_EQ(3u, a->GetCount());
  EXPECT_EQ(QString("B"), a->GetItemImpl(0)->GetName().toQString());
  EXPECT_EQ(QString(), a->GetItemImpl(1)->GetName().toQString()) << "B serves its first reference only";
  EXPECT_EQ(QString("C first"), a->GetItemImpl(2)->GetName().toQString());
  CKrUIMenuItemCollectionImpl* b = a->GetItemImpl(0)->GetChildrenImpl();
  ASSERT_EQ(2u, b->GetCount());
  EXPECT_EQ(0u, b->GetItemImpl(0)->GetChildrenImpl()->GetCount()) << "the reference back to B stays empty";
  EXPECT_EQ(QString(), b->GetItemImpl(0)->GetName().toQString());
  EXPECT_EQ(QString("D"), b->GetItemImpl(1)->GetName().toQString());
  EXPECT_EQ(a->GetItemImpl(0), b->GetItemImpl(1)->GetParent()) << "a moved menu belongs to its new parent";
}

// An archive whose customisation files would inflate beyond the bound is
// refused from its directory; entries of other kinds are never inflated,
// so a damaged one does not stop the import.
TEST_F(CustomizationLimitsTest, ArchivesAreBoundedInAll)
{
  const QByteArray small = cuiFile("<MenuGroup Name=\"Small\"><MacroGroup><MenuMacro UID=\"MM_A\"><Macro><Name>A</Name>"
                                   "<Command>A</Command></Macro></MenuMacro></MacroGroup></MenuGroup>\n");
  // Spaces compress to almost nothing: the archive stays small on disc.
  const QByteArray padding(20 * 1024 * 1024, ' ');
  const QString big = userFolder + "/big.cuix";
  Entries entries;
  for (int i = 0; i < 4; ++i)
    entries.emplace_back(QStringLiteral("part%1.cui").arg(i), small + padding);
  writeZip(big, entries);
  ASSERT_LT(QFileInfo(big).size(), 2 * 1024 * 1024);
  auto group = std::make_unique<CKrUIGroupImpl>(CKrString(), CKrString(big));
  EXPECT_FALSE(group->Load(CKrString(big)));
  EXPECT_TRUE(group->GetLoadError().contains("more than 64 MB")) << group->GetLoadError().toStdString();
  EXPECT_EQ(0u, group->GetUIItemDefinitionsImpl()->GetCount()) << "nothing was inflated";

  // A stored entry of another kind, its data damaged after the archive was written.
  const QString mixed = userFolder + "/mixed.cuix";
  {
    QuaZip zip(mixed);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    QuaZipFile notes(&zip);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly, QuaZipNewInfo("notes.bin"), nullptr, 0, 0, 0));
    notes.write("MARKER-" + QByteArray(4096, 'x'));
    notes.close();
    QuaZipFile part(&zip);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly, QuaZipNewInfo("small.cui")));
    part.write(small);
    part.close();
    zip.close();
  }
  QFile file(mixed);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  const int marker = bytes.indexOf("MARKER-");
  ASSERT_GE(marker, 0);
  bytes[marker] = 'm';
  file.seek(0);
  file.write(bytes);
  file.close();
  group = std::make_unique<CKrUIGroupImpl>(CKrString(), CKrString(mixed));
  EXPECT_TRUE(group->Load(CKrString(mixed))) << group->GetLoadError().toStdString();
  EXPECT_NE(nullptr, group->GetUIItemDefinitionsImpl()->FindItemImpl(L"MM_A"));
}

// At the start a main file that is an import and cannot be read leaves the
// profile, and a partial file that cannot be read leaves the list; each is
// told in a box that names it, and the files themselves stay as they are.
TEST_F(CustomizationLimitsTest, UnreadableFilesAreSetAsideAtTheStart)
{
  CKrSystemFilesImpl* files = profile->GetSystemFilesImpl();
  const QString hostile = userFolder + "/deep.mnu";
  const QByteArray source = deepSectionedMenu(30000);
  writeFile(hostile, source);
  CKrMessageBox::clearTestState();
  useMainFile(hostile);
  load();
  EXPECT_NE(hostile, files->GetMenuFile().toQString()) << "the import left the profile";
  ASSERT_FALSE(CKrMessageBox::shownBoxes().empty());
  EXPECT_TRUE(CKrMessageBox::shownBoxes().front().text.contains(hostile));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().front().text.contains("sub-menus nested deeper"));
  QFile kept(hostile);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(source, kept.readAll());

  // A partial file: the base group of a readable main file lists two; the unreadable one leaves.
  const QString main = userFolder + "/listing.xml";
  writeFile(main, "<?xml version=\"1.0\"?>\n<ui><partial_file_list><partial_file file_name=\"" +
                      (userFolder + "/bomb.cui").toUtf8() + "\"/><partial_file file_name=\"" +
                      (userFolder + "/fine.cui").toUtf8() +
                      "\"/></partial_file_list><group name=\"LISTING\" id=\"{44444444-0000-4000-8000-000000000000}\"/>"
                      "</ui>\n");
  writeFile(userFolder + "/bomb.cui", entityBomb(20000));
  writeFile(userFolder + "/fine.cui", cuiFile("<MenuGroup Name=\"Fine\"/>\n"));
  CKrMessageBox::clearTestState();
  useMainFile(main);
  load();
  ASSERT_NE(nullptr, root->GetGroupImpl(L"LISTING"));
  const OdArray<CKrString>& partials = root->GetGroupImpl(L"LISTING")->GetPartialFiles();
  QStringList listed;
  for (const CKrString& partial : partials)
    listed << QFileInfo(partial.toQString()).fileName();
  EXPECT_FALSE(listed.contains("bomb.cui")) << listed.join(' ').toStdString();
  EXPECT_TRUE(listed.contains("fine.cui")) << listed.join(' ').toStdString();
  EXPECT_NE(nullptr, root->GetGroupImpl(L"Fine"));
  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  EXPECT_TRUE(CKrMessageBox::shownBoxes().front().text.contains("bomb.cui"));
  EXPECT_TRUE(CKrMessageBox::shownBoxes().front().text.contains("document type"));
}

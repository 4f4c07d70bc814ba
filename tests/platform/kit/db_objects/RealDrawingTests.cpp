// The objects of real drawings: read into the classes and written back, they
// give the same groups (numbers compared as numbers).
#include "ObjectsTestSupport.h"
#include "support/SampleDrawings.h"

#include <kit/DbDictionaryVar.h>
#include <kit/DbGroup.h>
#include <kit/DbLayout.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbTableStyle.h>

#include <functional>
#include <iostream>
#include <map>

namespace
{
// Files each known object of the sample drawings twice, once from the raw groups into a new kit
// object and once from that object into a second memory filer, and compares the two group lists.
// Both are cut to begin at the first subclass, so a group that dxfIn drops or dxfOut adds after
// that point shows as a difference. Reading a file stops at its first difference, and the counts
// by type at the end guard against a run that compared nothing.
TEST(DbObjectsOfRealDrawings, ComeBackWithTheSameGroups)
{
  const std::map<std::string, std::function<OdDbObjectPtr()>> classes = {
    {"DICTIONARY", [] { return OdDbObjectPtr(OdDbDictionary::createObject()); }},
    {"ACDBDICTIONARYWDFLT", [] { return OdDbObjectPtr(OdDbDictionaryWithDefault::createObject()); }},
    {"XRECORD", [] { return OdDbObjectPtr(OdDbXrecord::createObject()); }},
    {"DICTIONARYVAR", [] { return OdDbObjectPtr(OdDbDictionaryVar::createObject()); }},
    {"GROUP", [] { return OdDbObjectPtr(OdDbGroup::createObject()); }},
    {"LAYOUT", [] { return OdDbObjectPtr(OdDbLayout::createObject()); }},
    {"PLOTSETTINGS", [] { return OdDbObjectPtr(OdDbPlotSettings::createObject()); }},
    {"MLINESTYLE", [] { return OdDbObjectPtr(OdDbMlineStyle::createObject()); }},
    {"TABLESTYLE", [] { return OdDbObjectPtr(OdDbTableStyle::createObject()); }},
  };
  const std::vector<std::string> files = sampleFiles();
  if (files.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  std::map<std::string, int> checked;
  for (const std::string& path : files)
  {
    const Groups all = readGroups(path);
    const OdDb::DwgVersion version = versionOf(all);
    if (all.empty() || version == OdDb::kDHL_Unknown)
      continue; // binary, damaged or release 12: not for this test
    // A new database for each drawing, since objects are added below under the handles they have
    // in their file, and two files may use the same handle.
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    for (const EntityGroups& item : itemsOf(all, {"OBJECTS"}))
    {
      // Types without a factory in the map are passed over: they neither fail nor count.
      auto cls = classes.find(item.type);
      if (cls == classes.end())
        continue;
      const Groups& source = item.groups;
      const std::string where = path + " " + item.type + " at group " + std::to_string(item.at);

      OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      feed(source, in, db);
      in->rewind();
      OdDbObjectPtr object = cls->second();
      OdDbHandle handle;
      for (const Group& g : source)
        if (g.code == 5)
          handle = OdDbHandle(trim(g.value).c_str());
      db->addOdDbObject(object, OdDbObjectId(), handle);
      ASSERT_EQ(eOk, object->dxfIn(in)) << where;
      OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      // The object is asked for the groups of the release the source was written for, not for
      // those of the filer's default.
      out->setDwgVersion(version);
      object->dxfOut(out);
      object.release();

      // The groups of the base object (handle, reactors, owner) are compared
      // by the database's own tests; these start at the first subclass.
      const std::string difference = firstDifference(fromSubclass(normal(source)), fromSubclass(drain(out)));
      if (!difference.empty())
      {
        ADD_FAILURE() << where << ": " << difference;
        break; // one report per file
      }
      ++checked[item.type];
    }
  }
  for (const auto& c : checked)
    std::cout << c.first << ": " << c.second << " objects\n";
  // A type that was never compared gets the count 0 from operator[], so the check fails as it
  // should. The other types may be absent from the samples.
  EXPECT_GT(checked["DICTIONARY"], 0);
  EXPECT_GT(checked["LAYOUT"], 0);
}
}

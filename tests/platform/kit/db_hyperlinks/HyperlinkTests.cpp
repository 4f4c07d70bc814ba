// Entity hyperlinks over the "PE_URL" extended data: every entity class has
// the extension once the kit starts; links are stored, read, replaced and
// removed, and the application is registered in the drawing when needed.
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntityHyperlinkPE.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>
#include <kit/DbRegAppTable.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

namespace
{
// Checks links attached to entities through the protocol extension that casting an entity yields.
// Links are edited in a collection obtained from that extension, and nothing reaches the entity
// until the collection is set back on it. Google Test builds a new fixture for each test, so every
// case starts with its own metric database, while the library is initialised for the whole
// process.
class HyperlinkTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // Another suite in the same process may have initialised the library already, so this is done
    // only when needed.
    if (!odIsInitialized())
      odInitialize(OdRxObjectImpl<OdRxSystemServices>::createObject());
  }
  OdDbEntityHyperlinkPEPtr linksOf(const OdDbEntity* entity) { return OdDbEntityHyperlinkPE::cast(entity); }
  // The line belongs to model space and is still open for write when returned; dropping the last
  // smart pointer to it closes it.
  OdDbLinePtr newLine()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(line.get());
    return line;
  }

  // Declared before the database it creates: members are destroyed in reverse order, so the
  // database goes first and the services outlive it.
  OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kMetric);
};

TEST_F(HyperlinkTest, EveryEntityClassHasTheExtension)
{
  // Neither entity is in a database, so the extension has to answer for free-standing objects too.
  for (OdDbEntityPtr entity : {OdDbEntityPtr(OdDbLine::createObject()), OdDbEntityPtr(OdDbCircle::createObject())})
  {
    OdDbEntityHyperlinkPEPtr links = linksOf(entity.get());
    ASSERT_FALSE(links.isNull());
    EXPECT_FALSE(links->hasHyperlink(entity.get()));
    EXPECT_EQ(links->getHyperlinkCollection(entity.get())->count(), 0);
  }
}

TEST_F(HyperlinkTest, ALinkIsStoredAsPeUrlDataAndReadBack)
{
  OdDbLinePtr line = newLine();
  OdDbEntityHyperlinkPEPtr links = linksOf(line.get());
  OdDbHyperlinkCollectionPtr collection = links->getHyperlinkCollection(line.get());
  collection->addHead(L"https://example.org/a", L"first", L"#top");
  collection->addTail(L"https://example.org/b", L"second");
  links->setHyperlinkCollection(line.get(), collection.get());

  OdDbRegAppTablePtr apps = db->getRegAppTableId().safeOpenObject();
  EXPECT_TRUE(apps->has(L"PE_URL"));
  OdResBufPtr data = line->xData(L"PE_URL");
  ASSERT_FALSE(data.isNull());
  // The first item of the chain names the application, so the link itself starts at the next one.
  EXPECT_EQ(data->next()->getString(), OdString(L"https://example.org/a"));

  OdDbHyperlinkCollectionPtr read = links->getHyperlinkCollection(line.get());
  ASSERT_EQ(read->count(), 1);  // the data holds the head link only
  EXPECT_EQ(read->item(0)->name(), OdString(L"https://example.org/a"));
  EXPECT_EQ(read->item(0)->description(), OdString(L"first"));
  EXPECT_EQ(read->item(0)->subLocation(), OdString(L"#top"));
  EXPECT_TRUE(links->hasHyperlink(line.get()));

  // A null entity yields an empty collection, and setting that on the line removes its data.
  OdDbHyperlinkCollectionPtr none = links->getHyperlinkCollection(nullptr);
  links->setHyperlinkCollection(line.get(), none.get());
  EXPECT_TRUE(line->xData(L"PE_URL").isNull());
  EXPECT_FALSE(links->hasHyperlink(line.get()));
}

TEST_F(HyperlinkTest, ChangesNeedTheEntityOpenForWrite)
{
  // The temporary pointer to the line is gone after this statement, which closes the line and lets
  // it be opened for read below.
  const OdDbObjectId id = newLine()->objectId();
  OdDbEntityPtr entity = id.safeOpenObject();
  OdDbEntityHyperlinkPEPtr links = linksOf(entity.get());
  OdDbHyperlinkCollectionPtr collection = links->getHyperlinkCollection(entity.get());
  // Filling the collection needs no write access; only setting it on the entity does.
  collection->addHead(L"https://example.org", L"");
  EXPECT_THROW(links->setHyperlinkCollection(entity.get(), collection.get()), OdError);
  EXPECT_FALSE(links->hasHyperlink(entity.get()));
}

TEST_F(HyperlinkTest, TheCollectionKeepsItsOrderAndRefusesIndicesOutside)
{
  OdDbHyperlinkCollectionPtr collection = linksOf(OdDbLine::createObject().get())->getHyperlinkCollection(nullptr);
  collection->addTail(L"b", L"");
  collection->addHead(L"a", L"");
  // An index equal to the count appends: with a and b present, 2 puts c at the end.
  collection->insertAt(2, L"c", L"");
  ASSERT_EQ(collection->count(), 3);
  EXPECT_EQ(collection->item(0)->name(), OdString(L"a"));
  EXPECT_EQ(collection->item(2)->name(), OdString(L"c"));
  // Reading outside the range gives null, while inserting or removing there throws.
  EXPECT_EQ(collection->item(3), nullptr);
  EXPECT_THROW(collection->insertAt(5, L"x", L""), OdError);
  EXPECT_THROW(collection->removeAt(3), OdError);
  collection->removeHead();
  collection->removeTail();
  ASSERT_EQ(collection->count(), 1);
  EXPECT_EQ(collection->item(0)->name(), OdString(L"b"));
  collection->removeHead();
  collection->removeHead();  // nothing left: nothing happens
  EXPECT_EQ(collection->count(), 0);
}
} // namespace

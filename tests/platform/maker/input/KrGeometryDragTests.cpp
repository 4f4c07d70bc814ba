// The drag of selected objects: the temporary drawing holds them with the
// base point, the MIME data name the drag by a token that only this process
// resolves, and the file goes with the drag.
#include "SelectionDrawing.h"

#include <maker/KrGeometryDrag.h>
#include <maker/KrMainTracker.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbDictionary.h>
#include <kit/DbGroup.h>
#include <kit/DbLine.h>
#include <kit/DbProxyEntity.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxEvent.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMimeData>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

namespace
{
// Follows a drag from its preparation to its end, with real temporary files. Prepare copies the
// chosen objects into a drawing and returns the object that stands for the drag; Resolve leads
// from MIME data back to that object, and destroying it takes away both the file and the token.
// The tests read the file back through readBack() and groupsOf() to see what was copied. Further
// tests cover refused drags, the folder and name of the file, and the tracker's guard against a
// second drag during the copy.
class GeometryDrag : public SelectionDrawing
{
};

TEST_F(GeometryDrag, TheFileHoldsTheObjectsAndTheTokenResolvesOnlyHere)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  const OdDbObjectId b = circle(P(5, 5), 2);
  line(P(50, 50), P(60, 60)); // not dragged
  OdDbObjectIdArray ids;
  ids.push_back(a);
  ids.push_back(b);
  std::unique_ptr<CKrGeometryDrag> drag = CKrGeometryDrag::Prepare(db.get(), ids, P(1, 2));
  ASSERT_TRUE(drag);
  // Kept apart from the drag, because the file is looked for again after the drag is destroyed.
  const QString file = drag->FileName();
  ASSERT_TRUE(QFile::exists(file));

  // The temporary drawing: the two objects, the base point as INSBASE.
  OdDbDatabasePtr copy = OdDbDatabase::createObject();
  copy->readFile(odSystemServices()->createFile(OdString(file.toStdWString().c_str()), Oda::kFileRead,
                                                Oda::kShareDenyNo, Oda::kOpenExisting).get());
  int count = 0;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(copy->getModelSpaceId().safeOpenObject());
  // The iterator is stepped to the end to count the entities. The undragged line would make it 3.
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++count;
  EXPECT_EQ(2, count);
  EXPECT_TRUE(copy->getINSBASE().isEqualTo(P(1, 2)));

  // The caller takes ownership, so the data outlive the drag and can be resolved once more after
  // its end.
  std::unique_ptr<QMimeData> data(drag->TakeMimeData());
  ASSERT_TRUE(data);
  EXPECT_EQ(QStringLiteral("._DROPGEOMETRY"), data->text());
  ASSERT_EQ(1, data->urls().size());
  EXPECT_EQ(file, data->urls().front().toLocalFile());
  // Resolve gives the live drag itself, not a copy; the unique_ptr above remains its owner.
  EXPECT_EQ(drag.get(), CKrGeometryDrag::Resolve(data.get()));
  EXPECT_EQ(ids, CKrGeometryDrag::Resolve(data.get())->Ids());
  // No address travels in the data.
  const QByteArray token = data->data(QString::fromLatin1(CKrGeometryDrag::TokenFormat()));
  EXPECT_FALSE(token.contains(QByteArray::number(reinterpret_cast<quintptr>(db.get()))));

  // Forged, foreign and malformed tokens resolve to nothing.
  const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
  // A token is the process id, a space and a number. The forgeries are this process with another
  // number, another process with the genuine number (mid keeps the space), text without that form,
  // an id with no number, and nothing at all.
  const QByteArray forgedTokens[] = {pid + " 12345", QByteArray::number(QCoreApplication::applicationPid() + 1) +
                                                         token.mid(token.indexOf(' ')),
                                     "garbage", pid + " ", ""};
  for (const QByteArray& forged : forgedTokens)
  {
    QMimeData other;
    other.setData(QString::fromLatin1(CKrGeometryDrag::TokenFormat()), forged);
    EXPECT_EQ(nullptr, CKrGeometryDrag::Resolve(&other)) << forged.toStdString();
  }

  // An object erased during the drag is no longer offered.
  b.safeOpenObject(OdDb::kForWrite)->erase();
  // Two ids went in and one object is now erased, so Ids() looks at the state of the objects when
  // it is called, not when the drag was prepared.
  EXPECT_EQ(1u, drag->Ids().size());

  // The drag ends: its file and its token go.
  drag.reset();
  EXPECT_FALSE(QFile::exists(file));
  // The data still carry the same token. It fails because the drag behind it is gone, so a late
  // drop after the end of a drag finds nothing.
  EXPECT_EQ(nullptr, CKrGeometryDrag::Resolve(data.get()));
}

TEST_F(GeometryDrag, NothingToDragMakesNoFile)
{
  EXPECT_FALSE(CKrGeometryDrag::Prepare(db.get(), OdDbObjectIdArray(), P(0, 0)));
  const OdDbObjectId gone = line(P(0, 0), P(1, 0));
  gone.safeOpenObject(OdDb::kForWrite)->erase();
  OdDbObjectIdArray ids;
  // The id of an erased object is still a non-null id, so a list can have entries and yet hold
  // nothing to drag.
  ids.push_back(gone);
  EXPECT_FALSE(CKrGeometryDrag::Prepare(db.get(), ids, P(0, 0)));
  EXPECT_FALSE(CKrGeometryDrag::Prepare(nullptr, ids, P(0, 0)));
}

// The temporary drawing read back.
OdDbDatabasePtr readBack(const QString& file)
{
  OdDbDatabasePtr copy = OdDbDatabase::createObject();
  copy->readFile(odSystemServices()->createFile(OdString(file.toStdWString().c_str()), Oda::kFileRead,
                                                Oda::kShareDenyNo, Oda::kOpenExisting).get());
  return copy;
}

// The groups of a drawing by name, each with its members' start points.
std::map<QString, std::vector<OdGePoint3d>> groupsOf(OdDbDatabase* database)
{
  std::map<QString, std::vector<OdGePoint3d>> groups;
  // False asks not to create the dictionary. A drawing without one gives a null pointer, then a
  // null iterator below, and so an empty map.
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(database->getGroupDictionaryId(false).openObject().get());
  for (OdDbDictionaryIteratorPtr it = dictionary.isNull() ? OdDbDictionaryIteratorPtr() : dictionary->newIterator();
       !it.isNull() && !it->done(); it->next())
  {
    OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
    OdDbObjectIdArray members;
    group->allEntityIds(members);
    // The entry is made before the members are looked at, so a group without lines still counts as
    // a group, with an empty list.
    std::vector<OdGePoint3d>& starts = groups[QString::fromStdWString(it->name().c_str())];
    // Members that are not lines are passed over; the lists hold line starts alone, in the order
    // the group gives its members.
    for (const OdDbObjectId& id : members)
      if (OdDbLinePtr line = OdDbLine::cast(id.openObject().get()); !line.isNull())
        starts.push_back(line->startPoint());
  }
  return groups;
}

TEST_F(GeometryDrag, GroupedObjectsAreGroupedInTheTemporaryDrawing)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  const OdDbObjectId b = line(P(0, 5), P(10, 5));
  const OdDbObjectId c = line(P(0, 9), P(10, 9));
  {
    // The block closes the dictionary and the group, both open for write, before Prepare has to
    // read them.
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbGroupPtr pair = OdDbGroup::createObject();
    // Entering the dictionary makes the group part of the database and gives it an object id
    // before entities are appended to it.
    groups->setAt(L"PAIR", pair);
    pair->append(a);
    pair->append(b);
  }
  OdDbObjectIdArray ids;
  // The third line is dragged as well but belongs to no group, so it must not turn up among the
  // members of the copied group.
  for (const OdDbObjectId& id : {a, b, c})
    ids.push_back(id);
  std::unique_ptr<CKrGeometryDrag> drag = CKrGeometryDrag::Prepare(db.get(), ids, P(0, 0));
  ASSERT_TRUE(drag);
  OdDbDatabasePtr copy = readBack(drag->FileName());
  const std::map<QString, std::vector<OdGePoint3d>> groups = groupsOf(copy);
  ASSERT_EQ(1u, groups.size()) << "one group, of the copies of the grouped pair";
  ASSERT_EQ(1u, groups.count(QStringLiteral("PAIR")));
  const std::vector<OdGePoint3d>& members = groups.at(QStringLiteral("PAIR"));
  ASSERT_EQ(2u, members.size());
  // The copies keep the order in which the originals were appended.
  EXPECT_TRUE(members[0].isEqualTo(P(0, 0)));
  EXPECT_TRUE(members[1].isEqualTo(P(0, 5)));
  EXPECT_EQ(1u, groupsOf(db).size()) << "the source keeps its own group and gets no other";
}

TEST_F(GeometryDrag, ProxyEntitiesRejectTheDragAndMakeNoFile)
{
  // A folder of its own, so that an empty listing at the end proves no file was left behind.
  QTemporaryDir folder;
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::cast(OdDbProxyEntity::desc()->create().get());
  ASSERT_FALSE(proxy.isNull());
  proxy->setOriginalNames(L"MYSHAPE", L"MyShape");
  const OdDbObjectId p = add(proxy);
  OdDbObjectIdArray ids;
  // An ordinary line goes along with the proxy: one proxy refuses the whole drag instead of being
  // left out of it.
  ids.push_back(a);
  ids.push_back(p);
  QString error;
  EXPECT_FALSE(CKrGeometryDrag::Prepare(db.get(), ids, P(0, 0), &error, folder.path()));
  EXPECT_EQ(QStringLiteral("Command rejected due to proxy entities."), error);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GeometryDrag, TheTemporaryDrawingGoesIntoTheFolderGiven)
{
  QTemporaryDir folder;
  OdDbObjectIdArray ids;
  ids.push_back(line(P(0, 0), P(10, 0)));
  // Filled beforehand to show that a successful Prepare empties the message.
  QString error = QStringLiteral("stale");
  std::unique_ptr<CKrGeometryDrag> drag = CKrGeometryDrag::Prepare(db.get(), ids, P(0, 0), &error, folder.path());
  ASSERT_TRUE(drag);
  EXPECT_TRUE(error.isEmpty());
  const QFileInfo file(drag->FileName());
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir(folder.path()).canonicalPath(), file.dir().canonicalPath());
  EXPECT_EQ(QStringLiteral("dxf"), file.suffix());
  // The mask picks the owner's read and write bits and the read bits of group and others. Qt can
  // also report bits for the current user, which would upset a comparison of the full value.
  EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner,
            file.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
      << "the copy of the objects is the user's alone";
  // No file can be made in a folder that is not there.
  EXPECT_FALSE(CKrGeometryDrag::Prepare(db.get(), ids, P(0, 0), &error, folder.filePath(QStringLiteral("gone"))));
  EXPECT_EQ(QStringLiteral("Unable to create temporary file."), error);
}

TEST(TemporaryFileName, ThePrefixStartsTheName)
{
  QTemporaryDir root;
  // The argument is a path prefix, not a folder: root/temp/ gives a file within temp, while
  // root/temp gives a file in root whose name begins with temp.
  const QString folder = root.filePath(QStringLiteral("temp"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString inside = krGetTempFileName(folder + QLatin1Char('/'));
  EXPECT_EQ(QFileInfo(inside).absolutePath(), folder) << "a prefix ending in a separator puts the file inside";
  const QString beside = krGetTempFileName(folder);
  EXPECT_EQ(QFileInfo(beside).absolutePath(), root.path()) << "one without puts it beside the folder";
  EXPECT_TRUE(QFileInfo(beside).fileName().startsWith(QStringLiteral("temp")));
  for (const QString& name : {inside, beside})
  {
    // The name is reserved by creating the file, which is why a later call cannot come upon the
    // same one.
    EXPECT_TRUE(QFileInfo(name).isFile()) << "the empty file stays";
    EXPECT_EQ(0, QFileInfo(name).size());
    EXPECT_TRUE(name.endsWith(QStringLiteral(".dxf")));
  }
  EXPECT_NE(inside, krGetTempFileName(folder + QLatin1Char('/'))) << "each name is new";
  // Where the file cannot be created the result is an empty string, not an unusable name.
  EXPECT_TRUE(krGetTempFileName(root.filePath(QStringLiteral("missing/"))).isEmpty());
}

// Asks the tracker for a second drag while the first one copies the objects.
class DragInsideTheCopy : public OdRxEventReactor
{
public:
  explicit DragInsideTheCopy(CKrMainTracker& tracker) : m_tracker(tracker) {}
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override
  {
    ++copies;
    // Only the first copy asks again. If the tracker let the request through, its copy would raise
    // this event too, and without the condition the calls would nest without end.
    if (copies == 1)
      inner = m_tracker.PrepareForDropGeom(OdGePoint3d(3, 3, 0)) != nullptr;
  }
  int copies = 0;
  // Starts as true, so the test cannot pass on a request that was never made.
  bool inner = true;

private:
  // The tracker must outlive the reactor; the test declares it first.
  CKrMainTracker& m_tracker;
};

TEST_F(GeometryDrag, NoDragStartsWhileADragIsBeingPrepared)
{
  CKrSelectionSetImplPrivate set(nullptr, false, true, db.get());
  OdDbObjectIdArray ids;
  ids.push_back(line(P(0, 0), P(10, 0)));
  set.SetIdArrayImpl(ids, false);
  CKrMainTracker::Hooks hooks;
  // The hook refers to set, which is declared before the tracker and so destroyed after it.
  hooks.mainSelectionSet = [&set]() -> CKrSelectionSetImpl* { return &set; };
  CKrMainTracker tracker(nullptr, hooks);
  // Lives on the stack and is not freed by reference counting, so it must be unregistered before
  // the test returns.
  OdStaticRxObject<DragInsideTheCopy> reactor(tracker);
  OdRxEventPtr events = odrxEvent();
  ASSERT_FALSE(events.isNull());
  events->addReactor(&reactor);
  std::unique_ptr<CKrGeometryDrag> drag = tracker.PrepareForDropGeom(P(0, 0));
  // Comes before the ASSERT, which may leave the test and would otherwise leave a dead reactor
  // registered. It also keeps the last request below from being counted.
  events->removeReactor(&reactor);
  ASSERT_TRUE(drag) << "the outer drag is made";
  EXPECT_EQ(1, reactor.copies) << "the inner request copied nothing";
  EXPECT_FALSE(reactor.inner) << "and made no drag";
  EXPECT_NE(tracker.DragPreview(), nullptr) << "the outer drag's preview stays for the drag";
  // The first drag is still held here, so the guard covers the preparation of a drag and not its
  // whole life.
  EXPECT_TRUE(tracker.PrepareForDropGeom(P(0, 0))) << "once prepared, the next drag may start";
}
} // namespace

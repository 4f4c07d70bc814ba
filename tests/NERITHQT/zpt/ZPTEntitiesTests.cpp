// The entity functions of a document's interface object on a started hub:
// entity lists in both layouts, the per-object cache, names as outside
// input, entmod, the entity maker's sequences and block definitions, the
// symbol tables and the dictionaries.
#include "ZPTFixtures.h"

#include "zptentities/ZPTEntityData.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrBagFiler.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kernel/KrDatabase.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbLine.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbText.h>
#include <kit/DbVertex.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A list made element by element with the interface's allocator.
class List
{
public:
  // The list keeps a plain pointer to the interface and releases through it in the destructor, so
  // the interface has to outlive the list.
  explicit List(CKrAPIImpl* api) : m_api(api) {}
  // The whole chain goes back to the interface here. A pointer from get() is therefore not
  // released by the caller, and a chain that is to be linked into another list is copied first, as
  // the extended data test does.
  ~List() { m_api->zpt_relrbW(m_head); }
  // The address of the head is passed, so the first element sets m_head and later ones are added
  // behind it. Returning the list itself lets a record be written as one chain of calls, and the
  // order of the calls is the order of the groups, which some tests depend on. The value may be
  // null, as for the -3 marker.
  List& text(int code, const wchar_t* value)
  {
    m_api->zpti_resbuf_addW(&m_head, code, value);
    return *this;
  }
  List& point(int code, double x, double y, double z = 0.0)
  {
    // The array ends with this method, so the list relies on zpti_resbuf_addW taking the three
    // numbers during the call.
    const double p[3] = {x, y, z};
    m_api->zpti_resbuf_addW(&m_head, code, p);
    return *this;
  }
  List& real(int code, double value)
  {
    // The value goes in by address, so the type behind the pointer has to fit the group code: a
    // double here, for example for code 40, and a short in integer(), for example for codes 62 and
    // 70.
    m_api->zpti_resbuf_addW(&m_head, code, &value);
    return *this;
  }
  List& integer(int code, short value)
  {
    m_api->zpti_resbuf_addW(&m_head, code, &value);
    return *this;
  }
  List& name(int code, const zpt_name value)
  {
    m_api->zpti_resbuf_addW(&m_head, code, value);
    return *this;
  }
  // The chain stays owned by the list. The result is null as long as nothing was added.
  zpt_resbufW* get() const { return m_head; }

private:
  CKrAPIImpl* m_api;
  zpt_resbufW* m_head = nullptr;
};

// Gives the first element of that code, or null. A null list is accepted and finds nothing, so a
// result that may be null can be searched without a check. For a code that repeats, such as 10 in
// a polyline, the later ones are not reached.
const zpt_resbufW* find(const zpt_resbufW* list, int code)
{
  for (; list; list = list->next)
    if (list->type == code)
      return list;
  return nullptr;
}

std::wstring textOf(const zpt_resbufW* list, int code)
{
  const zpt_resbufW* item = find(list, code);
  return item && item->value.rvString ? std::wstring(item->value.rvString) : std::wstring(L"<none>");
}

class ZPTEntities : public ZPTDrawing
{
protected:
  // The entity is built through the kit and not through the interface under test, so the tests
  // have a known object to compare with. The line and the model's block are closed when their
  // smart pointers end at the return, and the interface can then open the line by its id.
  OdDbObjectId appendLine(const OdGePoint3d& start, const OdGePoint3d& end)
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(database());
    line->setStartPoint(start);
    line->setEndPoint(end);
    return model->appendOdDbEntity(line);
  }
  void nameOf(const OdDbObjectId& id, zpt_name name) { CKrAPI::GetADSName(name, id); }
  // The list of an entity, released by the caller.
  zpt_resbufW* entget(const OdDbObjectId& id)
  {
    zpt_name name;
    nameOf(id, name);
    return api()->zpt_entgetW(name, false);
  }
  // Counts what stands directly in the model's block, without erased entities. Vertices and
  // attributes belong to their polyline or reference and are not counted: an INSERT with one
  // attribute raises the count by 1.
  int modelCount()
  {
    int n = 0;
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  }
  int make(const List& list) { return api()->zpt_entmakeW(list.get()); }
  // Runs the maker and turns the name it gives into an id. The name starts as two zeros and the id
  // as null, so a refused record that leaves the name alone does not show up as an object. For a
  // SEQEND record the id is that of the finished polyline or reference, for ENDBLK that of the
  // block definition.
  OdDbObjectId made(const List& list, int* result = nullptr)
  {
    zpt_name name{0, 0};
    const int r = api()->zpt_entmakexW(list.get(), name);
    if (result)
      *result = r;
    OdDbObjectId id;
    api()->ObjectIdOfName(name, id);
    return id;
  }
  // The number is a variable of the drawing that later calls can replace, so read it directly
  // after the call that failed.
  int errorNumber() { return database()->getERRNO(); }
};
} // namespace

// --- Entity lists ---

TEST_F(ZPTEntities, ReadsALineInBothLayoutsWithTheSameValues)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  zpt_name name;
  nameOf(id, name);
  zpt_resbufW* wide = api()->zpt_entgetW(name, false);
  zpt_resbufA* narrow = api()->zpt_entgetA(name, false);
  ASSERT_NE(nullptr, wide);
  ASSERT_NE(nullptr, narrow);
  EXPECT_EQ(-1, wide->type);
  EXPECT_EQ(name[1], wide->value.rvName[1]);
  EXPECT_EQ(L"LINE", textOf(wide, 0));
  const zpt_resbufW* start = find(wide, 10);
  ASSERT_NE(nullptr, start);
  EXPECT_DOUBLE_EQ(2.0, start->value.rvPoint[1]);
  // Both lists are walked in step. The kind from zpt_norm_dxfcode tells which member of the value
  // is in use, and that member alone is compared: text after conversion to the narrow encoding,
  // points byte by byte, names by their second half. Other kinds are compared by group code only.
  const zpt_resbufW* w = wide;
  const zpt_resbufA* a = narrow;
  for (; w && a; w = w->next, a = a->next)
  {
    ASSERT_EQ(w->type, a->type);
    const int kind = api()->zpt_norm_dxfcode(w->type);
    if (kind == 5005)
      EXPECT_EQ(std::string(CKrString(w->value.rvString).ansi_str()), std::string(a->value.rvString));
    else if (kind == 5009)
      EXPECT_EQ(0, std::memcmp(w->value.rvPoint, a->value.rvPoint, sizeof(w->value.rvPoint)));
    else if (kind == 5006)
      EXPECT_EQ(w->value.rvName[1], a->value.rvName[1]);
  }
  // The loop ends with the shorter list, so both pointers have to be null here. Otherwise one
  // layout could lack elements at its end and the test would still pass.
  EXPECT_EQ(nullptr, w);
  EXPECT_EQ(nullptr, a);
  api()->zpt_relrbW(wide);
  api()->zpt_relrbA(narrow);
}

TEST_F(ZPTEntities, EntgetLeavesOutExtendedDataAndEntgetxKeepsTheNamedApplications)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"OMB_ONE"));
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"OMB_TWO"));
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"OTHER"));
  zpt_resbufW* list = entget(id);
  List data(api());
  data.text(1001, L"OMB_ONE").text(1000, L"a").text(1001, L"OMB_TWO").text(1000, L"b").text(1001, L"OTHER").text(1000, L"c");
  // The extended data has to come behind the entity's own groups, so the last element is looked
  // for first.
  zpt_resbufW* last = list;
  while (last->next)
    last = last->next;
  zpt_resbufW* xdata = nullptr;
  // The data is copied before it is linked in. The list object releases its own chain in its
  // destructor and the combined list is released after entmod, so without the copy the same
  // elements would be released twice.
  api()->zpt_copyresbufW(data.get(), &xdata);
  last->next = api()->zpt_newrbW(-3);
  last->next->next = xdata;
  ASSERT_EQ(kKrResultNormal, api()->zpt_entmodW(list));
  api()->zpt_relrbW(list);

  list = entget(id);
  EXPECT_EQ(nullptr, find(list, -3));
  api()->zpt_relrbW(list);
  // The application names are patterns compared without regard to case: "omb*" selects OMB_ONE and
  // OMB_TWO but not OTHER, and "other" finds OTHER. "NONE" matches nothing, and then the -3 marker
  // has to be missing too, not just the 1001 groups.
  struct Case
  {
    std::vector<const wchar_t*> apps;
    std::vector<std::wstring> expected;
  } cases[] = {{{L"omb*"}, {L"OMB_ONE", L"OMB_TWO"}}, {{L"other"}, {L"OTHER"}}, {{L"NONE"}, {}}};
  for (const Case& c : cases)
  {
    List apps(api());
    for (const wchar_t* app : c.apps)
      apps.text(5005, app);
    zpt_name name;
    nameOf(id, name);
    zpt_resbufW* got = api()->zpt_entgetxW(name, apps.get(), false);
    std::vector<std::wstring> names;
    for (const zpt_resbufW* at = got; at; at = at->next)
      if (at->type == 1001)
        names.emplace_back(at->value.rvString);
    EXPECT_EQ(c.expected, names);
    // Two truth values are compared, so the marker is required when names are expected and
    // forbidden when none are. find() takes the case of a null result as well.
    EXPECT_EQ(c.expected.empty(), find(got, -3) == nullptr);
    api()->zpt_relrbW(got);
  }
}

// --- The cache ---

TEST_F(ZPTEntities, RepeatedReadsAreSeparateCopiesUntilTheObjectChanges)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  zpt_resbufW* first = entget(id);
  zpt_resbufW* second = entget(id);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(first, second);
  EXPECT_NE(first->next, second->next);
  EXPECT_DOUBLE_EQ(find(first, 11)->value.rvPoint[0], find(second, 11)->value.rvPoint[0]);
  // The first list is released while the second is still needed. The second is read again after
  // the change below, which holds only if the two share no elements.
  api()->zpt_relrbW(first);
  {
    // The inner block closes the line at its brace. The change has to be finished before the third
    // read, which expects the end at x 9 while the list taken earlier still says 1.
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setEndPoint(OdGePoint3d(9, 0, 0));
  }
  zpt_resbufW* third = entget(id);
  EXPECT_DOUBLE_EQ(9.0, find(third, 11)->value.rvPoint[0]);
  EXPECT_DOUBLE_EQ(1.0, find(second, 11)->value.rvPoint[0]) << "a list handed out stays the caller's";
  api()->zpt_relrbW(second);
  api()->zpt_relrbW(third);
}

TEST_F(ZPTEntities, AChangeOfAReferredObjectDropsTheReferringObjectsList)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // This read is done for its effect: it fills the line's cache, and the list handed out is
  // released at once. Without it the later check for null would pass with nothing ever cached.
  api()->zpt_relrbW(entget(id));
  OdDbObjectPtr line = id.safeOpenObject();
  CKrZPTCache* cache = krCreateCache(line);
  ASSERT_NE(nullptr, cache);
  // The cache hands out a list that the caller releases, as entget does. That it is not null shows
  // that there is something to drop before the layer is changed.
  zpt_resbufW* kept = cache->GetEntget();
  EXPECT_NE(nullptr, kept);
  api()->zpt_relrbW(kept);
  line.release();
  {
    // Layer zero is the layer the line got from the database defaults. The line itself is not
    // written to, so an empty cache afterwards can come only from the reference to the layer.
    OdDbObjectPtr layer = database()->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecord::cast(layer)->setIsLocked(false);
    OdDbLayerTableRecord::cast(layer)->setColor(OdCmColor());
  }
  // The line is opened afresh and its cache is fetched again. The earlier pointer is not reused
  // after the line was released.
  line = id.safeOpenObject();
  cache = krCreateCache(line);
  ASSERT_NE(nullptr, cache);
  EXPECT_EQ(nullptr, cache->GetEntget()) << "the layer's change reset the line's list";
}

// --- Names ---

TEST_F(ZPTEntities, NamesThatAreNotOfTheDrawingAreRefused)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  zpt_name valid;
  nameOf(id, valid);
  // a name of another open drawing
  CKrDocument* second = m_hub->GetKrDocumentManagerImpl()->NewDocument(CKrString(), 0, OdString(), CKrString());
  ASSERT_NE(nullptr, second);
  zpt_name foreign;
  // The model's block of the second drawing gives a name that is well formed and belongs to a live
  // object, but in another database. The second drawing is closed only at the end of the test, so
  // the name stays that of a live object during the checks.
  nameOf(second->GetKrDatabase()->getModelSpaceId(), foreign);
  ASSERT_NE(0u, foreign[1]);
  OdUInt64 local = 0;
  // The cases are a small number, the address of a local variable that is readable memory but no
  // object, a valid second half with a wrong first half, a valid second half off by one, and the
  // name from the other drawing. A check that merely looks whether the memory can be read would
  // let some of them through.
  const zpt_name garbage[] = {{0, 0x1234},
                              {0, reinterpret_cast<OdUInt64>(&local)},
                              {1, valid[1]},
                              {0, valid[1] + 1},
                              {foreign[0], foreign[1]}};
  // A name is an array, so the loop takes it by reference. The distance from the start of the
  // table gives the index that the trace prints when a case fails.
  for (const auto& bad : garbage)
  {
    SCOPED_TRACE(int(&bad - garbage));
    zpt_name next;
    EXPECT_EQ(nullptr, api()->zpt_entgetW(bad, false));
    EXPECT_EQ(kKrResultError, api()->zpt_entdel(bad));
    EXPECT_EQ(kKrResultError, api()->zpt_entnext(bad, next));
    EXPECT_EQ(2, errorNumber());
    EXPECT_EQ(kKrResultError, api()->zpt_entcheck(bad));
    List modify(api());
    modify.name(-1, bad).text(8, L"0");
    EXPECT_EQ(kKrResultError, api()->zpt_entmodW(modify.get()));
    EXPECT_EQ(2, errorNumber());
    // nor do they reach the kit through a conversion
    List pointer(api());
    pointer.name(330, bad);
    OdResBufPtr kit;
    EXPECT_EQ(kKrResultError, api()->GetResBufDDW(pointer.get(), kit, -1));
  }
  List pointer(api());
  // The counterpart to the refused names: the same 330 group with a valid name has to pass the
  // conversion and lead back to the line's id. Without it, a conversion that refuses everything
  // would satisfy the loop above.
  pointer.name(330, valid);
  OdResBufPtr kit;
  ASSERT_EQ(kKrResultNormal, api()->GetResBufDDW(pointer.get(), kit, -1));
  EXPECT_EQ(id, OdDbObjectId(kit->getObjectId(database())));
  EXPECT_EQ(kKrResultNormal, api()->zpt_entcheck(valid)) << "the drawing lives on";
  m_hub->GetKrDocumentManagerImpl()->CloseDocument(second);
}

// --- Walking ---

TEST_F(ZPTEntities, TheWalkVisitsVerticesAndSequenceEndsAndEntlastTheLastMadeMainEntity)
{
  appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  List polyline(api()), vertex(api()), end(api());
  polyline.text(0, L"POLYLINE").integer(70, 0);
  vertex.text(0, L"VERTEX").point(10, 1, 1);
  end.text(0, L"SEQEND");
  // The POLYLINE record opens a sequence, the same vertex record is sent twice for two vertices,
  // and SEQEND closes it. The polyline is complete with the last call.
  ASSERT_EQ(kKrResultNormal, make(polyline));
  ASSERT_EQ(kKrResultNormal, make(vertex));
  ASSERT_EQ(kKrResultNormal, make(vertex));
  ASSERT_EQ(kKrResultNormal, make(end));
  std::vector<std::wstring> kinds;
  // A name of two zeros starts the walk at the first entity of the drawing. After that the name
  // just visited is the start for the next step, until entnext no longer answers with the normal
  // result.
  zpt_name at{0, 0}, next;
  while (api()->zpt_entnext(at, next) == kKrResultNormal)
  {
    zpt_resbufW* list = api()->zpt_entgetW(next, false);
    kinds.push_back(textOf(list, 0));
    api()->zpt_relrbW(list);
    // Names are arrays and cannot be assigned, so the two halves are copied one by one.
    at[0] = next[0];
    at[1] = next[1];
  }
  const std::vector<std::wstring> expected = {L"LINE", L"POLYLINE", L"VERTEX", L"VERTEX", L"SEQEND"};
  EXPECT_EQ(expected, kinds);
  zpt_name last;
  ASSERT_EQ(kKrResultNormal, api()->zpt_entlast(last));
  zpt_resbufW* list = api()->zpt_entgetW(last, false);
  // The walk ended on the SEQEND, but entlast passes over vertices and sequence ends and gives the
  // polyline that owns them.
  EXPECT_EQ(L"POLYLINE", textOf(list, 0));
  api()->zpt_relrbW(list);
}

// A sequence end's list names its polyline in the -2 group, last; the list
// read goes back through entmod as it is.
TEST_F(ZPTEntities, ASequenceEndNamesItsOwner)
{
  List polyline(api()), vertex(api()), end(api());
  polyline.text(0, L"POLYLINE").integer(70, 0);
  vertex.text(0, L"VERTEX").point(10, 1, 1);
  end.text(0, L"SEQEND");
  ASSERT_EQ(kKrResultNormal, make(polyline));
  ASSERT_EQ(kKrResultNormal, make(vertex));
  ASSERT_EQ(kKrResultNormal, make(end));
  // The polyline is the last main entity, entnext from it gives its one vertex, and entnext from
  // the vertex gives the sequence end. With a second vertex this chain would need one more step.
  zpt_name owner{0, 0}, first{0, 0}, at{0, 0};
  ASSERT_EQ(kKrResultNormal, api()->zpt_entlast(owner));
  ASSERT_EQ(kKrResultNormal, api()->zpt_entnext(owner, first));
  ASSERT_EQ(kKrResultNormal, api()->zpt_entnext(first, at));
  zpt_resbufW* list = api()->zpt_entgetW(at, false);
  ASSERT_EQ(L"SEQEND", textOf(list, 0));
  const zpt_resbufW* back = find(list, -2);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(nullptr, back->next);
  EXPECT_EQ(owner[1], back->value.rvName[1]);
  EXPECT_EQ(kKrResultNormal, api()->zpt_entmodW(list));
  api()->zpt_relrbW(list);
  // The name passed here is the polyline's, so this list is the owner's own and must not hold a -2
  // group.
  zpt_resbufW* vertexList = api()->zpt_entgetW(owner, false);
  EXPECT_EQ(nullptr, find(vertexList, -2)) << "only a sequence end names its owner";
  api()->zpt_relrbW(vertexList);
}

// --- entmod ---

TEST_F(ZPTEntities, EntmodRefusesWhatTheObjectDoesNotTake)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  zpt_name name;
  nameOf(id, name);
  // The entity's name is in the list but behind the type. The -1 group has to come first, so this
  // is refused with error number 2, the same as for a name that is not of the drawing.
  List notNamed(api());
  notNamed.text(0, L"LINE").name(-1, name);
  EXPECT_EQ(kKrResultError, api()->zpt_entmodW(notNamed.get()));
  EXPECT_EQ(2, errorNumber());

  // An unknown linetype is refused, while an unknown layer, as in the partial list below, is
  // created.
  List badStyle(api());
  badStyle.name(-1, name).text(6, L"NO_SUCH_LINETYPE");
  EXPECT_EQ(kKrResultError, api()->zpt_entmodW(badStyle.get()));
  OdDbLinePtr line = id.safeOpenObject();
  EXPECT_EQ(OdString(L"ByLayer"), line->linetype()) << "a refused list leaves the entity as it was";
  // The line is open for reading through this pointer and has to be released before the next
  // entmod needs it for writing.
  line.release();

  // A few groups change only those groups.
  List partial(api());
  // The point's z defaults to 0, so the start becomes (5, 5, 0). No group 11 is given, and the end
  // has to stay at (1, 0, 0).
  partial.name(-1, name).point(10, 5, 5).text(8, L"PARTS");
  ASSERT_EQ(kKrResultNormal, api()->zpt_entmodW(partial.get()));
  line = id.safeOpenObject();
  EXPECT_EQ(OdGePoint3d(5, 5, 0), line->startPoint());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), line->endPoint());
  EXPECT_EQ(OdString(L"PARTS"), line->layer()) << "a layer an entity names is made";
}

// A program appends a colour and a layer to the list entget gave: they
// change a polyline (whose vertices come last) as they change a line, and
// the list names the entity's layout. The current layer is not frozen and
// an erased entity is no entity to change, each with its error number.
TEST_F(ZPTEntities, CommonGroupsAppendedToAnEntitysListAreApplied)
{
  List layer(api());
  layer.text(0, L"LAYER").text(100, L"AcDbSymbolTableRecord").text(100, L"AcDbLayerTableRecord").text(2, L"X")
      .integer(70, 0);
  ASSERT_EQ(kKrResultNormal, make(layer));
  List polyline(api());
  polyline.text(0, L"LWPOLYLINE").text(100, L"AcDbEntity").text(100, L"AcDbPolyline").integer(70, 0)
      .point(10, 0, 0).point(10, 10, 0).point(10, 10, 10);
  const OdDbObjectId pl = made(polyline);
  ASSERT_FALSE(pl.isNull());
  const OdDbObjectId line = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  for (const OdDbObjectId& id : {pl, line})
  {
    zpt_resbufW* list = entget(id);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(std::wstring(L"Model"), textOf(list, 410));
    const short red = 1;
    // The groups are added behind all the others, after the class data and, for the polyline,
    // after the vertices. The list from entget already names a layer, so group 8 is now in it
    // twice, and the appended one has to win.
    ASSERT_EQ(0, api()->zpti_resbuf_addW(&list, 62, &red));
    ASSERT_EQ(0, api()->zpti_resbuf_addW(&list, 8, L"X"));
    EXPECT_EQ(kKrResultNormal, api()->zpt_entmodW(list));
    api()->zpt_relrbW(list);
    OdDbEntityPtr entity = id.safeOpenObject();
    EXPECT_EQ(1, entity->colorIndex()) << entity->isA()->dxfName().c_str();
    EXPECT_EQ(OdString(L"X"), entity->layer()) << entity->isA()->dxfName().c_str();
  }

  zpt_name layerName{0, 0};
  ASSERT_EQ(kKrResultNormal, api()->zpt_tblobjnameW(L"LAYER", L"0", layerName));
  List freeze(api());
  // Bit 1 of group 70 asks for a frozen layer. Layer zero is the current one in this drawing, so
  // the change is refused and the flag is read back from the record to show that it was not set.
  freeze.name(-1, layerName).integer(70, 1);
  EXPECT_EQ(kKrResultError, api()->zpt_entmodW(freeze.get()));
  EXPECT_EQ(33, errorNumber());
  OdDbLayerTableRecordPtr zero = database()->getLayerZeroId().safeOpenObject();
  EXPECT_FALSE(zero->isFrozen());
  zero.release();

  zpt_name lineName;
  nameOf(line, lineName);
  // Deleting only marks the line as erased, and its name is still at hand. The list below is well
  // formed, so the refusal is due to the erased state alone.
  ASSERT_EQ(kKrResultNormal, api()->zpt_entdel(lineName));
  List gone(api());
  gone.name(-1, lineName).integer(62, 2);
  EXPECT_EQ(kKrResultError, api()->zpt_entmodW(gone.get()));
  EXPECT_EQ(2, errorNumber());
}

TEST_F(ZPTEntities, KitErrorsComeBackAsFailuresWithTheErrorNumber)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"BIG"));
  zpt_name name;
  nameOf(id, name);
  List big(api());
  // One string of 250 characters is within what a single 1000 group takes. Eighty of them make
  // 20000 characters, more than the 16 kilobytes of extended data an object can hold, so it is the
  // total that the kit refuses.
  const std::wstring chunk(250, L'x');
  big.name(-1, name).text(-3, nullptr).text(1001, L"BIG");
  for (int i = 0; i < 80; ++i)
    big.text(1000, chunk.c_str());
  EXPECT_EQ(kKrResultError, api()->zpt_entmodW(big.get()));
  EXPECT_EQ(33, errorNumber());
  OdDbObjectPtr line = id.safeOpenObject();
  // The refusal has to cover the whole list: no part of the data may stay on the line, and the
  // line's name still has to pass the check below.
  EXPECT_TRUE(line->xData(L"BIG").isNull());
  line.release();
  EXPECT_EQ(kKrResultNormal, api()->zpt_entcheck(name));
}

// --- The entity maker ---

TEST_F(ZPTEntities, PolylineSequences)
{
  // A vertex that does not fit the polyline is dropped with its own list.
  List polyline3d(api()), flat(api()), spatial(api()), end(api());
  // Flag 8 makes this a 3D polyline, and its vertices need flag 32. The first vertex lacks it and
  // is still accepted when it is sent; it is left out when the polyline is made, so one point
  // remains, (2, 3, 4).
  polyline3d.text(0, L"POLYLINE").integer(70, 8);
  flat.text(0, L"VERTEX").point(10, 1, 1, 1);
  spatial.text(0, L"VERTEX").integer(70, 32).point(10, 2, 3, 4);
  end.text(0, L"SEQEND");
  EXPECT_EQ(kKrResultNormal, make(polyline3d));
  EXPECT_EQ(kKrResultNormal, make(flat));
  EXPECT_EQ(kKrResultNormal, make(spatial));
  int result = 0;
  const OdDbObjectId id = made(end, &result);
  ASSERT_EQ(kKrResultNormal, result);
  OdDb3dPolylinePtr made3d = OdDb3dPolyline::cast(id.openObject());
  ASSERT_FALSE(made3d.isNull());
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = made3d->vertexIterator(); !it->done(); it->step())
    points.push_back(OdDb3dPolylineVertex::cast(it->entity())->position());
  ASSERT_EQ(1u, points.size());
  EXPECT_EQ(OdGePoint3d(2, 3, 4), points[0]);

  // A polyline without vertices is no polyline.
  const int before = modelCount();
  List polyline(api());
  polyline.text(0, L"POLYLINE");
  EXPECT_EQ(kKrResultNormal, make(polyline));
  EXPECT_EQ(kKrResultError, make(end));
  EXPECT_EQ(before, modelCount());
  // Records out of sequence.
  List vertexAlone(api());
  // The failed SEQEND has also closed the sequence, so a vertex or another sequence end has
  // nothing to belong to. The type is in small letters here.
  vertexAlone.text(0, L"vertex").point(10, 0, 0);
  EXPECT_EQ(kKrResultError, make(vertexAlone));
  EXPECT_EQ(kKrResultError, make(end));
}

TEST_F(ZPTEntities, InsertSequences)
{
  List block(api()), line(api()), endblk(api());
  block.text(0, L"BLOCK").text(2, L"MARK").point(10, 0, 0);
  line.text(0, L"LINE").point(10, 0, 0).point(11, 1, 1);
  endblk.text(0, L"ENDBLK");
  ASSERT_EQ(kKrResultNormal, make(block));
  ASSERT_EQ(kKrResultNormal, make(line));
  ASSERT_EQ(kKrResultNormal, make(endblk));

  List grid(api());
  // Groups 70 and 71 give 3 columns and 2 rows, and a repeated insert becomes an object of its own
  // class, which the cast checks.
  grid.text(0, L"INSERT").text(2, L"MARK").point(10, 0, 0).integer(70, 3).integer(71, 2);
  EXPECT_FALSE(OdDbMInsertBlock::cast(made(grid).openObject()).isNull());
  List late(api());
  // Here group 70 stands before the block's name in group 2. The order matters: the record is
  // refused and nothing is added to the model.
  late.text(0, L"INSERT").integer(70, 1).text(2, L"MARK").point(10, 0, 0);
  const int before = modelCount();
  EXPECT_EQ(kKrResultError, make(late));
  EXPECT_EQ(before, modelCount());

  // An attribute that cannot be filed abandons the sequence: the reference
  // stays as its INSERT record made it, with the attributes filed before
  // the refused one and no sequence end.
  List insert(api()), attribute(api()), badAttribute(api()), end(api());
  // Group 66 with 1 announces attributes, so the sequence stays open after this record until a
  // SEQEND or another record ends it.
  insert.text(0, L"INSERT").text(2, L"MARK").point(10, 5, 5).integer(66, 1);
  attribute.text(0, L"ATTRIB").point(10, 5, 5).real(40, 1.0).text(1, L"v").text(2, L"TAG");
  badAttribute.text(0, L"ATTRIB").point(10, 5, 5).real(40, 1.0).text(1, L"v").text(2, L"TAG").text(7, L"NO_STYLE");
  end.text(0, L"SEQEND");
  // Counts the attributes of the last main entity of the drawing. If that is no block reference
  // the answer is -1, which cannot be mistaken for a reference with 0 attributes.
  auto attributesOfLast = [&] {
    zpt_name last{0, 0};
    api()->zpt_entlast(last);
    OdDbObjectId id;
    api()->ObjectIdOfName(last, id);
    OdDbBlockReferencePtr kept = OdDbBlockReference::cast(id.openObject());
    return kept.isNull() ? -1 : int(kept->numAttributes());
  };
  ASSERT_EQ(kKrResultNormal, make(insert));
  ASSERT_EQ(kKrResultNormal, make(attribute));
  // The record with the unknown text style is accepted here and fails at SEQEND, because
  // attributes are collected first and filed at the end of the sequence.
  ASSERT_EQ(kKrResultNormal, make(badAttribute));
  EXPECT_EQ(kKrResultError, make(end));
  EXPECT_EQ(before + 1, modelCount());
  EXPECT_EQ(1, attributesOfLast()) << "the one filed before the refused one";

  // A reference whose attributes never came stays as its INSERT record made
  // it (the attributes kept for it are dropped); the record that ended the
  // sequence is made.
  ASSERT_EQ(kKrResultNormal, make(insert));
  ASSERT_EQ(kKrResultNormal, make(attribute));
  // The reference is in the model as soon as its INSERT record is taken, before any sequence end:
  // one from the refused sequence and this one make 2. The line that follows is the third.
  EXPECT_EQ(before + 2, modelCount());
  ASSERT_EQ(kKrResultNormal, make(line));
  EXPECT_EQ(before + 3, modelCount());

  ASSERT_EQ(kKrResultNormal, make(insert));
  ASSERT_EQ(kKrResultNormal, make(attribute));
  int result = 0;
  const OdDbObjectId id = made(end, &result);
  ASSERT_EQ(kKrResultNormal, result);
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject());
  ASSERT_FALSE(reference.isNull());
  EXPECT_FALSE(reference->attributeIterator()->done());
}

TEST_F(ZPTEntities, BlockDefinitions)
{
  List block(api()), line(api()), endblk(api()), insert(api());
  block.text(0, L"BLOCK").text(2, L"BOX").point(10, 0, 0);
  line.text(0, L"LINE").point(10, 0, 0).point(11, 1, 1);
  endblk.text(0, L"ENDBLK");
  insert.text(0, L"INSERT").text(2, L"BOX").point(10, 200, 0);
  ASSERT_EQ(kKrResultNormal, make(block));
  ASSERT_EQ(kKrResultNormal, make(line));
  int result = 0;
  const OdDbObjectId box = made(endblk, &result);
  ASSERT_EQ(kKrResultNormal, result);
  // the block's name is left as the raw input, also for a named block
  wchar_t typed[64] = {};
  ASSERT_EQ(kKrResultNormal, api()->zpt_getinputW(typed, 64));
  EXPECT_EQ(std::wstring(L"BOX"), std::wstring(typed));
  // The reference is made before the block is redefined, so that the check further down can show
  // that it still points to the same definition.
  const OdDbObjectId reference = made(insert);
  ASSERT_FALSE(reference.isNull());

  // A redefinition keeps the block's identity; a refused one keeps the old content.
  List circle(api()), badBlock(api());
  circle.text(0, L"CIRCLE").point(10, 0, 0).real(40, 2.0);
  badBlock.text(0, L"BLOCK").text(2, L"BOX").point(10, 0, 0).text(6, L"NO_SUCH_LINETYPE");
  // The header with the unknown linetype is accepted and the circle is collected. The error comes
  // at ENDBLK, and until then the existing definition is not touched, so BOX still holds its line.
  ASSERT_EQ(kKrResultNormal, make(badBlock));
  ASSERT_EQ(kKrResultNormal, make(circle));
  EXPECT_EQ(kKrResultError, make(endblk));
  // Gives the class names of the block's entities in their order. The record is opened anew on
  // each call, so the content after a redefinition is what gets read.
  auto contents = [&](const OdDbObjectId& id) {
    std::vector<std::wstring> names;
    OdDbBlockTableRecordPtr record = id.safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
      names.emplace_back(it->entity()->isA()->dxfName().c_str());
    return names;
  };
  EXPECT_EQ(std::vector<std::wstring>{L"LINE"}, contents(box));
  ASSERT_EQ(kKrResultNormal, make(block));
  ASSERT_EQ(kKrResultNormal, make(circle));
  EXPECT_EQ(box, made(endblk, &result));
  EXPECT_EQ(kKrResultNormal, result);
  EXPECT_EQ(std::vector<std::wstring>{L"CIRCLE"}, contents(box));
  EXPECT_EQ(box, OdDbBlockReference::cast(reference.safeOpenObject())->blockTableRecord());

  // Definitions do not nest; an anonymous one answers -5005.
  ASSERT_EQ(kKrResultNormal, make(block));
  ASSERT_EQ(kKrResultNormal, make(line));
  // The second BLOCK is not only refused, it also abandons the open definition. That is why the
  // ENDBLK after it fails although a block and a line had been accepted.
  EXPECT_EQ(kKrResultError, make(block));
  EXPECT_EQ(kKrResultError, make(endblk));
  List anonymous(api());
  // The name is just the prefix, and flag 1 marks the block as anonymous. The full name is formed
  // when the definition is made, so ENDBLK answers with the keyword result and the name is then
  // fetched with zpt_getinputW.
  anonymous.text(0, L"BLOCK").text(2, L"*U").integer(70, 1).point(10, 0, 0);
  ASSERT_EQ(kKrResultNormal, make(anonymous));
  ASSERT_EQ(kKrResultNormal, make(line));
  EXPECT_EQ(kKrResultKeyword, make(endblk));
  // its name, known only now, is left as the raw input
  ASSERT_EQ(kKrResultNormal, api()->zpt_getinputW(typed, 64));
  const std::wstring anonymousName(typed);
  EXPECT_EQ(L"*U", anonymousName.substr(0, 2));
  OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject();
  EXPECT_TRUE(blocks->has(OdString(anonymousName.c_str())));
}

// Sequences inside a definition are collected and made at ENDBLK in their
// order: a polyline with its vertices, an insert with its attribute (ended
// by the next record), a line; a polyline without vertices and a record of
// no class are left out, and the block is still defined.
TEST_F(ZPTEntities, SequencesInsideABlockDefinitionAreMadeInOrderAtItsEnd)
{
  // MARK2 is defined first because the insert inside ASSEMBLY refers to it by name.
  List mark(api()), markLine(api()), endblk(api());
  mark.text(0, L"BLOCK").text(2, L"MARK2").point(10, 0, 0);
  markLine.text(0, L"LINE").point(10, 0, 0).point(11, 1, 0);
  endblk.text(0, L"ENDBLK");
  ASSERT_EQ(kKrResultNormal, make(mark));
  ASSERT_EQ(kKrResultNormal, make(markLine));
  ASSERT_EQ(kKrResultNormal, make(endblk));

  List block(api()), polyline(api()), first(api()), second(api()), seqend(api()), insert(api()), attribute(api()),
      line(api()), unknown(api()), empty(api());
  block.text(0, L"BLOCK").text(2, L"ASSEMBLY").point(10, 0, 0);
  polyline.text(0, L"POLYLINE").integer(66, 1);
  first.text(0, L"VERTEX").point(10, 0, 0);
  second.text(0, L"VERTEX").point(10, 5, 0);
  seqend.text(0, L"SEQEND");
  insert.text(0, L"INSERT").text(2, L"MARK2").point(10, 2, 2).integer(66, 1);
  attribute.text(0, L"ATTRIB").point(10, 2, 2).real(40, 1.0).text(1, L"v").text(2, L"TAG");
  line.text(0, L"LINE").point(10, 0, 0).point(11, 3, 3);
  unknown.text(0, L"NO_SUCH_CLASS").point(10, 0, 0);
  const int before = modelCount();
  // The records are sent in the order the block should have. Inside a definition even the unknown
  // class is answered with the normal result, since it is only collected; outside one the same
  // record is refused at once.
  for (List* record : {&block, &polyline, &first, &second, &seqend, &insert, &attribute, &line, &unknown})
    EXPECT_EQ(kKrResultNormal, make(*record)) << QString::fromStdWString(textOf(record->get(), 0)).toStdString();
  int result = 0;
  const OdDbObjectId defined = made(endblk, &result);
  ASSERT_EQ(kKrResultNormal, result);
  EXPECT_EQ(before, modelCount()) << "nothing of the definition went to the model";
  std::vector<std::wstring> names;
  // The attribute count starts at -1, so a block without its insert differs from an insert without
  // attributes.
  int attributes = -1, vertices = 0;
  OdDbBlockTableRecordPtr record = defined.safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    names.emplace_back(entity->isA()->dxfName().c_str());
    if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity))
      attributes = int(reference->numAttributes());
    if (OdDb2dPolylinePtr made2d = OdDb2dPolyline::cast(entity))
      for (OdDbObjectIteratorPtr vertex = made2d->vertexIterator(); !vertex->done(); vertex->step())
        ++vertices;
  }
  // There are three names for nine accepted records: the vertices, the sequence end and the
  // attribute are part of their owners, and the unknown class is left out. The INSERT had no
  // SEQEND and was ended by the LINE record.
  EXPECT_EQ((std::vector<std::wstring>{L"POLYLINE", L"INSERT", L"LINE"}), names);
  EXPECT_EQ(1, attributes);
  EXPECT_EQ(2, vertices);

  empty.text(0, L"BLOCK").text(2, L"HOLLOW").point(10, 0, 0);
  ASSERT_EQ(kKrResultNormal, make(empty));
  ASSERT_EQ(kKrResultNormal, make(polyline));
  // In the model the same POLYLINE and SEQEND pair fails at the SEQEND. Here the pair is
  // collected, and dropping it does not make the ENDBLK fail.
  EXPECT_EQ(kKrResultNormal, make(seqend)) << "collected, judged at the end";
  const OdDbObjectId hollow = made(endblk, &result);
  EXPECT_EQ(kKrResultNormal, result);
  ASSERT_FALSE(hollow.isNull());
  OdDbBlockTableRecordPtr hollowRecord = hollow.safeOpenObject();
  EXPECT_TRUE(hollowRecord->newIterator()->done()) << "the polyline without vertices is dropped";
}

// A BLOCK record naming the model's or a sheet's block is refused with an
// invalid-name error number: the layout keeps its entities and nothing of the
// definition is collected.
TEST_F(ZPTEntities, ALayoutsBlockIsNeverRedefined)
{
  const OdDbObjectId kept = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  List endblk(api());
  endblk.text(0, L"ENDBLK");
  // The names cover other letter case and a number at the end, so an exact comparison with the two
  // usual spellings would not be enough.
  for (const wchar_t* name : {L"*Model_Space", L"*MODEL_SPACE", L"*Paper_Space", L"*paper_space0", L"*Paper_Space7"})
  {
    List block(api());
    block.text(0, L"BLOCK").text(2, name).point(10, 0, 0);
    EXPECT_EQ(kKrResultError, make(block)) << name;
    EXPECT_EQ(1, errorNumber()) << name;
    // The refused BLOCK must not leave a definition open, or the records after it would be
    // collected instead of going to the model. ENDBLK failing shows that none is open.
    EXPECT_EQ(kKrResultError, make(endblk)) << name;
  }
  EXPECT_EQ(1, modelCount());
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(kept, model->newIterator()->objectId());
}

TEST_F(ZPTEntities, RecordsTheMakerCannotMakeLeaveTheDrawingAsItWas)
{
  const int before = modelCount();
  List unknown(api()), dimension(api());
  unknown.text(0, L"NO_SUCH_CLASS").point(10, 0, 0);
  zpt_name name{0, 0};
  EXPECT_EQ(kKrResultError, api()->zpt_entmakexW(unknown.get(), name));
  // The same record is sent twice because the second try can take another path, through what was
  // remembered about the class. It has to fail in the same way and leave the name at zero.
  EXPECT_EQ(kKrResultError, api()->zpt_entmakexW(unknown.get(), name)) << "remembered without a class";
  EXPECT_EQ(0u, name[1]);
  EXPECT_EQ(before, modelCount());
  EXPECT_EQ(kKrResultError, api()->zpt_entmakexW(nullptr, name));
  // Group 70 holds the dimension's type in its low bits plus flags: 33 is 32 + 1, and the 1
  // selects an aligned dimension.
  dimension.text(0, L"DIMENSION").integer(70, 33).point(10, 0, 0).point(13, 0, 0).point(14, 10, 0);
  EXPECT_FALSE(OdDbAlignedDimension::cast(made(dimension).openObject()).isNull());
}

// --- Tables ---

TEST_F(ZPTEntities, LayersAreWalkedSearchedAndMade)
{
  for (const wchar_t* layer : {L"A1", L"B2"})
  {
    List record(api());
    record.text(0, L"LAYER").text(2, layer).integer(70, 0).integer(62, 3).text(6, L"Continuous");
    ASSERT_EQ(kKrResultNormal, make(record));
  }
  List again(api());
  // Layer names are compared without regard to case, so "a1" is the existing A1. The maker refuses
  // it instead of changing that layer.
  again.text(0, L"LAYER").text(2, L"a1").integer(70, 0);
  EXPECT_EQ(kKrResultError, make(again));
  EXPECT_EQ(77, errorNumber());
  std::vector<std::wstring> walked;
  // The second argument 1 rewinds the table's walk and 0 continues it. The walk is started as
  // "layer" and continued as "LAYER", so its position must not depend on how the table's name is
  // written.
  for (zpt_resbufW* list = api()->zpt_tblnextW(L"layer", 1); list; list = api()->zpt_tblnextW(L"LAYER", 0))
  {
    walked.push_back(textOf(list, 2));
    api()->zpt_relrbW(list);
  }
  EXPECT_EQ((std::vector<std::wstring>{L"0", L"A1", L"B2"}), walked);
  // The last argument 1 also sets the walk to the record that was found. The next step with 0
  // therefore gives B2, the layer behind A1.
  zpt_resbufW* found = api()->zpt_tblsearchW(L"Layer", L"a1", 1);
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(3, find(found, 62)->value.rvShort);
  api()->zpt_relrbW(found);
  zpt_resbufW* after = api()->zpt_tblnextW(L"LAYER", 0);
  EXPECT_EQ(L"B2", textOf(after, 2));
  api()->zpt_relrbW(after);
  EXPECT_EQ(nullptr, api()->zpt_tblsearchW(L"NO_TABLE", L"A1", 0));
}

TEST_F(ZPTEntities, TheBlockTableWalkPassesOverLayoutBlocks)
{
  List block(api()), line(api()), endblk(api());
  block.text(0, L"BLOCK").text(2, L"ONLY").point(10, 0, 0);
  line.text(0, L"LINE").point(10, 0, 0).point(11, 1, 1);
  endblk.text(0, L"ENDBLK");
  ASSERT_EQ(kKrResultNormal, make(block));
  ASSERT_EQ(kKrResultNormal, make(line));
  ASSERT_EQ(kKrResultNormal, make(endblk));
  zpt_resbufW* first = api()->zpt_tblnextW(L"BLOCK", 0);
  EXPECT_EQ(L"ONLY", textOf(first, 2)) << "the first call gives the first block even without rewind";
  EXPECT_NE(nullptr, find(first, -2));
  api()->zpt_relrbW(first);
  // The drawing also has blocks for the model and the sheets, but the walk passes over them and
  // ends after ONLY. The search by name below does not find them either.
  EXPECT_EQ(nullptr, api()->zpt_tblnextW(L"BLOCK", 0));
  EXPECT_EQ(nullptr, api()->zpt_tblsearchW(L"BLOCK", L"*Model_Space", 0));
}

TEST_F(ZPTEntities, ApplicationsAndSymbolNames)
{
  EXPECT_EQ(kKrResultNormal, api()->zpt_regappW(L"mine"));
  EXPECT_EQ(kKrResultError, api()->zpt_regappW(L"MINE"));
  EXPECT_EQ(35, errorNumber());
  // The application was registered as "mine" and its record reads "MINE". The failed second call
  // did not add another one.
  zpt_resbufW* app = api()->zpt_tblsearchW(L"APPID", L"MINE", 0);
  EXPECT_EQ(L"MINE", textOf(app, 2));
  api()->zpt_relrbW(app);
  // WALLS passes with flag 0 and is refused with 2, so an unknown flag is an error even for a good
  // name. In "A|B" there is text on both sides of the bar; "|B" has none before it and is refused
  // with flag 1 too.
  const struct
  {
    const wchar_t* name;
    int flag;
    int expected;
  } cases[] = {{L"WALLS", 0, kKrResultNormal}, {L"BAD<NAME", 0, kKrResultError}, {L"WALLS", 2, kKrResultError},
               {L"", 0, kKrResultError},
               // a vertical bar only in a name that depends on an external reference; "*" in none
               {L"A|B", 0, kKrResultError}, {L"A|B", 1, kKrResultNormal}, {L"|B", 1, kKrResultError},
               {L"*A", 0, kKrResultError}, {L"*A", 1, kKrResultError}};
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, api()->zpt_snvalidW(c.name, c.flag)) << std::string(CKrString(c.name).ansi_str());
}

// --- Dictionaries ---

TEST_F(ZPTEntities, DictionaryEntriesAreAddedSearchedWalkedRenamedAndRemoved)
{
  zpt_name named;
  ASSERT_EQ(kKrResultNormal, api()->zpt_namedobjdict(named));
  OdDbObjectId dictionaryId;
  {
    // The root dictionary is open for writing only inside this block. It has to be closed before
    // the interface searches it below.
    OdDbDictionaryPtr root = database()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    dictionaryId = root->setAt(L"OMB_TEST", OdDbDictionary::createObject());
  }
  zpt_name dictionary, line, other;
  nameOf(dictionaryId, dictionary);
  // The two lines differ in their end, x 1 and x 2, which serves to tell them apart when the walk
  // gives back entity lists instead of keys.
  nameOf(appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), line);
  nameOf(appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)), other);
  zpt_resbufW* found = api()->zpt_dictionary_searchW(named, L"OMB_TEST", 0);
  EXPECT_EQ(L"DICTIONARY", textOf(found, 0));
  api()->zpt_relrbW(found);

  EXPECT_EQ(kKrResultNormal, api()->zpt_dictionary_addW(dictionary, L"B", line));
  EXPECT_EQ(kKrResultNormal, api()->zpt_dictionary_addW(dictionary, L"A", other));
  EXPECT_EQ(kKrResultError, api()->zpt_dictionary_addW(dictionary, L"A", line)) << "a key that is taken";
  std::vector<double> ends;
  for (zpt_resbufW* list = api()->zpt_dictionary_nextW(dictionary, 1); list;
       list = api()->zpt_dictionary_nextW(dictionary, 0))
  {
    ends.push_back(find(list, 11)->value.rvPoint[0]);
    api()->zpt_relrbW(list);
  }
  // The key B with the end at 1 was added first and A with the end at 2 second. The walk gives 2,
  // then 1, so the order is that of the keys and not of adding.
  EXPECT_EQ((std::vector<double>{2.0, 1.0}), ends) << "sorted by key";
  EXPECT_EQ(kKrResultError, api()->zpt_dictionary_renameW(dictionary, L"A", L"B"));
  EXPECT_EQ(kKrResultError, api()->zpt_dictionary_renameW(dictionary, L"NONE", L"C"));
  // A name that is valid but no dictionary gives 0 here, not the error result used for a missing
  // key or for one that is taken.
  EXPECT_EQ(0, api()->zpt_dictionary_renameW(line, L"A", L"C")) << "not a dictionary";
  EXPECT_EQ(kKrResultNormal, api()->zpt_dictionary_renameW(dictionary, L"A", L"C"));
  zpt_name removed;
  // The last argument receives the name of the object behind the removed key: C is the renamed A,
  // which held the second line. Deleting the key once more has to fail.
  EXPECT_EQ(kKrResultNormal, api()->zpt_dictionary_deleteW(dictionary, L"C", removed));
  EXPECT_EQ(other[1], removed[1]);
  EXPECT_EQ(kKrResultError, api()->zpt_dictionary_deleteW(dictionary, L"C", removed));
  EXPECT_EQ(nullptr, api()->zpt_dictionary_searchW(line, L"A", 0));
  EXPECT_EQ(2, errorNumber());
}

TEST_F(ZPTEntities, BindingAndReadingLeaveTheDrawingUnchanged)
{
  OdDbDictionaryPtr root = database()->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_FALSE(root->has(L"APPDATA"));
  root.release();
  // A table that is not in the drawing is asked for in two ways. Both have to answer null without
  // creating the dictionary, which the second look at the root and the modification flag of 0
  // confirm.
  EXPECT_EQ(nullptr, api()->zpt_tblnextW(L"APPDATA", 1));
  EXPECT_EQ(nullptr, api()->zpt_tblsearchW(L"APPDATA", L"X", 0));
  zpt_name last;
  api()->zpt_entlast(last);
  root = database()->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_FALSE(root->has(L"APPDATA"));
  EXPECT_EQ(0, database()->getDBMOD());
}

// --- The bag filer ---

TEST_F(ZPTEntities, TheBagFilersCursorOverAList)
{
  List list(api());
  const zpt_name none = {0, 0};
  list.name(-1, none).text(100, L"AcDbXrecord").text(1, L"a").text(1001, L"APP");
  CKrBagFilerPtr filer = GetKrSystemServices()->CreateBagFiler(database(), 31, list.get(), false);
  // The number is the expected group code for "next" and a truth value for "eof"; the other steps
  // do not use it. A failed marker comparison leaves the cursor where it is, a successful one
  // moves it past the marker, so the following "next" gives 1. The end is reported before the 1001
  // group, yet "next" still goes on into it, and past the list it gives -9999.
  const struct
  {
    const char* step;
    int code;
  } steps[] = {{"next", -1}, {"subclass lower", 0}, {"subclass", 1}, {"next", 1}, {"eof", 1}, {"xdata", 1},
               {"next", 1001}, {"next", -9999}, {"eof", 1}};
  for (const auto& s : steps)
  {
    const std::string step = s.step;
    if (step == "next")
      EXPECT_EQ(s.code, filer->nextItem()) << step;
    else if (step == "subclass lower")
      EXPECT_FALSE(filer->atSubclassData(L"acdbxrecord")) << "the marker's name is compared exactly";
    else if (step == "subclass")
      EXPECT_TRUE(filer->atSubclassData(L"AcDbXrecord"));
    else if (step == "eof")
      EXPECT_EQ(s.code != 0, filer->atEOF()) << "before extended data and past the end";
    else if (step == "xdata")
      EXPECT_TRUE(filer->atExtendedData());
  }
  // A filer without a list is at its end from the start but not at extended data. It can still be
  // written to, and what is written comes back from getResBuf.
  CKrBagFilerPtr empty = GetKrSystemServices()->CreateBagFiler(database(), 31, nullptr, false);
  EXPECT_TRUE(empty->atEOF());
  EXPECT_TRUE(empty->atEndOfObject());
  EXPECT_FALSE(empty->atExtendedData());
  // Written elements: a null id writes nothing, an empty chunk one zero byte.
  empty->wrObjectId(330, OdDbObjectId());
  empty->wrBinaryChunk(310, nullptr, 0);
  // The first element is the 310 group, so the null id before it left nothing. The chunk has
  // length 0 but its data can be read, with one zero byte. The test releases this list itself.
  zpt_resbufW* written = empty->getResBuf();
  ASSERT_NE(nullptr, written);
  EXPECT_EQ(310, written->type);
  EXPECT_EQ(0, written->value.rvBinary.length);
  EXPECT_EQ(0, written->value.rvBinary.data[0]);
  EXPECT_EQ(nullptr, written->next);
  api()->zpt_relrbW(written);
}

TEST_F(ZPTEntities, ADrawingOpenedReadOnlyAndReadStaysUnmodified)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("plan.dxf"));
  // The example drawing is copied to a temporary folder, so the shared file is not the one opened.
  // The folder is removed when the object ends.
  ASSERT_TRUE(QFile::copy(QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/3dface.dxf"), path));
  CKrDocument* document = m_hub->GetKrDocumentManagerImpl()->OpenDocument(CKrString(path), nullptr, 2, OdString());
  ASSERT_NE(nullptr, document);
  // The drawing has an interface object of its own. Names, lists and table walks below go through
  // this one and not through api(), which belongs to the fixture's drawing.
  CKrAPIImpl* reader = static_cast<CKrAPIImpl*>(document->GetKrAPI());
  ASSERT_NE(nullptr, reader);
  int read = 0;
  zpt_name at{0, 0}, next;
  // The walk stops after 100 entities, which bounds the test if entnext should not come to an end.
  while (reader->zpt_entnext(at, next) == kKrResultNormal && read < 100)
  {
    reader->zpt_relrbW(reader->zpt_entgetW(next, false));
    at[0] = next[0];
    at[1] = next[1];
    ++read;
  }
  EXPECT_GT(read, 0);
  for (zpt_resbufW* layer = reader->zpt_tblnextW(L"LAYER", 1); layer; layer = reader->zpt_tblnextW(L"LAYER", 0))
    reader->zpt_relrbW(layer);
  EXPECT_EQ(nullptr, reader->zpt_tblnextW(L"APPDATA", 1));
  EXPECT_EQ(0, document->GetKrDatabase()->getDBMOD());
  OdDbDictionaryPtr root = document->GetKrDatabase()->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_FALSE(root->has(L"APPDATA"));
  // The dictionary belongs to the drawing closed in the next line, so the pointer to it is
  // released first.
  root.release();
  m_hub->GetKrDocumentManagerImpl()->CloseDocument(document);
}

TEST_F(ZPTEntities, TheSheetsOwnViewportIsNotDeleted)
{
  database()->setCurrentLayout(L"Layout1");
  OdDbLayoutPtr layout = database()->currentLayoutId().safeOpenObject();
  const OdDbObjectId sheetId = layout->getBlockTableRecordId();
  layout.release();
  ASSERT_NE(database()->getModelSpaceId(), sheetId);
  // Adds another viewport to the sheet and gives its id. The sheet and the viewport are closed at
  // the return, before the interface is asked to delete.
  auto viewportIn = [&]() {
    OdDbBlockTableRecordPtr sheet = sheetId.safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database());
    return sheet->appendOdDbEntity(viewport);
  };
  OdDbObjectId first;
  {
    OdDbBlockTableRecordPtr sheet = sheetId.safeOpenObject();
    // The test on first comes before the cast, so once a viewport is found the later ones do not
    // replace it. The first viewport in the sheet's order is the one that stands for the sheet
    // itself.
    for (const OdDbObjectId& id : sheet->entityIds())
      if (first.isNull() && !OdDbViewport::cast(id.openObject()).isNull())
        first = id;
  }
  // A sheet without a viewport gets one here. This has to come before the second is added, because
  // the order in the block decides which of the two may be deleted.
  if (first.isNull())
    first = viewportIn();
  const OdDbObjectId second = viewportIn();
  zpt_name overall, other;
  nameOf(first, overall);
  nameOf(second, other);
  // The deletion is refused for the first viewport and works for the second, so the rule depends
  // on the place in the sheet and not on the class.
  EXPECT_EQ(kKrResultError, api()->zpt_entdel(overall));
  EXPECT_FALSE(first.isErased());
  EXPECT_EQ(kKrResultNormal, api()->zpt_entdel(other));
  EXPECT_TRUE(second.isErased());
}

TEST_F(ZPTEntities, EntityNamesPassThroughLispSymbols)
{
  const OdDbObjectId id = appendLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  zpt_name name;
  nameOf(id, name);
  List value(api());
  value.name(5006, name);
  ASSERT_EQ(kKrResultNormal, api()->SetSym(L"PROBE-E", value.get()));
  // GetSym gives a list of its own, which is released here, while the list handed to SetSym is
  // released by its own destructor. The name has to come back with kind 5006 and the same second
  // half.
  zpt_resbufW* back = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->GetSym(L"PROBE-E", &back));
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(5006, back->type);
  EXPECT_EQ(name[1], back->value.rvName[1]);
  api()->zpt_relrbW(back);
}

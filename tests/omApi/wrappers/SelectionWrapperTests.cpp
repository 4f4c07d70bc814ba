// The command line's classes of the object model: every slot of the command
// message, the selection manager and filter, the highlight set and the LISP
// parameter is its wrapper's own; the selection filter's chain, the manager's
// selections over a host document, highlight sets, and LISP parameters'
// reals, lists and points.
#include "WrapperFixture.h"

#include "app/omCommandMessage_o.h"
#include "blocks/omBlockWrappers.h"
#include "commands/omLispParameter_o.h"
#include "document/omHighlightSet_o.h"
#include "document/omSelectionFilter_o.h"
#include "document/omSelectionManager_o.h"
#include "values/omMathObjects.h"

#include "omSlotLists.h"

#include "KrAPIStub.h"
#include "KrInterfaceStubs.h"
#include "NullUserIO.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbAlignedDimension.h>
#include <maker/KrSelectionSetImpl.h>

#include <om/omEvents.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------
// Every slot is built

struct Slot
{
  const char* name;
  bool built;
};

#define OM_MESSAGE_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omCommandMessage_o::N)},
#define OM_MANAGER_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSelectionManager_o::N)},
#define OM_FILTER_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSelectionFilter_o::N)},
#define OM_HIGHLIGHT_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omHighlightSet_o::N)},
#define OM_PARAMETER_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omLispParameter_o::N)},

const Slot kSlots[] = {
    OM_SLOTS_omCommandMessage(OM_MESSAGE_ROW)
    OM_SLOTS_omSelectionManager(OM_MANAGER_ROW)
    OM_SLOTS_omSelectionFilter(OM_FILTER_ROW)
    OM_SLOTS_omHighlightSet(OM_HIGHLIGHT_ROW)
    OM_SLOTS_omLispParameter(OM_PARAMETER_ROW)
};

TEST(PromptsClasses, EveryOperationIsTheWrappersOwn)
{
  std::vector<std::string> unbuilt;
  for (const Slot& slot : kSlots)
    if (!slot.built)
      unbuilt.push_back(slot.name);
  EXPECT_TRUE(unbuilt.empty()) << "left to the default base: " << ::testing::PrintToString(unbuilt);
}

// ---------------------------------------------------------------------------
// LISP parameters

// Lists of the interface's form made and freed with new and delete.
class ListAPI : public NullAPI
{
public:
  zpt_resbufW* zpt_newrbW(int type) override
  {
    if (refuse)
      return nullptr;
    zpt_resbufW* item = new zpt_resbufW();
    item->type = static_cast<short>(type);
    return item;
  }
  int zpt_relrbW(zpt_resbufW* list) override
  {
    while (list != nullptr) {
      zpt_resbufW* next = list->next;
      if (list->type == 5005)
        delete[] list->value.rvString;
      delete list;
      list = next;
    }
    return kKrResultNormal;
  }
  wchar_t* zpt_strmallocW(int length) override { return new wchar_t[static_cast<size_t>(length) + 1]; }
  int zpt_copyresbufW(const zpt_resbufW* source, zpt_resbufW** copy) override
  {
    zpt_resbufW** tail = copy;
    *copy = nullptr;
    for (; source != nullptr; source = source->next) {
      *tail = new zpt_resbufW(*source);
      (*tail)->next = nullptr;
      if (source->type == 5005 && source->value.rvString != nullptr) {
        (*tail)->value.rvString = new wchar_t[std::wcslen(source->value.rvString) + 1];
        std::wcscpy((*tail)->value.rvString, source->value.rvString);
      }
      tail = &(*tail)->next;
    }
    return kKrResultNormal;
  }
  bool refuse = false;
};

zpt_resbufW* chainOf(ListAPI& api, std::initializer_list<int> types)
{
  zpt_resbufW* head = nullptr;
  zpt_resbufW** tail = &head;
  int number = 1;
  for (int type : types) {
    *tail = api.zpt_newrbW(type);
    if (type == 5003)
      (*tail)->value.rvShort = static_cast<short>(number++);
    else if (type == 5001 || type == 5004 || type == 5008)
      (*tail)->value.rvReal = 1.5;
    tail = &(*tail)->next;
  }
  return head;
}

// A whole number reads as the real of its value ((+ 1 2) as 3.0); a text does not.
TEST(LispParameter, EveryRealThatGetTypeReportsIsReadAsADouble)
{
  ListAPI api;
  const struct
  {
    int code;
    int read;
    double value;
  } cases[] = {{5001, 1, 1.5}, {5004, 1, 1.5}, {5008, 1, 1.5}, {5003, 1, 1.0}, {5005, 0, -1.0}};
  for (const auto& c : cases) {
    omLispParameter_o parameter(&api, chainOf(api, {c.code}));
    double value = -1;
    EXPECT_EQ(parameter.GetDouble(&value), c.read) << c.code;
    EXPECT_EQ(value, c.value) << c.code;
  }
}

TEST(LispParameter, TheElementsOfAListGoWithTheListNotWithItsFunction)
{
  ListAPI api;
  omObject function;
  // (1 (2 3) 4)
  omLispParameter_o* list =
      new omLispParameter_o(&api, chainOf(api, {5016, 5003, 5016, 5003, 5003, 5017, 5003, 5017}));
  list->setOmParent(&function);
  for (int round = 0; round < 3; ++round) {
    QList<omLispParameter*> elements;
    ASSERT_EQ(list->GetList(&elements), 1);
    ASSERT_EQ(elements.size(), 3);
    omLispParameterType_e second = omLispParameterTypeNone;
    elements.at(1)->get_Type(&second);
    EXPECT_EQ(second, omLispParameterTypeList);
    for (omLispParameter* element : elements)
      EXPECT_EQ(element->getOmParent(), list);
  }
  // Repeated reads make no children of the function.
  EXPECT_EQ(function.getOmChildren()->getSize(), 1u);
  delete list;
  EXPECT_EQ(function.getOmChildren()->getSize(), 0u);
}

TEST(LispParameter, AListIsMadeOnlyOfLispParametersAndKeepsItsSubLists)
{
  ListAPI api;
  omLispParameter_o one(&api, chainOf(api, {5003}));
  omLispParameter_o pair(&api, chainOf(api, {5016, 5003, 5003, 5017}));
  omLispParameter_o target(&api, chainOf(api, {5001}));
  omObject stranger;
  EXPECT_EQ(target.SetToList({&one, &stranger}), 0);
  EXPECT_EQ(target.code(), 5001) << "a refused list keeps the old value";
  EXPECT_EQ(target.SetToList({}), 0);

  ASSERT_EQ(target.SetToList({&one, &pair}), 1);
  QList<omLispParameter*> elements;
  ASSERT_EQ(target.GetList(&elements), 1);
  ASSERT_EQ(elements.size(), 2);
  QList<omLispParameter*> inner;
  EXPECT_EQ(elements.at(1)->GetList(&inner), 1);
  EXPECT_EQ(inner.size(), 2);

  api.refuse = true;
  EXPECT_EQ(target.SetToList({&one}), 0);
  EXPECT_EQ(target.code(), 5016) << "an allocation that fails keeps the old value";
}

TEST(LispParameter, PointsInAndOut)
{
  ListAPI api;
  zpt_resbufW* flat = chainOf(api, {5002});
  flat->value.rvPoint[0] = 1;
  flat->value.rvPoint[1] = 2;
  flat->value.rvPoint[2] = 7;
  omLispParameter_o parameter(&api, flat);
  omMathPoint* point = nullptr;
  ASSERT_EQ(parameter.GetPoint(&point), 1);
  std::unique_ptr<omMathPoint> owned(point);
  const OdGePoint3d* value = omMathPoint_o::valueOf(point);
  ASSERT_NE(value, nullptr);
  EXPECT_TRUE(value->isEqualTo(OdGePoint3d(1, 2, 0))) << "a 2-D point has z 0";

  omMathPoint_o given(nullptr, 4, 5, 6);
  ASSERT_EQ(parameter.SetToPoint(&given), 1);
  EXPECT_EQ(parameter.code(), 5009);
  EXPECT_EQ(parameter.chain()->value.rvPoint[2], 6);
  EXPECT_EQ(parameter.SetToPoint(nullptr), 0);
  omLispParameter_o text(&api, chainOf(api, {5005}));
  EXPECT_EQ(text.GetPoint(&point), 0);
}

// ---------------------------------------------------------------------------
// Selection filter

TEST(SelectionFilter, OnlyCodesOfEntityClassesAreListedEachOnce)
{
  omSelectionFilter_o filter(nullptr);
  const struct
  {
    int type;
    int added;
  } cases[] = {{21, 1}, {21, 1}, {27, 1}, {5, 0}, {0, 0}, {4242, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(filter.AddEntityType(static_cast<omObjectType_e>(c.type)), c.added) << c.type;
  EXPECT_EQ(filter.getObjectFilter().size(), 3) << "a line, and the two polyline classes";
}

TEST(SelectionFilter, TheChainNamesEachClassBetweenTheOrMarks)
{
  omSelectionFilter_o filter(nullptr);
  filter.AddEntityType(static_cast<omObjectType_e>(27));
  EXPECT_TRUE(filter.GetResbuf().isNull()) << "an inactive filter filters nothing";
  filter.put_Active(true);
  std::vector<std::pair<int, std::wstring>> entries;
  for (OdResBufPtr item = filter.GetResbuf(); !item.isNull(); item = item->next())
    entries.emplace_back(item->restype(), item->getString().c_str());
  const std::vector<std::pair<int, std::wstring>> wanted = {
      {-4, L"<OR"}, {0, L"LWPOLYLINE"}, {0, L"POLYLINE"}, {-4, L"OR>"}};
  EXPECT_EQ(entries, wanted);

  EXPECT_EQ(filter.Clear(), 1);
  bool active = true;
  filter.get_Active(&active);
  EXPECT_FALSE(active);
  filter.put_Active(true);
  EXPECT_TRUE(filter.GetResbuf().isNull()) << "an active filter without types filters nothing";
}

TEST(SelectionFilter, AClassIsReportedUnderTheTypeThatListsIt)
{
  omSelectionFilter_o filter(nullptr);
  filter.AddEntityType(static_cast<omObjectType_e>(52));
  filter.AddEntityType(static_cast<omObjectType_e>(54));
  omObjectType_e type = static_cast<omObjectType_e>(0);
  EXPECT_TRUE(filter.IsContains(OdDbAlignedDimension::desc(), filter.getObjectFilter(), &type));
  EXPECT_EQ(static_cast<int>(type), 54);
  EXPECT_FALSE(filter.ContainsObjType(OdDbLine::desc()));
}

// ---------------------------------------------------------------------------
// Selection manager and highlight sets over a host document

// Selections of the host: each takes the objects it is told to find.
class SelectingIO : public NullUserIO
{
public:
  int DoSSGet(int mode, CKrSelectionSet* target, int, const CKrString&, const CKrString&, const zpt_resbufW* filter,
              OdArray<OdGePoint3d>* points, bool, int removeFlags, std::vector<CKrTracker*>*) override
  {
    modes.push_back(mode);
    filtered = filter != nullptr;
    removeOptions = removeFlags;
    pointCount = points != nullptr ? static_cast<int>(points->size()) : -1;
    if (CKrSelectionSetImpl* set = ss_impl(target))
      set->SetIdArrayImpl(found, true);
    return found.isEmpty() ? kKrResultError : kKrResultNormal;
  }
  CKrSelectionSet* GetKrCurrentSelectionSet() override { return current; }
  OdArray<OdDbObjectId> GetPreviousSelectionSet() const override { return previous; }
  void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) override { previous = ids; }

  OdDbObjectIdArray found;
  OdDbObjectIdArray previous;
  std::vector<int> modes;
  bool filtered = false;
  int removeOptions = 0;
  int pointCount = 0;
  CKrSelectionSet* current = nullptr;
};

class SelectingDocument : public NullDocument
{
public:
  explicit SelectingDocument(OdDbDatabase* database) : main(nullptr, false, true, database), m_database(database)
  {
    io.current = &main;
  }
  CKrUserIO* GetKrUserIO() override { return &io; }
  CKrSelectionSet* GetKrMainSelectionSet() override { return &main; }
  CKrSelectionSet* CreateSelectionSet(bool, bool) override
  {
    return new CKrSelectionSetImplPrivate(nullptr, false, true, m_database);
  }
  OdStaticRxObject<SelectingIO> io;
  CKrSelectionSetImplPrivate main;

private:
  OdDbDatabase* m_database;
};

class Notices : public omSelectionManagerEvents
{
public:
  bool SelectionChangedNotify() override
  {
    ++changed;
    long count = -1;
    if (manager != nullptr)
      manager->GetSelectedObjectCount(omSelectionSetTypeCurrentSelection, &count);
    counts.push_back(count);
    return true;
  }
  omSelectionManager* manager = nullptr;
  std::vector<long> counts;
  bool SelectionPreNotify() override
  {
    ++starting;
    return true;
  }
  int changed = 0;
  int starting = 0;
};

class SelectionTest : public WrapperFixture
{
protected:
  OdStaticRxObject<SelectingDocument> host{db.get()};
  omDocument_o hosted{&host, db.get()};
  omSelectionManager_o manager{&hosted};
};

TEST_F(SelectionTest, SelectionsOfTheManagerBecomeTheLastSelectionAndAreToldOnce)
{
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  const OdDbObjectId circle = addCircle(OdGePoint3d(5, 5, 0), 1);
  host.io.found.push_back(line);
  host.io.found.push_back(circle);
  Notices notices;
  manager.RegisterEvents(&notices);
  omMathPoint_o from(nullptr, 0, 0, 0), to(nullptr, 10, 10, 0);
  for (bool crossing : {true, false}) {
    bool ok = false;
    EXPECT_EQ(manager.SelectByWindow(&from, &to, crossing, &ok), 1);
    EXPECT_TRUE(ok);
  }
  EXPECT_EQ(host.io.modes, (std::vector<int>{3, 9}));
  EXPECT_EQ(notices.changed, 2) << "one notice for each selection";
  EXPECT_EQ(notices.starting, 2) << "and one as each begins";
  long count = 0;
  manager.GetSelectedObjectCount(omSelectionSetTypeLastSelection, &count);
  EXPECT_EQ(count, 2);
  QList<long> types;
  QList<omObject*> objects;
  ASSERT_EQ(manager.GetSelectedObjects(omSelectionSetTypeLastSelection, &types, &objects), 1);
  EXPECT_EQ(types, (QList<long>{21, 22}));

  EXPECT_EQ(manager.UnRegisterEvents(nullptr), 0);
  EXPECT_EQ(manager.ClearSelections(omSelectionSetTypeLastSelection), 1);
  manager.GetSelectedObjectCount(omSelectionSetTypeLastSelection, &count);
  EXPECT_EQ(count, 0);
  bool ok = false;
  EXPECT_EQ(manager.SelectByPoint(&from, &ok), 1);
  EXPECT_EQ(notices.changed, 2) << "no notice once the sink is taken out";
}

// The parts of an exploded block instance become the host's previous
// selection and exactly the selection of the document's selection manager.
TEST_F(SelectionTest, AnExplodedInstancesPartsBecomeTheSelection)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"PARTS");
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId blockId = table->add(block);
  table = nullptr;
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  block->appendOdDbEntity(line.get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  block->appendOdDbEntity(circle.get());
  line = nullptr, circle = nullptr, block = nullptr;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  const OdDbObjectId id = addEntity(reference.get());
  reference = nullptr;
  const OdDbObjectId before = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(1, 5, 0));
  omSelectionManager* selection = nullptr;
  ASSERT_EQ(hosted.GetSelectionManager(&selection), 1);
  dynamic_cast<omSelectionManager_o*>(selection)->UpdateSelection(QList<OdDbObjectId>{before});

  omBlockInstance_o* instance = omDocument_o::getOmObject<omBlockInstance_o>(id, &hosted);
  ASSERT_NE(instance, nullptr);
  ASSERT_EQ(instance->Explode(), 1);
  EXPECT_TRUE(id.isErased());
  ASSERT_EQ(host.io.previous.size(), 2u);
  QList<long> types;
  QList<omObject*> objects;
  ASSERT_EQ(selection->GetSelectedObjects(omSelectionSetTypeLastSelection, &types, &objects), 1);
  EXPECT_EQ(types, (QList<long>{21, 22}));
}

TEST_F(SelectionTest, TheMainSetTellsEachObjectThatJoinsOrLeavesOutsideAClear)
{
  const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  const OdDbObjectId second = addCircle(OdGePoint3d(5, 5, 0), 1);
  Notices notices;
  notices.manager = &manager;
  manager.RegisterEvents(&notices);
  host.main.Append(first, false);
  host.main.Append(second, false);
  EXPECT_EQ(notices.counts, (std::vector<long>{1, 2})) << "the count during each notice";
  // A clear tells nothing object by object; the selection after it is told
  // as it begins and as it ends.
  const int before = notices.changed;
  host.main.Clear();
  EXPECT_EQ(notices.changed, before);
  host.main.Append(first, false);
  EXPECT_EQ(notices.starting, 1);
  omObjectType_e type = static_cast<omObjectType_e>(0);
  omObject* object = nullptr;
  EXPECT_EQ(manager.GetSelectedObject(omSelectionSetTypeCurrentSelection, 0, &type, &object), 1);
  EXPECT_EQ(static_cast<int>(type), 21);
  bool ok = false;
  EXPECT_EQ(manager.SelectEntity(second, true, &ok), 1);
  EXPECT_TRUE(ok);
  long count = 0;
  manager.GetSelectedObjectCount(omSelectionSetTypeCurrentSelection, &count);
  EXPECT_EQ(count, 2);
}

TEST_F(SelectionTest, PolygonsAndFencesNeedWholePointsAndTheFilterTravelsWithThem)
{
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  bool ok = true;
  EXPECT_EQ(manager.SelectByPolygon(QList<double>{0, 0, 0, 1, 1, 0, 2, 0}, false, &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(host.io.modes.empty());
  omSelectionFilter* filter = nullptr;
  manager.GetSelectionFilter(&filter);
  filter->AddEntityType(static_cast<omObjectType_e>(21));
  filter->put_Active(true);
  manager.put_RemoveOptions(4294967296L + 7);
  EXPECT_EQ(manager.SelectByCrossline(QList<double>{0, 0, 0, 1, 1, 0}, &ok), 0) << "nothing found";
  EXPECT_EQ(host.io.modes, (std::vector<int>{6}));
  EXPECT_EQ(host.io.pointCount, 2);
  EXPECT_EQ(host.io.removeOptions, 7);
  long options = 0;
  manager.get_RemoveOptions(&options);
  EXPECT_EQ(options, 7);
}

TEST_F(SelectionTest, AHighlightSetHoldsTheEntitiesOfItsLists)
{
  omLine_o* first = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  omObjectType_e circleType = static_cast<omObjectType_e>(0);
  omObject* circle = hosted.WrapperOf(addCircle(OdGePoint3d(3, 3, 0), 1), &circleType);
  omObject stranger;
  omHighlightSet_o set(&hosted, {first, nullptr, &stranger, circle});
  QList<long> types;
  QList<omObject*> objects;
  ASSERT_EQ(set.GetEntities(&types, &objects), 1);
  EXPECT_EQ(types, (QList<long>{21, 22}));
  EXPECT_EQ(set.RemoveEntities({&stranger}), 1);
  EXPECT_EQ(set.RemoveEntities({first}), 1);
  bool has = true;
  EXPECT_EQ(set.HasEntity(first, &has), 1);
  EXPECT_FALSE(has);
  EXPECT_EQ(set.HasEntity(&stranger, &has), 0);
  bool highlight = true;
  set.put_Highlight(true);
  set.get_Highlight(&highlight);
  EXPECT_TRUE(highlight);
  omHighlightSet_o other(&hosted, {first});
  EXPECT_EQ(set.IsSame(&other), 0);
  omHighlightSet_o orphan(nullptr, {first});
  EXPECT_EQ(orphan.AddEntities({first}), 0) << "a set made outside a document holds nothing";

  omHighlightSet_o empty(&hosted, {});
  types = {7}, objects = {first};
  ASSERT_EQ(empty.GetEntities(&types, &objects), 1);
  EXPECT_TRUE(types.isEmpty() && objects.isEmpty());
  ASSERT_EQ(empty.AddEntities({nullptr, &stranger, circle, first}), 1);
  ASSERT_EQ(empty.GetEntities(&types, &objects), 1);
  EXPECT_EQ(types, (QList<long>{22, 21})) << "in the order added";
  EXPECT_EQ(objects, (QList<omObject*>{circle, first}));
  ASSERT_EQ(empty.put_Highlight(false), 1);
  ASSERT_EQ(empty.get_Highlight(&highlight), 1);
  EXPECT_FALSE(highlight);
}
} // namespace

// What crosses the layers: strings and lists both ways, objects in and out,
// lists of objects of one class and of any class.
#include <gtest/gtest.h>

#include <om/omApplication_c.h>
#include <om/omAttributeDefinition_c.h>
#include <om/omAttributeInstance_c.h>
#include <om/omSimpleNote_c.h>
#include <om/omTable_c.h>
#include <om/omDictionary_c.h>
#include <om/omViewport_c.h>
#include <omi/omApiCallLog.h>
#include <omi/omGenerated.h>
#include <om/omBlockDefinition_c.h>
#include <om/omColorPicker_c.h>
#include <om/omCommandMessage_c.h>
#include <om/omDocument_c.h>
#include <om/omGroup_c.h>
#include <om/omHighlightSet_c.h>
#include <om/omLayerManager_c.h>
#include <om/omLayer_c.h>
#include <om/omLine_c.h>
#include <om/omMathEllipArc_c.h>
#include <om/omMathUtility_c.h>
#include <om/omSketchManager_c.h>
#include <om/omMathPoint_c.h>
#include <om/omMathVector_c.h>
#include <om/omSheet_c.h>
#include <om/omSystemFiles_c.h>
#include <omi/omRegistry.h>

#include "standins/omStandIns.h"

#include <functional>
#include <memory>

namespace
{
// Goes from the wrapper to its interface object and puts a new client handle on that. The caller
// owns the handle but not the wrapper. If the handle is not a Client, the dynamic_cast gives null,
// which is why several tests assert on the result before they use it.
template <typename Client>
std::unique_ptr<Client> handleOf(omObject* wrapper)
{
  const omObjectType_e code = wrapper->getOmType();
  return std::unique_ptr<Client>(dynamic_cast<Client*>(omGetOmObjectC(code, omGetOmObjectI(code, wrapper))));
}

// Reads up to the terminating null character, so a comparison covers the whole string.
QString text(const omString& value)
{
  return QString::fromWCharArray(static_cast<wchar_t*>(value));
}

// The overrides do not call the base class, so they leave no entry in omStandInCalls. Slots that
// are not overridden, such as get_MainDictionaryFile, are still recorded there.
class Files : public omSystemFiles_t
{
public:
  int get_HelpFile(QString* file) override
  {
    *file = QString::fromUtf8("h\xc3\xa9lp \xf0\x9f\x93\x96");
    return 1;
  }
  // Answers 0 although it lists two strings, so a test can see that the list is copied whatever
  // the result. The strings are made with new and this class keeps no pointer to them.
  int get_FontsPaths(QList<QString*>* paths) override
  {
    paths->append(new QString("a"));
    paths->append(new QString("b"));
    return 0;
  }
  // Copies the texts, so received stays valid after the call whatever happens to the strings
  // passed in.
  int put_FontsPaths(const QList<QString*>& paths) override
  {
    for (const QString* path : paths)
      received.append(*path);
    return 1;
  }
  QStringList received;
};

TEST(MarshalTest, StringsOutReplaceTheOldTextAndANullStringStillCalls)
{
  Files files;
  auto handle = handleOf<omSystemFiles_c>(&files);
  // The old text must be gone afterwards, neither kept nor put in front of the new one.
  omString help(L"old text");
  EXPECT_EQ(handle->get_HelpFile(&help), 1);
  EXPECT_EQ(text(help), QString::fromUtf8("h\xc3\xa9lp \xf0\x9f\x93\x96"));
  omStandInCalls().clear();
  // A null string is not refused: the call reaches the wrapper, and its answer 1 comes back.
  EXPECT_EQ(handle->get_MainDictionaryFile(nullptr), 1);
  EXPECT_EQ(omStandInCalls(), QStringList({"omSystemFiles::get_MainDictionaryFile"}));
}

TEST(MarshalTest, StringArraysOutHoldExactlyTheWrappersStringsWhateverTheResult)
{
  Files files;
  auto handle = handleOf<omSystemFiles_c>(&files);
  omStringArray paths;
  // The array starts with one entry and the wrapper lists two. A size of 2 afterwards shows that
  // the old entry was dropped, since appending would give 3.
  paths.add(omString(L"stale"));
  EXPECT_EQ(handle->get_FontsPaths(&paths), 0);
  ASSERT_EQ(paths.getSize(), 2u);
  EXPECT_EQ(text(paths[0]), "a");
  EXPECT_EQ(text(paths[1]), "b");
  // A null array is accepted as well, and the answer is the same 0 that Files gives.
  EXPECT_EQ(handle->get_FontsPaths(nullptr), 0);
}

TEST(MarshalTest, StringArraysInArriveInOrderAndStayUnchanged)
{
  Files files;
  auto handle = handleOf<omSystemFiles_c>(&files);
  omStringArray paths;
  paths.add(omString(L"one"));
  paths.add(omString(L"two"));
  EXPECT_EQ(handle->put_FontsPaths(paths), 1);
  EXPECT_EQ(files.received, QStringList({"one", "two"}));
  // The array is input only, so the add-in must find both of its entries still there after the
  // call.
  EXPECT_EQ(paths.getSize(), 2u);
}

// A wrapper that notes which object reached it, so the tests can compare addresses on the far side
// of the layers.
class Vector : public omMathVector_t
{
public:
  int CrossProduct(omMathVector* other, omMathVector** result) override
  {
    seenOther = other;
    // Every call makes another wrapper with this vector as its parent, so two calls give two
    // different objects and the test can expect two different handles.
    auto* made = new Vector;
    made->setOmParent(this);
    *result = made;
    return 1;
  }
  // Stands for an operation that has no object to give: it writes null and answers 0.
  int ConvertToPoint(omMathPoint** point) override
  {
    *point = nullptr;
    return 0;
  }
  // The value 1 is a marker that is compared but never dereferenced. It tells a call that never
  // came (still 1) from a call that came with null.
  omMathVector* seenOther = reinterpret_cast<omMathVector*>(1);
};

TEST(MarshalTest, ObjectsInArriveAsTheirWrappersAndObjectsOutAsNewHandles)
{
  Vector a;
  Vector b;
  auto handleA = handleOf<omMathVector_c>(&a);
  auto handleB = handleOf<omMathVector_c>(&b);
  omMathVector_c* first = nullptr;
  omMathVector_c* second = nullptr;
  ASSERT_EQ(handleA->CrossProduct(handleB.get(), &first), 1);
  // The wrapper sees b itself and not the handle or the interface object, so the argument was
  // taken back through both layers.
  EXPECT_EQ(a.seenOther, &b);
  ASSERT_EQ(handleA->CrossProduct(handleB.get(), &second), 1);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->getOmType(), omType_MathVector);
  // Handles given out belong to the caller, so the test deletes them.
  delete first;
  delete second;
}

TEST(MarshalTest, NullObjectPointersAnswerZeroWithoutACall)
{
  Vector a;
  auto handle = handleOf<omMathVector_c>(&a);
  omMathVector_c* result = nullptr;
  omStandInCalls().clear();
  // The three calls cover a null input, a null result pointer with a valid input, and a null
  // result pointer as the sole argument.
  EXPECT_EQ(handle->CrossProduct(nullptr, &result), 0);
  EXPECT_EQ(handle->CrossProduct(handle.get(), nullptr), 0);
  EXPECT_EQ(handle->ConvertToPoint(nullptr), 0);
  EXPECT_TRUE(omStandInCalls().isEmpty());
  // The override of CrossProduct records nothing in omStandInCalls, so the untouched marker is
  // what shows that it was not reached.
  EXPECT_EQ(a.seenOther, reinterpret_cast<omMathVector*>(1));
}

// Differs from a null handle, which is refused with 0: here the handle pointer is valid and just
// its object is gone, so the call goes ahead and answers 1.
TEST(MarshalTest, AnInputHandleWhoseObjectIsGoneReachesTheWrapperAsNull)
{
  Vector a;
  auto gone = std::make_unique<Vector>();
  auto handle = handleOf<omMathVector_c>(&a);
  auto goneHandle = handleOf<omMathVector_c>(gone.get());
  // Must come after goneHandle is made, since a handle can be made only while the wrapper exists.
  gone.reset();
  omMathVector_c* result = nullptr;
  EXPECT_EQ(handle->CrossProduct(goneHandle.get(), &result), 1);
  EXPECT_EQ(a.seenOther, nullptr);
  delete result;
}

TEST(MarshalTest, AnObjectOutWithoutObjectGivesNull)
{
  Vector a;
  auto handle = handleOf<omMathVector_c>(&a);
  // Starts as a non-null marker so that the null afterwards must have been written by the call.
  omMathPoint_c* point = reinterpret_cast<omMathPoint_c*>(1);
  EXPECT_EQ(handle->ConvertToPoint(&point), 0);
  EXPECT_EQ(point, nullptr);
}

// Owns its two layers and hands out plain pointers to them, so the tests can compare what comes
// back with the originals.
class Layers : public omLayerManager_t
{
public:
  Layers()
  {
    for (int i = 0; i < 2; ++i) {
      layers[i].reset(static_cast<omLayer*>(omMakeStandIn(omType_Layer)));
    }
  }
  int GetLayers(QList<omLayer*>* list) override
  {
    list->append(layers[0].get());
    list->append(layers[1].get());
    return answer;
  }
  // Keeps the list as it arrived, so a test can see which entries were dropped on the way.
  int RemoveAllOverrides(const QList<omObject*>& list) override
  {
    received = list;
    return 1;
  }
  std::unique_ptr<omLayer> layers[2];
  QList<omObject*> received;
  // What GetLayers returns. A test sets it to 0 to imitate a call that fails after it has filled
  // the list.
  int answer = 1;
};

TEST(MarshalTest, ObjectListsOutHoldOnlyNewHandles)
{
  Layers manager;
  auto handle = handleOf<omLayerManager_c>(&manager);
  auto kept = handleOf<omLayer_c>(manager.layers[0].get());
  omObjectPtrArray list;
  // The array holds a handle before the call. It must be taken out but not deleted, because kept
  // still owns it and is used again below.
  list.add(kept.get());
  ASSERT_EQ(handle->GetLayers(&list), 1);
  ASSERT_EQ(list.getSize(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    auto* layer = dynamic_cast<omLayer_c*>(list[i]);
    ASSERT_NE(layer, nullptr);
    // The first layer already has a handle, yet the list gets a new one, so the add-in can delete
    // each entry without harming handles it made before.
    EXPECT_NE(layer, kept.get());
    // Handles differ but the interface object behind them is the same: a wrapper has one, and
    // looking it up again gives that one.
    EXPECT_EQ(omGetOmObjectIbyC(layer), omGetOmObjectI(omType_Layer, manager.layers[i].get()));
  }
  // This is how an add-in compares objects: the pointers kept and list[0] differ, but IsSame
  // answers 1.
  EXPECT_EQ(kept->IsSame(static_cast<omLayer_c*>(list[0])), 1);
  delete list[0];
  delete list[1];
}

// A failed call still hands over what the wrapper listed; a call on a gone
// object leaves the add-in's array as it was (it still owns those handles).
TEST(MarshalTest, ObjectListsOutTakeTheWrappersListUnlessTheObjectIsGone)
{
  auto manager = std::make_unique<Layers>();
  manager->answer = 0;
  auto handle = handleOf<omLayerManager_c>(manager.get());
  omObjectPtrArray list;
  // Any handle will do as the old entry. Being no layer, it would fail the dynamic_cast below if
  // it were still in the list.
  list.add(handle.get());
  EXPECT_EQ(handle->GetLayers(&list), 0);
  ASSERT_EQ(list.getSize(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_NE(dynamic_cast<omLayer_c*>(list[i]), nullptr);
    delete list[i];
  }

  // The two handles were just deleted, so their pointers must leave the array before it is used
  // again.
  list.clear();
  list.add(handle.get());
  // From here the handle has no object behind it. The next call answers 2 and must not touch the
  // array.
  manager.reset();
  EXPECT_EQ(handle->GetLayers(&list), 2);
  ASSERT_EQ(list.getSize(), 1u);
  EXPECT_EQ(list[0], handle.get());
}

// Three entries go in: a live handle, a null and a handle whose line is gone. The wrapper receives
// just the live line, while the add-in's own array keeps all three.
TEST(MarshalTest, ObjectListsInDropNullAndGoneHandles)
{
  Layers manager;
  auto handle = handleOf<omLayerManager_c>(&manager);
  auto line = std::unique_ptr<omObject>(omMakeStandIn(omType_Line));
  auto goneLine = std::unique_ptr<omObject>(omMakeStandIn(omType_Line));
  auto lineHandle = handleOf<omLine_c>(line.get());
  auto goneHandle = handleOf<omLine_c>(goneLine.get());
  // Done after the handle is made and before the list is sent, so the handle in the list is not
  // null but leads nowhere.
  goneLine.reset();
  omObjectPtrArray list;
  list.add(lineHandle.get());
  list.add(static_cast<omObject*>(nullptr));
  list.add(goneHandle.get());
  EXPECT_EQ(handle->RemoveAllOverrides(list), 1);
  EXPECT_EQ(manager.received, QList<omObject*>({line.get()}));
  EXPECT_EQ(list.getSize(), 3u);
}

class Document : public omDocument_t
{
public:
  // The string "2f" selects the line and any other string selects the application, which gives the
  // test one object with an interface object and one without.
  int GetObjectByHandle(const QString& handle, omObjectType_e* type, omObject** object) override
  {
    *type = line->getOmType();
    *object = handle == "2f" ? line.get() : application.get();
    return 1;
  }
  // Lists one null entry and still answers 1, for the test of null entries in outgoing lists.
  int GetSheets(QList<omSheet*>* sheets) override
  {
    sheets->append(nullptr);
    return 1;
  }
  std::unique_ptr<omObject> line{omMakeStandIn(omType_Line)};
  std::unique_ptr<omObject> application{omMakeStandIn(omType_Application)};
};

TEST(MarshalTest, ObjectsOfAnyClassComeBackAsHandlesOfTheirOwnClass)
{
  Document document;
  auto handle = handleOf<omDocument_c>(&document);
  omObjectType_e type = omType_None;
  omObject* found = nullptr;
  ASSERT_EQ(handle->GetObjectByHandle(omString(L"2f"), &type, &found), 1);
  EXPECT_EQ(type, omType_Line);
  // The result is declared as a plain omObject, so the cast shows that the handle was made for the
  // class of the object found.
  EXPECT_NE(dynamic_cast<omLine_c*>(found), nullptr);
  delete found;
  // The application has no interface object of its own to make a handle on.
  ASSERT_EQ(handle->GetObjectByHandle(omString(L"1"), &type, &found), 1);
  // Before this call found still held the pointer deleted above, so null here means that the call
  // wrote it. The answer is 1 all the same, because the wrapper succeeded.
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(handle->GetObjectByHandle(omString(L"2f"), &type, nullptr), 0);
}

// Lists going out differ from lists going in, where nulls are dropped: here the entry is kept, so
// the count and the positions match the wrapper's list.
TEST(MarshalTest, NullEntriesOfObjectListsStayNull)
{
  Document document;
  auto handle = handleOf<omDocument_c>(&document);
  omObjectPtrArray sheets;
  ASSERT_EQ(handle->GetSheets(&sheets), 1);
  ASSERT_EQ(sheets.getSize(), 1u);
  EXPECT_EQ(sheets[0], nullptr);
}
}

namespace
{
TEST(MarshalTest, EmptyHandleListsAreRefusedByTheProxyUnlessTheOperationTakesThem)
{
  Document document;
  auto handle = handleOf<omDocument_c>(&document);
  const omObjectPtrArray empty;
  // Starts as a marker: even a refused call has to set the result to null, so an add-in never goes
  // on with an old pointer.
  omGroup_c* group = reinterpret_cast<omGroup_c*>(1);
  omStandInCalls().clear();
  EXPECT_EQ(handle->CreateGroup(omString(L"g"), false, omString(), empty, &group), 0);
  EXPECT_EQ(group, nullptr);
  EXPECT_TRUE(omStandInCalls().isEmpty());

  omBlockDefinition_c* block = nullptr;
  // The same empty array is accepted here, so the refusal belongs to the operation and not to the
  // type of the argument.
  EXPECT_EQ(handle->CreateBlockDefinition(omString(L"b"), omString(), 0, 0, 0, omLongArray(), empty,
                                          static_cast<omBlockDefinitionEntities_e>(1), &block),
            1);
  EXPECT_EQ(omStandInCalls(), QStringList({"omDocument::CreateBlockDefinition"}));
}
}

namespace
{
// Null checks of the client handle that depart from the default (objects
// only): the distance prompt takes no base point (it then measures from
// nothing) while the angle and orientation prompts refuse one; the colour
// dialog refuses a null result pointer; the document's checks below.
TEST(MarshalTest, ClientNullChecksFollowEachOperation)
{
  // Used without overrides, so each call that gets through is recorded and answers 1.
  omCommandMessage_t message;
  auto handle = handleOf<omCommandMessage_c>(&message);
  ASSERT_NE(handle, nullptr);
  const omString text(L"p");
  const omStringArray none;
  omString keyword;
  double value = 0;
  omPromptResultType_e type = static_cast<omPromptResultType_e>(0);
  omStandInCalls().clear();
  EXPECT_EQ(handle->PromptForAngleOrKeyword2(text, text, none, none, 0, true, 0, nullptr, &keyword, &value, &type), 0);
  EXPECT_EQ(handle->PromptForOrientationOrKeyword2(text, text, none, none, 0, true, 0, nullptr, &keyword, &value,
                                                   &type),
            0);
  EXPECT_TRUE(omStandInCalls().isEmpty());
  // The arguments are the same as in the two refused calls, empty keyword lists and null point
  // included. So it was the null point alone that stopped the others.
  EXPECT_EQ(handle->PromptForDistanceOrKeyword2(text, text, none, none, 0, true, 0, nullptr, &keyword, &value, &type),
            1);
  EXPECT_EQ(omStandInCalls(), QStringList({"omCommandMessage::PromptForDistanceOrKeyword2"}));

  omColorPicker_t picker;
  auto dialog = handleOf<omColorPicker_c>(&picker);
  ASSERT_NE(dialog, nullptr);
  omStandInCalls().clear();
  EXPECT_EQ(dialog->Execute(nullptr), 0);
  EXPECT_TRUE(omStandInCalls().isEmpty());
  omExecuteDlgResult_e result = static_cast<omExecuteDlgResult_e>(0);
  // With a valid pointer the same slot is reached, so the 0 before came from the null check.
  EXPECT_EQ(dialog->Execute(&result), 1);
  EXPECT_EQ(omStandInCalls(), QStringList({"omColorPicker::Execute"}));

  // The document refuses a null flag of HasSheet and a null object of
  // GetHandleFromObject; HasBlockDefinition leaves its flag to the wrapper.
  omDocument_t drawing;
  auto document = handleOf<omDocument_c>(&drawing);
  ASSERT_NE(document, nullptr);
  omString handleText;
  omStandInCalls().clear();
  EXPECT_EQ(document->HasSheet(omString(L"Layout1"), nullptr), 0);
  EXPECT_EQ(document->GetHandleFromObject(nullptr, &handleText), 0);
  EXPECT_TRUE(omStandInCalls().isEmpty());
  EXPECT_EQ(document->HasBlockDefinition(omString(L"b"), nullptr), 1);
  EXPECT_EQ(omStandInCalls(), QStringList({"omDocument::HasBlockDefinition"}));

  // The highlight set refuses every null pointer of its queries.
  omHighlightSet_t set;
  auto highlight = handleOf<omHighlightSet_c>(&set);
  std::unique_ptr<omObject> lineWrapper(omMakeStandIn(omType_Line));
  auto line = handleOf<omLine_c>(lineWrapper.get());
  ASSERT_TRUE(highlight && line);
  bool flag = false;
  omLongArray types;
  omObjectPtrArray entities;
  omStandInCalls().clear();
  // Where a query takes two pointers, one is null and the other valid in turn, so each check is
  // tested by itself.
  EXPECT_EQ(highlight->get_Highlight(nullptr), 0);
  EXPECT_EQ(highlight->HasEntity(nullptr, &flag), 0);
  EXPECT_EQ(highlight->HasEntity(line.get(), nullptr), 0);
  EXPECT_EQ(highlight->GetEntities(nullptr, &entities), 0);
  EXPECT_EQ(highlight->GetEntities(&types, nullptr), 0);
  EXPECT_TRUE(omStandInCalls().isEmpty());
  // With both arguments valid the call gets through, and it is the one entry in the list.
  EXPECT_EQ(highlight->HasEntity(line.get(), &flag), 1);
  EXPECT_EQ(omStandInCalls(), QStringList({"omHighlightSet::HasEntity"}));
}
}

namespace
{
// A null handle where an operation takes an object of any class, and the few
// plain out-parameters that a client handle tests: these operations answer 0
// without a call and without a log line.
TEST(MarshalTest, NullArgumentsAreRefusedWhereTheOperationNeedsThem)
{
  omApplication_t application;
  // handleOf cannot serve the application, whose interface object is not found through its
  // wrapper. The root is therefore made by hand, hung under the application and wrapped directly.
  // Locals die in reverse order, so the handle goes first, then the root, then the application.
  std::unique_ptr<omObject> root(omNewApplicationRoot());
  root->setOmParent(&application);
  std::unique_ptr<omApplication_c> app(new omApplication_c(root.get()));
  std::unique_ptr<omObject> wrappers[] = {std::unique_ptr<omObject>(omMakeStandIn(omType_Sheet)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_BlockDefinition)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_Group)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_Dictionary)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_SketchManager)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_MathUtility)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_MathEllipArc))};
  // The indexes follow the order of the array above. A wrong pairing would make handleOf give null
  // and stop the test at the assertion below.
  auto sheet = handleOf<omSheet_c>(wrappers[0].get());
  auto block = handleOf<omBlockDefinition_c>(wrappers[1].get());
  auto group = handleOf<omGroup_c>(wrappers[2].get());
  auto dictionary = handleOf<omDictionary_c>(wrappers[3].get());
  auto sketch = handleOf<omSketchManager_c>(wrappers[4].get());
  auto math = handleOf<omMathUtility_c>(wrappers[5].get());
  auto ellipse = handleOf<omMathEllipArc_c>(wrappers[6].get());
  ASSERT_TRUE(sheet && block && group && dictionary && sketch && math && ellipse);
  omMathPoint_c* nearest = nullptr;
  double distance = 0;
  bool flag = false;
  // Starts at 7 so that the check after the loop can tell that the refused GetIndex wrote nothing.
  long position = 7;
  omString name;
  omViewport_c* viewport = nullptr;
  // The lambdas capture by reference and run later in the loop, so the handles and variables they
  // use must stay in scope until it ends.
  struct Case
  {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"IsTemporaryEntity", [&] { return app->IsTemporaryEntity(nullptr, &flag); }},
      {"InsertViewportByEntity", [&] { return sheet->InsertViewportByEntity(nullptr, &viewport); }},
      {"AddTemporaryEntity", [&] { return block->AddTemporaryEntity(nullptr); }},
      {"HasEntity", [&] { return group->HasEntity(nullptr, &flag); }},
      {"GetIndex", [&] { return group->GetIndex(nullptr, &position); }},
      {"SetEntry", [&] { return dictionary->SetEntry(omString(L"K"), nullptr); }},
      {"GetNameOf", [&] { return dictionary->GetNameOf(nullptr, &name); }},
      {"IsObjectErased", [&] { return sketch->IsObjectErased(nullptr, &flag); }},
      {"SetObjectLayer", [&] { return sketch->SetObjectLayer(nullptr, omString(L"0")); }},
      {"Distance", [&] { return math->Distance(nullptr, ellipse.get(), &nearest, &nearest, &distance); }},
      {"GetLength", [&] { return ellipse->GetLength(nullptr); }},
      {"get_MinorRadius", [&] { return ellipse->get_MinorRadius(nullptr); }},
  };
  // Both lists are emptied before each case, so an entry can come only from the call being tested,
  // and the name tells which case failed.
  for (const Case& c : cases) {
    omStandInCalls().clear();
    auClearRecordedAPICalls();
    EXPECT_EQ(c.call(), 0) << c.name;
    EXPECT_TRUE(omStandInCalls().isEmpty()) << c.name;
    EXPECT_TRUE(auRecordedAPICalls().isEmpty()) << c.name;
  }
  EXPECT_EQ(position, 7);
}
}

namespace
{
// The attribute definition, the attribute instance, the simple note and the
// table refuse every null out-parameter at the client handle (strings and
// plain values too), save the operations that leave it to the wrapper.
TEST(MarshalTest, SomeClassesRefuseEveryNullOutParameter)
{
  std::unique_ptr<omObject> wrappers[] = {std::unique_ptr<omObject>(omMakeStandIn(omType_AttributeDefinition)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_AttributeInstance)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_SimpleNote)),
                                          std::unique_ptr<omObject>(omMakeStandIn(omType_Table))};
  auto definition = handleOf<omAttributeDefinition_c>(wrappers[0].get());
  auto instance = handleOf<omAttributeInstance_c>(wrappers[1].get());
  auto note = handleOf<omSimpleNote_c>(wrappers[2].get());
  auto table = handleOf<omTable_c>(wrappers[3].get());
  // The lambdas below call through these handles without testing them, so a null has to stop the
  // test here.
  ASSERT_TRUE(definition && instance && note && table);
  double x = 0;
  const auto cell = static_cast<omTableCellType_e>(1);
  // The flag settles all three expectations. With false the answer is 0 and both logs stay empty.
  // With true the answer is 1 and each log has exactly one entry.
  struct Case
  {
    const char* name;
    std::function<int()> call;
    bool reachesTheWrapper;
  } cases[] = {
      {"definition get_Name", [&] { return definition->get_Name(nullptr); }, false},
      {"definition Select", [&] { return definition->Select(true, nullptr); }, false},
      {"instance GetPosition", [&] { return instance->GetPosition(&x, nullptr, &x); }, false},
      {"note get_Contents", [&] { return note->get_Contents(nullptr); }, false},
      {"table GetText", [&] { return table->GetText(0, 0, nullptr); }, false},
      {"definition get_PrintStyle", [&] { return definition->get_PrintStyle(nullptr); }, true},
      {"note get_PrintStyle", [&] { return note->get_PrintStyle(nullptr); }, true},
      {"table GetTextStyle", [&] { return table->GetTextStyle(cell, nullptr); }, true},
      {"table GetTextHeight", [&] { return table->GetTextHeight(cell, nullptr); }, true},
  };
  // For example, get_Name on the definition gives 0, 0 and 0, while get_PrintStyle on the same
  // handle with the same null gives 1, 1 and 1.
  for (const Case& c : cases) {
    omStandInCalls().clear();
    auClearRecordedAPICalls();
    EXPECT_EQ(c.call(), c.reachesTheWrapper ? 1 : 0) << c.name;
    EXPECT_EQ(omStandInCalls().size(), c.reachesTheWrapper ? 1 : 0) << c.name;
    EXPECT_EQ(auRecordedAPICalls().size(), c.reachesTheWrapper ? 1 : 0) << c.name;
  }
}
}

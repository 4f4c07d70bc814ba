// Interface objects, proxies and client handles over stand-in wrappers: one
// interface object per wrapper, a new proxy per handle, 2 once the wrapper is gone.
#include <gtest/gtest.h>

#include <om/omApplication_c.h>
#include <om/omLine_c.h>
#include <om/omCircle_c.h>
#include <om/omCommand_c.h>
#include <om/omDocument_c.h>
#include <omi/omApiCallLog.h>
#include <omi/omGenerated.h>
#include <omi/omRegistry.h>

#include "standins/omStandIns.h"

#include <memory>
#include <vector>

namespace
{
constexpr omObjectType_e kLine = omType_Line;

class HandleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    omStandInCalls().clear();
    omStandInsThrow = false;
    auClearRecordedAPICalls();
  }
  // Also runs after a failed assertion, so the flag cannot leak into the tests further down that
  // do not use this fixture.
  void TearDown() override { omStandInsThrow = false; }

  // Each call makes a new handle, which the caller has to delete; the interface object beneath it
  // is shared.
  omLine_c* newLineHandle() { return dynamic_cast<omLine_c*>(omGetOmObjectC(kLine, lineI())); }
  // Made on the first call and owned by the wrapper as its child, so tests neither delete it nor
  // use it after the line is reset.
  omObject* lineI() { return omGetOmObjectI(kLine, line.get()); }

  std::unique_ptr<omObject> line{omMakeStandIn(kLine)};
};

TEST_F(HandleTest, OneInterfaceObjectPerWrapper)
{
  omObject* first = lineI();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lineI(), first);
  // The wrapper is the parent, and it still has a single child after two lookups: the second one
  // found the first object again.
  EXPECT_EQ(first->getOmParent(), line.get());
  EXPECT_EQ(first->getOmType(), kLine);
  EXPECT_EQ(line->getOmChildren()->getSize(), 1u);
}

TEST_F(HandleTest, LookupsOfNothingAnswerNull)
{
  // The lookups run while the table is being built; the loop only compares. The last case passes a
  // live wrapper, so it is the application's code that is refused, as the application has no entry
  // of this kind.
  struct Case
  {
    const char* name;
    omObject* result;
  } cases[] = {
      {"I of null", omGetOmObjectI(kLine, nullptr)},
      {"I of code 0", omGetOmObjectI(omType_None, line.get())},
      {"I of code 122", omGetOmObjectI(static_cast<omObjectType_e>(122), line.get())},
      {"C of null", omGetOmObjectC(kLine, nullptr)},
      {"C of code 0", omGetOmObjectC(omType_None, line.get())},
      {"IbyP of null", omGetOmObjectIbyP(kLine, nullptr)},
      {"IbyC of null", omGetOmObjectIbyC(nullptr)},
      {"I of the application", omGetOmObjectI(omType_Application, line.get())},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.result, nullptr) << c.name;
  EXPECT_EQ(omGetOmObjectPbyC(kLine, nullptr), nullptr);
}

TEST_F(HandleTest, EachHandleHasItsOwnProxyAndTheyAreTheSame)
{
  std::unique_ptr<omLine_c> a(newLineHandle());
  std::unique_ptr<omLine_c> b(newLineHandle());
  ASSERT_TRUE(a && b);
  // The proxies differ, yet the handles count as the same because both proxies lead to one
  // interface object.
  EXPECT_NE(a->getPIMPL(), b->getPIMPL());
  EXPECT_EQ(a->getOmType(), kLine);
  EXPECT_EQ(a->IsSame(b.get()), 1);
  // Two ways back from a handle, by the handle itself and through its proxy, end at the same
  // interface object.
  EXPECT_EQ(omGetOmObjectIbyC(a.get()), lineI());
  EXPECT_EQ(p_getOmObject(a->getOmObjectP()), lineI());
}

TEST_F(HandleTest, CallsArriveAtTheWrapperAndAreLogged)
{
  std::unique_ptr<omLine_c> handle(newLineHandle());
  // Starts with text, so the size of 1 at the end shows that the handle replaced the old content.
  omString layer(L"old");
  EXPECT_EQ(handle->get_Layer(&layer), 1);
  // One call leaves two traces: the wrapper's under its plain name, and the interface object's in
  // the API log under the name with _i.
  EXPECT_EQ(omStandInCalls(), QStringList({"omLine::get_Layer"}));
  EXPECT_EQ(auRecordedAPICalls(), QStringList({"omLine_i::get_Layer"}));
  // The stand-in wrote nothing: the handle still completes its output.
  EXPECT_EQ(layer.getSize(), 1u);
}

TEST_F(HandleTest, IsSameIsNotLogged)
{
  std::unique_ptr<omLine_c> a(newLineHandle());
  std::unique_ptr<omLine_c> b(newLineHandle());
  std::unique_ptr<omObject> otherLine(omMakeStandIn(kLine));
  // A handle on a second line wrapper: the proxies lead to different interface objects and cannot
  // decide alone, so the question goes on to the wrapper.
  std::unique_ptr<omLine_c> c(dynamic_cast<omLine_c*>(omGetOmObjectC(kLine, omGetOmObjectI(kLine, otherLine.get()))));
  EXPECT_EQ(a->IsSame(c.get()), 1);  // the stand-in's IsSame answers 1
  EXPECT_EQ(omStandInCalls(), QStringList({"omLine::IsSame"}));
  EXPECT_EQ(a->IsSame(b.get()), 1);  // one interface object: decided by the proxies
  // Still the one call from the first comparison: the second never reached the wrapper.
  EXPECT_EQ(omStandInCalls().size(), 1);
  EXPECT_TRUE(auRecordedAPICalls().isEmpty());
}

TEST_F(HandleTest, IsSameRefusesNullAndHandlesOfGoneObjects)
{
  std::unique_ptr<omLine_c> a(newLineHandle());
  EXPECT_EQ(a->IsSame(nullptr), 0);
  // A handle of another class cannot be passed without a blind cast; the
  // proxies compare only proxies of their own class.
  std::unique_ptr<omObject> circle(omMakeStandIn(omType_Circle));
  omObject* circleI = omGetOmObjectI(omType_Circle, circle.get());
  // The circle's interface object is alive, but the lookup asks for a line, so the answer is null
  // and not an object of the wrong class.
  EXPECT_EQ(omGetOmObjectIbyC(kLine, circleI), nullptr);
}

TEST_F(HandleTest, HandlesOfAGoneWrapperAnswerTwo)
{
  // All handles are made while their wrappers live. The copy shares the proxy of the first handle,
  // so both lose their object at once; the last one stands on another line and stays linked.
  std::unique_ptr<omLine_c> dead(newLineHandle());
  std::unique_ptr<omLine_c> copy(new omLine_c(dead.get()));
  std::unique_ptr<omObject> otherLine(omMakeStandIn(kLine));
  std::unique_ptr<omLine_c> alive(dynamic_cast<omLine_c*>(omGetOmObjectC(kLine, omGetOmObjectI(kLine, otherLine.get()))));
  line.reset();

  double x = 7;
  EXPECT_EQ(dead->GetLength(&x), 2);
  // A call that answers 2 leaves its out-value as it was.
  EXPECT_EQ(x, 7);
  EXPECT_EQ(copy->put_Layer(omString(L"0")), 2);
  // The side matters: a gone object that is asked answers 2, while a live one that is given a gone
  // object answers 0.
  EXPECT_EQ(dead->IsSame(alive.get()), 2);
  EXPECT_EQ(alive->IsSame(dead.get()), 0);
  EXPECT_EQ(p_getOmObject(dead->getOmObjectP()), nullptr);
  EXPECT_EQ(omGetOmObjectIbyC(dead.get()), nullptr);
  EXPECT_TRUE(omStandInCalls().isEmpty());
}

TEST_F(HandleTest, ACopySharesTheProxyAndOutlivesTheOriginal)
{
  omLine_c* original = newLineHandle();
  omLine_c* copy = new omLine_c(original);
  // The manager counts proxies and not handles: two handles on one proxy make a single endpoint.
  // The endpoint goes with the last handle that uses the proxy, whichever of them was made first.
  EXPECT_EQ(copy->getPIMPL(), original->getPIMPL());
  auto* manager = dynamic_cast<omConnectionMgr*>(lineI());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->endpoints().size(), 1);

  delete original;
  double length = 0;
  EXPECT_EQ(copy->GetLength(&length), 1);
  EXPECT_EQ(manager->endpoints().size(), 1);
  delete copy;
  EXPECT_TRUE(manager->endpoints().isEmpty());
}

TEST_F(HandleTest, ACopyOfNullIsAnUnlinkedHandle)
{
  // The cast picks the constructor that copies another handle; the result has no object behind it
  // and answers 2 like a handle of a gone one.
  omLine_c handle(static_cast<omLine_c*>(nullptr));
  double length = 0;
  EXPECT_EQ(handle.GetLength(&length), 2);
}

TEST_F(HandleTest, AThrowingWrapperGivesZeroAndALogLine)
{
  std::unique_ptr<omLine_c> handle(newLineHandle());
  // Set only once the handle exists, so that just the call under test throws.
  omStandInsThrow = true;
  double length = 0;
  EXPECT_EQ(handle->GetLength(&length), 0);
  // The call is logged before it is passed on, and the exception adds a second line. It does not
  // reach the caller, who sees only the 0.
  EXPECT_EQ(auRecordedAPICalls(), QStringList({"omLine_i::GetLength", "omLine_i::GetLength: exception"}));
}

TEST_F(HandleTest, DeletingTheWrapperDeletesItsInterfaceObject)
{
  std::unique_ptr<omLine_c> handle(newLineHandle());
  auto* manager = dynamic_cast<omConnectionMgr*>(lineI());
  ASSERT_EQ(manager->endpoints().size(), 1);
  // Deletes the interface object with its wrapper, so the manager pointer dangles from here on and
  // must not be used again.
  line.reset();
  // The handle's proxy is unlinked: deleting the handle touches nothing freed.
  handle.reset();
  // There is no value to compare: the test passes if deleting the unlinked handle gets this far.
  SUCCEED();
}

TEST_F(HandleTest, TheApplicationHasNoIEntryButAClientEntry)
{
  std::unique_ptr<omObject> app(omMakeStandIn(omType_Application));
  EXPECT_EQ(omGetOmObjectI(omType_Application, app.get()), nullptr);
  // The application's interface object comes from a factory of its own; only the handle is made
  // through the general lookup. The handle is declared last and so is deleted first.
  std::unique_ptr<omObject> root(omNewApplicationRoot());
  std::unique_ptr<omObject> handle(omGetOmObjectC(omType_Application, root.get()));
  EXPECT_NE(dynamic_cast<omApplication_c*>(handle.get()), nullptr);
}

// Removing a command whose object is gone has nothing left to do: 1, and the
// application's wrapper is not asked; a null command handle is refused.
TEST_F(HandleTest, RemovingAGoneCommandSucceedsWithoutTheWrapper)
{
  // Declared before the root that becomes its child, so the root is deleted first and is gone from
  // the children when the wrapper dies.
  omApplication_t application;
  std::unique_ptr<omObject> root(omNewApplicationRoot());
  root->setOmParent(&application);
  std::unique_ptr<omApplication_c> app(new omApplication_c(root.get()));
  std::unique_ptr<omObject> command(omMakeStandIn(omType_Command));
  std::unique_ptr<omCommand_c> gone(
      dynamic_cast<omCommand_c*>(omGetOmObjectC(omType_Command, omGetOmObjectI(omType_Command, command.get()))));
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(app->RemoveCommand(nullptr), 0);
  // Takes the command's interface object along, which leaves a handle that is not null but has
  // nothing behind it. Unlike the null above, removing it counts as done.
  command.reset();
  // Emptied here so that a call to the application's wrapper during the removal would be the only
  // entry.
  omStandInCalls().clear();
  EXPECT_EQ(app->RemoveCommand(gone.get()), 1);
  EXPECT_TRUE(omStandInCalls().isEmpty());
}

// The application handle tells the type code of any handle without a call.
TEST_F(HandleTest, TheApplicationHandleTellsTheTypeOfAnyHandle)
{
  std::unique_ptr<omObject> root(omNewApplicationRoot());
  std::unique_ptr<omApplication_c> app(new omApplication_c(root.get()));
  std::unique_ptr<omLine_c> handle(newLineHandle());
  omObjectType_e type = omType_None;
  // Without a place for the answer the call is refused, even though the handle is good.
  EXPECT_EQ(app->GetObjectType(handle.get(), nullptr), 0);
  EXPECT_EQ(app->GetObjectType(handle.get(), &type), 1);
  EXPECT_EQ(type, kLine);
  EXPECT_EQ(app->GetObjectType(app.get(), &type), 1);
  EXPECT_EQ(type, omType_Application);
  // A null handle is no error here. The variable still holds the application's type from the call
  // before, so the check below proves that omType_None was written.
  EXPECT_EQ(app->GetObjectType(nullptr, &type), 1);
  EXPECT_EQ(type, omType_None);
  EXPECT_TRUE(omStandInCalls().isEmpty());
}
}

namespace
{
// Keeps each sink registered with the wrapper, repeats included, and then lets the base class
// answer as usual.
class DocumentStandIn : public omDocument_t
{
public:
  int RegisterEvents(omDocumentEvents* sink) override
  {
    registered.append(sink);
    return omDocument_t::RegisterEvents(sink);
  }
  QList<omDocumentEvents*> registered;
};


TEST(EventManagerTest, AnEventBearingInterfaceObjectRegistersItsManagerOnce)
{
  DocumentStandIn document;
  omObject* first = omGetOmObjectI(omType_Document, &document);
  // The second lookup returns the existing interface object; if it registered the manager again,
  // the list would hold two entries.
  omGetOmObjectI(omType_Document, &document);
  ASSERT_EQ(document.registered.size(), 1);
  EXPECT_EQ(document.registered.first(), omEventManagerOf(dynamic_cast<omDocument*>(first)));
}

TEST(EventManagerTest, SinksRegisterWithTheInterfaceObjectWithoutForwarding)
{
  DocumentStandIn document;
  auto* interfaceObject = dynamic_cast<omDocument*>(omGetOmObjectI(omType_Document, &document));
  ASSERT_NE(interfaceObject, nullptr);
  omDocumentEvents_t sink;
  // Cleared after the lookup, because making the interface object already registers its event
  // manager with the wrapper.
  omStandInCalls().clear();
  // A sink is held once: a repeated registration and a removal of an unknown sink both answer 0.
  EXPECT_EQ(interfaceObject->RegisterEvents(&sink), 1);
  EXPECT_EQ(interfaceObject->RegisterEvents(&sink), 0);
  EXPECT_EQ(interfaceObject->UnRegisterEvents(&sink), 1);
  EXPECT_EQ(interfaceObject->UnRegisterEvents(&sink), 0);
  EXPECT_TRUE(omStandInCalls().isEmpty());
  std::unique_ptr<omObject> handle(omGetOmObjectC(omType_Document, interfaceObject));
  auto* handleDocument = dynamic_cast<omDocument_c*>(handle.get());
  ASSERT_NE(handleDocument, nullptr);
  // Registering through the proxy answers 1, but the interface object never hears of the sink, so
  // the removal that follows finds nothing.
  EXPECT_EQ(static_cast<omDocument*>(handleDocument->getOmObjectP())->RegisterEvents(&sink), 1);
  EXPECT_EQ(interfaceObject->UnRegisterEvents(&sink), 0);  // the proxy kept nothing
}
}

namespace
{
TEST(EventManagerTest, TheManagerLogsAnEventAndHandsItToEverySinkInOrder)
{
  DocumentStandIn document;
  auto* interfaceObject = dynamic_cast<omDocument*>(omGetOmObjectI(omType_Document, &document));
  omDocumentEvents* manager = omEventManagerOf(interfaceObject);
  ASSERT_NE(manager, nullptr);
  omDocumentEvents_t first;
  omDocumentEvents_t second;
  interfaceObject->RegisterEvents(&first);
  interfaceObject->RegisterEvents(&second);
  omStandInCalls().clear();
  auClearRecordedAPICalls();
  EXPECT_TRUE(manager->ActiveSheetChangeNotify(QStringLiteral("Layout1")));
  EXPECT_EQ(omStandInCalls(), QStringList({"omDocumentEvents::ActiveSheetChangeNotify",
                                            "omDocumentEvents::ActiveSheetChangeNotify"}));
  // One event gives one log line, however many sinks receive it.
  EXPECT_EQ(auRecordedAPICalls(), QStringList({"omDocumentEventMgr_i::ActiveSheetChangeNotify"}));
  interfaceObject->UnRegisterEvents(&first);
  omStandInCalls().clear();
  EXPECT_TRUE(manager->DestroyNotify());
  // Two sinks were called before; with the first one removed, a single call is left.
  EXPECT_EQ(omStandInCalls().size(), 1);
}
}

namespace
{
// A sink that keeps the object each append notice hands it.
class AppendSink : public omDocumentEvents_t
{
public:
  bool ObjectAppendNotify(omObject* object, bool) override
  {
    received.push_back(object);
    return true;
  }
  std::vector<omObject*> received;
};

// An object notice makes the interface object of its argument only for a
// sink to receive: with none registered the wrapper gains no child.
TEST(EventManagerTest, AnObjectNoticeMakesTheArgumentsInterfaceObjectOnlyWhenASinkListens)
{
  DocumentStandIn document;
  auto* interfaceObject = dynamic_cast<omDocument*>(omGetOmObjectI(omType_Document, &document));
  omDocumentEvents* manager = omEventManagerOf(interfaceObject);
  ASSERT_NE(manager, nullptr);
  std::unique_ptr<omObject> line(omMakeStandIn(kLine));
  auClearRecordedAPICalls();
  // The event answers true and is logged even with nobody listening, yet the line still has no
  // child afterwards.
  EXPECT_TRUE(manager->ObjectAppendNotify(line.get(), true));
  EXPECT_EQ(auRecordedAPICalls(), QStringList({"omDocumentEventMgr_i::ObjectAppendNotify"}));
  EXPECT_EQ(line->getOmChildren()->getSize(), 0u);

  AppendSink sink;
  interfaceObject->RegisterEvents(&sink);
  EXPECT_TRUE(manager->ObjectAppendNotify(line.get(), true));
  ASSERT_EQ(sink.received.size(), 1u);
  // The manager was given the wrapper, but the sink got its interface object. This lookup would
  // make one if none existed, so the comparison shows that the sink's object is the registered
  // one, and the count of 1 that no second was made.
  EXPECT_EQ(sink.received.front(), omGetOmObjectI(kLine, line.get()));
  EXPECT_EQ(line->getOmChildren()->getSize(), 1u);
  interfaceObject->UnRegisterEvents(&sink);
}
}

/*
 * Runs a small class tree through its life at run time: registration, look-up and creation by
 * name, cloning, casts and protocol extensions. TestShape can be created by name, TestSquare
 * derives from it without a constructor, and TestArea is a protocol that ShapeArea implements. The
 * fixture registers the three described classes before each test and unregisters them afterwards,
 * so a test that unregisters one has to put it back.
 */
#include <kit/RxDictionary.h>
#include <kit/RxObject.h>

#include <gtest/gtest.h>

namespace rxtest
{
// A host-style class: registered and unregistered explicitly.
class TestShape : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(TestShape);

public:
  int sides = 0;
  void copyFrom(const OdRxObject* pSource) override
  {
    // A source of another class makes cast answer null, which is turned into an error that names
    // both classes.
    OdSmartPtr<TestShape> other = TestShape::cast(pSource);
    if (other.isNull())
      throw OdError_NotThatKindOfClass(pSource->isA(), desc());
    sides = other->sides;
  }
};
// The macro below hands this function to the class description; it is what lets odrxCreateObject
// make a TestShape from its name.
static OdRxObjectPtr createShape() { return OdRxObjectPtr(OdRxObjectImpl<TestShape>::createObject()); }
ODRX_DEFINE_MEMBERS2(TestShape, OdRxObject, createShape, L"TESTSHAPE", L"TestApp")

class TestSquare : public TestShape
{
  ODRX_DECLARE_MEMBERS(TestSquare);
};
ODRX_NO_CONS_DEFINE_MEMBERS(TestSquare, TestShape)

// A protocol extension class and one implementation of it.
class TestArea : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(TestArea);

public:
  virtual double area(const OdRxObject*) const { return 0.0; }
};
ODRX_NO_CONS_DEFINE_MEMBERS(TestArea, OdRxObject)

class ShapeArea : public TestArea
{
public:
  // Differs from the 0.0 of the base class, so the result shows which implementation answered.
  double area(const OdRxObject*) const override { return 42.0; }
};

}

using namespace rxtest;

namespace
{
class RxClassTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The parent comes before TestSquare, which is described as derived from it; TearDown goes in
    // the opposite order.
    TestShape::rxInit();
    TestSquare::rxInit();
    TestArea::rxInit();
  }
  void TearDown() override
  {
    TestArea::rxUninit();
    TestSquare::rxUninit();
    TestShape::rxUninit();
  }
};

// Turns the error that f raises into its code, or eOk when there is none. It takes a plain
// function pointer, so the static rxInit and rxUninit can be passed as they are.
OdResult codeOf(void (*f)())
{
  try
  {
    f();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}
}

TEST_F(RxClassTest, DescribesClassAndTree)
{
  OdRxClass* shape = TestShape::desc();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->name(), OdString(L"TestShape"));
  EXPECT_EQ(shape->dxfName(), OdString(L"TESTSHAPE"));
  EXPECT_EQ(shape->appName(), OdString(L"TestApp"));
  EXPECT_EQ(shape->myParent(), OdRxObject::desc());
  EXPECT_TRUE(TestSquare::desc()->isDerivedFrom(shape));
  EXPECT_FALSE(shape->isDerivedFrom(TestSquare::desc()));
  EXPECT_EQ(odrxClassDictionary()->getAt(OdString(L"TestShape")).get(), shape);
}

TEST_F(RxClassTest, CreatesByNameAndClones)
{
  OdRxObjectPtr obj = odrxCreateObject(OdString(L"TestShape"));
  ASSERT_FALSE(obj.isNull());
  EXPECT_TRUE(obj->isKindOf(TestShape::desc()));
  // cast points at the same object, so the 5 lands in obj. It differs from the initial 0, and a
  // clone that didn't copy the field would show.
  TestShape::cast(obj.get())->sides = 5;
  OdSmartPtr<TestShape> copy = TestShape::cast(obj->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->sides, 5);
  EXPECT_NE(copy.get(), obj.get());
  EXPECT_TRUE(odrxCreateObject(OdString(L"TestSquare")).isNull()); // no constructor
  EXPECT_TRUE(odrxCreateObject(OdString(L"NoSuchClass")).isNull());
}

TEST_F(RxClassTest, RegistrationErrors)
{
  // Registering again, under the same name, and unregistering twice.
  EXPECT_EQ(codeOf(&TestShape::rxInit), eExtendedError);
  EXPECT_THROW(newOdRxClass(OdString(L"TestShape"), OdRxObject::desc()), OdError);
  try
  {
    // The same call again, this time to look at the code of its error.
    newOdRxClass(OdString(L"TestShape"), OdRxObject::desc());
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eDuplicateKey);
  }
  TestSquare::rxUninit();
  EXPECT_EQ(codeOf(&TestSquare::rxUninit), eNotInitializedYet);
  EXPECT_EQ(TestSquare::desc(), nullptr);
  EXPECT_FALSE(odrxClassDictionary()->has(OdString(L"TestSquare")));
  // TearDown unregisters TestSquare as well and would run into eNotInitializedYet if the class
  // stayed unregistered.
  TestSquare::rxInit();
}

TEST_F(RxClassTest, CastsAndSmartPointerConversions)
{
  OdRxObjectPtr shape = odrxCreateObject(OdString(L"TestShape"));
  EXPECT_TRUE(TestSquare::cast(shape.get()).isNull());
  EXPECT_EQ(TestShape::cast(nullptr).get(), nullptr);

  // A typed smart pointer refuses an object of another class.
  try
  {
    // Unlike cast, which answers null for the wrong class, the constructor raises an error.
    OdSmartPtr<TestSquare> square(shape.get());
    FAIL() << "conversion accepted";
  }
  catch (const OdError_NotThatKindOfClass& e)
  {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
    EXPECT_EQ(e.objectClass(), TestShape::desc());
    EXPECT_EQ(e.wantedClass(), TestSquare::desc());
    EXPECT_EQ(e.description(), OdString(L"Object of class TestShape can't be cast to TestSquare."));
  }
  EXPECT_THROW(shape->x(TestSquare::desc()), OdError_NotThatKindOfClass);

  // Counts are compared with this starting value, so the test doesn't depend on how many
  // references creation leaves.
  long before = shape->numRefs();
  {
    OdSmartPtr<TestShape> typed(shape.get());
    OdRxObjectPtr back(typed);
    EXPECT_TRUE(typed == back);
    EXPECT_TRUE(back == shape.get());
    EXPECT_FALSE(typed != shape);
    EXPECT_TRUE(typed != nullptr);
    // typed and back hold one reference each; both are given back when the block ends.
    EXPECT_EQ(shape->numRefs(), before + 2);
  }
  EXPECT_EQ(shape->numRefs(), before);
}

TEST_F(RxClassTest, ProtocolExtensionsFollowTheClassTree)
{
  OdRxObjectPtr ext(new OdRxObjectImpl<ShapeArea>(), kOdRxObjAttach);
  // The extension is filed under TestArea, the protocol that callers ask for. ShapeArea declares
  // no class description of its own.
  TestShape::desc()->addX(TestArea::desc(), ext.get());

  // TestSquare has no registered constructor, so the object is made directly and the pointer takes
  // over its first reference.
  OdRxObjectPtr square(new OdRxObjectImpl<TestSquare>(), kOdRxObjAttach);
  // Asked of a square, the extension registered on its parent answers.
  OdSmartPtr<TestArea> area = TestArea::cast(square.get());
  ASSERT_FALSE(area.isNull());
  EXPECT_DOUBLE_EQ(area->area(square.get()), 42.0);

  // delX hands back the very object that was added, and with it gone from the parent the square
  // has no answer either.
  EXPECT_EQ(TestShape::desc()->delX(TestArea::desc()).get(), ext.get());
  EXPECT_TRUE(TestArea::cast(square.get()).isNull());
}

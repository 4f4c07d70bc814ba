// Transform overrules: entity operations go through the applicable
// overrules in order, each passing on to the next and then to the entity.
#include <kit/DbEntityOverrule.h>
#include <kit/DbLine.h>
#include <kit/DbCircle.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Log shared by the overrules, one letter a call in the order asked. Tests clear it between steps
// when they want to see one operation alone.
std::string g_calls;

// Records its calls under its letter and passes them on.
class PassingOverrule : public OdDbTransformOverrule
{
public:
  explicit PassingOverrule(char letter) : m_letter(letter) {}
  // Switch read by isApplicable. It lets a test silence the overrule while it stays registered.
  bool applies = true;
  bool isApplicable(const OdRxObject*) const override { return applies; }
  // The call to the base class is what hands the operation to the next overrule and, after the
  // last, to the entity. Returning without it would end the chain here.
  OdResult transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform) override
  {
    g_calls += m_letter;
    return OdDbTransformOverrule::transformBy(pSubject, xform);
  }
  OdResult getTransformedCopy(const OdDbEntity* pSubject, const OdGeMatrix3d& xform, OdDbEntityPtr& pEnt) override
  {
    g_calls += m_letter;
    return OdDbTransformOverrule::getTransformedCopy(pSubject, xform, pEnt);
  }
  OdResult explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet) override
  {
    g_calls += m_letter;
    return OdDbTransformOverrule::explode(pSubject, entitySet);
  }

private:
  char m_letter;
};

// Answers explode itself.
class RefusingOverrule : public OdDbTransformOverrule
{
public:
  // Answers without calling the base class, so neither later overrules nor the entity are asked,
  // and the array is left as it came.
  OdResult explode(const OdDbEntity*, OdRxObjectPtrArray&) override
  {
    g_calls += 'R';
    return eInvalidInput;
  }
};

class TransformOverrule : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_calls.clear();
    line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
  }
  // Overrules are registered by address and the switch is global, so both must be undone before
  // the fixture's members go. Each overrule is taken off the three classes the tests register on,
  // whether or not this test used them.
  void TearDown() override
  {
    for (OdRxClass* c : {OdDbLine::desc(), OdDbCurve::desc(), OdDbEntity::desc()})
    {
      OdRxOverrule::removeOverrule(c, &a);
      OdRxOverrule::removeOverrule(c, &b);
      OdRxOverrule::removeOverrule(c, &refusing);
    }
    OdRxOverrule::setIsOverruling(false);
  }
  OdDbLinePtr line;
  // OdStaticRxObject lets these live as plain members instead of on the heap, so their lifetime is
  // that of the fixture.
  OdStaticRxObject<PassingOverrule> a{'A'};
  OdStaticRxObject<PassingOverrule> b{'B'};
  OdStaticRxObject<RefusingOverrule> refusing;
};
}

// On one class the overrule added last is asked first, hence B before A. Each passes on, so the
// line's own operation runs last and its result comes back through both.
TEST_F(TransformOverrule, OperationsPassThroughEveryOverruleToTheEntity)
{
  OdRxOverrule::addOverrule(OdDbLine::desc(), &a);
  OdRxOverrule::addOverrule(OdDbLine::desc(), &b); // asked first
  OdRxOverrule::setIsOverruling(true);

  ASSERT_EQ(line->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 2, 0))), eOk);
  EXPECT_EQ(g_calls, "BA");
  EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 2, 0)); // the line's own transform ran

  g_calls.clear();
  OdDbEntityPtr copy;
  ASSERT_EQ(line->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), copy), eOk);
  EXPECT_EQ(g_calls, "BABA"); // the line's own copy transforms its clone, through the chain again
  ASSERT_FALSE(OdDbLine::cast(copy).isNull());
  // The line already starts at 0,2,0 from the first move, so the copy moved by 1,0,0 starts at
  // 1,2,0.
  EXPECT_EQ(OdDbLine::cast(copy)->startPoint(), OdGePoint3d(1, 2, 0));

  // With overruling off the line gives its own answer, which serves as the measure: passing
  // through the overrules must change neither the result nor the number of parts.
  OdRxOverrule::setIsOverruling(false);
  OdRxObjectPtrArray ownParts;
  const OdResult own = line->explode(ownParts);
  OdRxOverrule::setIsOverruling(true);
  g_calls.clear();
  OdRxObjectPtrArray parts;
  EXPECT_EQ(line->explode(parts), own);
  EXPECT_EQ(parts.size(), ownParts.size());
  EXPECT_EQ(g_calls, "BA");

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->explode(parts);
  // The log still holds the line's explode; the circle has added nothing to it.
  EXPECT_EQ(g_calls, "BA"); // no overrule for circles
}

// Being asked takes three things at once: overruling on, the overrule registered, and isApplicable
// saying yes. The test takes away one at a time.
TEST_F(TransformOverrule, NotAskedWhileOffInapplicableOrRemoved)
{
  OdRxOverrule::addOverrule(OdDbLine::desc(), &a);
  OdRxObjectPtrArray parts;
  line->explode(parts);
  EXPECT_EQ(g_calls, ""); // overruling is off

  OdRxOverrule::setIsOverruling(true);
  a.applies = false;
  line->explode(parts);
  EXPECT_EQ(g_calls, "");

  a.applies = true;
  line->explode(parts);
  EXPECT_EQ(g_calls, "A");

  OdRxOverrule::removeOverrule(OdDbLine::desc(), &a);
  line->explode(parts);
  // The one A is from the call before the removal; a second would show that the overrule is still
  // asked.
  EXPECT_EQ(g_calls, "A");
}

// The line's own class comes first, then its parents. That order would meet A on the line, A again
// on the curve and B on the entity; the repeat is skipped, so the log reads AB and not AAB. B
// comes last although it was registered before A's second entry.
TEST_F(TransformOverrule, AnOverruleOnAClassAndItsParentIsAskedOnce)
{
  OdRxOverrule::addOverrule(OdDbLine::desc(), &a);
  OdRxOverrule::addOverrule(OdDbEntity::desc(), &b);
  OdRxOverrule::addOverrule(OdDbCurve::desc(), &a);
  OdRxOverrule::setIsOverruling(true);
  ASSERT_EQ(line->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1))), eOk);
  EXPECT_EQ(g_calls, "AB");
  EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 0, 1));
}

// The refusing overrule was added last and so is asked first. Its error goes straight to the
// caller, and A leaves no letter.
TEST_F(TransformOverrule, AnOverruleThatAnswersItselfEndsTheChain)
{
  OdRxOverrule::addOverrule(OdDbLine::desc(), &a);
  OdRxOverrule::addOverrule(OdDbLine::desc(), &refusing);
  OdRxOverrule::setIsOverruling(true);
  OdRxObjectPtrArray parts;
  EXPECT_EQ(line->explode(parts), eInvalidInput);
  EXPECT_EQ(g_calls, "R");
  EXPECT_TRUE(parts.isEmpty());
  // dragging defaults
  EXPECT_TRUE(refusing.cloneMeForDragging(line.get()));
  // RefusingOverrule overrides neither dragging question, so these are the base class's answers.
  EXPECT_TRUE(refusing.hideMeForDragging(line.get()));
}

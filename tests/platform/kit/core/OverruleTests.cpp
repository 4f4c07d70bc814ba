/*
 * Checks how overrules registered on a class are found for an object of a derived class. Both the
 * registrations and the overruling switch are static state, so the test undoes them before it
 * ends.
 */
#include <kit/RxDictionary.h>
#include <kit/RxOverrule.h>

#include <gtest/gtest.h>

namespace
{
class PickyOverrule : public OdRxOverrule
{
public:
  bool applies = true;
  bool isApplicable(const OdRxObject*) const override { return applies; }
};
}

TEST(Overrule, AppliesToClassAndChildrenWhileOverruling)
{
  OdSmartPtr<PickyOverrule> first(new OdRxObjectImpl<PickyOverrule>(), kOdRxObjAttach);
  OdSmartPtr<PickyOverrule> second(new OdRxObjectImpl<PickyOverrule>(), kOdRxObjAttach);
  OdRxDictionaryPtr subject = odrxCreateRxDictionary();

  OdRxOverrule::addOverrule(OdRxObject::desc(), first.get());
  OdRxOverrule::addOverrule(OdRxObject::desc(), second.get());
  OdRxOverrule::addOverrule(OdRxObject::desc(), second.get()); // once only
  EXPECT_FALSE(OdRxOverrule::hasOverrule(subject.get(), OdRxOverrule::desc())); // off
  OdRxOverrule::setIsOverruling(true);
  OdArray<OdRxOverrule*> found = OdRxOverrule::overrulesFor(subject.get(), OdRxOverrule::desc());
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], second.get()); // the last added is asked first
  second->applies = false;
  // second now declines through isApplicable, which leaves first alone.
  EXPECT_EQ(OdRxOverrule::overrulesFor(subject.get(), nullptr).size(), 1u);

  OdRxOverrule::removeOverrule(OdRxObject::desc(), first.get());
  OdRxOverrule::removeOverrule(OdRxObject::desc(), second.get());
  // Overruling is still on, so this false comes from the removals and not from the switch.
  EXPECT_FALSE(OdRxOverrule::hasOverrule(subject.get(), nullptr));
  OdRxOverrule::setIsOverruling(false);
  // The one reference left is the test's own pointer: removal gave back whatever registration
  // took.
  EXPECT_EQ(first->numRefs(), 1);
}

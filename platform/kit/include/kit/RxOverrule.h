// Overrules: objects that take over operations of a class's instances.
#pragma once

#include <kit/OdArray.h>
#include <kit/RxObject.h>

class KIT_EXPORT OdRxOverrule : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxOverrule);

public:
  // Applies to an object unless a custom filter says otherwise.
  virtual bool isApplicable(const OdRxObject* pOverruledSubject) const;

  // Attaches the overrule to instances of the class (and its children);
  // the last added is asked first. Adding the same pair again does nothing.
  static void addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, bool bAddAtLast = false);
  static void removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule);
  static void setIsOverruling(bool bIsOverruling);
  static bool isOverruling();
  static bool hasOverrule(const OdRxObject* pSubject, const OdRxClass* pOverruleClass);
  // The applicable overrules of the subject that are of the given overrule class, in order.
  static OdArray<OdRxOverrule*> overrulesFor(const OdRxObject* pSubject, const OdRxClass* pOverruleClass);
};
typedef OdSmartPtr<OdRxOverrule> OdRxOverrulePtr;

// The reactor that ties a wrapper to its drawing object: it points back to
// the wrapper, so the wrapper is found again from the object alone, and it
// deletes the wrapper when the object leaves memory.
#pragma once

#include <kit/DbObjectReactor.h>

class omObject;

class omEntityReactor : public OdDbObjectReactor
{
public:
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;
  // Registers "OMAPI_omEntityReactor"; a second registration raises OdError 313.
  static void rxInit();
  // Raises OdError 254 while unregistered.
  static void rxUninit();
  static OdRxObjectPtr pseudoConstructor();
  // Raises OdError 254 while unregistered.
  static OdSmartPtr<omEntityReactor> createObject();

  omObject* GetOmObject() const { return m_wrapper; }
  void SetOmObject(omObject* wrapper) { m_wrapper = wrapper; }
  void goodbye(const OdDbObject* object) override;

  // The counted reactor of the object whose back-pointer is wrapper, or the
  // first one of the class when wrapper is null; null when there is none.
  static OdSmartPtr<omEntityReactor> find(const OdDbObject* object, const omObject* wrapper = nullptr);
  // Makes a reactor pointing at wrapper and adds it to the object.
  static void attach(OdDbObject* object, omObject* wrapper);
  // Whether wrapper is being deleted by the goodbye of its object's reactor.
  static bool isLeaving(const omObject* wrapper);

private:
  static OdRxClass* s_desc;
  omObject* m_wrapper = nullptr;
};
typedef OdSmartPtr<omEntityReactor> omEntityReactorPtr;

#include "KrInterfaceStubs.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCIP.h>
#include <kernel/KrOMAPI.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Stand-ins that are only compared, never used: the accessors keep pointers.
template <class T>
T* Token(int& storage)
{
  return reinterpret_cast<T*>(&storage);
}

class Hub : public NullSystemServices
{
public:
  CKrDocumentManager* m_pManager = nullptr;
  CKrDocumentManager* GetKrDocumentManager() override { return m_pManager; }
};

class Manager : public NullDocumentManager
{
public:
  CKrDocument* m_pActive = nullptr;
  CKrDocument* GetActiveDocument() override { return m_pActive; }
};

class Document : public NullDocument
{
public:
  CKrAPI* m_pAPI = nullptr;
  CKrAPI* GetKrAPI() override { return m_pAPI; }
};

void ClearRegistrations()
{
  SetKrSystemServices(nullptr);
  SetKrOMAPIManager(nullptr);
  SetOMAPIHelper(nullptr);
  SetKrCIP(nullptr);
}

class KrAccessors : public ::testing::Test
{
protected:
  void SetUp() override { ClearRegistrations(); }
  void TearDown() override { ClearRegistrations(); }

  OdStaticRxObject<Document> m_document;
  Manager m_manager;
  Hub m_hub;
};

struct Registration
{
  const char* name;
  std::function<void(int*)> set; // null clears
  std::function<const void*()> get;
};

const Registration kRegistrations[] = {
  {"system services",
   [](int* p) { SetKrSystemServices(p ? Token<CKrSystemServices>(*p) : nullptr); },
   [] { return static_cast<const void*>(GetKrSystemServices()); }},
  {"add-in API manager",
   [](int* p) { SetKrOMAPIManager(p ? Token<CKrOMAPIManager>(*p) : nullptr); },
   [] { return static_cast<const void*>(GetKrOMAPIManager()); }},
  {"host helper",
   [](int* p) { SetOMAPIHelper(p ? Token<CKrOMAPIHelper>(*p) : nullptr); },
   [] { return static_cast<const void*>(GetOMAPIHelper()); }},
  {"usage statistics",
   [](int* p) { SetKrCIP(p ? Token<CKrCIP>(*p) : nullptr); },
   [] { return static_cast<const void*>(GetKrCIP()); }},
};
}

TEST_F(KrAccessors, EachRegistrationIsNullUntilSetAndAfterClearing)
{
  for (const Registration& r : kRegistrations)
  {
    SCOPED_TRACE(r.name);
    int first = 0, second = 0;
    EXPECT_EQ(r.get(), nullptr);
    r.set(&first);
    EXPECT_EQ(r.get(), &first);
    r.set(&second); // a later registration replaces the earlier one
    EXPECT_EQ(r.get(), &second);
    r.set(nullptr);
    EXPECT_EQ(r.get(), nullptr);
  }
}

TEST_F(KrAccessors, RegistrationsAreIndependent)
{
  int object = 0;
  for (const Registration& r : kRegistrations)
  {
    SCOPED_TRACE(r.name);
    r.set(&object);
    for (const Registration& other : kRegistrations)
    {
      if (&other != &r)
      {
        EXPECT_EQ(other.get(), nullptr) << other.name;
      }
    }
    r.set(nullptr);
  }
}

TEST_F(KrAccessors, ActiveDocumentFollowsTheHubsDocumentManager)
{
  struct Case
  {
    const char* name;
    bool hub, manager, active;
    bool expectDocument;
  };
  const Case cases[] = {
    {"no hub", false, true, true, false},
    {"hub without document manager", true, false, true, false},
    {"no active document", true, true, false, false},
    {"active document", true, true, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_manager.m_pActive = c.active ? &m_document : nullptr;
    m_hub.m_pManager = c.manager ? &m_manager : nullptr;
    SetKrSystemServices(c.hub ? &m_hub : nullptr);
    EXPECT_EQ(ACTIVE_DOCUMENT(), c.expectDocument ? &m_document : nullptr);
  }
}

TEST_F(KrAccessors, ActiveDocumentIsAskedAfreshOnEveryCall)
{
  OdStaticRxObject<Document> other;
  m_hub.m_pManager = &m_manager;
  SetKrSystemServices(&m_hub);

  m_manager.m_pActive = &m_document;
  EXPECT_EQ(ACTIVE_DOCUMENT(), &m_document);
  m_manager.m_pActive = &other;
  EXPECT_EQ(ACTIVE_DOCUMENT(), &other);
  SetKrSystemServices(nullptr);
  EXPECT_EQ(ACTIVE_DOCUMENT(), nullptr);
}

TEST_F(KrAccessors, KrapiIsTheActiveDocumentsInterfaceObject)
{
  int api = 0;
  m_hub.m_pManager = &m_manager;
  SetKrSystemServices(&m_hub);

  EXPECT_EQ(KRAPI(), nullptr); // no active document

  m_manager.m_pActive = &m_document;
  EXPECT_EQ(KRAPI(), nullptr); // the document has no interface object

  m_document.m_pAPI = Token<CKrAPI>(api);
  EXPECT_EQ(KRAPI(), Token<CKrAPI>(api));

  SetKrSystemServices(nullptr);
  EXPECT_EQ(KRAPI(), nullptr);
}

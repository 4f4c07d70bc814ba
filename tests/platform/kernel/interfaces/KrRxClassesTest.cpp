#include <kernel/KrApplications.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrReactors.h>

#include <kit/OdError.h>
#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

namespace
{
struct RxClassCase
{
  const char* name;
  const wchar_t* className;
  void (*rxInit)();
  void (*rxUninit)();
  OdRxClass* (*desc)();
  OdRxClass* (*parent)();
};

const RxClassCase kClasses[] = {
  {"application record", L"CKrAppInfo", &CKrAppInfo::rxInit, &CKrAppInfo::rxUninit, &CKrAppInfo::desc, &OdRxObject::desc},
  {"database", L"CKrDatabase", &CKrDatabase::rxInit, &CKrDatabase::rxUninit, &CKrDatabase::desc, &OdDbDatabase::desc},
  {"database reactor", L"CKrDatabaseReactor", &CKrDatabaseReactor::rxInit, &CKrDatabaseReactor::rxUninit,
   &CKrDatabaseReactor::desc, &OdDbDatabaseReactor::desc},
  {"document", L"CKrDocument", &CKrDocument::rxInit, &CKrDocument::rxUninit, &CKrDocument::desc, &OdRxObject::desc},
  {"document iterator", L"CKrDocumentIterator", &CKrDocumentIterator::rxInit, &CKrDocumentIterator::rxUninit,
   &CKrDocumentIterator::desc, &OdRxObject::desc},
  {"document-manager reactor", L"CKrDocumentManagerReactor", &CKrDocumentManagerReactor::rxInit,
   &CKrDocumentManagerReactor::rxUninit, &CKrDocumentManagerReactor::desc, &OdRxObject::desc},
  {"editor reactor", L"CKrEditorReactor", &CKrEditorReactor::rxInit, &CKrEditorReactor::rxUninit,
   &CKrEditorReactor::desc, &OdEditorReactor::desc},
};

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

TEST(KrRxClasses, RegisterUnderTheirNamesWithTheirParentsAndUnregister)
{
  for (const RxClassCase& c : kClasses)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.desc(), nullptr) << "not registered before kit start";
    c.rxInit();
    ASSERT_NE(c.desc(), nullptr);
    EXPECT_EQ(c.desc()->name(), OdString(c.className));
    EXPECT_EQ(c.desc()->myParent(), c.parent());
    EXPECT_TRUE(odrxClassDictionary()->has(OdString(c.className)));
    EXPECT_EQ(codeOf(c.rxInit), eExtendedError) << "a second registration is refused";

    c.rxUninit();
    EXPECT_EQ(c.desc(), nullptr);
    EXPECT_FALSE(odrxClassDictionary()->has(OdString(c.className)));
    EXPECT_EQ(codeOf(c.rxUninit), eNotInitializedYet);
  }
}

// Attaching a drawing looks the fonts of its text styles up through the
// host's file lookup, in the order of the style table.
#include "documents/KrDocumentImpl.h"

#include "DocumentWindowFakes.h"
#include <hostservices/KrHostAppServicesImpl.h>

#include <kit/DbHostAppServices.h>
#include <kit/DbTextStyleTable.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <string>
#include <utility>
#include <vector>

namespace
{
typedef OdDbBaseHostAppServices Hint;

// A hub whose file lookup finds nothing and notes each question.
class LookupHub : public FakeHub
{
public:
  // One lookup as the hub received it. The object is kept as a bare pointer, good for comparing
  // addresses and not for use later.
  struct Asked
  {
    std::string name;
    int hint;
    const OdRxObject* hintObject;
  };
  // The empty string is the answer for a file that was not found, so the attach has to cope with
  // each font missing.
  CKrString FindFile(const CKrString& name, bool, const OdRxObject* hintObject, int hint) override
  {
    asked.push_back({name.toQString().toStdString(), hint, hintObject});
    return {};
  }
  std::vector<Asked> asked;
};

// Adds a style to the drawing's table and returns its id. Without a typeface the style names a
// font file, with one it is a TrueType style. Both table and record close when the smart pointers
// go out of scope.
OdDbObjectId addStyle(CKrDatabase* drawing, const OdString& name, const OdString& file, const OdString& bigFont,
                      const OdString& typeface = OdString())
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  style->setFileName(file);
  style->setBigFontFileName(bigFont);
  style->setFont(typeface, false, false, 0, 0);
  OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(drawing->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
  return table->add(style.get());
}

class DocumentTextStyles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // This makes the Standard style that the test opens.
    m_drawing->createDefaultSymbolTables();
    m_drawing->setAppServices(m_services.get());
  }
  void TearDown() override
  {
    // The document goes first, then the deferred deletes it may have posted run while the hub, the
    // services and the drawing still exist.
    m_document.release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  LookupHub m_hub;
  HubScope m_scope{&m_hub};
  OdSmartPtr<CKrHostAppServicesImpl> m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  // Attaching takes over the reference that new made instead of adding a second one.
  OdSmartPtr<FakeDatabase> m_drawing{new FakeDatabase, kOdRxObjAttach};
  CKrDocumentImplPtr m_document = CKrDocumentImpl::createObject();
};
} // namespace

TEST_F(DocumentTextStyles, AttachingLooksTheFontsUpInTableOrderAndSkipsErasedStyles)
{
  OdDbTextStyleTableRecordPtr standard =
      OdDbTextStyleTableRecord::cast(m_drawing->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite));
  standard->setFileName(L"simplex.shx");
  // Closes the record, so that the attach does not meet it open for writing.
  standard.release();
  addStyle(m_drawing.get(), L"Notes", L"romans.shx", L"bigfont.shx");
  const OdDbObjectId gone = addStyle(m_drawing.get(), L"Gone", L"gone.shx", OdString());
  addStyle(m_drawing.get(), L"Titles", L"arial.ttf", OdString(), L"Arial");
  gone.safeOpenObject(OdDb::kForWrite)->erase();
  // A count other than zero, so that the zero at the end must come from the attach.
  m_drawing->setDBMOD(1);

  m_document->AttachDatabase(m_drawing.get());

  // Notes asks twice, for its file and then its big font. The empty big font of Titles asks
  // nothing.
  const std::vector<std::pair<std::string, int>> expected = {
    {"simplex.shx", Hint::kFontFile},
    {"romans.shx", Hint::kFontFile},
    {"bigfont.shx", Hint::kFontFile},
    {"arial.ttf", Hint::kTrueTypeFontFile},
  };
  std::vector<std::pair<std::string, int>> asked;
  for (const LookupHub::Asked& a : m_hub.asked)
  {
    asked.emplace_back(a.name, a.hint);
    EXPECT_EQ(a.hintObject, m_drawing.get()) << a.name << ": the drawing's folder is searched";
  }
  EXPECT_EQ(asked, expected);
  // No font was found, and the attach went on to its end.
  ASSERT_NE(m_document->GetKrDisplayDevice(), nullptr);
  EXPECT_EQ(m_document->GetKrDatabase().get(), m_drawing.get());
  EXPECT_EQ(m_drawing->getDBMOD(), 0);
}

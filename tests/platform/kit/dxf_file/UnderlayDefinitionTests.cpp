// Underlay definitions keep their file and item through a written and read drawing.
#include "DxfFileTestSupport.h"

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbUnderlayDefinition.h>

#include <gtest/gtest.h>

namespace
{
// Opens a sub-dictionary of the named objects dictionary in the given mode. With kForWrite a
// missing one is made and filed under the name; with kForRead nothing is made, and a missing one
// comes back as null.
OdDbDictionaryPtr definitions(OdDbDatabase* pDb, const wchar_t* name, OdDb::OpenMode mode)
{
  // The same mode serves both levels, because filing a new dictionary below changes the parent as
  // well.
  OdDbDictionaryPtr named = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject(mode));
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(named->getAt(name).openObject(mode));
  if (dictionary.isNull() && mode == OdDb::kForWrite)
  {
    dictionary = OdDbDictionary::createObject();
    named->setAt(name, dictionary);
  }
  return dictionary;
}
} // namespace

TEST(UnderlayDefinition, PdfAndDgnDefinitionsSurviveAWrittenDrawing)
{
  OdDbDatabasePtr pDb = OdDbDatabase::createObject();
  pDb->createDefaultSymbolTables();
  OdDbPdfDefinitionPtr pdf = OdDbPdfDefinition::createObject();
  pdf->setSourceFileName(L"sheets/survey.pdf");
  pdf->setItemName(L"2");
  definitions(pDb, L"ACAD_PDFDEFINITIONS", OdDb::kForWrite)->setAt(L"survey - 2", pdf);
  OdDbDgnDefinitionPtr dgn = OdDbDgnDefinition::createObject();
  dgn->setSourceFileName(L"plant.dgn");
  dgn->setItemName(L"Default");
  definitions(pDb, L"ACAD_DGNDEFINITIONS", OdDb::kForWrite)->setAt(L"plant", dgn);
  // Both pointers still hold their definitions open for write; they let go here so that the writer
  // meets closed objects.
  pdf.release();
  dgn.release();

  // Both passes write the same source drawing, each into a fresh database, so the binary pass
  // doesn't depend on what the ASCII one read.
  for (bool binary : {false, true})
  {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    OdDbDatabasePtr pRead = dxffile::readDrawing(dxffile::writeDrawing(pDb, OdDb::vAC32, binary));
    OdDbPdfDefinitionPtr readPdf = OdDbPdfDefinition::cast(
        definitions(pRead, L"ACAD_PDFDEFINITIONS", OdDb::kForRead)->getAt(L"survey - 2").openObject());
    ASSERT_FALSE(readPdf.isNull());
    EXPECT_EQ(readPdf->getSourceFileName(), OdString(L"sheets/survey.pdf"));
    // No active file name was set on the definition, so the source name is expected in its place.
    EXPECT_EQ(readPdf->getActiveFileName(), OdString(L"sheets/survey.pdf"));
    EXPECT_EQ(readPdf->getItemName(), OdString(L"2"));
    OdDbDgnDefinitionPtr readDgn = OdDbDgnDefinition::cast(
        definitions(pRead, L"ACAD_DGNDEFINITIONS", OdDb::kForRead)->getAt(L"plant").openObject());
    ASSERT_FALSE(readDgn.isNull());
    EXPECT_EQ(readDgn->getSourceFileName(), OdString(L"plant.dgn"));
    EXPECT_EQ(readDgn->getItemName(), OdString(L"Default"));
  }
}

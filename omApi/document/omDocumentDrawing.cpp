// The drawing-wide operations of the document: registered applications,
// the named-objects dictionary, names of blocks and sheets, the drawing check
// and the purge of what nothing uses.
#include "omDocument_o.h"

#include "omAuditLines.h"
#include "omDocumentPurge.h"
#include "object/omWrapperLookup.h"
#include "object/omDictionary_o.h"

#include <kernel/KrString.h>

#include <kit/DbBlockTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

namespace
{
// Messages are withheld only when AUDITCTL reads as non-zero; a variable that is absent or fails
// to read counts as zero, so the caller still gets them.
bool auditMessagesWanted(OdDbDatabase* database)
{
  try
  {
    OdResBufPtr control = odSysVarGet(database, L"AUDITCTL");
    return control.isNull() || control->getInt16() == 0;
  }
  catch (const OdError&)
  {
    return true;
  }
}

// The purge keywords of the clean-up mask, in the order of its bits.
QList<OdString> keywordsOf(long mask)
{
  // An empty mask stands for everything: without this case the list would be empty and Clean would
  // collect nothing.
  if (mask == 0)
    return {OdString(L"_ALL")};
  // A set bit adds its keyword, in table order: mask 5 (1 + 4) gives _BLOCKS and _LAYERS. Bits
  // without a row, such as 16, are ignored, so a mask of 16 alone gives an empty list rather than
  // _ALL.
  static const struct
  {
    long bit;
    const wchar_t* keyword;
  } kBits[] = {{1, L"_BLOCKS"},     {2, L"_DIMSTYLES"},  {4, L"_LAYERS"},      {8, L"_LTYPES"},
               {32, L"_PLOTSTYLES"}, {64, L"_MLINESTYLES"}, {128, L"_SHAPES"}, {256, L"_TABLESTYLES"},
               {512, L"_TEXTSTYLES"}};
  QList<OdString> keywords;
  for (const auto& b : kBits)
    if ((mask & b.bit) != 0)
      keywords << OdString(b.keyword);
  return keywords;
}
} // namespace

// Names are added to whatever the list already holds. Each is a new QString that nothing here
// frees, so it passes to the caller.
int omDocument_o::GetRegisteredApplications(QList<QString*>* list)
{
  OdDbDatabase* database = GetKrDatabase();
  if (list == nullptr || database == nullptr)
    return 0;
  OdDbRegAppTablePtr table = OdDbRegAppTable::cast(database->getRegAppTableId().openObject().get());
  if (table.isNull())
    return 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (!record.isNull())
      list->append(new QString(QString::fromWCharArray(record->getName().c_str())));
  }
  return 1;
}

int omDocument_o::GetNamedObjectsDictionary(omDictionary** out)
{
  OdDbDatabase* database = GetKrDatabase();
  if (out == nullptr || database == nullptr)
    return 0;
  try
  {
    *out = getOmObject<omDictionary_o>(database->getNamedObjectsDictionaryId(), this);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// The return value tells whether the question could be asked, *out holds the answer: an unknown
// name gives 1 with false, an empty one 0 with false.
int omDocument_o::HasBlockDefinition(const QString& name, bool* out)
{
  if (out == nullptr)
    return 0;
  *out = false;
  OdDbDatabase* database = GetKrDatabase();
  if (name.isEmpty() || database == nullptr)
    return 0;
  OdDbBlockTablePtr table = OdDbBlockTable::cast(database->getBlockTableId().openObject().get());
  if (table.isNull())
    return 0;
  *out = table->has(OdString(name.toStdWString().c_str()));
  return 1;
}

int omDocument_o::HasSheet(const QString& name, bool* out)
{
  if (out == nullptr)
    return 0;
  *out = false;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  *out = !database->findLayoutNamed(OdString(name.toStdWString().c_str())).isNull();
  return 1;
}

// A kit error ends the audit early but not the call: the lines and counts gathered so far are
// still handed over and 1 is returned.
int omDocument_o::ErrorCheck(bool fix, long* entities, long* errors, long* fixes, QList<QString*>* messages)
{
  OdDbDatabase* database = GetKrDatabase();
  if (entities == nullptr || errors == nullptr || fixes == nullptr || messages == nullptr || database == nullptr)
    return 0;
  omAuditLines audit;
  audit.setFixErrors(fix);
  try
  {
    // A fixing audit that finishes also drops the undo history, so steps taken before it can no
    // longer be undone.
    database->auditDatabase(&audit);
    if (fix)
      database->clearUndo();
  }
  catch (const OdError&)
  {
  }
  if (auditMessagesWanted(database))
    for (const QString& line : audit.lines)
      messages->append(new QString(line));
  *entities = audit.numEntities();
  *errors = audit.numErrors();
  *fixes = audit.numFixes();
  return 1;
}

// With repeat, passes go on while one erased something: what a purged block
// used may be unused after it.
int omDocument_o::Clean(long mask, bool repeat)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  const QList<OdString> keywords = keywordsOf(mask);
  try
  {
    bool erasedNothing = false;
    do
    {
      // The ids are collected afresh in each pass, for all keywords before anything is erased, so
      // none from an earlier pass is handed on again.
      OdDbObjectIdArray ids;
      for (const OdString& keyword : keywords)
        omCommandPurge::Collect(database, keyword, ids);
      // True means this pass erased nothing, which ends the loop; without repeat one pass is made
      // whatever the result.
      erasedNothing = omCommandPurge::PurgeCollected(database, ids);
    } while (repeat && !erasedNothing);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

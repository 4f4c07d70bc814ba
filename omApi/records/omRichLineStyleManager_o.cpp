// The rich line style manager: the multiline styles of its document's
// multiline-style dictionary.
#include "omRichLineStyle_o.h"

#include "object/omRecordManagers.h"

namespace
{
bool isStandardStyleName(const QString& name)
{
  return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0;
}
} // namespace

omRichLineStyleManager_o::omRichLineStyleManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(41));
}

omWrapperHome* omRichLineStyleManager_o::document() const
{
  return omRecords::documentOf(this);
}

OdDbDatabase* omRichLineStyleManager_o::database() const
{
  return omRecords::databaseOf(this);
}

OdDbDictionaryPtr omRichLineStyleManager_o::styles(OdDb::OpenMode mode) const
{
  OdDbDatabase* owner = database();
  if (owner == nullptr)
    return OdDbDictionaryPtr();
  const OdDbObjectId id = owner->getMLStyleDictionaryId(true);
  return id.isNull() ? OdDbDictionaryPtr() : OdDbDictionary::cast(id.openObject(mode).get());
}

int omRichLineStyleManager_o::IsSame(omRichLineStyleManager* other)
{
  return omRecords::sameDocument(this, other);
}

int omRichLineStyleManager_o::CreateRichLineStyle(const QString& name, omRichLineStyle** out,
                                                  omCreateObjectResult_e* result)
{
  if (out == nullptr || result == nullptr)
    return 0;
  *out = nullptr;
  *result = static_cast<omCreateObjectResult_e>(3);
  try
  {
    OdDbDictionaryPtr dictionary = styles(OdDb::kForWrite);
    if (dictionary.isNull())
      return 0;
    const OdString kitName = CKrString(name).toOdString();
    OdDbMlineStylePtr existing = OdDbMlineStyle::cast(dictionary->getAt(kitName, OdDb::kForRead).get());
    if (!existing.isNull() && !existing->isErased())
    {
      *out = omWrapperLookup::getOmObject<omRichLineStyle_o>(existing->objectId(), document());
      *result = static_cast<omCreateObjectResult_e>(2);
      return *out != nullptr ? 1 : 0;
    }
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->setName(kitName);
    OdDbMlineStylePtr standard = OdDbMlineStyle::cast(dictionary->getAt(OdString(L"Standard"), OdDb::kForRead).get());
    if (!standard.isNull() && standard->numElements() > 0)
    {
      double offset = 0;
      OdCmColor colour;
      OdString lineType;
      standard->getElementAt(0, offset, colour, lineType);
      style->addElement(offset, colour, lineType);
    }
    const OdDbObjectId id = dictionary->setAt(kitName, style);
    *out = omWrapperLookup::getOmObject<omRichLineStyle_o>(id, document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (*out == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omRichLineStyleManager_o::GetRichLineStyle(const QString& name, omRichLineStyle** out)
{
  return omRecords::wrapRecord<omRichLineStyle_o>(this, out, [&] {
    OdDbDictionaryPtr dictionary = styles(OdDb::kForRead);
    return dictionary.isNull()
               ? OdDbMlineStylePtr()
               : OdDbMlineStyle::cast(dictionary->getAt(CKrString(name).toOdString(), OdDb::kForRead).get());
  });
}

int omRichLineStyleManager_o::GetRichLineStyles(QList<omRichLineStyle*>* out)
{
  if (out == nullptr)
    return 0;
  out->clear();
  try
  {
    OdDbDictionaryPtr dictionary = styles(OdDb::kForRead);
    if (dictionary.isNull())
      return 0;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    {
      OdDbMlineStylePtr style = OdDbMlineStyle::cast(it->objectId().openObject().get());
      if (style.isNull())
        return 0;
      out->append(omWrapperLookup::getOmObject<omRichLineStyle_o>(style->objectId(), document()));
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omRichLineStyleManager_o::RemoveRichLineStyle(const QString& name, bool* removed)
{
  return omRecords::removeRecord(removed, [&] {
    if (isStandardStyleName(name))
      return false;
    OdDbDictionaryPtr dictionary = styles(OdDb::kForRead);
    OdDbMlineStylePtr style =
        dictionary.isNull()
            ? OdDbMlineStylePtr()
            : OdDbMlineStyle::cast(dictionary->getAt(CKrString(name).toOdString(), OdDb::kForWrite).get());
    return !style.isNull() && omRecords::purgeAndErase(database(), style.get());
  });
}

int omRichLineStyleManager_o::GetActiveRichLineStyle(omRichLineStyle** out)
{
  return omRecords::activeRecord<OdDbMlineStyle, omRichLineStyle_o>(this, out,
                                                                    [](OdDbDatabase* db) { return db->getCMLSTYLE(); });
}

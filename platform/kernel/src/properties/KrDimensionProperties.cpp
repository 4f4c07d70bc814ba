// Dimensions: the measurement, the style and the text.
#include "KrPropertyTables.h"

#include <kit/DbDatabase.h>
#include <kit/DbDimension.h>

namespace
{
using D = CKrPropertyDescription;

KrPropertyList dimensionProperties()
{
  const CKrString misc = KrCategoryText("Misc");
  const CKrString text = KrCategoryText("Text");
  KrPropertyList list;
  list.push_back(KrProperty<OdDbDimension>(
      misc, KrPropertyText("Dim style"), D::kText,
      [](const OdDbDimension* d) { return KrRecordName(d->dimensionStyle()); },
      [](OdDbDimension* d, const CKrVariant& v) {
        d->setDimensionStyle(KrFindRecord(d, d->database()->getDimStyleTableId(), v.toString()));
        d->recomputeDimBlock();
      }));
  list.back()->check(KrNeedsRecord(&OdDbDatabase::getDimStyleTableId, "Dimension style"));
  list.push_back(KrReadOnly<OdDbDimension>(text, KrPropertyText("Measurement"), D::kReal,
                                           [](const OdDbDimension* d) { return d->measurement(); }));
  list.push_back(KrProperty<OdDbDimension>(
      text, KrPropertyText("Text override"), D::kText,
      [](const OdDbDimension* d) { return CKrString(d->dimensionText()); },
      [](OdDbDimension* d, const CKrVariant& v) {
        d->setDimensionText(v.toString().toOdString());
        d->recomputeDimBlock();
      }));
  list.back()->check(KrNeedsText(true));
  list.push_back(KrProperty<OdDbDimension>(
      text, KrPropertyText("Text rotation"), D::kAngle, [](const OdDbDimension* d) { return d->textRotation(); },
      [](OdDbDimension* d, const CKrVariant& v) {
        d->setTextRotation(v.toDouble());
        d->recomputeDimBlock();
      }));
  return list;
}
} // namespace

std::vector<KrPropertyRegistration> KrDimensionProperties() { return {{OdDbDimension::desc(), dimensionProperties()}}; }

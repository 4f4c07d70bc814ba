// The properties palette given every entity of a drawing: the "All" of a
// large selection, its common properties with "*VARIES*" where the objects
// differ. Prints the median of five runs beside the target of 0.3 s and the
// ratio to it, for the drawing as it is and for one whose entities all share
// the common values (every value of every object then has to be read).
//
//   properties_all DRAWING.dxf
#include <maker/KrPropertiesPalette.h>

#include <kernel/KrPropertyDescription.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbObjectIterator.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
const double kTarget = 0.3;

double seconds(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double medianOfFive(const std::function<void()>& work)
{
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i)
    runs.push_back(seconds(work));
  std::sort(runs.begin(), runs.end());
  return runs[2];
}

std::vector<OdDbObjectId> modelSpace(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

// Every entity on layer 0, ByLayer, scale 1: no common property varies.
void makeUniform(OdDbDatabase* db, const std::vector<OdDbObjectId>& ids)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    entity->setLayer(db->getLayerZeroId());
    entity->setColor(OdCmColor(OdCmEntityColor::kByLayer));
    entity->setLinetype(db->getLinetypeByLayerId());
    entity->setLinetypeScale(1.0);
    entity->setLineWeight(OdDb::kLnWtByLayer);
    entity->setTransparency(OdCmTransparency(OdCmTransparency::kByLayer));
  }
}

void report(const char* name, double value, const CKrPropertiesPalette& palette)
{
  std::printf("%-28s %8.3f s  %s (target %.1f s, %.2f of it); shown: %s\n", name, value,
              value < kTarget ? "met" : "NOT MET", kTarget, value / kTarget, palette.Title().toUtf8().constData());
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: properties_all DRAWING.dxf\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  odInitialize(nullptr);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  try
  {
    db->readFile(
        odSystemServices()->createFile(OdString(argv[1]), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting).get());
  }
  catch (const OdError&)
  {
    std::fprintf(stderr, "properties_all: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<OdDbObjectId> ids = modelSpace(db.get());
  std::printf("%zu entities\n", ids.size());
  CKrPropertiesPalette palette;
  palette.resize(300, 600);
  const double asDrawn = medianOfFive([&] { palette.ShowObjects(db.get(), ids, nullptr); });
  report("All, as drawn", asDrawn, palette);
  makeUniform(db.get(), ids);
  const double uniform = medianOfFive([&] { palette.ShowObjects(db.get(), ids, nullptr); });
  report("All, common values alike", uniform, palette);
  return asDrawn < kTarget && uniform < kTarget ? 0 : 1;
}

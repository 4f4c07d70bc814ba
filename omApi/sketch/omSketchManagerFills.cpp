// The sketch manager's insertions of pictures, rich lines, faces, solids and
// meshes.
#include "omSketchManager_o.h"

#include "document/omDocument_o.h"
#include "object/omWrapperLookup.h"
#include "areas/omMesh_o.h"
#include "areas/omPlanar_o.h"
#include "areas/omReferenceImage_o.h"
#include "areas/omRichLine_o.h"
#include "base/omWrapperLinks.h"

#include <om/omApplication.h>

#include <kit/DbDictionary.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/GeMatrix3d.h>

#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Four vertex numbers counted from 1. A zero marks an unused corner, and a negative number hides
// the edge that starts at that corner.
typedef std::array<long, 4> FaceRecord;

// An empty list passes, so callers that need points test the size themselves.
bool finiteAll(const QList<double>& values)
{
  for (double v : values)
    if (!std::isfinite(v))
      return false;
  return true;
}

// The point number counts from 0, and the caller must have checked that the list holds three
// numbers for it.
OdGePoint3d pointAt(const QList<double>& values, int point)
{
  return OdGePoint3d(values.at(3 * point), values.at(3 * point + 1), values.at(3 * point + 2));
}

bool temporaryMode()
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  bool mode = false;
  // With no application, or when the getter does not return 1, the mode counts as off and the
  // entity goes into the drawing.
  return application != nullptr && application->get_TemporaryEntityMode(&mode) == 1 && mode;
}

// The records of one face of v indices: a face of up to four corners is
// one record; a larger face is split into records fanned from its first
// index, each edge inside the face hidden (a negative number).
std::vector<FaceRecord> faceRecords(const long* index, int v)
{
  switch (v)
  {
  case 0: return {};
  case 1: return {{0, index[0], 0, 0}};
  case 2: return {{0, index[0], index[1], 0}};
  case 3: return {{index[0], index[1], index[2], 0}};
  case 4: return {{index[0], index[1], index[2], index[3]}};
  default: break;
  }
  // The fourth corner is negative because its edge back to the first corner lies inside the face.
  // Any sign the caller gave it is dropped here but kept in the next record, where the same corner
  // starts a real edge.
  std::vector<FaceRecord> records{{index[0], index[1], index[2], -std::labs(index[3])}};
  const long first = std::labs(index[0]);
  // Each pass starts at the corner where the previous record ended and adds up to two more.
  // Corners 1 to 5 give {1,2,3,-4} and {4,5,-1,0}; corners 1 to 7 give {1,2,3,-4}, {4,5,-6,-1} and
  // {6,7,-1,0}.
  for (int k = 3; k < v - 1; k += 2)
  {
    FaceRecord record{index[k], index[k + 1], 0, 0};
    // On the last record the third corner keeps its own sign, since its edge to the first corner
    // is the outline's closing edge and not an inner one.
    const bool last = k + 2 >= v - 1;
    if (k + 2 < v)
      record[2] = last ? index[k + 2] : -std::labs(index[k + 2]);
    record[k + 2 < v ? 3 : 2] = -first;
    records.push_back(record);
  }
  return records;
}

// Each index must name a vertex (1 <= |index| <= count) and the face sizes
// must cover the indices exactly.
bool facesValid(long count, const QList<long>& sizes, const QList<long>& indices)
{
  // The exact sum lets the mesh code step through the indices by face size without running past
  // the end. A size of 0 is accepted and yields no record.
  long total = 0;
  for (long size : sizes)
  {
    if (size < 0)
      return false;
    total += size;
  }
  if (total != indices.size())
    return false;
  for (long index : indices)
    if (index == 0 || std::labs(index) > count)
      return false;
  return true;
}

// The size of a picture in drawing units at scale 1: in the insertion units
// when both they and the picture's resolution are known, else 1 wide.
bool pictureSize(OdDbRasterImageDef* def, OdDbDatabase* database, double* width, double* height)
{
  // Millimetres per drawing unit, indexed by the INSUNITS value. A zero entry sends the picture to
  // the 1 wide fallback. With 25.4, a picture 254 mm wide becomes 10 units wide.
  static const double kPerUnit[] = {0, 25.4, 304.8, 1609344.0, 1.0, 10.0, 1000.0, 1000000.0, 0, 0, 914.4};
  const OdGeVector2d pixels = def->size(), resolution = def->resolutionMMPerPixel();
  const double widthMM = pixels.x * resolution.x, heightMM = pixels.y * resolution.y;
  const int units = database->getINSUNITS();
  // The range test must come before the lookup, because INSUNITS can lie outside the table.
  const double perUnit = units >= 0 && units <= 10 && def->resolutionUnits() != 0 ? kPerUnit[units] : 0.0;
  if (perUnit > 0)
    *width = widthMM / perUnit, *height = heightMM / perUnit;
  else
    *width = 1.0, *height = widthMM > 0 ? heightMM / widthMM : 0.0;
  // The caller divides by both pixel counts, so an empty picture has to be refused here.
  return pixels.x > 0 && pixels.y > 0 && *width > 0 && *height > 0;
}

// The picture's definition in the drawing's image dictionary under the
// file's base name, loaded; null when the file does not load.
OdDbObjectId pictureDefinition(OdDbDatabase* database, const QString& path)
{
  OdDbDictionaryPtr images =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(database).openObject(OdDb::kForWrite).get());
  if (images.isNull())
    return OdDbObjectId();
  const QFileInfo file(path);
  const OdString name = CKrString(file.completeBaseName()).toOdString();
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  const OdDbObjectId id = images->setAt(name, def.get());
  // The absolute path keeps the reference independent of the current working directory.
  def->setSourceFileName(CKrString(file.absoluteFilePath()).toOdString());
  if (def->load(true) != eOk)
  {
    // The definition was entered in the dictionary before loading, so a failed load has to take
    // back both the object and its entry.
    def->erase(true);
    images->remove(name);
    return OdDbObjectId();
  }
  return id;
}
} // namespace

// Shared path of the insertions: T is the wrapper class, Kit the database entity and Api the
// interface handed out. The shape callback fills the new entity and returns false to give up. The
// result is 1 with *out set, or 0.
template <class T, class Kit, class Api, class Shape>
int omSketchManager_o::insertFill(Api** out, const wchar_t* name, Shape shape)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr || GetBlockTableRecord().isNull())
    return 0;
  try
  {
    OdSmartPtr<Kit> entity = Kit::createObject();
    entity->setDatabaseDefaults(database, true);
    // The shape is built before the undo record starts and before the entity joins the block, so a
    // refusal leaves nothing to remove from the block.
    if (!shape(entity.get(), database))
      return 0;
    // A temporary entity is wrapped directly, with no document, no undo record and no place in the
    // block.
    if (temporaryMode())
    {
      *out = omDocument_o::getOmObject<T>(entity, nullptr);
      return *out != nullptr ? 1 : 0;
    }
    StartUndoRecord(CKrString(name));
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    if (block.isNull())
      return 0;
    const OdDbObjectId id = block->appendOdDbEntity(entity.get());
    // Dropping both pointers closes the block and the entity before the wrapper is fetched through
    // the id.
    block = nullptr;
    entity = nullptr;
    *out = omDocument_o::getOmObject<T>(id, GetomDoc());
    return *out != nullptr ? 1 : 0;
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

int omSketchManager_o::InsertFace(const QList<double>& points, bool edge1, bool edge2, bool edge3, bool edge4,
                                  omFace** out)
{
  // Twelve numbers are four corners. The comma expression clears the caller's pointer and then
  // yields 0, as insertFill is not reached on this path.
  if (points.size() != 12 || !finiteAll(points))
    return out != nullptr ? (*out = nullptr, 0) : 0;
  return insertFill<omFace_o, OdDbFace>(out, L"InsertFace", [&](OdDbFace* face, OdDbDatabase*) {
    const bool visible[4] = {edge1, edge2, edge3, edge4};
    for (OdUInt16 k = 0; k < 4; ++k)
    {
      if (face->setVertexAt(k, pointAt(points, k)) != eOk)
        return false;
      // Edge k runs from corner k to the next one, with the fourth closing back to the first.
      if ((visible[k] ? face->makeEdgeVisibleAt(k) : face->makeEdgeInvisibleAt(k)) != eOk)
        return false;
    }
    return true;
  });
}

int omSketchManager_o::InsertSolid(const QList<double>& points, omSolid** out)
{
  if (points.size() != 12 || !finiteAll(points))
    return out != nullptr ? (*out = nullptr, 0) : 0;
  return insertFill<omSolid_o, OdDbSolid>(out, L"InsertSolid", [&](OdDbSolid* solid, OdDbDatabase*) {
    // Corners go in as given, and a solid takes them in zigzag order: (0,0), (1,0), (0,1), (1,1)
    // fills a square, while outline order gives a bow tie.
    for (OdUInt16 k = 0; k < 4; ++k)
      if (solid->setPointAt(k, pointAt(points, k)) != eOk)
        return false;
    return true;
  });
}

int omSketchManager_o::InsertRichLine(const QList<double>& points, omRichLineJustification_e justification,
                                      double scale, const QString& style, bool closed, omRichLine** out)
{
  if (points.isEmpty() || points.size() % 3 != 0 || !finiteAll(points) || !std::isfinite(scale))
    return out != nullptr ? (*out = nullptr, 0) : 0;
  return insertFill<omRichLine_o, OdDbMline>(out, L"InsertRichLine", [&](OdDbMline* line, OdDbDatabase* database) {
    OdDbDictionaryPtr styles =
        OdDbDictionary::cast(database->getMLStyleDictionaryId(true).openObject(OdDb::kForRead).get());
    if (styles.isNull())
      return false;
    line->setStyle(styles->getAt(CKrString(style).toOdString()));
    line->setScale(scale);
    // The API counts justifications from 1 and the kit from 0, so 1 to 3 become 0 to 2. Other
    // values leave the line's default in place.
    const int value = static_cast<int>(justification);
    if (value >= 1 && value <= 3)
      line->setJustification(static_cast<Mline::MlineJustification>(value - 1));
    for (int k = 0; k < points.size() / 3; ++k)
      line->appendSeg(pointAt(points, k));
    line->setClosedMline(closed);
    return true;
  });
}

int omSketchManager_o::InsertPolygonMesh(long m, long n, const QList<double>& points, omPolygonMesh** out)
{
  // The limit of 32767 keeps both sizes within the 16-bit integers they are cast to below.
  if (m < 1 || n < 1 || m > 32767 || n > 32767 || points.isEmpty() || points.size() != m * n * 3 ||
      !finiteAll(points))
    return out != nullptr ? (*out = nullptr, 0) : 0;
  return insertFill<omPolygonMesh_o, OdDbPolygonMesh>(
      out, L"InsertPolygonMesh", [&](OdDbPolygonMesh* mesh, OdDbDatabase* database) {
        mesh->setMSize(static_cast<OdInt16>(m));
        mesh->setNSize(static_cast<OdInt16>(n));
        // Vertices are appended in list order, and the mesh reads them with the N index running
        // fastest. For m = 2 and n = 3, the list holds 18 numbers and its fourth point starts the
        // second row.
        for (int k = 0; k < points.size() / 3; ++k)
        {
          OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
          vertex->setDatabaseDefaults(database, true);
          vertex->setPosition(pointAt(points, k));
          mesh->appendVertex(vertex.get());
        }
        return true;
      });
}

int omSketchManager_o::InsertPolyFaceMesh(long count, const QList<double>& points, const QList<long>& faceSizes,
                                          const QList<long>& indices, omPolyFaceMesh** out)
{
  // Points beyond the first count vertices are ignored. Since an index cannot exceed count, the
  // same limit also makes the narrowing of vertex numbers to 16 bits lossless.
  if (count < 1 || count > 32767 || points.size() < 3 * count || !finiteAll(points) ||
      !facesValid(count, faceSizes, indices))
    return out != nullptr ? (*out = nullptr, 0) : 0;
  return insertFill<omPolyFaceMesh_o, OdDbPolyFaceMesh>(
      out, L"InsertPolyFaceMesh", [&](OdDbPolyFaceMesh* mesh, OdDbDatabase*) {
        // Vertices go in before the faces, whose records refer to them by position from 1 in this
        // order.
        for (int k = 0; k < count; ++k)
        {
          OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
          vertex->setPosition(pointAt(points, k));
          mesh->appendVertex(vertex.get());
        }
        const std::vector<long> all(indices.begin(), indices.end());
        // Offset of the current face in the flat index list. Sizes 4 and 5 start at 0 and 4, and
        // the second face becomes two records.
        long start = 0;
        for (long size : faceSizes)
        {
          for (const FaceRecord& numbers : faceRecords(all.data() + start, static_cast<int>(size)))
          {
            OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
            for (OdUInt16 k = 0; k < 4; ++k)
              face->setVertexAt(k, static_cast<OdInt16>(numbers[k]));
            mesh->appendFaceRecord(face.get());
          }
          start += size;
        }
        return true;
      });
}

// The picture file must exist; its definition is made before the undo record.
int omSketchManager_o::InsertPicture(const QString& path, double x, double y, double z, double scale,
                                     double rotation, omReferenceImage** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  // Writing the scale test as a negated comparison also rejects NaN, along with zero and negative
  // scales.
  if (database == nullptr || path.isEmpty() || !QFileInfo(path).isFile() || !std::isfinite(x) ||
      !std::isfinite(y) || !std::isfinite(z) || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(rotation))
    return 0;
  try
  {
    const OdDbObjectId defId = pictureDefinition(database, path);
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(defId.openObject(OdDb::kForRead).get());
    double width = 0, height = 0;
    if (def.isNull() || !pictureSize(def.get(), database, &width, &height))
      return 0;
    // Vectors of one pixel: attaching the definition grows the image to the picture.
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis);
    const OdGeVector2d pixels = def->size();
    OdGeVector3d u = OdGeVector3d::kXAxis, v = OdGeVector3d::kYAxis;
    // Each vector spans one pixel: a picture 10 units wide and 500 pixels across at scale 2 gives
    // u a length of 0.04. The rotation is in radians about the Z axis.
    u.transformBy(turn) *= width * scale / pixels.x;
    v.transformBy(turn) *= height * scale / pixels.y;
    // Releasing the pointer closes the definition, opened for reading, before the image is
    // attached to it by id.
    def = nullptr;
    return insertFill<omReferenceImage_o, OdDbRasterImage>(out, L"InsertPicture", [&](OdDbRasterImage* image,
                                                                                       OdDbDatabase*) {
      // The orientation must be set before the definition is attached, because attaching scales
      // these one-pixel vectors up to the full picture.
      if (!image->setOrientation(OdGePoint3d(x, y, z), u, v))
        return false;
      image->setImageDefId(defId);
      image->setDisplayOpt(OdDbRasterImage::kShow, true);
      image->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);
      image->setDisplayOpt(OdDbRasterImage::kClip, true);
      return true;
    });
  }
  catch (const OdError&)
  {
    return 0;
  }
}

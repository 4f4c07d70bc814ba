// An add-in that edits polylines through its client handles only. Its
// command OMPOLYLINES sets segment angles, joins an arc, splits a polyline
// that lives in block "B", fits a 2-D polyline (saving the drawing to the
// path OMBREL_POLYLINES_FITTED names) and straightens it again, fits a 3-D
// polyline and puts one polyline on the layer "Locked"; OMPOLYLINESLOCKED,
// run once the script has locked that layer, tries to move its vertex and
// saves the drawing to the path OMBREL_POLYLINES_DRAWING names. Each step's
// results go into the file OMBREL_POLYLINES_TRACE names. Compiled with no
// Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define POLYLINES_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kPolylinesId = L"7d2e4a91-3c5b-4f68-8e17-2a9b6c0d5f34";
const double kPi = 3.141592653589793;
const int kDxfOption = 25;  // the save-as option of a DXF file of the newest version

omApplication_c* g_application = nullptr;
omCommand_c* g_edit = nullptr;
omCommand_c* g_locked = nullptr;
omPolyLine_c* g_onLockedLayer = nullptr;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_POLYLINES_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string n(int value) { return std::to_string(value); }

std::string number(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

omDoubleArray values(std::initializer_list<double> list)
{
  omDoubleArray out;
  for (double v : list)
    out.add(v);
  return out;
}

omPolyLine_c* polyline(omSketchManager_c* sketch, std::initializer_list<double> xy)
{
  omPolyLine_c* made = nullptr;
  sketch->InsertPolyline2D(values(xy), false, &made);
  return made;
}

// Segment 0 of (0,0),(10,0),(10,10) at half a turn (bulge 1); segment 1 at a whole turn is refused.
void setAngles(omSketchManager_c* sketch)
{
  std::unique_ptr<omPolyLine_c> p(polyline(sketch, {0, 0, 10, 0, 10, 10}));
  bool half = false, whole = true;
  const int a = p ? p->SetSegmentAngle(0, kPi, &half) : -1;
  const int b = p ? p->SetSegmentAngle(1, 2 * kPi, &whole) : -1;
  trace("angles " + n(a) + " " + n(half) + " " + n(b) + " " + n(whole));
}

// An arc of radius 10 about the origin from 350 to 10 degrees joined at its start.
void joinArc(omSketchManager_c* sketch)
{
  const double start = 350 * kPi / 180, end = 10 * kPi / 180;
  std::unique_ptr<omPolyLine_c> p(polyline(sketch, {0, 0, 10 * std::cos(start), 10 * std::sin(start)}));
  omCircleArc_c* arc = nullptr;
  sketch->InsertArc(0, 0, 0, 10, start, end, &arc);
  std::unique_ptr<omCircleArc_c> arcHandle(arc);
  bool done = false;
  const int joined = p && arc ? p->JoinCircleArc(arc, &done) : -1;
  double angle = 0;
  bool found = false;
  if (p)
    p->GetSegmentAngle(1, &angle, &found);
  trace("arc " + n(joined) + " " + n(done) + " bulge " + number(std::tan(angle / 4)));
}

long handleValue(omObject* object)
{
  omString handle;
  omPolyLine_c* p = dynamic_cast<omPolyLine_c*>(object);
  if (p == nullptr || p->get_Handle(&handle) != 1)
    return -1;
  std::string text;
  for (const wchar_t* c = handle; c != nullptr && *c != 0; ++c)
    text += static_cast<char>(*c);
  return std::strtol(text.c_str(), nullptr, 16);
}

// The copy that the block definition made of the polyline: the block's own
// entity list is not reachable yet, so the copy is the polyline among the
// objects whose handles lie between the original's and a later one's.
omPolyLine_c* copyInBlock(omDocument_c* document, long from, long to)
{
  for (long h = from + 1; h < to; ++h)
  {
    wchar_t text[32];
    std::swprintf(text, 32, L"%lX", static_cast<unsigned long>(h));
    omObjectType_e type;
    omObject* object = nullptr;
    if (document->GetObjectByHandle(omString(text), &type, &object) != 1 || object == nullptr)
      continue;
    if (omPolyLine_c* found = dynamic_cast<omPolyLine_c*>(object))
      return found;
    delete object;
  }
  return nullptr;
}

// A polyline (0,0),(1,0),(2,1),(3,0) copied into block "B" and split there at vertex 1.
void splitInBlock(omDocument_c* document, omSketchManager_c* sketch)
{
  std::unique_ptr<omPolyLine_c> original(polyline(sketch, {0, 0, 1, 0, 2, 1, 3, 0}));
  omObjectPtrArray objects;
  objects.add(static_cast<omObject*>(original.get()));
  omLongArray types;
  omBlockDefinition_c* block = nullptr;
  const int defined = document->CreateBlockDefinition(omString(L"B"), omString(L""), 0, 0, 0, types, objects,
                                                      omBlockDefinitionEntitiesErased, &block);
  delete block;
  std::unique_ptr<omPolyLine_c> later(polyline(sketch, {50, 50, 60, 60}));
  std::unique_ptr<omPolyLine_c> copy(copyInBlock(document, handleValue(original.get()), handleValue(later.get())));
  if (later)
    later->put_Erased(true);
  omPolyLine_c* piece = nullptr;
  bool done = false;
  const int split = copy ? copy->Split(1, &piece, &done) : -1;
  std::unique_ptr<omPolyLine_c> pieceHandle(piece);
  trace("split " + n(defined) + " " + n(split) + " " + n(done) + (piece != nullptr ? " piece" : " none"));
}

int save(omDocument_c* document, const char* variable)
{
  const char* path = std::getenv(variable);
  if (path == nullptr || *path == '\0')
    return 4;
  wchar_t target[1024];
  std::swprintf(target, 1024, L"%s", path);
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(omString(target), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved) != 1)
    return 5;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 6;
}

// A 2-D polyline curve-fitted (saved so) and straightened again under the same handle.
void fitAndStraighten(omDocument_c* document, omSketchManager_c* sketch)
{
  std::unique_ptr<omPolyLine_c> p(polyline(sketch, {0, 0, 10, 0, 10, 10, 20, 10}));
  bool fitted = false, straight = false;
  const int fit = p ? p->Fit(&fitted) : -1;
  omPolyLine2DType_e type = static_cast<omPolyLine2DType_e>(0);
  if (p)
    p->get_Type(&type);
  const int saved = save(document, "OMBREL_POLYLINES_FITTED");
  const int decurved = p ? p->Decurve(&straight) : -1;
  long count = 0;
  if (p)
    p->GetVerticesCount(&count);
  trace("fit " + n(fit) + " " + n(fitted) + " type " + n(type) + " saved " + n(saved) + " decurve " + n(decurved) +
        " " + n(straight) + " vertices " + n(static_cast<int>(count)));
}

void fitThreeD(omSketchManager_c* sketch)
{
  omPolyLine3D_c* p = nullptr;
  sketch->InsertPolyline3D(values({0, 0, 0, 1, 1, 1, 2, 0, 2, 3, 1, 3}), false, &p);
  std::unique_ptr<omPolyLine3D_c> handle(p);
  const int fit = p ? p->put_FitSmooth(omPolyLine3DFitSmoothCubic) : -1;
  long count = 0;
  if (p)
    p->GetVerticesCount(&count);
  trace("3d " + n(fit) + " vertices " + n(static_cast<int>(count)));
}

int edit()
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1)
    return 1;
  std::unique_ptr<omDocument_c> documentHandle(document);
  omModel_c* model = nullptr;
  if (document->GetModel(&model) != 1)
    return 2;
  std::unique_ptr<omModel_c> modelHandle(model);
  omSketchManager_c* sketch = nullptr;
  if (model->GetSketchManager(&sketch) != 1)
    return 3;
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  setAngles(sketch);
  joinArc(sketch);
  splitInBlock(document, sketch);
  fitAndStraighten(document, sketch);
  fitThreeD(sketch);
  delete g_onLockedLayer;
  g_onLockedLayer = polyline(sketch, {0, 0, 5, 0, 5, 5});
  return g_onLockedLayer != nullptr ? g_onLockedLayer->put_Layer(omString(L"Locked")) - 1 : 7;
}

void onEdit(void*) { trace("edit " + n(edit())); }

void onLocked(void*)
{
  bool done = true;
  const int moved = g_onLockedLayer != nullptr ? g_onLockedLayer->SetVertexCoordinate(1, 7, 7, &done) : -1;
  omDocument_c* document = nullptr;
  int saved = 1;
  if (g_application->GetActiveDocument(&document) == 1)
    saved = save(document, "OMBREL_POLYLINES_DRAWING");
  delete document;
  trace("locked " + n(moved) + " " + n(done) + " saved " + n(saved));
}
}

POLYLINES_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kPolylinesId), omString(L"OMPOLYLINES"), &error, &g_edit) == 1 &&
      g_edit != nullptr)
    g_edit->RegisterExecuteNotify(nullptr, &onEdit);
  if (g_application->CreateCommand(omString(kPolylinesId), omString(L"OMPOLYLINESLOCKED"), &error, &g_locked) == 1 &&
      g_locked != nullptr)
    g_locked->RegisterExecuteNotify(nullptr, &onLocked);
  trace("connected");
  return true;
}

POLYLINES_EXPORT bool disconnectFromOmbrel()
{
  delete g_onLockedLayer;
  delete g_edit;
  delete g_locked;
  delete g_application;
  g_onLockedLayer = nullptr;
  g_edit = g_locked = nullptr;
  g_application = nullptr;
  return true;
}

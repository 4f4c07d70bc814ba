// An add-in that draws hatches, a table, faces, a solid, a trace, a
// poly-face mesh, a rich line and a picture through its client handles only:
// its command OMFILLS hatches a square, reads a loop with bulges back, turns
// a hatch into a gradient, fills a table and saves it as CSV, refuses a face
// of a vertex that the mesh lacks and a scale on a locked layer, clips the
// picture, traces each step's results into the file that OMBREL_FILLS_TRACE
// names and saves the drawing as DXF to OMBREL_FILLS_DRAWING. The table's CSV
// file goes to OMBREL_FILLS_CSV; the picture is OMBREL_FILLS_PICTURE. The
// entities that commands make reach it through the document's append notice.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define FILLS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kFillsId = L"7d3e9a51-0c2b-4f86-8e14-5b9a2c6d0f37";
const double kPi = 3.141592653589793;
// The save-as option of a DXF file of the newest version.
const int kDxfOption = 25;

omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;
// The entity the drawing last took in (from the document's append notice).
omObject* g_appended = nullptr;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_FILLS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string narrow(const omString& text)
{
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    out += static_cast<char>(*c < 128 ? *c : '?');
  return out;
}

std::string number(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string n(int value) { return std::to_string(value); }

omString wide(const char* text)
{
  wchar_t buffer[1024];
  std::swprintf(buffer, 1024, L"%s", text != nullptr ? text : "");
  return omString(buffer);
}

void onAppend(void*, omObject* object, bool appended)
{
  if (!appended) {
    delete object;
    return;
  }
  delete g_appended;
  g_appended = object;
}

// Runs a command text and hands out the last entity it appended, as T.
template <class T>
std::unique_ptr<T> made(const wchar_t* text)
{
  delete g_appended;
  g_appended = nullptr;
  omRunCommandError_e error;
  g_application->RunCommand(omString(text), true, &error);
  T* typed = dynamic_cast<T*>(g_appended);
  if (typed != nullptr)
    g_appended = nullptr;
  return std::unique_ptr<T>(typed);
}

omDoubleArray doubles(std::initializer_list<double> values)
{
  omDoubleArray out;
  for (double v : values)
    out.add(v);
  return out;
}

std::string list(const omDoubleArray& values)
{
  std::string out;
  for (unsigned int k = 0; k < values.getSize(); ++k)
    out += (k == 0 ? "" : ",") + number(values[k]);
  return out;
}

// The square 0..10 hatched with ANSI31 at scale 2 and 45 degrees.
void hatchSquare(omSketchManager_c* sketch)
{
  omLongArray sizes;
  sizes.add(4);
  omHatch_c* made = nullptr;
  sketch->InsertHatchByBoundary(sizes, doubles({0, 0, 10, 0, 10, 10, 0, 10}), omString(L"ANSI31"), 2, kPi / 4, &made);
  std::unique_ptr<omHatch_c> hatch(made);
  omHatchPattern_c* pattern = nullptr;
  if (hatch == nullptr || hatch->GetHatchPattern(&pattern) != 1)
    return trace("hatch none");
  std::unique_ptr<omHatchPattern_c> patternHandle(pattern);
  const int set = pattern->SetHatchOrSolidData(omString(L"ANSI31"), kPi / 4, 2, omHatchPatternTypePredefined, 1);
  omString name;
  double angle = 0, scale = 0, spacing = 0;
  omHatchPatternType_e type = omHatchPatternTypeCustom;
  const int got = pattern->GetHatchOrSolidData(&name, &angle, &scale, &type, &spacing);
  trace("hatch " + n(set) + " " + n(got) + " " + narrow(name) + " " + number(angle * 180 / kPi) + " " +
        number(scale));
}

// A loop of a polyline with the bulges 0, 0.5, 0 read back, then the hatch
// made a gradient whose style 9 is refused.
void loopAndGradient()
{
  omString none;
  std::unique_ptr<omHatch_c> hatch = made<omHatch_c>(
      L"(progn (entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 1)"
      L" (10 20.0 0.0) (42 . 0.0) (10 30.0 0.0) (42 . 0.5) (10 30.0 10.0) (42 . 0.0))) (command \"_HATCH\" \"_O\" \"_L\" \"\" \"\"))");
  omHatchBoundaryLoop_c* loop = nullptr;
  if (hatch == nullptr || hatch->GetHatchBoundaryLoop(0, &loop) != 1)
    return trace("loop none");
  std::unique_ptr<omHatchBoundaryLoop_c> loopHandle(loop);
  bool hasBulges = false, closed = false;
  omDoubleArray vertices, bulges;
  const int read = loop->GetPolyLineBoundaryLoopData(&hasBulges, &closed, &vertices, &bulges);
  trace("loop " + n(read) + " " + n(hasBulges) + " " + n(closed) + " bulges " + list(bulges));
  omHatchPattern_c* pattern = nullptr;
  omColor_c* red = nullptr;
  omColor_c* blue = nullptr;
  hatch->GetHatchPattern(&pattern);
  g_application->GetColorByIndex(1, &red);
  g_application->GetColorByIndex(5, &blue);
  std::unique_ptr<omHatchPattern_c> patternHandle(pattern);
  std::unique_ptr<omColor_c> redHandle(red), blueHandle(blue);
  const int gradient = pattern != nullptr ? pattern->SetGradientData(red, blue, true, 0) : -1;
  const int cylinder = pattern != nullptr ? pattern->SetGradientStyle(omHatchGradientStyleCylinder) : -1;
  const int nine = pattern != nullptr ? pattern->SetGradientStyle(static_cast<omHatchGradientStyle_e>(9)) : -1;
  omHatchGradientStyle_e style = omHatchGradientStyleLinear;
  if (pattern != nullptr)
    pattern->GetGradientStyle(&style);
  trace("gradient " + n(gradient) + " " + n(cylinder) + " style 9 " + n(nine) + " style " + n(style));
}

// A table of 3 x 3 cells (each cell a group 171) in the drawing's current
// table style, two cells with a comma and quotes, saved as CSV.
void table(omDocument_c* document)
{
  omTableStyleManager_c* styles = nullptr;
  omTableStyle_c* current = nullptr;
  if (document->GetTableStyleManager(&styles) == 1)
    styles->GetActiveTableStyle(&current);
  delete current;
  delete styles;
  std::unique_ptr<omTable_c> table = made<omTable_c>(
      L"(entmake (list '(0 . \"ACAD_TABLE\") '(100 . \"AcDbEntity\") '(100 . \"AcDbBlockReference\")"
      L" '(10 0.0 40.0 0.0) '(100 . \"AcDbTable\")"
      L" (cons 342 (cdr (assoc 350 (dictsearch (namedobjdict) \"ACAD_TABLESTYLE\"))))"
      L" '(91 . 3) '(92 . 3) '(141 . 1.0) '(141 . 1.0) '(141 . 1.0) '(142 . 5.0) '(142 . 5.0) '(142 . 5.0)"
      L" '(171 . 1) '(171 . 1) '(171 . 1) '(171 . 1) '(171 . 1) '(171 . 1) '(171 . 1) '(171 . 1) '(171 . 1)))");
  if (table == nullptr)
    return trace("table none");
  long rows = 0, columns = 0;
  table->TotalRowCount(&rows);
  table->TotalColumnCount(&columns);
  const int first = table->SetText(1, 0, omString(L"a, b"));
  const int second = table->SetText(1, 1, omString(L"say \"hi\""));
  omString outside;
  const int read = table->GetText(3, 3, &outside);
  bool done = false;
  const int saved = table->SaveAsCSVFile(wide(std::getenv("OMBREL_FILLS_CSV")), &done);
  trace("table " + n(rows) + "x" + n(columns) + " " + n(first) + n(second) + " outside " + n(read) + " csv " +
        n(saved) + n(done));
}

// A mesh of three vertices refuses a face of vertex -5; a face, a solid and
// a trace by four corners each.
void surfaces(omSketchManager_c* sketch)
{
  omPolyFaceMesh_c* mesh = nullptr;
  const int meshMade = sketch->InsertPolyFaceMesh(3, doubles({0, 20, 0, 4, 20, 0, 0, 24, 0}), omLongArray(),
                                                  omLongArray(), &mesh);
  std::unique_ptr<omPolyFaceMesh_c> meshHandle(mesh);
  omPolyFaceMeshEditResult_e result = omPolyFaceMeshEditResultAdded;
  const int added = mesh != nullptr ? mesh->AddFace(1, -5, 3, 0, &result) : -1;
  long faces = -1;
  if (mesh != nullptr)
    mesh->GetFacesCount(&faces);
  trace("mesh " + n(meshMade) + " face " + n(added) + " result " + n(result) + " faces " + n(faces));

  omFace_c* face = nullptr;
  omSolid_c* solid = nullptr;
  const int faceMade = sketch->InsertFace(doubles({40, 0, 0, 44, 0, 1, 44, 3, 2, 40, 3, 3}), true, true, true, true,
                                          &face);
  const int solidMade = sketch->InsertSolid(doubles({50, 0, 0, 54, 0, 0, 50, 3, 0, 54, 3, 0}), &solid);
  std::unique_ptr<omFace_c> faceHandle(face);
  std::unique_ptr<omSolid_c> solidHandle(solid);
  omTrace_c* traceMade = nullptr;
  sketch->InsertTrace(doubles({60, 0, 0, 64, 0, 0, 60, 3, 0, 64, 3, 0}), &traceMade);
  std::unique_ptr<omTrace_c> trace3(traceMade);
  int traced = 0;
  double x = 0, y = 0, z = 0;
  if (trace3 != nullptr && trace3->SetVertex4Coordinate(65, 4, 0) == 1 && trace3->GetVertex4Coordinate(&x, &y, &z) == 1)
    traced = 1;
  trace("surfaces " + n(faceMade) + n(solidMade) + n(traced) + " " + number(x) + "," + number(y));
}

// The region of the closed square 0..10 of four lines at y 100 (the lines
// go, as DELOBJ says).
void region(omSketchManager_c* sketch)
{
  omObjectPtrArray sides;
  const double corners[5][2] = {{0, 100}, {10, 100}, {10, 110}, {0, 110}, {0, 100}};
  for (int k = 0; k < 4; ++k)
  {
    omLine_c* line = nullptr;
    sketch->InsertLine(corners[k][0], corners[k][1], 0, corners[k + 1][0], corners[k + 1][1], 0, &line);
    sides.add(line);
  }
  omObjectPtrArray regions;
  const int made = sketch->InsertRegion(sides, &regions);
  double area = 0;
  if (regions.getSize() == 1)
    static_cast<omRegion_c*>(regions[0])->GetArea(&area);
  trace("region " + n(made) + " " + n(static_cast<int>(regions.getSize())) + " area " + number(area));
  for (unsigned int k = 0; k < regions.getSize(); ++k)
    delete regions[k];
  for (unsigned int k = 0; k < sides.getSize(); ++k)
    delete sides[k];
}

// The entities of the model, by the sketch manager's listing.
int entityCount(omSketchManager_c* sketch)
{
  omLongArray types;
  omObjectPtrArray objects;
  if (sketch->GetEntities(nullptr, omStringArray(), &types, &objects) != 1)
    return -1;
  for (unsigned int k = 0; k < objects.getSize(); ++k)
    delete objects[k];
  return static_cast<int>(objects.getSize());
}

// A hatch of a pattern no file defines is refused, and so is one of a loop
// of no area; neither leaves its boundary polyline behind; the extents hold
// the drawing so far.
void refusedHatch(omSketchManager_c* sketch)
{
  const int before = entityCount(sketch);
  omLongArray sizes;
  sizes.add(4);
  omHatch_c* hatch = nullptr;
  const int made =
      sketch->InsertHatchByBoundary(sizes, doubles({200, 0, 210, 0, 210, 10, 200, 10}), omString(L"NOSUCHPATTERN"), 1, 0, &hatch);
  delete hatch;
  // A loop of no area: the host makes no hatch of it.
  hatch = nullptr;
  const int flat = sketch->InsertHatchByBoundary(sizes, doubles({200, 0, 205, 0, 210, 0, 205, 0}), omString(L"ANSI31"),
                                                 1, 0, &hatch);
  delete hatch;
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  const int box = sketch->GetBoundingBox(&x0, &y0, &z0, &x1, &y1, &z1);
  auto at = [](double v) { return number(std::round(v * 1e6) / 1e6 + 0.0); };
  trace("refused hatch " + n(made) + " flat " + n(flat) + " entities " + n(entityCount(sketch) - before) + " box " +
        n(box) + " " + at(x0) + "," + at(y0) + " " + at(x1) + "," + at(y1));
}

// A circle hatched as a boundary entity at scale 3, and a list of nothing
// but a dimension refused.
void hatchCircle(omSketchManager_c* sketch)
{
  omCircle_c* circle = nullptr;
  sketch->InsertCircle(150, 50, 0, 3, &circle);
  omObjectPtrArray boundary;
  boundary.add(circle);
  omHatch_c* hatch = nullptr;
  const int made = sketch->InsertHatchByEntities(boundary, omString(L"ANSI31"), 3, 0, &hatch);
  delete hatch;
  delete circle;
  omRotatedDimension_c* dimension = nullptr;
  sketch->InsertLinearDimension(doubles({150, 60, 0}), doubles({160, 60, 0}), doubles({155, 65, 0}), omString(),
                                &dimension);
  omObjectPtrArray dimensions;
  dimensions.add(dimension);
  hatch = nullptr;
  const int refused = sketch->InsertHatchByEntities(dimensions, omString(L"ANSI31"), 3, 0, &hatch);
  delete dimension;
  trace("circle hatch " + n(made) + " dimension alone " + n(refused) + " " + n(hatch == nullptr));
}

// A rich line moved onto a locked layer keeps its scale.
void richLine(omSketchManager_c* sketch)
{
  omRunCommandError_e error;
  g_application->RunCommand(omString(L"(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\")"
                                     L" (100 . \"AcDbLayerTableRecord\") (2 . \"Held\") (70 . 4) (62 . 7)"
                                     L" (6 . \"Continuous\")))"),
                            true, &error);
  omRichLine_c* line = nullptr;
  const int lineMade = sketch->InsertRichLine(doubles({0, 60, 0, 10, 60, 0, 10, 65, 0}), omRichLineJustificationZero,
                                              2, omString(L"STANDARD"), false, &line);
  std::unique_ptr<omRichLine_c> lineHandle(line);
  const int moved = line != nullptr ? line->put_Layer(omString(L"Held")) : -1;
  const int scaled = line != nullptr ? line->put_Scale(5) : -1;
  double scale = 0;
  if (line != nullptr)
    line->get_Scale(&scale);
  trace("rich line " + n(lineMade) + " layer " + n(moved) + " scale " + n(scaled) + " " + number(scale));
}

// The picture clipped to the fractions 0.25, 0.2 .. 0.75, 0.8 of its size.
void picture(omSketchManager_c* sketch)
{
  omReferenceImage_c* image = nullptr;
  const int imageMade = sketch->InsertPicture(wide(std::getenv("OMBREL_FILLS_PICTURE")), 80, 0, 0, 1, 0, &image);
  std::unique_ptr<omReferenceImage_c> imageHandle(image);
  const int clipped = image != nullptr ? image->SetClipBoundary(doubles({0.25, 0.2, 0.75, 0.8})) : -1;
  omDoubleArray pixels;
  if (image != nullptr)
    image->GetClipBoundary(&pixels);
  trace("picture " + n(imageMade) + " clip " + n(clipped) + " " + list(pixels));
}

int drawAndSave()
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
  document->RegisterObjectAppendNotify(nullptr, &onAppend);
  hatchSquare(sketch);
  loopAndGradient();
  table(document);
  surfaces(sketch);
  region(sketch);
  refusedHatch(sketch);
  hatchCircle(sketch);
  richLine(sketch);
  picture(sketch);
  document->UnRegisterObjectAppendNotify(nullptr, &onAppend);
  delete g_appended;
  g_appended = nullptr;
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(wide(std::getenv("OMBREL_FILLS_DRAWING")), static_cast<omDocumentSaveAsOption_e>(kDxfOption),
                       &saved) != 1)
    return 5;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 6;
}

void onFillsCommand(void*)
{
  trace("saved " + n(drawAndSave()));
}
}

FILLS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kFillsId), omString(L"OMFILLS"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onFillsCommand);
  trace("connected");
  return true;
}

FILLS_EXPORT bool disconnectFromOmbrel()
{
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}

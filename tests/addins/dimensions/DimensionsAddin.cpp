// An add-in that makes dimensions through its client handles only: its command OMDIMS makes the style DS1 and
// changes its option groups (a red text fill and a jog angle of 30 degrees among them), inserts an aligned
// dimension, a radial dimension of a circle (associative), a diameter dimension whose defining points it moves,
// an arc length and two angles (associative), sets a general view's line scale and puts a leader with a note on
// Layout1, all under DIMASSOC 2; OMDIMSAVE saves the drawing as DXF to the path that OMBREL_DIMS_DRAWING names.
// Each step's results go to the file that OMBREL_DIMS_TRACE names. No Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Exports the two entry points under their plain C names, for a lookup by name in the loaded
// library.
#define DIMS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kDimsId = L"7d1e4a90-3b2c-4f61-8e05-2a9c6b3d1f77";
const int kDxfOption = 25;

// Owned by this library from connectToOmbrel to disconnectFromOmbrel. The handlers share no other
// state: each of them fetches the active document anew.
omApplication_c* g_application = nullptr;
omCommand_c* g_draw = nullptr;
omCommand_c* g_save = nullptr;

// Appends one line and closes the file, so that the two commands add to the same trace and a crash
// loses none of the earlier lines. Without the variable nothing is written.
void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_DIMS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string n(int value) { return std::to_string(value); }

// Builds the three-number array in which the insert calls below take their points.
omDoubleArray xyz(double x, double y, double z)
{
  omDoubleArray values;
  values.add(x), values.add(y), values.add(z);
  return values;
}

// A red background behind the text, and jogs of 30 degrees (5 to 90 taken).
void makeFillAndJog(omDimensionStyle_c* style, omDimensionStyleTextOptions_c* text)
{
  omDimensionStyleRadialDiameterDimensionOptions_c* radial = nullptr;
  style->GetDimensionStyleRadialDiameterDimensionOptions(&radial);
  std::unique_ptr<omDimensionStyleRadialDiameterDimensionOptions_c> r(radial);
  omColor_c* red = nullptr;
  g_application->GetColorByIndex(1, &red);
  std::unique_ptr<omColor_c> redHandle(red);
  // Tested after both pointers have an owner, so the one that was obtained is freed when the other
  // is missing.
  if (radial == nullptr || red == nullptr)
    return trace("fill and jog missing");
  const int fill = text->put_FillColor(red);
  // The angle is in radians: pi / 6, which is 30 degrees.
  const int jog = radial->put_RadiusDimensionJogAngle(0.5235987755982988);
  // 0.05 radians are about 2.9 degrees, below the lower limit of 5, so this second value is there
  // to be refused; its result is traced beside that of the accepted one.
  const int refused = radial->put_RadiusDimensionJogAngle(0.05);
  trace("fill " + n(fill) + " jog " + n(jog) + " refused " + n(refused));
}

// Creates the style, then changes its option groups one at a time and traces the results. It makes
// DS1 but does not make it the current style.
void makeStyle(omDocument_c* document)
{
  omDimensionStyleManager_c* manager = nullptr;
  document->GetDimensionStyleManager(&manager);
  std::unique_ptr<omDimensionStyleManager_c> managerHandle(manager);
  omDimensionStyle_c* style = nullptr;
  // A starting value that the trace shows if the call never writes a result: without a manager the
  // line reads "style -1 3".
  omCreateObjectResult_e result = static_cast<omCreateObjectResult_e>(3);
  const int made = manager != nullptr ? manager->CreateDimensionStyle(omString(L"DS1"), &style, &result) : -1;
  std::unique_ptr<omDimensionStyle_c> styleHandle(style);
  trace("style " + n(made) + " " + n(static_cast<int>(result)));
  if (style == nullptr)
    return;
  omDimensionStyleArrowsOptions_c* arrows = nullptr;
  omDimensionStyleTextOptions_c* text = nullptr;
  omDimensionStyleToleranceOptions_c* tolerance = nullptr;
  omDimensionStyleLinearDimensionOptions_c* linear = nullptr;
  omDimensionStyleDualDimensionOptions_c* dual = nullptr;
  // The results of these five calls are not looked at; a pointer still null tells the failure. All
  // five get an owner before the test, so a partial set is freed on the early return, and before
  // the style, which was declared earlier.
  style->GetDimensionStyleArrowsOptions(&arrows);
  style->GetDimensionStyleTextOptions(&text);
  style->GetDimensionStyleToleranceOptions(&tolerance);
  style->GetDimensionStyleLinearDimensionOptions(&linear);
  style->GetDimensionStyleDualDimensionOptions(&dual);
  std::unique_ptr<omDimensionStyleArrowsOptions_c> a(arrows);
  std::unique_ptr<omDimensionStyleTextOptions_c> t(text);
  std::unique_ptr<omDimensionStyleToleranceOptions_c> to(tolerance);
  std::unique_ptr<omDimensionStyleLinearDimensionOptions_c> l(linear);
  std::unique_ptr<omDimensionStyleDualDimensionOptions_c> d(dual);
  if (!arrows || !text || !tolerance || !linear || !dual)
    return trace("groups missing");
  trace("arrow size " + n(arrows->put_Size(0.25)));
  // No style of this name is made here, so the line records how the kit answers an unknown name.
  trace("missing text style " + n(text->put_Style(omString(L"NoSuchStyle"))));
  trace("tolerance trailing " + n(tolerance->put_HideTrailingZeroes(true)));
  trace("linear leading " + n(linear->put_HideLeadingZeroes(true)));
  dual->put_Suffix(omString(L"mm"));
  omString suffix;
  // Read back before the prefix is put below, so the comparison shows the suffix as it was set,
  // whatever the prefix does to the group.
  dual->get_Suffix(&suffix);
  trace("dual suffix " + std::string(suffix == omString(L"mm") ? "mm" : "other") + " prefix " +
        n(dual->put_Prefix(omString(L"x"))));
  makeFillAndJog(style, text);
}

void makeDimensions(omSketchManager_c* sketch)
{
  omAlignedDimension_c* aligned = nullptr;
  // Measures from (0, 0) to (10, 0), a length of 10, with the third point 5 above the middle.
  trace("aligned " + n(sketch->InsertAlignedDimension(xyz(0, 0, 0), xyz(10, 0, 0), xyz(5, 5, 0), omString(L""), &aligned)));
  std::unique_ptr<omAlignedDimension_c> alignedHandle(aligned);
  omGeneralDimension_c* general = nullptr;
  // A second handle, to the general view of the same dimension, with an owner of its own; it is
  // freed before the aligned one because it is declared after it.
  if (aligned != nullptr)
    aligned->GetGeneralDimension(&general);
  std::unique_ptr<omGeneralDimension_c> generalHandle(general);
  double scale = 0;
  const int put = general != nullptr ? general->put_LineScale(3) : -1;
  const int got = general != nullptr ? general->get_LineScale(&scale) : -1;
  // The cast cuts off any fraction, which loses nothing for the 3 put above; an unread scale shows
  // as 0.
  trace("line scale " + n(put) + " " + n(got) + " " + n(static_cast<int>(scale)));

  omCircle_c* circle = nullptr;
  sketch->InsertCircle(30, 0, 0, 4, &circle);
  std::unique_ptr<omCircle_c> circleHandle(circle);
  omRadialDimension_c* radial = nullptr;
  // The circle has its centre at (30, 0) and the radius 4; the point (36, 2) is about 6.3 from the
  // centre and so outside it. The circle itself is handed over, not just its numbers, which gives
  // the dimension something to be associated with.
  trace("radial " + n(sketch->InsertRadialDimensionCircle(circle, xyz(36, 2, 0), omString(L""), &radial)));
  std::unique_ptr<omRadialDimension_c> radialHandle(radial);

  omCircle_c* other = nullptr;
  sketch->InsertCircle(0, -20, 0, 3, &other);
  std::unique_ptr<omCircle_c> otherHandle(other);
  omDiameterDimension_c* diameter = nullptr;
  trace("diameter " + n(sketch->InsertDiameterDimensionCircle(other, xyz(5, -20, 0), omString(L""), &diameter)));
  std::unique_ptr<omDiameterDimension_c> diameterHandle(diameter);
  // The circle around (0, -20) has the radius 3, so (0, -17) and (0, -23) are its top and bottom.
  // The moved points still span a diameter of 6, now upright.
  if (diameter != nullptr)
    trace("defining points " + n(diameter->SetDefiningPoint(0, -17, 0)) + " " + n(diameter->SetFarDefiningPoint(0, -23, 0)));
}

// An arc length and a three-point angle of the arc A (centre (60, 30),
// radius 5, a quarter from 0 degrees), a two-line angle of L1 and L2 (45
// degrees at (60, -40)), and a two-line angle refused for a circle's handle
// handed over as a line.
void makeAngles(omSketchManager_c* sketch)
{
  omCircleArc_c* arc = nullptr;
  sketch->InsertArc(60, 30, 0, 5, 0, 1.5707963267948966, &arc);
  std::unique_ptr<omCircleArc_c> arcHandle(arc);
  omArcLengthDimension_c* length = nullptr;
  // A quarter of a circle of radius 5 is 5 * pi / 2, about 7.85 long. The same arc handle serves
  // the angle below, so it has to live through both calls.
  const int lengthMade = sketch->InsertArcLengthDimension(arc, xyz(68, 38, 0), omString(L""), &length);
  std::unique_ptr<omArcLengthDimension_c> lengthHandle(length);
  omAngularDimension_c* angle = nullptr;
  const int angleMade = sketch->InsertAngularDimensionArc(arc, xyz(67, 37, 0), omString(L""), &angle);
  std::unique_ptr<omAngularDimension_c> angleHandle(angle);
  trace("arc length " + n(lengthMade) + " arc angle " + n(angleMade));

  omLine_c *first = nullptr, *second = nullptr;
  // The two lines share the start (60, -40) and run along (20, 0) and (20, 20), hence the 45
  // degrees. The point (75, -37) lies 15 across and 3 up from there, inside that angle.
  sketch->InsertLine(60, -40, 0, 80, -40, 0, &first);
  sketch->InsertLine(60, -40, 0, 80, -20, 0, &second);
  std::unique_ptr<omLine_c> firstHandle(first), secondHandle(second);
  omAngularDimension_c* lines = nullptr;
  const int linesMade = sketch->InsertAngularDimension2Line(first, second, xyz(75, -37, 0), omString(L""), &lines);
  std::unique_ptr<omAngularDimension_c> linesHandle(lines);
  omCircle_c* circle = nullptr;
  sketch->InsertCircle(100, -40, 0, 3, &circle);
  std::unique_ptr<omCircle_c> circleHandle(circle);
  omLine_c* notALine = static_cast<omLine_c*>(static_cast<omObject*>(circle));
  omAngularDimension_c* refused = nullptr;
  // The first argument is a line that has just served in a valid dimension, so a refusal can come
  // from the second one alone.
  const int refusedMade = sketch->InsertAngularDimension2Line(first, notALine, xyz(95, -37, 0), omString(L""), &refused);
  trace("line angle " + n(linesMade) + " of a circle " + n(refusedMade) + (refused == nullptr ? " none" : " made"));
  // Null after the expected refusal, where this does nothing; it frees the handle if a dimension
  // was made after all.
  delete refused;
}

void makeLeader(omDocument_c* document)
{
  omSheet_c* sheet = nullptr;
  document->GetSheet(omString(L"Layout1"), &sheet);
  std::unique_ptr<omSheet_c> sheetHandle(sheet);
  omSketchManager_c* sketch = nullptr;
  // With no sheet the sketch manager stays null too, and the trace reads "leader -1" instead of
  // the function stopping silently.
  if (sheet != nullptr)
    sheet->GetSketchManager(&sketch);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  omDoubleArray vertices;
  // Three vertices as x, y, z: (0, 0, 0), (10, 10, 0) and (20, 10, 0), a slanted stretch and then
  // a level one.
  for (double v : {0.0, 0.0, 0.0, 10.0, 10.0, 0.0, 20.0, 10.0, 0.0})
    vertices.add(v);
  omLeader_c* leader = nullptr;
  trace("leader " + n(sketch != nullptr ? sketch->InsertLeader(vertices, 0, omString(L"NOTE"), &leader) : -1));
  delete leader;
}

void onDraw(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1)
    return trace("no document");
  std::unique_ptr<omDocument_c> documentHandle(document);
  makeStyle(document);
  omSetCommandOptionResult_e set = static_cast<omSetCommandOptionResult_e>(0);
  // Set before anything is inserted, so that the dimensions and the leader are made with the
  // associative setting in force.
  const int assoc = document->SetCommandOptionInt16(omCommandOptionInt16_DIMASSOC, 2, &set);
  trace("dimassoc " + n(assoc) + " " + n(static_cast<int>(set)));
  omModel_c* model = nullptr;
  document->GetModel(&model);
  std::unique_ptr<omModel_c> modelHandle(model);
  omSketchManager_c* sketch = nullptr;
  if (model != nullptr)
    model->GetSketchManager(&sketch);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  if (sketch != nullptr)
    makeDimensions(sketch), makeAngles(sketch);
  // Runs even if the model gave no sketch manager, since the leader uses the one of its sheet.
  makeLeader(document);
}

// A command apart from the drawing, so a script can do other work on the dimensions before they
// are saved. The document is fetched again because onDraw freed its handle when it ended.
void onSave(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1)
    return trace("no document");
  std::unique_ptr<omDocument_c> documentHandle(document);
  const char* path = std::getenv("OMBREL_DIMS_DRAWING");
  wchar_t target[1024];
  // An unset variable becomes an empty path here, as a null pointer must not reach %s.
  std::swprintf(target, 1024, L"%s", path != nullptr ? path : "");
  // Not 0 at the start, so the traced error tells a save that reported success from one that
  // reported nothing.
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  const int done = document->SaveAs(omString(target), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved);
  trace("saved " + n(done) + " " + n(static_cast<int>(saved)));
}
} // namespace

// Takes ownership of the application handle when it returns true; a refusal changes nothing.
DIMS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kDimsId), omString(L"OMDIMS"), &error, &g_draw) == 1 && g_draw != nullptr)
    g_draw->RegisterExecuteNotify(nullptr, &onDraw);
  // Created independently of OMDIMS under the same id, so one command can exist without the other;
  // the connection succeeds either way.
  if (g_application->CreateCommand(omString(kDimsId), omString(L"OMDIMSAVE"), &error, &g_save) == 1 && g_save != nullptr)
    g_save->RegisterExecuteNotify(nullptr, &onSave);
  trace("connected");
  return true;
}

DIMS_EXPORT bool disconnectFromOmbrel()
{
  // Both commands go before the application they came from, and the null pointers left behind let
  // a later connect or disconnect delete them again without effect.
  delete g_draw;
  delete g_save;
  g_draw = g_save = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}

// An add-in that draws curves through its client handles only: its command
// OMCURVES inserts a circle, an arc, a point, a ray, an infinite line, two
// ellipses and a spline with the model's sketch manager and changes some of
// them, asks the math objects for the inverse of a singular transform,
// splits an e-mail hyperlink, traces each step's results into the file that
// OMBREL_CURVES_TRACE names and saves the drawing as DXF to the path that
// OMBREL_CURVES_DRAWING names. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The C linkage keeps both entry point names unmangled and the visibility exports them, so they
// can be looked up by name in the loaded library even when the build hides its symbols by default.
#define CURVES_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kCurvesId = L"4b0c8e2d-1f7a-4e59-9a63-6d2b7c1e8f40";
const double kPi = 3.141592653589793;
// The save-as option of a DXF file of the newest version.
const int kDxfOption = 25;

// Both handles belong to this library: connectToOmbrel fills them, disconnectFromOmbrel deletes
// them and sets them back to null, and the command handler works from g_application without a
// check of its own.
omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;

// Opens the file for appending and closes it again for one line, so the lines written before a
// crash stay in the file in call order. With the variable unset or empty the text is dropped and
// the command still runs.
void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_CURVES_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

// Keeps ASCII and turns any character from 128 up into a question mark, so the trace holds one
// byte per character; a null text gives an empty string.
std::string narrow(const omString& text)
{
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    out += static_cast<char>(*c < 128 ? *c : '?');
  return out;
}

// The %g format keeps six significant digits and drops trailing zeros: a quarter turn is traced as
// 1.5708 and 2.5 stays 2.5. The run test compares these texts, so a change of format changes its
// expected lines.
std::string number(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Also takes the bool results, which convert to 0 or 1.
std::string n(int value) { return std::to_string(value); }

// An e-mail link's address and subject, in a hyperlink value the circle hands out.
void traceMailLink(omCircle_c* circle)
{
  omHyperLink_c* link = nullptr;
  if (circle == nullptr || circle->GetHyperLink(&link) != 1 || link == nullptr)
    return trace("hyperlink failed");
  std::unique_ptr<omHyperLink_c> linkHandle(link);
  // The query part holds a cc but no subject, so the split has to cut the address at the question
  // mark and leave the subject empty: "address a@b subject []".
  link->SetFileOrWebPage(omString(L"mailto:a@b?cc=x"), omString(L""));
  omString address, subject;
  bool ok = false;
  const int split = link->GetAsEmailAddress(&address, &subject, &ok);
  trace("mail " + n(split) + " " + n(ok) + " address " + narrow(address) + " subject [" + narrow(subject) + "]");
}

void drawRoundCurves(omSketchManager_c* sketch)
{
  omCircle_c* circle = nullptr;
  const int made = sketch->InsertCircle(0, 0, 0, 5, &circle);
  std::unique_ptr<omCircle_c> circleHandle(circle);
  double radius = 0;
  // A negative radius is put on purpose: the run test expects the call to succeed and 2.5 to be
  // read back. Here and below, -1 in the trace means that the call was not made because there was
  // no handle.
  const int put = circle != nullptr ? circle->put_Radius(-2.5) : -1;
  const int got = circle != nullptr ? circle->get_Radius(&radius) : -1;
  trace("circle " + n(made) + " radius " + n(put) + " " + n(got) + " " + number(radius));
  traceMailLink(circle);

  omCircleArc_c* arc = nullptr;
  const int arcMade = sketch->InsertArc(0, 0, 0, 3, 0, kPi / 2, &arc);
  std::unique_ptr<omCircleArc_c> arcHandle(arc);
  double end = -1;
  const int endRead = arc != nullptr ? arc->get_EndAngle(&end) : -1;
  trace("arc " + n(arcMade) + " end " + n(endRead) + " " + number(end));
}

void drawStraightCurves(omSketchManager_c* sketch)
{
  omPoint_c* point = nullptr;
  // The insertion has filled the pointer by the time the statement ends, so the delete on the next
  // line sees the final value; after a failed insertion it is null and the delete does nothing.
  trace("point " + n(sketch->InsertPoint(1, 2, 3, &point)));
  delete point;
  omRay_c* ray = nullptr;
  trace("ray " + n(sketch->InsertRay(0, 0, 0, 1, 1, 0, &ray)));
  delete ray;
  omInfiniteLine_c* line = nullptr;
  trace("xline " + n(sketch->InsertInfiniteLine(0, 0, 0, 0, 1, 0, &line)));
  delete line;
}

void drawEllipsesAndSpline(omSketchManager_c* sketch)
{
  omEllipseArc_c* ellipse = nullptr;
  // The axis runs from (-10, 0) to (10, 0), a major radius of 10 beside a minor one of 4. Putting
  // the major radius to 8 must leave the minor at 4, so the ratio goes from 0.4 to 4 / 8 = 0.5.
  const int made = sketch->InsertEllipseDistanceToOtherAxis(-10, 0, 10, 0, 4, &ellipse);
  std::unique_ptr<omEllipseArc_c> ellipseHandle(ellipse);
  double minor = 0, ratio = 0;
  const int put = ellipse != nullptr ? ellipse->put_MajorRadius(8) : -1;
  if (ellipse != nullptr)
    ellipse->get_MinorRadius(&minor), ellipse->get_RadiusRatio(&ratio);
  trace("ellipse " + n(made) + " major " + n(put) + " minor " + number(minor) + " ratio " + number(ratio));

  omEllipseArc_c* flat = nullptr;
  // The minor radius follows the cosine of the rotation, which is zero at a quarter turn, so this
  // call is expected to fail and leave the pointer null.
  const int flatMade = sketch->InsertEllipseRotation(0, 0, 10, 0, kPi / 2, &flat);
  trace("flat ellipse " + n(flatMade) + (flat == nullptr ? " null" : " made"));
  delete flat;

  omDoubleArray points;
  // Three fit points, laid out flat as x, y, z: (0, 0, 0), (5, 5, 0) and (10, 0, 0).
  for (double v : {0.0, 0.0, 0.0, 5.0, 5.0, 0.0, 10.0, 0.0, 0.0})
    points.add(v);
  omSpline_c* spline = nullptr;
  const int splineMade = sketch->InsertSpline(points, false, 0, 0, 0, 0, 0, 0, &spline);
  std::unique_ptr<omSpline_c> splineHandle(spline);
  bool ok = false;
  // The call reports twice, by its return value and through ok, and the trace shows both.
  const int moved = spline != nullptr ? spline->SetFitPointCoordinate(1, 5, 6, 0, &ok) : -1;
  trace("spline " + n(splineMade) + " fit point " + n(moved) + " " + n(ok));
}

// The inverse of a transform of zeros, and a math ellipse given the end angle 0.
void traceInverse()
{
  omMathUtility_c* utility = nullptr;
  if (g_application->GetMathUtility(&utility) != 1 || utility == nullptr)
    return trace("math utility failed");
  std::unique_ptr<omMathUtility_c> utilityHandle(utility);
  omDoubleArray zeros;
  for (int i = 0; i < 16; ++i)
    zeros.add(0.0);
  omMathTransform_c* singular = nullptr;
  omMathTransform_c* inverse = nullptr;
  utility->CreateTransform(zeros, &singular);
  std::unique_ptr<omMathTransform_c> singularHandle(singular);
  // A matrix of zeros has the determinant 0 and so no inverse; the expected answer is 0 with the
  // pointer still null, not a transform full of infinities.
  const int inverted = singular != nullptr ? singular->Inverse(&inverse) : -1;
  trace("inverse " + n(inverted) + (inverse == nullptr ? " null" : " made"));
  delete inverse;

  // an end angle of 0 is an angle like any other
  omMathPoint_c* center = nullptr;
  omMathVector_c *major = nullptr, *minor = nullptr;
  omMathEllipArc_c* ellipse = nullptr;
  utility->CreatePoint(0, 0, 0, &center);
  utility->CreateVector(1, 0, 0, &major);
  utility->CreateVector(0, 1, 0, &minor);
  std::unique_ptr<omMathPoint_c> centerHandle(center);
  std::unique_ptr<omMathVector_c> majorHandle(major), minorHandle(minor);
  utility->CreateEllipArc(center, major, minor, 4, 2, 1, 2, &ellipse);
  std::unique_ptr<omMathEllipArc_c> ellipseHandle(ellipse);
  double end = -1;
  const int put = ellipse != nullptr ? ellipse->put_EndAngle(0) : -1;
  if (ellipse != nullptr)
    ellipse->get_EndAngle(&end);
  // An end of 0 may be read back as 0 or as a full turn, and the remainder makes both 0. If
  // nothing was read, the starting -1 passes through unchanged and shows in the trace.
  trace("math ellipse end " + n(put) + " " + number(std::fmod(end, 2 * kPi)));
}

// Returns 0 on success and otherwise a number of its own for the step that failed, so "saved 4" in
// the trace means that no drawing path was given. The handles are freed in reverse order: sketch
// manager, model, document.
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
  // The order of these four calls is the order of the trace lines, which the run test compares as
  // a whole.
  drawRoundCurves(sketch);
  drawStraightCurves(sketch);
  drawEllipsesAndSpline(sketch);
  traceInverse();
  const char* path = std::getenv("OMBREL_CURVES_DRAWING");
  if (path == nullptr || *path == '\0')
    return 4;
  wchar_t target[1024];
  // In a wide format %s takes a narrow string and converts it by the rules of the current locale.
  std::swprintf(target, 1024, L"%s", path);
  // Starts as a value other than 0, so a save that never writes its error is not taken for a
  // success.
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(omString(target), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved) != 1)
    return 5;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 6;
}

void onCurvesCommand(void*)
{
  trace("saved " + n(drawAndSave()));
}
}

// Takes over the application handle when it returns true; on a refusal the globals stay as they
// were. A command that can't be created does not fail the connection, and then the trace has
// "connected" but none of the lines of OMCURVES.
CURVES_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kCurvesId), omString(L"OMCURVES"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onCurvesCommand);
  trace("connected");
  return true;
}

CURVES_EXPORT bool disconnectFromOmbrel()
{
  // The command goes before the application that created it. Setting both to null makes a second
  // call harmless, since deleting null does nothing.
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}

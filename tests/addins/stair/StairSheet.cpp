// The stair add-in's sheet viewport, its dimensions and its reference:
// OMSTAIRAIM aims the viewport of Layout1 with the model view FLIGHT,
// OMSTAIRDIMS ties two dimensions to the vertices of a stair profile and
// moves the profile, OMSTAIRREF attaches a drawing as a reference.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>

// Runs three stair commands against the host through client handles, each run writing one trace
// line. A hook starts at the application that stairApplication() returns, works down to the sheet,
// view manager or sketch manager it needs, and reports the calls' results in a fixed order that
// the script tests match as text. If the document, sheet or sketch manager cannot be reached, it
// traces a short "no sheet" or "no drawing" line and stops there. The aim and dimension hooks end
// by saving through stairSave, so a check of the file sees what the command left.
omApplication_c* stairApplication();
void stairTrace(const std::string& text);
int stairSave(omDocument_c* document);

namespace
{
std::string count(long value) { return std::to_string(value); }

std::string real(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A null text, such as an unset environment variable, becomes an empty string, so callers can pass
// std::getenv straight in.
omString wideText(const char* text)
{
  wchar_t buffer[1024];
  std::swprintf(buffer, 1024, L"%s", text != nullptr ? text : "");
  return omString(buffer);
}

omDoubleArray numbers(std::initializer_list<double> values)
{
  omDoubleArray out;
  for (double v : values)
    out.add(v);
  return out;
}

// Gives 1 when the call returns 1 and also sets ok, 0 when either fails, and -1 when there is no
// exporter. The second argument names the environment variable that holds the path, not the path
// itself.
int exportSheet(omDocument_c* document, const char* variable)
{
  omDocumentExporter_c* exporter = nullptr;
  if (document->GetDocumentExporter(&exporter) != 1)
    return -1;
  bool ok = false;
  const int result = exporter->ExportToPng(wideText(std::getenv(variable)), &ok);
  delete exporter;
  return result == 1 && ok ? 1 : 0;
}

// A centre of (150,100) and a height of 150 give "150,100 150", the text the test looks for; z is
// read but left out.
std::string viewOf(omViewport_c* viewport)
{
  double x = 0, y = 0, z = 0, height = 0;
  viewport->GetCenter(&x, &y, &z);
  viewport->get_Height(&height);
  return real(x) + "," + real(y) + " " + real(height);
}

// A point as the three numbers of a dimension's list.
omDoubleArray at(double x, double y) { return numbers({x, y, 0}); }
} // namespace

// Kept outside the unnamed namespace, like the two hooks below, because the command table in
// StairAddin.cpp takes its address.
void stairAimCommand(void*)
{
  omDocument_c* document = nullptr;
  omSheet_c* sheet = nullptr;
  if (stairApplication()->GetActiveDocument(&document) != 1 || document->GetSheet(omString(L"Layout1"), &sheet) != 1)
    return stairTrace("aim no sheet");
  std::unique_ptr<omDocument_c> documentHandle(document);
  std::unique_ptr<omSheet_c> sheetHandle(sheet);
  const int activated = sheet->Activate();
  const int before = exportSheet(document, "OMBREL_STAIR_BEFORE");
  omRunCommandError_e error = static_cast<omRunCommandError_e>(-1);
  // Model space is entered first because the two calls below work on the viewport that is current
  // then.
  stairApplication()->RunCommand(omString(L"_MSPACE"), true, &error);
  omViewport_c* viewport = nullptr;
  const int found = sheet->GetActiveViewport(&viewport);
  std::unique_ptr<omViewport_c> viewportHandle(viewport);
  omViewManager_c* views = nullptr;
  int applied = -1;
  if (document->GetViewManager(&views) == 1)
    applied = views->ActivateModelView(omString(L"FLIGHT"));
  delete views;
  // Back to paper space, so the second picture is taken in the same state as the first and shows
  // the effect of the view.
  stairApplication()->RunCommand(omString(L"_PSPACE"), true, &error);
  const int after = exportSheet(document, "OMBREL_STAIR_AFTER");
  stairTrace("aim " + count(activated) + " " + count(before) + " viewport " + count(found) + " " +
             (viewport != nullptr ? viewOf(viewport) : std::string("none")) + " applied " + count(applied) + " " +
             count(after) + " saved " + count(stairSave(document)));
}

void stairDimensionsCommand(void*)
{
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  if (stairApplication()->GetActiveDocument(&document) != 1 || document->GetModel(&model) != 1 ||
      model->GetSketchManager(&sketch) != 1)
    return stairTrace("dims no drawing");
  std::unique_ptr<omDocument_c> documentHandle(document);
  std::unique_ptr<omModel_c> modelHandle(model);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  // an open profile of two steps: its vertices 1 and 3 are neither end
  omPolyLine_c* made = nullptr;
  // Ten numbers make five vertices of x and y: (0,0), (0,2), (3,2), (3,4), (6,4). The dimension
  // points below repeat three of them with a z of 0.
  sketch->InsertPolyline2D(numbers({0, 0, 0, 2, 3, 2, 3, 4, 6, 4}), false, &made);
  std::unique_ptr<omPolyLine_c> profile(made);
  omAlignedDimension_c* aligned = nullptr;
  omRotatedDimension_c* rotated = nullptr;
  // the aligned one from the first vertex to the third, the rotated one along
  // the second step's tread, from the third vertex to the fourth
  const int alignedMade = sketch->InsertAlignedDimension(at(0, 2), at(3, 4), at(-1, 5), omString(L""), &aligned);
  const int rotatedMade = sketch->InsertRotatedDimension(at(3, 4), at(6, 4), at(4, 7), omString(L""), 0, &rotated);
  // This releases the client handles; the dimensions stay in the drawing for the move and the
  // save.
  delete aligned;
  delete rotated;
  omObjectPtrArray objects;
  objects.add(profile.get());
  // The profile alone is passed, so the dimensions have to follow through their association:
  // (0,2), (3,4) and (6,4) become (10,22), (13,24) and (16,24). A traced -1 means there was no
  // profile.
  const int moved = profile != nullptr ? sketch->MoveEntities(10, 20, 0, objects) : -1;
  stairTrace("dims " + count(alignedMade) + " " + count(rotatedMade) + " moved " + count(moved) + " saved " +
             count(stairSave(document)));
}

void stairReferenceCommand(void*)
{
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  if (stairApplication()->GetActiveDocument(&document) != 1 || document->GetModel(&model) != 1 ||
      model->GetSketchManager(&sketch) != 1)
    return stairTrace("ref no drawing");
  std::unique_ptr<omDocument_c> documentHandle(document);
  std::unique_ptr<omModel_c> modelHandle(model);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  omBlockInstance_c* instance = nullptr;
  const int attached =
      sketch->InsertExternalReference(wideText(std::getenv("OMBREL_STAIR_PART")), 0, 0, 0, 1, 0, &instance);
  // The second number is 1 if an instance came back, else 0; a refused reference reads "ref 0 0".
  stairTrace("ref " + count(attached) + " " + count(instance != nullptr));
  delete instance;
}

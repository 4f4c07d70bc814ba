// A C++ add-in that works on the active drawing: draws a line with the
// model's sketch manager, measures it, moves its first point, puts it on a
// layer and saves the drawing. Compiled against the client headers only.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <memory>

#define DRAWING_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
omApplication_c* g_application = nullptr;
}

DRAWING_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  return true;
}

DRAWING_EXPORT bool disconnectFromOmbrel()
{
  delete g_application;
  g_application = nullptr;
  return true;
}

// Runs the steps in order; the first that does not answer 1 ends the run
// with its step number times ten plus its result (2: the object is gone).
// The line's length goes to *length. 0 when the drawing was saved.
DRAWING_EXPORT int drawingAddinRun(const wchar_t* layer, const wchar_t* path, int saveOption, double* length)
{
  if (g_application == nullptr)
    return -1;
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  omLine_c* line = nullptr;
  int r = 0;
  if ((r = g_application->GetActiveDocument(&document)) != 1)
    return 10 + r;
  std::unique_ptr<omDocument_c> documentHandle(document);
  if ((r = document->GetModel(&model)) != 1)
    return 20 + r;
  std::unique_ptr<omModel_c> modelHandle(model);
  if ((r = model->GetSketchManager(&sketch)) != 1)
    return 30 + r;
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  if ((r = sketch->InsertLine(0, 0, 0, 100, 50, 0, &line)) != 1)
    return 40 + r;
  std::unique_ptr<omLine_c> lineHandle(line);
  if ((r = line->GetLength(length)) != 1)
    return 50 + r;
  if ((r = line->SetFirstPoint(10, 10, 0)) != 1)
    return 60 + r;
  if ((r = line->put_Layer(omString(layer))) != 1)
    return 70 + r;
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if ((r = document->SaveAs(omString(path), static_cast<omDocumentSaveAsOption_e>(saveOption), &saved)) != 1)
    return 80 + r;
  return static_cast<int>(saved);
}

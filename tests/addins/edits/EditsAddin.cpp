// An add-in that edits entities through its client handles only. Its
// command OMEDITSDRAW draws the lines to edit (a pair of them on the layer
// "Locked", which the script then locks); OMEDITS trims, extends, fillets,
// patterns, mirrors, moves, stretches, copies a grouped pair and changes the
// draw order with the model's sketch manager, traces each call's result into
// the file that OMBREL_EDITS_TRACE names and saves the drawing as DXF to the
// path that OMBREL_EDITS_DRAWING names. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Two commands share one set of line handles through g_lines: the draw command fills it, and the
// edits command runs each edit on those same lines, then empties it and saves. Connecting takes
// over the application object and registers both commands; disconnecting releases everything
// again. Results reach the outside only as trace lines, where a call that worked shows as 1.
#define EDITS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kDrawId = L"8d1e5c3a-64b2-4f0e-b7a1-2c9e6f4d8b15";
const wchar_t* const kEditsId = L"8d1e5c3a-64b2-4f0e-b7a1-2c9e6f4d8b16";
const int kDxfOption = 25;

// These raw pointers are owned here: set on connecting, deleted and nulled on disconnecting.
omApplication_c* g_application = nullptr;
omCommand_c* g_draw = nullptr;
omCommand_c* g_edits = nullptr;

// The lines drawn by OMEDITSDRAW, kept for OMEDITS: A to F, the locked pair
// and the grouped pair.
struct Lines
{
  std::unique_ptr<omLine_c> a, b, c, d, e, f, locked1, locked2, grouped1, grouped2, moved, stretched, rotated, scaled;
};
// Assigning a fresh Lines() deletes all the handles at once; a null a marks the set as empty.
Lines g_lines;

// Appends one line and closes the file at once, so the lines already traced stay on disk however
// the run ends. Without the variable it does nothing.
void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_EDITS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

// Also takes comparisons: a bool converts to int and prints as 0 or 1.
std::string n(int value) { return std::to_string(value); }

omDoubleArray doubles(std::initializer_list<double> values)
{
  omDoubleArray out;
  for (double v : values)
    out.add(v);
  return out;
}

// The array carries plain pointers; the handles stay owned by the unique_ptrs they were taken
// from, which must outlive the call.
omObjectPtrArray objects(std::initializer_list<omObject*> values)
{
  omObjectPtrArray out;
  for (omObject* v : values)
    out.add(v);
  return out;
}

// The document, its model and the model's sketch manager, kept for one command.
struct Drawing
{
  std::unique_ptr<omDocument_c> document;
  std::unique_ptr<omModel_c> model;
  std::unique_ptr<omSketchManager_c> sketch;

  // Each step needs the handle from the one before. Every handle is given to its unique_ptr as
  // soon as it arrives, so a failure halfway still releases the earlier ones.
  bool open()
  {
    omDocument_c* d = nullptr;
    omModel_c* m = nullptr;
    omSketchManager_c* s = nullptr;
    if (g_application->GetActiveDocument(&d) != 1)
      return false;
    document.reset(d);
    if (document->GetModel(&m) != 1)
      return false;
    model.reset(m);
    if (model->GetSketchManager(&s) != 1)
      return false;
    sketch.reset(s);
    return true;
  }
};

// Draws in the plane z = 0. The result code is not looked at; if no line comes back, the returned
// pointer is null.
std::unique_ptr<omLine_c> line(omSketchManager_c* sketch, double x1, double y1, double x2, double y2)
{
  omLine_c* out = nullptr;
  sketch->InsertLine(x1, y1, 0, x2, y2, 0, &out);
  return std::unique_ptr<omLine_c>(out);
}

void onDrawCommand(void*)
{
  Drawing drawing;
  if (!drawing.open())
    return trace("draw: no drawing");
  omSketchManager_c* sketch = drawing.sketch.get();
  g_lines.a = line(sketch, 0, 0, 10, 10);
  g_lines.b = line(sketch, 0, 10, 10, 0);
  g_lines.c = line(sketch, 0, -5, 4, -5);
  g_lines.d = line(sketch, 10, -10, 10, 0);
  g_lines.e = line(sketch, 20, 0, 30, 0);
  g_lines.f = line(sketch, 30, 0, 30, 10);
  g_lines.locked1 = line(sketch, 40, 0, 50, 0);
  g_lines.locked2 = line(sketch, 50, 0, 50, 10);
  g_lines.grouped1 = line(sketch, 0, 20, 5, 20);
  g_lines.grouped2 = line(sketch, 5, 20, 5, 25);
  g_lines.moved = line(sketch, 80, 0, 90, 0);
  g_lines.stretched = line(sketch, 60, 0, 70, 0);
  g_lines.rotated = line(sketch, 100, 0, 110, 0);
  g_lines.scaled = line(sketch, 120, 0, 130, 0);
  // Each call answers 1 on success, so the sum is 2 when both lines changed layer. This has to
  // happen while the layer is still unlocked.
  const int onLocked = sketch->SetObjectLayer(g_lines.locked1.get(), omString(L"Locked")) +
                       sketch->SetObjectLayer(g_lines.locked2.get(), omString(L"Locked"));
  omGroup_c* group = nullptr;
  const int grouped = drawing.document->CreateGroup(omString(L"PAIR"), false, omString(L""),
                                                    objects({g_lines.grouped1.get(), g_lines.grouped2.get()}), &group);
  // Only the grouping in the drawing matters later, for the copy, so the handle is dropped here.
  delete group;
  trace("drawn " + n(g_lines.grouped2 != nullptr) + " layer " + n(onLocked) + " group " + n(grouped));
}

void trimAndExtend(omSketchManager_c* sketch)
{
  // The second list is the line to trim, the first its cutting edge: a runs along y = x and
  // crosses b at (5, 5). The pick (8, 7) lies off a and is expected to be refused; it goes first,
  // while a is still whole. The pick (8, 8) lies on a, beyond the crossing.
  const int missed = sketch->TrimEntities(objects({g_lines.b.get()}), objects({g_lines.a.get()}), doubles({8, 7, 0}));
  const int trimmed =
      sketch->TrimEntities(objects({g_lines.b.get()}), objects({g_lines.a.get()}), doubles({8, 8, 0}));
  trace("trim " + n(trimmed) + " off the line " + n(missed));
  // c ends at (4, -5) and the pick (3, -5) is near that end; extended along y = -5 it meets the
  // boundary d at (10, -5).
  const int extended =
      sketch->ExtendEntities(objects({g_lines.d.get()}), objects({g_lines.c.get()}), doubles({3, -5, 0}));
  trace("extend " + n(extended));
}

void fillet(omSketchManager_c* sketch)
{
  // No radius is passed, so it comes from the drawing's fillet setting. With FILLETRAD at 2, the
  // corner at (30, 0) gives an arc from (28, 0) to (30, 2).
  const int rounded = sketch->FilletEntities(doubles({25, 0, 0}), objects({g_lines.e.get()}), doubles({30, 5, 0}),
                                             objects({g_lines.f.get()}));
  const int locked = sketch->FilletEntities(doubles({45, 0, 0}), objects({g_lines.locked1.get()}),
                                            doubles({50, 5, 0}), objects({g_lines.locked2.get()}));
  trace("fillet " + n(rounded) + " locked " + n(locked));
}

void patterns(omSketchManager_c* sketch, omModel_c* model)
{
  omPoint_c* point = nullptr;
  sketch->InsertPoint(10, 0, 0, &point);
  std::unique_ptr<omPoint_c> pointHandle(point);
  const int circular = sketch->PatternCircular(static_cast<omBasePatternOn_e>(3), 0, 0, 6, 10, 0, 0, 0, true,
                                               omLongArray(), objects({point}));
  // The counts multiply to 10,000,000,000 copies, more than 32 bits hold, so the request has to be
  // turned down before any copying starts.
  const int huge = sketch->PatternLinear(100000, 100000, 1, 1, 0, omLongArray(), objects({point}));
  // The model is no entity, and its presence is expected to fail the whole list, the valid line c
  // included.
  const int mirrored = sketch->MirrorEntities(0, 0, 0, 1, 0, 0, false, omLongArray(),
                                              objects({g_lines.c.get(), model}));
  trace("circular " + n(circular) + " huge " + n(huge) + " mirror " + n(mirrored));
}

// Last of all the draw order, so that no entity made later is drawn above.
void moveCopyAndOrder(omSketchManager_c* sketch)
{
  // The move comes before the mirror: it lifts the line to y = 10, so its image about the axis y =
  // 0 falls at y = -10. Unmoved, the line would lie on the axis and mirror onto itself.
  const int moved = sketch->MoveEntities(0, 10, 0, objects({g_lines.moved.get()}));
  const int mirrored = sketch->MirrorEntities(80, 0, 0, 90, 0, 0, false, omLongArray(),
                                              objects({g_lines.moved.get()}));
  // The window from (65, -1) to (75, 1) holds only the end (70, 0), which goes to (70, 5); the
  // start (60, 0) stays.
  const int stretched = sketch->StretchEntities(0, 5, 0, objects({g_lines.stretched.get()}), doubles({65, -1, 0}),
                                                doubles({75, 1, 0}));
  trace("move " + n(moved) + " mirror " + n(mirrored) + " stretch " + n(stretched));
  // The angle is in radians: a quarter turn about the line's start takes its end from (110, 0) to
  // (100, 10).
  const int rotated =
      sketch->RotateEntities(100, 0, 1.5707963267948966, omLongArray(), objects({g_lines.rotated.get()}));
  // Doubling about the start takes the end from (130, 0) to (140, 0). The factor 0 after it would
  // collapse the line to a point and is expected to answer 0.
  const int scaled = sketch->ScaleEntities(120, 0, 0, 2, omLongArray(), objects({g_lines.scaled.get()}));
  const int refused = sketch->ScaleEntities(120, 0, 0, 0, omLongArray(), objects({g_lines.scaled.get()}));
  trace("rotate " + n(rotated) + " scale " + n(scaled) + " by 0 " + n(refused));
  const int copied = sketch->CopyEntities(0, 10, 0, omLongArray(),
                                          objects({g_lines.grouped1.get(), g_lines.grouped2.get()}));
  const int front = sketch->BringToFrontEntities(objects({g_lines.c.get()}));
  trace("copy " + n(copied) + " front " + n(front));
  // An empty list is refused by every list operation, the axis rotation and
  // the explode included.
  omMathUtility_c* math = nullptr;
  omMathPoint_c* from = nullptr;
  omMathPoint_c* to = nullptr;
  // Stays -1 if the axis points can't be made, which tells that case apart from a refusal, 0. The
  // axis itself is valid, so only the empty list can be the reason to refuse.
  int turned = -1;
  if (g_application->GetMathUtility(&math) == 1 && math->CreatePoint(0, 0, 0, &from) == 1 &&
      math->CreatePoint(0, 0, 1, &to) == 1)
    turned = sketch->Rotate3DEntities(from, to, 1.0, omObjectPtrArray());
  const int exploded = sketch->ExplodeEntities(omObjectPtrArray());
  const int nothingMoved = sketch->MoveEntities(0, 1, 0, omObjectPtrArray());
  trace("empty: rotate3d " + n(turned) + " explode " + n(exploded) + " move " + n(nothingMoved));
  delete to;
  delete from;
  delete math;
}

// Returns 0 when saved, 4 without a path, 5 when the call itself fails, and 6 when it answers 1
// but reports an error.
int save(omDocument_c* document)
{
  const char* path = std::getenv("OMBREL_EDITS_DRAWING");
  if (path == nullptr || *path == '\0')
    return 4;
  wchar_t target[1024];
  // In a wide format, %s reads a multibyte string and converts it by the current locale.
  std::swprintf(target, 1024, L"%s", path);
  // Starts as a nonzero error, so a 0 afterwards can only have come from SaveAs.
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(omString(target), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved) != 1)
    return 5;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 6;
}

void onEditsCommand(void*)
{
  Drawing drawing;
  // The lines must have been drawn first. A second run without a new draw also stops here, since
  // the first one empties g_lines.
  if (!drawing.open() || g_lines.a == nullptr)
    return trace("edits: no drawing");
  trimAndExtend(drawing.sketch.get());
  fillet(drawing.sketch.get());
  patterns(drawing.sketch.get(), drawing.model.get());
  moveCopyAndOrder(drawing.sketch.get());
  // The line handles go while the document handle is still held; the entities they stood for
  // remain in the drawing to be saved.
  g_lines = Lines();
  trace("saved " + n(save(drawing.document.get())));
}

void addCommand(const wchar_t* id, const wchar_t* name, omCommand_c** command, void (*notify)(void*))
{
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(id), omString(name), &error, command) == 1 && *command != nullptr)
    (*command)->RegisterExecuteNotify(nullptr, notify);
}
} // namespace

// Takes ownership of the application object, replacing any earlier one. It must be stored before
// the commands are added, as addCommand works through it.
EDITS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  addCommand(kDrawId, L"OMEDITSDRAW", &g_draw, &onDrawCommand);
  addCommand(kEditsId, L"OMEDITS", &g_edits, &onEditsCommand);
  return true;
}

EDITS_EXPORT bool disconnectFromOmbrel()
{
  // Handles go before the application they came from. Emptying g_lines here also keeps its handles
  // from being deleted only at static destruction, after the application object is gone.
  g_lines = Lines();
  delete g_draw;
  g_draw = nullptr;
  delete g_edits;
  g_edits = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}

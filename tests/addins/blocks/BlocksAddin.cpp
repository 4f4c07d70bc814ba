// An add-in that works with blocks, attributes, notes and external references
// through its client handles only. Its command OMBLOCKS defines block B from
// a circle, a line and the attribute definition whose handle USERS1 holds,
// inserts, scales, mirrors and explodes instances of it, tries to redefine B
// from an instance of B, turns the line of the sheet Layout1 whose handle
// USERS2 holds into a block reference, justifies and masks a multi-line
// note, attaches the drawing that OMBLOCKS_PART names as an external
// reference and reloads it after copying OMBLOCKS_PART_CHANGED over it, and
// gives a leader the drawing file OMBLOCKS_DOOR names as its block
// annotation, at (40,40). Each step's results go to the file that
// OMBLOCKS_TRACE names; the drawing is saved as DXF to OMBLOCKS_DRAWING.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define BLOCKS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kBlocksId = L"8d3f6a21-5c4e-4b7a-9e12-3a7c5b9d1e64";
// The save-as option of a DXF file of the newest version.
const int kDxfOption = 25;

omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBLOCKS_TRACE");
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
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

omString wide(const char* text)
{
  wchar_t buffer[1024];
  std::swprintf(buffer, 1024, L"%s", text != nullptr ? text : "");
  return omString(buffer);
}

bool copyFile(const char* from, const char* to)
{
  std::FILE* in = from != nullptr ? std::fopen(from, "rb") : nullptr;
  std::FILE* out = in != nullptr && to != nullptr ? std::fopen(to, "wb") : nullptr;
  char buffer[4096];
  size_t got = 0;
  while (out != nullptr && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    std::fwrite(buffer, 1, got, out);
  if (in != nullptr)
    std::fclose(in);
  if (out != nullptr)
    std::fclose(out);
  return out != nullptr;
}

struct Drawing
{
  omDocument_c* document = nullptr;
  omSketchManager_c* sketch = nullptr;
};

// B from a circle, a line and the attribute definition the script made.
int defineBlock(const Drawing& drawing)
{
  omString handle;
  omGetCommandOptionResult_e got;
  drawing.document->GetCommandOptionString(omCommandOptionString_USERS1, &handle, &got);
  omObjectType_e type;
  omObject* definition = nullptr;
  drawing.document->GetObjectByHandle(handle, &type, &definition);
  std::unique_ptr<omObject> definitionHandle(definition);
  omCircle_c* circle = nullptr;
  omLine_c* line = nullptr;
  drawing.sketch->InsertCircle(10, 0, 0, 2, &circle);
  drawing.sketch->InsertLine(0, 0, 0, 5, 0, 0, &line);
  std::unique_ptr<omCircle_c> circleHandle(circle);
  std::unique_ptr<omLine_c> lineHandle(line);
  omObjectPtrArray objects;
  objects.add(circle);
  objects.add(line);
  objects.add(definition);
  omBlockDefinition_c* block = nullptr;
  const int made = drawing.document->CreateBlockDefinition(omString(L"B"), omString(L""), 0, 0, 0, omLongArray(),
                                                           objects, omBlockDefinitionEntitiesErased, &block);
  std::unique_ptr<omBlockDefinition_c> blockHandle(block);
  omObjectPtrArray definitions;
  const int listed = block != nullptr ? block->GetAttributeDefinitions(&definitions) : -1;
  trace("define " + n(made) + " attdefs " + n(listed) + " " + n(static_cast<int>(definitions.getSize())));
  for (unsigned int i = 0; i < definitions.getSize(); ++i)
    delete definitions[i];
  return made;
}

// The first instance is scaled to 2, then 3, and its attribute mirrored.
void scaleAndMirror(omBlockInstance_c* instance)
{
  const int two = instance->SetScales(2, 2, 2);
  const int three = instance->SetScales(3, 3, 3);
  double sx = 0, sy = 0, sz = 0;
  instance->GetScales(&sx, &sy, &sz);
  omObjectPtrArray attributes;
  instance->GetAttributeInstances(&attributes);
  double height = 0;
  int backwards = -1;
  if (attributes.getSize() == 1) {
    omAttributeInstance_c* attribute = static_cast<omAttributeInstance_c*>(attributes[0]);
    attribute->get_Height(&height);
    backwards = attribute->put_Backwards(true);
  }
  trace("scales " + n(two) + " " + n(three) + " " + number(sx) + " attributes " +
        n(static_cast<int>(attributes.getSize())) + " height " + number(height) + " backwards " + n(backwards));
  for (unsigned int i = 0; i < attributes.getSize(); ++i)
    delete attributes[i];
}

void insertAndExplode(const Drawing& drawing)
{
  omBlockInstance_c* first = nullptr;
  omBlockInstance_c* second = nullptr;
  const int inserted = drawing.sketch->InsertBlock(omString(L"B"), 0, 0, 0, 1, 0, &first);
  drawing.sketch->InsertBlock(omString(L"B"), 40, 0, 0, 1, 0, &second);
  std::unique_ptr<omBlockInstance_c> firstHandle(first), secondHandle(second);
  if (first == nullptr || second == nullptr)
    return trace("insert failed");
  scaleAndMirror(first);
  const int exploded = second->Explode();
  // B may not hold an instance of itself
  omObjectPtrArray objects;
  objects.add(first);
  omBlockDefinition_c* again = nullptr;
  const int redefined = drawing.document->CreateBlockDefinition(omString(L"B"), omString(L""), 0, 0, 0, omLongArray(),
                                                                objects, omBlockDefinitionEntitiesStay, &again);
  delete again;
  trace("insert " + n(inserted) + " explode " + n(exploded) + " redefine " + n(redefined));
}

// The line of the sheet Layout1 whose handle USERS2 holds becomes the block
// L, and an instance of L takes its place in the sheet.
void sheetBlock(const Drawing& drawing)
{
  omString handle;
  omGetCommandOptionResult_e got;
  drawing.document->GetCommandOptionString(omCommandOptionString_USERS2, &handle, &got);
  omObjectType_e type;
  omObject* line = nullptr;
  drawing.document->GetObjectByHandle(handle, &type, &line);
  std::unique_ptr<omObject> lineHandle(line);
  omObjectPtrArray objects;
  objects.add(line);
  omBlockDefinition_c* block = nullptr;
  const int made = drawing.document->CreateBlockDefinition(omString(L"L"), omString(L""), 10, 10, 0, omLongArray(),
                                                           objects, omBlockDefinitionEntitiesReplaced, &block);
  std::unique_ptr<omBlockDefinition_c> blockHandle(block);
  omObjectPtrArray definitions;
  const int listed = block != nullptr ? block->GetAttributeDefinitions(&definitions) : -1;
  trace("sheet block " + n(made) + " attdefs " + n(listed) + " " + n(static_cast<int>(definitions.getSize())));
}

void justifyNote(const Drawing& drawing)
{
  omStringArray lines;
  lines.add(omString(L"one line"));
  omNote_c* note = nullptr;
  const int made = drawing.sketch->InsertNote(0, 50, 0, 30, 40, 0, lines, &note);
  std::unique_ptr<omNote_c> noteHandle(note);
  const int justified = note != nullptr ? note->put_Justify(omNoteJustificationBottomRight) : -1;
  const int masked = note != nullptr ? note->put_BackgroundMask(true) + note->put_BackgroundBorderOffsetFactor(2) : -1;
  omNoteJustification_e justification = omNoteJustificationTopLeft;
  if (note != nullptr)
    note->get_Justify(&justification);
  trace("note " + n(made) + " justify " + n(justified) + " " + n(static_cast<int>(justification)) + " mask " +
        n(masked));
}

void attachAndReload(const Drawing& drawing)
{
  const char* part = std::getenv("OMBLOCKS_PART");
  omBlockInstance_c* instance = nullptr;
  const int attached = drawing.sketch->InsertExternalReference(wide(part), 100, 0, 0, 1, 0, &instance);
  std::unique_ptr<omBlockInstance_c> instanceHandle(instance);
  omBlockDefinition_c* block = nullptr;
  omExternalReference_c* reference = nullptr;
  if (instance != nullptr && instance->GetBlockDefinition(&block) == 1 && block != nullptr)
    block->GetExternalReference(&reference);
  std::unique_ptr<omBlockDefinition_c> blockHandle(block);
  std::unique_ptr<omExternalReference_c> referenceHandle(reference);
  const bool copied = copyFile(std::getenv("OMBLOCKS_PART_CHANGED"), part);
  const int reloaded = reference != nullptr && copied ? reference->Reload() : -1;
  trace("xref " + n(attached) + " reload " + n(reloaded));
}

void leaderWithFileBlock(const Drawing& drawing)
{
  omDoubleArray vertices;
  for (double v : {0.0, 0.0, 0.0, 40.0, 40.0, 0.0})
    vertices.add(v);
  omLeader_c* leader = nullptr;
  const int made = drawing.sketch->InsertLeader(vertices, 0, omString(L"NOTE"), &leader);
  std::unique_ptr<omLeader_c> leaderHandle(leader);
  omMathUtility_c* utility = nullptr;
  omMathPoint_c* point = nullptr;
  if (g_application->GetMathUtility(&utility) == 1 && utility != nullptr)
    utility->CreatePoint(40, 40, 0, &point);
  std::unique_ptr<omMathUtility_c> utilityHandle(utility);
  std::unique_ptr<omMathPoint_c> pointHandle(point);
  // the leader's note goes first, so that the drawing's one note stays the justified one
  const int removed = leader != nullptr ? leader->RemoveAnnotation() : -1;
  const int annotated = leader != nullptr ? leader->SetBlockAnnotation(wide(std::getenv("OMBLOCKS_DOOR")), point) : -1;
  trace("leader " + n(made) + " " + n(removed) + " block annotation " + n(annotated));
}

int runBlocks()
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
  const Drawing drawing{document, sketch};
  defineBlock(drawing);
  insertAndExplode(drawing);
  sheetBlock(drawing);
  justifyNote(drawing);
  attachAndReload(drawing);
  leaderWithFileBlock(drawing);
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(wide(std::getenv("OMBLOCKS_DRAWING")), static_cast<omDocumentSaveAsOption_e>(kDxfOption),
                       &saved) != 1)
    return 5;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 6;
}

void onBlocksCommand(void*)
{
  trace("saved " + n(runBlocks()));
}
} // namespace

BLOCKS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kBlocksId), omString(L"OMBLOCKS"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onBlocksCommand);
  trace("connected");
  return true;
}

BLOCKS_EXPORT bool disconnectFromOmbrel()
{
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}

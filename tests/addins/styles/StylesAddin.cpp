// An add-in that makes named objects through its client handles only: its
// command OMSTYLES makes layer L1 (true colour, transparency, the line style
// DASHED loaded from the file OMBREL_STYLES_LINETYPES names) current, a text
// style, a rich line style, two xrecords in the named-objects dictionary (the
// second removed again) and a group of two lines; OMSTYLESG2 makes a second
// group, which the script's U takes back; OMSTYLESSAVE saves the drawing as
// DXF to the path OMBREL_STYLES_DRAWING names. Each step's results go to the
// file OMBREL_STYLES_TRACE names. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Registers three commands with the host and exercises its managers for layers, styles,
// dictionaries and groups, tracing the raw result of the calls instead of judging them.
// connectToOmbrel takes over the application handle and ties each command to a hook; the hooks
// fetch the active document afresh on every run and pass it to the make functions. These share the
// application pointer and the trace file, and hold what they get from the host in handles that are
// freed before they return. disconnectFromOmbrel frees the commands and then the application.
#define STYLES_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
// Each command is created under an id of its own; the three differ in their last digit.
const wchar_t* const kStylesId = L"8d1f0a6e-3c52-4b7d-a9e4-2f6c1b8d7e35";
const wchar_t* const kGroupId = L"8d1f0a6e-3c52-4b7d-a9e4-2f6c1b8d7e36";
const wchar_t* const kSaveId = L"8d1f0a6e-3c52-4b7d-a9e4-2f6c1b8d7e37";
// The save-as option of a DXF file of the newest version.
const int kDxfOption = 25;

// Owned here from connectToOmbrel until disconnectFromOmbrel, and null outside that time, which
// activeDocument checks.
omApplication_c* g_application = nullptr;
// Filled by slot in addCommand; a slot stays null if its command could not be created.
omCommand_c* g_commands[3] = {nullptr, nullptr, nullptr};

// Appends and closes the file for each line, so earlier lines are kept and are on file even if a
// later step ends the program. Without a path it does nothing.
void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_STYLES_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string n(long value) { return std::to_string(value); }

// Characters from 128 up become '?', so the trace stays plain ASCII: a code of 233 is written as
// '?', while 65 stays 'A'.
std::string narrow(const omString& text)
{
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    out += static_cast<char>(*c < 128 ? *c : '?');
  return out;
}

omString wide(const char* text)
{
  wchar_t buffer[1024];
  std::swprintf(buffer, 1024, L"%s", text != nullptr ? text : "");
  return omString(buffer);
}

// The caller owns the handle; null means no application or no active document.
std::unique_ptr<omDocument_c> activeDocument()
{
  omDocument_c* document = nullptr;
  if (g_application == nullptr || g_application->GetActiveDocument(&document) != 1)
    return nullptr;
  return std::unique_ptr<omDocument_c>(document);
}

void makeLayer(omDocument_c* document)
{
  omLayerManager_c* manager = nullptr;
  document->GetLayerManager(&manager);
  std::unique_ptr<omLayerManager_c> managerHandle(manager);
  omLayer_c* layer = nullptr;
  omCreateObjectResult_e result = static_cast<omCreateObjectResult_e>(0);
  // In the trace, -1 stands for a manager that was not handed out, so the create call was never
  // made; the same holds for the load and the styles below.
  const int made = manager != nullptr ? manager->CreateLayer(omString(L"L1"), &layer, &result) : -1;
  std::unique_ptr<omLayer_c> layerHandle(layer);
  if (layer == nullptr)
    return trace("layer " + n(made) + " null");
  omColor_c* colour = nullptr;
  g_application->GetRGBColor(10, 20, 30, &colour);
  std::unique_ptr<omColor_c> colourHandle(colour);
  const int coloured = layer->put_Color(colour);
  const int transparent = layer->put_Transparency(50);

  omLineStyleManager_c* styles = nullptr;
  document->GetLineStyleManager(&styles);
  std::unique_ptr<omLineStyleManager_c> stylesHandle(styles);
  omLineStyle_c* dashed = nullptr;
  omCreateObjectResult_e loaded = static_cast<omCreateObjectResult_e>(0);
  const int load = styles != nullptr ? styles->LoadLineStyle(omString(L"DASHED"),
                                                             wide(std::getenv("OMBREL_STYLES_LINETYPES")), &dashed,
                                                             &loaded) : -1;
  delete dashed;
  // The style is assigned by name, so the load above has to come first, while its handle is no
  // longer needed and is already freed.
  const int styled = layer->put_LineStyle(omString(L"DASHED"));
  bool done = false;
  const int activated = layer->Activate(&done);
  trace("layer " + n(made) + " " + n(result) + " colour " + n(coloured) + " transparency " + n(transparent) +
        " load " + n(load) + " " + n(loaded) + " style " + n(styled) + " active " + n(activated) + " " + n(done));
}

void makeStyles(omDocument_c* document)
{
  omTextStyleManager_c* texts = nullptr;
  document->GetTextStyleManager(&texts);
  std::unique_ptr<omTextStyleManager_c> textsHandle(texts);
  omTextStyle_c* text = nullptr;
  omCreateObjectResult_e result = static_cast<omCreateObjectResult_e>(0);
  const int textMade = texts != nullptr ? texts->CreateTextStyle(omString(L"TS1"), &text, &result) : -1;
  delete text;
  omRichLineStyleManager_c* rich = nullptr;
  document->GetRichLineStyleManager(&rich);
  std::unique_ptr<omRichLineStyleManager_c> richHandle(rich);
  omRichLineStyle_c* style = nullptr;
  omCreateObjectResult_e richResult = static_cast<omCreateObjectResult_e>(0);
  const int richMade = rich != nullptr ? rich->CreateRichLineStyle(omString(L"ML1"), &style, &richResult) : -1;
  delete style;
  trace("text style " + n(textMade) + " " + n(result) + " rich line style " + n(richMade) + " " + n(richResult));
}

// Fills one record and reads back its row count, then creates a second record, removes it and asks
// whether its name is still there.
void makeRecords(omDocument_c* document)
{
  omDictionary_c* named = nullptr;
  document->GetNamedObjectsDictionary(&named);
  std::unique_ptr<omDictionary_c> namedHandle(named);
  if (named == nullptr)
    return trace("named objects null");
  omXRecord_c* record = nullptr;
  const int made = named->CreateXRecord(omString(L"XR"), &record);
  std::unique_ptr<omXRecord_c> recordHandle(record);
  if (record == nullptr)
    return trace("xrecord " + n(made) + " null");
  const int brace = record->InsertStringData(0, 1, omString(L"{"));
  const int number = record->InsertInteger16Data(1, 70, 5);
  // Row 1 was inserted with the value 5 under group code 70; this changes the value to 7 and adds
  // no row.
  const int changed = record->SetInteger16Data(1, 7);
  omByteArray bytes;
  bytes.add(1);
  // In DXF, group code 70 belongs to 16-bit integers, so a byte row does not fit it. The count
  // below tells the outcome: 2 rows if it was turned away, 3 if it was taken, given that both
  // earlier inserts worked.
  const int badBytes = record->InsertByteData(0, 70, bytes);
  long count = 0;
  record->GetDataCount(&count);
  trace("xrecord " + n(made) + " rows " + n(brace) + " " + n(number) + " " + n(changed) + " bytes " + n(badBytes) +
        " count " + n(count));

  omXRecord_c* second = nullptr;
  const int secondMade = named->CreateXRecord(omString(L"XR2"), &second);
  omString handle;
  // The handle text is read while the record is still in the dictionary and its client object
  // still exists; both are gone a few lines on.
  if (second != nullptr)
    second->get_Handle(&handle);
  delete second;
  trace("xr2 handle " + narrow(handle));
  const int removed = named->RemoveEntry(omString(L"XR2"));
  // Starts as true, so a HasEntry call that writes nothing cannot pass for a successful removal.
  bool has = true;
  named->HasEntry(omString(L"XR2"), &has);
  trace("xrecord 2 " + n(secondMade) + " removed " + n(removed) + " has " + n(has));
}

// Returns the group's entity count on success, so two lines give 2. Otherwise it gives the negated
// result of CreateGroup, or -1 if the model or sketch manager is missing.
int makeGroup(omDocument_c* document, const wchar_t* name)
{
  omModel_c* model = nullptr;
  document->GetModel(&model);
  std::unique_ptr<omModel_c> modelHandle(model);
  omSketchManager_c* sketch = nullptr;
  if (model == nullptr || model->GetSketchManager(&sketch) != 1)
    return -1;
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  omLine_c *first = nullptr, *second = nullptr;
  sketch->InsertLine(0, 0, 0, 10, 0, 0, &first);
  sketch->InsertLine(0, 5, 0, 10, 5, 0, &second);
  std::unique_ptr<omLine_c> firstHandle(first), secondHandle(second);
  omObjectPtrArray members;
  members.add(first);
  members.add(second);
  omGroup_c* group = nullptr;
  const int made = document->CreateGroup(omString(name), false, omString(L"two lines"), members, &group);
  long count = 0;
  if (group != nullptr)
    group->GetEntitiesCount(&count);
  // Frees the client handle after the count is read; the group itself remains in the drawing.
  delete group;
  return made == 1 ? static_cast<int>(count) : -made;
}

void onStylesCommand(void*)
{
  std::unique_ptr<omDocument_c> document = activeDocument();
  if (!document)
    return trace("no document");
  makeLayer(document.get());
  makeStyles(document.get());
  makeRecords(document.get());
  trace("group G1 " + n(makeGroup(document.get(), L"G1")));
}

// Draws its lines at the same coordinates as those of G1, so the two groups differ by name and not
// by place. Without a document it traces nothing.
void onGroupCommand(void*)
{
  std::unique_ptr<omDocument_c> document = activeDocument();
  if (document)
    trace("group G2 " + n(makeGroup(document.get(), L"G2")));
}

void onSaveCommand(void*)
{
  std::unique_ptr<omDocument_c> document = activeDocument();
  const char* path = std::getenv("OMBREL_STYLES_DRAWING");
  if (!document || path == nullptr || *path == '\0')
    return trace("saved none");
  // Starts at 1 because 0 would read as no error; a save that never sets it then does not look
  // successful.
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  const int done = document->SaveAs(wide(path), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved);
  trace("saved " + n(done) + " " + n(saved));
}

// slot must be 0 to 2, the size of g_commands, and g_application must already be set. The hook is
// registered only if the create call returns 1 and hands back a command.
void addCommand(int slot, const wchar_t* id, const wchar_t* name, void (*handler)(void*))
{
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(id), omString(name), &error, &g_commands[slot]) == 1 &&
      g_commands[slot] != nullptr)
    g_commands[slot]->RegisterExecuteNotify(nullptr, handler);
}
} // namespace

// Ownership of the application passes here only when the call returns true; on false the pointer
// is left untouched. The pointer is stored before the commands are added because addCommand uses
// it. "connected" says that this point was reached, not that each command was created.
STYLES_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  addCommand(0, kStylesId, L"OMSTYLES", &onStylesCommand);
  addCommand(1, kGroupId, L"OMSTYLESG2", &onGroupCommand);
  addCommand(2, kSaveId, L"OMSTYLESSAVE", &onSaveCommand);
  trace("connected");
  return true;
}

STYLES_EXPORT bool disconnectFromOmbrel()
{
  // The loop variable is a reference, so the null is written into the array itself and a second
  // disconnect finds nothing left to free. Commands go before the application that created them.
  for (omCommand_c*& command : g_commands)
  {
    delete command;
    command = nullptr;
  }
  delete g_application;
  g_application = nullptr;
  return true;
}

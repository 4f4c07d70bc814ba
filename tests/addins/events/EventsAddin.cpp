// An add-in that follows events through its client handles only: it traces
// the application's notices of drawings about to open and opened, the sheet
// switches of every drawing it follows (the first one made, or the one
// active when it connects, and each one opened), and the selection changes
// of that first drawing's selection manager. Its command OMEVENTSEXPLODE inserts the block B and
// explodes the insertion; OMEVENTSCODEPAGE opens the drawing that
// OMBREL_EVENTS_CP1251 names with the encoding ANSI_1251 and saves it as an
// R12 DXF to OMBREL_EVENTS_COPY. Each step goes to the file that
// OMBREL_EVENTS_TRACE names. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#define EVENTS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kEventsId = L"0c3b7e52-91d4-4f6a-b8e2-5a17d04c9e63";

omApplication_c* g_application = nullptr;
omCommand_c* g_explode = nullptr;
omCommand_c* g_codePage = nullptr;
omSelectionManager_c* g_selection = nullptr;
std::vector<omDocument_c*> g_followed;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_EVENTS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string narrow(const wchar_t* text)
{
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    out += static_cast<char>(*c < 128 ? *c : '?');
  return out;
}

// The file name of a path.
std::string fileName(const omString& path)
{
  const std::string whole = narrow(path);
  const size_t slash = whole.find_last_of('/');
  return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

std::string n(long value) { return std::to_string(value); }

void onSheet(void*, const omString& name) { trace("sheet " + narrow(name)); }

void follow(omDocument_c* document)
{
  document->RegisterActiveSheetChangeNotify(nullptr, &onSheet);
  g_followed.push_back(document);
}

void onOpening(void*, const omString& path, omDocumentOpenOption_e option)
{
  trace("opening " + fileName(path) + " " + n(option));
}

// The handle is the add-in's: it is kept for the sheet switches.
void onOpened(void*, omDocument_c* document)
{
  omString path;
  if (document == nullptr)
    return trace("opened without a document");
  document->GetPathName(&path);
  trace("opened " + fileName(path));
  follow(document);
}

void onSelectionStarting(void*) { trace("selection starting"); }

void onSelectionChanged(void*)
{
  long current = -1;
  g_selection->GetSelectedObjectCount(omSelectionSetTypeCurrentSelection, &current);
  trace("selection changed " + n(current));
}

void onModified(void*) { trace("drawing modified"); }

// The first drawing: its sheets and its selection; its passages from saved
// to changed when asked for.
void followFirst(omDocument_c* document)
{
  follow(document);
  const char* modified = std::getenv("OMBREL_EVENTS_MODIFY");
  if (modified != nullptr && *modified != '\0')
    document->RegisterModifyNotify(nullptr, &onModified);
  if (g_selection != nullptr)
    return;
  if (document->GetSelectionManager(&g_selection) != 1 || g_selection == nullptr)
    return trace("no selection manager");
  g_selection->RegisterSelectionPreNotify(nullptr, &onSelectionStarting);
  g_selection->RegisterSelectionChangedNotify(nullptr, &onSelectionChanged);
}

void onNew(void*, omDocument_c* document)
{
  if (document != nullptr)
    followFirst(document);
}

// The add-ins start before the first drawing is made, or after it.
void followActiveDocument()
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) == 1 && document != nullptr)
    followFirst(document);
  else
    delete document;
}

// The parts of the exploded insertion are the manager's last selection.
void onExplode(void*)
{
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  omSelectionManager_c* manager = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || document == nullptr)
    return trace("explode without a document");
  std::unique_ptr<omDocument_c> documentHandle(document);
  if (document->GetModel(&model) != 1 || model->GetSketchManager(&sketch) != 1 ||
      document->GetSelectionManager(&manager) != 1)
    return trace("explode without managers");
  std::unique_ptr<omModel_c> modelHandle(model);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  std::unique_ptr<omSelectionManager_c> managerHandle(manager);
  omBlockInstance_c* instance = nullptr;
  const int inserted = sketch->InsertBlock(omString(L"B"), 5, 5, 0, 1, 0, &instance);
  std::unique_ptr<omBlockInstance_c> instanceHandle(instance);
  omObjectPtrArray list;
  list.add(instance);
  const int exploded = sketch->ExplodeEntities(list);
  long count = -1;
  manager->GetSelectedObjectCount(omSelectionSetTypeLastSelection, &count);
  omLongArray types;
  omObjectPtrArray objects;
  manager->GetSelectedObjects(omSelectionSetTypeLastSelection, &types, &objects);
  std::string kinds;
  for (unsigned int i = 0; i < types.getSize(); ++i)
    kinds += " " + n(types[i]);
  for (unsigned int i = 0; i < objects.getSize(); ++i)
    delete objects[i];
  trace("explode " + n(inserted) + " " + n(exploded) + " last " + n(count) + " types" + kinds);
}

void onCodePage(void*)
{
  const char* source = std::getenv("OMBREL_EVENTS_CP1251");
  const char* copy = std::getenv("OMBREL_EVENTS_COPY");
  if (source == nullptr || copy == nullptr)
    return trace("code page without paths");
  const std::wstring from(source, source + std::string(source).size());
  const std::wstring to(copy, copy + std::string(copy).size());
  omDocument_c* document = nullptr;
  const int opened =
      g_application->OpenDocument2(omString(from.c_str()), omDocumentOpenOptionWithEncoding, omEncoding_ANSI_1251,
                                   &document);
  if (opened != 1 || document == nullptr)
    return trace("code page open " + n(opened));
  std::unique_ptr<omDocument_c> documentHandle(document);
  omDocumentSaveError_e error = static_cast<omDocumentSaveError_e>(-1);
  const int saved = document->SaveAs(omString(to.c_str()), omDocumentSaveAsOptionDxfR12, &error);
  trace("code page open 1 saved " + n(saved) + " " + n(error));
}

omCommand_c* command(const wchar_t* name, void (*hook)(void*))
{
  omCreateCommandError_e error;
  omCommand_c* made = nullptr;
  if (g_application->CreateCommand(omString(kEventsId), omString(name), &error, &made) == 1 && made != nullptr)
    made->RegisterExecuteNotify(nullptr, hook);
  return made;
}
} // namespace

EVENTS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  g_application->RegisterFileOpenPreNotify(nullptr, &onOpening);
  g_application->RegisterFileOpenPostNotify(nullptr, &onOpened);
  g_application->RegisterFileNewNotify(nullptr, &onNew);
  g_explode = command(L"OMEVENTSEXPLODE", &onExplode);
  g_codePage = command(L"OMEVENTSCODEPAGE", &onCodePage);
  trace("connected");
  followActiveDocument();
  return true;
}

EVENTS_EXPORT bool disconnectFromOmbrel()
{
  for (omDocument_c* document : g_followed)
    delete document;
  g_followed.clear();
  delete g_selection;
  g_selection = nullptr;
  delete g_explode;
  delete g_codePage;
  g_explode = g_codePage = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}

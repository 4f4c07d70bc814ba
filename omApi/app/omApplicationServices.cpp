// The application object's service objects, its main window, its colour
// values and language, the zoom of the active view and line-style files.
#include "omApplication_o.h"

#include <QLocale>
#include <QWidget>

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kit/OdError.h>

#include "document/omDocument_o.h"
#include "services/omApplicationOptions_o.h"
#include "services/omColorPicker_o.h"
#include "services/omFileLocations.h"
#include "services/omFileLocations_o.h"
#include "services/omHelpAssistant.h"
#include "services/omLineStyleFile.h"
#include "services/omMacroManager_o.h"
#include "base/omOMWindow_o.h"
#include "services/omServiceHost.h"
#include "values/omMathUtility_o.h"
#include "values/omValueObjects.h"

namespace
{
// Made on first request and kept in the cache.
template <class T, class Api>
int cached(T*& cache, omObject* parent, Api** out)
{
  // Checked first, so a call with nowhere to put the result does not create the object either.
  if (out == nullptr)
    return 0;
  // The cache is a reference to the caller's own pointer, so this assignment is what makes the
  // next call find the object. The parent matters only on that first call.
  if (cache == nullptr)
    cache = new T(parent);
  *out = cache;
  return 1;
}

// Null when the system services or the frame are not there, so callers must check it.
CKrMainFrame* mainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub != nullptr ? hub->GetMainFrame() : nullptr;
}
}

int omApplication_o::GetSystemFiles(omSystemFiles** files) { return cached(m_services.systemFiles, this, files); }

int omApplication_o::GetDrawingSupportFiles(omDrawingSupportFiles** files)
{
  return cached(m_services.drawingSupportFiles, this, files);
}

int omApplication_o::GetInterfaceFiles(omInterfaceFiles** files)
{
  return cached(m_services.interfaceFiles, this, files);
}

int omApplication_o::GetMathUtility(omMathUtility** utility) { return cached(m_services.mathUtility, this, utility); }

int omApplication_o::GetMacroManager(omMacroManager** manager)
{
  return cached(m_services.macroManager, this, manager);
}

// One options object for the process; it has no parent.
int omApplication_o::GetApplicationOptions(omApplicationOptions** options)
{
  if (options == nullptr)
    return 0;
  // Built on the first call and kept until the process ends. It is not on the heap, so a caller
  // must not delete it.
  static omApplicationOptions_o processOptions;
  *options = &processOptions;
  return 1;
}

int omApplication_o::CreateColorPicker(bool first, bool second, omColorPicker** picker)
{
  // Each call makes a new picker with the application as its parent; none is kept in m_services.
  if (picker == nullptr)
    return 0;
  *picker = new omColorPicker_o(this, first, second);
  return 1;
}

// The wrapper is reused as long as the main widget is the same one. When another widget has taken
// its place, the old wrapper is deleted, so a pointer from an earlier call must not be kept across
// such a change.
int omApplication_o::GetMainWindow(omOMWindow** window)
{
  if (window == nullptr)
    return 0;
  *window = nullptr;
  QWidget* widget = omServiceHost::mainWidget();
  // The null test must come first, since the second one reads the wrapper.
  if (m_services.mainWindow == nullptr || m_services.mainWindow->widget() != widget) {
    // With no widget to wrap, the call fails before the delete, so an existing wrapper is kept.
    if (widget == nullptr)
      return 0;
    delete m_services.mainWindow;
    m_services.mainWindow = new omOMWindow_o(this, widget);
  }
  *window = m_services.mainWindow;
  return 1;
}

int omApplication_o::GetHWND(long* handle)
{
  CKrMainFrame* frame = mainFrame();
  // On failure the caller's handle is left as it was, not set to 0.
  if (handle == nullptr || frame == nullptr)
    return 0;
  *handle = static_cast<long>(frame->GetWindowHandle());
  return 1;
}

int omApplication_o::get_WindowState(omWindowState_e* state)
{
  QWidget* widget = omServiceHost::mainWidget();
  // The state is likewise left untouched on failure.
  if (state == nullptr || widget == nullptr)
    return 0;
  *state = static_cast<omWindowState_e>(omOMWindow_o::stateOf(*widget));
  return 1;
}

// Minimised (0), maximised (1) and normal (2); any other state changes
// nothing and answers 1, as the window object does.
int omApplication_o::put_WindowState(omWindowState_e state)
{
  QWidget* widget = omServiceHost::mainWidget();
  if (widget == nullptr)
    return 0;
  // The state is not read back, unlike in put_Visible, so 1 says only that there was a window to
  // act on.
  omOMWindow_o::applyState(*widget, static_cast<int>(state));
  return 1;
}

// The new colour is handed out before its value is set, so the caller holds an object whatever the
// answer. The answer is that of SetRGBColor; GetColorByIndex and GetNamedColor work the same way.
int omApplication_o::GetRGBColor(long red, long green, long blue, omColor** color)
{
  if (color == nullptr)
    return 0;
  omColor_o* made = new omColor_o(this);
  *color = made;
  return made->SetRGBColor(red, green, blue);
}

int omApplication_o::GetColorByIndex(long index, omColor** color)
{
  if (color == nullptr)
    return 0;
  omColor_o* made = new omColor_o(this);
  *color = made;
  return made->SetColorByIndex(index);
}

int omApplication_o::GetNamedColor(omNamedColor_e name, omColor** color)
{
  if (color == nullptr)
    return 0;
  omColor_o* made = new omColor_o(this);
  *color = made;
  return made->SetNamedColor(name);
}

bool omApplication_o::verifyLineStylePattern(const QString& pattern) { return omLineStyleFile::verifyPattern(pattern); }

// The pattern goes to the file code as given, without a call to verifyLineStylePattern here. The
// flag and the return value agree.
int omApplication_o::CreateLineStyle(const QString& name, const QString& path, const QString& description,
                                     const QString& pattern, bool* created)
{
  if (created == nullptr)
    return 0;
  *created = omLineStyleFile::append(path, name, description, pattern);
  return *created ? 1 : 0;
}

int omApplication_o::GetLineStyleListFromFile(const QString& path, QList<QString*>* names,
                                              QList<QString*>* descriptions)
{
  if (names == nullptr || descriptions == nullptr)
    return 0;
  // Clearing drops only the pointers; strings that the caller had in the lists are not freed.
  names->clear();
  descriptions->clear();
  // Read into local lists first, so a failed read leaves the caller's lists empty and allocates no
  // strings for them.
  QList<QString> readNames, readDescriptions;
  if (!omLineStyleFile::list(path, &readNames, &readDescriptions))
    return 0;
  // Name and description belong together by position, so the loop relies on a description for each
  // name, even an empty one.
  for (int i = 0; i < readNames.size(); ++i) {
    // The new strings are not kept here, so freeing them is up to the caller.
    names->append(new QString(readNames.at(i)));
    descriptions->append(new QString(readDescriptions.at(i)));
  }
  return 1;
}

bool omApplication_o::callAPIHelp()
{
  // Only the file name is fixed here; getHelpFilePath turns it into the path to open.
  return omHelpAssistant::openHelp(omHelpAssistant::getHelpFilePath(QStringLiteral("ombrelapi.qch")));
}

bool omApplication_o::callPremiumHelp()
{
  return omHelpAssistant::openHelp(omHelpAssistant::getHelpFilePath(QStringLiteral("ombrelpremium.qch")));
}

int omApplication_o::getDefaultDwgPath(QString* path) { return omFileLocations::defaultDrawingFolder(path); }

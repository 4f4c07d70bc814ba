// Loading libomInterface at run time and driving its bridge object.
#include "omInterfaceLink.h"

#include <QCoreApplication>
#include <QLibrary>

#include <om/omInterface_x.h>

#include "base/omWrapperLinks.h"

#include <om/omApplication.h>

namespace
{
QLibrary& interfaceLibrary()
{
  static QLibrary library;
  return library;
}
omInterface_x* g_interface = nullptr;
bool g_shutDown = false;
QString g_pathOverride;
}

void omSetInterfaceLibraryPath(const char* path) { g_pathOverride = QString::fromLocal8Bit(path); }

omInterface_x* getOmInterfaceX()
{
  // After disconnectInterface() the pointer is null and the flag set, so the library is not loaded
  // again.
  if (g_interface != nullptr || g_shutDown)
    return g_interface;
  // QLibrary adds the platform's prefix and suffix to the bare name when it loads.
  const QString path = !g_pathOverride.isEmpty()
                           ? g_pathOverride
                           : QCoreApplication::applicationDirPath() + QStringLiteral("/../Frameworks/omInterface");
  QLibrary& library = interfaceLibrary();
  library.setFileName(path);
  if (!library.load())
    return nullptr;
  // A failed load or a missing symbol leaves the pointer null, so the next call tries again.
  auto entry = reinterpret_cast<omGetOmInterfaceFunc>(library.resolve("getOmInterface"));
  if (entry != nullptr)
    g_interface = entry();
  return g_interface;
}

void connectToInterface()
{
  if (omInterface_x* bridge = getOmInterfaceX())
    bridge->connect(dynamic_cast<omApplication*>(omWrapperLinks::application()));
}

void disconnectInterface()
{
  // Fetched before the flag is set. Pointer and flag change before disConnect(), so a call to
  // getOmInterfaceX() from inside it gets null.
  omInterface_x* bridge = getOmInterfaceX();
  g_interface = nullptr;
  g_shutDown = true;
  if (bridge != nullptr)
    bridge->disConnect();
}

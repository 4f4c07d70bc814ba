// The interface library's entry: the bridge object and its life.
#include <omi/omInterface.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <QTranslator>

#include <om/omApplication.h>
#include <om/omApplication_c.h>
#include <omi/omGenerated.h>

namespace
{
omInterface* g_omInt = nullptr;

typedef bool (*ConnectAddinFunc)(bool, omApplication_c*);
typedef void* (*AutomationFunc)();
}

omInterface::omInterface() : root(omNewApplicationRoot())
{
  rootLink.connect(dynamic_cast<omConnectionMgr*>(root));
}

omInterface::~omInterface()
{
  if (rootLink.peer() != nullptr)
    delete root;
  root = nullptr;
  delete translator;
}

omApplication* omInterface::getOmApplicationI()
{
  return rootLink.peer() != nullptr ? root : nullptr;
}

void omInterface::connect(omApplication* application)
{
  omApplication* current = getOmApplicationI();
  if (current == nullptr || application == nullptr)
    return;
  current->setOmParent(application);
  application->RegisterEvents(omEventManagerOf(current));
  QString folder;
  current->GetMessageFolder(&folder);
  delete translator;
  translator = new QTranslator;
  translator->load(QStringLiteral("ominterface.qm"), folder, QString(), QString());
  QCoreApplication::installTranslator(translator);
}

void omInterface::disConnect()
{
  destroyOmInterface();
}

bool omInterface::ConnectCppAddinToOmbrel(QLibrary* library, int number)
{
  if (library == nullptr)
    return false;
  auto entry = reinterpret_cast<ConnectAddinFunc>(library->resolve("connectToOmbrel"));
  omApplication* current = getOmApplicationI();
  if (entry == nullptr || current == nullptr)
    return false;
  omApplication_c* handle = getOmApplicationC(current);
  try {
    return entry(true, handle);
  } catch (...) {
    // An add-in's exception ends at its own entry; the add-in keeps its handle.
    return false;
  }
}

omApplication_c* omInterface::getOmApplicationC(omApplication* application)
{
  return new omApplication_c(application);
}

void* omInterface::getAuInterface()
{
  QLibrary library(QStringLiteral("omAutomation.dll"));
  auto entry = reinterpret_cast<AutomationFunc>(library.resolve("getAuInterface"));
  return entry != nullptr ? entry() : nullptr;
}

omInterface_x* getOmInterface()
{
  if (g_omInt == nullptr)
    g_omInt = new omInterface;
  return g_omInt;
}

void destroyOmInterface()
{
  omInterface* object = g_omInt;
  g_omInt = nullptr;
  delete object;
}

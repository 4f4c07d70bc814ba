// The depth of the dispatches under way and the work they put off.
#include "omDispatchGuard.h"

#include <om/omObject.h>

#include <QList>

namespace
{
int g_depth = 0;
QList<std::function<void()>>& putOff()
{
  static QList<std::function<void()>> work;
  return work;
}
}

omDispatchGuard::omDispatchGuard() { ++g_depth; }

omDispatchGuard::~omDispatchGuard()
{
  if (g_depth > 1) {
    --g_depth;
    return;
  }
  // Work run here may dispatch again: it stays inside the outermost guard.
  while (!putOff().isEmpty()) {
    std::function<void()> work = putOff().takeFirst();
    work();
  }
  g_depth = 0;
}

bool omDispatchGuard::active() { return g_depth > 0; }

void omDispatchGuard::later(std::function<void()> work)
{
  if (g_depth == 0)
    work();
  else
    putOff().append(std::move(work));
}

void omDispatchGuard::deleteLater(omObject* object)
{
  if (object == nullptr)
    return;
  if (g_depth == 0) {
    delete object;
    return;
  }
  object->setOmParent(nullptr);
  // Its interface objects go now: handles the add-ins hold answer 2 from
  // here on, and the dispatch under way stops at the manager that died.
  omObjectPtrArray* children = object->getOmChildren();
  while (children->getSize() > 0) {
    omObject* child = (*children)[0];
    if (child == nullptr) {
      children->removeAt(0);
      continue;
    }
    delete child;
  }
  putOff().append([object]() { delete object; });
}

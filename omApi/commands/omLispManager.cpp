// Registering and calling add-in LISP functions.
#include "omLispManager.h"

#include <QList>

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResultCodes.h>

#include "base/omDispatchGuard.h"
#include "base/omAddinIds.h"
#include "omLispFunction_o.h"

namespace
{
QList<omLispManager*>& managers()
{
  static QList<omLispManager*> all;
  return all;
}
}

namespace
{
// Whether the function is still the parent's child: a parent that goes
// while a dispatch is under way deletes its children at once, before its
// own destructor (and this manager's) runs.
bool stillOwned(omObject* parent, omObject* function)
{
  if (parent == nullptr)
    return true;
  omObjectPtrArray* children = parent->getOmChildren();
  for (int i = 0; children != nullptr && i < int(children->getSize()); ++i)
    if ((*children)[i] == function)
      return true;
  return false;
}
}

omLispManager::omLispManager(CKrDocument* document, omObject* parent) : m_document(document), m_parent(parent)
{
  managers().append(this);
}

omLispManager::~omLispManager()
{
  managers().removeOne(this);
  const QStringList names = m_functions.keys();
  for (const QString& name : names)
    RemoveLispFunction(name);
}

void omLispManager::forgetDocument()
{
  m_document = nullptr;
  for (omLispFunction_o* function : m_functions)
    function->forgetDocument();
}

int omLispManager::CreateLispFunction(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                                      omLispFunction** function)
{
  if (error == nullptr || function == nullptr)
    return 0;
  *function = nullptr;
  *error = static_cast<omCreateCommandError_e>(0);
  const QString key = name.toUpper();
  if (omLispFunction_o* existing = m_functions.value(key)) {
    *error = static_cast<omCreateCommandError_e>(1);
    *function = existing;
    return 0;
  }
  CKrAPI* api = m_document != nullptr ? m_document->GetKrAPI() : nullptr;
  if (api == nullptr || name.isEmpty() || api->zpt_register_funcW(name.toStdWString().c_str(), &notify) != kKrResultNormal)
    return 0;
  omLispFunction_o* made = new omLispFunction_o(m_document, name, omFixUuid(identifier));
  made->setOmParent(m_parent);
  m_functions.insert(key, made);
  *function = made;
  return 1;
}

int omLispManager::RemoveLispFunction(const QString& name)
{
  omLispFunction_o* function = m_functions.take(name.toUpper());
  if (function == nullptr)
    return 0;
  if (CKrAPI* api = m_document != nullptr ? m_document->GetKrAPI() : nullptr)
    api->zpt_unregisterW(name.toStdWString().c_str());
  if (stillOwned(m_parent, function))
    omDispatchGuard::deleteLater(function);
  return 1;
}

void omLispManager::RemoveLispFunctions(const QString& identifier)
{
  QStringList names;
  for (auto it = m_functions.cbegin(); it != m_functions.cend(); ++it) {
    if (it.value()->apiId.compare(identifier, Qt::CaseInsensitive) == 0)
      names.append(it.key());
  }
  for (const QString& name : names)
    RemoveLispFunction(name);
}

int omLispManager::notify()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  for (omLispManager* manager : managers()) {
    if (manager->m_document == document && document != nullptr) {
      manager->serve();
      break;
    }
  }
  return kKrResultNormal;
}

void omLispManager::serve()
{
  QString name;
  if (CKrOMAPIHelper* helper = GetOMAPIHelper())
    helper->GetLISPFuncName(m_document, name);
  omLispFunction_o* function = m_functions.value(name.toUpper());
  if (function != nullptr)
    function->call();
}

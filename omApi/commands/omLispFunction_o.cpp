// Add-in LISP functions.
#include "omLispFunction_o.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDocument.h>

#include <om/omEvents.h>

#include "base/omDispatchGuard.h"
#include "omLispParameter_o.h"

omLispFunction_o::omLispFunction_o(CKrDocument* document, const QString& functionName, const QString& identifier)
    : name(functionName), apiId(identifier), m_document(document)
{
}

omLispFunction_o::~omLispFunction_o() = default;

int omLispFunction_o::IsSame(omLispFunction* other) { return other == this ? 1 : 0; }

int omLispFunction_o::RegisterEvents(omLispFunctionEvents* sink)
{
  m_sink = sink;
  return 1;
}

int omLispFunction_o::UnRegisterEvents(omLispFunctionEvents* sink)
{
  if (sink == m_sink)
    m_sink = nullptr;
  return 0;
}

int omLispFunction_o::GetName(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = name;
  return 1;
}

int omLispFunction_o::GetApiID(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = apiId;
  return 1;
}

int omLispFunction_o::GetArguments(QList<omLispParameter*>* arguments)
{
  CKrAPI* api = m_document != nullptr ? m_document->GetKrAPI() : nullptr;
  if (arguments == nullptr || api == nullptr)
    return 0;
  arguments->clear();
  zpt_resbufW* chain = api->zpt_getargsW();
  for (omLispParameter_o* parameter : omLispParameter_o::split(api, chain, this)) {
    if (m_keep > 0)
      m_made.append(parameter);
    arguments->append(parameter);
  }
  if (chain != nullptr)
    api->zpt_relrbW(chain);
  return 1;
}

int omLispFunction_o::CreateReturnValue(omLispParameter** value)
{
  if (value == nullptr)
    return 0;
  omLispParameter_o* parameter = new omLispParameter_o(m_document != nullptr ? m_document->GetKrAPI() : nullptr, nullptr);
  parameter->setOmParent(this);
  if (m_keep > 0)
    m_made.append(parameter);
  *value = parameter;
  return 1;
}

int omLispFunction_o::SetReturnValue(omLispParameter* value)
{
  omLispParameter_o* parameter = dynamic_cast<omLispParameter_o*>(value);
  CKrAPI* api = m_document != nullptr ? m_document->GetKrAPI() : nullptr;
  if (parameter == nullptr || api == nullptr || parameter->chain() == nullptr)
    return 0;
  api->zpt_retvalW(parameter->chain());
  return 1;
}

void omLispFunction_o::call()
{
  if (m_sink == nullptr)
    return;
  ++m_keep;
  {
    omDispatchGuard dispatch;
    m_sink->ExecuteFunctionNotify();
  }
  if (--m_keep == 0) {
    const QList<omLispParameter_o*> made = m_made;
    m_made.clear();
    qDeleteAll(made);
  }
}

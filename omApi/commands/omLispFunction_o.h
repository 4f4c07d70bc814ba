// A LISP function an add-in made in one document: LISP calls it by name and
// the function fires ExecuteFunctionNotify; the add-in reads the arguments
// and hands back the result during the event.
#pragma once

#include <QList>
#include <QString>

#include "omLispFunction_u.h"

class CKrDocument;
class omLispParameter_o;

class omLispFunction_o : public omLispFunction_u
{
public:
  omLispFunction_o(CKrDocument* document, const QString& name, const QString& identifier);
  ~omLispFunction_o() override;

  int IsSame(omLispFunction* other) override;
  int RegisterEvents(omLispFunctionEvents* sink) override;
  int UnRegisterEvents(omLispFunctionEvents* sink) override;
  int GetName(QString* name) override;
  int GetApiID(QString* identifier) override;
  int GetArguments(QList<omLispParameter*>* arguments) override;
  int CreateReturnValue(omLispParameter** value) override;
  int SetReturnValue(omLispParameter* value) override;

  // Serves one call: fires the event, then frees what the call made.
  void call();
  void forgetDocument() { m_document = nullptr; }

  const QString name;
  const QString apiId;

private:
  CKrDocument* m_document;
  omLispFunctionEvents* m_sink = nullptr;
  int m_keep = 0;
  QList<omLispParameter_o*> m_made;
};

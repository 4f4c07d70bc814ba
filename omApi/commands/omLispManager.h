// The add-in LISP functions of one document: registered by name with the
// document's ZPT interface, all with one callback that finds the function
// being called.
#pragma once

#include <QMap>
#include <QString>

#include <om/omEnums.h>

class CKrDocument;
class omLispFunction;
class omLispFunction_o;
class omObject;

class omLispManager
{
public:
  // parent owns the function objects (the document object).
  omLispManager(CKrDocument* document, omObject* parent);
  ~omLispManager();
  omLispManager(const omLispManager&) = delete;
  omLispManager& operator=(const omLispManager&) = delete;

  int CreateLispFunction(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                         omLispFunction** function);
  int RemoveLispFunction(const QString& name);
  // Every function of that add-in (the identifier compared without case).
  void RemoveLispFunctions(const QString& identifier);
  // The host document goes: nothing is unregistered from a dead interface.
  void forgetDocument();
  // The callback of every add-in LISP function: serves the call in the active document.
  static int notify();

private:
  void serve();

  CKrDocument* m_document;
  omObject* m_parent;
  QMap<QString, omLispFunction_o*> m_functions;
};

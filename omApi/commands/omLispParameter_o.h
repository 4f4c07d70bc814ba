// One LISP value handed to or from an add-in's LISP function: a result-buffer
// chain of the document's ZPT interface, owned by the parameter.
#pragma once

#include "omLispParameter_u.h"

class CKrAPI;
struct zpt_resbufW;

class omLispParameter_o : public omLispParameter_u
{
public:
  // Takes the chain (may be null); api releases it.
  omLispParameter_o(CKrAPI* api, zpt_resbufW* chain);
  ~omLispParameter_o() override;

  int IsSame(omLispParameter* other) override;
  int get_Type(omLispParameterType_e* type) override;
  int GetInteger(long* value) override;
  int GetDouble(double* value) override;
  int GetPoint(omMathPoint** point) override;
  int GetString(QString* value) override;
  int GetHandle(QString* handle) override;
  // The elements are children of this parameter and go with it.
  int GetList(QList<omLispParameter*>* values) override;
  int SetToInteger(long value) override;
  int SetToDouble(double value) override;
  int SetToNil() override;
  int SetToVoid() override;
  int SetToTrue() override;
  int SetToString(const QString& value) override;
  int SetToPoint(omMathPoint* point) override;
  int SetToHandle(const QString& handle) override;
  // 0 for an empty list or an entry that is no LISP parameter.
  int SetToList(const QList<omObject*>& elements) override;

  zpt_resbufW* chain() const { return m_chain; }
  // The ZPT type code of the first node, 0 without a chain.
  int code() const;
  // Splits a chain into one parameter per top-level element (a list counts as one).
  static QList<omLispParameter_o*> split(CKrAPI* api, const zpt_resbufW* chain, omObject* parent);

private:
  int replace(zpt_resbufW* node);

  CKrAPI* m_api;
  zpt_resbufW* m_chain;
};

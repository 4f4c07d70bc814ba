// The wrapper of a dictionary (type code 98): its entries by name. An entry
// taken out of a dictionary is erased with it; an object that is no entry
// has no name in it (0).
#pragma once

#include "omDbObjectImpl.h"
#include "omDictionary_u.h"

#include <kit/DbDictionary.h>

class omDictionary_o : public omDbObjectImpl<omDictionary_u, OdDbDictionary>
{
public:
  omDictionary_o(omObject* parent, const OdDbObjectId& id);

  int CreateDictionary(const QString& name, omDictionary** out) override;
  int GetEntry(const QString& name, omObjectType_e* type, omObject** object) override;
  int SetEntry(const QString& name, omObject* object) override;
  int HasEntry(const QString& name, bool* out) override;
  int RemoveEntry(const QString& name) override;
  int GetNameOf(omObject* object, QString* name) override;
  int RenameEntry(const QString& oldName, const QString& newName, bool* done) override;
  int GetEntries(QList<long>* types, QList<omObject*>* objects) override;
  int CreateXRecord(const QString& name, omXRecord** out) override;
  // A dictionary's handle in lower-case hexadecimal digits.
  int get_Handle(QString* out) override;

  // A name that may be a dictionary's key: none of | * \ : ; < > ? " , =
  static bool isValidDictionaryName(const QString& name);
};

#include "KrPropertyTables.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrPropertyDescription.h>

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/RxObject.h>

#include <QCoreApplication>

#include <map>
#include <mutex>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertyBase", text); }

struct Registry
{
  CKrPropertyDescriptionCollection common;
  std::map<OdRxClass*, KrPropertyList> own;
  std::map<OdRxClass*, std::unique_ptr<CKrPropertyPE>> extensions;
};

void addFamily(Registry& registry, const std::vector<KrPropertyRegistration>& family)
{
  for (const KrPropertyRegistration& entry : family)
  {
    KrPropertyList& list = registry.own[entry.entityClass];
    list.insert(list.end(), entry.properties.begin(), entry.properties.end());
  }
}

Registry& registry()
{
  static Registry* instance = [] {
    auto* r = new Registry;
    for (auto& description : KrCommonEntityProperties())
      r->common.append(description);
    addFamily(*r, KrCurveProperties());
    addFamily(*r, KrPolylineProperties());
    addFamily(*r, KrTextProperties());
    addFamily(*r, KrBlockAndHatchProperties());
    addFamily(*r, KrDimensionProperties());
    addFamily(*r, KrViewportProperties());
    return r;
  }();
  return *instance;
}

std::mutex& registryMutex()
{
  static std::mutex mutex;
  return mutex;
}

// Common properties, then the class's ancestors' own lists from the base down.
std::unique_ptr<CKrPropertyPE> buildExtension(Registry& r, OdRxClass* entityClass)
{
  std::vector<OdRxClass*> chain;
  for (OdRxClass* c = entityClass; c; c = c->myParent())
    chain.insert(chain.begin(), c);
  CKrPropertyDescriptionCollection descriptions = r.common;
  for (OdRxClass* c : chain)
  {
    auto own = r.own.find(c);
    if (own != r.own.end())
      for (const auto& description : own->second)
        descriptions.append(description);
  }
  return std::unique_ptr<CKrPropertyPE>(new CKrPropertyPE(std::move(descriptions)));
}

QString className(const OdDbObject* object)
{
  return object && object->isA() ? QString::fromStdWString(object->isA()->name().str()) : QString();
}
} // namespace

const CKrPropertyPE* CKrPropertyBase::GetPropertyPE(OdRxClass* entityClass)
{
  if (!entityClass || !entityClass->isDerivedFrom(OdDbEntity::desc()))
    return nullptr;
  std::lock_guard<std::mutex> lock(registryMutex());
  Registry& r = registry();
  auto found = r.extensions.find(entityClass);
  if (found == r.extensions.end())
    found = r.extensions.emplace(entityClass, buildExtension(r, entityClass)).first;
  return found->second.get();
}

const CKrPropertyPE* CKrPropertyBase::GetPropertyPE(const OdDbObject* object)
{
  return object ? GetPropertyPE(object->isA()) : nullptr;
}

const CKrPropertyDescriptionCollection& CKrPropertyBase::CommonProperties()
{
  std::lock_guard<std::mutex> lock(registryMutex());
  return registry().common;
}

CKrString CKrPropertyBase::UndoLabel() { return CKrString(tr("Properties")); }

bool CKrPropertyBase::SetValue(const std::vector<OdDbObjectId>& ids, const CKrPropertyDescription& description,
                               const CKrVariant& value, CKrString& reason)
{
  reason = CKrString();
  OdDbDatabase* database = nullptr;
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
      continue;
    database = database ? database : object->database();
    const CKrString refused = description.checkValue(object.get(), value);
    if (!refused.isEmpty())
    {
      reason = CKrString(tr("%1 (%2)").arg(refused.toQString(), className(object.get())));
      return false;
    }
  }
  if (!database)
    return false;
  if (auto* own = CKrDatabase::cast(database).get())
    own->StartUndoRecord(UndoLabel());
  else
    database->startUndoRecord();
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    CKrString unused;
    if (!object.isNull())
      description.setValue(object.get(), value, unused);
  }
  // The next mark closes this step, so that U takes back exactly the change.
  database->startUndoRecord();
  return true;
}

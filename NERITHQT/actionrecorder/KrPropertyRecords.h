// The records of property changes and of objects added and modified, with
// the snapshots of an object's properties they are computed from.
#pragma once

#include "actionrecorder/KrActionSaver.h"

#include <kernel/KrActionRecords.h>

#include <kit/DbObjectReactor.h>

#include <map>
#include <utility>

class CKrPropertyDescription;
class CKrVariantCollection;

class CKrPropertyChangedImpl : public CKrPropertyChanged, public CKrActionSaver
{
public:
  // (category, name) of a property.
  typedef std::pair<CKrString, CKrString> Key;
  // Every property of one object as the properties palette lists it.
  typedef std::map<Key, CKrVariant> Snapshot;

  CKrPropertyChangedImpl() = default;
  CKrPropertyChangedImpl(const OdDbObject* object, const Key* key, const CKrVariant& value, const CKrVariant& tag);

  bool IsExecutable() const override { return false; }
  OdResBufPtr GetExecutableData() const override { return OdResBufPtr(); }
  const CKrString& GetName() const override { return m_name; }
  const CKrString& GetCategory() const override { return m_category; }
  CKrVariant GetValue(CKrDocument* document) const override;
  CKrVariant GetTag(CKrDocument* document) const override;
  OdRxClass* GetClass() const override { return m_class; }
  OdDbHandle GetHandle() const override { return m_handle; }
  const QByteArray& ValueBytes() const { return m_value; }
  // Name, category, value and tag; not the class and handle.
  OdRxObjectPtr clone() const override;

  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

  static Snapshot GetProperites(const OdDbObject* object);
  static void FillProps(const OdDbObject* object, const CKrPropertyDescription& description, Snapshot& snapshot);
  // The vertices of a polyline, solid, face, leader or mesh, and a spline's
  // fit points, each tagged with its number; false for another kind.
  static bool VertexCollection(const OdDbObject* object, CKrVariantCollection& points);
  static bool FitPointCollection(const OdDbObject* object, CKrVariantCollection& points);
  // A record per property of later whose value is missing from earlier or differs there.
  static CKrPropertyChangedArray GetDifference(const OdDbObject* object, const Snapshot& earlier,
                                               const Snapshot& later);

private:
  CKrString m_name, m_category;
  QByteArray m_value, m_tag;
  OdRxClass* m_class = nullptr;
  OdDbHandle m_handle;
};

class CKrObjectAddedImpl : public CKrObjectAdded
{
public:
  explicit CKrObjectAddedImpl(const OdDbObject* object);

  bool IsExecutable() const override { return false; }
  OdResBufPtr GetExecutableData() const override { return OdResBufPtr(); }
  OdRxClass* GetClass() const override { return m_class; }
  const CKrPropertyChangedArray& GetAllProperties() const override { return m_all; }
  // The properties that differ from a new object of the class with the drawing's defaults.
  const CKrPropertyChangedArray& GetPropertiesDiff() const override { return m_diff; }
  OdDbHandle GetHandle() const override { return m_handle; }

private:
  OdRxClass* m_class;
  OdDbHandle m_handle;
  CKrPropertyChangedArray m_all, m_diff;
};

class CKrObjectModifiedImpl : public CKrObjectModified
{
public:
  explicit CKrObjectModifiedImpl(const OdDbObject* object);

  bool IsExecutable() const override { return false; }
  OdResBufPtr GetExecutableData() const override { return OdResBufPtr(); }
  OdRxClass* GetClass() const override { return m_class; }
  const CKrPropertyChangedArray& GetProperties() const override { return m_changes; }
  OdDbHandle GetHandle() const override { return m_handle; }
  void ModificationStarted(const OdDbObject* object);
  void ModificationEnded(const OdDbObject* object);

private:
  OdRxClass* m_class;
  OdDbHandle m_handle;
  CKrPropertyChangedImpl::Snapshot m_start;
  CKrPropertyChangedArray m_changes;
};

// Carries the record of an object opened for change until the change is
// told; the record's reference is the recorder's.
class CKrObjectAttachment : public OdDbObjectReactor
{
  ODRX_DECLARE_MEMBERS(CKrObjectAttachment);

public:
  CKrObjectModifiedImpl* m_pRecord = nullptr;
};

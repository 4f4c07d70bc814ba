// Hyperlinks of entities, kept in the entity's "PE_URL" extended data: the
// link's name (a 1000 group), then inside braces (1002 "{" ... "}") its
// description, its sub-location and its flags (1000, 1000, 1071). The
// extension is registered on OdDbEntity, so every entity class has it:
//   OdDbEntityHyperlinkPEPtr pe = OdDbEntityHyperlinkPE::cast(pEnt->queryX(OdDbEntityHyperlinkPE::desc()));
#pragma once

#include <kit/OdArray.h>
#include <kit/OdString.h>
#include <kit/RxObject.h>

class OdDbObject;

// One link: name (the address), description, sub-location and flags.
class KIT_EXPORT OdDbHyperlink
{
public:
  OdDbHyperlink() = default;
  OdDbHyperlink(const OdString& name, const OdString& description, const OdString& subLocation, OdInt32 flags = 0)
      : m_name(name), m_description(description), m_subLocation(subLocation), m_flags(flags)
  {
  }
  const OdString& name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }
  const OdString& description() const { return m_description; }
  void setDescription(const OdString& description) { m_description = description; }
  const OdString& subLocation() const { return m_subLocation; }
  void setSubLocation(const OdString& subLocation) { m_subLocation = subLocation; }
  OdInt32 flags() const { return m_flags; }
  void setFlags(OdInt32 flags) { m_flags = flags; }

private:
  OdString m_name;
  OdString m_description;
  OdString m_subLocation;
  OdInt32 m_flags = 0;
};

// An ordered list of links; index 0 is the head.
class KIT_EXPORT OdDbHyperlinkCollection : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbHyperlinkCollection);

public:
  int count() const { return static_cast<int>(m_items.size()); }
  // Null for an index outside 0 .. count() - 1.
  const OdDbHyperlink* item(int index) const;
  void addHead(const OdString& name, const OdString& description, const OdString& subLocation = OdString());
  void addTail(const OdString& name, const OdString& description, const OdString& subLocation = OdString());
  void insertAt(int index, const OdString& name, const OdString& description,
                const OdString& subLocation = OdString());
  // Removing from an empty collection does nothing.
  void removeHead();
  void removeTail();
  void removeAt(int index);

private:
  OdArray<OdDbHyperlink> m_items;
  friend class OdDbEntityHyperlinkPE;
};
typedef OdSmartPtr<OdDbHyperlinkCollection> OdDbHyperlinkCollectionPtr;

class KIT_EXPORT OdDbEntityHyperlinkPE : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbEntityHyperlinkPE);

public:
  // A new collection with the links of the object (one at most: the data
  // holds one link). The two flags are accepted for callers that pass them;
  // nested links of block definitions are not kept, so neither changes the answer.
  virtual OdDbHyperlinkCollectionPtr getHyperlinkCollection(const OdDbObject* pObject, bool oneOnly = false,
                                                            bool ignoreBlockDefinition = true);
  // Stores the head link of the collection on the object (open for write),
  // registering "PE_URL" in the drawing when needed; an empty collection
  // removes the object's link. Raises the kit's error of the change.
  virtual void setHyperlinkCollection(OdDbObject* pObject, const OdDbHyperlinkCollection* pCollection);
  virtual OdUInt32 getHyperlinkCount(const OdDbObject* pObject, bool ignoreBlockDefinition = true);
  virtual bool hasHyperlink(const OdDbObject* pObject, bool ignoreBlockDefinition = true);
};
typedef OdSmartPtr<OdDbEntityHyperlinkPE> OdDbEntityHyperlinkPEPtr;

// Registers the classes and puts the extension on OdDbEntity (at the kit's start).
KIT_EXPORT void odDbInitHyperlinkClasses();

// The groups of an entity's list (the list with defaults that the host's
// filer writes) that a selection filter names, read straight from the
// entity's fields for the kinds filters meet most: lines, circles, arcs,
// points, texts, block references and light-weight polylines, with the
// groups every entity has. Each kind's reader is a facet of its class
// (kit/DbEntityKind.h) and answers for that class alone; a class derived
// from it, a kind without one or a group its reader does not know is read
// from the host's list instead.
#pragma once

#include <kernel/KrAPI.h>

#include <kit/OdString.h>

class OdDbEntity;

class CKrFilterGroups
{
public:
  CKrFilterGroups() = default;
  CKrFilterGroups(const CKrFilterGroups&) = delete;
  CKrFilterGroups& operator=(const CKrFilterGroups&) = delete;

  // Reads the entity's groups of the codes (each named once); false when
  // one of them is not read straight from this entity (the groups read so
  // far are dropped).
  bool read(const OdDbEntity* entity, const short* codes, int count);
  // The groups read, in a list held in place; null when there are none.
  const zpt_resbufW* list() const { return m_count ? &m_items[0] : nullptr; }
  int count() const { return m_count; }

  // For the readers: one group appended; false when the groups are full.
  bool text(short code, const OdString& value);
  bool integer(short code, int value);
  bool longInteger(short code, OdInt64 value);
  bool real(short code, double value);
  bool point(short code, double x, double y, double z);

private:
  zpt_resbufW* add(short code);

  static const int kMostGroups = 64;
  static const int kMostTexts = 8;
  zpt_resbufW m_items[kMostGroups];
  OdString m_texts[kMostTexts];
  int m_count = 0;
  int m_textCount = 0;
};

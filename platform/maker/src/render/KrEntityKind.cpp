/*
 * Gives the behaviour a kind's facet falls back on where it overrides nothing: a group as its
 * item, no parts, no paint, and false to the questions about geometry. The facet is looked up by
 * the entity's runtime class, so the entity must not be null.
 */
#include "KrEntityKind.h"

#include "KrDisplayMaking.h"

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(KrEntityKind, OdRxObject)

const KrEntityKind* KrEntityKind::of(const OdDbEntity* entity) { return KrEntityKinds::of(entity->isA()); }

void KrEntityKind::item(KrDisplay::ItemMaking& making) const { making.group(); }

void KrEntityKind::parts(KrDisplay::Builder&, KrDisplay::Made&) const {}

void KrEntityKind::paint(const OdDbEntity*, const OdGeMatrix3d&, KrPaint::State&, int) const {}

// False leaves points untouched.
bool KrEntityKind::vertices(const OdDbEntity*, std::vector<OdGePoint3d>&) const { return false; }

bool KrEntityKind::planArc(const OdDbEntity*, KrDisplay::Circular&) const { return false; }

bool KrEntityKind::bulgedPoints(const OdDbEntity*, double, std::vector<OdGePoint3d>&) const { return false; }

bool KrEntityKind::textRun(const OdDbEntity*, KrPaint::TextRun&, KrPaint::FamilyCache*) const { return false; }

// Attribute definitions and attributes: texts with a tag and flags.
#include <kit/DbEntityKind.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>

ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, L"AcDbAttributeDefinition", L"ATTDEF", L"")
ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText, L"AcDbAttribute", L"ATTRIB", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindAttributeDefinition(&OdDbAttributeDefinition::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindAttribute(&OdDbAttribute::desc, OdDbEntityKind::kAlsoR12);

namespace
{
enum { kInvisible = 1, kConstant = 2, kVerifiable = 4, kPreset = 8, kAllFlags = 15 };

void checkTag(const OdString& tag)
{
  if (tag.isEmpty() || tag.find(L' ') >= 0)
    throw OdError(eInvalidInput);
}

OdInt16 withFlag(OdInt16 flags, int bit, bool on) { return OdInt16(on ? (flags | bit) : (flags & ~bit)); }

// The subclass version goes into files of release 2010 and later.
bool writesVersion(OdDbDxfFiler* pFiler)
{
  return pFiler->filerType() != OdDb::kFileFiler || pFiler->dwgVersion() >= OdDb::vAC24;
}

OdDb::TextVertMode vertModeOf(OdInt16 mode)
{
  return mode >= OdDb::kTextBase && mode <= OdDb::kTextTop ? OdDb::TextVertMode(mode) : OdDb::kTextBase;
}
}

// Definition.

OdDbAttributeDefinition::OdDbAttributeDefinition() = default;

OdString OdDbAttributeDefinition::tag() const
{
  assertReadEnabled();
  return m_tag;
}

void OdDbAttributeDefinition::setTag(const OdString& tag)
{
  checkTag(tag);
  assertWriteEnabled();
  m_tag = tag;
}

OdString OdDbAttributeDefinition::prompt() const
{
  assertReadEnabled();
  return m_prompt;
}

void OdDbAttributeDefinition::setPrompt(const OdString& prompt)
{
  assertWriteEnabled();
  m_prompt = prompt;
}

#define OD_ATTRIBUTE_FLAG(ClassName, Getter, Setter, Bit) \
  bool ClassName::Getter() const                          \
  {                                                       \
    assertReadEnabled();                                  \
    return (m_flags & Bit) != 0;                          \
  }                                                       \
  void ClassName::Setter(bool on)                         \
  {                                                       \
    assertWriteEnabled();                                 \
    m_flags = withFlag(m_flags, Bit, on);                 \
  }

OD_ATTRIBUTE_FLAG(OdDbAttributeDefinition, isInvisible, setInvisible, kInvisible)
OD_ATTRIBUTE_FLAG(OdDbAttributeDefinition, isConstant, setConstant, kConstant)
OD_ATTRIBUTE_FLAG(OdDbAttributeDefinition, isVerifiable, setVerifiable, kVerifiable)
OD_ATTRIBUTE_FLAG(OdDbAttributeDefinition, isPreset, setPreset, kPreset)
OD_ATTRIBUTE_FLAG(OdDbAttribute, isInvisible, setInvisible, kInvisible)

bool OdDbAttributeDefinition::lockPositionInBlock() const
{
  assertReadEnabled();
  return m_lockPosition;
}

void OdDbAttributeDefinition::setLockPositionInBlock(bool locked)
{
  assertWriteEnabled();
  m_lockPosition = locked;
}

OdUInt16 OdDbAttributeDefinition::fieldLength() const
{
  assertReadEnabled();
  return OdUInt16(m_fieldLength);
}

void OdDbAttributeDefinition::setFieldLength(OdUInt16 length)
{
  assertWriteEnabled();
  m_fieldLength = OdInt16(length);
}

OdResult OdDbAttributeDefinition::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbText"))
    return eBadDxfSequence;
  resetTextFields();
  textFieldsIn(pFiler);
  pFiler->atSubclassData(L"AcDbText"); // files of some writers repeat the marker empty
  while (!pFiler->atEOF())
    pFiler->nextItem();
  if (!pFiler->atSubclassData(L"AcDbAttributeDefinition"))
    return eBadDxfSequence;
  m_tag.empty();
  m_prompt.empty();
  m_flags = m_fieldLength = m_version = 0;
  m_lockPosition = false;
  OdInt16 vertMode = 0;
  // group 280 is the version before the prompt and tag, the lock after them
  bool named = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: m_tag = pFiler->rdString(); named = true; break;
    case 3: m_prompt = pFiler->rdString(); named = true; break;
    case 70: m_flags = OdInt16(pFiler->rdInt16() & kAllFlags); break;
    case 73: m_fieldLength = pFiler->rdInt16(); break;
    case 74: vertMode = pFiler->rdInt16(); break;
    case 280:
      if (named)
        m_lockPosition = pFiler->rdInt16() != 0;
      else
        m_version = pFiler->rdInt16();
      break;
    default: break;
    }
  }
  setVerticalMode(vertModeOf(vertMode));
  return eOk;
}

void OdDbAttributeDefinition::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbText");
  textFieldsOut(pFiler);
  pFiler->wrSubclassMarker(L"AcDbAttributeDefinition");
  if (writesVersion(pFiler))
    pFiler->wrInt16(280, m_version);
  pFiler->wrString(3, m_prompt);
  pFiler->wrString(2, m_tag);
  pFiler->wrInt16(70, m_flags);
  if (m_fieldLength)
    pFiler->wrInt16(73, m_fieldLength);
  if (verticalMode() != OdDb::kTextBase)
    pFiler->wrInt16(74, OdInt16(verticalMode()));
  if (m_lockPosition)
    pFiler->wrInt16(280, 1);
}

// Attribute.

OdDbAttribute::OdDbAttribute() = default;

OdString OdDbAttribute::tag() const
{
  assertReadEnabled();
  return m_tag;
}

void OdDbAttribute::setTag(const OdString& tag)
{
  checkTag(tag);
  assertWriteEnabled();
  m_tag = tag;
}

bool OdDbAttribute::isConstant() const
{
  assertReadEnabled();
  return (m_flags & kConstant) != 0;
}

bool OdDbAttribute::isVerifiable() const
{
  assertReadEnabled();
  return (m_flags & kVerifiable) != 0;
}

bool OdDbAttribute::isPreset() const
{
  assertReadEnabled();
  return (m_flags & kPreset) != 0;
}

bool OdDbAttribute::lockPositionInBlock() const
{
  assertReadEnabled();
  return m_lockPosition;
}

void OdDbAttribute::setLockPositionInBlock(bool locked)
{
  assertWriteEnabled();
  m_lockPosition = locked;
}

OdUInt16 OdDbAttribute::fieldLength() const
{
  assertReadEnabled();
  return OdUInt16(m_fieldLength);
}

void OdDbAttribute::setFieldLength(OdUInt16 length)
{
  assertWriteEnabled();
  m_fieldLength = OdInt16(length);
}

void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* pDef, const OdGeMatrix3d& blockTransform)
{
  if (!pDef)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  setPropertiesFrom(pDef);
  setPosition(pDef->position());
  setAlignmentPoint(pDef->alignmentPoint());
  setNormal(pDef->normal());
  setThickness(pDef->thickness());
  setOblique(pDef->oblique());
  setRotation(pDef->rotation());
  setHeight(pDef->height());
  setWidthFactor(pDef->widthFactor());
  setTextString(pDef->textString());
  setTextStyle(pDef->textStyle());
  setHorizontalMode(pDef->horizontalMode());
  setVerticalMode(pDef->verticalMode());
  mirrorInX(pDef->isMirroredInX());
  mirrorInY(pDef->isMirroredInY());
  m_tag = pDef->tag();
  m_flags = OdInt16((pDef->isInvisible() ? kInvisible : 0) | (pDef->isConstant() ? kConstant : 0) |
                    (pDef->isVerifiable() ? kVerifiable : 0) | (pDef->isPreset() ? kPreset : 0));
  m_fieldLength = OdInt16(pDef->fieldLength());
  m_lockPosition = pDef->lockPositionInBlock();
  transformBy(blockTransform);
}

OdResult OdDbAttribute::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbText"))
    return eBadDxfSequence;
  resetTextFields();
  textFieldsIn(pFiler);
  pFiler->atSubclassData(L"AcDbText");
  while (!pFiler->atEOF())
    pFiler->nextItem();
  if (!pFiler->atSubclassData(L"AcDbAttribute"))
    return eBadDxfSequence;
  m_tag.empty();
  m_flags = m_fieldLength = m_version = 0;
  m_lockPosition = false;
  OdInt16 vertMode = 0;
  bool tagRead = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: m_tag = pFiler->rdString(); tagRead = true; break;
    case 70: m_flags = OdInt16(pFiler->rdInt16() & kAllFlags); break;
    case 73: m_fieldLength = pFiler->rdInt16(); break;
    case 74: vertMode = pFiler->rdInt16(); break;
    case 280:
    {
      // a version number before the tag, the lock after it
      const OdInt16 v = pFiler->rdInt16();
      if (tagRead)
        m_lockPosition = v != 0;
      else
        m_version = v;
      break;
    }
    default: break;
    }
  }
  setVerticalMode(vertModeOf(vertMode));
  return eOk;
}

void OdDbAttribute::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbText");
  textFieldsOut(pFiler);
  pFiler->wrSubclassMarker(L"AcDbAttribute");
  if (writesVersion(pFiler))
    pFiler->wrInt16(280, m_version);
  pFiler->wrString(2, m_tag);
  pFiler->wrInt16(70, m_flags);
  if (m_fieldLength)
    pFiler->wrInt16(73, m_fieldLength);
  if (verticalMode() != OdDb::kTextBase)
    pFiler->wrInt16(74, OdInt16(verticalMode()));
  if (m_lockPosition)
    pFiler->wrInt16(280, 1);
}

// A layer's overrides in the viewports of sheets: one record of the layer's
// extension dictionary per property, a list of (viewport 335, value) pairs.
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbXrecord.h>
#include <kit/OdError.h>

#include <utility>
#include <vector>

namespace
{
// One property a viewport can override: the bit that selects it in a mask, the key of its record
// in the extension dictionary, and the group code of the value that follows each viewport.
struct Kind
{
  int bit;
  const wchar_t* key;
  int code;
};
const Kind kColour = {OdDbLayerTableRecord::kColorOverride, L"ADSK_XREC_LAYER_COLOR_OVR", 420};
const Kind kLinetype = {OdDbLayerTableRecord::kLinetypeOverride, L"ADSK_XREC_LAYER_LINETYPE_OVR", 343};
const Kind kLineWeight = {OdDbLayerTableRecord::kLineWeightOverride, L"ADSK_XREC_LAYER_LINEWT_OVR", 91};
const Kind kAlpha = {OdDbLayerTableRecord::kTransparencyOverride, L"ADSK_XREC_LAYER_ALPHA_OVR", 440};
const Kind kPlotStyle = {OdDbLayerTableRecord::kPlotStyleOverride, L"ADSK_XREC_LAYER_PLOTSTYLE_OVR", 1};
// Walked by removeViewportOverrides and hasOverrides. A kind left out here could still be set and
// read, but would be neither cleared nor reported.
const Kind* const kKinds[] = {&kColour, &kLinetype, &kLineWeight, &kAlpha, &kPlotStyle};

// The second member is a node of the chain it was read from and stays linked to its old successor
// until writePairs cuts it.
typedef std::vector<std::pair<OdDbObjectId, OdResBufPtr>> Pairs;

// Scans the chain with one remembered viewport: a 335 group sets it, the next group with the
// kind's code uses it up. The groups 335 A, 420 x, 335 B, 335 C, 420 y give (A, x) and (C, y); B
// has no value and is dropped. A layer without the dictionary or the record gives an empty list.
Pairs readPairs(const OdDbLayerTableRecord& layer, const Kind& kind)
{
  Pairs pairs;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(layer.extensionDictionary().openObject());
  OdDbXrecordPtr record =
      dictionary.isNull() ? OdDbXrecordPtr() : OdDbXrecord::cast(dictionary->getAt(kind.key, OdDb::kForRead));
  if (record.isNull())
    return pairs;
  OdDbObjectId viewport;
  for (OdResBufPtr rb = record->rbChain(); !rb.isNull(); rb = rb->next())
  {
    if (rb->restype() == 335)
      viewport = OdDbObjectId(rb->getObjectId());
    else if (rb->restype() == kind.code && !viewport.isNull())
    {
      pairs.emplace_back(viewport, rb);
      // Forgetting the viewport makes a second value without a 335 of its own be skipped instead
      // of joined to the same viewport.
      viewport = OdDbObjectId();
    }
  }
  return pairs;
}

// Writes the pairs (the record goes when none are left).
void writePairs(OdDbLayerTableRecord& layer, const Kind& kind, const Pairs& pairs)
{
  layer.assertWriteEnabled();
  if (layer.extensionDictionary().isNull())
  {
    // Clearing overrides on a layer that has no extension dictionary must not create an empty one.
    if (pairs.empty())
      return;
    layer.createExtensionDictionary();
  }
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(layer.extensionDictionary().openObject(OdDb::kForWrite));
  if (dictionary.isNull())
    throw OdError(eNotApplicable);
  OdDbXrecordPtr record = OdDbXrecord::cast(dictionary->getAt(kind.key, OdDb::kForWrite));
  if (pairs.empty())
  {
    if (!record.isNull())
    {
      OdDbObjectId removed;
      // The entry goes before the object is erased, so the dictionary does not go on naming an
      // erased record.
      dictionary->remove(kind.key, removed);
      record->erase();
    }
    return;
  }
  if (record.isNull())
  {
    record = OdDbXrecord::createObject();
    dictionary->setAt(kind.key, record.get());
  }
  OdResBufPtr head, tail;
  for (const auto& pair : pairs)
  {
    OdResBufPtr id = OdResBuf::newRb(335);
    id->setObjectId(pair.first);
    OdResBufPtr value = pair.second;
    // The node still points into the chain it came from. If that held A, x, B, y and B is being
    // removed, x would otherwise carry the old B and y along into the new chain.
    value->setNext(nullptr);
    if (head.isNull())
      head = id;
    else
      tail->setNext(id);
    id->setNext(value);
    // The value, not its 335 group, is the end of the pair, and the next pair is hung on it.
    tail = value;
  }
  record->setFromRbChain(head.get(), layer.database());
}

// Returns the first match, or a null pointer that the callers take to mean "no override here".
OdResBufPtr find(const Pairs& pairs, const OdDbObjectId& viewport)
{
  for (const auto& pair : pairs)
    if (pair.first == viewport)
      return pair.second;
  return OdResBufPtr();
}

// Sets (value) or removes (null) the viewport's override of the kind.
void put(OdDbLayerTableRecord& layer, const Kind& kind, const OdDbObjectId& viewport, const OdResBufPtr& value)
{
  // A null viewport could not be read back, because readPairs skips a value whose viewport is
  // null.
  if (viewport.isNull())
    throw OdError(eNullObjectId);
  // Dropping every pair of this viewport before appending the new one leaves at most one value per
  // viewport, even if the record held duplicates. The order of the other viewports is kept.
  Pairs pairs = readPairs(layer, kind), kept;
  for (const auto& pair : pairs)
    if (pair.first != viewport)
      kept.push_back(pair);
  if (!value.isNull())
    kept.emplace_back(viewport, value);
  writePairs(layer, kind, kept);
}

// The flag is an optional result: a caller that does not need it passes null.
void flag(bool* isOverride, bool value)
{
  if (isOverride != nullptr)
    *isOverride = value;
}
} // namespace

// Gives the viewport's own colour if there is one, otherwise the layer's. The record holds the
// whole 32-bit colour word, so colours other than plain RGB also come through.
OdCmColor OdDbLayerTableRecord::color(const OdDbObjectId& viewportId, bool* isOverride) const
{
  assertReadEnabled();
  const OdResBufPtr value = find(readPairs(*this, kColour), viewportId);
  flag(isOverride, !value.isNull());
  if (value.isNull())
    return color();
  OdCmColor colour;
  colour.setColor(OdUInt32(value->getInt32()));
  return colour;
}

// Giving a viewport the layer's present colour removes its override, so the viewport follows later
// changes of the layer. The comparison is made only now: an override set earlier stays even if the
// layer later takes the same colour.
void OdDbLayerTableRecord::setColor(const OdCmColor& colour, const OdDbObjectId& viewportId)
{
  put(*this, kColour, viewportId,
      colour == color() ? OdResBufPtr() : OdResBuf::newRb(kColour.code, OdInt32(colour.color())));
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId(const OdDbObjectId& viewportId, bool* isOverride) const
{
  assertReadEnabled();
  const OdResBufPtr value = find(readPairs(*this, kLinetype), viewportId);
  flag(isOverride, !value.isNull());
  return value.isNull() ? linetypeObjectId() : OdDbObjectId(value->getObjectId());
}

void OdDbLayerTableRecord::setLinetype(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId)
{
  // An id that does not open as a line type record is rejected before the layer's record is
  // touched.
  if (OdDbLinetypeTableRecord::cast(linetypeId.openObject()).isNull())
    throw OdError(eInvalidInput);
  OdResBufPtr value;
  // Compared with the resolved id, so a layer that holds its line type only by name, or holds
  // none, is still recognised as having the same one.
  if (linetypeId != linetypeObjectId())
  {
    value = OdResBuf::newRb(kLinetype.code);
    value->setObjectId(linetypeId);
  }
  put(*this, kLinetype, viewportId, value);
}

OdDb::LineWeight OdDbLayerTableRecord::lineWeight(const OdDbObjectId& viewportId, bool* isOverride) const
{
  assertReadEnabled();
  const OdResBufPtr value = find(readPairs(*this, kLineWeight), viewportId);
  flag(isOverride, !value.isNull());
  return value.isNull() ? lineWeight() : OdDb::LineWeight(value->getInt32());
}

void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight weight, const OdDbObjectId& viewportId)
{
  put(*this, kLineWeight, viewportId,
      weight == lineWeight() ? OdResBufPtr() : OdResBuf::newRb(kLineWeight.code, OdInt32(weight)));
}

OdCmTransparency OdDbLayerTableRecord::transparency(const OdDbObjectId& viewportId, bool* isOverride) const
{
  assertReadEnabled();
  const OdResBufPtr value = find(readPairs(*this, kAlpha), viewportId);
  flag(isOverride, !value.isNull());
  if (value.isNull())
    return transparency();
  OdCmTransparency alpha;
  alpha.serializeIn(OdUInt32(value->getInt32()));
  return alpha;
}

void OdDbLayerTableRecord::setTransparency(const OdCmTransparency& alpha, const OdDbObjectId& viewportId)
{
  put(*this, kAlpha, viewportId,
      alpha == transparency() ? OdResBufPtr() : OdResBuf::newRb(kAlpha.code, OdInt32(alpha.serializeOut())));
}

// Without an override the result is an empty string, not the layer's own style, which the layer
// holds as an id and not as a name.
OdString OdDbLayerTableRecord::plotStyleName(const OdDbObjectId& viewportId, bool* isOverride) const
{
  assertReadEnabled();
  const OdResBufPtr value = find(readPairs(*this, kPlotStyle), viewportId);
  flag(isOverride, !value.isNull());
  return value.isNull() ? OdString() : value->getString();
}

// An empty name removes the override, matching the empty string that plotStyleName returns when
// there is none.
void OdDbLayerTableRecord::setPlotStyleName(const OdString& name, const OdDbObjectId& viewportId)
{
  put(*this, kPlotStyle, viewportId, name.isEmpty() ? OdResBufPtr() : OdResBuf::newRb(kPlotStyle.code, name));
}

// The kinds argument is a mask of Kind bits; kinds whose bit is clear keep their records. A null
// viewport id means all viewports: the kept list stays empty and writePairs deletes the whole
// record.
void OdDbLayerTableRecord::removeViewportOverrides(const OdDbObjectId& viewportId, int kinds)
{
  assertWriteEnabled();
  for (const Kind* kind : kKinds)
  {
    if ((kinds & kind->bit) == 0)
      continue;
    Pairs kept;
    if (!viewportId.isNull())
      for (const auto& pair : readPairs(*this, *kind))
        if (pair.first != viewportId)
          kept.push_back(pair);
    writePairs(*this, *kind, kept);
  }
}

// Stops at the first kind with a value for the viewport. A null viewport id gives false, since
// readPairs returns no pair with a null viewport.
bool OdDbLayerTableRecord::hasOverrides(const OdDbObjectId& viewportId) const
{
  assertReadEnabled();
  for (const Kind* kind : kKinds)
    if (!find(readPairs(*this, *kind), viewportId).isNull())
      return true;
  return false;
}

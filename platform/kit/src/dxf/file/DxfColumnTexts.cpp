// The linked column texts of multi-line texts: those a save from release 2018
// on joins into their first, and those a save before makes.
#include "DxfColumnTexts.h"

#include "db/core/DbDatabaseImpl.h"

#include <kit/DbMText.h>
#include <kit/ResBuf.h>

namespace
{
// Deeper than any owner chain of an extension dictionary's objects.
const int kColumnOwnerDepth = 32;

bool isColumnsText(const OdResBuf* rb, const wchar_t* text) { return rb->restype() == 1000 && rb->getString() == text; }

// The handles of the later columns' texts in the text's "ACAD" extended data.
std::vector<OdDbHandle> linkedHandles(const OdDbMText* pText)
{
  std::vector<OdDbHandle> handles;
  OdResBufPtr rb = pText->xData(L"ACAD");
  for (; !rb.isNull() && !isColumnsText(rb, kOdDxfColumnsBegin); rb = rb->next())
    ;
  for (; !rb.isNull() && !isColumnsText(rb, kOdDxfColumnsEnd); rb = rb->next())
    if (rb->restype() == 1005)
      handles.push_back(OdDbHandle(rb->getString()));
  return handles;
}

// Joins the texts the first names (each once, and none that is a first itself).
void linkTexts(OdDbDatabase* pDb, const OdDbMText* pFirst, OdDxfColumnTexts& out)
{
  OdString contents = pFirst->contents();
  bool any = false;
  for (const OdDbHandle& handle : linkedHandles(pFirst))
  {
    const OdDbObjectId id = pDb->getOdDbObjectId(handle);
    const OdDbStub* stub = id;
    if (id.isNull() || id.isErased() || id == pFirst->objectId() || out.linked.count(stub))
      continue;
    OdDbMTextPtr text = OdDbMText::cast(id.openObject(OdDb::kForRead));
    if (text.isNull() || text->ownerId() != pFirst->ownerId() || text->columnType() != OdDbMText::kNoColumns)
      continue;
    contents += text->contents();
    out.linked.insert(stub);
    any = true;
  }
  if (any)
    out.joined.emplace(static_cast<const OdDbStub*>(pFirst->objectId()), contents);
}

// The contents cut after each of their first count - 1 column breaks (\N;
// an escaped backslash is none).
std::vector<OdString> splitAtColumnBreaks(const OdString& contents, int count)
{
  const std::wstring text(contents.c_str());
  std::vector<OdString> pieces;
  size_t start = 0;
  for (size_t i = 0; i + 1 < text.size() && int(pieces.size()) + 1 < count; ++i)
  {
    if (text[i] != L'\\')
      continue;
    if (text[i + 1] == L'N')
    {
      pieces.push_back(OdString(text.substr(start, i + 2 - start).c_str()));
      start = i + 2;
    }
    ++i; // the escaped character
  }
  pieces.push_back(OdString(text.substr(start).c_str()));
  return pieces;
}

// Whether the text's later columns are to be made: it names no linked texts
// that the drawing holds, and its extended data, if any, has the column
// layout's section (beside which the made texts are named).
bool holdsItsColumns(OdDbDatabase* pDb, const OdDbMText* pText)
{
  OdResBufPtr acad = pText->xData(L"ACAD");
  if (acad.isNull())
    return true;
  bool info = false;
  for (OdResBufPtr rb = acad; !rb.isNull() && !info; rb = rb->next())
    info = isColumnsText(rb, L"ACAD_MTEXT_COLUMN_INFO_BEGIN");
  if (!info)
    return false;
  for (const OdDbHandle& handle : linkedHandles(pText))
  {
    const OdDbObjectId id = pDb->getOdDbObjectId(handle);
    if (!id.isNull() && !id.isErased() && id != pText->objectId())
      return false;
  }
  return true;
}

void makeColumns(OdDbDatabase* pDb, const OdDbMText* pText, OdDxfColumnTexts& out)
{
  const int count = pText->columnCount();
  if (count < 2 || !holdsItsColumns(pDb, pText))
    return;
  std::vector<OdString> pieces;
  if (pText->columnType() == OdDbMText::kStaticColumns)
    pieces = splitAtColumnBreaks(pText->contents(), count);
  else
    pieces.push_back(pText->contents());
  pieces.resize(size_t(count));
  OdDxfColumnTexts::Made made{pieces[0], {}};
  for (size_t i = 1; i < pieces.size(); ++i)
    made.columns.push_back(OdDxfColumnTexts::MadeColumn{pDb->getHANDSEED().value() + out.madeHandles++, pieces[i]});
  out.made.emplace(static_cast<const OdDbStub*>(pText->objectId()), std::move(made));
}

// The multi-line texts of the drawing.
std::vector<OdDbObjectId> textsWithColumns(OdDbDatabase* pDb)
{
  std::vector<OdDbObjectId> found;
  for (OdDbStub& stub : pDb->impl()->m_stubs)
    if (stub.m_pObject && !stub.isErased() && stub.m_pObject->isKindOf(OdDbMText::desc()))
      found.push_back(OdDbObjectId(&stub));
  return found;
}
}

bool OdDxfColumnTexts::leftOut(const OdDbStub* pStub) const
{
  for (int depth = 0; pStub && depth < kColumnOwnerDepth; ++depth)
  {
    if (linked.count(pStub))
      return true;
    pStub = pStub->m_pObject ? static_cast<const OdDbStub*>(pStub->m_pObject->ownerId()) : nullptr;
  }
  return false;
}

const OdString* OdDxfColumnTexts::joinedContents(const OdDbObject* pText) const
{
  const auto it = joined.find(static_cast<const OdDbStub*>(pText->objectId()));
  return it == joined.end() ? nullptr : &it->second;
}

const OdDxfColumnTexts::Made* OdDxfColumnTexts::madeColumns(const OdDbObject* pText) const
{
  const auto it = made.find(static_cast<const OdDbStub*>(pText->objectId()));
  return it == made.end() ? nullptr : &it->second;
}

void odDxfMakeColumnTexts(OdDbDatabase* pDb, OdDxfColumnTexts& out)
{
  for (const OdDbObjectId& id : textsWithColumns(pDb))
  {
    OdDbMTextPtr text = OdDbMText::cast(id.openObject(OdDb::kForRead));
    if (!text.isNull() && text->columnType() != OdDbMText::kNoColumns)
      makeColumns(pDb, text, out);
  }
}

void odDxfFindColumnTexts(OdDbDatabase* pDb, OdDxfColumnTexts& out)
{
  for (const OdDbObjectId& id : textsWithColumns(pDb))
  {
    OdDbMTextPtr text = OdDbMText::cast(id.openObject(OdDb::kForRead));
    if (!text.isNull() && text->columnType() != OdDbMText::kNoColumns && !out.linked.count(id))
      linkTexts(pDb, text, out);
  }
}

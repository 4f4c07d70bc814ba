// The HEADER section: the header variables, the version and the handle seed.
#include "DxfFileReader.h"

#include "db/core/DbDatabaseImpl.h"

#include <kit/OdCharMapper.h>

namespace dxfread
{
namespace
{
OdResBufPtr rbOf(OdDbDatabase* pDb, const OdDxfGroup* g, int count)
{
  const int code = g->code();
  const OdDxfCode::Type type = OdDxfCode::_getType(code);
  if (count > 1)
  {
    if (count == 2)
      return OdResBuf::newRb(code, OdGePoint2d(g[0].getDouble(), g[1].getDouble()));
    return OdResBuf::newRb(code, OdGePoint3d(g[0].getDouble(), g[1].getDouble(), g[2].getDouble()));
  }
  OdResBufPtr rb = OdResBuf::newRb(code);
  switch (g->storage())
  {
  case OdDxfGroup::kText:
    if (OdDxfCode::isObjectIdType(type))
    {
      OdUInt64 h = 0;
      rb->setObjectId(g->getHandle(h) && h ? static_cast<OdDbStub*>(pDb->getOdDbObjectId(OdDbHandle(h), true))
                                           : nullptr);
    }
    else
      rb->setString(g->getString());
    break;
  case OdDxfGroup::kReal:
    if (type == OdDxfCode::Point)
      rb->setPoint3d(OdGePoint3d(g->getDouble(), 0.0, 0.0));
    else
      rb->setDouble(g->getDouble());
    break;
  case OdDxfGroup::kInteger:
    switch (type)
    {
    case OdDxfCode::Bool: rb->setBool(g->getInt64() != 0); break;
    case OdDxfCode::Integer8: rb->setInt8(g->getInt8()); break;
    case OdDxfCode::Integer32: rb->setInt32(g->getInt32()); break;
    case OdDxfCode::Integer64: rb->setInt64(g->getInt64()); break;
    default: rb->setInt16(g->getInt16()); break;
    }
    break;
  case OdDxfGroup::kBinary: rb->setBinaryChunk(g->getBinaryChunk()); break;
  default: break;
  }
  return rb;
}

bool isPointStart(int code)
{
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013);
}

// The y and z codes of the points of header variables.
bool isCoordinate(int code)
{
  for (int start : {10, 11, 12, 13, 14, 15, 16, 17, 18, 110, 111, 112, 210})
    if (code == start + 10 || code == start + 20)
      return true;
  return false;
}
} // namespace

void Reader::readHeader()
{
  OdDbHeaderGroups groups;
  groups.reserve(512);
  OdString var;
  bool lastSavedBy = false, skip = false;
  while (next(m_g))
  {
    if (m_g.code() == 0)
    {
      if (m_g.storage() == OdDxfGroup::kText && m_g.getString() == L"ENDSEC")
        break;
      m_in.pushBack();
      break;
    }
    if (m_g.code() == 9)
    {
      var = m_g.getString();
      if (var.isEmpty() || var.getAt(0) != L'$')
      {
        // a name without its "$": the variable of the name, or none
        const OdString named = OdString(L"$") + var;
        const bool known = odDbHeaderVarFind(named) != nullptr;
        needsRecovery(OdString(L"the header variable name \"") + var + L"\" does not start with \"$\"",
                      m_g.position());
        report(L"HEADER", where(m_g.position()) + L": variable \"" + var + L"\"",
               known ? OdString(L"read as ") + named : OdString(L"dropped"));
        var = known ? named : OdString();
      }
      if (var.isEmpty())
      {
        lastSavedBy = false;
        skip = true;
        continue;
      }
      skip = false;
      // the drawing's summary holds the last saver, not the header
      lastSavedBy = var.iCompare(L"$LASTSAVEDBY") == 0;
      if (!lastSavedBy)
        groups.push_back(OdDbHeaderGroup{9, OdResBuf::newRb(9, var)});
      continue;
    }
    const int code = m_g.code();
    if (skip)
      continue;
    if (isCoordinate(code) && m_g.storage() == OdDxfGroup::kReal)
    {
      // a y or z with no x before it (a coordinate given twice)
      needsRecovery(OdString(L"a coordinate of ") + var + L" without its point", m_g.position());
      report(L"HEADER", where(m_g.position()) + L": group " + OdString().format(L"%d", code) + L" of " + var,
             L"dropped");
      continue;
    }
    if (lastSavedBy)
    {
      if (code == 1 && m_g.storage() == OdDxfGroup::kText)
        m_pDb->impl()->m_lastSavedBy = m_g.getString();
      continue;
    }
    if (readHeaderPoint(var, groups))
      continue;
    noteHeaderValue(var, code);
    groups.push_back(OdDbHeaderGroup{code, rbOf(m_pDb, &m_g, 1)});
  }
  odDbHeaderFromGroups(m_pDb, groups);
  // what the reader makes takes handles above those of the file
  if (m_seed)
    m_pDb->setHANDSEED(OdDbHandle(m_seed));
}

// A point of the variable, from m_g on with the groups of its other
// coordinates; false when m_g starts none.
bool Reader::readHeaderPoint(const OdString& var, OdDbHeaderGroups& groups)
{
  const int code = m_g.code();
  if (!isPointStart(code) || m_g.storage() != OdDxfGroup::kReal)
    return false;
  OdDxfGroup p[3];
  p[0] = m_g;
  int n = 1;
  OdDxfGroup peek;
  while (n < 3 && m_in.peek(peek) && peek.code() == code + 10 * n && peek.storage() == OdDxfGroup::kReal)
  {
    next(p[n]);
    ++n;
  }
  if (n == 2)
  {
    // (a 3-D point given as 2-D is written so while it stays in its plane)
    const OdDbHeaderVarDef* def = odDbHeaderVarFind(var);
    if (!def || def->kind == OdDbHeaderVarKind::kPoint3d)
      m_state.header2d.insert(upper(var));
  }
  groups.push_back(OdDbHeaderGroup{code, rbOf(m_pDb, p, n == 1 ? 3 : n)});
  if (n == 1)
    groups.back().value = OdResBuf::newRb(code, OdGePoint3d(p[0].getDouble(), 0.0, 0.0));
  return true;
}

// What the reader itself takes from the variables: the version, the handle
// seed and the code page.
void Reader::noteHeaderValue(const OdString& var, int code)
{
  if (var.iCompare(L"$ACADVER") == 0 && code == 1)
  {
    m_sawVersion = true;
    m_unversioned = false;
    m_versionNumber = OdDxfTextCodec::versionNumber(m_g.getString());
    m_state.version = odDxfVersionOf(m_g.getString());
    m_r12 = m_versionNumber > 0 && m_versionNumber <= 1009;
    m_filer->setVersion(m_state.version);
  }
  else if (var.iCompare(L"$HANDSEED") == 0 && code == 5)
  {
    OdUInt64 h = 0;
    if (m_g.getHandle(h) && h >= kOdDbHandleCeiling)
    {
      const OdString text = OdDbHandle(h).ascii();
      needsRecovery(L"the handle seed " + text + L" leaves no room for new handles", m_g.position());
      report(L"$HANDSEED", where(m_g.position()) + L": " + text + L" leaves no room for new handles",
             L"set above the drawing's handles");
    }
    else if (h)
      m_seed = h;
  }
  else if (var.iCompare(L"$DWGCODEPAGE") == 0 && code == 3)
  {
    m_state.codePage = m_g.getString();
    // the drawing's own code page is the one its texts are in (a name the
    // mapper does not know leaves the default)
    OdCodePageId named = CP_UNDEFINED;
    if (OdCharMapper::codepageDescToId(m_state.codePage, named) == eOk && named != CP_UNDEFINED)
      m_pDb->setDWGCODEPAGE(named);
    useReadCodePage();
  }
}

// A code page the caller gave replaces the one the file names, for the texts
// that follow and as the drawing's own.
void Reader::useReadCodePage()
{
  OdString name;
  if (m_state.readCodePage == CP_UNDEFINED || OdCharMapper::codepageIdToDesc(m_state.readCodePage, name) != eOk)
    return;
  m_in.setCodePage(m_state.readCodePage);
  m_state.codePage = name;
  m_pDb->setDWGCODEPAGE(m_state.readCodePage);
}
} // namespace dxfread

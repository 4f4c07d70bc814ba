/*
 * Holds a coordinate system as origin, two axes, named record and orthographic type, and fills it
 * from the drawing's current settings.
 */
#include <kernel/KrCCSInfo.h>
#include <kernel/KrUtils.h>

#include <kit/DbDatabase.h>

CKrCCSInfo::CKrCCSInfo(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                       const OdDbObjectId& namedCCS, int orthoType)
    : m_origin(origin), m_xAxis(xAxis), m_yAxis(yAxis), m_orthoType(orthoType), m_namedCCS(namedCCS)
{
}

// The reset comes first, so a null database leaves the default values. The orthographic type is
// not read from the database and keeps its default too.
void CKrCCSInfo::Init(const OdDbDatabase* database)
{
  *this = CKrCCSInfo();
  if (!database)
    return;
  if (CKrUtils::IsModelModeActive(database))
  {
    m_origin = database->getUCSORG();
    m_xAxis = database->getUCSXDIR();
    m_yAxis = database->getUCSYDIR();
    m_namedCCS = database->getUCSNAME();
  }
  else
  {
    m_origin = database->getPUCSORG();
    m_xAxis = database->getPUCSXDIR();
    m_yAxis = database->getPUCSYDIR();
    m_namedCCS = database->getPUCSNAME();
  }
}

bool CKrCCSInfo::operator==(const CKrCCSInfo& other) const
{
  return m_orthoType == other.m_orthoType && m_namedCCS == other.m_namedCCS && m_origin == other.m_origin &&
         m_xAxis == other.m_xAxis && m_yAxis == other.m_yAxis;
}

void CKrCCSInfo::Validate()
{
  // Only the reference to the erased record goes; origin and axes stay usable.
  if (!m_namedCCS.isNull() && m_namedCCS.isErased())
    m_namedCCS = OdDbObjectId();
}

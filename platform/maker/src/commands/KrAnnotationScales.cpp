// The annotation scales offered for a drawing: the scale list of the user,
// and the drawing's current scale when the list lacks it.
#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrScaleList.h>

#include <QRegularExpression>

#include <algorithm>

bool CKrObjectAnnotationContext::m_bXRefScales = false;

namespace
{
// One list for the whole program, built on first use. SetScaleList replaces its contents, which
// every context then sees.
CKrScaleList& scaleList()
{
  static CKrScaleList list = CKrScaleList::CreateDefault();
  return list;
}

// "1:50" or "2 : 1": both parts positive.
CKrAnnotationScale parsedScale(const CKrString& name)
{
  // Digits must follow a decimal point: ".5:1" matches, "5.:1" does not.
  static const QRegularExpression ratio(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*:\\s*([0-9]*\\.?[0-9]+)\\s*$"));
  const QRegularExpressionMatch match = ratio.match(name.toQString());
  if (!match.hasMatch())
    return CKrAnnotationScale();
  const double paper = match.captured(1).toDouble();
  const double drawing = match.captured(2).toDouble();
  // "0:50" fits the pattern but is no scale, so it gives the default-constructed scale, as text
  // without a ratio does.
  if (paper <= 0.0 || drawing <= 0.0)
    return CKrAnnotationScale();
  return CKrAnnotationScale(name, paper, drawing);
}
} // namespace

CKrObjectAnnotationContext::CKrObjectAnnotationContext(const OdDbObjectId& viewportId) : m_viewportId(viewportId) {}

void CKrObjectAnnotationContext::SetScaleList(const CKrScaleList& list) { scaleList() = list; }

const CKrScaleList& CKrObjectAnnotationContext::GetScaleList() { return scaleList(); }

namespace
{
QString& scaleListFile()
{
  static QString path;
  return path;
}
} // namespace

// Only stores the path; the list itself is neither read nor written here.
void CKrObjectAnnotationContext::SetScaleListFile(const QString& path) { scaleListFile() = path; }

QString CKrObjectAnnotationContext::GetScaleListFile() { return scaleListFile(); }

void CKrObjectAnnotationContext::GetScales(std::vector<CKrString>& names, ScaleFilter) const
{
  names.clear();
  for (const CKrScaleList::Scale& scale : scaleList().Scales())
    names.emplace_back(scale.name);
  // Without a drawing the names are the user's list alone.
  OdDbDatabase* database = m_viewportId.database();
  if (!database)
    return;
  const CKrString current(database->cannoscale());
  // The current scale goes last and only if missing, so no name is added twice by it.
  if (!current.isEmpty() && std::find(names.begin(), names.end(), current) == names.end())
    names.push_back(current);
}

// The list is searched first, by exact name, so an entry's own units win over what its name would
// parse to. A name not listed, such as "1:75", is read as a ratio: 1 paper unit to 75 drawing
// units. The database plays no part.
CKrAnnotationScale CKrObjectAnnotationContext::GetByName(OdSmartPtr<CKrDatabase>, CKrString name)
{
  for (const CKrScaleList::Scale& scale : scaleList().Scales())
    if (CKrString(scale.name) == name)
      return CKrAnnotationScale(name, scale.paperUnits, scale.drawingUnits);
  return parsedScale(name);
}

double CKrObjectAnnotationContext::GetScaleValue(OdSmartPtr<CKrDatabase> database, CKrString name)
{
  return GetByName(database, name).getScale();
}

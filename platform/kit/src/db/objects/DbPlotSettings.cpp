// OdDbPlotSettings: the plot fields and their groups.
#include <kit/DbMemoryFiler.h>
#include <kit/DbPlotSettings.h>

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject, L"AcDbPlotSettings", L"PLOTSETTINGS", L"")

namespace
{
const double kStdScales[] = {
  1.0,                                                                  // scale to fit
  1.0 / 1536, 1.0 / 768, 1.0 / 384, 1.0 / 192, 1.0 / 128, 1.0 / 96,     // 1/128" .. 1/8" = 1'
  1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 0.25, 0.5, // 3/16" .. 6" = 1'
  1.0,                                                                  // 1' = 1'
  1.0, 0.5, 0.25, 0.125, 0.1, 1.0 / 16, 0.05, 1.0 / 30, 0.025, 0.02, 0.01,
  2.0, 4.0, 8.0, 10.0, 100.0, 1000.0};
}

OdDbPlotSettings::OdDbPlotSettings() { reset(); }

OdDbPlotSettings::~OdDbPlotSettings() = default;

void OdDbPlotSettings::reset()
{
  m_name.empty();
  m_cfg = L"none_device";
  m_media.empty();
  m_view.empty();
  m_styleSheet.empty();
  for (double& v : m_margins)
    v = 0.0;
  m_paper[0] = m_paper[1] = 0.0;
  m_origin[0] = m_origin[1] = 0.0;
  for (double& v : m_window)
    v = 0.0;
  m_numerator = m_denominator = 1.0;
  m_stdScale = 1.0;
  m_imageOrigin[0] = m_imageOrigin[1] = 0.0;
  m_flags = kUseStandardScale | kPlotPlotStyles | kPrintLineweights | kDrawViewportsFirst;
  m_units = kInches;
  m_rotation = k0degrees;
  m_type = kLayout;
  m_stdScaleType = k1_1;
  m_shadePlot = kAsDisplayed;
  m_shadeRes = kNormal;
  m_shadeDpi = 300;
  m_shadePlotId = OdDbObjectId();
  m_unknown.clear();
  m_order.clear();
}

#define PS_TEXT(Get, Set, member)                 \
  OdString OdDbPlotSettings::Get() const          \
  {                                               \
    assertReadEnabled();                          \
    return member;                                \
  }                                               \
  void OdDbPlotSettings::Set(const OdString& name) \
  {                                               \
    assertWriteEnabled();                         \
    member = name;                                \
  }
PS_TEXT(getPlotSettingsName, setPlotSettingsName, m_name)
PS_TEXT(getPlotCfgName, setPlotCfgName, m_cfg)
PS_TEXT(getCanonicalMediaName, setCanonicalMediaName, m_media)
PS_TEXT(getPlotViewName, setPlotViewName, m_view)
PS_TEXT(getCurrentStyleSheet, setCurrentStyleSheet, m_styleSheet)
#undef PS_TEXT

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const
{
  assertReadEnabled();
  left = m_margins[0];
  bottom = m_margins[1];
  right = m_margins[2];
  top = m_margins[3];
}

void OdDbPlotSettings::setPlotPaperMargins(double left, double bottom, double right, double top)
{
  assertWriteEnabled();
  m_margins[0] = left;
  m_margins[1] = bottom;
  m_margins[2] = right;
  m_margins[3] = top;
}

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
  assertReadEnabled();
  width = m_paper[0];
  height = m_paper[1];
}

void OdDbPlotSettings::setPlotPaperSize(double width, double height)
{
  assertWriteEnabled();
  m_paper[0] = width;
  m_paper[1] = height;
}

void OdDbPlotSettings::getPlotOrigin(double& x, double& y) const
{
  assertReadEnabled();
  x = m_origin[0];
  y = m_origin[1];
}

void OdDbPlotSettings::setPlotOrigin(double x, double y)
{
  assertWriteEnabled();
  m_origin[0] = x;
  m_origin[1] = y;
}

void OdDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const
{
  assertReadEnabled();
  xmin = m_window[0];
  ymin = m_window[1];
  xmax = m_window[2];
  ymax = m_window[3];
}

void OdDbPlotSettings::setPlotWindowArea(double xmin, double ymin, double xmax, double ymax)
{
  assertWriteEnabled();
  m_window[0] = xmin;
  m_window[1] = ymin;
  m_window[2] = xmax;
  m_window[3] = ymax;
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
  assertReadEnabled();
  numerator = m_numerator;
  denominator = m_denominator;
}

void OdDbPlotSettings::setCustomPrintScale(double numerator, double denominator)
{
  if (denominator == 0.0 || numerator < 0.0 || denominator < 0.0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_numerator = numerator;
  m_denominator = denominator;
}

void OdDbPlotSettings::getPaperImageOrigin(double& x, double& y) const
{
  assertReadEnabled();
  x = m_imageOrigin[0];
  y = m_imageOrigin[1];
}

void OdDbPlotSettings::setPaperImageOrigin(double x, double y)
{
  assertWriteEnabled();
  m_imageOrigin[0] = x;
  m_imageOrigin[1] = y;
}

#define PS_ENUM(Type, Get, Set, member)  \
  OdDbPlotSettings::Type OdDbPlotSettings::Get() const \
  {                                      \
    assertReadEnabled();                 \
    return Type(member);                 \
  }                                      \
  void OdDbPlotSettings::Set(Type value) \
  {                                      \
    assertWriteEnabled();                \
    member = OdInt16(value);             \
  }
PS_ENUM(PlotPaperUnits, plotPaperUnits, setPlotPaperUnits, m_units)
PS_ENUM(PlotRotation, plotRotation, setPlotRotation, m_rotation)
PS_ENUM(PlotType, plotType, setPlotType, m_type)
PS_ENUM(ShadePlotType, shadePlot, setShadePlot, m_shadePlot)
#undef PS_ENUM

OdDbPlotSettings::StdScaleType OdDbPlotSettings::stdScaleType() const
{
  assertReadEnabled();
  return StdScaleType(m_stdScaleType);
}

void OdDbPlotSettings::setStdScaleType(StdScaleType type)
{
  if (type < kScaleToFit || type > k1000_1)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_stdScaleType = OdInt16(type);
  m_stdScale = stdScaleOf(type);
}

void OdDbPlotSettings::getStdScale(double& scale) const
{
  assertReadEnabled();
  scale = m_stdScale;
}

double OdDbPlotSettings::stdScaleOf(StdScaleType type)
{
  if (type < kScaleToFit || type > k1000_1)
    return 1.0;
  return kStdScales[type];
}

OdInt16 OdDbPlotSettings::shadePlotResLevel() const
{
  assertReadEnabled();
  return m_shadeRes;
}

void OdDbPlotSettings::setShadePlotResLevel(OdInt16 level)
{
  if (level < kDraft || level > kCustom)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_shadeRes = level;
}

OdInt16 OdDbPlotSettings::shadePlotCustomDPI() const
{
  assertReadEnabled();
  return m_shadeDpi;
}

void OdDbPlotSettings::setShadePlotCustomDPI(OdInt16 dpi)
{
  assertWriteEnabled();
  m_shadeDpi = dpi;
}

OdDbObjectId OdDbPlotSettings::shadePlotId() const
{
  assertReadEnabled();
  return m_shadePlotId;
}

void OdDbPlotSettings::setShadePlotId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_shadePlotId = id;
}

OdInt16 OdDbPlotSettings::plotLayoutFlags() const
{
  assertReadEnabled();
  return m_flags;
}

void OdDbPlotSettings::setPlotLayoutFlags(OdInt16 flags)
{
  assertWriteEnabled();
  m_flags = flags;
}

bool OdDbPlotSettings::flag(OdInt16 bit) const
{
  assertReadEnabled();
  return (m_flags & bit) != 0;
}

void OdDbPlotSettings::setFlag(OdInt16 bit, bool on)
{
  assertWriteEnabled();
  m_flags = on ? OdInt16(m_flags | bit) : OdInt16(m_flags & ~bit);
}

namespace
{
// The order drawings of the current release write the groups in.
const int kDefaultOrder[] = {1, 2, 4, 6, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141, 142, 143,
                             70, 72, 73, 74, 7, 75, 147, 76, 77, 78, 148, 149, 333};
}

OdResult OdDbPlotSettings::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbPlotSettings"))
    return eBadDxfSequence;
  reset();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 1: m_name = pFiler->rdString(); break;
    case 2: m_cfg = pFiler->rdString(); break;
    case 4: m_media = pFiler->rdString(); break;
    case 6: m_view = pFiler->rdString(); break;
    case 7: m_styleSheet = pFiler->rdString(); break;
    case 40: case 41: case 42: case 43: m_margins[code - 40] = pFiler->rdDouble(); break;
    case 44: case 45: m_paper[code - 44] = pFiler->rdDouble(); break;
    case 46: case 47: m_origin[code - 46] = pFiler->rdDouble(); break;
    case 48: case 49: m_window[code - 48] = pFiler->rdDouble(); break;
    case 140: case 141: m_window[code - 140 + 2] = pFiler->rdDouble(); break;
    case 142: m_numerator = pFiler->rdDouble(); break;
    case 143: m_denominator = pFiler->rdDouble(); break;
    case 147: m_stdScale = pFiler->rdDouble(); break;
    case 148: case 149: m_imageOrigin[code - 148] = pFiler->rdDouble(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 72: m_units = pFiler->rdInt16(); break;
    case 73: m_rotation = pFiler->rdInt16(); break;
    case 74: m_type = pFiler->rdInt16(); break;
    case 75: m_stdScaleType = pFiler->rdInt16(); break;
    case 76: m_shadePlot = pFiler->rdInt16(); break;
    case 77: m_shadeRes = pFiler->rdInt16(); break;
    case 78: m_shadeDpi = pFiler->rdInt16(); break;
    case 333: m_shadePlotId = pFiler->rdObjectId(); break;
    default:
      pFiler->pushBackItem();
      m_unknown.push_back(pFiler->nextRb());
      m_order.push_back(-int(m_unknown.size())); // unknown item k is -(k + 1)
      continue;
    }
    m_order.push_back(code);
  }
  return eOk;
}

void OdDbPlotSettings::writeField(OdDbDxfFiler* pFiler, int code) const
{
  switch (code)
  {
  case 1: pFiler->wrString(1, m_name); break;
  case 2: pFiler->wrString(2, m_cfg); break;
  case 4: pFiler->wrString(4, m_media); break;
  case 6: pFiler->wrString(6, m_view); break;
  case 7: pFiler->wrString(7, m_styleSheet); break;
  case 40: case 41: case 42: case 43: pFiler->wrDouble(code, m_margins[code - 40]); break;
  case 44: case 45: pFiler->wrDouble(code, m_paper[code - 44]); break;
  case 46: case 47: pFiler->wrDouble(code, m_origin[code - 46]); break;
  case 48: case 49: pFiler->wrDouble(code, m_window[code - 48]); break;
  case 140: case 141: pFiler->wrDouble(code, m_window[code - 140 + 2]); break;
  case 142: pFiler->wrDouble(142, m_numerator); break;
  case 143: pFiler->wrDouble(143, m_denominator); break;
  case 147: pFiler->wrDouble(147, m_stdScale); break;
  case 148: case 149: pFiler->wrDouble(code, m_imageOrigin[code - 148]); break;
  case 70: pFiler->wrInt16(70, m_flags); break;
  case 72: pFiler->wrInt16(72, m_units); break;
  case 73: pFiler->wrInt16(73, m_rotation); break;
  case 74: pFiler->wrInt16(74, m_type); break;
  case 75: pFiler->wrInt16(75, m_stdScaleType); break;
  case 76: pFiler->wrInt16(76, m_shadePlot); break;
  case 77: pFiler->wrInt16(77, m_shadeRes); break;
  case 78: pFiler->wrInt16(78, m_shadeDpi); break;
  case 333: pFiler->wrObjectId(333, m_shadePlotId); break;
  default:
    if (code < 0 && size_t(-code) <= m_unknown.size())
      pFiler->writeRb(m_unknown[size_t(-code) - 1]);
    break;
  }
}

bool OdDbPlotSettings::isDefault(int code) const
{
  static const OdDbPlotSettingsPtr defaults = OdDbPlotSettings::createObject();
  OdDbDxfMemoryFilerPtr mine = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kCopyFiler);
  OdDbDxfMemoryFilerPtr theirs = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kCopyFiler);
  writeField(mine, code);
  defaults->writeField(theirs, code);
  return mine->data() == theirs->data();
}

// Groups are written in the order they were read (files of different
// releases order them differently); groups that were not read follow in the
// current order when the file's version has them.
void OdDbPlotSettings::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPlotSettings");
  const bool inMemory = pFiler->filerType() != OdDb::kFileFiler;
  const OdDb::DwgVersion version = pFiler->dwgVersion();
  for (int code : m_order)
    writeField(pFiler, code);
  const bool wasRead = !m_order.empty();
  for (int code : kDefaultOrder)
  {
    if (std::find(m_order.begin(), m_order.end(), code) != m_order.end())
      continue;
    // What a file did not give is written only once it has been changed.
    if (wasRead && isDefault(code))
      continue;
    if (code >= 147 && code <= 149 && !inMemory && version < OdDb::vAC18)
      continue;
    if (code >= 76 && code <= 78 && !inMemory && version < OdDb::vAC18)
      continue;
    if (code == 333 && (m_shadePlotId.isNull() || (!inMemory && version < OdDb::vAC21)))
      continue;
    writeField(pFiler, code);
  }
}

void odDbCopyPlotValues(const OdDbPlotSettings* from, OdDbPlotSettings* to)
{
  if (!from || !to || from == to)
    return;
  to->setPlotSettingsName(from->getPlotSettingsName());
  to->setPlotCfgName(from->getPlotCfgName());
  to->setCanonicalMediaName(from->getCanonicalMediaName());
  to->setPlotViewName(from->getPlotViewName());
  to->setCurrentStyleSheet(from->getCurrentStyleSheet());
  double a, b, c, d;
  from->getPlotPaperMargins(a, b, c, d);
  to->setPlotPaperMargins(a, b, c, d);
  from->getPlotPaperSize(a, b);
  to->setPlotPaperSize(a, b);
  from->getPlotOrigin(a, b);
  to->setPlotOrigin(a, b);
  from->getPlotWindowArea(a, b, c, d);
  to->setPlotWindowArea(a, b, c, d);
  from->getCustomPrintScale(a, b);
  if (b != 0.0)
    to->setCustomPrintScale(a, b);
  from->getPaperImageOrigin(a, b);
  to->setPaperImageOrigin(a, b);
  to->setPlotPaperUnits(from->plotPaperUnits());
  to->setPlotRotation(from->plotRotation());
  to->setPlotType(from->plotType());
  to->setStdScaleType(from->stdScaleType());
  to->setShadePlot(from->shadePlot());
  to->setShadePlotResLevel(from->shadePlotResLevel());
  to->setShadePlotCustomDPI(from->shadePlotCustomDPI());
  to->setPlotLayoutFlags(from->plotLayoutFlags());
}

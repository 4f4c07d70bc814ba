// The record lists of the coordinate-system, view, viewport,
// dimension-style and group records, in the order tblnext gives them.
#include "zptentities/ZPTRecordList.h"

#include <kernel/KrResultCodes.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbDatabase.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbDmUtil.h>
#include <kit/DbGroup.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>

namespace
{
// The coordinate system of a record: origin, x and y axes (110, 111, 112).
void frame(CZptRecordList& out, const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y)
{
  out.point(110, origin);
  out.vector(111, x);
  out.vector(112, y);
}

// What views and viewports share after their corner or centre fields.
void lensAndClips(CZptRecordList& out, const OdDbAbstractViewTableRecord* view)
{
  out.real(42, view->lensLength());
  out.real(43, view->frontClipDistance());
  out.real(44, view->backClipDistance());
}

void dimStyleTexts(CZptRecordList& out, const OdDbDimStyleTableRecord* style)
{
  out.string(3, style->dimpost());
  out.string(4, style->dimapost());
  out.string(5, OdDmUtil::arrowName(style->dimblk()));
  out.string(6, OdDmUtil::arrowName(style->dimblk1()));
  out.string(7, OdDmUtil::arrowName(style->dimblk2()));
}

void dimStyleReals(CZptRecordList& out, const OdDbDimStyleTableRecord* s)
{
  const std::pair<int, double> reals[] = {
      {40, s->dimscale()}, {41, s->dimasz()},  {42, s->dimexo()},  {43, s->dimdli()},   {44, s->dimexe()},
      {45, s->dimrnd()},   {46, s->dimdle()},  {47, s->dimtp()},   {48, s->dimtm()},    {140, s->dimtxt()},
      {141, s->dimcen()},  {142, s->dimtsz()}, {143, s->dimaltf()}, {144, s->dimlfac()}, {145, s->dimtvp()},
      {146, s->dimtfac()}, {147, s->dimgap()}};
  for (const auto& r : reals)
    out.real(r.first, r.second);
}

void dimStyleShorts(CZptRecordList& out, const OdDbDimStyleTableRecord* s)
{
  const std::pair<int, int> shorts[] = {
      {71, s->dimtol()},   {72, s->dimlim()},   {73, s->dimtih()},   {74, s->dimtoh()},    {75, s->dimse1()},
      {76, s->dimse2()},   {77, s->dimtad()},   {78, s->dimzin()},   {170, s->dimalt()},   {171, s->dimaltd()},
      {172, s->dimtofl()}, {173, s->dimsah()},  {174, s->dimtix()},  {175, s->dimsoxd()},  {176, s->dimclrd()},
      {177, s->dimclre()}, {178, s->dimclrt()}, {270, s->dimlunit()}, {271, s->dimdec()},  {272, s->dimtdec()},
      {273, s->dimaltu()}, {274, s->dimalttd()}};
  for (const auto& v : shorts)
    out.shortValue(v.first, v.second);
}

void dimStyleJustifications(CZptRecordList& out, const OdDbDimStyleTableRecord* s)
{
  const std::pair<int, int> shorts[] = {{275, s->dimaunit()}, {280, s->dimjust()}, {281, s->dimsd1()},
                                        {282, s->dimsd2()},   {283, s->dimtolj()}, {284, s->dimtzin()},
                                        {285, s->dimaltz()},  {286, s->dimalttz()}};
  for (const auto& v : shorts)
    out.shortValue(v.first, v.second);
  out.shortValue(287, OdDmUtil::dimfit(s->dimatfit(), s->dimtmove()));
  out.flag(288, s->dimupt());
}
} // namespace

bool ucsMember(CZptRecordList& out, const OdDbObject* record)
{
  const OdDbUCSTableRecord* ucs = OdDbUCSTableRecord::cast(record).get();
  if (!ucs)
    return false;
  out.string(0, L"UCS");
  out.string(2, ucs->getName());
  out.shortValue(70, dependenceFlags(ucs));
  out.point(10, ucs->origin());
  out.vector(11, ucs->xAxis());
  out.vector(12, ucs->yAxis());
  out.shortValue(79, 0);
  out.real(146, 0.0);
  return true;
}

bool viewMember(CZptRecordList& out, const OdDbObject* record)
{
  const OdDbViewTableRecord* view = OdDbViewTableRecord::cast(record).get();
  if (!view)
    return false;
  out.string(0, L"VIEW");
  out.string(2, view->getName());
  out.shortValue(70, dependenceFlags(view) | (view->isPaperspaceView() ? 1 : 0));
  out.real(40, view->height());
  out.point(10, view->centerPoint());
  out.real(41, view->width());
  out.vector(11, view->viewDirection());
  out.point(12, view->target());
  lensAndClips(out, view);
  out.real(50, view->viewTwist());
  out.shortValue(71, 0);
  out.shortValue(72, view->isUcsAssociatedToView() ? 1 : 0);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  view->getUcs(origin, x, y);
  frame(out, origin, x, y);
  if (!view->ucsName().isNull())
    out.name(340, view->ucsName());
  out.shortValue(79, 0);
  out.real(146, 0.0);
  return true;
}

bool viewportMember(CZptRecordList& out, const OdDbObject* record)
{
  const OdDbViewportTableRecord* vp = OdDbViewportTableRecord::cast(record).get();
  if (!vp)
    return false;
  out.string(0, L"VPORT");
  out.string(2, vp->getName());
  out.shortValue(70, dependenceFlags(vp));
  out.point(10, vp->lowerLeftCorner());
  out.point(11, vp->upperRightCorner());
  out.point(12, vp->centerPoint());
  out.point(13, vp->snapBase());
  out.point(14, OdGePoint2d(vp->snapIncrements().x, vp->snapIncrements().y));
  out.point(15, OdGePoint2d(vp->gridIncrements().x, vp->gridIncrements().y));
  out.vector(16, vp->viewDirection());
  out.point(17, vp->target());
  out.real(40, vp->height());
  out.real(41, vp->width());
  lensAndClips(out, vp);
  out.real(50, vp->snapAngle());
  out.real(51, vp->viewTwist());
  out.flag(71, (vp->viewMode() & 8) != 0);
  out.shortValue(72, vp->circleSides());
  out.flag(73, vp->fastZoomsEnabled());
  out.flag(74, vp->iconEnabled());
  out.flag(75, vp->snapEnabled());
  out.flag(76, vp->gridEnabled());
  out.flag(77, vp->isometricSnapEnabled());
  out.shortValue(78, vp->snapPair());
  out.flag(65, vp->isUcsSavedWithViewport());
  // the system the tile keeps, through the view protocol: a named one's
  // record, else its own origin and axes (the world without the protocol)
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp);
  OdDbUCSTableRecordPtr named =
      view.isNull() ? OdDbUCSTableRecordPtr() : OdDbUCSTableRecord::cast(view->ucsName(vp).openObject());
  OdGePoint3d origin = OdGePoint3d::kOrigin;
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  if (!named.isNull())
    origin = named->origin(), x = named->xAxis(), y = named->yAxis();
  else if (!view.isNull())
    view->getUcs(vp, origin, x, y);
  frame(out, origin, x, y);
  out.flag(79, vp->isUcsOrthographic());
  out.real(146, vp->elevation());
  return true;
}

bool dimStyleMember(CZptRecordList& out, const OdDbObject* record)
{
  const OdDbDimStyleTableRecord* style = OdDbDimStyleTableRecord::cast(record).get();
  if (!style)
    return false;
  zpt_name textStyle;
  // an unset text style is the drawing's standard one, as dimensions read it
  OdDbObjectId textStyleId = style->dimtxsty();
  if (textStyleId.isNull() && style->database())
    textStyleId = style->database()->getTextStyleStandardId();
  if (textStyleId.isNull() || CKrAPI::GetADSName(textStyle, textStyleId) != kKrResultNormal)
  {
    out.fail();
    return true;
  }
  out.string(0, L"DIMSTYLE");
  out.string(2, style->getName());
  out.shortValue(70, dependenceFlags(style));
  dimStyleTexts(out, style);
  dimStyleReals(out, style);
  dimStyleShorts(out, style);
  out.name(340, textStyleId);
  dimStyleJustifications(out, style);
  return true;
}

bool groupMember(CZptRecordList& out, const OdDbObject* record)
{
  const OdDbGroup* group = OdDbGroup::cast(record).get();
  if (!group)
    return false;
  out.string(0, L"GROUP");
  out.string(2, group->name());
  out.flag(70, group->isAnonymous());
  out.string(3, group->description());
  out.flag(71, group->isSelectable());
  out.string(300, group->description());
  OdDbObjectIdArray members;
  group->allEntityIds(members);
  for (const OdDbObjectId& id : members)
  {
    zpt_name name;
    if (CKrAPI::GetADSName(name, id) != kKrResultNormal)
      out.fail();
    else
      out.name(340, id);
  }
  return true;
}

// The view of each layout of a drawing view: the model keeps its own view
// while a sheet is shown, and each sheet its own; a sheet seen for the
// first time shows all of its paper.
#pragma once

#include <maker/KrViewImpl.h>

#include <kit/DbObjectId.h>

#include <map>

class OdDbDatabase;

class CKrLayoutViews
{
public:
  // The layout whose paper space the drawing shows: the current layout when
  // it is a sheet, else null (the model).
  static OdDbObjectId ShownSheet(OdDbDatabase* database);

  // Follows the drawing's current layout: when it is another than the one
  // shown last, the view of the one left is kept and the view of the new one
  // put in place. True when the layout changed.
  bool Follow(OdDbDatabase* database, CKrViewImpl& view, int width, int height);
  // The layout shown since the last Follow (null: the model).
  OdDbObjectId Shown() const { return m_shown; }
  // Forgets every kept view (another drawing).
  void Clear();

private:
  struct Kept
  {
    OdGePoint3d position, target;
    OdGeVector3d up;
    double fieldWidth = 1.0, fieldHeight = 1.0;
    CKrView::Projection projection = CKrView::kParallel;
    OdGeExtents3d extents;
  };

  // ShownSheet, asked again only after the drawing's layouts or its current
  // layout changed (a pick asks at every edit).
  OdDbObjectId shownSheet(OdDbDatabase* database);
  static Kept keep(const CKrViewImpl& view);
  static void restore(const Kept& kept, CKrViewImpl& view);

  std::map<OdDbStub*, Kept> m_views;
  OdDbObjectId m_shown;
  bool m_following = false;
  struct Asked
  {
    OdDbDatabase* database = nullptr;
    OdUInt64 mark = 0;
    OdDbObjectId current, sheet;
  } m_asked;
};

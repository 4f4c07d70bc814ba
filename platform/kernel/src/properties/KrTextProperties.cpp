// Single-line and paragraph texts: contents, style, height, rotation,
// justification and position.
#include "KrPropertyTables.h"

#include <kit/DbDatabase.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>

namespace
{
using D = CKrPropertyDescription;
const double kPi = 3.14159265358979323846;

// A text's justification as horizontal mode + 10 * vertical mode.
int justificationOf(const OdDbText* text) { return int(text->horizontalMode()) + 10 * int(text->verticalMode()); }

void setJustification(OdDbText* text, const CKrVariant& value)
{
  // The text keeps its place: the point it is justified at becomes the position it had.
  const OdGePoint3d at = text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
  const int code = value.toInt();
  text->setHorizontalMode(OdDb::TextHorzMode(code % 10));
  text->setVerticalMode(OdDb::TextVertMode(code / 10));
  if (text->isDefaultAlignment())
    text->setPosition(at);
  else
  {
    text->setAlignmentPoint(at);
    text->adjustAlignment(text->database());
  }
}

std::vector<std::pair<int, CKrString>> textJustifications()
{
  return {{0, KrPropertyText("Left")},          {1, KrPropertyText("Center")},
          {2, KrPropertyText("Right")},         {3, KrPropertyText("Aligned")},
          {4, KrPropertyText("Middle")},        {5, KrPropertyText("Fit")},
          {30, KrPropertyText("Top left")},     {31, KrPropertyText("Top center")},
          {32, KrPropertyText("Top right")},    {20, KrPropertyText("Middle left")},
          {21, KrPropertyText("Middle center")}, {22, KrPropertyText("Middle right")},
          {10, KrPropertyText("Bottom left")},  {11, KrPropertyText("Bottom center")},
          {12, KrPropertyText("Bottom right")}};
}

std::vector<std::pair<int, CKrString>> attachments()
{
  return {{1, KrPropertyText("Top left")},    {2, KrPropertyText("Top center")},
          {3, KrPropertyText("Top right")},   {4, KrPropertyText("Middle left")},
          {5, KrPropertyText("Middle center")}, {6, KrPropertyText("Middle right")},
          {7, KrPropertyText("Bottom left")}, {8, KrPropertyText("Bottom center")},
          {9, KrPropertyText("Bottom right")}};
}

template <class T>
std::shared_ptr<D> style()
{
  auto p = KrProperty<T>(KrCategoryText("Text"), KrPropertyText("Style"), D::kTextStyle,
                         [](const T* t) { return KrRecordName(t->textStyle()); },
                         [](T* t, const CKrVariant& v) { t->setTextStyle(v.toString().toOdString()); });
  p->check(KrNeedsRecord(&OdDbDatabase::getTextStyleTableId, "Text style"));
  return p;
}

template <class T>
std::shared_ptr<D> rotation()
{
  return KrProperty<T>(KrCategoryText("Text"), KrPropertyText("Rotation"), D::kAngle,
                       [](const T* t) { return t->rotation(); },
                       [](T* t, const CKrVariant& v) { t->setRotation(v.toDouble()); });
}

KrPropertyList textProperties()
{
  const CKrString text = KrCategoryText("Text");
  KrPropertyList list;
  list.push_back(KrProperty<OdDbText>(
      text, KrPropertyText("Contents"), D::kText, [](const OdDbText* t) { return CKrString(t->textString()); },
      [](OdDbText* t, const CKrVariant& v) { t->setTextString(v.toString().toOdString()); }));
  list.back()->check(KrNeedsText(false));
  list.push_back(style<OdDbText>());
  list.push_back(KrProperty<OdDbText>(text, KrPropertyText("Justify"), D::kChoice, justificationOf, setJustification));
  list.back()->choices(textJustifications());
  list.push_back(KrProperty<OdDbText>(
      text, KrPropertyText("Height"), D::kDistance, [](const OdDbText* t) { return t->height(); },
      [](OdDbText* t, const CKrVariant& v) { t->setHeight(v.toDouble()); }));
  list.back()->minimum(0.0, true);
  list.push_back(rotation<OdDbText>());
  list.push_back(KrProperty<OdDbText>(
      text, KrPropertyText("Width factor"), D::kReal, [](const OdDbText* t) { return t->widthFactor(); },
      [](OdDbText* t, const CKrVariant& v) { t->setWidthFactor(v.toDouble()); }));
  list.back()->range(0.01, 100.0);
  list.push_back(KrProperty<OdDbText>(
      text, KrPropertyText("Obliquing"), D::kAngle, [](const OdDbText* t) { return t->oblique(); },
      [](OdDbText* t, const CKrVariant& v) { t->setOblique(v.toDouble()); }));
  list.back()->range(-85.0 * kPi / 180.0, 85.0 * kPi / 180.0);
  list.push_back(KrProperty<OdDbText>(
      KrCategoryText("Geometry"), KrPropertyText("Position"), D::kPoint, [](const OdDbText* t) { return t->position(); },
      [](OdDbText* t, const CKrVariant& v) {
        const OdGeVector3d shift = v.toPoint() - t->position();
        if (!t->isDefaultAlignment())
          t->setAlignmentPoint(t->alignmentPoint() + shift);
        t->setPosition(v.toPoint());
      }));
  return list;
}

KrPropertyList mtextProperties()
{
  const CKrString text = KrCategoryText("Text");
  KrPropertyList list;
  list.push_back(KrProperty<OdDbMText>(
      text, KrPropertyText("Contents"), D::kText, [](const OdDbMText* t) { return CKrString(t->contents()); },
      [](OdDbMText* t, const CKrVariant& v) { t->setContents(v.toString().toOdString()); }));
  list.back()->check(KrNeedsText(false));
  list.push_back(style<OdDbMText>());
  list.push_back(KrProperty<OdDbMText>(
      text, KrPropertyText("Justify"), D::kChoice, [](const OdDbMText* t) { return int(t->attachment()); },
      [](OdDbMText* t, const CKrVariant& v) { t->setAttachment(OdDbMText::AttachmentPoint(v.toInt())); }));
  list.back()->choices(attachments());
  list.push_back(KrProperty<OdDbMText>(
      text, KrPropertyText("Height"), D::kDistance, [](const OdDbMText* t) { return t->textHeight(); },
      [](OdDbMText* t, const CKrVariant& v) { t->setTextHeight(v.toDouble()); }));
  list.back()->minimum(0.0, true);
  list.push_back(rotation<OdDbMText>());
  list.push_back(KrProperty<OdDbMText>(
      text, KrPropertyText("Defined width"), D::kDistance, [](const OdDbMText* t) { return t->width(); },
      [](OdDbMText* t, const CKrVariant& v) { t->setWidth(v.toDouble()); }));
  list.back()->minimum(0.0);
  list.push_back(KrProperty<OdDbMText>(
      KrCategoryText("Geometry"), KrPropertyText("Position"), D::kPoint,
      [](const OdDbMText* t) { return t->location(); },
      [](OdDbMText* t, const CKrVariant& v) { t->setLocation(v.toPoint()); }));
  return list;
}
} // namespace

std::vector<KrPropertyRegistration> KrTextProperties()
{
  return {{OdDbText::desc(), textProperties()}, {OdDbMText::desc(), mtextProperties()}};
}

// The value objects that the entity level hands out and takes: a colour, a
// transparency and a hyperlink. Each is a copy; changing it changes nothing
// in the drawing until it is handed to the matching setter.
#pragma once

#include "omColor_u.h"
#include "omHyperLink_u.h"
#include "omTransparency_u.h"

#include <kernel/KrString.h>

#include <kit/CmColor.h>
#include <kit/CmTransparency.h>

class omColor_o : public omColor_u
{
public:
  explicit omColor_o(omObject* parent);
  const OdCmColor& GetOdColor() const { return m_color; }
  void SetOdColor(const OdCmColor& color) { m_color = color; }

  int IsSame(omColor* other) override;
  int IsNamedColor(bool* out) override;
  int IsColorByIndex(bool* out) override;
  int GetNamedColor(omNamedColor_e* out) override;
  int GetColorIndex(long* out) override;
  int GetRGB(long* red, long* green, long* blue) override;
  int SetNamedColor(omNamedColor_e value) override;
  int SetColorByIndex(long index) override;
  int SetRGBColor(long red, long green, long blue) override;
  int SetByColor(omColor* other) override;

private:
  OdCmColor m_color;
};

class omTransparency_o : public omTransparency_u
{
public:
  explicit omTransparency_o(omObject* parent);
  const OdCmTransparency& GetOdTransparency() const { return m_transparency; }
  void SetOdTransparency(const OdCmTransparency& transparency) { m_transparency = transparency; }

  int IsSame(omTransparency* other) override;
  int IsByLayer(bool* out) override;
  int SetByLayer() override;
  int IsByBlock(bool* out) override;
  int SetByBlock() override;
  int IsByAlpha(bool* out) override;
  // A transparency percentage (0 opaque to 90) as the kit's alpha.
  int SetByAlpha(long percent) override;
  static OdUInt8 alphaOfPercent(long percent);

private:
  OdCmTransparency m_transparency;
};

class omHyperLink_o : public omHyperLink_u
{
public:
  omHyperLink_o(omObject* parent, const CKrString& name, const CKrString& description, const CKrString& subLocation,
                bool flag);
  const CKrString& name() const { return m_name; }
  const CKrString& description() const { return m_description; }
  const CKrString& subLocation() const { return m_subLocation; }
  bool flag() const { return m_flag; }

  // The very same value, not one of equal contents.
  int IsSame(omHyperLink* other) override;
  int GetType(omHyperLinkType_e* out) override;
  int get_Description(QString* out) override;
  int put_Description(const QString& description) override;
  int GetAsFileOrWebPage(QString* target, QString* place, bool* ok) override;
  // A place is stored behind a ",".
  int SetFileOrWebPage(const QString& target, const QString& place) override;
  int GetAsPlaceInThisDrawing(QString* place, bool* ok) override;
  int SetPlaceInThisDrawing(const QString& place) override;
  // The address before the first "?", and the subject only from a
  // "subject=" parameter after it (empty without one).
  int GetAsEmailAddress(QString* address, QString* subject, bool* ok) override;
  int SetEmailAddress(const QString& address, const QString& subject) override;
  // The stored texts as they stand: name, sub-location (with its ","), description.
  int GetRawData(QString* name, QString* subLocation, QString* description) override;

private:
  CKrString m_name;
  CKrString m_description;
  CKrString m_subLocation;
  bool m_flag = false;
};

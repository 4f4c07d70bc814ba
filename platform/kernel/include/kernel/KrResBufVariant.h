// One value of a system variable in any of the variables' types: made from
// a value or from a kit result buffer, converted back to a value or to a new
// result buffer, and written to and read from an undo filer.
#pragma once

#include <kit/DbDate.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbFiler.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/OdCodePage.h>
#include <kit/OdString.h>
#include <kit/ResBuf.h>

class OdDbDatabase;

class CKrResBufVariant
{
public:
  // The type of the value; its number is written to the filer before the value.
  enum Type : OdInt16
  {
    kNone = 0,
    kBool = 1,
    kInt8 = 2,
    kInt16 = 3,
    kInt32 = 4,
    kUInt32 = 5,
    kDouble = 6,
    kString = 7,
    kPoint2d = 8,
    kPoint3d = 9,
    kVector3d = 10,
    kObjectId = 11,
    kDate = 12,
    kCodePage = 13,
    kLineWeight = 14,
    kProxyImage = 15
  };

  // No value.
  CKrResBufVariant() = default;
  CKrResBufVariant(bool value) : m_type(kBool), m_integer(value ? 1 : 0) {}
  CKrResBufVariant(signed char value) : m_type(kInt8), m_integer(value) {}
  CKrResBufVariant(short value) : m_type(kInt16), m_integer(value) {}
  CKrResBufVariant(int value) : m_type(kInt32), m_integer(value) {}
  CKrResBufVariant(unsigned int value) : m_type(kUInt32), m_integer(value) {}
  CKrResBufVariant(double value) : m_type(kDouble), m_real(value) {}
  CKrResBufVariant(const OdString& value) : m_type(kString), m_text(value) {}
  CKrResBufVariant(const OdGePoint2d& value) : m_type(kPoint2d), m_point(value.x, value.y, 0.0) {}
  CKrResBufVariant(const OdGePoint3d& value) : m_type(kPoint3d), m_point(value) {}
  CKrResBufVariant(const OdGeVector3d& value) : m_type(kVector3d), m_point(value.x, value.y, value.z) {}
  CKrResBufVariant(const OdDbObjectId& value) : m_type(kObjectId), m_id(value) {}
  CKrResBufVariant(const OdDbDate& value) : m_type(kDate), m_date(value) {}
  CKrResBufVariant(OdCodePageId value) : m_type(kCodePage), m_integer(int(value)) {}
  CKrResBufVariant(OdDb::LineWeight value) : m_type(kLineWeight), m_integer(int(value)) {}
  CKrResBufVariant(OdDb::ProxyImage value) : m_type(kProxyImage), m_integer(int(value)) {}
  // The value of a kit result buffer: texts, reals and angles, integers of
  // each width, 2-D and 3-D points and object ids. A null buffer or one of
  // another kind raises eInvalidResBuf.
  CKrResBufVariant(const OdResBuf* pRb, OdDbDatabase* pDb);

  Type GetType() const { return m_type; }

  // The value as a new buffer in the form the kit's variables take by name:
  // 8- and 16-bit integers, flags, code pages, line weights and proxy modes
  // as 16-bit integers, 32-bit integers as such, reals and dates (Julian) as
  // reals, texts, 2-D points, 3-D points and vectors as 3-D points, ids as
  // object names. No value raises eInvalidResBuf.
  OdResBufPtr GetResBuf() const;

  // The value in the type asked for. Integer kinds convert into each other
  // and into reals, reals into dates and back, points and vectors into each
  // other; any other pair raises eInvalidResBuf.
  template <class T>
  T as() const;
  template <class T>
  operator T() const
  {
    return as<T>();
  }

  // The filer form: the type number (16 bits), then the value.
  void Write(OdDbDwgFiler* pFiler) const;
  // Replaces the value with the one the filer holds next; an unknown type
  // number raises eInvalidResBuf and leaves this value as it was.
  void Read(OdDbDwgFiler* pFiler);

private:
  OdInt64 integer() const;
  double real() const;
  OdGePoint3d point() const;

  Type m_type = kNone;
  OdInt64 m_integer = 0;
  double m_real = 0.0;
  OdString m_text;
  OdGePoint3d m_point;
  OdDbObjectId m_id;
  OdDbDate m_date;
};

template <>
bool CKrResBufVariant::as<bool>() const;
template <>
signed char CKrResBufVariant::as<signed char>() const;
template <>
short CKrResBufVariant::as<short>() const;
template <>
int CKrResBufVariant::as<int>() const;
template <>
unsigned int CKrResBufVariant::as<unsigned int>() const;
template <>
double CKrResBufVariant::as<double>() const;
template <>
OdString CKrResBufVariant::as<OdString>() const;
template <>
OdGePoint2d CKrResBufVariant::as<OdGePoint2d>() const;
template <>
OdGePoint3d CKrResBufVariant::as<OdGePoint3d>() const;
template <>
OdGeVector3d CKrResBufVariant::as<OdGeVector3d>() const;
template <>
OdDbObjectId CKrResBufVariant::as<OdDbObjectId>() const;
template <>
OdDbDate CKrResBufVariant::as<OdDbDate>() const;
template <>
OdCodePageId CKrResBufVariant::as<OdCodePageId>() const;
template <>
OdDb::LineWeight CKrResBufVariant::as<OdDb::LineWeight>() const;
template <>
OdDb::ProxyImage CKrResBufVariant::as<OdDb::ProxyImage>() const;

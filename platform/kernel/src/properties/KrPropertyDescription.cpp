#include "KrPropertyTables.h"

#include <kernel/KrPropertyDescription.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertyDescription", text); }
QString number(double value) { return QString::number(value, 'g', 10); }
} // namespace

CKrPropertyDescription::CKrPropertyDescription(const CKrString& category, const CKrString& name, Kind kind,
                                               Getter getter, Setter setter)
  : m_category(category), m_name(name), m_kind(kind), m_getter(std::move(getter)), m_setter(std::move(setter))
{
  if (kind == kReal || kind == kDistance || kind == kAngle || kind == kInteger || kind == kLineweight ||
      kind == kChoice || kind == kBool)
    m_checkers.push_back(KrNeedsNumber());
  else if (kind == kPoint)
    m_checkers.push_back(KrNeedsPoint());
}

CKrVariant CKrPropertyDescription::getValue(const OdDbObject* object) const
{
  if (!object || !m_getter)
    return CKrVariant();
  return m_getter(*this, object, CKrVariant());
}

CKrString CKrPropertyDescription::rangeReason(double value) const
{
  if (!std::isfinite(value))
    return CKrString(tr("%1 must be a finite number.").arg(m_name.toQString()));
  const bool belowMinimum = m_hasMinimum && (m_minimumExclusive ? value <= m_minimum : value < m_minimum);
  const bool aboveMaximum = m_hasMaximum && (m_maximumExclusive ? value >= m_maximum : value > m_maximum);
  if (m_nonZero && value == 0.0)
    return CKrString(tr("%1 must not be 0.").arg(m_name.toQString()));
  if (!belowMinimum && !aboveMaximum)
    return CKrString();
  const QString name = m_name.toQString();
  if (m_hasMinimum && m_hasMaximum)
    return CKrString(tr("%1 must be between %2 and %3%4.")
                         .arg(name, number(m_minimum), number(m_maximum),
                              m_minimumExclusive || m_maximumExclusive ? tr(" (bounds excluded)") : QString()));
  if (m_hasMinimum)
    return CKrString((m_minimumExclusive ? tr("%1 must be greater than %2.") : tr("%1 must be at least %2."))
                         .arg(name, number(m_minimum)));
  return CKrString((m_maximumExclusive ? tr("%1 must be less than %2.") : tr("%1 must be at most %2."))
                       .arg(name, number(m_maximum)));
}

CKrString CKrPropertyDescription::checkValue(const OdDbObject* object, const CKrVariant& value) const
{
  if (!m_setter)
    return CKrString(tr("%1 is read-only.").arg(m_name.toQString()));
  for (const Checker& checker : m_checkers)
  {
    const CKrString reason = checker(object, value);
    if (!reason.isEmpty())
      return reason;
  }
  if (value.isNumber())
  {
    const CKrString reason = rangeReason(value.toDouble());
    if (!reason.isEmpty())
      return reason;
  }
  if (m_kind == kChoice)
  {
    for (const auto& choice : m_choices)
      if (choice.first == value.toInt())
        return CKrString();
    return CKrString(tr("%1 has no choice %2.").arg(m_name.toQString()).arg(value.toInt()));
  }
  return CKrString();
}

bool CKrPropertyDescription::setValue(OdDbObject* object, const CKrVariant& value, CKrString& reason) const
{
  reason = checkValue(object, value);
  if (!reason.isEmpty())
    return false;
  m_setter(object, value);
  return true;
}

CKrPropertyDescription& CKrPropertyDescription::range(double minimum, double maximum, bool minimumExclusive,
                                                      bool maximumExclusive)
{
  m_hasMinimum = m_hasMaximum = true;
  m_minimum = minimum;
  m_maximum = maximum;
  m_minimumExclusive = minimumExclusive;
  m_maximumExclusive = maximumExclusive;
  return *this;
}

CKrPropertyDescription& CKrPropertyDescription::minimum(double minimum, bool exclusive)
{
  m_hasMinimum = true;
  m_minimum = minimum;
  m_minimumExclusive = exclusive;
  return *this;
}

CKrPropertyDescription& CKrPropertyDescription::nonZero()
{
  m_nonZero = true;
  return *this;
}

CKrPropertyDescription& CKrPropertyDescription::check(Checker checker)
{
  m_checkers.push_back(std::move(checker));
  return *this;
}

CKrPropertyDescription& CKrPropertyDescription::keyedBy(Keyer keyer)
{
  m_keyer = std::move(keyer);
  return *this;
}

CKrPropertyDescription& CKrPropertyDescription::choices(std::vector<std::pair<int, CKrString>> choices)
{
  m_choices = std::move(choices);
  return *this;
}

const CKrPropertyDescription* CKrPropertyDescriptionCollection::find(const CKrString& name) const
{
  for (const auto& item : m_items)
    if (item->name() == name)
      return item.get();
  return nullptr;
}

CKrPropertyDescription::Checker KrNeedsNumber()
{
  return [](const OdDbObject*, const CKrVariant& value) {
    return value.isNumber() ? CKrString() : CKrString(tr("A number is required."));
  };
}

CKrPropertyDescription::Checker KrNeedsPoint()
{
  return [](const OdDbObject*, const CKrVariant& value) {
    if (value.type() != CKrVariant::kPoint)
      return CKrString(tr("A point is required."));
    const OdGePoint3d p = value.toPoint();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) ? CKrString()
                                                                           : CKrString(tr("The point must be finite."));
  };
}

CKrPropertyDescription::Checker KrNeedsText(bool allowEmpty)
{
  return [allowEmpty](const OdDbObject*, const CKrVariant& value) {
    if (value.type() != CKrVariant::kString)
      return CKrString(tr("A text is required."));
    if (!allowEmpty && value.toString().isEmpty())
      return CKrString(tr("The text must not be empty."));
    return CKrString();
  };
}

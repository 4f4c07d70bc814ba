// The accepted range of a value prompt; both bounds are inclusive.
#pragma once

template <class T>
class CKrRange
{
public:
  CKrRange(T minimum, T maximum) : m_minimum(minimum), m_maximum(maximum) {}

  T GetMinimum() const { return m_minimum; }
  T GetMaximum() const { return m_maximum; }
  bool Contains(T value) const { return !(value < m_minimum) && !(m_maximum < value); }

private:
  T m_minimum;
  T m_maximum;
};

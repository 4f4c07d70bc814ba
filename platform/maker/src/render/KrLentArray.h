// An array that either owns its elements on the heap or is lent storage
// that another owner keeps alive (the packed storage of the display list).
// Resetting it drops what it owned; a lent array is never freed here. One
// word: whether it owns is the low bit of the address (elements are aligned
// to at least two bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace KrDisplay
{
template <class T>
class LentArray
{
  static_assert(alignof(T) >= 2, "the low bit of the address tells ownership");

public:
  LentArray() = default;
  explicit LentArray(T* owned) : m_bits(reinterpret_cast<std::uintptr_t>(owned) | (owned ? 1u : 0u)) {}
  LentArray(const LentArray&) = delete;
  LentArray& operator=(const LentArray&) = delete;
  LentArray(LentArray&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}
  LentArray& operator=(LentArray&& other) noexcept
  {
    if (this != &other)
    {
      drop();
      m_bits = std::exchange(other.m_bits, 0);
    }
    return *this;
  }
  ~LentArray() { drop(); }

  // Owns the array (made with new[]), or holds nothing.
  void reset(T* owned = nullptr)
  {
    drop();
    m_bits = reinterpret_cast<std::uintptr_t>(owned) | (owned ? 1u : 0u);
  }
  // Uses storage kept alive elsewhere.
  void lend(T* storage)
  {
    drop();
    m_bits = reinterpret_cast<std::uintptr_t>(storage);
  }
  T* get() const { return reinterpret_cast<T*>(m_bits & ~std::uintptr_t(1)); }
  T& operator[](size_t i) const { return get()[i]; }
  explicit operator bool() const { return m_bits != 0; }
  bool owned() const { return (m_bits & 1u) != 0; }

private:
  void drop()
  {
    if (owned())
      delete[] get();
    m_bits = 0;
  }

  std::uintptr_t m_bits = 0;
};
} // namespace KrDisplay

#pragma once
// A chain of the C-level interface's list items built with its allocator.

#include <kernel/KrAPI.h>

#include <cstring>
#include <cwchar>
#include <string>

// Appends items in order and releases them unless taken. After a failed
// allocation it adds nothing more and says so.
class CKrResbufWriter
{
public:
  explicit CKrResbufWriter(CKrAPI& api) : m_api(api) {}
  ~CKrResbufWriter() { m_api.zpt_relrbW(m_head); }
  CKrResbufWriter(const CKrResbufWriter&) = delete;
  CKrResbufWriter& operator=(const CKrResbufWriter&) = delete;

  // A new item of the type with a cleared value; null when out of memory.
  zpt_resbufW* add(int type)
  {
    zpt_resbufW* item = m_failed ? nullptr : m_api.zpt_newrbW(type);
    if (!item)
    {
      m_failed = true;
      return nullptr;
    }
    item->next = nullptr;
    item->type = short(type);
    std::memset(&item->value, 0, sizeof(item->value));
    *m_tail = item;
    m_tail = &item->next;
    return item;
  }
  bool addString(int type, const std::wstring& text)
  {
    zpt_resbufW* item = add(type);
    wchar_t* copy = item ? m_api.zpt_strmallocW(int(text.size())) : nullptr;
    if (!copy)
    {
      m_failed = true;
      return false;
    }
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    item->value.rvString = copy;
    return true;
  }
  bool failed() const { return m_failed; }
  // The list made so far, which the caller releases from now on.
  zpt_resbufW* take()
  {
    zpt_resbufW* head = m_head;
    m_head = nullptr;
    m_tail = &m_head;
    return head;
  }

private:
  CKrAPI& m_api;
  zpt_resbufW* m_head = nullptr;
  zpt_resbufW** m_tail = &m_head;
  bool m_failed = false;
};

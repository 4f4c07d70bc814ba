// The per-drawing memory of found images and external references: a history
// stack that holds exactly one map from upper-case bare file name to full path.
#pragma once

#include <kernel/KrHistoryStack.h>
#include <kernel/KrString.h>

#include <map>

class CKrFindFileDatabaseData : public CKrHistoryItem
{
public:
  typedef std::map<CKrString, CKrString> Map;

  Map& GetData() { return m_data; }
  const Map& GetData() const { return m_data; }

private:
  Map m_data;
};

// Filed in a drawing's history under kName. The stack never grows or shrinks.
class CKrFindFileDatabaseCache : public CKrHistoryStack
{
public:
  static const wchar_t* const kName;

  bool IsEmpty() const override { return false; }
  CKrHistoryItem* Top() override { return &m_data; }
  void Pop() override {}
  void Push(CKrHistoryItem&) override {}
  int GetStackDepth() const override { return 1; }

private:
  CKrFindFileDatabaseData m_data;
};

// Per-drawing memories: history stacks filed by name in a drawing's registry.
#pragma once

#include <kernel/KrString.h>

// One entry of a history stack; what it holds is the business of each stack.
class CKrHistoryItem
{
public:
  virtual ~CKrHistoryItem() = default;
};

class CKrHistoryStack
{
public:
  virtual ~CKrHistoryStack() = default;

  virtual bool IsEmpty() const = 0;
  // Null when the stack is empty.
  virtual CKrHistoryItem* Top() = 0;
  virtual void Pop() = 0;
  virtual void Push(CKrHistoryItem& item) = 0;
  virtual int GetStackDepth() const = 0;
};

// The named stacks of one drawing; the registry owns the stacks filed in it.
class CKrDatabaseHistory
{
public:
  // The stack filed under exactly that name, or null.
  virtual CKrHistoryStack* Get(const CKrString& name) = 0;
  // An existing entry of that name is replaced.
  virtual void Add(const CKrString& name, CKrHistoryStack* stack) = 0;

  virtual ~CKrDatabaseHistory() = default;
};

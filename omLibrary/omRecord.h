// Allocation of the private records behind the value classes.
#pragma once

#include <new>
#include <utility>

// Makes a record without letting std::bad_alloc escape: a failed allocation
// throws the record's own allocationFailed code instead. A record constructor
// that throws has its storage freed by the new-expression.
template <typename Record, typename... Args>
Record* omNewRecord(Args&&... args)
{
  Record* record = new (std::nothrow) Record(std::forward<Args>(args)...);
  if (!record)
    throw Record::allocationFailed;
  return record;
}

// The interface's own form of a list element: the public element followed by
// the header of the list it was made in, so that appending does not walk the
// list and a header lives exactly as long as one of its elements. And the
// two-word entity names of the interface.
#pragma once

#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbObjectId.h>

#include <cstddef>

template <class Item>
struct ZPTListHeader
{
  // The elements made in this list that are still alive.
  std::size_t count;
  Item* first;
  Item* last;
};

struct resbuf_iW
{
  zpt_resbufW rb;
  ZPTListHeader<resbuf_iW>* header;
  // An element with a keep mark is never freed by a release.
  short keep;
};

struct resbuf_iA
{
  zpt_resbufA rb;
  ZPTListHeader<resbuf_iA>* header;
};

inline resbuf_iW* zptInternal(zpt_resbufW* item) { return reinterpret_cast<resbuf_iW*>(item); }
inline resbuf_iA* zptInternal(zpt_resbufA* item) { return reinterpret_cast<resbuf_iA*>(item); }

// An entity name: the first word 0, the second the object's stub.
inline void zptNameOf(const OdDbObjectId& id, OdUInt64* name)
{
  name[0] = 0;
  name[1] = reinterpret_cast<OdUInt64>(static_cast<OdDbStub*>(id));
}


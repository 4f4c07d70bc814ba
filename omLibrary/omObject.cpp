// Object base of the add-in interface and its ownership tree.
#include <om/omObject.h>

#include <algorithm>
#include <new>
#include <vector>

// The child list is made with the first child (or the first ask for it): most
// objects of a drawing's object tree are leaves, and an empty array holds a
// block of 128 entries.
class omObject_pimpl
{
public:
  explicit omObject_pimpl(omObject* owner) : parent(nullptr), self(owner), type(static_cast<omObjectType_e>(0)) {}
  ~omObject_pimpl() { delete children; }
  omObject_pimpl(const omObject_pimpl&) = delete;
  omObject_pimpl& operator=(const omObject_pimpl&) = delete;

  omObjectPtrArray& childList()
  {
    if (!children)
    {
      children = new (std::nothrow) omObjectPtrArray;
      if (!children)
        throw omArray<omObject*>::allocationFailed;
    }
    return *children;
  }

  // A first child takes a block of one entry, not the array's first block:
  // most parents of the tree (a wrapper, over its interface object) hold one.
  // Throws, leaving the list without the child, when no block can be had.
  void attach(omObject* child)
  {
    omObjectPtrArray& list = childList();
    if (list.getSize() != 0 || list.getPImpl()->getCapacity() <= 1)
    {
      list.add(child);
      return;
    }
    list.setSize(1);
    list.getPImpl()->getptr()[0] = child;
  }

  omObject* parent;
  omObjectPtrArray* children = nullptr;
  omObject* self;
  omObjectType_e type;
};

namespace
{
// Takes every occurrence of object after the first out of the list.
void dropLaterCopies(omArray<omObject*>& list, omObject* object)
{
  for (unsigned int i = list.getSize(); i-- > 1;)
  {
    if (list.getptr()[i] == object)
      list.removeAt(i);
  }
}

// Whether an object is entered more than once in the list.
bool hasRepeatedEntries(const omArray<omObject*>& list)
{
  if (list.getSize() < 2)
    return false;
  std::vector<omObject*> entries;
  entries.reserve(list.getSize());
  for (unsigned int i = 0; i < list.getSize(); ++i)
    if (list.getptr()[i])
      entries.push_back(list.getptr()[i]);
  std::sort(entries.begin(), entries.end());
  return std::adjacent_find(entries.begin(), entries.end()) != entries.end();
}

// Deletes the children of a list that holds an object twice: the later
// copies of each child go before it is deleted, and it takes itself out of
// the front.
void deleteChildrenFromTheFront(omArray<omObject*>& children, omObject* self)
{
  while (children.getSize())
  {
    omObject* child = children.getptr()[0];
    if (!child || child->getOmParent() != self)
    {
      children.removeAt(0);
      continue;
    }
    dropLaterCopies(children, child);
    delete child; // its own destructor takes it out of this list
    if (children.getSize() && children.getptr()[0] == child)
      children.removeAt(0);
  }
}
} // namespace

omObject::omObject() : m_pimpl(new (std::nothrow) omObject_pimpl(this))
{
  if (!m_pimpl)
    throw omArray<omObject*>::allocationFailed;
}

// Children die first attached first, each with its subtree. Entries that a
// direct write left in the list and that are not children of this object
// (null, or an object with another parent) are dropped without being deleted,
// and a child entered more than once is deleted once.
omObject::~omObject()
{
  omObject* self = m_pimpl->self;
  if (m_pimpl->parent)
    m_pimpl->parent->m_pimpl->children->remove(self);
  m_pimpl->parent = nullptr;

  deleteOmChildren();
  delete m_pimpl;
}

void omObject::deleteOmChildren()
{
  if (!m_pimpl->children)
    return;
  omObject* self = m_pimpl->self;
  omArray<omObject*>& children = *m_pimpl->children->getPImpl();
  if (hasRepeatedEntries(children))
    deleteChildrenFromTheFront(children, self);
  else
  {
    // In the order of the list, each child detached first so that its
    // destructor leaves the list alone: a step per child, not a search and
    // a shift of the list. The list is read afresh at each entry, as a
    // child's destructor may delete a later sibling (which then leaves the
    // list) or attach new ones.
    for (unsigned int i = 0; i < children.getSize(); ++i)
    {
      omObject* child = children.getptr()[i];
      if (!child || child->m_pimpl->parent != self)
        continue;
      children.getptr()[i] = nullptr;
      child->m_pimpl->parent = nullptr;
      delete child;
    }
    children.clear();
  }
}

void omObject::setOmParent(omObject* parent)
{
  omObject* self = m_pimpl->self;
  for (omObject* ancestor = parent; ancestor; ancestor = ancestor->m_pimpl->parent)
  {
    if (ancestor == self)
      return; // would make the object its own ancestor
  }

  omObject* old = m_pimpl->parent;
  if (old == parent)
  {
    if (!old)
      return;
    // Taking the entry out first leaves room for the append.
    old->m_pimpl->children->remove(self);
    old->m_pimpl->children->add(self);
    return;
  }
  // Appending first: if the new list cannot grow, nothing has changed.
  if (parent)
    parent->m_pimpl->attach(self);
  if (old)
    old->m_pimpl->children->remove(self);
  m_pimpl->parent = parent;
}

omObject* omObject::getOmParent()
{
  return m_pimpl->parent;
}

omObjectPtrArray* omObject::getOmChildren()
{
  return &m_pimpl->childList();
}

omObjectType_e omObject::getOmType()
{
  return m_pimpl->type;
}

void omObject::setOmType(omObjectType_e type)
{
  m_pimpl->type = type;
}

// Object base of the add-in interface and its ownership tree.
#include <om/omObject.h>

#include <new>

class omObject_pimpl
{
public:
  explicit omObject_pimpl(omObject* owner) : parent(nullptr), self(owner), type(static_cast<omObjectType_e>(0)) {}

  omObject* parent;
  omObjectPtrArray children;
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
    m_pimpl->parent->m_pimpl->children.remove(self);
  m_pimpl->parent = nullptr;

  omArray<omObject*>& children = *m_pimpl->children.getPImpl();
  while (children.getSize())
  {
    omObject* child = children.getptr()[0];
    if (!child || child->m_pimpl->parent != self)
    {
      children.removeAt(0);
      continue;
    }
    dropLaterCopies(children, child);
    delete child; // its own destructor takes it out of this list
    if (children.getSize() && children.getptr()[0] == child)
      children.removeAt(0);
  }
  delete m_pimpl;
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
    old->m_pimpl->children.remove(self);
    old->m_pimpl->children.add(self);
    return;
  }
  // Appending first: if the new list cannot grow, nothing has changed.
  if (parent)
    parent->m_pimpl->children.add(self);
  if (old)
    old->m_pimpl->children.remove(self);
  m_pimpl->parent = parent;
}

omObject* omObject::getOmParent()
{
  return m_pimpl->parent;
}

omObjectPtrArray* omObject::getOmChildren()
{
  return &m_pimpl->children;
}

omObjectType_e omObject::getOmType()
{
  return m_pimpl->type;
}

void omObject::setOmType(omObjectType_e type)
{
  m_pimpl->type = type;
}

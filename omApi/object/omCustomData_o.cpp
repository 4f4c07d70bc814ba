/*
 * Turns a linked chain of result-buffer items into a tree of rows and back, and gives indexed
 * access to the rows. Reading copies each item and makes the items between "{" and "}" a nested
 * list; writing walks the tree and puts the braces back. Row lists are held by shared pointers, so
 * a nested list and the objects handed out for it edit the same rows. Changes stay in the rows
 * until a new chain is built from them.
 */
#include "omCustomData_o.h"

#include "base/omWrapperLinks.h"

#include <kernel/KrString.h>

#include <kit/OdError.h>

// Takes ownership of the raw list, which must not be deleted or wrapped a second time. Null
// becomes a new empty list, so holders can use the pointer unchecked.
omResBufRows omMakeResBufRows(QList<omResBufTreeNode*>* rows)
{
  return omResBufRows(rows != nullptr ? rows : new QList<omResBufTreeNode*>, [](QList<omResBufTreeNode*>* list) {
    // Deleting a row drops its share of its children, so a whole tree is freed from the top down.
    qDeleteAll(*list);
    delete list;
  });
}

omCustomData_o::omCustomData_o(omObject* parent, QList<omResBufTreeNode*>* rows) : m_rows(omMakeResBufRows(rows))
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(42));
}

omCustomData_o::omCustomData_o(omObject* parent, const omResBufRows& rows) : m_rows(rows)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(42));
}

const OdResBuf* omCustomData_o::itemAt(long index) const
{
  if (index < 0 || index >= m_rows->size())
    return nullptr;
  // Null also for a nested list, which has no item; a caller that must tell this from a bad index
  // has to test the index itself.
  return m_rows->at(static_cast<int>(index))->item.get();
}

int omCustomData_o::GetDataCount(long* count)
{
  if (count == nullptr)
    return 0;
  *count = m_rows->size();
  return 1;
}

// A nested list is marked 1002, the code of the braces that frame it.
int omCustomData_o::GetDataMarker(long index, long* code)
{
  if (code == nullptr)
    return 0;
  *code = 0;
  if (index < 0 || index >= m_rows->size())
    return 0;
  const OdResBuf* item = itemAt(index);
  *code = item != nullptr ? item->restype() : 1002;
  return 1;
}

// The value getters answer 0 for a row of another kind.
template <class T, class Read>
static int readItem(const OdResBuf* item, T* out, Read read)
{
  if (out == nullptr || item == nullptr)
    return 0;
  // On a null item or a kit error the result is 0 and *out keeps its earlier value.
  try
  {
    *out = read(item);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omCustomData_o::GetStringData(long index, QString* text)
{
  return readItem(itemAt(index), text, [](const OdResBuf* rb) { return CKrString(rb->getString()).toQString(); });
}

int omCustomData_o::GetInteger16Data(long index, long* value)
{
  return readItem(itemAt(index), value, [](const OdResBuf* rb) { return static_cast<long>(rb->getInt16()); });
}

int omCustomData_o::GetInteger32Data(long index, long* value)
{
  return readItem(itemAt(index), value, [](const OdResBuf* rb) { return static_cast<long>(rb->getInt32()); });
}

int omCustomData_o::GetDoubleData(long index, double* value)
{
  return readItem(itemAt(index), value, [](const OdResBuf* rb) { return rb->getDouble(); });
}

int omCustomData_o::GetPointData(long index, double* x, double* y, double* z)
{
  OdGePoint3d point;
  if (x == nullptr || y == nullptr || z == nullptr ||
      readItem(itemAt(index), &point, [](const OdResBuf* rb) { return rb->getPoint3d(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omCustomData_o::GetCustomData(long index, omCustomData** nested)
{
  if (nested == nullptr || index < 0 || index >= m_rows->size())
    return 0;
  omResBufTreeNode* row = m_rows->at(static_cast<int>(index));
  // Only a nested list passes. The new object holds its own share of the children, so it stays
  // usable after this row is deleted.
  if (!row->item.isNull())
    return 0;
  *nested = new omCustomData_o(omWrapperLinks::application(), row->children);
  return 1;
}

int omCustomData_o::Empty()
{
  qDeleteAll(*m_rows);
  m_rows->clear();
  return 1;
}

int omCustomData_o::Delete(long index)
{
  if (index < 0 || index >= m_rows->size())
    return 0;
  delete m_rows->takeAt(static_cast<int>(index));
  return 1;
}

namespace
{
bool isControl(const OdResBuf* rb, const wchar_t* text)
{
  return rb->restype() == 1002 && rb->getString() == OdString(text);
}

OdResBufPtr copyOf(const OdResBuf* rb)
{
  OdResBufPtr copy = OdResBuf::newRb(rb->restype());
  copy->copyFrom(rb);
  // The copy must stand alone: a link kept from the source chain would drag foreign items into the
  // chain it is added to.
  copy->setNext(nullptr);
  return copy;
}

// Reads rows from rb up to the matching "}" (or the end); gives the item after
// it. At the top level a "}" closes nothing and is a row of its own.
const OdResBuf* readRows(const OdResBuf* rb, QList<omResBufTreeNode*>& rows, bool nested)
{
  while (rb != nullptr)
  {
    // Only a nested call consumes "}"; it returns the item after it, where the outer call goes on.
    // For "{", a, "}", b the outer list gets a nested row holding a, then the row b. If "}" is
    // missing, the nested list runs to the end of the chain.
    if (nested && isControl(rb, L"}"))
      return rb->next().get();
    auto row = new omResBufTreeNode;
    rows.append(row);
    if (isControl(rb, L"{"))
      rb = readRows(rb->next().get(), *row->children, true);
    else
    {
      row->item = copyOf(rb);
      rb = rb->next().get();
    }
  }
  return nullptr;
}

void appendTo(OdResBufPtr& head, OdResBufPtr& tail, const OdResBufPtr& rb)
{
  // The first item becomes both head and tail; later ones are linked behind the tail, so order is
  // kept without walking the chain.
  if (head.isNull())
    head = rb;
  else
    tail->setNext(rb.get());
  tail = rb;
}

void writeRows(const QList<omResBufTreeNode*>& rows, OdResBufPtr& head, OdResBufPtr& tail)
{
  for (const omResBufTreeNode* row : rows)
  {
    if (!row->item.isNull())
    {
      appendTo(head, tail, copyOf(row->item.get()));
      continue;
    }
    // An empty nested list still writes its two braces, so it is there again when the chain is
    // read.
    appendTo(head, tail, OdResBuf::newRb(1002, OdString(L"{")));
    writeRows(*row->children, head, tail);
    appendTo(head, tail, OdResBuf::newRb(1002, OdString(L"}")));
  }
}
} // namespace

omCustomData_o* omResBufTree::CreateTreeFromResBuf(const OdResBufPtr& chain, bool skipFirst)
{
  auto rows = new QList<omResBufTreeNode*>;
  const OdResBuf* rb = chain.get();
  // A null or one-item chain simply gives an object without rows.
  if (rb != nullptr && skipFirst)
    rb = rb->next().get();
  readRows(rb, *rows, false);
  return new omCustomData_o(omWrapperLinks::application(), rows);
}

omCustomData_o* omResBufTree::CreateFlatRows(const OdResBuf* chain)
{
  auto rows = new QList<omResBufTreeNode*>;
  // Braces get no special treatment here: a "{" item stays a row of its own.
  for (const OdResBuf* rb = chain; rb != nullptr; rb = rb->next().get())
  {
    auto row = new omResBufTreeNode;
    row->item = copyOf(rb);
    rows->append(row);
  }
  return new omCustomData_o(omWrapperLinks::application(), rows);
}

OdResBufPtr omResBufTree::CreateResBufFromTree(const QList<omResBufTreeNode*>* rows)
{
  OdResBufPtr head, tail;
  if (rows != nullptr)
    writeRows(*rows, head, tail);
  return head;
}

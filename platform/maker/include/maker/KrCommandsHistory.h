// History stacks of the commands library that a drawing keeps: the vertex
// markers of polyline editing, the last dimension and the automatic saves.
#pragma once

#include <kernel/KrHistoryStack.h>

#include <kit/DbDate.h>
#include <kit/DbObjectId.h>
#include <kit/OdString.h>

#include <algorithm>
#include <deque>

class CKrDatabase;

// A stack of copies of one item type, newest last. Push ignores items of
// other types and those the stack refuses; entries that are no longer valid
// (their object erased) are dropped before every answer.
template <class Item>
class CKrHistoryStackOf : public CKrHistoryStack
{
public:
  explicit CKrHistoryStackOf(CKrDatabase* database) : m_pDatabase(database) {}

  bool IsEmpty() const override
  {
    DropInvalid();
    return m_items.empty();
  }
  // The newest entry; null when the stack is empty.
  Item* Top() override
  {
    DropInvalid();
    return m_items.empty() ? nullptr : &m_items.back();
  }
  // Nothing happens on an empty stack.
  void Pop() override
  {
    DropInvalid();
    if (!m_items.empty())
      m_items.pop_back();
  }
  void Push(CKrHistoryItem& item) override
  {
    const Item* entry = dynamic_cast<const Item*>(&item);
    if (entry && IsValid(*entry))
      m_items.push_back(*entry);
  }
  int GetStackDepth() const override
  {
    DropInvalid();
    return int(m_items.size());
  }

  // The drawing the stack was made for (not owned).
  CKrDatabase* GetDatabase() const { return m_pDatabase; }

protected:
  virtual bool IsValid(const Item&) const { return true; }

private:
  void DropInvalid() const
  {
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [this](const Item& item) { return !IsValid(item); }),
                  m_items.end());
  }

  mutable std::deque<Item> m_items;
  CKrDatabase* m_pDatabase;
};

// The vertex marked while a polyline's vertices are edited.
class CKrPLineVertexMarker : public CKrHistoryItem
{
public:
  CKrPLineVertexMarker() = default;
  CKrPLineVertexMarker(const OdDbObjectId& polyline, int vertex) : m_polyline(polyline), m_vertex(vertex) {}

  OdDbObjectId GetPolyline() const { return m_polyline; }
  int GetVertex() const { return m_vertex; }

private:
  OdDbObjectId m_polyline;
  int m_vertex = 0;
};

// "VERTEXMARKER": markers of a null or erased polyline, or of a negative
// vertex, are not kept.
class CKrPLineVertexHistory : public CKrHistoryStackOf<CKrPLineVertexMarker>
{
public:
  explicit CKrPLineVertexHistory(CKrDatabase* database) : CKrHistoryStackOf(database) {}

protected:
  bool IsValid(const CKrPLineVertexMarker& marker) const override;
};

// The last dimension that a dimensioning command made.
class CKrDimensionHistoryItem : public CKrHistoryItem
{
public:
  CKrDimensionHistoryItem() = default;
  explicit CKrDimensionHistoryItem(const OdDbObjectId& dimension) : m_dimension(dimension) {}

  OdDbObjectId GetDimension() const { return m_dimension; }

private:
  OdDbObjectId m_dimension;
};

// "LASTDIM": entries of a null or erased dimension are not kept.
class CKrDimensionHistory : public CKrHistoryStackOf<CKrDimensionHistoryItem>
{
public:
  explicit CKrDimensionHistory(CKrDatabase* database) : CKrHistoryStackOf(database) {}

protected:
  bool IsValid(const CKrDimensionHistoryItem& item) const override;
};

// One automatic save of the drawing: the file written and when.
class CKrAutoSaveHistoryItem : public CKrHistoryItem
{
public:
  CKrAutoSaveHistoryItem() = default;
  CKrAutoSaveHistoryItem(const OdString& fileName, const OdDbDate& saved) : m_fileName(fileName), m_saved(saved) {}

  OdString GetFileName() const { return m_fileName; }
  OdDbDate GetSaved() const { return m_saved; }

private:
  OdString m_fileName;
  OdDbDate m_saved;
};

// "AUTOSAVE": entries without a file name are not kept.
class CKrAutoSaveHistory : public CKrHistoryStackOf<CKrAutoSaveHistoryItem>
{
public:
  explicit CKrAutoSaveHistory(CKrDatabase* database) : CKrHistoryStackOf(database) {}

protected:
  bool IsValid(const CKrAutoSaveHistoryItem& item) const override { return !item.GetFileName().isEmpty(); }
};

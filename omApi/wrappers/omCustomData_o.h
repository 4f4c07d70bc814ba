// Custom data (type code 42): an object's extended data for one application
// as rows, each a copy of one result-buffer item or a nested list of rows
// (the items between "{" and "}" control strings).
#pragma once

#include "omCustomData_u.h"

#include <kit/ResBuf.h>

#include <QList>

struct omResBufTreeNode
{
  OdResBufPtr item;                  // null for a nested list
  QList<omResBufTreeNode*> children; // the nested rows, owned
  ~omResBufTreeNode() { qDeleteAll(children); }
};

class omCustomData_o : public omCustomData_u
{
public:
  // Takes the rows (null: none) and becomes a child of parent.
  omCustomData_o(omObject* parent, QList<omResBufTreeNode*>* rows = nullptr);
  ~omCustomData_o() override;
  QList<omResBufTreeNode*>* rows() { return m_rows; }

  int GetDataCount(long* count) override;
  int GetDataMarker(long index, long* code) override;
  int GetStringData(long index, QString* text) override;
  int GetLayerName(long index, QString* name) override { return GetStringData(index, name); }
  int GetHandleData(long index, QString* handle) override { return GetStringData(index, handle); }
  int GetInteger16Data(long index, long* value) override;
  int GetInteger32Data(long index, long* value) override;
  int GetDoubleData(long index, double* value) override;
  int GetPointData(long index, double* x, double* y, double* z) override;
  int GetCustomData(long index, omCustomData** nested) override;
  int Empty() override;
  int Delete(long index) override;

private:
  const OdResBuf* itemAt(long index) const;
  QList<omResBufTreeNode*>* m_rows;
};

namespace omResBufTree
{
// A new custom-data object (parent: the application object) with the rows of
// the chain; with skipFirst the chain's first item (the application name) is left out.
omCustomData_o* CreateTreeFromResBuf(const OdResBufPtr& chain, bool skipFirst);
// A new chain of the rows, nested lists between 1002 "{" and "}"; null for no rows.
OdResBufPtr CreateResBufFromTree(const QList<omResBufTreeNode*>* rows);
} // namespace omResBufTree

// Custom data (type code 42): an object's extended data for one application
// as rows, each a copy of one result-buffer item or a nested list of rows
// (the items between "{" and "}" control strings).
#pragma once

#include "omCustomData_u.h"

#include <kit/ResBuf.h>

#include <QList>

#include <memory>

struct omResBufTreeNode;
// A list of rows; the rows go with the last holder of the list.
typedef std::shared_ptr<QList<omResBufTreeNode*>> omResBufRows;
omResBufRows omMakeResBufRows(QList<omResBufTreeNode*>* rows = nullptr);

struct omResBufTreeNode
{
  OdResBufPtr item;                              // null for a nested list
  omResBufRows children = omMakeResBufRows();   // the nested rows, shared with their custom-data objects
};

class omCustomData_o : public omCustomData_u
{
public:
  // Takes the rows (null: none) and becomes a child of parent.
  omCustomData_o(omObject* parent, QList<omResBufTreeNode*>* rows = nullptr);
  // Shares the rows of a nested list: its edits are the list's.
  omCustomData_o(omObject* parent, const omResBufRows& rows);
  QList<omResBufTreeNode*>* rows() { return m_rows.get(); }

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
  int IsSame(omCustomData* other) override { return other == this ? 1 : 0; }
  int GetDataType(long index, omCustomDataType_e* kind) override;
  int GetByteData(long index, QList<unsigned char>* bytes) override;

  // Setters change the value of a row of their kind in place (its group code stays).
  int SetStringData(long index, const QString& text) override;
  int SetInteger16Data(long index, long value) override;
  int SetInteger32Data(long index, long value) override;
  int SetDoubleData(long index, double value) override;
  int SetPointData(long index, double x, double y, double z) override;
  int SetLayerName(long index, const QString& name) override;
  int SetByteData(long index, const QList<unsigned char>& bytes) override;
  int SetHandle(long index, const QString& handle) override;

  // Inserts put a new row before index (index equal to the count appends);
  // a group code of another kind than the operation's is refused.
  int InsertStringData(long index, long code, const QString& text) override;
  int InsertInteger16Data(long index, long code, long value) override;
  int InsertInteger32Data(long index, long code, long value) override;
  int InsertDoubleData(long index, long code, double value) override;
  int InsertPointData(long index, long code, double x, double y, double z) override;
  int InsertLayerName(long index, const QString& name) override;
  int InsertCustomData(long index, omCustomData** nested) override;
  int InsertByteData(long index, const QList<unsigned char>& bytes) override;
  int InsertHandle(long index, const QString& handle) override;

  // The further operations of an xrecord's rows: a byte or handle row under a
  // group code of the caller's (of that kind only), and 8- and 64-bit integers.
  int InsertByteData(long index, long code, const QList<unsigned char>& bytes);
  int InsertHandle(long index, long code, const QString& handle);
  int GetInteger8Data(long index, long* value);
  int SetInteger8Data(long index, long value);
  int InsertInteger8Data(long index, long code, long value);
  int GetInteger64Data(long index, long long* value);
  int SetInteger64Data(long index, long long value);
  int InsertInteger64Data(long index, long code, long long value);

  // The kind of a row's group code (omCustomDataType_e values; 9 a nested list).
  static int kindOf(const omResBufTreeNode* row);

private:
  const OdResBuf* itemAt(long index) const;
  OdResBuf* rowOfKind(long index, int kind) const;
  template <class Write>
  int insertRow(long index, long code, int kind, Write write);
  omResBufRows m_rows;
};

namespace omResBufTree
{
// A new custom-data object (parent: the application object) with the rows of
// the chain; with skipFirst the chain's first item (the application name) is left out.
omCustomData_o* CreateTreeFromResBuf(const OdResBufPtr& chain, bool skipFirst);
// A new custom-data object (parent: the application object) with one row per
// item of the chain: an xrecord's rows hold no nested lists.
omCustomData_o* CreateFlatRows(const OdResBuf* chain);
// A new chain of the rows, nested lists between 1002 "{" and "}"; null for no rows.
OdResBufPtr CreateResBufFromTree(const QList<omResBufTreeNode*>* rows);
} // namespace omResBufTree

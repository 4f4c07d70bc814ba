// The wrapper of an xrecord (type code 99): its rows by position, with the
// kinds and rules of custom data. An xrecord's rows are flat: a row holding
// "{" is data, not the start of a nested list.
#pragma once

#include "omDbObjectImpl.h"
#include "omXRecord_u.h"

#include <kit/DbXrecord.h>

class omXRecord_o : public omDbObjectImpl<omXRecord_u, OdDbXrecord>
{
public:
  omXRecord_o(omObject* parent, const OdDbObjectId& id);

  int Delete(long index) override;
  int Empty() override;
  int GetDataCount(long* count) override;
  int GetDataMarker(long index, long* marker) override;
  int GetDataType(long index, omCustomDataType_e* kind) override;
  int GetByteData(long index, QList<unsigned char>* bytes) override;
  int GetDoubleData(long index, double* value) override;
  int GetHandleData(long index, QString* handle) override;
  int GetInteger8Data(long index, long* value) override;
  int GetInteger16Data(long index, long* value) override;
  int GetInteger32Data(long index, long* value) override;
  int GetInteger64Data(long index, long long* value) override;
  int GetPointData(long index, omMathPoint** point) override;
  int GetStringData(long index, QString* text) override;
  int InsertByteData(long index, long marker, const QList<unsigned char>& value) override;
  int InsertDoubleData(long index, long marker, double value) override;
  int InsertHandle(long index, long marker, const QString& value) override;
  int InsertInteger8Data(long index, long marker, long value) override;
  int InsertInteger16Data(long index, long marker, long value) override;
  int InsertInteger32Data(long index, long marker, long value) override;
  int InsertPointData(long index, long marker, omMathPoint* point) override;
  int InsertStringData(long index, long marker, const QString& value) override;
  int SetByteData(long index, const QList<unsigned char>& value) override;
  int SetDoubleData(long index, double value) override;
  int SetHandle(long index, const QString& value) override;
  int SetInteger8Data(long index, long value) override;
  int SetInteger16Data(long index, long value) override;
  int SetInteger32Data(long index, long value) override;
  int SetPointData(long index, omMathPoint* point) override;
  int SetStringData(long index, const QString& value) override;
  int InsertInteger64Data(long index, long marker, long long value) override;
  int SetInteger64Data(long index, long long value) override;

private:
  // Runs a row operation on a working list of the record's rows; a change
  // that succeeds is written back.
  template <class Operation>
  int onRows(bool change, Operation operation);
};

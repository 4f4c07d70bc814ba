#include "omXRecord_o.h"

#include "values/omMathObjects.h"

#include "omWrapperLookup.h"

#include <memory>

omXRecord_o::omXRecord_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(99));
}

template <class Operation>
int omXRecord_o::onRows(bool change, Operation operation)
{
  try
  {
    OdDbXrecordPtr record = getObjectPtr(change, false);
    if (record.isNull())
      return 0;
    OdResBufPtr chain = record->rbChain();
    std::unique_ptr<omCustomData_o> rows(omResBufTree::CreateFlatRows(chain.get()));
    rows->setOmParent(nullptr);
    const int result = operation(*rows);
    if (change && result == 1)
    {
      OdResBufPtr written = omResBufTree::CreateResBufFromTree(rows->rows());
      if (record->setFromRbChain(written.get()) != eOk)
        return 0;
    }
    return result;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omXRecord_o::Delete(long index)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.Delete(index); });
}

int omXRecord_o::Empty()
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.Empty(); });
}

int omXRecord_o::GetDataCount(long* count)
{
  return onRows(false, [&](omCustomData_o& rows) { return rows.GetDataCount(count); });
}

int omXRecord_o::GetDataMarker(long index, long* marker)
{
  if (marker != nullptr)
    *marker = 0;
  return onRows(false, [&](omCustomData_o& rows) { return rows.GetDataMarker(index, marker); });
}

int omXRecord_o::GetDataType(long index, omCustomDataType_e* kind)
{
  return onRows(false, [&](omCustomData_o& rows) { return rows.GetDataType(index, kind); });
}

// A getter answers 0 for a row of another kind, its output cleared.
namespace
{
template <class T, class Read>
int readKind(omCustomData_o& rows, long index, int kind, T* out, Read read)
{
  if (out == nullptr)
    return 0;
  *out = T();
  omCustomDataType_e found = static_cast<omCustomDataType_e>(0);
  if (rows.GetDataType(index, &found) == 0 || found != kind)
    return 0;
  return read();
}
} // namespace

int omXRecord_o::GetByteData(long index, QList<unsigned char>* bytes)
{
  return onRows(false, [&](omCustomData_o& rows) { return rows.GetByteData(index, bytes); });
}

int omXRecord_o::GetDoubleData(long index, double* value)
{
  return onRows(false, [&](omCustomData_o& rows) {
    return readKind(rows, index, omCustomDataTypeReal, value, [&] { return rows.GetDoubleData(index, value); });
  });
}

int omXRecord_o::GetHandleData(long index, QString* handle)
{
  return onRows(false, [&](omCustomData_o& rows) {
    return readKind(rows, index, omCustomDataTypeHandle, handle, [&] { return rows.GetHandleData(index, handle); });
  });
}

int omXRecord_o::GetInteger8Data(long index, long* value)
{
  return onRows(false, [&](omCustomData_o& rows) { return rows.GetInteger8Data(index, value); });
}

int omXRecord_o::GetInteger16Data(long index, long* value)
{
  return onRows(false, [&](omCustomData_o& rows) {
    return readKind(rows, index, omCustomDataType16BitInteger, value,
                    [&] { return rows.GetInteger16Data(index, value); });
  });
}

int omXRecord_o::GetInteger32Data(long index, long* value)
{
  return onRows(false, [&](omCustomData_o& rows) {
    return readKind(rows, index, omCustomDataType32BitInteger, value,
                    [&] { return rows.GetInteger32Data(index, value); });
  });
}

int omXRecord_o::GetInteger64Data(long index, long long* value)
{
  return onRows(false, [&](omCustomData_o& rows) { return rows.GetInteger64Data(index, value); });
}

int omXRecord_o::GetPointData(long index, omMathPoint** point)
{
  if (point == nullptr)
    return 0;
  *point = nullptr;
  double x = 0, y = 0, z = 0;
  const int read = onRows(false, [&](omCustomData_o& rows) {
    omCustomDataType_e found = static_cast<omCustomDataType_e>(0);
    if (rows.GetDataType(index, &found) == 0 || found != omCustomDataTypePoint)
      return 0;
    return rows.GetPointData(index, &x, &y, &z);
  });
  if (read == 1)
    *point = omNewMathPoint(OdGePoint3d(x, y, z));
  return read;
}

int omXRecord_o::GetStringData(long index, QString* text)
{
  return onRows(false, [&](omCustomData_o& rows) {
    return readKind(rows, index, omCustomDataTypeString, text, [&] { return rows.GetStringData(index, text); });
  });
}

int omXRecord_o::InsertByteData(long index, long marker, const QList<unsigned char>& value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertByteData(index, marker, value); });
}

int omXRecord_o::InsertDoubleData(long index, long marker, double value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertDoubleData(index, marker, value); });
}

int omXRecord_o::InsertHandle(long index, long marker, const QString& value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertHandle(index, marker, value); });
}

int omXRecord_o::InsertInteger8Data(long index, long marker, long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertInteger8Data(index, marker, value); });
}

int omXRecord_o::InsertInteger16Data(long index, long marker, long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertInteger16Data(index, marker, value); });
}

int omXRecord_o::InsertInteger32Data(long index, long marker, long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertInteger32Data(index, marker, value); });
}

int omXRecord_o::InsertPointData(long index, long marker, omMathPoint* point)
{
  double x = 0, y = 0, z = 0;
  if (point == nullptr || point->GetPosition(&x, &y, &z) != 1)
    return 0;
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertPointData(index, marker, x, y, z); });
}

int omXRecord_o::InsertStringData(long index, long marker, const QString& value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertStringData(index, marker, value); });
}

int omXRecord_o::SetByteData(long index, const QList<unsigned char>& value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetByteData(index, value); });
}

int omXRecord_o::SetDoubleData(long index, double value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetDoubleData(index, value); });
}

int omXRecord_o::SetHandle(long index, const QString& value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetHandle(index, value); });
}

int omXRecord_o::SetInteger8Data(long index, long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetInteger8Data(index, value); });
}

int omXRecord_o::SetInteger16Data(long index, long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetInteger16Data(index, value); });
}

int omXRecord_o::SetInteger32Data(long index, long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetInteger32Data(index, value); });
}

int omXRecord_o::SetPointData(long index, omMathPoint* point)
{
  double x = 0, y = 0, z = 0;
  if (point == nullptr || point->GetPosition(&x, &y, &z) != 1)
    return 0;
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetPointData(index, x, y, z); });
}

int omXRecord_o::SetStringData(long index, const QString& value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetStringData(index, value); });
}

int omXRecord_o::InsertInteger64Data(long index, long marker, long long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.InsertInteger64Data(index, marker, value); });
}

int omXRecord_o::SetInteger64Data(long index, long long value)
{
  return onRows(true, [&](omCustomData_o& rows) { return rows.SetInteger64Data(index, value); });
}

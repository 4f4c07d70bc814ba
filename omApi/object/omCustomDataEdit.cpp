// Custom data: the kind of each row, and changing and inserting rows.
#include "omCustomData_o.h"

#include "base/omWrapperLinks.h"

#include <kernel/KrString.h>

#include <kit/DxfCode.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
// Upper limit of one byte row, inclusive: 127 bytes are accepted, 128 refused. Both the setter and
// the inserts test it.
const int kMaxBytes = 127;

// Copies byte by byte, in order; an empty list gives empty data.
OdBinaryData bytesOf(const QList<unsigned char>& bytes)
{
  OdBinaryData data;
  for (unsigned char byte : bytes)
    data.push_back(byte);
  return data;
}

// A handle is hexadecimal text of a non-zero value.
bool handleText(const QString& text)
{
  bool ok = false;
  // The conversion must stand left of ok, as it is what sets ok. "1F" gives 31 and passes; "0"
  // gives zero and "XY" fails to convert, so both are refused.
  return text.toULongLong(&ok, 16) != 0 && ok;
}
} // namespace

// The one place where a group code becomes a kind; getters, setters and inserts that check a kind
// all rely on it.
int omCustomData_o::kindOf(const omResBufTreeNode* row)
{
  // A nested list has no item, so this test must precede the use of row->item below.
  if (row->item.isNull())
    return omCustomDataTypeNestedList;
  switch (OdDxfCode::_getType(row->item->restype()))
  {
  case OdDxfCode::Name:
  case OdDxfCode::String: return omCustomDataTypeString;
  case OdDxfCode::Integer16: return omCustomDataType16BitInteger;
  case OdDxfCode::Integer32: return omCustomDataType32BitInteger;
  case OdDxfCode::Double: return omCustomDataTypeReal;
  case OdDxfCode::Point: return omCustomDataTypePoint;
  case OdDxfCode::BinaryChunk: return omCustomDataTypeByteData;
  case OdDxfCode::LayerName: return omCustomDataTypeLayerName;
  case OdDxfCode::Handle: return omCustomDataTypeHandle;
  case OdDxfCode::Integer8: return omCustomDataType8BitInteger;
  case OdDxfCode::Integer64: return omCustomDataType64BitInteger;
  // Kind 0 stands for a code outside the cases above. No setter or insert asks for it, so such a
  // row can be read or deleted but not changed here.
  default: return 0;
  }
}

// The gate of the setters: null for an index out of range as well as for a row of another kind, so
// they need only one test.
OdResBuf* omCustomData_o::rowOfKind(long index, int kind) const
{
  if (index < 0 || index >= m_rows->size())
    return nullptr;
  omResBufTreeNode* row = m_rows->at(static_cast<int>(index));
  // The pointer still belongs to the row and is good only while the row exists. Asking for the
  // nested-list kind would also give null, as such a row has no item.
  return kindOf(row) == kind ? row->item.get() : nullptr;
}

// A result of 1 with kind 0 means that the row exists but its code has no kind here; a bad index
// gives kind 0 with a result of 0.
int omCustomData_o::GetDataType(long index, omCustomDataType_e* kind)
{
  if (kind == nullptr)
    return 0;
  *kind = static_cast<omCustomDataType_e>(0);
  if (index < 0 || index >= m_rows->size())
    return 0;
  *kind = static_cast<omCustomDataType_e>(kindOf(m_rows->at(static_cast<int>(index))));
  return 1;
}

// The bytes are appended to the list.
int omCustomData_o::GetByteData(long index, QList<unsigned char>* bytes)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypeByteData);
  if (bytes == nullptr || row == nullptr)
    return 0;
  // Runs only after both checks, so a refused call leaves the caller's list as it was.
  for (OdUInt8 byte : row->getBinaryChunk())
    bytes->append(byte);
  return 1;
}

int omCustomData_o::SetStringData(long index, const QString& text)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypeString);
  // A row of code 1002 may not become "{" or "}": written out and read back, readRows would take
  // it for the bounds of a nested list. Under other string codes a brace is ordinary text.
  if (row == nullptr || (row->restype() == 1002 && (text == QLatin1String("{") || text == QLatin1String("}"))))
    return 0;
  row->setString(CKrString(text).toOdString());
  return 1;
}

int omCustomData_o::SetInteger16Data(long index, long value)
{
  OdResBuf* row = rowOfKind(index, omCustomDataType16BitInteger);
  if (row == nullptr)
    return 0;
  row->setInt16(static_cast<OdInt16>(value));
  return 1;
}

int omCustomData_o::SetInteger32Data(long index, long value)
{
  OdResBuf* row = rowOfKind(index, omCustomDataType32BitInteger);
  if (row == nullptr)
    return 0;
  row->setInt32(static_cast<OdInt32>(value));
  return 1;
}

int omCustomData_o::SetDoubleData(long index, double value)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypeReal);
  // NaN and infinities are refused before the row is touched, so the old value stays.
  if (row == nullptr || !std::isfinite(value))
    return 0;
  row->setDouble(value);
  return 1;
}

int omCustomData_o::SetPointData(long index, double x, double y, double z)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypePoint);
  if (row == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  row->setPoint3d(OdGePoint3d(x, y, z));
  return 1;
}

int omCustomData_o::SetLayerName(long index, const QString& name)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypeLayerName);
  if (row == nullptr)
    return 0;
  row->setString(CKrString(name).toOdString());
  return 1;
}

int omCustomData_o::SetByteData(long index, const QList<unsigned char>& bytes)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypeByteData);
  // Too many bytes refuse the whole call; nothing is cut to fit.
  if (row == nullptr || bytes.size() > kMaxBytes)
    return 0;
  row->setBinaryChunk(bytesOf(bytes));
  return 1;
}

int omCustomData_o::SetHandle(long index, const QString& handle)
{
  OdResBuf* row = rowOfKind(index, omCustomDataTypeHandle);
  if (row == nullptr || !handleText(handle))
    return 0;
  // Handles are stored in upper case: "1f" becomes "1F".
  row->setString(CKrString(handle.toUpper()).toOdString());
  return 1;
}

// Common path of the inserts that carry a value. The row is built and checked outside the list and
// joins it only when complete, so a refusal leaves the list unchanged. write sets the value and
// returns whether it is acceptable.
template <class Write>
int omCustomData_o::insertRow(long index, long code, int kind, Write write)
{
  // index may equal the count: with 3 rows, 3 appends and 4 is refused.
  if (index < 0 || index > m_rows->size())
    return 0;
  auto row = new omResBufTreeNode;
  try
  {
    row->item = OdResBuf::newRb(static_cast<int>(code));
    // The kind is tested first, so write never gets an item of the wrong kind. In DXF terms, code
    // 40 offered to the 16-bit insert is a real and is refused.
    if (kindOf(row) != kind || !write(row->item.get()))
    {
      delete row;
      return 0;
    }
  }
  catch (const OdError&)
  {
    // The row is not yet in the list, so it has to be freed here; a kit error thrown by newRb or
    // by write ends as a plain 0.
    delete row;
    return 0;
  }
  // From here the list owns the row and frees it when it is deleted or the list goes.
  m_rows->insert(static_cast<int>(index), row);
  return 1;
}

int omCustomData_o::InsertStringData(long index, long code, const QString& text)
{
  return insertRow(index, code, omCustomDataTypeString, [&](OdResBuf* rb) {
    rb->setString(CKrString(text).toOdString());
    // A brace of the control code would open or close a nested list.
    return !(rb->restype() == 1002 && (text == QLatin1String("{") || text == QLatin1String("}")));
  });
}

int omCustomData_o::InsertInteger16Data(long index, long code, long value)
{
  return insertRow(index, code, omCustomDataType16BitInteger, [&](OdResBuf* rb) {
    rb->setInt16(static_cast<OdInt16>(value));
    return true;
  });
}

int omCustomData_o::InsertInteger32Data(long index, long code, long value)
{
  return insertRow(index, code, omCustomDataType32BitInteger, [&](OdResBuf* rb) {
    rb->setInt32(static_cast<OdInt32>(value));
    return true;
  });
}

int omCustomData_o::InsertDoubleData(long index, long code, double value)
{
  return insertRow(index, code, omCustomDataTypeReal, [&](OdResBuf* rb) {
    rb->setDouble(value);
    // The value is tested after being set, which does no harm: on false insertRow deletes the row
    // before it reaches the list.
    return std::isfinite(value);
  });
}

int omCustomData_o::InsertPointData(long index, long code, double x, double y, double z)
{
  return insertRow(index, code, omCustomDataTypePoint, [&](OdResBuf* rb) {
    rb->setPoint3d(OdGePoint3d(x, y, z));
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
  });
}

int omCustomData_o::InsertLayerName(long index, const QString& name)
{
  // The code is fixed at 1003, the layer name of extended data, so the caller cannot choose one of
  // another kind.
  return insertRow(index, 1003, omCustomDataTypeLayerName, [&](OdResBuf* rb) {
    rb->setString(CKrString(name).toOdString());
    return true;
  });
}

int omCustomData_o::InsertByteData(long index, const QList<unsigned char>& bytes)
{
  // Code 1004 is the binary chunk of extended data; the overload with a code serves rows under
  // other codes.
  return insertRow(index, 1004, omCustomDataTypeByteData, [&](OdResBuf* rb) {
    rb->setBinaryChunk(bytesOf(bytes));
    return bytes.size() <= kMaxBytes;
  });
}

int omCustomData_o::InsertHandle(long index, const QString& handle)
{
  return insertRow(index, 1005, omCustomDataTypeHandle, [&](OdResBuf* rb) {
    rb->setString(CKrString(handle.toUpper()).toOdString());
    // The text is tested as given, since hexadecimal reads the same in either case; only the
    // stored copy is upper case.
    return handleText(handle);
  });
}

// The new nested list is empty; the object handed out edits it.
int omCustomData_o::InsertCustomData(long index, omCustomData** nested)
{
  // index may equal the count here too. On refusal *nested is not written.
  if (nested == nullptr || index < 0 || index > m_rows->size())
    return 0;
  *nested = nullptr;
  auto row = new omResBufTreeNode;
  // The list owns the row, while the object made next shares row->children: rows inserted through
  // that object appear in this tree at once.
  m_rows->insert(static_cast<int>(index), row);
  *nested = new omCustomData_o(omWrapperLinks::application(), row->children);
  return 1;
}

int omCustomData_o::InsertByteData(long index, long code, const QList<unsigned char>& bytes)
{
  // The caller's code must still be of the binary kind, or insertRow refuses it.
  return insertRow(index, code, omCustomDataTypeByteData, [&](OdResBuf* rb) {
    rb->setBinaryChunk(bytesOf(bytes));
    return bytes.size() <= kMaxBytes;
  });
}

int omCustomData_o::InsertHandle(long index, long code, const QString& handle)
{
  // As above for handles: a code of another kind is refused even if the text is a valid handle.
  return insertRow(index, code, omCustomDataTypeHandle, [&](OdResBuf* rb) {
    rb->setString(CKrString(handle.toUpper()).toOdString());
    return handleText(handle);
  });
}

int omCustomData_o::GetInteger8Data(long index, long* value)
{
  if (value == nullptr)
    return 0;
  *value = 0;
  // *value is already 0 by now, so a missing row or one of another kind leaves 0 behind, not the
  // caller's old number.
  const OdResBuf* row = rowOfKind(index, omCustomDataType8BitInteger);
  if (row == nullptr)
    return 0;
  *value = static_cast<long>(row->getInt8());
  return 1;
}

int omCustomData_o::SetInteger8Data(long index, long value)
{
  // The kind must match exactly: a 16-bit row is refused even when the value would fit.
  OdResBuf* row = rowOfKind(index, omCustomDataType8BitInteger);
  if (row == nullptr)
    return 0;
  row->setInt8(static_cast<OdInt8>(value));
  return 1;
}

int omCustomData_o::InsertInteger8Data(long index, long code, long value)
{
  return insertRow(index, code, omCustomDataType8BitInteger, [&](OdResBuf* rb) {
    rb->setInt8(static_cast<OdInt8>(value));
    return true;
  });
}

int omCustomData_o::GetInteger64Data(long index, long long* value)
{
  if (value == nullptr)
    return 0;
  *value = 0;
  const OdResBuf* row = rowOfKind(index, omCustomDataType64BitInteger);
  if (row == nullptr)
    return 0;
  *value = static_cast<long long>(row->getInt64());
  return 1;
}

int omCustomData_o::SetInteger64Data(long index, long long value)
{
  OdResBuf* row = rowOfKind(index, omCustomDataType64BitInteger);
  if (row == nullptr)
    return 0;
  row->setInt64(static_cast<OdInt64>(value));
  return 1;
}

int omCustomData_o::InsertInteger64Data(long index, long code, long long value)
{
  // The code decides the width: one that stands for a 32-bit integer is refused here, however
  // small the value.
  return insertRow(index, code, omCustomDataType64BitInteger, [&](OdResBuf* rb) {
    rb->setInt64(static_cast<OdInt64>(value));
    return true;
  });
}

// The records of a system-variable change and of a custom action that
// another module reports; neither is played nor saved.
#pragma once

#include <kernel/KrActionRecords.h>

class CKrSysVarChangedImpl : public CKrSysVarChanged
{
public:
  explicit CKrSysVarChangedImpl(const CKrString& name) : m_name(name) {}

  bool IsExecutable() const override { return false; }
  OdResBufPtr GetExecutableData() const override { return OdResBufPtr(); }
  const CKrString& GetSysVarName() const override { return m_name; }
  OdResBufPtr GetValue() const override { return m_value; }
  // Keeps a copy of the value.
  void SetValue(const OdResBufPtr& value);

private:
  CKrString m_name;
  OdResBufPtr m_value;
};

class CKrCustomActionImpl : public CKrCustomAction
{
public:
  CKrCustomActionImpl(int type, const std::vector<CKrCustomActionData>& data) : m_type(type), m_data(data) {}

  bool IsExecutable() const override { return false; }
  OdResBufPtr GetExecutableData() const override { return OdResBufPtr(); }
  int GetType() const override { return m_type; }
  unsigned int GetRecordCount() const override { return unsigned(m_data.size()); }
  const CKrCustomActionData& GetData(unsigned int index) const override { return m_data.at(index); }
  OdRxObjectPtr clone() const override;

private:
  int m_type;
  std::vector<CKrCustomActionData> m_data;
};

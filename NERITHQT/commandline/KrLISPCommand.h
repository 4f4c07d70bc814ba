// A command defined in LISP (a function named C:NAME): typed like any other
// command, it runs "(C:NAME) " through the document's parameter parser.
#pragma once

#include <kernel/KrString.h>

#include <kit/EdCommand.h>

class CKrDocument;
class CKrLISPKernelImpl;

class CKrLISPCommand : public OdEdCommand
{
public:
  // Transparent, 0x2, 0x800, no undo record.
  static constexpr OdUInt32 kFlags = 0x1000803;

  // name is kept in upper case; raises std::bad_alloc when out of memory.
  static OdSmartPtr<CKrLISPCommand> createObject(const CKrString& name, short type, CKrLISPKernelImpl* host);
  // The group of a document's LISP commands; each document has its own.
  static CKrString GetLISPGroupName(const CKrDocument* document);

  OdString groupName() const override;
  OdString globalName() const override { return m_name.toOdString(); }
  OdString localName() const override { return m_name.toOdString(); }
  OdUInt32 flags() const override { return kFlags; }
  // Runs Execute; a cancel leaves as the kit's cancel, an error as a kit error.
  void execute(OdEdCommandContext* pCmdCtx) override;

  // 5100, -5001 for an error, -5002 for a cancel.
  int Execute(OdEdCommandContext* pCmdCtx);
  void Help();
  short GetType() const { return m_type; }
  const CKrString& GetHelpFile() const { return m_helpFile; }
  const CKrString& GetHelpKey() const { return m_helpKey; }
  void SetHelpInfo(const CKrString& helpFile, const CKrString& helpKey)
  {
    m_helpFile = helpFile;
    m_helpKey = helpKey;
  }

protected:
  CKrLISPCommand() = default;

private:
  short m_type = 0;
  CKrString m_name;
  CKrString m_helpFile;
  CKrString m_helpKey;
  CKrLISPKernelImpl* m_pHost = nullptr;
};
typedef OdSmartPtr<CKrLISPCommand> CKrLISPCommandPtr;

// The application's action macros: loaded from the macro folder (ACTPATH)
// at start, each filed as a command, and written back at the end.
#pragma once

#include "actionrecorder/KrActionMacroImpl.h"

#include <QString>
#include <QStringList>

class CKrActionMacroManagerImpl : public CKrActionMacroManager
{
public:
  CKrActionMacroManagerImpl() = default;
  ~CKrActionMacroManagerImpl() override;

  // Every ".am" file of the macro folder becomes a command; a file that
  // cannot be read is told (at the command line of the first document that
  // starts, see WriteNotices), and one of the macro folder whose content is
  // refused is renamed to "NAME.am.bad".
  void Initialize();
  void Uninitialize();
  // Writes what the start had to tell into the document's command line, once.
  void WriteNotices(CKrDocument* document);
  // ACTPATH, the separator, the name and ".am"; empty while ACTPATH is.
  QString GetFilePath(const CKrString& name) const;
  int GetIndex(const CKrString& name, CKrActionMacroImplPtr& macro) const;
  unsigned int GetRegesteredCommandCount() const { return GetCount(); }
  CKrString GetNewCommandSuggestedName() const;

  CKrString GenerateDefaultName() override;
  unsigned int GetCount() const override { return m_macros.size(); }
  CKrActionMacro* GetAt(unsigned int index) override;
  CKrActionMacro* GetAt(const CKrString& name) override;
  bool CreateActionMacro(const CKrActionRecordArray& records, const CKrString& name, bool save,
                         CKrString* reason = nullptr) override;
  void DeleteActionMacro(const CKrString& name) override;
  bool RenameActionMacro(const CKrString& oldName, const CKrString& newName, CKrString* reason = nullptr) override;
  bool CopyActionMacro(const CKrString& sourceName, const CKrString& newName) override;
  void Play(const CKrString& name) override;

  // The macro folder, its default filled in when it is empty and a profile is current.
  static QString Folder(bool fillDefault);

private:
  void refuse(const QString& path, const QString& reason, bool setAside);
  bool registerCommand(const CKrActionMacroImplPtr& macro, CKrString* reason);
  void unregisterCommand(const CKrActionMacroImplPtr& macro);

  OdArray<CKrActionMacroImplPtr> m_macros;
  QStringList m_notices;
  int m_nameCounter = 1;
  bool m_classesRegistered = false;
};

// The manager of the running application (null before the hub makes it).
CKrActionMacroManagerImpl* KrActionMacroManager();
void KrSetActionMacroManager(CKrActionMacroManagerImpl* manager);

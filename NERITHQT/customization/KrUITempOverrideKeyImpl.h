// Temporary override keys: a key with the command strings for its going down
// and coming up, the collection of a group's keys, and the shortcut object
// that runs one command string.
#pragma once

#include "customization/KrUISimpleCollectionImpl.h"

#include <QKeySequence>
#include <QShortcut>

class CKrUITempOverrideKeyImpl : public CKrUIItemImpl<CKrUITempOverrideKey>
{
public:
  explicit CKrUITempOverrideKeyImpl(const CKrString& uid) { m_uid = uid; }
  CKrUITempOverrideKeyImpl(const CKrUITempOverrideKeyImpl&) = delete;
  // The name, the description, the key and both commands; never the UID, group or flags.
  CKrUITempOverrideKeyImpl& operator=(const CKrUITempOverrideKeyImpl& other);

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  CKrString GetDescription() const override { return m_description; }
  void SetDescription(const CKrString& description) override { m_description = description; }
  QKeySequence GetKeySequence() const override { return m_keys; }
  void SetKeySequence(const QKeySequence& keys) override { m_keys = keys; }
  CKrString GetKeyDownMacro() const override { return m_keyDown; }
  void SetKeyDownMacro(const CKrString& macro) override { m_keyDown = macro; }
  CKrString GetKeyUpMacro() const override { return m_keyUp; }
  void SetKeyUpMacro(const CKrString& macro) override { m_keyUp = macro; }
  // The command strings themselves, for the shortcut objects that run them.
  const CKrString& KeyDownMacro() const { return m_keyDown; }
  const CKrString& KeyUpMacro() const { return m_keyUp; }

  // The key is written in portable text and read as native text.
  bool LoadXML(const QDomElement& element, CKrUIGroup* group);
  bool SaveXML(QDomElement& parent) const;
  // A CUI "Override": its name, its key code (hexadecimal) and description,
  // and the command strings of the definitions its "down" and "up" items name.
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI(QDomElement&) const { return false; }
  bool CreateDiff(QDomElement& record, const CKrUITempOverrideKeyImpl& base) const;
  void ApplyDiff(const QDomElement& record);

  static CKrUITempOverrideKeyImpl* Make();
  static void Destroy(CKrUITempOverrideKeyImpl* key);
  // A key refers to no definition.
  void ClearDefinition() {}
  const CKrUIItemDefinition* DiffDefinition() const { return nullptr; }

private:
  CKrString m_name;
  CKrString m_description;
  QKeySequence m_keys;
  CKrString m_keyDown;
  CKrString m_keyUp;
};

class CKrUITempOverrideKeysCollectionImpl
    : public CKrUISimpleCollectionImpl<CKrUITempOverrideKeysCollection, CKrUITempOverrideKey,
                                       CKrUITempOverrideKeyImpl>
{
public:
  CKrString GetCollectionPrefix() const override { return L"TOK"; }
  // Takes out the first occurrence when the key is held; true in every case.
  bool Remove(CKrUITempOverrideKey* item) override;
  using CKrUISimpleCollectionImpl::GetItem;
  // The first key of that sequence, or none.
  CKrUITempOverrideKey* GetItem(const QKeySequence& keys) const override;

  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge)
  {
    return CKrUISimpleCollectionImpl::LoadXML(section, "key", group, merge);
  }
  // The "Override" children of a CUI "OverrideRoot".
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group)
  {
    return CKrUISimpleCollectionImpl::LoadCUI(element, "Override", group);
  }
  bool SaveVUI(QDomElement&) const { return false; }
  // Records keyed by "id", the UID.
  bool CreateDiff(QDomElement& diff, const CKrUITempOverrideKeysCollectionImpl& base)
  {
    return CKrUISimpleCollectionImpl::CreateDiff(diff, base);
  }
  void ApplyDiff(const QDomElement& diff) { CKrUISimpleCollectionImpl::ApplyDiff(diff, "key"); }
};

// A shortcut whose activation sends one command string (not owned) to the active drawing.
class CKrTempOverrideKey : public QShortcut
{
  Q_OBJECT
public:
  CKrTempOverrideKey(const QKeySequence& keys, QWidget* parent, const CKrString* command);
  const CKrString* GetCommand() const { return m_command; }

public slots:
  // Nothing without an active drawing or a command.
  void OnShortcut();

private:
  const CKrString* m_command;
};

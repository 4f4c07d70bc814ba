// The rows of the add-in manager dialog: group rows, and per add-in or LISP
// application its Active, name and Start Up items. A change of a check box
// goes straight into the record it stands for.
#pragma once

#include <QStandardItem>
#include <QString>

class CKrAppInfo;
class omAddin;

// A LISP application of the host's list as the dialog shows it.
class LispAddin
{
public:
  LispAddin(CKrAppInfo* addin, bool active);
  CKrAppInfo* getAddin() const { return m_addin; }
  bool getLoadOnStartUp() const { return m_loadOnStartUp; }
  void setLoadOnStartUp(bool value) { m_loadOnStartUp = value; }
  bool getActive() const { return m_active; }
  void setActive(bool value) { m_active = value; }
  // Load reasons other than exactly "on command" (4) mean start-up.
  static bool getLoadOnStartUpState(const CKrAppInfo* addin);
  // Start-up: bits 2 and 4 cleared, then 2 set; otherwise exactly 4.
  static void updateLoadOnStartUp(bool loadOnStartUp, CKrAppInfo* addin);

private:
  CKrAppInfo* m_addin;
  bool m_loadOnStartUp;
  bool m_active;
};

class omAddinGroup : public QStandardItem
{
public:
  explicit omAddinGroup(const QString& title);
};

class omAddinItem : public QStandardItem
{
public:
  explicit omAddinItem(omAddin* addin);
  omAddin* addin() const { return m_addin; }

protected:
  omAddin* m_addin;
};

class omAddinItemActive : public omAddinItem
{
public:
  explicit omAddinItemActive(omAddin* addin);
  void setData(const QVariant& value, int role) override;
};

class omAddinItemDescription : public omAddinItem
{
public:
  explicit omAddinItemDescription(omAddin* addin);
};

class omAddinItemLoadOnStartUp : public omAddinItem
{
public:
  explicit omAddinItemLoadOnStartUp(omAddin* addin);
  void setData(const QVariant& value, int role) override;
};

class omLispAddinItemActive : public QStandardItem
{
public:
  explicit omLispAddinItemActive(LispAddin* addin);
};

class omAddinLispDescription : public QStandardItem
{
public:
  explicit omAddinLispDescription(LispAddin* addin);
};

class omAddinLispItemStartUp : public QStandardItem
{
public:
  explicit omAddinLispItemStartUp(LispAddin* addin);
  void setData(const QVariant& value, int role) override;

private:
  LispAddin* m_addin;
};

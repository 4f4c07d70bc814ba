// The base of the program's palettes that follow the documents: a control
// hears of every document that the document manager makes or is about to
// destroy.
#pragma once

class CKrDatabase;
class CKrDocument;
class CKrDocumentManager;
class QObject;

class CKrUIControl
{
public:
  // database: the drawing the control shows, null for one that follows all
  // documents; ownDatabase: the control keeps that drawing to itself.
  CKrUIControl(CKrDatabase* database, bool ownDatabase);
  virtual ~CKrUIControl();
  CKrUIControl(const CKrUIControl&) = delete;
  CKrUIControl& operator=(const CKrUIControl&) = delete;

  virtual void DocumentCreated(CKrDocument* document) {}
  virtual void DocumentToBeDestroyed(CKrDocument* document) {}
  virtual void Update() {}
  virtual void UpdateInternal() {}
  // The widget of the control.
  virtual QObject* GetQObject() = 0;

  // The control stays enabled while a command runs when false.
  void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
  bool IsDisabledOnCommand() const { return m_disabledOnCommand; }
  CKrDatabase* GetDatabase() const { return m_database; }

private:
  class Documents;
  Documents* m_documents;
  CKrDocumentManager* m_manager;
  CKrDatabase* m_database;
  bool m_ownDatabase;
  bool m_disabledOnCommand = true;
};

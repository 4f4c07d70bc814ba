// The entries that menus gain at run time: a recent file, an earlier input,
// a keyword of the prompt, an open drawing, and the switch of the
// no-document toolbars. Each acts itself when triggered.
#pragma once

#include <kernel/KrString.h>

#include <QAction>

class CKrDocument;

class CKrRecentFileOpenAction : public QAction
{
  Q_OBJECT
public:
  CKrRecentFileOpenAction(const QString& text, const CKrString& path, QObject* parent = nullptr);
  const CKrString& GetPath() const { return m_path; }
  // Opens the path with the open mode of a recent-file pick.
  static void Open(const CKrString& path);

private slots:
  void OnTriggered(bool);

private:
  CKrString m_path;
};

class CKrRecentInputAction : public QAction
{
  Q_OBJECT
public:
  explicit CKrRecentInputAction(const QString& text, QObject* parent = nullptr);
  // Sends a text to the active document's prompt as typed input.
  static void SendInput(const CKrString& text);

private slots:
  void OnTriggered(bool) { SendInput(CKrString(text())); }
};

class CKrKeywordAction : public QAction
{
  Q_OBJECT
public:
  CKrKeywordAction(const QString& text, const CKrString& keyword, QObject* parent = nullptr);

private slots:
  void OnTriggered(bool) { CKrRecentInputAction::SendInput(m_keyword); }

private:
  CKrString m_keyword;
};

class CKrOpenedDocumentAction : public QAction
{
  Q_OBJECT
public:
  CKrOpenedDocumentAction(const QString& text, CKrDocument* document, QObject* parent = nullptr);
  CKrDocument* GetDocument() const { return m_document; }

private slots:
  void OnTriggered(bool);

private:
  CKrDocument* m_document;
};

// Shows or hides the toolbars of the no-document group; inert while a drawing is open.
class CKrToolbarAction : public QAction
{
  Q_OBJECT
public:
  CKrToolbarAction(const QString& text, const QString& tip, QObject* parent = nullptr);

private slots:
  void OnTriggered(bool checked);
};

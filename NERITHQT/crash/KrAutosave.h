// The automatic save: every SAVETIME minutes each changed drawing is written
// as DXF to the autosave folder (never over the drawing itself), and listed
// for the next start, which offers a copy newer than its drawing. A copy that
// cannot be written is reported at the command line, and the first of a run
// of failures in a box. A copy goes
// when its drawing is saved or closed, and all go when the program ends
// normally; after a crash or a kill they stay for the next start.
#pragma once

#include "crash/KrRecoveryList.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

class CKrDocument;
class CKrSystemServices;

class CKrAutosave : public QObject
{
public:
  // Checks every checkIntervalMs whether SAVETIME minutes have passed.
  explicit CKrAutosave(CKrSystemServices* hub, const CKrRecoveryList& list = CKrRecoveryList(),
                       int checkIntervalMs = 2000, QObject* parent = nullptr);
  // The program ends normally: the copies are no longer needed.
  ~CKrAutosave() override;

  // One check: when SAVETIME (not 0) minutes have passed since the last
  // automatic save and no command runs, every changed drawing is written.
  void Check();
  // Writes every changed drawing now; the number of copies written.
  int SaveChanged();
  // Drops the copy of a drawing that was saved or closed.
  void Forget(CKrDocument* document);
  // Lets go of the copies without removing them: they stay listed for the
  // next start (an end that could not write every recovery copy).
  void KeepCopies() { m_copies.clear(); }
  // The autosave folder (SAVEFILEPATH, or when that is empty a folder below
  // the user's cache folder), made with mode 700 when missing; empty with the
  // reason when there is none or it is not the user's own (a link, another
  // user's, writable by others).
  QString Folder(QString* why = nullptr) const;
  // The copy of the drawing's file name in the folder: "<base>_autosave_<process>-<serial>.dxf".
  static QString CopyName(const QString& folder, const QString& fileName, qint64 process, int serial);
  // The copy currently kept for the document; empty when none.
  QString CopyOf(CKrDocument* document) const;

private:
  class Reactor;

  bool IsBusy() const;
  void ForgetSaved();
  bool SaveOne(CKrDocument* document, const QString& folder);
  void ReportFailure(const QString& text);

  CKrSystemServices* m_pHub;
  CKrRecoveryList m_list;
  QTimer m_timer;
  QElapsedTimer m_since;
  std::map<CKrDocument*, QString> m_copies;
  int m_serial = 0;
  bool m_bFailureShown = false;
  std::unique_ptr<Reactor> m_reactor;
};

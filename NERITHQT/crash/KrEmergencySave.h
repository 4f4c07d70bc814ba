// The emergency save of the service hub: after a crash the user is offered,
// drawing by drawing, a recovery copy of each open drawing beside its file;
// when the program is told to end (a signal), every changed drawing gets one
// without a question. Copies are DXF and are listed for the next start.
#pragma once

#include "crash/KrRecoveryList.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>

class CKrSystemServices;

class CKrEmergencySave
{
public:
  // The hub's SaveEmergency: asks at most once per process, also when a
  // second crash comes while the first series of questions runs.
  static void Run(CKrSystemServices* hub);
  // The questions and the copies, without the run-once rule. One question
  // per drawing; at the end one message when a copy was asked for: the
  // confirmation when every copy was written, else the copies that failed.
  static void SaveAll(CKrSystemServices* hub, const CKrRecoveryList& list = CKrRecoveryList());
  // No question can be asked: each changed drawing gets its copy. The copies
  // written; a drawing whose copy failed is named on the standard error and
  // counted in failures.
  static QStringList SaveChanged(CKrSystemServices* hub, const CKrRecoveryList& list = CKrRecoveryList(),
                                 int* failures = nullptr);

  // The name of a drawing's recovery copy on the date, always a DXF file:
  // beside the file when it names an existing folder (an absolute path),
  // else in fallbackFolder; the first name not taken. Empty when no folder is known.
  static QString RecoveryName(const QString& fileName, const QString& fallbackFolder, const QDate& date);

private:
  static std::atomic<bool> s_bDone;
};

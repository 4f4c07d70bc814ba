// Whether code found by name in a folder off the support path (the active
// drawing's folder, the working folder) may be loaded: only from a folder the
// user trusts. The user is asked once per folder with the file named; a Yes
// is kept in the current profile, a No for the rest of the run. Where nobody
// can answer (no screen, and no test answering the boxes) the answer is No.
#pragma once

#include <kernel/KrString.h>

#include <QString>

#include <functional>
#include <map>
#include <set>

class CKrSystemServices;

class CKrCodeFolderTrust
{
public:
  // services: the hub (null means the registered hub).
  explicit CKrCodeFolderTrust(CKrSystemServices* services = nullptr) : m_services(services) {}

  // True when code in folder may be loaded; file is the one that would be.
  bool Trusts(const QString& folder, const QString& file);

  // Replaces the question (for tests): answers for the folder and file.
  using Question = std::function<bool(const QString& folder, const QString& file)>;
  void SetQuestion(Question question) { m_question = std::move(question); }

  // The settings group of the trusted folders in the profile.
  static const wchar_t* GroupKey() { return L"/TrustedCodeFolders"; }

private:
  CKrSystemServices* Services() const;
  bool InProfile(const QString& folder) const;
  void KeepInProfile(const QString& folder) const;
  bool Ask(const QString& folder, const QString& file) const;
  void TellRefused(const QString& folder, const QString& file);

  CKrSystemServices* m_services;
  Question m_question;
  // Answers of this run, by folder.
  std::map<QString, bool> m_answers;
  // Files refused while no document was open (nobody saw the line): told
  // again when a document looks for them.
  std::set<QString> m_untold;
};

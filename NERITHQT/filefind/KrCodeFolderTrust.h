// Whether code found by name in a folder off the support path (the active
// drawing's folder, the working folder) may be loaded: only from a folder the
// user trusts. The user is asked once per folder with the file named; a Yes
// is kept in the current profile, a No for the rest of the run. Where nobody
// can answer (no screen, and no test answering the boxes) the answer is No.
// Trust is bound to the folder itself (its device, inode and owner), not to
// its path: a folder removed and made again under that path is asked about
// anew. A folder another user owns, or that others can write, is refused
// without a question.
#pragma once

#include <kernel/KrString.h>

#include <QString>

#include <functional>
#include <map>

#include <sys/types.h>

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

  // What the folder is on disc; found false when it cannot be examined.
  struct Identity
  {
    bool found = false;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    mode_t mode = 0;
    bool operator==(const Identity& other) const
    {
      return found == other.found && device == other.device && inode == other.inode && owner == other.owner;
    }
  };
  // The folder's identity by stat; replaceable for tests.
  static Identity Examine(const QString& folder);
  using Examiner = std::function<Identity(const QString& folder)>;
  void SetExaminer(Examiner examiner) { m_examiner = std::move(examiner); }
  // Why code may not come from a folder of that identity whatever the user
  // says (another user's, writable by others); empty when it may be asked.
  static QString Unsafe(const Identity& identity, uid_t user);

  // The settings group of the trusted folders in the profile.
  static const wchar_t* GroupKey() { return L"/TrustedCodeFolders"; }

private:
  struct Answer
  {
    bool trusted = false;
    Identity identity;
  };

  CKrSystemServices* Services() const;
  bool InProfile(const QString& folder, const Identity& identity) const;
  void KeepInProfile(const QString& folder, const Identity& identity) const;
  bool Ask(const QString& folder, const QString& file) const;
  void TellRefused(const QString& folder, const QString& file, const QString& why = QString());

  CKrSystemServices* m_services;
  Question m_question;
  Examiner m_examiner;
  // Answers of this run, by folder, with the folder they were given for.
  std::map<QString, Answer> m_answers;
  // Files refused while no document was open (nobody saw the line), with
  // the reason: told again when a document looks for them.
  std::map<QString, QString> m_untold;
};

// Data of a running drag that a command sent from the drop may reach: the
// command gets a token, never the data's address. An entry lives only while
// the drop that filed it is being handled.
#pragma once

#include <kernel/KrString.h>

class QMimeData;

class CKrPendingDrops
{
public:
  // Files the data and returns its token: a text of letters and digits, new
  // for every call.
  static CKrString File(const QMimeData* data);
  // The data filed under the token (blanks around it are ignored), or null
  // for an unknown or withdrawn token.
  static const QMimeData* Find(const CKrString& token);
  static void Withdraw(const CKrString& token);

  // Files the data for the life of the scope.
  class Scope
  {
  public:
    explicit Scope(const QMimeData* data) : m_token(File(data)) {}
    ~Scope() { Withdraw(m_token); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    const CKrString& Token() const { return m_token; }

  private:
    CKrString m_token;
  };
};

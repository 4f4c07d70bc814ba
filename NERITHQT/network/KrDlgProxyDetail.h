// The dialog of the proxy settings and of the credential prompts. In test
// mode (its own, or that of the kernel's message boxes) nothing is shown:
// each dialog is recorded and answered from a queue; without a queued answer
// it is cancelled.
#pragma once

#include <QDialog>
#include <QNetworkProxy>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// What a shown dialog held when it opened.
struct CKrDlgProxyDetailRecord
{
  bool credentialsOnly = false;
  QString title;
  QString description;
  QString host;
  int port = 0;
  QString username;
  int type = 0;
};

// What the user does with the next dialog: the fields typed (unset ones keep
// what the dialog showed) and whether the dialog is confirmed.
struct CKrDlgProxyDetailAnswer
{
  bool accept = true;
  std::optional<QString> host;
  std::optional<int> port;
  std::optional<QString> username;
  std::optional<QString> password;
  std::optional<int> type;
};

class CKrDlgProxyDetail : public QDialog
{
public:
  // Dialog indexes of the proxy types, as the type list shows them.
  enum
  {
    kNoProxyIndex = 0,
    kSocks5Index,
    kHttpIndex,
    kHttpCachingIndex,
    kFtpCachingIndex,
    kTypeCount
  };

  // The index that shows a proxy type; -1 for a type the list does not know.
  static int indexForProxyType(QNetworkProxy::ProxyType type);
  // The proxy type of an index; other indexes leave the type unchanged.
  static QNetworkProxy::ProxyType proxyTypeForIndex(int index, QNetworkProxy::ProxyType unchanged);

  // credentialsOnly: only the user name and password are asked for.
  CKrDlgProxyDetail(bool credentialsOnly, QWidget* parent);

  void setTitle(const QString& title);
  void setDescription(const QString& description);
  void setHost(const QString& host);
  QString getHost() const;
  void setPort(int port);
  int getPort() const;
  void setUsername(const QString& username);
  QString getUsername() const;
  QString getPassword() const;
  void setType(int index);
  int getType() const;

  // Accepted is 1.
  int exec() override;

  // Test hooks.
  static void setTestMode(bool on);
  static bool isTestMode();
  static void pushAnswer(const CKrDlgProxyDetailAnswer& answer);
  static int pendingAnswers();
  static const std::vector<CKrDlgProxyDetailRecord>& shownDialogs();
  static void clearTestState();

private:
  bool m_credentialsOnly;
  QLabel* m_description;
  QLineEdit* m_host;
  QSpinBox* m_port;
  QLineEdit* m_username;
  QLineEdit* m_password;
  QComboBox* m_type;
};

#include "network/KrDlgProxyDetail.h"

#include <kernel/KrMessageBox.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <deque>

namespace
{
const char kContext[] = "CKrDlgProxyDetail";

struct TestState
{
  bool on = false;
  std::deque<CKrDlgProxyDetailAnswer> answers;
  std::vector<CKrDlgProxyDetailRecord> shown;
};

TestState& testState()
{
  static TestState state;
  return state;
}

QString translated(const char* text) { return QCoreApplication::translate(kContext, text); }
}

CKrDlgProxyDetail::CKrDlgProxyDetail(bool credentialsOnly, QWidget* parent)
    : QDialog(parent), m_credentialsOnly(credentialsOnly), m_description(new QLabel(this)),
      m_host(new QLineEdit(this)), m_port(new QSpinBox(this)), m_username(new QLineEdit(this)),
      m_password(new QLineEdit(this)), m_type(new QComboBox(this))
{
  m_description->setTextFormat(Qt::RichText);
  m_description->setWordWrap(true);
  m_port->setRange(0, 65535);
  m_password->setEchoMode(QLineEdit::Password);
  m_type->addItems({translated("No proxy"), translated("SOCKS 5"), translated("HTTP"), translated("HTTP caching"), translated("FTP caching")});

  auto* form = new QFormLayout;
  if (!credentialsOnly)
  {
    form->addRow(translated("Type:"), m_type);
    form->addRow(translated("Host:"), m_host);
    form->addRow(translated("Port:"), m_port);
  }
  else
  {
    m_type->hide();
    m_host->hide();
    m_port->hide();
  }
  form->addRow(translated("User name:"), m_username);
  form->addRow(translated("Password:"), m_password);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_description);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void CKrDlgProxyDetail::setTitle(const QString& title) { setWindowTitle(title); }
void CKrDlgProxyDetail::setDescription(const QString& description) { m_description->setText(description); }
void CKrDlgProxyDetail::setHost(const QString& host) { m_host->setText(host); }
QString CKrDlgProxyDetail::getHost() const { return m_host->text(); }
void CKrDlgProxyDetail::setPort(int port) { m_port->setValue(port); }
int CKrDlgProxyDetail::getPort() const { return m_port->value(); }
void CKrDlgProxyDetail::setUsername(const QString& username) { m_username->setText(username); }
QString CKrDlgProxyDetail::getUsername() const { return m_username->text(); }
QString CKrDlgProxyDetail::getPassword() const { return m_password->text(); }

void CKrDlgProxyDetail::setType(int index)
{
  if (index >= 0 && index < kTypeCount)
    m_type->setCurrentIndex(index);
}

int CKrDlgProxyDetail::getType() const { return m_type->currentIndex(); }

int CKrDlgProxyDetail::indexForProxyType(QNetworkProxy::ProxyType type)
{
  switch (type)
  {
  case QNetworkProxy::DefaultProxy:
  case QNetworkProxy::NoProxy:
    return kNoProxyIndex;
  case QNetworkProxy::Socks5Proxy:
    return kSocks5Index;
  case QNetworkProxy::HttpProxy:
    return kHttpIndex;
  case QNetworkProxy::HttpCachingProxy:
    return kHttpCachingIndex;
  case QNetworkProxy::FtpCachingProxy:
    return kFtpCachingIndex;
  }
  return -1;
}

QNetworkProxy::ProxyType CKrDlgProxyDetail::proxyTypeForIndex(int index, QNetworkProxy::ProxyType unchanged)
{
  switch (index)
  {
  case kNoProxyIndex:
    return QNetworkProxy::NoProxy;
  case kSocks5Index:
    return QNetworkProxy::Socks5Proxy;
  case kHttpIndex:
    return QNetworkProxy::HttpProxy;
  case kHttpCachingIndex:
    return QNetworkProxy::HttpCachingProxy;
  case kFtpCachingIndex:
    return QNetworkProxy::FtpCachingProxy;
  }
  return unchanged;
}

int CKrDlgProxyDetail::exec()
{
  if (!isTestMode())
    return QDialog::exec();

  TestState& state = testState();
  state.shown.push_back(CKrDlgProxyDetailRecord{m_credentialsOnly, windowTitle(), m_description->text(), getHost(),
                                                getPort(), getUsername(), getType()});
  if (state.answers.empty())
    return Rejected;
  const CKrDlgProxyDetailAnswer answer = state.answers.front();
  state.answers.pop_front();
  if (answer.host)
    setHost(*answer.host);
  if (answer.port)
    setPort(*answer.port);
  if (answer.username)
    setUsername(*answer.username);
  if (answer.password)
    m_password->setText(*answer.password);
  if (answer.type)
    setType(*answer.type);
  return answer.accept ? Accepted : Rejected;
}

void CKrDlgProxyDetail::setTestMode(bool on)
{
  clearTestState();
  testState().on = on;
}

bool CKrDlgProxyDetail::isTestMode() { return testState().on || CKrMessageBox::isTestMode(); }

void CKrDlgProxyDetail::pushAnswer(const CKrDlgProxyDetailAnswer& answer) { testState().answers.push_back(answer); }

int CKrDlgProxyDetail::pendingAnswers() { return int(testState().answers.size()); }

const std::vector<CKrDlgProxyDetailRecord>& CKrDlgProxyDetail::shownDialogs() { return testState().shown; }

void CKrDlgProxyDetail::clearTestState()
{
  testState().answers.clear();
  testState().shown.clear();
}

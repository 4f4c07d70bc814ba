#include "variables/KrSysVarAliases.h"

#include "network/KrCryptLib.h"
#include "variables/KrSysVarSignedXML.h"

#include <kernel/KrUtils.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QXmlStreamReader>

#include <memory>

namespace
{
CKrString upper(const CKrString& text)
{
  CKrString result(text);
  result.makeUpper();
  return result;
}

QString tr(const char* text) { return QCoreApplication::translate("CKrSysVarAliases", text); }
}

const wchar_t CKrSysVarAliases::kFileName[] = L"OmCommandVarsDict.xml";

CKrSysVarAliases::CKrSysVarAliases() = default;

bool CKrSysVarAliases::load()
{
  const CKrString path = CKrUtils::applicationDirPath() + CKrString(QString(QDir::separator())) + kFileName;
  return load(path, KrSysVarSignedXML::pubKey, KrSysVarSignedXML::pubKeyLength);
}

bool CKrSysVarAliases::load(const CKrString& path, const unsigned char* certificate, int certificateLength)
{
  const std::unique_ptr<QByteArray> file(KrSysVarSignedXML::krLoadFile(path));
  if (!file)
    return false;
  CKrCryptLib* crypt = GetCKrCryptLib();
  QByteArray signedContent;
  if (!crypt->VerifySigned(certificate, certificateLength, *file, signedContent))
  {
    qWarning().noquote() << tr("The system-variable alias dictionary \"%1\" is not signed with the program's key; "
                               "it is not used.")
                                .arg(path.toQString());
    return false;
  }
  if (m_password.isEmpty())
  {
    qWarning().noquote() << tr("The system-variable alias dictionary \"%1\" cannot be deciphered: no password is "
                               "set; it is not used.")
                                .arg(path.toQString());
    return false;
  }
  QByteArray xml;
  if (!crypt->Decipher(m_password, signedContent, xml))
  {
    qWarning().noquote() << tr("The system-variable alias dictionary \"%1\" cannot be deciphered with the password "
                               "set; it is not used.")
                                .arg(path.toQString());
    return false;
  }
  if (readXml(xml))
    return true;
  qWarning().noquote() << tr("The system-variable alias dictionary \"%1\" is damaged; no alias of it is used.")
                              .arg(path.toQString());
  return false;
}

bool CKrSysVarAliases::readXml(const QByteArray& xml)
{
  QXmlStreamReader reader(xml);
  while (!reader.atEnd())
  {
    reader.readNext();
    if (!reader.isStartElement() || reader.name() != QLatin1String("CommandVar"))
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (!attributes.hasAttribute(QLatin1String("name")) || !attributes.hasAttribute(QLatin1String("mappedName")))
      continue;
    const CKrString name = upper(CKrString(attributes.value(QLatin1String("name")).toString()));
    const CKrString mapped = upper(CKrString(attributes.value(QLatin1String("mappedName")).toString()));
    m_dictionary.emplace(mapped, name);
    m_dictionary.emplace(name, name);
  }
  if (!reader.hasError())
    return true;
  m_dictionary.clear();
  return false;
}

void CKrSysVarAliases::add(const CKrString& alias, const CKrString& name)
{
  const CKrString upperAlias = upper(alias);
  const CKrString upperName = upper(name);
  if (!upperAlias.equalNoCase(L"NOOP"))
    m_aliasToName.emplace(upperAlias, upperName);
  m_nameToAlias.emplace(upperName, upperAlias);
}

// Other names of system variables: the alias dictionary file and aliases
// added one at a time. Every name is kept upper-cased; the first value
// inserted for a key stays.
#pragma once

#include <kernel/KrString.h>

#include <QByteArray>

#include <map>

class CKrSysVarAliases
{
public:
  using NameMap = std::map<CKrString, CKrString>;

  static const wchar_t kFileName[];

  CKrSysVarAliases();

  // The dictionary file "OmCommandVarsDict.xml" of the application folder,
  // checked against the program's certificate and deciphered with the
  // password setting.
  bool load();
  // The same for the file at path, signed for the DER certificate given.
  // True when the file was read, its signature confirmed, its content
  // deciphered and the XML read to its end. A file that is not signed with
  // the certificate's key, finds no password set or does not decipher is
  // refused with a warning and changes nothing; damaged XML empties the
  // dictionary map.
  bool load(const CKrString& path, const unsigned char* certificate, int certificateLength);

  // Adds alias -> name (unless the alias is NOOP) and name -> alias.
  void add(const CKrString& alias, const CKrString& name);

  // The password the dictionary file is enciphered with (the text of a GUID
  // in braces, 38 characters). The program has none of its own: it starts
  // empty, and until it is set no file is deciphered.
  QByteArray password() const { return m_password; }
  void setPassword(const QByteArray& password) { m_password = password; }

  const NameMap& nameToAlias() const { return m_nameToAlias; }
  const NameMap& aliasToName() const { return m_aliasToName; }
  // Mapped name -> name and name -> name, from the dictionary file.
  const NameMap& dictionary() const { return m_dictionary; }

private:
  bool readXml(const QByteArray& xml);

  NameMap m_nameToAlias;
  NameMap m_aliasToName;
  NameMap m_dictionary;
  QByteArray m_password;
};

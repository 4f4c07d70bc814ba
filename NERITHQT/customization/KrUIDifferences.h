// Difference records of the customisation: what turns a base state into a
// changed one, written into patch files and applied to another state.
#pragma once

#include "customization/KrUIItemImpl.h"

#include <QDomDocument>
#include <QDomElement>

#include <map>
#include <vector>

class CKrUIItemDefinitionImpl;

// Reads and writes the string of one string-list record.
class StringController
{
public:
  explicit StringController(QDomElement record) : m_record(record) {}
  CKrString Read() const { return KrAttr(m_record, "value"); }
  void Write(const CKrString& value) { m_record.setAttribute(QStringLiteral("value"), value.toQString()); }

private:
  QDomElement m_record;
};

// Appends to the element an "added" record for each string of the changed
// list that the base lacks, then a "removed" record for each string of the
// base that the changed list lacks (once per missing occurrence). True when
// a record was written.
template <class List>
bool CreateArrayDiff(QDomElement& element, const List& changed, const List& base)
{
  std::vector<CKrString> unmatched(base.begin(), base.end());
  QDomDocument document = element.ownerDocument();
  bool wrote = false;
  auto record = [&](const char* tag, const CKrString& value) {
    QDomElement child = document.createElement(QString::fromLatin1(tag));
    StringController(child).Write(value);
    element.appendChild(child);
    wrote = true;
  };
  for (const CKrString& value : changed)
  {
    bool inBase = false;
    for (const CKrString& held : base)
      inBase = inBase || held == value;
    if (!inBase)
    {
      record("added", value);
      continue;
    }
    for (auto it = unmatched.begin(); it != unmatched.end(); ++it)
      if (*it == value)
      {
        unmatched.erase(it);
        break;
      }
  }
  for (const CKrString& value : unmatched)
    record("removed", value);
  return wrote;
}

// Removes the first occurrence of each "removed" string, then appends each
// "added" string.
template <class List>
void ApplyCollectionDiff(const QDomElement& element, List& list)
{
  for (QDomElement child = element.firstChildElement(QStringLiteral("removed")); !child.isNull();
       child = child.nextSiblingElement(QStringLiteral("removed")))
  {
    const CKrString value = StringController(child).Read();
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == value)
      {
        list.erase(it);
        break;
      }
  }
  for (QDomElement child = element.firstChildElement(QStringLiteral("added")); !child.isNull();
       child = child.nextSiblingElement(QStringLiteral("added")))
    list.push_back(StringController(child).Read());
}

// What a patch does to the definitions it removes or brings again: a held
// definition maps to none (removed) or to the newly read one (replaced).
typedef std::map<CKrUIItemDefinitionImpl*, CKrUIItemDefinitionImpl*> KrDefinitionReplacements;

// Reads a patch file: false when it cannot be opened, and false after the
// warning message box when it does not parse.
bool KrReadPatchFile(const QString& path, QDomDocument& document);

// The direct child elements of a record element with one tag, in document order.
std::vector<QDomElement> KrDiffRecords(const QDomElement& element, const char* tag);
// A new child element of the record element.
QDomElement KrAppendRecord(QDomElement& element, const char* tag);
// Whether two definitions (either may be none) have different ids.
bool KrDefinitionIdsDiffer(const CKrUIItemDefinitionImpl* a, const CKrUIItemDefinitionImpl* b);
// Whether both items point to definitions and their ids differ.
bool KrBoundToOtherDefinitions(const CKrUIItemDefinitionImpl* a, const CKrUIItemDefinitionImpl* b);
// The definition a record names: the group's own of that id, else any
// group's through the root; none when there is none.
CKrUIItemDefinitionImpl* KrFindRecordDefinition(CKrUIGroup* group, const CKrString& id);

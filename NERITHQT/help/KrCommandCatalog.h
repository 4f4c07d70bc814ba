// What the program knows of its commands, gathered for the help window: the
// names under which the command stack files them, their aliases and what
// their flags tell of how they may be used.
#pragma once

#include <kernel/KrString.h>

#include <kit/EdCommandStack.h>

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct CKrCommandEntry
{
  QString globalName;
  QString localName;
  QString groupName;
  QStringList aliases;
  OdUInt32 flags = 0;

  // True when the text (any case) is part of a name or an alias.
  bool Matches(const QString& text) const;
};

class CKrCommandCatalog
{
public:
  // Every command of the stack, ordered by global name and then group;
  // aliases (alias to command, as the profile keeps them) are given to the
  // commands whose global or local name they stand for, leading "_", "." and
  // "'" of the command ignored.
  static std::vector<CKrCommandEntry> Gather(OdEdCommandStack* stack,
                                             const std::map<CKrString, CKrString>& aliases);
  // The process's command stack and the current profile's aliases.
  static std::vector<CKrCommandEntry> GatherCurrent();
  // What is known of the command's options, one line each.
  static QStringList DescribeOptions(const CKrCommandEntry& entry);
};

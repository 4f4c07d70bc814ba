/*
 * Turns the command stack into plain entries that a window can list, search and describe. Gather
 * takes names and flags from the commands, attaches the aliases and sorts; GatherCurrent feeds it
 * the registered commands and the current profile's aliases. DescribeOptions then works from an
 * entry and the option tables, without going back to the command object.
 */
#include "help/KrCommandCatalog.h"

#include "profiles/KrProfileManagerImpl.h"

#include <maker/KrCommandOptions.h>

#include <QCoreApplication>

#include <algorithm>

namespace
{
// Removes the whole run of leading prefix characters, so "'_.Zoom" becomes "ZOOM". The upper case
// is needed because Gather compares the result exactly with the names that entryOf stores.
QString bare(const CKrString& command)
{
  QString name = command.toQString().trimmed().toUpper();
  while (name.startsWith(QLatin1Char('_')) || name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('\'')))
    name.remove(0, 1);
  return name;
}

// The group keeps its case, since it is only shown and sorted by, never compared with typed text.
CKrCommandEntry entryOf(OdEdCommand* command)
{
  CKrCommandEntry entry;
  entry.globalName = QString::fromStdWString(command->globalName().c_str()).toUpper();
  entry.localName = QString::fromStdWString(command->localName().c_str()).toUpper();
  entry.groupName = QString::fromStdWString(command->groupName().c_str());
  entry.flags = command->flags();
  return entry;
}

QString tr(const char* text) { return QCoreApplication::translate("CKrCommandCatalog", text); }
} // namespace

bool CKrCommandEntry::Matches(const QString& text) const
{
  const QString wanted = text.trimmed();
  // Blank text matches every entry, so an empty search line shows the full list.
  if (wanted.isEmpty())
    return true;
  if (globalName.contains(wanted, Qt::CaseInsensitive) || localName.contains(wanted, Qt::CaseInsensitive))
    return true;
  return std::any_of(aliases.begin(), aliases.end(),
                     [&](const QString& alias) { return alias.contains(wanted, Qt::CaseInsensitive); });
}

std::vector<CKrCommandEntry> CKrCommandCatalog::Gather(OdEdCommandStack* stack,
                                                       const std::map<CKrString, CKrString>& aliases)
{
  std::vector<CKrCommandEntry> entries;
  if (!stack)
    return entries;
  for (OdRxIteratorPtr it = stack->newIterator(); !it.isNull() && !it->done(); it->next())
  {
    OdEdCommandPtr command = OdEdCommand::cast(it->object());
    // Objects that are not commands, and commands without a global name, are left out.
    if (!command.isNull() && !command->globalName().isEmpty())
      entries.push_back(entryOf(command.get()));
  }
  for (const auto& alias : aliases)
  {
    const QString target = bare(alias.second);
    // The search goes on after a hit, so entries of the same name in different groups all get the
    // alias. An empty target is ruled out because it would equal an empty local name.
    for (CKrCommandEntry& entry : entries)
      if (!target.isEmpty() && (entry.globalName == target || entry.localName == target))
        entry.aliases << alias.first.toQString().toUpper();
  }
  std::sort(entries.begin(), entries.end(), [](const CKrCommandEntry& a, const CKrCommandEntry& b) {
    return a.globalName != b.globalName ? a.globalName < b.globalName : a.groupName < b.groupName;
  });
  return entries;
}

std::vector<CKrCommandEntry> CKrCommandCatalog::GatherCurrent()
{
  std::map<CKrString, CKrString> aliases;
  // Without a manager, or with a current profile of another class, the map stays empty and the
  // commands are listed without aliases.
  if (CKrProfileManagerImpl* manager = GetKrProfileManagerImpl())
    if (auto* profile = dynamic_cast<CKrProfileImpl*>(manager->ProfileGetCurrent()))
      aliases = profile->GetAliases();
  return Gather(odedRegCmds().get(), aliases);
}

QStringList CKrCommandCatalog::DescribeOptions(const CKrCommandEntry& entry)
{
  const struct
  {
    OdUInt32 flag;
    const char* text;
  } rows[] = {
      {OdEdCommand::kTransparent, "Transparent: may be typed while another command asks, with a leading '"},
      {OdEdCommand::kUsePickset, "Works on the objects selected before it starts"},
      {OdEdCommand::kKeepPickset, "Keeps the selection when it ends"},
      {OdEdCommand::kNoDocument, "Runs without an open drawing"},
      {OdEdCommand::kNoUndoRecord, "Leaves no step to undo"},
      {OdEdCommand::kViewCommand, "Changes only the view"},
      {OdEdCommand::kNoRefEdit, "Not available while a reference is edited"},
  };
  QStringList lines;
  for (const auto& row : rows)
    if (entry.flags & row.flag)
      lines << tr(row.text);
  if (!entry.aliases.isEmpty())
    lines << tr("Typed also as: %1").arg(entry.aliases.join(QStringLiteral(", ")));
  if (entry.localName != entry.globalName)
    lines << tr("Typed in any language as _%1").arg(entry.globalName);
  // Known options are listed one by one. With none, a command that has a row in the option table
  // adds nothing, and one without a row gets the general sentence about prompts.
  const QStringList options = KrCommandOptionsOf(entry.globalName);
  if (!options.isEmpty())
  {
    lines << tr("Options:");
    for (const QString& option : options)
      lines << QStringLiteral("    ") + option;
  }
  else if (!KrHasCommandOptionsRow(entry.globalName))
    lines << tr("Its prompts name their options at the command line and in the option bar");
  return lines;
}

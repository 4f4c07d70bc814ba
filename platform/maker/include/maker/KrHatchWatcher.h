// The watcher that keeps associative hatches on their boundary: when a
// source object of a hatch changes, the hatch's loops are made again from
// their source objects. Inside a command the hatches are remade once, when
// the command ends (so that a hatch moved with its boundary is placed from
// the boundary's final state), and so within the command's undo step; outside
// a command at once. Only the loops of the changed sources are made again;
// a loop that cannot be made from its sources but still lies on them (a
// boundary traced from pieces of longer curves, a property changed that
// is no geometry) stays as it is. A loop whose sources are gone or no
// longer hold it ends the hatch's associativity, which the command line
// tells, and keeps the loops it had.
#pragma once

#include <kit/DbHatchWatcherPE.h>
#include <kit/EdCommandStack.h>

#include <map>
#include <set>

class CKrHatchWatcher : public OdDbHatchWatcherPE
{
public:
  CKrHatchWatcher();
  ~CKrHatchWatcher() override;

  void evaluate(OdDbHatch* pHatch, const OdDbObjectIdArray& boundaryIds) override;
  void setEnabled(bool enabled) override;
  bool isEnabled() const override;

  // A command began or ended (the command stack reactor calls these); when
  // the outermost one ends the waiting hatches are remade.
  void BeginCommand();
  void EndCommand();
  // Remakes the waiting hatches of the drawing now (a save inside a command).
  void FlushDatabase(const OdDbDatabase* database);

  // Remakes the loops of the hatch (open for write) with a source among
  // the changed ones (every loop with sources when none are given); false,
  // with the associativity ended, when one can be neither made nor kept.
  static bool FollowSources(OdDbHatch* hatch, const std::set<OdDbObjectId>& changed = {});
  // Whether FollowSources would change the hatch.
  static bool WouldFollow(const OdDbHatch* hatch, const std::set<OdDbObjectId>& changed = {});
  // Makes an associative hatch of a drawing the persistent reactor of each
  // of its source objects, so that their changes reach it.
  static void LinkSources(const OdDbHatch* hatch);

  // Registers a watcher with the hatch class and the command stack, and
  // takes it away again; the registered one, or null.
  static void Register();
  static void Unregister();
  static CKrHatchWatcher* Registered();

private:
  void flush();
  void follow(const std::map<OdDbObjectId, std::set<OdDbObjectId>>& waiting);

  bool m_enabled = true;
  int m_commandDepth = 0;
  std::map<OdDbObjectId, std::set<OdDbObjectId>> m_waiting; // hatch: its changed sources
};

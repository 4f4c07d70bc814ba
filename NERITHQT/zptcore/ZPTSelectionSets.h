// The selection sets an interface object handed out: each with its count of
// extra references, in the order they were added. The registry owns them and
// deletes a set when its last reference goes or when it is cleared; only
// registered sets are accepted as selection-set arguments.
#pragma once

#include <kernel/KrAPI.h>

#include <map>
#include <vector>

class CKrSelectionSet;
class OdDbDatabase;

class CZPTSelectionSets
{
public:
  CZPTSelectionSets() = default;
  CZPTSelectionSets(const CZPTSelectionSets&) = delete;
  CZPTSelectionSets& operator=(const CZPTSelectionSets&) = delete;
  // The sets themselves are deleted only by RemoveSS and Clear.
  ~CZPTSelectionSets() = default;

  // Registers a new set with the count 0, or adds 1 to a registered set's
  // count; a null set is not registered. kKrResultNormal.
  int AddSS(CKrSelectionSet* set);
  // The registered set of the name, or null.
  CKrSelectionSet* GetSS(const zpt_name name) const;
  // A set handed out more than once loses one reference; the last one
  // deletes it. kKrResultError for an unknown name or set.
  int RemoveSS(const zpt_name name);
  int RemoveSS(CKrSelectionSet* set);
  unsigned GetSSCount() const { return static_cast<unsigned>(m_order.size()); }
  CKrSelectionSet* GetSSByIndex(unsigned index) const;
  int ssinc(const zpt_name name);
  // The count may go below 0; the set is never deleted here.
  int ssdec(const zpt_name name);
  // Removes the entity from every registered set: kKrResultNormal (also with no set
  // registered), or kKrResultError for a name that does not designate an object of
  // the drawing or when a registered set does not hold it (that set's
  // drawing gets the error number 2); a failure changes no set.
  int RemoveFromAll(const zpt_name entity, const OdDbDatabase* database);
  // Deletes every registered set.
  void Clear();

private:
  std::map<CKrSelectionSet*, int> m_counts;
  std::vector<CKrSelectionSet*> m_order;
};

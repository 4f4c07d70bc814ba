// Selection filter lists tested against one entity of a selection, through
// the one filter evaluator (maker/KrFilterEvaluator.h). A filter on the type,
// layer, linetype, colour and space only (groups 0, 8, 6, 62, 67) reads them
// straight from the entity; any other filter tests the groups it names of
// the entity's list: read straight from the entity where its kind has a
// reader of them (maker/KrFilterGroups.h), else from the list the host
// provides (KrSetFilterEntityLists), and the whole list when it tests
// extended data or more than a few codes, or the type of a block reference;
// without a provider only those groups (and a block reference's name, group
// 2) are known.
#pragma once

class OdDbEntity;
struct zpt_resbufW;

// The entity lists of the host: the list with default groups and the
// extended data of every application; null when the entity cannot be read.
class CKrFilterEntityLists
{
public:
  virtual ~CKrFilterEntityLists() = default;
  virtual zpt_resbufW* Get(const OdDbEntity* entity) = 0;
  // Only the groups of the codes given, as they stand in the list that Get
  // gives (null when it has none); false when the entity cannot be read.
  virtual bool GetGroups(const OdDbEntity* entity, const short* codes, int count, zpt_resbufW** list) = 0;
  virtual void Release(zpt_resbufW* list) = 0;
};

// Null removes the provider.
void KrSetFilterEntityLists(CKrFilterEntityLists* lists);

// True when there is no filter or the entity passes it.
bool KrEntityPassesFilter(const OdDbEntity* entity, const zpt_resbufW* filter);

// Whether the text matches the wildcard pattern (case ignored); check, when
// given, is called now and then during a long match and may throw to end it.
bool KrWildcardMatch(const wchar_t* pattern, const wchar_t* text, void (*check)(void*) = nullptr);

// At start: the copies that the last run left (recovery copies, automatic
// saves newer than their drawing) are offered one by one; a copy that was
// opened or declined is dropped from the list and not offered again.
#pragma once

#include "crash/KrRecoveryList.h"

class CKrSystemServices;

class CKrRecoveryOffer
{
public:
  // Asks about each copy still worth opening and opens those accepted. The
  // number of copies opened.
  static int Run(CKrSystemServices* hub, const CKrRecoveryList& list = CKrRecoveryList());
  // Whether the entry's copy is still worth offering: it exists, and an
  // automatic save is newer than its drawing (or the drawing has no file).
  static bool IsWorthOffering(const CKrRecoveryList::Entry& entry);
  static QString Question(const CKrRecoveryList::Entry& entry);
};

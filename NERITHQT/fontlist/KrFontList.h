// The fonts available to the drawings: the shape files in the current
// profile's font folders and the families of the TrueType font database.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <vector>

class CKrProfileManager;

class CKrFontList
{
public:
  explicit CKrFontList(CKrProfileManager& profiles) : m_profiles(profiles) {}

  std::vector<CKrString> GetAvailableFonts(CKrSystemServices::_FontType type) const;

private:
  CKrProfileManager& m_profiles;
};

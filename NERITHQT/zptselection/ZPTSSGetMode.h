// What the mode text of zpt_ssget asks for: the select mode handed to the
// prompt, its points, the remove flags, the keyword flags, the prompts and
// whether the filter is handed on. Keyword modifiers ("+L", "-A" ...) are
// read and taken out first, so that they never count as a mode.
#pragma once

#include <kernel/KrString.h>

#include <kit/GePoint3d.h>
#include <kit/OdArray.h>

class CKrAPIImpl;

struct CKrSSGetRequest
{
  int mode = 1;
  int removeFlags = 121;
  int keywords = 0;
  bool single = false;
  bool dropFilter = false;
  bool known = true; // false when the text holds what is no mode or modifier
  CKrString prompt, removePrompt;
  OdArray<OdGePoint3d> points; // as given (user coordinates)
};

// pt1 and pt2 as zpt_ssgetW takes them: points, a list of 3-D points, or
// for ":$" a pair of 8-bit prompt texts.
CKrSSGetRequest ZPTReadSSGetMode(CKrAPIImpl& api, const wchar_t* mode, const void* pt1, const void* pt2);

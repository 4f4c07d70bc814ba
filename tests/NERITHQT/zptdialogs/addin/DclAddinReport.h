// What the dialog add-in saw, filled by its exported run function.
#pragma once

#include <kernel/KrAPI.h>

struct DclAddinReport
{
  int load = 0;
  int id = -1;
  int create = 0;
  int set = 0;
  int get = 0;
  wchar_t got[64] = {};
  int getNarrow = 0;
  char gotNarrow[8] = {};
  int action = 0;
  int start = 0;
  int status = -100;
  wchar_t inAction[64] = {}; // the edit box's value as the OK button's callback read it
  int reason = 0;
  int engineLoad = 0; // the dialog-engine family, which no engine answers
};

extern "C" typedef void (*DclAddinRunFn)(CKrAPI* api, const wchar_t* dialogFile, DclAddinReport* report);

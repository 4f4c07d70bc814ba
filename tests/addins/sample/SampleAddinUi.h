// The sample add-in's menu, toolbar and user command.
#pragma once

class omApplication_c;

void sampleAddUi(omApplication_c* application, const wchar_t* identifier);

// What an operation of the object model that is not built yet answers.
#pragma once

// Answers 0 (the operation failed) for the operation named "omClass::Name".
int omApiUnbuilt(const char* label);

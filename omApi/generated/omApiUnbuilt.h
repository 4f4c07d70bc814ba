// What an operation of the object model that is not built yet answers.
#pragma once

// Answers 0 (the operation failed) for the operation named "omClass::Name".
int omApiUnbuilt(const char* label);

// Tells each label omApiUnbuilt answers to the recorder (null: nobody), so
// that a test can see which operations are not built.
typedef void (*omApiUnbuiltRecorder)(const char* label);
void omApiSetUnbuiltRecorder(omApiUnbuiltRecorder recorder);

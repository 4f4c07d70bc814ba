// The start-up arguments taken from the environment variable NerithArgs.
#pragma once

class KrEnvironmentArgs
{
public:
  // Splits text into an argument vector whose element 0 is a copy of
  // programPath. Double quotes group words (a pair of quotes gives an
  // argument, also an empty one), a backslash takes the next byte as it is,
  // blanks outside quotes separate. The vector and its texts stay allocated
  // until the process ends, since the framework application keeps pointing
  // at them. A null text counts as empty.
  static void getArgumentsByEnv(const char* text, const char* programPath, int& count, char**& arguments);
};

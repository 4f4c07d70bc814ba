#include "startup/KrEnvironmentArgs.h"

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Owns every vector handed out; released when the process ends.
struct ArgumentStore
{
  std::vector<std::unique_ptr<char[]>> texts;
  std::unique_ptr<char*[]> vector;
};

std::list<ArgumentStore>& stores()
{
  static std::list<ArgumentStore> s;
  return s;
}

std::vector<std::string> splitText(const char* text)
{
  std::vector<std::string> tokens;
  std::string token;
  bool quoted = false;
  bool escaped = false;
  for (const char* p = text ? text : ""; *p; ++p)
  {
    const char c = *p;
    if (escaped)
    {
      token += c;
      escaped = false;
    }
    else if (c == '"')
    {
      quoted = !quoted;
      if (!quoted)
      {
        tokens.push_back(token);
        token.clear();
      }
    }
    else if (c == '\\')
    {
      escaped = true;
    }
    else if (c == ' ' && !quoted)
    {
      if (!token.empty())
        tokens.push_back(token);
      token.clear();
    }
    else
    {
      token += c;
    }
  }
  if (!token.empty())
    tokens.push_back(token);
  return tokens;
}

std::unique_ptr<char[]> copyText(const std::string& s)
{
  std::unique_ptr<char[]> copy(new char[s.size() + 1]);
  std::memcpy(copy.get(), s.c_str(), s.size() + 1);
  return copy;
}
}

void KrEnvironmentArgs::getArgumentsByEnv(const char* text, const char* programPath, int& count,
                                          char**& arguments)
{
  std::vector<std::string> tokens = splitText(text);
  tokens.insert(tokens.begin(), programPath ? programPath : "");

  stores().emplace_back();
  ArgumentStore& store = stores().back();
  store.vector.reset(new char*[tokens.size() + 1]);
  for (size_t i = 0; i < tokens.size(); ++i)
  {
    store.texts.push_back(copyText(tokens[i]));
    store.vector[i] = store.texts.back().get();
  }
  store.vector[tokens.size()] = nullptr;

  count = int(tokens.size());
  arguments = store.vector.get();
}

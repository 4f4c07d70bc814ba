/*
 * Parses command keywords and matches typed answers against them. SetKeywords turns pairs of
 * global and local texts into entries, and keeps finished lists in a small process-wide store
 * guarded by a mutex, where resolvers share them as constant data. FindKeyword scores an answer
 * against the current entries, local names first and global names after. The prompt builders write
 * the local names out, and GetKeywordsFromPrompt reads such a bracketed list back.
 */
#include <maker/KrKeywordsResolver.h>

#include <QCoreApplication>

#include <algorithm>
#include <cwctype>
#include <mutex>

namespace
{
// Removes every leading underscore, so "__MOVE" gives "MOVE".
CKrString WithoutUnderscore(const CKrString& text)
{
  int i = 0;
  while (text.getAt(i) == L'_')
    ++i;
  return text.mid(i);
}

CKrString Upper(const CKrString& text)
{
  CKrString result(text);
  result.makeUpper();
  return result;
}

bool StartsWith(const CKrString& text, const CKrString& head)
{
  return text.left(head.getLength()) == head;
}
} // namespace

namespace
{
// Splits a keyword into name and abbreviation. Either the abbreviation follows a comma, as in
// "LType,LT", or it is read from the capitals of the name. A comma in first place does not
// separate anything.
CKrKeywordsResolver::Parsed parsedParts(const CKrString& text)
{
  CKrKeywordsResolver::Parsed parsed;
  const int comma = text.find(L',');
  if (comma > 0)
  {
    parsed.name = text.left(comma);
    parsed.abbreviation = Upper(WithoutUnderscore(text.mid(comma + 1)));
    // Longer typed beginnings are accepted only if the abbreviation itself begins the name: LT
    // begins LTYPE, but X does not begin EXIT, so "Exit,X" answers to EXIT and X alone.
    parsed.prefix = StartsWith(Upper(WithoutUnderscore(parsed.name)), parsed.abbreviation);
    // Nothing after the comma means the whole name has to be typed.
    if (parsed.abbreviation.isEmpty())
      parsed.abbreviation = Upper(WithoutUnderscore(parsed.name));
    return parsed;
  }
  parsed.name = text;
  const CKrString core = WithoutUnderscore(text);
  int lastCapital = -1;
  for (int i = 0; i < core.getLength(); ++i)
    if (std::iswupper(wint_t(core[i])))
      lastCapital = i;
  // Without capitals there is no shorter form: "undo" gets the abbreviation UNDO.
  if (lastCapital < 0)
  {
    parsed.abbreviation = Upper(core);
    return parsed;
  }
  // Looks at the text up to the last capital. In "LAyer" that is "LA", with no small letter in it,
  // so LA is the abbreviation. In "eXit" it is "eX", so the capitals are gathered instead and give
  // X.
  const CKrString leading = core.left(lastCapital + 1);
  bool hasLower = false;
  for (int i = 0; i < leading.getLength(); ++i)
    hasLower = hasLower || std::iswlower(wint_t(leading[i]));
  if (!hasLower)
  {
    parsed.abbreviation = Upper(leading);
    return parsed;
  }
  for (int i = 0; i < core.getLength(); ++i)
    if (std::iswupper(wint_t(core[i])))
      parsed.abbreviation += core[i];
  // Gathered capitals need not begin the name, so a part of the name is not accepted as an answer.
  parsed.prefix = false;
  return parsed;
}

// Whether a keyword may match an answer whose first character (without its
// leading "_", in capitals) is first: every match begins with the first
// character of the name or of the abbreviation.
bool mayMatch(const CKrKeywordsResolver::Parsed& keyword, wchar_t first)
{
  // Without a prepared upper-case name nothing can be ruled out here; matchTyped builds the name
  // itself.
  if (keyword.upperName.isEmpty())
    return true;
  return keyword.upperName.str()[0] == first ||
         (!keyword.abbreviation.isEmpty() && keyword.abbreviation.str()[0] == first);
}

// An answer already in capitals and without its "_" against a keyword.
int matchTyped(const CKrKeywordsResolver::Parsed& keyword, const CKrString& typed)
{
  if (typed.isEmpty())
    return 0;
  // Declared outside the expression because name may refer to it; a prepared name is used without
  // a copy.
  CKrString made;
  const CKrString& name =
      keyword.upperName.isEmpty() ? (made = Upper(WithoutUnderscore(keyword.name))) : keyword.upperName;
  // 2 is a full match with name or abbreviation, 1 a beginning of the name, 0 no match.
  if (typed == name || typed == keyword.abbreviation)
    return 2;
  // The answer must be at least as long as the abbreviation. For "LAyer" with prefix matching on,
  // L gives 0, LA gives 2 above, LAY gives 1 and LAX gives 0.
  if (keyword.prefix && typed.getLength() >= keyword.abbreviation.getLength() && StartsWith(name, typed))
    return 1;
  return 0;
}
} // namespace

CKrKeywordsResolver::Parsed CKrKeywordsResolver::ParseKeyword(const CKrString& text)
{
  Parsed parsed = parsedParts(text);
  // Prepared once here so that matching need not convert the name for every answer.
  parsed.upperName = Upper(WithoutUnderscore(parsed.name));
  return parsed;
}

int CKrKeywordsResolver::MatchKeyword(const Parsed& keyword, const CKrString& answer)
{
  return matchTyped(keyword, Upper(WithoutUnderscore(answer)));
}

void CKrKeywordsResolver::SetKeywords(const CKrKeywordArray& keywords)
{
  // Lists made already are found without copying the pairs (a selection
  // offers its seventeen keywords at every pass).
  const auto sameList = [&keywords](const Made& made) {
    // Equal sizes also keep the indexing below within both lists.
    if (made.global.size() != size_t(keywords.size()) || made.local.size() != size_t(keywords.size()))
      return false;
    size_t i = 0;
    for (const CKrKeywordArray::Pair& pair : keywords)
    {
      if (!(made.global[i] == pair.first) || !(made.local[i] == pair.second))
        return false;
      ++i;
    }
    return true;
  };
  if (m_current && !m_current->entries.empty() && sameList(*m_current))
    return;
  {
    // The lock ends with this block. The overload called below takes the same mutex, which is not
    // recursive, so holding it until then would block the thread on itself.
    std::lock_guard<std::mutex> lock(recentLock());
    for (const std::shared_ptr<const Made>& made : recentLists())
      if (sameList(*made))
      {
        m_current = made;
        return;
      }
  }
  std::vector<CKrString> globals, locals;
  globals.reserve(size_t(keywords.size()));
  locals.reserve(size_t(keywords.size()));
  for (const CKrKeywordArray::Pair& pair : keywords)
  {
    globals.push_back(pair.first);
    locals.push_back(pair.second);
  }
  SetKeywords(globals, locals);
}

void CKrKeywordsResolver::SetKeywords(const std::vector<CKrString>& globalKeywords,
                                      const std::vector<CKrString>& localKeywords)
{
  auto sameLists = [&](const Made& made) { return made.global == globalKeywords && made.local == localKeywords; };
  if (m_current && !m_current->entries.empty() && sameLists(*m_current))
    return;
  // Held through parsing and storing, so two threads asking for the same new list do not both add
  // it.
  std::lock_guard<std::mutex> lock(recentLock());
  std::vector<std::shared_ptr<const Made>>& recent = recentLists();
  for (const std::shared_ptr<const Made>& made : recent)
    if (sameLists(*made))
    {
      m_current = made;
      return;
    }
  auto made = std::make_shared<Made>();
  made->global = globalKeywords;
  made->local = localKeywords;
  for (size_t i = 0; i < globalKeywords.size(); ++i)
  {
    Entry entry;
    entry.globalText = globalKeywords[i];
    entry.localText = i < localKeywords.size() ? localKeywords[i] : CKrString();
    // A pair with both texts empty is left out, so positions in entries, and the indices
    // FindKeyword gives, can differ from positions in the caller's lists. Local texts beyond the
    // number of global ones are not read.
    if (entry.globalText.isEmpty() && entry.localText.isEmpty())
      continue;
    // Either text can stand in for the other: a lone global "_Undo" gives the local "Undo", and a
    // lone local "Undo" gives the global "_Undo".
    if (entry.localText.isEmpty())
      entry.localText = WithoutUnderscore(entry.globalText);
    if (entry.globalText.isEmpty())
      entry.globalText = L"_" + entry.localText;
    entry.global = ParseKeyword(entry.globalText);
    entry.local = ParseKeyword(entry.localText);
    made->entries.push_back(entry);
  }
  const size_t kRecentLists = 16;
  // Drops the list stored first, whether or not it was used lately. A resolver that still has it
  // as its current list keeps it alive through the shared pointer.
  if (recent.size() == kRecentLists)
    recent.erase(recent.begin());
  recent.push_back(made);
  m_current = made;
}

// The last keyword lists parsed by any resolver: a command's prompts take
// turns (objects, base point, second point), each with a resolver of its
// own or a shared one, and each finds its entries made already.
std::vector<std::shared_ptr<const CKrKeywordsResolver::Made>>& CKrKeywordsResolver::recentLists()
{
  // Shared by all resolvers; hold recentLock() while using the reference.
  static std::vector<std::shared_ptr<const Made>> lists;
  return lists;
}

std::mutex& CKrKeywordsResolver::recentLock()
{
  static std::mutex lock;
  return lock;
}

void CKrKeywordsResolver::Clear()
{
  // Lets go of this resolver's list only; the stored copy remains for the next SetKeywords.
  m_current.reset();
}

CKrKeywordsResolver::Saved CKrKeywordsResolver::Save() const
{
  // Copies a pointer, not the entries; finished lists are constant, so sharing one with the saved
  // state is enough.
  Saved saved;
  saved.m_made = m_current;
  return saved;
}

void CKrKeywordsResolver::Restore(const Saved& saved)
{
  // The cast is unchecked and relies on Save having filled the pointer.
  m_current = std::static_pointer_cast<const Made>(saved.m_made);
}

const std::vector<CKrKeywordsResolver::Entry>& CKrKeywordsResolver::entries() const
{
  // Gives callers a valid reference to an empty list while no keywords are set.
  static const std::vector<Entry> none;
  return m_current ? m_current->entries : none;
}

std::vector<CKrString> CKrKeywordsResolver::GetKeywords() const
{
  std::vector<CKrString> result;
  for (const Entry& entry : entries())
    result.push_back(entry.global.name);
  return result;
}

std::vector<CKrString> CKrKeywordsResolver::GetKeywordsLocal() const
{
  std::vector<CKrString> result;
  for (const Entry& entry : entries())
    result.push_back(entry.local.name);
  return result;
}

std::vector<CKrString> CKrKeywordsResolver::GetAbbreviations() const
{
  std::vector<CKrString> result;
  for (const Entry& entry : entries())
    result.push_back(entry.global.abbreviation);
  return result;
}

std::vector<CKrString> CKrKeywordsResolver::GetLocalAbbreviations() const
{
  std::vector<CKrString> result;
  for (const Entry& entry : entries())
    result.push_back(entry.local.abbreviation);
  return result;
}

// Returns the full texts, including any comma part and the halves SetKeywords filled in, so the
// result can be set again without losing abbreviations.
CKrKeywordArray CKrKeywordsResolver::GetKeywordArray() const
{
  CKrKeywordArray result;
  for (const Entry& entry : entries())
    result.push_back(entry.globalText, entry.localText);
  return result;
}

// Returns how many entries share the best score: 0 for no match, 1 for a clear answer, more for an
// ambiguous one. The keyword becomes the global name only for a clear answer and otherwise stays
// the text as given.
int CKrKeywordsResolver::FindKeyword(const CKrString& text, CKrString& keyword, std::vector<int>& indices) const
{
  indices.clear();
  keyword = text;
  // Also ensures that the search for the first character below finds one.
  if (WithoutUnderscore(text).isEmpty())
    return 0;
  // A leading underscore asks for global names, so local names are passed over.
  const bool globalOnly = text.getAt(0) == L'_';
  // A typed point or number is turned away at its first character, copying nothing.
  const std::wstring& s = text.str();
  const wchar_t first = wchar_t(QChar::toUpper(uint(s[s.find_first_not_of(L'_')])));
  if (std::none_of(entries().begin(), entries().end(),
                   [first](const Entry& e) { return mayMatch(e.local, first) || mayMatch(e.global, first); }))
    return 0;
  std::vector<int> scores(entries().size(), 0);
  const CKrString typed = Upper(WithoutUnderscore(text));
  // In the loop below the match stands before "|| any", so that every entry gets its score even
  // after a hit.
  bool any = false;
  if (!globalOnly)
    for (size_t i = 0; i < entries().size(); ++i)
      any = (scores[i] = matchTyped(entries()[i].local, typed)) > 0 || any;
  // Global names also answer without their "_" when no local name does.
  if (!any)
    for (size_t i = 0; i < entries().size(); ++i)
      scores[i] = matchTyped(entries()[i].global, typed);
  // Only the best score counts, so a full match beats a beginning. With "LAyer" and "Last,L", the
  // answer LA gives 2 and 1, and only the first is returned.
  int best = 0;
  for (int score : scores)
    best = score > best ? score : best;
  if (best == 0)
    return 0;
  for (size_t i = 0; i < scores.size(); ++i)
    if (scores[i] == best)
      indices.push_back(int(i));
  if (indices.size() == 1)
    keyword = entries()[size_t(indices.front())].global.name;
  return int(indices.size());
}

namespace
{
CKrString WithExplanation(CKrString list, const CKrString& explanation)
{
  if (!explanation.isEmpty())
    list += L" (" + explanation + L")";
  return list;
}
} // namespace

// Builds "[Undo/Close] (explanation)" from the local names; without keywords the result is empty
// and the explanation is dropped too.
CKrString CKrKeywordsResolver::GetKeywordsPrompt(const CKrString& explanation) const
{
  if (entries().empty())
    return CKrString();
  CKrString list(L"[");
  for (size_t i = 0; i < entries().size(); ++i)
  {
    if (i > 0)
      list += L'/';
    list += WithoutUnderscore(entries()[i].local.name);
  }
  list += L']';
  return WithExplanation(list, explanation);
}

CKrString CKrKeywordsResolver::GetKeywordsPromptInclOr(const CKrString& explanation) const
{
  if (entries().empty())
    return CKrString();
  CKrString list;
  const size_t count = entries().size();
  for (size_t i = 0; i < count; ++i)
  {
    // Three names give "Undo, Close or Exit"; a single name takes neither branch and gets no
    // separator.
    if (i > 0 && i + 1 == count)
      list += L" " + CKrString(QCoreApplication::translate("CKrKeywordsResolver", "or")) + L" ";
    else if (i > 0)
      list += L", ";
    list += WithoutUnderscore(entries()[i].local.name);
  }
  return WithExplanation(list, explanation);
}

// Reads the last bracketed list in the prompt, so brackets earlier in the text are ignored. Unless
// all is set, an entry is kept only if it matches exactly one current keyword. Entries come back
// as written in the prompt, not as global names, and the result is false when none is left.
bool CKrKeywordsResolver::GetKeywordsFromPrompt(const CKrString& prompt, std::vector<CKrString>& keywords,
                                                bool all) const
{
  keywords.clear();
  const std::wstring& text = prompt.str();
  const size_t open = text.rfind(L'[');
  const size_t close = open == std::wstring::npos ? std::wstring::npos : text.find(L']', open);
  if (close == std::wstring::npos)
    return false;
  const std::wstring list = text.substr(open + 1, close - open - 1);
  size_t start = 0;
  // The last piece sets start one past the size, which ends the loop; an empty piece, as in
  // "A//B", is read and skipped.
  while (start <= list.size())
  {
    size_t end = list.find(L'/', start);
    if (end == std::wstring::npos)
      end = list.size();
    CKrString entry(list.substr(start, end - start));
    entry.trim();
    if (!entry.isEmpty())
    {
      CKrString found;
      std::vector<int> indices;
      if (all || FindKeyword(entry, found, indices) == 1)
        keywords.push_back(entry);
    }
    start = end + 1;
  }
  return !keywords.empty();
}

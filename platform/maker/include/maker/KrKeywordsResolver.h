// The keywords of a prompt and the matching of an answer against them.
//
// A keyword is written with capitals that mark the abbreviation: "LType"
// answers to "lt", "lty" ... "ltype"; when the capitals are not a leading run
// ("eXit") the answer is the capitals ("x") or the whole word. A comma gives
// the abbreviation explicitly (".X,.X", "M2P,M2P"). Global names carry a
// leading "_"; an answer that starts with "_" is matched against them only.
#pragma once

#include <kernel/KrKeywordArray.h>
#include <kernel/KrString.h>

#include <memory>
#include <mutex>
#include <vector>

class CKrKeywordsResolver
{
public:
  void SetKeywords(const CKrKeywordArray& keywords);
  // A missing or empty local name is the global name without its "_".
  void SetKeywords(const std::vector<CKrString>& globalKeywords, const std::vector<CKrString>& localKeywords);
  void Clear();
  // The keywords in use, to be put back later as they were, without a copy
  // of the texts or a search among the lists made.
  class Saved
  {
    friend class CKrKeywordsResolver;
    std::shared_ptr<const void> m_made;
  };
  Saved Save() const;
  void Restore(const Saved& saved);

  int GetCount() const { return int(entries().size()); }
  bool IsEmpty() const { return entries().empty(); }

  // The names without their comma part, in order.
  std::vector<CKrString> GetKeywords() const;
  std::vector<CKrString> GetKeywordsLocal() const;
  // The abbreviations, upper case, in order.
  std::vector<CKrString> GetAbbreviations() const;
  std::vector<CKrString> GetLocalAbbreviations() const;
  // The keywords as they were set (comma parts kept).
  CKrKeywordArray GetKeywordArray() const;

  // Searches text among the keywords. Fills indices with every candidate
  // and returns their number. With exactly one candidate, keyword receives
  // its global name (without the comma part); otherwise keyword receives
  // the text unchanged. An answer that equals a keyword or an abbreviation
  // wins over answers that only begin one.
  int FindKeyword(const CKrString& text, CKrString& keyword, std::vector<int>& indices) const;

  // The keywords that a prompt text offers in its last bracketed list
  // ("... or [Close/Undo/eXit]: "), trimmed, in order. With all every entry
  // of the list counts; otherwise only those that name exactly one keyword
  // of this resolver. False when none was found.
  bool GetKeywordsFromPrompt(const CKrString& prompt, std::vector<CKrString>& keywords, bool all) const;

  // "[Close/Undo/eXit]" of the local names, the explanation after it in
  // parentheses when it is not empty; empty without keywords.
  CKrString GetKeywordsPrompt(const CKrString& explanation = CKrString()) const;
  // "Close, Undo or eXit", the explanation as above; empty without keywords.
  CKrString GetKeywordsPromptInclOr(const CKrString& explanation = CKrString()) const;

  // The parts of one keyword text: the name (comma part removed) and its
  // abbreviation in upper case; prefix tells whether the abbreviation is a
  // leading part of the name that longer answers may extend.
  struct Parsed
  {
    CKrString name;
    CKrString abbreviation;
    bool prefix = true;
    // The name in capitals without its leading "_" (what answers are matched to).
    CKrString upperName;
  };
  static Parsed ParseKeyword(const CKrString& text);
  // Whether an answer (without any leading "_") names a parsed keyword: 0 no,
  // 1 it begins one, 2 it is the whole name or the abbreviation.
  static int MatchKeyword(const Parsed& keyword, const CKrString& answer);

private:
  struct Entry
  {
    CKrString globalText;
    CKrString localText;
    Parsed global;
    Parsed local;
  };
  // The entries parsed from a keyword list, and the list they were made from.
  struct Made
  {
    std::vector<CKrString> global, local;
    std::vector<Entry> entries;
  };
  const std::vector<Entry>& entries() const;
  // The entries in use; a prompt that offers the same keywords again (each
  // pass of a selection, say) keeps them.
  std::shared_ptr<const Made> m_current;
  static std::vector<std::shared_ptr<const Made>>& recentLists();
  static std::mutex& recentLock();
};

// The one evaluator of selection filters: a filter list of group-code tests,
// optionally wrapped in -4 relational ("=", "!=", "<", ">=", "&" ..., or a
// comma-separated triple for points) and logical operators ("<AND" .. "AND>",
// "<OR", "<XOR", "<NOT"), tested against an entity's list (with its default
// groups and the extended data of every application after its -3).
//
// Neither list is written to: texts are compared through upper-cased copies.
// Every evaluation starts with its own depth and XOR/NOT counters, so a bad
// filter leaves nothing behind for the next one.
#pragma once

class OdDbDatabase;
struct zpt_resbufW;

enum KrFilterOutcome
{
  kKrFilterPass = 0,
  kKrFilterFail = 1,
  kKrFilterError = -1,    // the error number tells why
  kKrFilterTooDeep = -2   // nesting beyond 1000 levels (error number 42)
};

// Error numbers of a filter that cannot be evaluated.
enum KrFilterError
{
  kKrFilterOpenGroup = 36,      // a group opened without its closing operator
  kKrFilterBadOperator = 38,    // unknown operator, mismatched close, opening at the end
  kKrFilterTooManyOperands = 41,// more than two in an XOR group, more than one in NOT
  kKrFilterTooDeepNumber = 42,
  kKrFilterBadCode = 43         // a group code outside -6 to 1099
};

// Evaluates the filter against the entity list. errorNumber (may be null)
// receives the error number of an error outcome and 0 otherwise. database
// resolves object-reference names (groups 330-369, 390-399) to their text;
// null compares them by their words. A null filter passes.
int KrEvaluateFilter(const zpt_resbufW* filter, const zpt_resbufW* entity, const OdDbDatabase* database,
                     int* errorNumber);
// Whether the last evaluation was broken off: a long wildcard match breaks
// off as LISP's wcmatch does (Esc, the program ending), and the entity then
// fails the filter.
bool KrFilterBrokenOff();

// The DIESEL evaluator: "$(name,arg,...)" calls embedded in text, with its
// table of 27 functions. Every problem is reported inside the output text.
#pragma once

#include <kernel/KrDatabase.h>

#include <kit/DbDatabase.h>

#include <string>
#include <vector>

class OdDbDieselEngineEx
{
public:
  // Longest output of one evaluation; the overflow marker follows it.
  enum
  {
    kMaxOutput = 237,
    kMaxItems = 10,
    kMaxEvalNesting = 32
  };

  // The database the expressions read; may be null (GETVAR then makes one).
  explicit OdDbDieselEngineEx(const OdDbDatabasePtr& database = OdDbDatabasePtr());

  // Evaluates input into output (replaced). 0: the input was read to its end
  // or plain text overflowed; -1: it ended inside double quotes; otherwise the
  // number of characters read when an error or overflow stopped evaluation.
  int diesel(const std::wstring& input, std::wstring& output);

  // The database of GETVAR: the engine's, else a new default drawing kept
  // for the engine's lifetime; null when none can be had.
  OdDbDatabasePtr GetKrDatabase();

  // The text of a real result: "%.12f" without trailing zeros or a bare ".0".
  static std::wstring mledreal(double value);

  typedef std::vector<std::wstring> Items;
  // The items of one call starting on "(" at pos; pos ends after the ")".
  // The number of items read, or -1 when the call cannot be read.
  static int macromode(const std::wstring& input, size_t& pos, Items& items);
  // 1: value in output; 0: the name itself failed; 2: output holds an error text.
  int macrovalue(int count, Items& items, std::wstring& output);

  typedef int (OdDbDieselEngineEx::*Function)(int count, const Items& items, std::wstring& output);

private:
  int f_plus(int, const Items&, std::wstring&);
  int f_minus(int, const Items&, std::wstring&);
  int f_times(int, const Items&, std::wstring&);
  int f_divide(int, const Items&, std::wstring&);
  int f_equal(int, const Items&, std::wstring&);
  int f_less(int, const Items&, std::wstring&);
  int f_greater(int, const Items&, std::wstring&);
  int f_notequal(int, const Items&, std::wstring&);
  int f_lessequal(int, const Items&, std::wstring&);
  int f_greaterequal(int, const Items&, std::wstring&);
  int f_and(int, const Items&, std::wstring&);
  int f_eq(int, const Items&, std::wstring&);
  int f_eval(int, const Items&, std::wstring&);
  int f_fix(int, const Items&, std::wstring&);
  int f_if(int, const Items&, std::wstring&);
  int f_index(int, const Items&, std::wstring&);
  int f_nth(int, const Items&, std::wstring&);
  int f_or(int, const Items&, std::wstring&);
  int f_strfill(int, const Items&, std::wstring&);
  int f_strlen(int, const Items&, std::wstring&);
  int f_substr(int, const Items&, std::wstring&);
  int f_upper(int, const Items&, std::wstring&);
  int f_xor(int, const Items&, std::wstring&);
  int f_edtime(int, const Items&, std::wstring&);
  int f_getenv(int, const Items&, std::wstring&);
  int f_time(int, const Items&, std::wstring&);
  int f_getvar(int, const Items&, std::wstring&);

  // An argument evaluated; false when its evaluation stopped at an error.
  bool text(const std::wstring& item, std::wstring& value);
  bool real(const std::wstring& item, double& value);
  bool integer(const std::wstring& item, long& value);
  // Shared by the six comparisons: -1, 0 or 1 with one tolerance.
  bool compare(int count, const Items& items, int& order);
  int bitwise(int count, const Items& items, std::wstring& output, int op);
  int arithmetic(int count, const Items& items, std::wstring& output, int op);

  OdDbDatabasePtr m_pDatabase;

  struct Entry
  {
    const wchar_t* name;
    Function function;
  };
  static const Entry s_functions[27];
  static int s_evalNesting;
};

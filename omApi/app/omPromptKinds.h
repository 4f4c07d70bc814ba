// The prompt kinds: values, yes/no, a value or a keyword, and selections.
#pragma once

#include "omPrompt.h"

#include <kernel/KrSelectionSet.h>
#include <kit/GePlane.h>
#include <kit/GePoint3d.h>
#include <kit/ResBuf.h>

#include <memory>

struct zpt_resbufW;

template <class T>
class omPromptForValue : public virtual omPrompt
{
public:
  explicit omPromptForValue(const T& fallback = T()) : value(), defaultValue(fallback) {}
  T value;
  T defaultValue;
};

class omPromptForInteger : public omPromptForValue<int>
{
public:
  int DoUserInput() override;
};

class omPromptForDouble : public omPromptForValue<double>
{
public:
  int DoUserInput() override;
};

class omPromptForDistance : public omPromptForValue<double>
{
public:
  void SetZptFlags(int flags) override { omPrompt::SetZptFlags(flags | 4); }
  int DoUserInput() override;
};

// Angles and orientations refuse a default beyond a full turn.
class omPromptForAngle : public omPromptForValue<double>
{
public:
  bool ValidateParams() override;
  int DoUserInput() override;
};

class omPromptForOrientation : public omPromptForValue<double>
{
public:
  bool ValidateParams() override;
  int DoUserInput() override;
};

class omPromptForPoint : public omPromptForValue<OdGePoint3d>
{
public:
  omPromptForPoint() : omPromptForValue(OdGePoint3d(0, 0, 0)) { value = OdGePoint3d(0, 0, 0); }
  int DoUserInput() override;
  const OdGePoint3d* pointBase = nullptr;
  const OdGePlane* plane = nullptr;
};

class omPromptForString : public omPromptForValue<QString>
{
public:
  int DoUserInput() override;
  bool spacesAllowed = false;
};

class omPromptForFilename : public omPromptForValue<QString>
{
public:
  int DoUserInput() override;
};

// A keyword prompt over exactly [true keyword, false keyword].
class omPromptForBool : public omPromptForKeyword
{
public:
  omPromptForBool(const omKeyword& yes, const omKeyword& no, bool fallback);
  void SetKrReturnCode(int code) override;

  bool value = false;
  bool defaultValue = false;
  omKeyword trueKeyword;
  omKeyword falseKeyword;

protected:
  void setValueFromAnswer(int code);
};

class omPromptForBoolOrKeyword : public omPromptForBool
{
public:
  omPromptForBoolOrKeyword(const QString& trueName, const QString& falseName, const QList<omKeyword>& list,
                           bool fallback);
  void SetKrReturnCode(int code) override;
};

// A value kind that also takes the keywords: the keyword part hands the
// host the lists, the value part asks.
template <class T>
class omPromptForValueOrKeyword : public omPromptForKeyword, public T
{
public:
  explicit omPromptForValueOrKeyword(const QList<omKeyword>& list) : omPrompt(), omPromptForKeyword(list), T() {}
  bool ValidateParams() override { return T::ValidateParams(); }
  int DoUserInput() override { return T::DoUserInput(); }
  void InitGet() override { omPromptForKeyword::InitGet(); }
  void SetZptFlags(int flags) override { T::SetZptFlags(flags); }
  void SetKrReturnCode(int code) override
  {
    if (code == kKrResultKeyword)
      resultKeyword = omLastUserInput();
    omPrompt::SetKrReturnCode(code);
  }
};

// Selections: the prompt owns the host set it fills.
class omPromptForSelectionBase : public virtual omPrompt
{
public:
  omPromptForSelectionBase();
  ~omPromptForSelectionBase() override;
  virtual void SetSelectPaperSpace(bool paperSpace) { m_paperSpace = paperSpace; }
  virtual int DoSelection() = 0;
  int DoUserInput() override;

  CKrString MakeKrPrompt();
  // The filter in the interface's list form, null without one; the caller releases it.
  zpt_resbufW* GetZptFilter();
  CKrSelectionSet* selectionSet() const { return m_set; }
  void setFilter(const OdResBufPtr& filter) { m_filter = filter; }

protected:
  CKrSelectionSet* m_set = nullptr;
  bool m_paperSpace = false;
  OdResBufPtr m_filter;
};

class omPromptForSingleSelection : public omPromptForSelectionBase
{
public:
  int DoSelection() override;
};

class omPromptForMultiSelection : public omPromptForSelectionBase
{
public:
  int DoSelection() override;
};

// Prompt rows that end with Enter or a keyword as a plain reply: the kit's
// rows raise OdEdKeyword for both, which costs an exception on the normal
// end of nearly every command. A cancel still raises OdEdCancel and a
// failure OdError.
#pragma once

#include <kit/GePoint3d.h>
#include <kit/OdString.h>

class OdEdPointTracker;

class CKrPromptReplies
{
public:
  // How a prompt ended: with a value, with a keyword or with Enter.
  struct Reply
  {
    enum Kind
    {
      kValue,
      kKeyword,
      kEnter
    };
    Kind kind = kValue;
    int keyword = -1; // the index in the row's keyword list

    bool isValue() const { return kind == kValue; }
    bool isEnter() const { return kind == kEnter; }
    bool is(int index) const { return kind == kKeyword && keyword == index; }
  };

  virtual ~CKrPromptReplies();

  // The kit's getPoint with the same arguments; the point is left as it is
  // unless the reply is a value.
  virtual Reply replyPoint(const OdString& prompt, int options, const OdGePoint3d* defaultPoint,
                           const OdString& keywords, OdEdPointTracker* tracker, const OdGePoint3d* base,
                           OdGePoint3d& point) = 0;
};

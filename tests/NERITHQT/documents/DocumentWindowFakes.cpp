/*
 * Notes each command that reaches the command entry, with its values as text, in the living
 * CommandRecorder. The recorder installs the entry when built and clears it when destroyed, so
 * only one should live at a time.
 */
#include "DocumentWindowFakes.h"

#include <QString>

namespace
{
CommandRecorder* s_recorder = nullptr;

QString textOf(const OdResBuf* value)
{
  switch (value->restype())
  {
    case OdResBuf::kRtString:
      return QString::fromStdWString(value->getString().str());
    case OdResBuf::kRtPoint3d:
    {
      const OdGePoint3d& p = value->getPoint3d();
      // arg() keeps six significant digits: an x of 1.23456789 reads 1.23457.
      return QStringLiteral("(%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z);
    }
    case OdResBuf::kRtCancel:
      return QStringLiteral("<cancel>");
    default:
      return QStringLiteral("<%1>").arg(value->restype());
  }
}

OdResBufPtr record(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                   const OdResBufPtr& chain)
{
  SentCommand sent;
  sent.plainParser = plainParser;
  sent.document = document;
  sent.hasOptions = options != nullptr;
  if (options)
    sent.options = *options;
  // A kRtNone ends the list, even with values chained after it.
  for (OdResBufPtr value = chain; value && value->restype() != OdResBuf::kRtNone; value = value->next())
    sent.values << textOf(value.get());
  if (s_recorder)
  {
    // Runs before the command is stored, so a command sent from inside the callback comes earlier
    // in sent.
    if (s_recorder->duringSend)
      s_recorder->duringSend(sent);
    s_recorder->sent.push_back(sent);
  }
  return OdResBuf::newRb(OdResBuf::kRtNorm);
}
}

CommandRecorder::CommandRecorder()
{
  s_recorder = this;
  SetKrCommandEntry(&record);
}

CommandRecorder::~CommandRecorder()
{
  SetKrCommandEntry(nullptr);
  s_recorder = nullptr;
}

CommandRecorder* CommandRecorder::current()
{
  return s_recorder;
}

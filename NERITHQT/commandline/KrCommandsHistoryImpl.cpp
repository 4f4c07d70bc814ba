// Recording and recall of command names and prompt answers.
#include "commandline/KrCommandsHistoryImpl.h"

#include <maker/KrKeywordsResolver.h>

#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrUserIO.h>

#include <QString>

namespace
{
// Keeps the finished and running top-level records for the whole process and owns them; nested
// records belong to their parent. The recall lists are separate from these records and live in
// each document's object: BeginTokenProcessing decides whether input is recorded, the End notices
// add answers under that decision, and recall walks the list of the open prompt.
std::vector<CKrHistoryObject*> s_History;
// The stack of commands now running, innermost last. It owns nothing: its pointers lead into the
// tree under s_History.
std::vector<CKrHistoryCommand*> s_Commands;

OdResBufPtr value(int type, const OdString& text) { return OdResBuf::newRb(type, text); }

// Adds no separator of its own, and a value of a type not listed leaves the text as it was.
void appendValue(CKrString& text, const OdResBufPtr& v)
{
  if (v.isNull())
    return;
  switch (v->restype())
  {
  case OdResBuf::kRtString:
  case OdResBuf::kRtRawText:
    text += CKrString(v->getString());
    break;
  case OdResBuf::kRtPoint3d:
  case OdResBuf::kRtPoint2d:
  {
    const OdGePoint3d p = v->getPoint3d();
    text += CKrString(QStringLiteral("%1,%2,%3").arg(p.x).arg(p.y).arg(p.z));
    break;
  }
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle:
    // QString::number gives six significant digits by default, so 1234.5678 is written as 1234.57.
    text += CKrString(QString::number(v->getDouble()));
    break;
  case OdResBuf::kRtInt16:
  case OdResBuf::kRtInt32:
    text += CKrString(QString::number(v->getInt32()));
    break;
  default:
    break;
  }
}
} // namespace

// --- Records ---

CKrHistoryCommand* CKrHistoryCommand::Create(const CKrString& localName, const CKrString& globalName, OdUInt32 flags)
{
  // The raw pointer has no owner yet: pushRecord hands it either to the running command or to
  // s_History.
  auto* record = new CKrHistoryCommand;
  record->m_localName = localName;
  record->m_globalName = globalName;
  record->m_flags = flags;
  return record;
}

CKrHistoryCommand::~CKrHistoryCommand() = default;

void CKrHistoryCommand::AppendText(CKrString& text, CKrUnitsFormatter* formatter) const
{
  if (!m_localName.isEmpty())
    text += m_localName;
  else
    appendValue(text, m_value);
  for (const auto& child : m_children)
  {
    text += L' ';
    child->AppendText(text, formatter);
  }
}

// The caller owns the result until it passes it to CKrHistoryCommand::Attach.
CKrHistoryArg* CKrHistoryArg::Create(const OdResBufPtr& answer)
{
  auto* arg = new CKrHistoryArg;
  arg->m_answer = answer;
  return arg;
}

void CKrHistoryArg::AppendText(CKrString& text, CKrUnitsFormatter*) const { appendValue(text, m_answer); }

// --- Per document ---

CKrCommandsHistoryImpl::CKrCommandsHistoryImpl(CKrDocument* document) : m_pDocument(document) {}

CKrCommandsHistoryImpl::~CKrCommandsHistoryImpl() = default;

// The vector is a copy but the records are not: its pointers are invalid after Destroy. It lists
// the top-level records of all documents; nested ones are reached through their parents.
std::vector<CKrHistoryObject*> CKrCommandsHistoryImpl::GetRecords() const { return s_History; }

CKrString CKrCommandsHistoryImpl::GetLastCommandName(bool stepBack)
{
  if (!stepBack)
    return m_lastCommandName;
  CKrString name;
  m_commandNames.GetPrevHistory(name);
  // The step back moved the position, so it is put at the end again; repeated calls give the same
  // name until another is added.
  m_commandNames.Reset();
  return name;
}

void CKrCommandsHistoryImpl::end(Kind kind, int result, const OdResBufPtr& answer)
{
  // m_enabled was set by the last token that BeginTokenProcessing judged, so the answers follow
  // the fate of the command that asked for them.
  if (result == OdResBuf::kRtNorm && m_enabled)
    m_params[kind].Add(answer);
  // Needed after Add too: an answer equal to the newest entry is not added and leaves the recall
  // position where it was.
  Reset();
}

void CKrCommandsHistoryImpl::EndGetPoint(int result, CKrUserIO*, const OdGePoint3d& point)
{
  end(kPoint, result, OdResBuf::newRb(OdResBuf::kRtPoint3d, point));
}

void CKrCommandsHistoryImpl::EndGetCorner(int result, CKrUserIO*, const OdGePoint3d& point)
{
  end(kPoint, result, OdResBuf::newRb(OdResBuf::kRtPoint3d, point));
}

void CKrCommandsHistoryImpl::EndGetAngle(int result, CKrUserIO*, double angle)
{
  end(kAngle, result, OdResBuf::newRb(OdResBuf::kRtAngle, angle));
}

void CKrCommandsHistoryImpl::EndGetDistance(int result, CKrUserIO*, double distance)
{
  end(kDistance, result, OdResBuf::newRb(OdResBuf::kRtDouble, distance));
}

// An orientation has the same value type as an angle but its own list, so recall at one prompt
// doesn't offer answers given at the other.
void CKrCommandsHistoryImpl::EndGetOrientation(int result, CKrUserIO*, double angle)
{
  end(kOrientation, result, OdResBuf::newRb(OdResBuf::kRtAngle, angle));
}

void CKrCommandsHistoryImpl::EndGetScaleFactor(int result, CKrUserIO*, double factor)
{
  end(kScaleFactor, result, OdResBuf::newRb(OdResBuf::kRtDouble, factor));
}

void CKrCommandsHistoryImpl::EndGetString(int result, CKrUserIO*, const CKrString& text)
{
  end(kString, result, value(OdResBuf::kRtString, text.toOdString()));
}

// The keyword is stored as it was reported; recallKeyword turns it into the local form when it is
// recalled.
void CKrCommandsHistoryImpl::EndGetKeyword(int result, CKrUserIO*, const CKrString& keyword)
{
  end(kKeyword, result, value(OdResBuf::kRtString, keyword.toOdString()));
}

void CKrCommandsHistoryImpl::EndGetInteger(int result, CKrUserIO*, int v)
{
  end(kInteger, result, OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(v)));
}

void CKrCommandsHistoryImpl::EndGetColor(int result, CKrUserIO*, int colorIndex)
{
  end(kColor, result, OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(colorIndex)));
}

void CKrCommandsHistoryImpl::EndGetReal(int result, CKrUserIO*, double v)
{
  end(kReal, result, OdResBuf::newRb(OdResBuf::kRtDouble, v));
}

void CKrCommandsHistoryImpl::Reset()
{
  for (CKrParamHistory& history : m_params)
    history.Reset();
  m_keptPoint.reset();
  // With no current kind, recall falls back to the quiescent list until the next Begin notice.
  m_pCurrent = nullptr;
}

// The last command name stays, so an empty line can still repeat it, and so does the current kind,
// whose list is now empty. The process-wide records aren't touched.
void CKrCommandsHistoryImpl::Clear()
{
  m_commandNames.Clear();
  for (CKrParamHistory& history : m_params)
    history.Clear();
  m_keptPoint.reset();
}

namespace
{
// Whether what runs is expressions only, no command around them.
bool onlyExpressionsRun(const CKrCommandContext* context)
{
  const int depth = context ? context->GetCommandStackDepth() : 0;
  for (int k = 0; k < depth; ++k)
  {
    const CKrCommandToken* running = context->GetCommandToken(k);
    // One level that isn't an expression, or that carries a command, settles the answer. An empty
    // stack gives false as well.
    if (!running || !running->IsLISP() || !running->GetCommand().isNull())
      return false;
  }
  return depth > 0;
}
} // namespace

// Sorts the token into plain input, expression, silent or expression-run command, or ordinary
// command, and sets m_enabled from that. The flag outlasts the call, as end() reads it for later
// prompt answers. When the parser has history disabled, the call returns early and the flag keeps
// its former value.
void CKrCommandsHistoryImpl::BeginTokenProcessing(const CKrCommandToken& token)
{
  CKrUserIO* io = m_pDocument ? m_pDocument->GetKrUserIO() : nullptr;
  if (CKrExpressionParser* parser = io ? io->GetParameterParser() : nullptr)
    if (parser->IsHistoryDisabled())
      return;
  CKrCommandContext* context = m_pDocument ? m_pDocument->GetKrCommandContext() : nullptr;
  const bool quiescent = !context || context->IsQuiescent();
  const bool lispActive = context && context->IsLISPActive();
  const bool script = m_pDocument && m_pDocument->IsScriptActive();
  const OdEdCommandPtr command = token.GetCommand();
  const bool isCommand = !command.isNull();

  std::wstring text = CKrCommandToken::Trimmed(token.GetToken()).str();
  bool topLevel = false;
  if (!isCommand && !token.IsLISP())
  {
    m_enabled = false;
    // Plain input between commands is still recallable, though recording is switched off for what
    // follows.
    if (quiescent)
      m_params[kQuiescent].Add(value(OdResBuf::kRtString, OdString(text.c_str())));
  }
  else if (token.IsLISP())
    m_enabled = lispActive ? false : !script;
  else if ((command->flags() & OdEdCommand::kNoNameEcho) || lispActive)
  {
    m_enabled = false;
    // A command run by an expression typed at the command line is the one
    // Enter repeats; one run inside a command (a LISP-defined one) is not.
    topLevel = lispActive && !(command->flags() & OdEdCommand::kNoNameEcho) && onlyExpressionsRun(context);
  }
  else
  {
    m_enabled = !script;
    // This doesn't depend on the script test: a command started by a script from the quiescent
    // state is not recorded but does become the name that Enter repeats.
    topLevel = quiescent;
  }

  // Variable commands and commands registered from LISP keep the token's own text; others are
  // listed by local name.
  if (isCommand && !token.IsSetVarCommand() && !token.IsLISPRegisteredCommand())
  {
    text = command->localName().c_str();
    // A leading plus sign is dropped, so "+LINE" is kept as "LINE"; "+OPTIONS" is the one name
    // that keeps it.
    if (text != L"+OPTIONS" && !text.empty() && text[0] == L'+')
      text.erase(0, 1);
  }
  // Must come before the test of m_enabled, because a command run by a typed expression is not
  // recorded yet is the one to repeat.
  if (topLevel)
    m_lastCommandName = CKrString(text);
  if (!m_enabled)
    return;
  if (isCommand && quiescent)
    m_commandNames.Add(CKrString(text));
  // Cuts the first three characters and the last one: "(C:FOO)" has 7, so 3 are taken from index
  // 3, giving "FOO". The match is exact, and "(c:foo)" stays as it is.
  if (token.IsLISP() && text.size() > 3 && text.compare(0, 3, L"(C:") == 0)
    text = text.substr(3, text.size() - 4);
  const OdResBufPtr entry = value(OdResBuf::kRtString, OdString(text.c_str()));
  m_params[kQuiescent].Add(entry);
  // A token entered while a prompt is open also goes into that prompt's list. The point list can
  // therefore hold strings beside points.
  if (m_pCurrent && m_pCurrent != &m_params[kQuiescent])
    m_pCurrent->Add(entry);
}

OdResBufPtr CKrCommandsHistoryImpl::GetPrevHistory(bool keepPoint) { return recall(true, keepPoint); }

OdResBufPtr CKrCommandsHistoryImpl::GetNextHistory(bool keepPoint) { return recall(false, keepPoint); }

OdResBufPtr CKrCommandsHistoryImpl::recall(bool previous, bool keepPoint)
{
  if (!m_pDocument || m_pDocument->GetKrDatabase().isNull())
    return OdResBufPtr();
  if (m_pCurrent == &m_params[kKeyword])
    return recallKeyword(previous);
  // Keyword prompts have branched off by now, since their entries need translating; the other
  // kinds return the stored entry itself.
  CKrParamHistory& history = m_pCurrent ? *m_pCurrent : m_params[kQuiescent];
  OdResBufPtr entry;
  if (previous)
    history.GetPrevHistory(entry);
  else
    history.GetNextHistory(entry);
  if (&history == &m_params[kPoint])
  {
    // The type is tested because the point list may hold text. Recalling such an entry, running
    // past the newest or calling without keepPoint drops the point kept before.
    if (keepPoint && !entry.isNull() && entry->restype() == OdResBuf::kRtPoint3d)
      m_keptPoint = std::make_unique<OdGePoint3d>(entry->getPoint3d());
    else
      m_keptPoint.reset();
  }
  return entry;
}

// Walks the keyword list but stops only at entries the present prompt knows, returning them in
// local form. The document must not be null; recall has tested that.
OdResBufPtr CKrCommandsHistoryImpl::recallKeyword(bool previous)
{
  CKrParamHistory& history = m_params[kKeyword];
  CKrUserIO* io = m_pDocument->GetKrUserIO();
  CKrKeywordsResolver* resolver = io ? io->GetKeywordsResolver() : nullptr;
  auto localOf = [resolver](const OdResBufPtr& entry, CKrString& local) {
    if (!resolver || entry.isNull() || entry->restype() != OdResBuf::kRtString)
      return false;
    CKrString keyword;
    std::vector<int> indices;
    // Only a result of 1 is accepted; for any other the entry is skipped, and indices is not read.
    if (resolver->FindKeyword(CKrString(entry->getString()), keyword, indices) != 1)
      return false;
    const std::vector<CKrString> locals = resolver->GetKeywordsLocal();
    if (indices[0] < 0 || size_t(indices[0]) >= locals.size())
      return false;
    local = locals[size_t(indices[0])];
    return true;
  };
  const auto& entries = history.Entries();
  CKrString local;
  if (previous)
  {
    size_t position = history.Position();
    while (position > 0)
    {
      --position;
      // The position moves along with the search, so the next call goes on from the entry found.
      // With A, B, C, where the prompt doesn't know B, the first Up gives C and the second passes
      // over B to A.
      history.SetPosition(position);
      if (localOf(entries[position], local))
        return value(OdResBuf::kRtString, local.toOdString());
    }
    // Nothing known before: the oldest known entry from there on.
    history.SetPosition(0);
    // At the oldest entry a further step back returns it again, as GetPrevHistory does in the
    // other lists.
    if (!entries.empty() && localOf(entries[0], local))
      return value(OdResBuf::kRtString, local.toOdString());
    // The position is 0 and entry 0 is unknown, so the forward search starts at entry 1. It can't
    // loop, as the forward branch makes no further call. An empty list comes out of it as null.
    return recallKeyword(false);
  }
  size_t position = history.Position();
  // Written as position + 1 because size() - 1 would wrap around on an empty list.
  while (position + 1 < entries.size())
  {
    ++position;
    history.SetPosition(position);
    if (localOf(entries[position], local))
      return value(OdResBuf::kRtString, local.toOdString());
  }
  history.Reset();
  return OdResBufPtr();
}

// --- Process-wide records ---

std::vector<CKrHistoryObject*>& CKrCommandsHistoryImpl::GetHistoryImpl() { return s_History; }

CKrHistoryCommand* CKrCommandsHistoryImpl::GetCurrentCommand()
{
  return s_Commands.empty() ? nullptr : s_Commands.back();
}

// A record started while another runs becomes its child. With ZOOM run inside LINE, s_History
// holds LINE, LINE holds ZOOM, and the stack is LINE, ZOOM.
void CKrCommandsHistoryImpl::pushRecord(CKrHistoryCommand* record)
{
  if (CKrHistoryCommand* running = GetCurrentCommand())
    running->Attach(record);
  else
    s_History.push_back(record);
  // Pushed last: done earlier, the record would find itself as the running command and be attached
  // to itself.
  s_Commands.push_back(record);
}

void CKrCommandsHistoryImpl::SetCurrentCommand(OdEdCommand* command)
{
  // Null means that the innermost command has ended, so each start needs one matching null call.
  // The record leaves the stack but stays in the tree.
  if (!command)
  {
    if (!s_Commands.empty())
      s_Commands.pop_back();
    return;
  }
  pushRecord(CKrHistoryCommand::Create(CKrString(command->localName()), CKrString(command->globalName()),
                                       command->flags()));
}

void CKrCommandsHistoryImpl::SetCurrentCommand(const CKrString& text)
{
  if (text.isEmpty())
  {
    if (!s_Commands.empty())
      s_Commands.pop_back();
    return;
  }
  // There is no command object here, so the names stay empty and every flag bit is set; testing a
  // single flag on such a record is always true.
  CKrHistoryCommand* record = CKrHistoryCommand::Create(CKrString(), CKrString(), OdUInt32(-1));
  record->SetValue(value(OdResBuf::kRtString, text.toOdString()));
  pushRecord(record);
}

void CKrCommandsHistoryImpl::Destroy()
{
  // Deleting the top-level records frees the nested ones through their parents. The stack must be
  // emptied as well, since its pointers lead to the records just deleted.
  for (CKrHistoryObject* record : s_History)
    delete record;
  s_History.clear();
  s_Commands.clear();
}

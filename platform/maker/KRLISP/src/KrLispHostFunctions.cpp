// The built-ins that reach the document through its LISP host: COMMAND,
// GETVAR and SETVAR, the prompts, LOAD, and the functions on points and on
// the text forms of distances and angles.
#include "krlisp/KrLispConvert.h"
#include "krlisp/KrLispEntityLists.h"
#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace KrLisp
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

CKrUserIO* userIO(Interpreter& l)
{
  CKrUserIO* io = l.Host() ? l.Host()->GetKrUserIO() : nullptr;
  if (!io)
    l.Fail(L"no document for " + l.CurrentFunction());
  return io;
}

// An entity name as a command value: the object it names in the document's
// drawing (a pick at an object prompt, a set of it at a selection prompt);
// null for a name of no object of this drawing.
OdResBufPtr entityValue(Interpreter& l, const Value& name)
{
  std::uint64_t words[2];
  CKrAPI* api = l.Interface();
  OdDbObjectId id;
  if (!api || !EntityNameOf(name, words) || CKrAPI::GetObjectId(words, id, api->GetKrDatabase()) != kKrResultNormal)
    return OdResBufPtr();
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtEntName);
  value->setObjectId(id);
  return value;
}

// COMMAND: the arguments as one value chain through the command entry; no
// arguments is a cancel. nil arguments are left out.
Value fnCommand(Interpreter& l, const Args& a)
{
  if (!l.Host())
    l.Fail(L"no document for COMMAND");
  OdResBufPtr head, tail;
  auto append = [&](const OdResBufPtr& value) {
    if (head.isNull())
      head = value;
    else
      tail->setNext(value.get());
    tail = value;
  };
  if (a.n == 0)
    append(OdResBuf::newRb(OdResBuf::kRtCancel));
  for (int k = 0; k < a.n; ++k)
  {
    if (a[k].isNil())
      continue;
    OdResBufPtr value = a[k].tag() == Tag::Ename ? entityValue(l, a[k]) : ToResBuf(a[k]);
    if (value.isNull())
      l.BadArgument(L"command argument", a[k]);
    append(value);
  }
  append(OdResBuf::newRb(OdResBuf::kRtNone));
  const OdResBufPtr outcome = l.Host()->SendCommand(head);
  if (!outcome.isNull() && outcome->restype() == OdResBuf::kRtCancel)
    Interpreter::Cancel();
  // A command name that no command answers: the program must not go on as
  // if it had run.
  if (!outcome.isNull() && outcome->restype() == OdResBuf::kRtError)
    l.Fail(L"unknown command or refused input for " + l.CurrentFunction());
  l.PollBreak();
  return Value();
}

// VL-CMDF: COMMAND whose arguments are all checked before any is sent (a
// value that cannot be sent sends nothing and answers nil); T when the
// command took them.
Value fnVlCmdf(Interpreter& l, const Args& a)
{
  for (int k = 0; k < a.n; ++k)
    if (!a[k].isNil() && (a[k].tag() == Tag::Ename ? entityValue(l, a[k]) : ToResBuf(a[k])).isNull())
      return Value();
  fnCommand(l, a);
  return l.T();
}

// SETFUNHELP: the help file and topic of a command defined in LISP
// ("C:NAME"); the name when it is such a command, else nil.
Value fnSetfunhelp(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  const std::wstring file = a.n > 1 && !a[1].isNil() ? StringArg(l, a[1]) : std::wstring();
  std::wstring topic = a.n > 2 && !a[2].isNil() ? StringArg(l, a[2]) : std::wstring();
  std::wstring command = ToUpper(name);
  if (command.compare(0, 2, L"C:") == 0)
    command.erase(0, 2);
  if (topic.empty())
    topic = command;
  CKrAPI& api = l.RequireInterface();
  if (command.empty() || api.zpt_setfunhelpW(command.c_str(), file.c_str(), topic.c_str()) != kKrResultNormal)
    return Value();
  return a[0];
}

// COMMAND-S runs whole commands only: without arguments it has nothing to
// run (it does not cancel as COMMAND does), and the evaluation goes on.
Value fnCommandS(Interpreter& l, const Args& a)
{
  return a.n == 0 ? Value() : fnCommand(l, a);
}

// MILLISECS, when the document has no variable of the name: the
// milliseconds of the system's steady clock, in 31 bits.
Value milliseconds(const std::wstring& name)
{
  if (ToUpper(name) != L"MILLISECS")
    return Value();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return Value::Int(std::int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() & 0x7fffffff));
}

Value fnGetvar(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  OdResBufPtr value;
  if (!l.Host() || !l.Host()->GetVariable(CKrString(name), value) || value.isNull())
    return milliseconds(name);
  return FromResBuf(l, value.get());
}

Value fnSetvar(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  OdResBufPtr current;
  if (!l.Host() || !l.Host()->GetVariable(CKrString(name), current) || current.isNull())
    l.Fail(L"unknown variable name for SETVAR: " + Interpreter::Print(a[0], true));
  // The value takes the variable's kind where they are near: an integer for a real, a 2-D point.
  OdResBufPtr value;
  const int kind = current->restype();
  if ((kind == OdResBuf::kRtDouble || kind == OdResBuf::kRtAngle || kind == OdResBuf::kRtOrient) && a[1].isNumber())
    value = OdResBuf::newRb(kind, a[1].number());
  else if ((kind == OdResBuf::kRtInt16 || kind == OdResBuf::kRtInt32) && a[1].isInt())
    value = OdResBuf::newRb(kind, OdInt32(a[1].i()));
  else if ((kind == OdResBuf::kRtPoint2d || kind == OdResBuf::kRtPoint3d) && a[1].isCons())
  {
    double p[3];
    if (!PointOf(a[1], p))
      l.BadArgument(L"point", a[1]);
    value = kind == OdResBuf::kRtPoint2d ? OdResBuf::newRb(kind, OdGePoint2d(p[0], p[1]))
                                         : OdResBuf::newRb(kind, OdGePoint3d(p[0], p[1], p[2]));
  }
  else if (kind == OdResBuf::kRtString && a[1].tag() == Tag::Str)
    value = OdResBuf::newRb(kind, OdString(a[1].as<String>()->text().c_str()));
  else
    l.BadArgument(kind == OdResBuf::kRtString ? L"stringp" : L"numberp", a[1]);
  CKrString reason;
  if (!l.Host()->SetVariable(CKrString(name), value.get(), &reason))
    l.Fail(L"SETVAR rejected: " + Interpreter::Print(a[0], true) +
           (reason.isEmpty() ? std::wstring() : L" (" + reason.str() + L")"));
  return a[1];
}

// The optional point and prompt of a prompt function, in either order.
struct PromptArgs
{
  bool hasPoint = false;
  OdGePoint3d point;
  CKrString message;
};

// The command line shows prompts as rich text: a LISP prompt stands as typed.
CKrString promptText(const std::wstring& text)
{
  CKrString prompt(text);
  prompt.EncodeHTML();
  return prompt;
}

PromptArgs promptArgs(Interpreter& l, const Args& a, bool pointAllowed)
{
  PromptArgs result;
  for (int k = 0; k < a.n; ++k)
  {
    if (a[k].isNil())
      continue;
    double p[3];
    if (a[k].tag() == Tag::Str)
      result.message = promptText(a[k].as<String>()->text());
    else if (pointAllowed && PointOf(a[k], p))
    {
      result.hasPoint = true;
      result.point.set(p[0], p[1], p[2]);
    }
    else
      l.BadArgument(pointAllowed ? L"point or stringp" : L"stringp", a[k]);
  }
  return result;
}

// What a prompt's result code gives LISP beside a value: the keyword or free
// text the user typed, nil for an empty answer or an error; a cancel ends the evaluation.
Value otherAnswer(Interpreter& l, CKrUserIO* io, int code)
{
  if (code == OdResBuf::kRtCancel)
    Interpreter::Cancel();
  if (code == OdResBuf::kRtKeyword)
  {
    CKrString text;
    io->GetUserInput(&text);
    if (!text.isEmpty())
      return MakeString(text.str());
  }
  (void)l;
  return Value();
}

// LISP's points are in the current user coordinate system; the prompts
// work in world coordinates.
Value pointValue(CKrUserIO* io, const OdGePoint3d& world)
{
  const CKrUnitsFormatter* units = io->GetUnitsFormatter();
  const OdGePoint3d p = units ? units->WorldToUser(world) : world;
  return MakePoint(p.x, p.y, p.z);
}

PromptArgs inWorld(CKrUserIO* io, PromptArgs args)
{
  const CKrUnitsFormatter* units = io->GetUnitsFormatter();
  if (args.hasPoint && units)
    args.point = units->UserToWorld(args.point);
  return args;
}

Value fnGetpoint(Interpreter& l, const Args& a)
{
  CKrUserIO* io = userIO(l);
  const PromptArgs args = inWorld(io, promptArgs(l, a, true));
  OdGePoint3d result;
  const int code = io->GetPoint(args.message, nullptr, args.hasPoint ? &args.point : nullptr, &result, nullptr,
                                CKrString(), false, nullptr, nullptr);
  return code == OdResBuf::kRtNorm ? pointValue(io, result) : otherAnswer(l, io, code);
}

Value fnGetcorner(Interpreter& l, const Args& a)
{
  CKrUserIO* io = userIO(l);
  const PromptArgs args = inWorld(io, promptArgs(l, a, true));
  if (!args.hasPoint)
    l.Fail(L"too few arguments to GETCORNER: a base point is needed");
  OdGePoint3d result;
  const int code =
      io->GetCorner(args.message, nullptr, args.point, &result, nullptr, CKrString(), nullptr, nullptr);
  return code == OdResBuf::kRtNorm ? pointValue(io, result) : otherAnswer(l, io, code);
}

Value fnGetreal(Interpreter& l, const Args& a)
{
  const PromptArgs args = promptArgs(l, a, false);
  CKrUserIO* io = userIO(l);
  double result = 0;
  const int code = io->GetDouble(args.message, nullptr, &result, nullptr, nullptr, CKrString(), nullptr);
  return code == OdResBuf::kRtNorm ? Value::Real(result) : otherAnswer(l, io, code);
}

Value fnGetint(Interpreter& l, const Args& a)
{
  const PromptArgs args = promptArgs(l, a, false);
  CKrUserIO* io = userIO(l);
  int result = 0;
  const int code = io->GetInt(args.message, nullptr, &result, nullptr, nullptr, CKrString(), nullptr);
  return code == OdResBuf::kRtNorm ? Value::Int(result) : otherAnswer(l, io, code);
}

Value fnGetdist(Interpreter& l, const Args& a)
{
  CKrUserIO* io = userIO(l);
  const PromptArgs args = inWorld(io, promptArgs(l, a, true));
  double result = 0;
  const int code = io->GetDist(args.message, nullptr, args.hasPoint ? &args.point : nullptr, &result, nullptr,
                               nullptr, CKrString(), false, nullptr, nullptr);
  return code == OdResBuf::kRtNorm ? Value::Real(result) : otherAnswer(l, io, code);
}

Value fnGetangle(Interpreter& l, const Args& a)
{
  CKrUserIO* io = userIO(l);
  const PromptArgs args = inWorld(io, promptArgs(l, a, true));
  double result = 0;
  const int code = io->GetAngle(args.message, nullptr, args.hasPoint ? &args.point : nullptr, &result, nullptr,
                                nullptr, CKrString(), false, nullptr, nullptr);
  return code == OdResBuf::kRtNorm ? Value::Real(result) : otherAnswer(l, io, code);
}

// As GETANGLE, the angle given from east counterclockwise whatever ANGBASE says.
Value fnGetorient(Interpreter& l, const Args& a)
{
  const Value angle = fnGetangle(l, a);
  OdResBufPtr base;
  if (!angle.isReal() || !l.Host()->GetVariable(CKrString(L"ANGBASE"), base) || base.isNull())
    return angle;
  const double turn = 2.0 * 3.14159265358979323846;
  const double oriented = std::fmod(angle.d() + base->getDouble(), turn);
  return Value::Real(oriented < 0.0 ? oriented + turn : oriented);
}

Value fnGetstring(Interpreter& l, const Args& a)
{
  bool allowBlanks = false;
  CKrString message;
  for (int k = 0; k < a.n; ++k)
  {
    if (a[k].tag() == Tag::Str && k == a.n - 1)
      message = promptText(a[k].as<String>()->text());
    else
      allowBlanks = !a[k].isNil();
  }
  CKrUserIO* io = userIO(l);
  CKrString result;
  const int code = io->GetString(allowBlanks, message, CKrString(), &result, nullptr, nullptr);
  if (code == OdResBuf::kRtCancel)
    Interpreter::Cancel();
  if (code == OdResBuf::kRtKeyword && result.isEmpty())
    io->GetUserInput(&result);
  return MakeString(result.str());
}

Value fnGetkword(Interpreter& l, const Args& a)
{
  const PromptArgs args = promptArgs(l, a, false);
  CKrUserIO* io = userIO(l);
  CKrString result;
  const int code = io->GetKeyword(args.message, CKrString(), &result, nullptr, nullptr);
  if (code == OdResBuf::kRtCancel)
    Interpreter::Cancel();
  if (result.isEmpty() && code == OdResBuf::kRtKeyword)
    io->GetUserInput(&result);
  if (result.isEmpty() || (code != OdResBuf::kRtNorm && code != OdResBuf::kRtKeyword))
    return Value();
  return MakeString(result.str());
}

// The bits INITGET knows: 1 to 1024.
constexpr std::int32_t kInitgetBits = 2047;

Value fnInitget(Interpreter& l, const Args& a)
{
  int flags = 0;
  std::vector<CKrString> keywords;
  for (int k = 0; k < a.n; ++k)
  {
    if (a[k].isInt() && (a[k].i() < 0 || a[k].i() > kInitgetBits))
      l.Fail(L"bad argument value for INITGET: " + Interpreter::Print(a[k], true));
    if (a[k].isInt())
      flags = a[k].i();
    else if (a[k].tag() == Tag::Str)
    {
      const std::wstring& text = a[k].as<String>()->text();
      size_t pos = 0;
      while (pos < text.size())
      {
        const size_t end = std::min(text.find(L' ', pos), text.size());
        if (end > pos)
          keywords.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
      }
    }
    else if (!a[k].isNil())
      l.BadArgument(L"fixnump or stringp", a[k]);
  }
  CKrUserIO* io = userIO(l);
  if (keywords.empty())
    io->Initget(flags);
  else
    io->Initget(flags, keywords, keywords);
  return Value();
}

// The file that LOAD reads: an absolute name as it stands; else the host's
// file of code by that name (with ".lsp" added to a name without extension),
// looked for on the support path first and in a drawing's or the working
// folder only as the user trusts it; without a host, the name as it stands.
// Empty when none.
CKrString loadPath(Interpreter& l, const std::wstring& name)
{
  const QString text = QString::fromStdWString(name);
  if (!l.Host() || QFileInfo(text).isAbsolute())
    return QFile::exists(text) ? CKrString(name) : CKrString();
  CKrString path = l.Host()->FindCodeFile(CKrString(name));
  if (path.isEmpty() && name.find(L'.') == std::wstring::npos)
    path = l.Host()->FindCodeFile(CKrString(name + L".lsp"));
  return path;
}

// LOAD: a file of the support path; every expression in it is evaluated.
// With a second argument a file that cannot be read gives that value.
Value fnLoad(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  if (a.n > 1)
  {
    const CKrString path = loadPath(l, name);
    if (path.isEmpty() || !QFile(path.toQString()).open(QIODevice::ReadOnly))
      return a[1];
  }
  return LoadFile(l, name);
}

// FINDFILE: the file's path on the support path, nil when there is none.
Value fnFindfile(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  const CKrString path = l.Host() ? l.Host()->FindFile(CKrString(name)) : CKrString();
  return path.isEmpty() ? Value() : MakeString(path.str());
}

// Points.
OdGePoint3d pointArg(Interpreter& l, const Value& v)
{
  double p[3];
  if (!PointOf(v, p))
    l.BadArgument(L"point", v);
  return OdGePoint3d(p[0], p[1], p[2]);
}

Value fnPolar(Interpreter& l, const Args& a)
{
  bool is3d = false;
  double p[3];
  if (!PointOf(a[0], p, &is3d))
    l.BadArgument(L"point", a[0]);
  const double angle = NumberArg(l, a[1]), distance = NumberArg(l, a[2]);
  return MakePoint(p[0] + distance * std::cos(angle), p[1] + distance * std::sin(angle), p[2], is3d);
}

Value fnDistance(Interpreter& l, const Args& a)
{
  bool first3d = false, second3d = false;
  double p[3], q[3];
  if (!PointOf(a[0], p, &first3d))
    l.BadArgument(L"point", a[0]);
  if (!PointOf(a[1], q, &second3d))
    l.BadArgument(L"point", a[1]);
  const double dz = first3d && second3d ? q[2] - p[2] : 0.0;
  return Value::Real(std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + dz * dz));
}

Value fnAngle(Interpreter& l, const Args& a)
{
  const OdGePoint3d p = pointArg(l, a[0]), q = pointArg(l, a[1]);
  double angle = std::atan2(q.y - p.y, q.x - p.x);
  if (angle < 0)
    angle += 2 * kPi;
  return Value::Real(angle);
}

Value fnInters(Interpreter& l, const Args& a)
{
  const OdGePoint3d p1 = pointArg(l, a[0]), p2 = pointArg(l, a[1]), p3 = pointArg(l, a[2]), p4 = pointArg(l, a[3]);
  const bool onSegments = a.n < 5 || !a[4].isNil();
  const double d1x = p2.x - p1.x, d1y = p2.y - p1.y, d2x = p4.x - p3.x, d2y = p4.y - p3.y;
  const double denominator = d1x * d2y - d1y * d2x;
  if (std::fabs(denominator) < 1e-12)
    return Value();
  const double t = ((p3.x - p1.x) * d2y - (p3.y - p1.y) * d2x) / denominator;
  const double u = ((p3.x - p1.x) * d1y - (p3.y - p1.y) * d1x) / denominator;
  const double eps = 1e-10;
  if (onSegments && (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps))
    return Value();
  return MakePoint(p1.x + t * d1x, p1.y + t * d1y, p1.z + t * (p2.z - p1.z));
}

// Text forms of numbers, distances and angles.
int variableInt(Interpreter& l, const wchar_t* name, int fallback)
{
  OdResBufPtr value;
  if (l.Host() && l.Host()->GetVariable(CKrString(name), value) && !value.isNull() &&
      (value->restype() == OdResBuf::kRtInt16 || value->restype() == OdResBuf::kRtInt32))
    return value->restype() == OdResBuf::kRtInt16 ? value->getInt16() : value->getInt32();
  return fallback;
}

// A number in fixed or exponent notation; large enough for any double.
std::wstring formatted(const char* format, int precision, double v)
{
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, v);
  return n < 0 ? std::wstring() : QString::fromLatin1(buffer, std::min<int>(n, sizeof buffer - 1)).toStdWString();
}

std::wstring fixed(double v, int precision) { return formatted("%.*f", precision, v); }

std::wstring fraction(double v, int precision)
{
  const int denominator = 1 << std::max(0, std::min(precision, 8));
  const bool negative = v < 0;
  long long units = std::llround(std::fabs(v) * denominator);
  const long long whole = units / denominator;
  long long numerator = units % denominator;
  int den = denominator;
  while (numerator && numerator % 2 == 0)
    numerator /= 2, den /= 2;
  std::wstring text = negative ? L"-" : L"";
  if (numerator == 0)
    return text + std::to_wstring(whole);
  if (whole)
    text += std::to_wstring(whole) + L" ";
  return text + std::to_wstring(numerator) + L"/" + std::to_wstring(den);
}

Value fnRtos(Interpreter& l, const Args& a)
{
  const double v = NumberArg(l, a[0]);
  const int mode = a.n > 1 && !a[1].isNil() ? IntArg(l, a[1]) : variableInt(l, L"LUNITS", 2);
  const int precision = a.n > 2 && !a[2].isNil() ? IntArg(l, a[2]) : variableInt(l, L"LUPREC", 4);
  if (mode < 1 || mode > 5)
    l.BadArgument(L"units mode", a.n > 1 ? a[1] : Value::Int(mode));
  if (precision < 0 || precision > 8)
    l.BadArgument(L"precision", a.n > 2 ? a[2] : Value::Int(precision));
  // Feet and fractions are for lengths a drawing can hold; others show as decimals.
  const bool drawable = std::fabs(v) < 1e15;
  switch (drawable ? mode : 2)
  {
  case 1: return MakeString(formatted("%.*E", precision, v));
  case 2: return MakeString(fixed(v, precision));
  case 5: return MakeString(fraction(v, precision));
  default:
  {
    const bool negative = v < 0;
    const double inches = std::fabs(v);
    const long long feet = static_cast<long long>(inches / 12.0);
    const double rest = inches - feet * 12.0;
    const std::wstring restText = mode == 3 ? fixed(rest, precision) : fraction(rest, precision);
    return MakeString((negative ? L"-" : L"") + std::to_wstring(feet) + L"'-" + restText + L"\"");
  }
  }
}

// A distance typed in any of the forms RTOS writes; NaN when it is none.
double parseDistance(const std::wstring& input)
{
  std::wstring text = input;
  while (!text.empty() && text.back() == L' ')
    text.pop_back();
  if (text.empty())
    return NAN;
  double feet = 0;
  const size_t quote = text.find(L'\'');
  if (quote != std::wstring::npos)
  {
    wchar_t* end = nullptr;
    feet = std::wcstod(text.c_str(), &end);
    if (end != text.c_str() + quote)
      return NAN;
    text = text.substr(quote + 1);
    if (!text.empty() && text[0] == L'-')
      text = text.substr(1);
    if (text.empty())
      return feet * 12.0;
  }
  if (!text.empty() && text.back() == L'"')
    text.pop_back();
  double inches = 0;
  const size_t slash = text.find(L'/');
  wchar_t* end = nullptr;
  if (slash == std::wstring::npos)
  {
    inches = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || *end)
      return NAN;
  }
  else
  {
    const size_t space = text.rfind(L' ', slash);
    double whole = 0;
    std::wstring part = text;
    if (space != std::wstring::npos)
    {
      whole = std::wcstod(text.c_str(), &end);
      part = text.substr(space + 1);
    }
    const double numerator = std::wcstod(part.c_str(), &end);
    if (*end != L'/')
      return NAN;
    const double denominator = std::wcstod(end + 1, &end);
    if (*end || denominator == 0)
      return NAN;
    inches = whole + (whole < 0 ? -numerator : numerator) / denominator;
  }
  return quote != std::wstring::npos ? feet * 12.0 + (feet < 0 ? -inches : inches) : inches;
}

Value fnDistof(Interpreter& l, const Args& a)
{
  const double v = parseDistance(StringArg(l, a[0]));
  return std::isnan(v) ? Value() : Value::Real(v);
}

Value fnAngtos(Interpreter& l, const Args& a)
{
  double angle = std::fmod(NumberArg(l, a[0]), 2 * kPi);
  if (angle < 0)
    angle += 2 * kPi;
  const int mode = a.n > 1 && !a[1].isNil() ? IntArg(l, a[1]) : variableInt(l, L"AUNITS", 0);
  const int precision = a.n > 2 && !a[2].isNil() ? IntArg(l, a[2]) : variableInt(l, L"AUPREC", 0);
  if (precision < 0 || precision > 8)
    l.BadArgument(L"precision", a.n > 2 ? a[2] : Value::Int(precision));
  const double degrees = angle * 180.0 / kPi;
  switch (mode)
  {
  case 0: return MakeString(fixed(degrees, precision));
  case 1:
  case 4:
  {
    double shown = degrees;
    std::wstring prefix, suffix;
    if (mode == 4)
    {
      // Bearings: the angle from north or south towards east or west.
      const bool north = degrees <= 180.0;
      const double axis = north ? 90.0 : 270.0;
      shown = std::fabs(axis - degrees);
      prefix = north ? L"N " : L"S ";
      suffix = (north ? degrees < 90.0 : degrees > 270.0) ? L" E" : L" W";
    }
    const long long totalSeconds = std::llround(shown * 3600.0);
    const long long d = totalSeconds / 3600, m = (totalSeconds / 60) % 60, s = totalSeconds % 60;
    std::wstring text = std::to_wstring(d) + L"d";
    if (precision > 0)
      text += std::to_wstring(m) + L"'";
    if (precision > 2)
      text += std::to_wstring(s) + L"\"";
    return MakeString(prefix + text + suffix);
  }
  case 2: return MakeString(fixed(angle * 200.0 / kPi, precision) + L"g");
  case 3: return MakeString(fixed(angle, precision) + L"r");
  default: l.BadArgument(L"angle mode", a.n > 1 ? a[1] : Value::Int(mode));
  }
}

Value fnAngtof(Interpreter& l, const Args& a)
{
  const std::wstring& text = StringArg(l, a[0]);
  const int mode = a.n > 1 && !a[1].isNil() ? IntArg(l, a[1]) : variableInt(l, L"AUNITS", 0);
  wchar_t* end = nullptr;
  double value = std::wcstod(text.c_str(), &end);
  if (end == text.c_str())
    return Value();
  switch (mode)
  {
  case 1:
  {
    double minutes = 0, seconds = 0;
    if (*end == L'd')
    {
      const wchar_t* rest = end + 1;
      minutes = std::wcstod(rest, &end);
      if (*end == L'\'')
        seconds = std::wcstod(end + 1, &end), end += *end == L'"' ? 1 : 0;
    }
    value += minutes / 60.0 + seconds / 3600.0;
    return Value::Real(value * kPi / 180.0);
  }
  case 2: return Value::Real(value * kPi / 200.0);
  case 3: return Value::Real(value);
  default: return Value::Real(value * kPi / 180.0);
  }
}
} // namespace

Value LoadFile(Interpreter& l, const std::wstring& name, std::wstring* found)
{
  const CKrString path = loadPath(l, name);
  QFile file(path.toQString());
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    l.Fail(L"LOAD failed: " + Interpreter::Print(MakeString(name), true));
  if (found)
    *found = path.str();
  const std::wstring text = QString::fromUtf8(file.readAll()).toStdWString();
  return l.EvalAll(l.ReadAll(text));
}

void DefineHostFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"VL-CMDF", fnVlCmdf, 0, -1},   {L"SETFUNHELP", fnSetfunhelp, 1, 4},
      {L"COMMAND", fnCommand, 0, -1},  {L"COMMAND-S", fnCommandS, 0, -1},  {L"GETVAR", fnGetvar, 1, 1},       {L"SETVAR", fnSetvar, 2, 2},
      {L"GETPOINT", fnGetpoint, 0, 2}, {L"GETCORNER", fnGetcorner, 1, 2}, {L"GETREAL", fnGetreal, 0, 1},
      {L"GETINT", fnGetint, 0, 1},     {L"GETSTRING", fnGetstring, 0, 2}, {L"GETKWORD", fnGetkword, 0, 1},
      {L"GETDIST", fnGetdist, 0, 2},   {L"GETANGLE", fnGetangle, 0, 2},   {L"GETORIENT", fnGetorient, 0, 2},   {L"INITGET", fnInitget, 0, 2},
      {L"LOAD", fnLoad, 1, 2},         {L"FINDFILE", fnFindfile, 1, 1},   {L"POLAR", fnPolar, 3, 3},
      {L"DISTANCE", fnDistance, 2, 2}, {L"ANGLE", fnAngle, 2, 2},         {L"INTERS", fnInters, 4, 5},
      {L"RTOS", fnRtos, 1, 3},           {L"DISTOF", fnDistof, 1, 2},
      {L"ANGTOS", fnAngtos, 1, 3},     {L"ANGTOF", fnAngtof, 1, 2},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp

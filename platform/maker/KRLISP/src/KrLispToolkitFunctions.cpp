// The built-ins of files (OPEN, CLOSE, READ-LINE, WRITE-LINE, READ-CHAR,
// WRITE-CHAR), of the environment (GETENV, SETENV), of messages and menus
// (ALERT, MENUCMD, GETFILED) and of snaps and graphics (OSNAP, TEXTBOX,
// GRREAD, GRDRAW, GRVECS, REDRAW, VPORTS), through the document's interface.
#include "krlisp/KrLispFile.h"
#include "krlisp/KrLispInterpreter.h"
#include "krlisp/KrLispZpt.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <QTextCodec>

#include <cstring>
#include <vector>

namespace KrLisp
{
namespace
{
CKrAPI& api(Interpreter& l) { return l.RequireInterface(); }

// A list the interface made, released when the holder goes.
struct OwnedList
{
  OwnedList(CKrAPI& a, zpt_resbufW* l = nullptr) : api(a), list(l) {}
  ~OwnedList() { api.zpt_relrbW(list); }
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  CKrAPI& api;
  zpt_resbufW* list;
};

Value pointValue(const double* p) { return MakePoint(p[0], p[1], p[2]); }

void pointArg(Interpreter& l, const Value& value, double point[3])
{
  point[0] = point[1] = point[2] = 0.0;
  if (!PointOf(value, point))
    l.BadArgument(L"point", value);
}

Value listOf(const std::vector<Value>& items)
{
  Value list;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    list = MakeCons(*it, list);
  return list;
}

// ---------------------------------------------------------------------------
// Files

FileStream* fileArg(Interpreter& l, const Value& value)
{
  if (value.tag() != Tag::File)
    l.BadArgument(L"streamp", value);
  FileStream* file = value.as<FileStream>();
  if (!file->isOpen())
    l.Fail(L"file is closed: " + Interpreter::Print(value, true));
  return file;
}

Value fnOpen(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  const QString mode = QString::fromStdWString(StringArg(l, a[1])).toLower();
  QIODevice::OpenMode open;
  if (mode == QLatin1String("r"))
    open = QIODevice::ReadOnly | QIODevice::Text;
  else if (mode == QLatin1String("w"))
    open = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text | QIODevice::Unbuffered;
  else if (mode == QLatin1String("a"))
    open = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered;
  else
    l.BadArgument(L"open mode \"r\", \"w\" or \"a\"", a[1]);
  auto* file = new FileStream;
  Value result(file);
  file->name = name;
  file->forReading = mode == QLatin1String("r");
  file->file = std::make_unique<QFile>(QString::fromStdWString(name));
  if (!file->file->open(open))
    return Value();
  if (!file->forReading)
  {
    file->stream = std::make_unique<QTextStream>(file->file.get());
    file->stream->setCodec(QTextCodec::codecForName("UTF-8"));
  }
  return result;
}

// CLOSE: a close that fails (the last write or the file system's close) is
// an error; the file is closed all the same.
Value fnClose(Interpreter& l, const Args& a)
{
  FileStream* file = fileArg(l, a[0]);
  bool closed = true;
  if (file->stream)
  {
    file->stream->flush();
    closed = file->stream->status() == QTextStream::Ok;
  }
  file->file->close();
  closed = closed && file->file->error() == QFileDevice::NoError;
  const QString reason = file->file->errorString();
  file->close();
  if (!closed)
    l.Fail(L"cannot close " + file->name + L": " + reason.toStdWString());
  return Value();
}

// The longest line READ-LINE takes, in characters.
constexpr int kMaxLineLength = 64 * 1024 * 1024;
// How many bytes are read and decoded at a time.
constexpr qint64 kReadChunk = 64 * 1024;

// Decodes the next bytes of the file into its pending text; false at the
// end of the file (or when it cannot be read further).
bool readMore(FileStream& file)
{
  const QByteArray bytes = file.file->read(kReadChunk);
  if (bytes.isEmpty())
    return false;
  if (!file.decoder)
    file.decoder.reset(QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"))->makeDecoder());
  file.pending = file.decoder->toUnicode(bytes);
  file.taken = 0;
  return true;
}

// Whether text is pending, read when none is; false at the end of the file.
bool hasPending(FileStream& file)
{
  while (file.taken >= file.pending.size())
  {
    if (!readMore(file))
      return false;
  }
  return true;
}

// The next line, without its end, in line; false at the end of the file. A
// line is taken a piece at a time, at four bytes a character; one longer
// than kMaxLineLength is an error (the file is then within that line).
bool readLine(Interpreter& l, FileStream& file, std::wstring& line)
{
  bool any = false;
  while (hasPending(file))
  {
    any = true;
    const int end = file.pending.indexOf(QLatin1Char('\n'), file.taken);
    const int stop = end < 0 ? file.pending.size() : end;
    if (line.size() + size_t(stop - file.taken) > size_t(kMaxLineLength))
      l.Fail(L"a line longer than " + std::to_wstring(kMaxLineLength) + L" characters in " + file.name);
    line += file.pending.midRef(file.taken, stop - file.taken).toString().toStdWString();
    file.taken = end < 0 ? stop : end + 1;
    if (end >= 0)
      break;
    l.PollBreak();
  }
  return any;
}

Value fnReadLine(Interpreter& l, const Args& a)
{
  if (a.n == 0 || a[0].isNil())
    return Value();
  FileStream* file = fileArg(l, a[0]);
  std::wstring line;
  if (!file->forReading || !readLine(l, *file, line))
    return Value();
  return MakeString(std::move(line));
}

Value fnReadChar(Interpreter& l, const Args& a)
{
  if (a.n == 0 || a[0].isNil())
    return Value();
  FileStream* file = fileArg(l, a[0]);
  if (!file->forReading || !hasPending(*file))
    return Value();
  return Value::Int(file->pending[file->taken++].unicode());
}

Value fnWriteLine(Interpreter& l, const Args& a)
{
  WriteText(l, a, 1, StringArg(l, a[0]) + L'\n');
  return a[0];
}

Value fnWriteChar(Interpreter& l, const Args& a)
{
  const std::int32_t code = IntArg(l, a[0]);
  if (code <= 0 || code > 0xffff)
    l.BadArgument(L"character code", a[0]);
  WriteText(l, a, 1, QString(QChar(char16_t(code))).toStdWString());
  return a[0];
}

// ---------------------------------------------------------------------------
// Environment, messages, menus and file dialogs

Value fnGetenv(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  std::vector<wchar_t> buffer(4096, L'\0');
  if (api(l).zpt_getenvW(name.c_str(), nullptr, nullptr, int(buffer.size()), buffer.data()) != kKrResultNormal)
    return Value();
  return MakeString(buffer.data());
}

Value fnSetenv(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  const std::wstring& value = StringArg(l, a[1]);
  return api(l).zpt_setenvW(name.c_str(), value.c_str()) == kKrResultNormal ? a[1] : Value();
}

Value fnAlert(Interpreter& l, const Args& a)
{
  api(l).zpt_alertW(StringArg(l, a[0]).c_str());
  return Value();
}

// MENUCMD: the text the request answers (a mark asked for with "?", the
// result of an "M=" DIESEL expression), else nil.
Value fnMenucmd(Interpreter& l, const Args& a)
{
  const std::wstring& request = StringArg(l, a[0]);
  if (!l.Host())
  {
    api(l).zpt_menucmdW(request.c_str());
    return Value();
  }
  CKrString reply;
  if (l.Host()->Menucmd(CKrString(request), reply) != kKrResultNormal || reply.isEmpty())
    return Value();
  return MakeString(reply.str());
}

Value fnGetfiled(Interpreter& l, const Args& a)
{
  const std::wstring& title = StringArg(l, a[0]);
  const std::wstring& file = StringArg(l, a[1]);
  const std::wstring& extensions = StringArg(l, a[2]);
  CKrAPI& interface = api(l);
  zpt_resbufW result;
  std::memset(&result, 0, sizeof result);
  if (interface.zpt_getfiledW(title.c_str(), file.c_str(), extensions.c_str(), IntArg(l, a[3]), &result) != kKrResultNormal)
    return Value();
  Value chosen = result.type == 5005 && result.value.rvString ? MakeString(result.value.rvString) : Value();
  if (result.type == 5005)
    interface.zpt_strfreeW(result.value.rvString);
  return chosen;
}

// ---------------------------------------------------------------------------
// Snaps and graphics

Value fnOsnap(Interpreter& l, const Args& a)
{
  double point[3];
  pointArg(l, a[0], point);
  double result[3] = {0.0, 0.0, 0.0};
  if (api(l).zpt_osnapW(point, StringArg(l, a[1]).c_str(), result) != kKrResultNormal)
    return Value();
  return pointValue(result);
}

// One element of an entity list: the value as the group code's kind takes
// it (a number for a real, a list of numbers for a point); other kinds as
// the interface's lists hold values.
zpt_resbufW* entityItem(Interpreter& l, CKrAPI& interface, int code, const Value& value)
{
  const int kind = interface.zpt_norm_dxfcode(code);
  double point[3] = {0.0, 0.0, 0.0};
  zpt_resbufW* item = nullptr;
  if ((kind == 5001 || kind == 5004) && value.isNumber())
  {
    if ((item = interface.zpt_newrbW(code)))
      item->value.rvReal = value.number();
  }
  else if ((kind == 5009 || kind == 5002) && PointOf(value, point))
  {
    if ((item = interface.zpt_newrbW(code)))
      std::memcpy(item->value.rvPoint, point, sizeof point);
  }
  else
  {
    std::vector<Value> values{value};
    if (!ToZpt(interface, values.data(), 1, &item) || !item || item->next)
    {
      interface.zpt_relrbW(item);
      return nullptr;
    }
    item->type = short(code);
  }
  return item;
}

// An entity list: each element a pair of a group code and its value.
zpt_resbufW* entityList(Interpreter& l, CKrAPI& interface, const Value& list)
{
  OwnedList result(interface);
  zpt_resbufW** link = &result.list;
  for (Value rest = list; rest.isCons(); rest = Cdr(rest))
  {
    const Value& pair = Car(rest);
    if (!pair.isCons() || !Car(pair).isInt())
      l.BadArgument(L"entity list", list);
    if (!(*link = entityItem(l, interface, Car(pair).i(), Cdr(pair))))
      l.BadArgument(L"entity list", list);
    link = &(*link)->next;
  }
  zpt_resbufW* taken = result.list;
  result.list = nullptr;
  return taken;
}

Value fnTextbox(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  if (!a[0].isCons())
    l.BadArgument(L"entity list", a[0]);
  OwnedList list(interface, entityList(l, interface, a[0]));
  double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  if (interface.zpt_textboxW(list.list, low, high) != kKrResultNormal)
    return Value();
  return listOf({pointValue(low), pointValue(high)});
}

Value fnGrdraw(Interpreter& l, const Args& a)
{
  double from[3], to[3];
  pointArg(l, a[0], from);
  pointArg(l, a[1], to);
  const int highlight = a.n > 3 && !a[3].isNil() ? IntArg(l, a[3]) : 0;
  api(l).zpt_grdraw(from, to, IntArg(l, a[2]), highlight);
  return Value();
}

Value fnGrvecs(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  // Colours as 16-bit integers, points of two or three numbers as 3-D points.
  OwnedList list(interface);
  zpt_resbufW** link = &list.list;
  for (Value rest = a[0]; rest.isCons(); rest = Cdr(rest), link = &(*link)->next)
  {
    double point[3] = {0.0, 0.0, 0.0};
    const Value& item = Car(rest);
    const bool isColor = item.isInt();
    if (!isColor && !PointOf(item, point))
      l.BadArgument(L"vector list", a[0]);
    if (!(*link = interface.zpt_newrbW(isColor ? 5003 : 5009)))
      l.Fail(L"out of memory in GRVECS");
    if (isColor)
      (*link)->value.rvShort = short(item.i());
    else
      std::memcpy((*link)->value.rvPoint, point, sizeof point);
  }
  zpt_matrix matrix;
  bool hasMatrix = false;
  if (a.n > 1 && a[1].isCons())
  {
    int row = 0;
    for (Value rows = a[1]; rows.isCons() && row < 4; rows = Cdr(rows), ++row)
    {
      int column = 0;
      for (Value cells = Car(rows); cells.isCons() && column < 4; cells = Cdr(cells), ++column)
        matrix[row][column] = NumberArg(l, Car(cells));
      if (column != 4)
        l.BadArgument(L"4x4 matrix", a[1]);
    }
    if (row != 4)
      l.BadArgument(L"4x4 matrix", a[1]);
    hasMatrix = true;
  }
  if (interface.zpt_grvecsW(list.list, hasMatrix ? matrix : nullptr) != kKrResultNormal)
    l.BadArgument(L"vector list", a[0]);
  return Value();
}

Value fnRedraw(Interpreter& l, const Args& a)
{
  const int mode = a.n > 1 && !a[1].isNil() ? IntArg(l, a[1]) : 0;
  api(l).zpt_redraw(nullptr, mode);
  return Value();
}

Value fnVports(Interpreter& l, const Args&)
{
  CKrAPI& interface = api(l);
  OwnedList list(interface);
  if (interface.zpt_vportsW(&list.list) != kKrResultNormal)
    return Value();
  std::vector<Value> entries;
  for (const zpt_resbufW* item = list.list; item && item->next && item->next->next; item = item->next->next->next)
  {
    const double* low = item->next->value.rvPoint;
    const double* high = item->next->next->value.rvPoint;
    entries.push_back(listOf({Value::Int(item->value.rvShort), MakePoint(low[0], low[1], 0.0, false),
                              MakePoint(high[0], high[1], 0.0, false)}));
  }
  return listOf(entries);
}

// GRREAD: (type value) of the next input; the value a point, a code or a text.
Value fnGrread(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const int track = a.n > 0 && !a[0].isNil() ? 1 : 0;
  int flag = a.n > 1 && !a[1].isNil() ? IntArg(l, a[1]) : 0;
  zpt_resbufW result;
  std::memset(&result, 0, sizeof result);
  int type = 0;
  if (interface.zpt_grreadW(track, &type, &result, &flag) != kKrResultNormal)
    return Value();
  Value value;
  if (result.type == 5009 || result.type == 5002)
    value = pointValue(result.value.rvPoint);
  else if (result.type == 5003)
    value = Value::Int(result.value.rvShort);
  else if (result.type == 5005 && result.value.rvString)
  {
    value = MakeString(result.value.rvString);
    interface.zpt_strfreeW(result.value.rvString);
  }
  return listOf({Value::Int(type), value});
}
} // namespace

void WriteText(Interpreter& l, const Args& a, int fileIndex, const std::wstring& text)
{
  if (a.n <= fileIndex || a[fileIndex].isNil())
  {
    l.Write(text);
    return;
  }
  FileStream* file = fileArg(l, a[fileIndex]);
  if (file->forReading)
    l.Fail(L"file is open for reading: " + file->name);
  *file->stream << QString::fromStdWString(text);
  file->stream->flush();
  if (file->stream->status() == QTextStream::Ok)
    return;
  // The text that failed is dropped; a later write is tried again.
  file->stream->resetStatus();
  l.Fail(L"cannot write to " + file->name + L": " + file->file->errorString().toStdWString());
}

void DefineToolkitFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"OPEN", fnOpen, 2, 2},           {L"CLOSE", fnClose, 1, 1},         {L"READ-LINE", fnReadLine, 0, 1},
      {L"READ-CHAR", fnReadChar, 0, 1},  {L"WRITE-LINE", fnWriteLine, 1, 2}, {L"WRITE-CHAR", fnWriteChar, 1, 2},
      {L"GETENV", fnGetenv, 1, 1},       {L"SETENV", fnSetenv, 2, 2},       {L"ALERT", fnAlert, 1, 1},
      {L"MENUCMD", fnMenucmd, 1, 1},     {L"GETFILED", fnGetfiled, 4, 4},   {L"OSNAP", fnOsnap, 2, 2},
      {L"TEXTBOX", fnTextbox, 1, 1},     {L"GRDRAW", fnGrdraw, 3, 4},       {L"GRVECS", fnGrvecs, 1, 2},
      {L"REDRAW", fnRedraw, 0, 2},       {L"VPORTS", fnVports, 0, 0},       {L"GRREAD", fnGrread, 0, 3},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp

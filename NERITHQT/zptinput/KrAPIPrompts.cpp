// Messages, keywords, prompts, raw input, menu commands, file search and the
// file dialog of the C-level interface. Every prompt goes to the document's
// user-input object; this file decides the prompt text and turns the
// user-input results into the interface's result codes.
#include "zptcore/KrAPIImpl.h"

#include <userinput/KrUserIOImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrBreakCheck.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrString.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>

#include <kit/OdString.h>
#include <kit/OdWcMatch.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const double kTwoPi = 6.283185307179586;

CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrAPIImpl", source)); }

void copyOut(const CKrString& text, wchar_t* buffer, int size)
{
  if (!buffer || size <= 0)
    return;
  const int count = std::min(text.getLength(), size - 1);
  std::wmemcpy(buffer, text.c_str(), size_t(count));
  buffer[count] = L'\0';
}

void copyOut(const std::string& text, char* buffer, int size)
{
  if (!buffer || size <= 0)
    return;
  const int count = std::min(int(text.size()), size - 1);
  std::memcpy(buffer, text.data(), size_t(count));
  buffer[count] = '\0';
}

// The prompts take and give their points in the current user coordinate
// system; the user-input object works in world coordinates.
int fromUser(CKrUserIO* io, const double* point, OdGePoint3d& world)
{
  const CKrUnitsFormatter* units = io->GetUnitsFormatter();
  const OdGePoint3d user(point[0], point[1], point[2]);
  if (!units)
    return kKrResultError;
  return units->PointFromUCS(user, world);
}

void toUser(CKrUserIO* io, const OdGePoint3d& point, double* out)
{
  const CKrUnitsFormatter* units = io->GetUnitsFormatter();
  const OdGePoint3d user = units ? units->WorldToUser(point) : point;
  out[0] = user.x;
  out[1] = user.y;
  out[2] = user.z;
}

CKrString escaped(const CKrString& text)
{
  CKrString copy(text);
  copy.EncodeHTML();
  return copy;
}

// A keyword answer with nothing typed is no answer.
int keywordOrNone(int result, CKrUserIO* io)
{
  if (result == kKrResultKeyword && io->GetUserInput().isEmpty())
    return kKrResultNone;
  return result;
}

CKrSystemServices* services() { return GetKrSystemServices(); }

// Output of the interface: escaped, since the command line shows rich text.
void writeEscaped(const CKrString& text)
{
  if (CKrSystemServices* hub = services())
    hub->Write(escaped(text), nullptr);
}
} // namespace

// ---------------------------------------------------------------------------
// Prompt texts

void CKrAPIImpl::SplitPrompt(const CKrString& text, CKrString& head, CKrString& tail) const
{
  CKrString copy(text);
  copy.trimRight(L'\n');
  copy.trimLeft(L'\n');
  const int last = copy.reverseFind(L'\n');
  if (last < 0)
  {
    head.empty();
    tail = copy;
    return;
  }
  head = copy.left(last);
  tail = copy.mid(last + 1);
}

void CKrAPIImpl::PreprocessPrompt(CKrString& text) const { text.EncodeHTML(); }

// The user-input object escapes the prompt it decorates: only the head is
// escaped here, so that the tail is not escaped twice.
void CKrAPIImpl::PreprocessPromptAndDecorate(CKrString& text, bool lisp) const
{
  if (text.isEmpty())
    text = L"\n";
  CKrString head;
  CKrString tail;
  SplitPrompt(text, head, tail);
  head.EncodeHTML();
  if (tail.isEmpty())
  {
    text = head;
    return;
  }
  CKrUserIO* io = const_cast<CKrAPIImpl*>(this)->GetUserIO();
  if (!io)
  {
    text = head + escaped(tail);
    return;
  }
  if (lisp)
  {
    // LISP prompts show the options only when INITGETFLAG asks for them.
    CKrSystemServices* hub = services();
    CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
    if (!host || (host->getINITGETFLAG() & 2) == 0)
    {
      text = head + L"\n<b>" + escaped(tail) + L"&raquo;</b> ";
      return;
    }
  }
  text = head + io->GetPrompt(tail);
}

CKrUserIO* CKrAPIImpl::promptUserIO()
{
  ResetZPCERRNO();
  CKrUserIO* io = GetUserIO();
  return GetKrDatabase() && io ? io : nullptr;
}

CKrString CKrAPIImpl::promptText(CKrString text, bool lisp) const
{
  PreprocessPromptAndDecorate(text, lisp);
  return text;
}

// ---------------------------------------------------------------------------
// Messages

int CKrAPIImpl::zpt_alertA(const char* text) { return zpt_alertW(Conv(text).c_str()); }

int CKrAPIImpl::zpt_alertW(const wchar_t* text)
{
  ResetZPCERRNO();
  QApplication::beep();
  CKrSystemServices* hub = services();
  if (!hub)
    return kKrResultNormal;
  // A running script does not wait for a person: the alert goes to the command line.
  CKrDocument* document = GetKrDocument();
  if (document && document->IsScriptActive() && !CKrMessageBox::isTestMode())
    hub->WriteLine(CKrString(text ? text : L""), document);
  else
    hub->MessageBox(CKrString(text ? text : L""), tr("WARNING"), 0x2010);
  return kKrResultNormal;
}

void CKrAPIImpl::zpt_failA(const char* text)
{
  if (text)
    zpt_failW(Conv(text).c_str());
  else
    zpt_failW(nullptr);
}

void CKrAPIImpl::zpt_failW(const wchar_t* text)
{
  QApplication::beep();
  const CKrString error = tr("ERROR");
  if (text)
    zpt_printfW(L"***** %ls: %ls *****\n", error.c_str(), text);
  else
    zpt_printfW(L"***** %ls *****\n", error.c_str());
}

int CKrAPIImpl::zpt_wcmatchA(const char* string, const char* pattern)
{
  return zpt_wcmatchW(Conv(string).c_str(), Conv(pattern).c_str());
}

// A long match (text times pattern steps) breaks off as LISP's wcmatch does
// (Esc, the program ending); a match broken off is no match.
int CKrAPIImpl::zpt_wcmatchW(const wchar_t* string, const wchar_t* pattern)
{
  ResetZPCERRNO();
  try {
    return odutWcMatch(OdString(string ? string : L""), OdString(pattern ? pattern : L""), false, KrPollBreak, nullptr)
               ? kKrResultNormal
               : kKrResultError;
  } catch (const CKrBreakOff&) {
    return kKrResultError;
  }
}

int CKrAPIImpl::zpt_promptA(const char* text) { return zpt_promptW(Conv(text).c_str()); }

// A prompt is plain text: "<" and "&" stand as written on the command line.
int CKrAPIImpl::zpt_promptW(const wchar_t* text)
{
  ResetZPCERRNO();
  writeEscaped(CKrString(text ? text : L""));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_printfA(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const int result = zpt_printfA(format, args);
  va_end(args);
  return result;
}

int CKrAPIImpl::zpt_printfW(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  const int result = zpt_printfW(format, args);
  va_end(args);
  return result;
}

int CKrAPIImpl::zpt_printfA(const char* format, va_list args)
{
  ResetZPCERRNO();
  if (!format)
    return kKrResultNormal;
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0)
    return kKrResultError;
  std::string text(size_t(length) + 1, '\0');
  std::vsnprintf(&text[0], text.size(), format, args);
  text.resize(size_t(length));
  writeEscaped(Conv(text.c_str()));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_printfW(const wchar_t* format, va_list args)
{
  ResetZPCERRNO();
  if (!format)
    return kKrResultNormal;
  CKrString line;
  line.vformat(format, args);
  writeEscaped(line);
  return kKrResultNormal;
}

// ---------------------------------------------------------------------------
// Keywords and prompts

int CKrAPIImpl::zpt_initgetA(int flags, const char* keywords) { return zpt_initgetW(flags, Conv(keywords).c_str()); }

int CKrAPIImpl::zpt_initgetW(int flags, const wchar_t* keywords)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  CKrString list(keywords ? keywords : L"");
  list.replace(L',', L' ');
  CKrString local = list;
  CKrString global = list;
  const int split = list.find(L" _");
  if (split >= 0)
  {
    local = list.left(split);
    global = list.mid(split + 1);
  }
  io->Initget(flags, global.SplitW(L' ', true), local.SplitW(L' ', true));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getpointA(const zpt_point base, const char* prompt, zpt_point result)
{
  return zpt_getpointW(base, Conv(prompt).c_str(), result);
}

int CKrAPIImpl::zpt_getpointW(const zpt_point base, const wchar_t* prompt, zpt_point result)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  OdGePoint3d basePoint;
  // A base that does not convert leaves the prompt without one.
  const bool hasBase = base != nullptr && fromUser(io, base, basePoint) == kKrResultNormal;
  const CKrString text = promptText(prompt ? prompt : L"", false);
  OdGePoint3d picked;
  int code = io->GetPoint(text, nullptr, hasBase ? &basePoint : nullptr, &picked, nullptr, CKrString(), false, nullptr,
                          nullptr);
  code = keywordOrNone(code, io);
  if (code != kKrResultNone && result)
    toUser(io, picked, result);
  return code;
}

int CKrAPIImpl::zpt_getcornerA(const zpt_point base, const char* prompt, zpt_point result)
{
  return zpt_getcornerW(base, Conv(prompt).c_str(), result);
}

int CKrAPIImpl::zpt_getcornerW(const zpt_point base, const wchar_t* prompt, zpt_point result)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  // The corner needs its first corner.
  if (!base)
    return kKrResultError;
  OdGePoint3d corner;
  const int converted = fromUser(io, base, corner);
  if (converted != kKrResultNormal)
    return converted;
  const CKrString text = promptText(prompt ? prompt : L"", false);
  OdGePoint3d picked;
  const int code = io->GetCorner(text, nullptr, corner, &picked, nullptr, CKrString(), nullptr, nullptr);
  if (result)
    toUser(io, picked, result);
  return code;
}

int CKrAPIImpl::zpt_getdistA(const zpt_point base, const char* prompt, double* result)
{
  return zpt_getdistW(base, Conv(prompt).c_str(), result);
}

int CKrAPIImpl::zpt_getdistW(const zpt_point base, const wchar_t* prompt, double* result)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  OdGePoint3d basePoint;
  if (base)
  {
    const int converted = fromUser(io, base, basePoint);
    if (converted != kKrResultNormal)
      return converted;
  }
  const CKrString text = promptText(prompt ? prompt : L"", false);
  double distance = 0.0;
  const int code = keywordOrNone(io->GetDist(text, nullptr, base ? &basePoint : nullptr, &distance, nullptr, nullptr,
                                             CKrString(), true, nullptr, nullptr),
                                 io);
  if (result)
    *result = distance;
  return code;
}

int CKrAPIImpl::angleFromUser(bool orient, const zpt_point base, const wchar_t* prompt, double* result)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  OdGePoint3d basePoint;
  if (base)
  {
    const int converted = fromUser(io, base, basePoint);
    if (converted != kKrResultNormal)
      return converted;
  }
  const CKrString text = promptText(prompt ? prompt : L"", false);
  double angle = 0.0;
  const OdGePoint3d* from = base ? &basePoint : nullptr;
  int code = orient ? io->GetOrient(text, nullptr, from, &angle, nullptr, nullptr, CKrString(), false, nullptr, nullptr)
                    : io->GetAngle(text, nullptr, from, &angle, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
  code = keywordOrNone(code, io);
  if (angle < 0.0)
    angle += kTwoPi;
  if (result)
    *result = angle;
  return code;
}

int CKrAPIImpl::zpt_getangleA(const zpt_point base, const char* prompt, double* result)
{
  return zpt_getangleW(base, Conv(prompt).c_str(), result);
}

int CKrAPIImpl::zpt_getangleW(const zpt_point base, const wchar_t* prompt, double* result)
{
  return angleFromUser(false, base, prompt, result);
}

int CKrAPIImpl::zpt_getorientA(const zpt_point base, const char* prompt, double* result)
{
  return zpt_getorientW(base, Conv(prompt).c_str(), result);
}

int CKrAPIImpl::zpt_getorientW(const zpt_point base, const wchar_t* prompt, double* result)
{
  return angleFromUser(true, base, prompt, result);
}

int CKrAPIImpl::zpt_getintA(const char* prompt, int* result) { return zpt_getintW(Conv(prompt).c_str(), result); }

int CKrAPIImpl::zpt_getintW(const wchar_t* prompt, int* result)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  const CKrString text = promptText(prompt ? prompt : L"", false);
  int local = 0;
  return keywordOrNone(io->GetInt(text, nullptr, result ? result : &local, nullptr, nullptr, CKrString(), nullptr), io);
}

int CKrAPIImpl::zpt_getrealA(const char* prompt, double* result) { return zpt_getrealW(Conv(prompt).c_str(), result); }

int CKrAPIImpl::zpt_getrealW(const wchar_t* prompt, double* result)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  const CKrString text = promptText(prompt ? prompt : L"", false);
  double value = 0.0;
  const int code = keywordOrNone(io->GetDouble(text, nullptr, &value, nullptr, nullptr, CKrString(), nullptr), io);
  if (code == kKrResultNone)
    return code;
  if (result)
    *result = value;
  return code;
}

int CKrAPIImpl::zpt_getkwordA(const char* prompt, char* buffer, int size)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  const CKrString text = promptText(CKrString::from_ansi_str(prompt ? prompt : ""), true);
  CKrString answer;
  int code = io->GetKeyword(text, CKrString(), &answer, nullptr, nullptr);
  if (code == kKrResultKeyword)
    code = answer.isEmpty() ? kKrResultNone : kKrResultNormal;
  copyOut(answer.ansi_str(), buffer, size);
  return code;
}

int CKrAPIImpl::zpt_getkwordW(const wchar_t* prompt, wchar_t* buffer, int size)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  const CKrString text = promptText(prompt ? prompt : L"", true);
  CKrString answer;
  int code = io->GetKeyword(text, CKrString(), &answer, nullptr, nullptr);
  if (code == kKrResultNormal || code == kKrResultKeyword)
    code = answer.isEmpty() ? kKrResultNone : kKrResultNormal;
  copyOut(answer, buffer, size);
  return code;
}

int CKrAPIImpl::stringFromUser(int allowSpaces, const CKrString& prompt, CKrString& answer, bool& asked)
{
  CKrUserIO* io = promptUserIO();
  asked = io != nullptr;
  if (!asked)
    return kKrResultError;
  int code = io->GetString(allowSpaces != 0, promptText(prompt, false), CKrString(), &answer, nullptr, nullptr);
  if (code == kKrResultKeyword && answer.isEmpty())
    code = kKrResultNormal;
  return code;
}

int CKrAPIImpl::zpt_getstringA(int allowSpaces, const char* prompt, char* buffer, int size)
{
  CKrString answer;
  bool asked = false;
  const int code = stringFromUser(allowSpaces, CKrString::from_ansi_str(prompt ? prompt : ""), answer, asked);
  if (asked)
    copyOut(answer.ansi_str(), buffer, size);
  return code;
}

int CKrAPIImpl::zpt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* buffer, int size)
{
  CKrString answer;
  bool asked = false;
  const int code = stringFromUser(allowSpaces, CKrString(prompt ? prompt : L""), answer, asked);
  if (asked)
    copyOut(answer, buffer, size);
  return code;
}

int CKrAPIImpl::zpt_getinputA(char* buffer, int size)
{
  ResetZPCERRNO();
  CKrUserIO* io = GetUserIO();
  copyOut(io ? io->GetUserInput().ansi_str() : std::string(), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getinputW(wchar_t* buffer, int size)
{
  CKrUserIO* io = promptUserIO();
  if (!io)
    return kKrResultError;
  CKrString text;
  const int code = io->GetUserInput(&text);
  if (text.isEmpty())
    return kKrResultError;
  copyOut(text, buffer, size);
  return code;
}

// ---------------------------------------------------------------------------
// General input and the event read

zpt_resbufW* CKrAPIImpl::zpt_inputW(const wchar_t* prompt, int flags)
{
  ResetZPCERRNO();
  auto* io = dynamic_cast<CKrUserIOImpl*>(GetUserIO());
  if (!GetKrDatabase() || !io)
    return nullptr;
  return io->GetInputZPT(CKrString(prompt ? prompt : L""), flags);
}

zpt_resbufA* CKrAPIImpl::zpt_inputA(const char* prompt, int flags)
{
  zpt_resbufW* wide = zpt_inputW(Conv(prompt).c_str(), flags);
  zpt_resbufA* narrow = nullptr;
  if (wide)
    ConvertToA(wide, &narrow);
  zpt_relrbW(wide);
  return narrow;
}

int CKrAPIImpl::zpt_grreadW(int track, int* type, zpt_resbufW* result, int* flag)
{
  ResetZPCERRNO();
  auto* io = dynamic_cast<CKrUserIOImpl*>(GetUserIO());
  if (!GetKrDatabase() || !io)
    return kKrResultError;
  return io->GetGrReadZPT(track, type, result, flag && *flag != 0);
}

int CKrAPIImpl::zpt_grreadA(int track, int* type, zpt_resbufA* result, int* flag)
{
  zpt_resbufW* wide = zpt_newrbW(5000);
  if (!wide)
    return kKrResultNoMemory;
  const int code = zpt_grreadW(track, type, result ? wide : nullptr, flag);
  if (result)
    ConvertToA(wide, result);
  zpt_relrbW(wide);
  return code;
}

// ---------------------------------------------------------------------------
// Break, menu commands, file search and the file dialog

int CKrAPIImpl::zpt_setosnapinactive()
{
  ResetZPCERRNO();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_usrbrk()
{
  ResetZPCERRNO();
  CKrSystemServices* hub = services();
  return hub && hub->userBreak() ? 1 : 0;
}

int CKrAPIImpl::zpt_menucmdA(const char* command)
{
  if (!command)
    return zpt_menucmdW(nullptr);
  return zpt_menucmdW(CKrString::from_ansi_str(command).c_str());
}

int CKrAPIImpl::zpt_menucmdW(const wchar_t* command)
{
  ResetZPCERRNO();
  if (!command || !*command)
    return kKrResultError;
  CKrSystemServices* hub = services();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  if (!ui)
    return kKrResultError;
  CKrString reply;
  return ui->Menucmd(CKrString(command), reply) == kKrResultNormal ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_findfileA(const char* name, char* buffer)
{
  ResetZPCERRNO();
  CKrSystemServices* hub = services();
  const CKrString found = hub ? hub->FindFile(CKrString::from_ansi_str(name ? name : ""), false, nullptr, 0) : CKrString();
  if (found.isEmpty())
  {
    setERRNO(57);
    return kKrResultError;
  }
  // The buffer holds 260 characters: a longer path is refused, never cut.
  const std::string path = found.ansi_str();
  if (!buffer || path.size() > 259)
    return kKrResultError;
  copyOut(path, buffer, 260);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_findfileW(const wchar_t* name, wchar_t* buffer)
{
  ResetZPCERRNO();
  CKrSystemServices* hub = services();
  const CKrString found = hub ? hub->FindFile(CKrString(name ? name : L""), false, GetKrDatabase(), 0) : CKrString();
  if (found.isEmpty())
  {
    setERRNO(57);
    return kKrResultError;
  }
  if (!buffer || found.getLength() > 259)
    return kKrResultError;
  copyOut(found, buffer, 260);
  return kKrResultNormal;
}

CKrString CKrAPIImpl::ParseFilter(const CKrString& extensions)
{
  if (extensions.isEmpty())
    return L"*.*&*.*&&";
  CKrString filter;
  CKrString rest = extensions;
  while (!rest.isEmpty())
  {
    int end = rest.find(L'\n');
    if (end < 0)
      end = rest.find(L';');
    if (end < 0)
      end = rest.find(L',');
    const CKrString part = end < 0 ? rest : rest.left(end);
    rest = end < 0 ? CKrString() : rest.mid(end + 1);
    filter = filter + L"*." + part + L"&*." + part + L"&";
  }
  return filter + L"&";
}

int CKrAPIImpl::zpt_getfiledA(const char* title, const char* defaultFile, const char* extensions, int flags,
                              zpt_resbufA* result)
{
  zpt_resbufW wide;
  std::memset(&wide, 0, sizeof wide);
  const int code = zpt_getfiledW(Conv(title).c_str(), Conv(defaultFile).c_str(), Conv(extensions).c_str(), flags,
                                 result ? &wide : nullptr);
  if (code == kKrResultNormal && result)
  {
    ConvertToA(&wide, result);
    zpt_strfreeW(wide.value.rvString);
  }
  return code;
}

int CKrAPIImpl::zpt_getfiledW(const wchar_t* title, const wchar_t* defaultFile, const wchar_t* extensions, int flags,
                              zpt_resbufW* result)
{
  ResetZPCERRNO();
  CKrSystemServices* hub = services();
  if (!hub)
    return kKrResultError;
  const CKrString extensionList(extensions ? extensions : L"");
  const CKrString filter = ParseFilter(extensionList);
  CKrString defaultPath(defaultFile ? defaultFile : L"");
  if (defaultPath.isEmpty())
    hub->GetInitialDirPath(CKrSystemServices::kInitialDirLisp, defaultPath, nullptr);
  CKrString messageName;
  CKrString defaultExtension;
  if (defaultFile)
  {
    const QFileInfo info(defaultPath.toQString());
    messageName = CKrString(info.completeBaseName().left(1039));
    defaultExtension = CKrString(info.suffix());
    defaultPath.trimRight(L'/');
  }
  CKrUserIO::_FileNameType type = CKrUserIO::kFileNameCreate;
  if ((flags & 1) == 0)
    type = (flags & 16) ? CKrUserIO::kFileNameOpen : CKrUserIO::kFileNameOpenExisting;
  CKrString chosen;
  const int code = hub->FileDialog(nullptr, &chosen, 0, type, CKrString(title ? title : L""), defaultExtension, filter,
                                   defaultPath, nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
  if (code != kKrResultNormal)
    return code;
  hub->SetInitialDirPath(CKrSystemServices::kInitialDirLisp, chosen);
  if (!result)
  {
    setERRNO(52);
    return kKrResultError;
  }
  const QFileInfo chosenInfo(chosen.toQString());
  const CKrString suffix(chosenInfo.completeSuffix());
  if (!suffix.equalNoCase(defaultExtension) && (flags & 4) == 0 && !extensionList.isEmpty())
  {
    if (!suffix.isEmpty())
    {
      CKrString upperSuffix(suffix);
      CKrString upperList(extensionList);
      upperSuffix.makeUpper();
      upperList.makeUpper();
      if (zpt_wcmatchW(upperSuffix.c_str(), upperList.c_str()) != kKrResultNormal)
      {
        const CKrString text(tr("%1 : Invalid file type.").toQString().arg(messageName.toQString()));
        hub->MessageBox(text, tr("WARNING"), 0x2000);
        return kKrResultError;
      }
    }
    else
    {
      chosen = chosen + L"." + defaultExtension;
    }
  }
  CKrString stored = chosen;
  if (flags & 8)
  {
    const CKrString found = hub->FindFile(CKrString(QFileInfo(chosen.toQString()).absoluteFilePath()), false, nullptr, 0);
    if (!found.isEmpty())
      stored = found;
    stored = stored.left(515);
  }
  wchar_t* copy = string_duplicateW(stored.c_str());
  if (!copy)
    return kKrResultNoMemory;
  result->type = 5005;
  result->value.rvString = copy;
  return kKrResultNormal;
}

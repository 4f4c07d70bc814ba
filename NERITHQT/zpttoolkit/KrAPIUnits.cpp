// Unit conversion through the units file, and numbers, distances and
// angles as text in the drawing's units.
#include "zptcore/KrAPIImpl.h"

#include "commandline/KrCommandParser.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>

#include <kit/OdRegularFile.h>

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const wchar_t* const kUnitsFile = L"zpcad.unt";
// A read takes at most this many characters; a longer line is read in parts.
const int kReadLength = 80;
// The largest units file read (a chain of a million units takes about 20 MB).
const long kMaxUnitsBytes = 32L * 1024 * 1024;
const wchar_t* const kNumberCharacters = L" +-.0123456789";

CKrString tr(const char* source) { return CKrString(QCoreApplication::translate("CKrAPIImpl", source)); }

CKrString tooLarge(const CKrString& path)
{
  return tr("The units file %1 is larger than 32 MB.").toQString().arg(path.toQString());
}

struct FileCloser
{
  void operator()(FILE* file) const { std::fclose(file); }
};
using FileHolder = std::unique_ptr<FILE, FileCloser>;

// The file opened for reading when it is a regular file of at most
// kMaxUnitsBytes; else none, with the reason in refusal where there is one
// to tell. The open does not wait for a FIFO's writer, and the kind is taken
// from what was opened.
FileHolder openUnitsFile(const CKrString& path, CKrString& refusal)
{
  const int fd = odOpenRegularFile(path.toQString().toLocal8Bit().constData(), O_RDONLY, false);
  if (fd < 0)
  {
    if (odIsNotRegularFileError(errno))
      refusal = tr("The units file %1 is not a regular file.").toQString().arg(path.toQString());
    return FileHolder();
  }
  struct stat status;
  if (::fstat(fd, &status) != 0)
    refusal = tr("The units file %1 is not a regular file.").toQString().arg(path.toQString());
  else if (status.st_size > kMaxUnitsBytes)
    refusal = tooLarge(path);
  FILE* file = refusal.isEmpty() ? ::fdopen(fd, "r") : nullptr;
  if (!file)
    ::close(fd);
  return FileHolder(file);
}

// One line of the units file as the loader sees it: comment and blank lines
// give false; otherwise trailing blanks go and commas after the first
// character become spaces.
bool cleanLine(const char* raw, CKrString& line)
{
  if (raw[0] == ';')
    return false;
  line = CKrString(QString::fromLocal8Bit(raw));
  while (!line.isEmpty() && (line.right(1) == L" " || line.right(1) == L"\n" || line.right(1) == L"\r"))
    line = line.left(line.getLength() - 1);
  if (line.isEmpty())
    return false;
  CKrString tail = line.mid(1);
  tail.replace(L',', L' ');
  line = line.left(1) + tail;
  return true;
}

// The leading span of number characters.
CKrString numberSpan(const CKrString& text)
{
  const size_t length = std::wcsspn(text.c_str(), kNumberCharacters);
  return text.left(int(length));
}

// The text with its end into the buffer of size characters: the normal
// result, or an error (and an empty buffer) when it does not fit, so that
// no cut number passes for the whole.
int copyOut(const CKrString& text, wchar_t* buffer, int size)
{
  if (!buffer || size <= 0)
    return kKrResultError;
  if (text.getLength() >= size)
  {
    buffer[0] = L'\0';
    return kKrResultError;
  }
  std::wmemcpy(buffer, text.c_str(), size_t(text.getLength()) + 1);
  return kKrResultNormal;
}

int copyOut(const CKrString& text, char* buffer, int size)
{
  if (!buffer || size <= 0)
    return kKrResultError;
  const std::string bytes = text.toQString().toLocal8Bit().toStdString();
  if (int(bytes.size()) >= size)
  {
    buffer[0] = '\0';
    return kKrResultError;
  }
  std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
  return kKrResultNormal;
}
} // namespace

// --- Loading ------------------------------------------------------------------

int CKrAPIImpl::unitsAlert(const CKrString& text)
{
  zpt_alertW(text.c_str());
  return kKrResultError;
}

int CKrAPIImpl::closeUnitRecord(std::unique_ptr<CKrUnitRecord>& record, int lineNumber)
{
  if (!record)
    return kKrResultNormal;
  std::unique_ptr<CKrUnitRecord> closing(std::move(record));
  if (closing->base.isEmpty() || closing->factor == 0.0)
    return unitsAlert(tr("Invalid relation in line %1.").toQString().arg(lineNumber));
  m_units.Records().push_back(*closing);
  return kKrResultNormal;
}

int CKrAPIImpl::readUnitValue(const CKrString& line, double& value, CKrString* rest)
{
  const CKrString body = CKrString(L" ") + line.mid(1);
  const CKrString span = numberSpan(body);
  if (rest)
  {
    CKrString after = body.mid(span.getLength());
    after.trimLeft();
    *rest = CKrUnitList::Padded(after);
  }
  if (span.getLength() < 2)
    return kKrResultNormal;
  CKrString number(span);
  number.trim();
  CKrDatabase* database = GetKrDatabase();
  const CKrUnitsFormatter fallback;
  const CKrUnitsFormatter* units = database && database->GetUnitsFormatter() ? database->GetUnitsFormatter() : &fallback;
  return units->ParseLinear(number, value) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::readUnitLine(const CKrString& line, const CKrString& fileName, int lineNumber,
                             std::unique_ptr<CKrUnitRecord>& record)
{
  const wchar_t first = line.getAt(0);
  if (first == L'$' || first == L'%')
  {
    const int closed = closeUnitRecord(record, lineNumber);
    if (closed != kKrResultNormal)
      return closed;
    std::unique_ptr<CKrUnitRecord> made(new CKrUnitRecord);
    made->names = CKrString(L" ") + line.mid(1) + L" ";
    made->names.makeUpper();
    made->kind = first == L'$' ? 'F' : 'V';
    if (first == L'$')
      record = std::move(made);
    else
      m_units.Records().push_back(*made);
    return kKrResultNormal;
  }
  if (first != L'=' && first != L'>')
    return kKrResultNormal;
  if (!record)
    return unitsAlert(tr("Error in file %1 (line: %2).").toQString().arg(fileName.toQString()).arg(lineNumber));
  double value = first == L'=' ? 1.0 : 0.0;
  const int read = readUnitValue(line, value, first == L'=' ? &record->base : nullptr);
  if (read != kKrResultNormal)
  {
    record.reset();
    return read;
  }
  (first == L'=' ? record->factor : record->offset) = value;
  return kKrResultNormal;
}

int CKrAPIImpl::LoadUnits(const CKrString& name)
{
  CKrSystemServices* hub = GetKrSystemServices();
  const CKrString path = hub ? hub->FindFile(name, false, nullptr, 0) : CKrString();
  if (path.isEmpty())
    return kKrResultError;
  CKrString refusal;
  const FileHolder file = openUnitsFile(path, refusal);
  if (!file)
    return refusal.isEmpty() ? kKrResultError : unitsAlert(refusal);
  std::unique_ptr<CKrUnitRecord> record;
  char raw[kReadLength + 1];
  int lineNumber = 0;
  long bytes = 0;
  while (std::fgets(raw, sizeof raw, file.get()))
  {
    // A file that grows past the bound while it is read ends there, with the message.
    bytes += long(std::strlen(raw));
    if (bytes > kMaxUnitsBytes)
      return unitsAlert(tooLarge(path));
    ++lineNumber;
    // A termination signal ends a long read (the evaluation that asked ends next).
    if (lineNumber % 4096 == 0 && CKrCommandParser::IsProgramEnding())
    {
      FreeUnits();
      return kKrResultError;
    }
    CKrString line;
    if (!cleanLine(raw, line))
      continue;
    const int result = readUnitLine(line, name, lineNumber, record);
    if (result != kKrResultNormal)
      return result;
  }
  return closeUnitRecord(record, lineNumber);
}

void CKrAPIImpl::FreeUnits() { m_units.Clear(); }

// --- Conversion ---------------------------------------------------------------

int CKrAPIImpl::zpt_cvunitA(double value, const char* fromUnit, const char* toUnit, double* result)
{
  return zpt_cvunitW(value, Conv(fromUnit).c_str(), Conv(toUnit).c_str(), result);
}

int CKrAPIImpl::zpt_cvunitW(double value, const wchar_t* fromUnit, const wchar_t* toUnit, double* result)
{
  ResetZPCERRNO();
  double scratch = 0.0;
  double* out = result ? result : &scratch;
  *out = 0.0;
  if (m_units.IsEmpty())
  {
    const int loaded = LoadUnits(CKrString(kUnitsFile));
    if (loaded != kKrResultNormal)
      return loaded;
  }
  const CKrString from = CKrUnitList::Padded(CKrString(fromUnit ? fromUnit : L""));
  const CKrString to = CKrUnitList::Padded(CKrString(toUnit ? toUnit : L""));
  return m_units.Convert(value, from, to, out, [] { return CKrCommandParser::IsProgramEnding(); });
}

// --- Text in the drawing's units ----------------------------------------------

const CKrUnitsFormatter* CKrAPIImpl::drawingUnits()
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return nullptr;
  CKrUserIO* io = GetUserIO();
  const CKrUnitsFormatter* units = io ? io->GetUnitsFormatter() : nullptr;
  return units ? units : GetKrDatabase()->GetUnitsFormatter();
}

int CKrAPIImpl::zpt_angtosW(double angle, int mode, int precision, wchar_t* buffer, int size)
{
  const CKrUnitsFormatter* units = drawingUnits();
  if (!units)
    return kKrResultError;
  return copyOut(units->FormatAngle(angle, mode, precision), buffer, size);
}

int CKrAPIImpl::zpt_angtosA(double angle, int mode, int precision, char* buffer, int size)
{
  const CKrUnitsFormatter* units = drawingUnits();
  if (!units)
    return kKrResultError;
  return copyOut(units->FormatAngle(angle, mode, precision), buffer, size);
}

int CKrAPIImpl::zpt_rtosW(double value, int mode, int precision, wchar_t* buffer, int size)
{
  const CKrUnitsFormatter* units = drawingUnits();
  if (!units)
    return kKrResultError;
  return copyOut(units->FormatLinear(value, mode, precision), buffer, size);
}

int CKrAPIImpl::zpt_rtosA(double value, int mode, int precision, char* buffer, int size)
{
  const CKrUnitsFormatter* units = drawingUnits();
  if (!units)
    return kKrResultError;
  return copyOut(units->FormatLinear(value, mode, precision), buffer, size);
}

int CKrAPIImpl::zpt_angtofA(const char* text, int mode, double* result)
{
  return zpt_angtofW(Conv(text).c_str(), mode, result);
}

int CKrAPIImpl::zpt_angtofW(const wchar_t* text, int, double* result)
{
  const CKrUnitsFormatter* units = drawingUnits();
  double value = 0.0;
  if (!units || !text || !units->ParseAngle(CKrString(text), value))
    return kKrResultError;
  if (result)
    *result = value;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_distofA(const char* text, int mode, double* result)
{
  return zpt_distofW(Conv(text).c_str(), mode, result);
}

// The mode is not looked at: the text is read in any linear format.
int CKrAPIImpl::zpt_distofW(const wchar_t* text, int, double* result)
{
  const CKrUnitsFormatter* units = drawingUnits();
  double value = 0.0;
  if (!units || !text || !units->ParseLinear(CKrString(text), value))
    return kKrResultError;
  if (result)
    *result = value;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_atofA(const wchar_t* text, double* result) { return zpt_atofW(text, result); }

// As the C library's atof: a text that is no number reads as 0.
int CKrAPIImpl::zpt_atofW(const wchar_t* text, double* result)
{
  const CKrUnitsFormatter* units = drawingUnits();
  if (!units)
    return kKrResultError;
  double value = 0.0;
  if (!text || !units->ParseReal(CKrString(text), value))
    value = 0.0;
  if (result)
    *result = value;
  return kKrResultNormal;
}

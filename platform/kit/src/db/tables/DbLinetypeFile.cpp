// Reading line type files and loading their definitions into a drawing.
#include <kit/DbLinetypeFile.h>

#include <kit/DbHostAppServices.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/ShapeFont.h>
#include <kit/OdError.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
const double kPi = 3.14159265358979323846;
// The limit is repeated in the text of readPattern's message, so the two must be changed together.
const unsigned int kMaxDashes = 12;

// Carriage returns count as blanks because the file is read in binary mode and lines are split at
// the newline only. A string of nothing but blanks gives an empty one.
std::string trim(const std::string& s)
{
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return std::string();
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

OdString lineText(const OdString& path, int line, const std::string& what)
{
  OdString msg;
  msg.format(L"line type file \"%ls\", line %d: %ls", path.c_str(), line, OdString::fromUtf8(what).c_str());
  return msg;
}

// Does not return, so callers go straight on after it without a branch. The exception ends the
// whole parse at the first bad line.
[[noreturn]] void malformed(const OdString& path, int line, const std::string& what)
{
  throw OdError(lineText(path, line, what), eInvalidInput);
}

// The whole field must be one finite number: an empty field and "0.5x" fail, as do "inf", "nan"
// and values out of range. On failure the output may already have been changed.
bool parseNumber(const std::string& field, double& value)
{
  const std::string t = trim(field);
  if (t.empty())
    return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // make a good number fail.
  errno = 0;
  value = std::strtod(t.c_str(), &end);
  return end && *end == 0 && errno == 0 && std::isfinite(value);
}

// The fields of a line at its top-level commas: commas inside brackets or
// quotes belong to their field. False for an unclosed bracket or quote.
bool splitFields(const std::string& line, std::vector<std::string>& fields)
{
  std::string current;
  int depth = 0;
  bool quoted = false;
  for (char c : line)
  {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && c == '[')
      ++depth;
    else if (!quoted && c == ']')
      --depth;
    // A closing bracket without an opening one is refused at once; a later opening bracket could
    // otherwise bring the depth back to 0 and hide it.
    if (depth < 0)
      return false;
    // The line A,.5,-.2,["GAS",STANDARD,S=.1],-.25 gives five fields, the bracketed one in a
    // single piece. Brackets and quotes stay in the field, as readPattern and readElement look for
    // them.
    if (c == ',' && depth == 0 && !quoted)
    {
      fields.push_back(trim(current));
      current.clear();
      continue;
    }
    current += c;
  }
  // The last field has no comma after it. Because of this push even an empty line yields one
  // field, so callers may use the first without checking.
  fields.push_back(trim(current));
  return depth == 0 && !quoted;
}

// One "KEY=value" of an element into the dash; false for an unknown key or
// a value that is not a number.
bool applyTransform(const std::string& field, OdDbLinetypeDefinition::Dash& dash)
{
  const size_t eq = field.find('=');
  if (eq == std::string::npos)
    return false;
  const std::string key = trim(field.substr(0, eq));
  double value = 0.0;
  // Keys are single letters, and blanks around the key and the number are allowed.
  if (key.size() != 1 || !parseNumber(field.substr(eq + 1), value))
    return false;
  switch (key[0])
  {
  case 'S': case 's': dash.scale = value; return true;
  case 'X': case 'x': dash.offset.x = value; return true;
  case 'Y': case 'y': dash.offset.y = value; return true;
  // R and U both turn the element relative to the line, and U also marks it upright. A, R and U
  // share one angle, so the last one given wins. Degrees become radians: R=90 stores about 1.5708.
  case 'R': case 'r': case 'U': case 'u':
    dash.rotation = value * kPi / 180.0;
    dash.absoluteRotation = false;
    dash.upright = key[0] == 'U' || key[0] == 'u';
    return true;
  case 'A': case 'a': dash.rotation = value * kPi / 180.0; dash.absoluteRotation = true; dash.upright = false; return true;
  default: return false;
  }
}

// A bracketed element that belongs to the dash before it: a quoted text in a
// text style, or a shape of a shape file.
void readElement(const std::string& field, const OdString& path, int lineNo, OdDbLinetypeDefinition& definition)
{
  std::vector<std::string> parts;
  // readPattern has checked both brackets. They are cut off here so that the commas inside become
  // top-level ones and the same splitter can be used again.
  if (!splitFields(field.substr(1, field.size() - 2), parts) || parts.size() < 2)
    malformed(path, lineNo, "an element needs a text or shape and a style or file");
  OdDbLinetypeDefinition::Dash& dash = definition.dashes.last();
  const std::string& first = parts[0];
  // Quotes at both ends mean a text and its style; anything else is a shape name and its file. The
  // size test keeps a single quote mark from counting as both ends.
  if (first.size() < 2 || first.front() != '"' || first.back() != '"')
  {
    dash.hasShape = true;
    dash.shapeName = OdString::fromUtf8(first);
    dash.shapeFile = OdString::fromUtf8(parts[1]);
    if (dash.shapeName.isEmpty() || dash.shapeFile.isEmpty())
      malformed(path, lineNo, "a shape element without its shape or its shape file");
  }
  else
  {
    dash.hasText = true;
    dash.text = OdString::fromUtf8(first.substr(1, first.size() - 2));
    dash.styleName = OdString::fromUtf8(parts[1]);
    if (dash.styleName.isEmpty())
      malformed(path, lineNo, "a text element without a text style");
  }
  // The transforms after the first two parts are optional and may come in any order.
  for (size_t i = 2; i < parts.size(); ++i)
    if (!applyTransform(parts[i], dash))
      malformed(path, lineNo, "\"" + parts[i] + "\" is not S=, R=, A=, U=, X= or Y= with a number");
}

// Appends the dashes of one pattern line to the definition; each bracketed element is stored in
// the dash just before it, not as an entry of its own.
void readPattern(const std::string& line, const OdString& path, int lineNo, OdDbLinetypeDefinition& definition)
{
  std::vector<std::string> fields;
  if (!splitFields(line, fields))
    malformed(path, lineNo, "an unclosed bracket or quote");
  if (fields[0] != "A" && fields[0] != "a")
    malformed(path, lineNo, "the pattern line must start with the alignment A");
  for (size_t i = 1; i < fields.size(); ++i)
  {
    const std::string& field = fields[i];
    if (!field.empty() && field.front() == '[')
    {
      // An element needs a dash to attach to, so it cannot come right after the alignment letter.
      // The closing bracket must be the last character of the field.
      if (definition.dashes.isEmpty() || field.back() != ']')
        malformed(path, lineNo, "an element must follow a dash");
      readElement(field, path, lineNo, definition);
      continue;
    }
    double length = 0.0;
    // An empty field is not a number, so a doubled or trailing comma is an error too.
    if (!parseNumber(field, length))
      malformed(path, lineNo, "\"" + field + "\" is not a number");
    // Tested before the dash is added: twelve are accepted and the thirteenth is refused.
    // Bracketed elements do not count.
    if (definition.dashes.size() == kMaxDashes)
      malformed(path, lineNo, "more than 12 dashes");
    OdDbLinetypeDefinition::Dash dash;
    // The sign is kept, as it tells a drawn dash from a gap; patternLength takes the absolute
    // value.
    dash.length = length;
    definition.dashes.push_back(dash);
  }
  if (definition.dashes.isEmpty())
    malformed(path, lineNo, "a pattern without dashes");
}

OdDbObjectId styleNamed(OdDbDatabase* pDb, const OdString& name)
{
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(pDb->getTextStyleTableId().openObject());
  return styles.isNull() ? OdDbObjectId() : styles->getAt(name);
}

// What a dash draws besides its line: the style of its text or shape file,
// the shape's number, and for a shape file not yet in the drawing its path.
struct DashUse
{
  OdDbObjectId style;
  OdUInt16 shapeNumber = 0;
  OdString shapeFile;  // the shape file's style to be made
};

// The shape-file style of a file (by its font file name, letter case aside), or null.
OdDbObjectId shapeStyleOf(OdDbDatabase* pDb, const OdString& file)
{
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(pDb->getTextStyleTableId().openObject());
  if (styles.isNull())
    return OdDbObjectId();
  // Styles are keyed by their own name, not by their font file, so the search has to visit the
  // records one by one.
  for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step())
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(it->getRecord().get());
    if (!style.isNull() && style->isShapeFile() && style->fileName().iCompare(file) == 0)
      return style->objectId();
  }
  return OdDbObjectId();
}

// The reason a shape element cannot be drawn ("" when it can), and its use.
OdString shapeRefusal(OdDbDatabase* pDb, const OdDbLinetypeDefinition& definition,
                      const OdDbLinetypeDefinition::Dash& dash, DashUse& use)
{
  // a drawing without a host looks where the kit's own services look
  static OdSmartPtr<OdDbHostAppServices> plain = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  // Looks the file up through the host, loads it and finds the shape by name. It only reads the
  // drawing: a style that has to be made is just noted in the use, so a line type refused later
  // leaves no new style behind.
  OdDbHostAppServices* services = pDb->appServices() != nullptr ? pDb->appServices() : plain.get();
  const OdString path = services->findFile(dash.shapeFile, pDb, OdDbBaseHostAppServices::kCompiledShapeFile);
  const OdString of = OdString(L" of line type \"") + definition.name + L"\"";
  if (path.isEmpty())
    return OdString(L"the shape file \"") + dash.shapeFile + L"\"" + of + L" is not found";
  OdString reason;
  std::shared_ptr<const OdShapeFont> font = OdShapeFont::load(path, &reason);
  if (!font)
    return reason + of;
  const OdShapeFont::Shape* shape = font->shape(dash.shapeName);
  if (shape == nullptr)
    return OdString(L"the shape \"") + dash.shapeName + L"\"" + of + L" is not in \"" + path + L"\"";
  use.shapeNumber = shape->number;
  // An existing style may name the file as the line type file does or by the path where it was
  // found, so both are tried before a new style is asked for.
  use.style = shapeStyleOf(pDb, dash.shapeFile);
  if (use.style.isNull())
    use.style = shapeStyleOf(pDb, path);
  if (use.style.isNull())
    use.shapeFile = path;
  return OdString();
}

// A new shape-file style of the file, named after it.
OdDbObjectId addShapeStyle(OdDbDatabase* pDb, const OdString& path)
{
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(pDb->getTextStyleTableId().openObject(OdDb::kForWrite));
  if (styles.isNull())
    throw OdError(OdString(L"the drawing has no text style table"), eNoDatabase);
  const std::string utf8 = path.toUtf8();
  // The style is named after the part behind the last slash, so /fonts/a.shx becomes a.shx, while
  // its file name keeps the full path, which a later shapeStyleOf call for that path matches.
  const size_t slash = utf8.find_last_of('/');
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OdString::fromUtf8(slash == std::string::npos ? utf8 : utf8.substr(slash + 1)));
  style->setFileName(path);
  style->setIsShapeFile(true);
  return styles->add(style.get());
}

// Serves new and existing records alike. The uses array runs parallel to the dashes, entry i
// describing what dash i draws. The name is left to the caller, as an existing record already has
// it.
void fillRecord(OdDbLinetypeTableRecord* record, const OdDbLinetypeDefinition& definition,
                const OdArray<DashUse>& uses)
{
  record->setComments(definition.description);
  record->setIsScaledToFit(false);
  // The number of dashes has to be set before the setters below address them by index.
  record->setNumDashes(int(definition.dashes.size()));
  for (int i = 0; i < int(definition.dashes.size()); ++i)
  {
    const OdDbLinetypeDefinition::Dash& dash = definition.dashes[i];
    record->setDashLengthAt(i, dash.length);
    record->setShapeStyleAt(i, uses[i].style);
    record->setShapeNumberAt(i, uses[i].shapeNumber);
    // An empty text is written for dashes without one, so that a replaced record does not keep the
    // text of its former pattern.
    record->setTextAt(i, dash.hasText ? dash.text : OdString());
    record->setShapeScaleAt(i, dash.scale);
    record->setShapeRotationAt(i, dash.rotation);
    record->setShapeIsUcsOrientedAt(i, dash.absoluteRotation);
    record->setShapeIsUprightAt(i, dash.upright);
    record->setShapeOffsetAt(i, dash.offset);
  }
  record->setPatternLength(definition.patternLength());
}

// The reason the definition cannot go into the drawing ("" when it can),
// and what each dash draws.
OdString loadRefusal(OdDbDatabase* pDb, const OdDbLinetypeDefinition& definition, OdArray<DashUse>& uses)
{
  // A definition can bring its own refusal, which goes before any check against the drawing.
  // Otherwise the first dash that cannot be resolved ends the check, and the uses array is then
  // incomplete and must not be used.
  if (!definition.refusal.isEmpty())
    return definition.refusal;
  for (const OdDbLinetypeDefinition::Dash& dash : definition.dashes)
  {
    DashUse use;
    if (dash.hasText)
    {
      use.style = styleNamed(pDb, dash.styleName);
      if (use.style.isNull())
        return OdString(L"the text style \"") + dash.styleName + L"\" of line type \"" + definition.name +
               L"\" is not in the drawing";
    }
    else if (dash.hasShape)
    {
      const OdString refusal = shapeRefusal(pDb, definition, dash, use);
      if (!refusal.isEmpty())
        return refusal;
    }
    // Plain dashes get an empty use as well; without it the indices in fillRecord would no longer
    // match the dashes.
    uses.push_back(use);
  }
  return OdString();
}

// Makes the shape-file styles the dashes need and are not in the drawing.
void addShapeStyles(OdDbDatabase* pDb, OdArray<DashUse>& uses)
{
  for (DashUse& use : uses)
    if (!use.shapeFile.isEmpty())
    {
      // Looked up again because an earlier dash of the same line type may just have made this
      // style. Two dashes with shapes from one file then share a single style.
      use.style = shapeStyleOf(pDb, use.shapeFile);
      if (use.style.isNull())
        use.style = addShapeStyle(pDb, use.shapeFile);
    }
}
} // namespace

// Gaps are stored as negative lengths but take up room as well: .5, -.25, 0, -.25 add up to 1.0.
double OdDbLinetypeDefinition::patternLength() const
{
  double length = 0.0;
  for (const Dash& dash : dashes)
    length += std::fabs(dash.length);
  return length;
}

// Expects header and pattern lines in strict turn, skipping blank lines and lines starting with a
// semicolon. Definitions are appended to the array, and those read before a malformed line remain
// in it when the exception leaves.
void OdDbLinetypeFile::parse(const std::string& text, const OdString& path,
                             OdArray<OdDbLinetypeDefinition>& definitions)
{
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool awaitingPattern = false;
  while (std::getline(in, line))
  {
    ++lineNo;
    // A UTF-8 byte order mark would hide the asterisk of a header on the first line, so it is
    // removed before the line is examined.
    if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
      line.erase(0, 3);
    line = trim(line);
    if (line.empty() || line[0] == ';')
      continue;
    if (line[0] == '*')
    {
      // Two headers in a row: the line reported is that of the earlier header, the one lacking its
      // pattern.
      if (awaitingPattern)
        malformed(path, definitions.last().line, "a line type without its pattern line");
      // The first comma ends the name; later ones belong to the description. In "*DASHED,Dashed"
      // the comma is at 7, so six characters from position 1 make the name. Without a comma the
      // rest of the line is the name.
      const size_t comma = line.find(',');
      OdDbLinetypeDefinition definition;
      definition.name = OdString::fromUtf8(trim(line.substr(1, comma == std::string::npos ? std::string::npos
                                                                                          : comma - 1)));
      if (definition.name.isEmpty())
        malformed(path, lineNo, "a line type header without a name");
      if (comma != std::string::npos)
        definition.description = OdString::fromUtf8(trim(line.substr(comma + 1)));
      definition.line = lineNo;
      definitions.push_back(definition);
      awaitingPattern = true;
      continue;
    }
    if (!awaitingPattern)
      malformed(path, lineNo, "a pattern line without a line type header before it");
    readPattern(line, path, lineNo, definitions.last());
    // One pattern line completes a header, so a second one in a row is reported as having no
    // header.
    awaitingPattern = false;
  }
  // The text may end right after a header, which no following line would reveal.
  if (awaitingPattern)
    malformed(path, definitions.last().line, "a line type without its pattern line");
}

// Only a file that cannot be opened is reported by the return value; malformed content leaves as
// an exception from parse.
OdResult OdDbLinetypeFile::read(const OdString& path, OdArray<OdDbLinetypeDefinition>& definitions)
{
  std::ifstream in(path.toUtf8(), std::ios::binary);
  if (!in)
    return eFileNotFound;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  parse(text, path, definitions);
  return eOk;
}

// Each definition whose name matches the pattern ends up in the report as loaded, kept or refused,
// and a refusal does not stop the ones after it. The table is searched anew for every definition,
// so a name defined twice in the file meets its own first definition as an existing record.
void OdDbLinetypeFile::load(OdDbDatabase* pDb, const OdArray<OdDbLinetypeDefinition>& definitions,
                            const OdString& pattern, OdDb::DuplicateLinetypeLoading dlt, Report& report)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(pDb->getLinetypeTableId().openObject(OdDb::kForWrite));
  if (table.isNull())
    throw OdError(OdString(L"the drawing has no line type table"), eNoDatabase);
  for (const OdDbLinetypeDefinition& definition : definitions)
  {
    if (!odutWcMatchNoCase(definition.name, pattern))
      continue;
    OdArray<DashUse> uses;
    const OdString refusal = loadRefusal(pDb, definition, uses);
    OdDbLinetypeTableRecordPtr existing = table->getAt(definition.name, OdDb::kForWrite);
    // This branch is only for definitions that could be loaded. One that cannot is reported as
    // refused below, even where an existing record would have been kept.
    if (refusal.isEmpty() && !existing.isNull() && dlt != OdDb::kDltReplace)
    {
      if (dlt == OdDb::kDltIgnore)
      {
        report.kept.push_back(definition.name);
        continue;
      }
      // The names, reasons and codes of refusals are parallel arrays, so each refusal must add to
      // all three.
      report.refused.push_back(definition.name);
      report.reasons.push_back(OdString(L"the line type \"") + definition.name + L"\" is in the drawing already");
      report.codes.push_back(eDuplicateRecordName);
      continue;
    }
    if (!refusal.isEmpty())
    {
      report.refused.push_back(definition.name);
      report.reasons.push_back(refusal);
      // A refusal the definition brought along is reported as not implemented; one found against
      // the drawing, such as a missing text style or shape file, as a key not found.
      report.codes.push_back(definition.refusal.isEmpty() ? eKeyNotFound : eNotImplementedYet);
      continue;
    }
    // Called only after every reason to skip has been ruled out, and before fillRecord, which
    // needs the style ids.
    addShapeStyles(pDb, uses);
    if (existing.isNull())
    {
      OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
      record->setName(definition.name);
      fillRecord(record.get(), definition, uses);
      table->add(record.get());
    }
    else
      fillRecord(existing.get(), definition, uses);
    report.loaded.push_back(definition.name);
  }
}

// Loads the line types matching a name or wildcard and turns the report into a single outcome: a
// normal return or an exception.
void OdDbDatabase::loadLineTypeFile(const OdString& ltName, const OdString& fileName,
                                    OdDb::DuplicateLinetypeLoading dlt)
{
  OdArray<OdDbLinetypeDefinition> definitions;
  if (OdDbLinetypeFile::read(fileName, definitions) != eOk)
    throw OdError(OdString(L"cannot open the line type file \"") + fileName + L"\"", eFileNotFound);
  OdDbLinetypeFile::Report report;
  OdDbLinetypeFile::load(this, definitions, ltName, dlt, report);
  // One line type loaded or kept counts as success, even if others matching the pattern were
  // refused; those refusals are not passed on.
  if (!report.loaded.isEmpty() || !report.kept.isEmpty())
    return;
  if (report.refused.isEmpty())
    throw OdError(OdString(L"no line type \"") + ltName + L"\" in \"" + fileName + L"\"", eKeyNotFound);
  // With several refusals, only the first in file order reaches the caller.
  throw OdError(report.reasons[0], report.codes[0]);
}

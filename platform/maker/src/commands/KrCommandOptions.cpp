#include <maker/KrCommandOptions.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Options are separated by "|"; an empty text: the command has none.
struct Row
{
  const char* command;
  const char* options;
};

// In order of global name.
const Row kRows[] = {
    {"-DIMSTYLE", "Save: the current settings as a style|Restore: a style by name, ? to list, Enter to take a "
                  "dimension's|STatus: the DIM variables|Variables: a style's values|Apply: selected dimensions "
                  "take the current settings|?: lists the styles"},
    {"ALIGN", "Objects, then one, two or three pairs of source and destination points|Yes, No: with two pairs, "
              "whether the objects are scaled"},
    {"ANNOTATIVEINTERNAL", ""},
    {"ARC", "Start point, second point, end point (three points)|Center: centre, start point, end point|"
            "End: from the start point to an end point, then the centre"},
    {"CIRCLE", "Center point, then radius|Diameter: the diameter instead of the radius|"
               "3P: three points on the circle|2P: the two ends of a diameter"},
    {"CLOSE", "Yes, No, Cancel: whether a changed drawing is saved first"},
    {"CLOSEALL", "Yes, No, Cancel for each changed drawing"},
    {"COPY", "Objects, base point, then each second point|Multiple, Single: copies until Enter or once"},
    {"DIMALIGNED", "Two extension line origins, or Enter and an object, then the line's location|"
                   "Mtext, Text: the text (<> the measurement)|Angle: the text's angle"},
    {"DIMANGULAR", "Two lines, an arc, a circle, or Enter and a vertex with two end points, then the arc's "
                   "location|Mtext, Text, Angle: the text"},
    {"DIMBASELINE", "Next origins, each from the base dimension's first one|Select: another base dimension|"
                    "Undo: takes back the last dimension"},
    {"DIMCONTINUE", "Next origins, each from the last dimension's second one|Select: another dimension to go on "
                    "from|Undo: takes back the last dimension"},
    {"DIMDIAMETER", "A circle or an arc, then the location|Mtext, Text, Angle: the text"},
    {"DIMLINEAR", "Two extension line origins, or Enter and an object, then the line's location|"
                  "Horizontal, Vertical, Rotated: the direction measured|Mtext, Text: the text (<> the "
                  "measurement)|Angle: the text's angle"},
    {"DIMORDINATE", "A feature, then the leader's end|Xdatum, Ydatum: the datum measured|Mtext, Text, Angle: the "
                    "text"},
    {"DIMRADIUS", "A circle or an arc, then the location|Mtext, Text, Angle: the text"},
    {"DIMSTYLE", "The same options as -DIMSTYLE"},
    {"DIST", "Two points: distance, angle in the XY plane, from the XY plane and the deltas"},
    {"DOCINIT", ""},
    {"DROPGEOMETRY", ""},
    {"EDITSCALELIST", "?: lists the scales|Add: a name, paper units and drawing units|"
                      "Delete: a scale by name|Reset: the default scales|Exit"},
    {"ERASE", "Objects to erase, by any selection method"},
    {"EXIT", ""},
    {"HELP", "The command to look up (typed after HELP, or searched in the window)"},
    {"ID", "A point: its X, Y and Z"},
    {"LEADER", "Start point, next points|Annotation: lines of text, or None|Format: Spline, STraight, Arrow, "
               "None|Undo: takes back the last point"},
    {"LINE", "Points, each ending a segment|Undo: takes back the last segment|"
             "Close: a segment back to the first point"},
    {"LIST", "Objects: the properties of each"},
    {"LOADSCRIPT", "The script file to run"},
    {"MATCHPROP", "A source object, then the destination objects|Settings: the properties taken (colour, layer, "
                  "line type and scale, line weight, thickness, text, dimension)"},
    {"MIRROR", "Objects, two points on the mirror line|Yes, No: whether the source objects are erased"},
    {"MOVE", "Objects, base point (or a displacement), second point"},
    {"NEW", "The template to start from"},
    {"OPEN", "The drawing file to open"},
    {"PAGESETUP", "Paper: A4, A3, A2, A1, A0, Letter, Legal, Tabloid|Portrait, Landscape|"
                  "Scale: paper units = drawing units, or Fit|Area: Layout, Extents, Limits, Display"},
    {"PAN", "Base point and second point: the view moves by their distance"},
    {"PLINE", "Points, each ending a segment|Close: a segment back to the start|Undo: takes back the last segment"},
    {"PLOT", "The layout plotted with its page setup, to a printer or a PDF file"},
    {"POINT", "The point's location"},
    {"POLYGON", "Number of sides, then the centre|Inscribed, Circumscribed: the radius to the corners or to the "
                "sides' middles|Edge: the two ends of one side"},
    {"PREVIEW", "Shows the current sheet as it would print"},
    {"QSAVE", "Saves under the drawing's name; a new drawing asks for one"},
    {"RECTANG", "First corner, other corner|Chamfer, Fillet, Width: the corners and the line width|"
                "Dimensions: length and width, then the side of the corner"},
    {"REDO", "Redoes the last step undone"},
    {"REGEN", "Regenerates the drawing"},
    {"REPEAT", "The command to repeat until cancelled"},
    {"ROTATE", "Objects, base point, rotation angle|Reference: a reference angle, then the new angle"},
    {"RSCRIPT", "Runs the last script again from its start"},
    {"SAVE", "The file name and format to save under"},
    {"SAVEALL", "Saves every changed drawing"},
    {"SAVEAS", "The format (R12 to 2018 DXF) and the file name"},
    {"SCALE", "Objects, base point, scale factor|Reference: a reference length, then the new length"},
    {"SCRIPT", "The script file to run"},
    {"SETACTIVEDOCUMENT", ""},
    {"SETVAR", "A variable's name, then its new value"},
    {"SHEET_CONTROL", ""},
    {"SMARTNEW", "The template to start from"},
    {"U", "Undoes the last step"},
    {"UNDO", "The number of steps to undo|Mark: sets a mark|Back: undoes to the last mark"},
    {"ZOOM", "Window corners, or a scale factor|All: the limits or extents|Extents: everything drawn|"
             "Previous: the view before|Window: two corners"},
};

QString bare(const QString& name)
{
  QString text = name.trimmed().toUpper();
  while (text.startsWith(QLatin1Char('_')) || text.startsWith(QLatin1Char('.')))
    text.remove(0, 1);
  return text;
}

const Row* rowOf(const QString& globalName)
{
  const QByteArray wanted = bare(globalName).toLatin1();
  const Row* row = std::find_if(std::begin(kRows), std::end(kRows),
                                [&](const Row& r) { return wanted == r.command; });
  return row == std::end(kRows) ? nullptr : row;
}
} // namespace

QStringList KrCommandOptionsOf(const QString& globalName)
{
  const Row* row = rowOf(globalName);
  if (!row || !*row->options)
    return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(row->options).split(QLatin1Char('|')))
    lines << QCoreApplication::translate("KrCommandOptions", line.toUtf8().constData());
  return lines;
}

bool KrHasCommandOptionsRow(const QString& globalName) { return rowOf(globalName) != nullptr; }

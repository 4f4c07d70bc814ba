/*
 * Looks up the help lines on a command's options in a fixed table and returns them translated, one
 * string for each option. A name is first reduced to its bare form, upper case without leading "_"
 * or ".", then compared with the rows one after another. The two public functions share that
 * lookup: one returns the lines, the other tells only whether a row exists, which separates a
 * command known to have no options from one the table lacks. The table is constant, so nothing has
 * to be set up before a call.
 */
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
  // Must be written in upper case and without a leading "_" or ".", because bare() brings the
  // wanted name into that form and the comparison is exact. A leading "-" belongs to the name:
  // "-LAYER" and "LAYER" are two rows with their own texts.
  const char* command;
  // Neighbouring string literals are joined by the compiler, so a new option starts only at a "|",
  // not at a new source line. PAGESETUP spans two literals and is still one option; ARC has two
  // "|" and so gives three. An option's text can therefore not contain "|" itself. Rows that share
  // their wording, such as INSERT and -INSERT, hold separate copies, so a change to one has to be
  // made in the other as well. A reference such as DIMSTYLE's to -DIMSTYLE is plain text: the
  // lookup does not follow it.
  const char* options;
};

// In order of global name.
const Row kRows[] = {
    {"-ARRAY", "Objects|Rectangular: rows (Angle: the direction), columns and their distances|"
               "Polar: centre, number of items, angle to fill, whether items turn|ASsociative: one block reference or copies"},
    {"-BLOCK", "Block name (?: lists the blocks), base point, objects|Retain, Convert, Delete: what becomes of the objects"},
    {"-INSERT", "Block name or DXF file, insertion point, X and Y scale, rotation, attribute values|"
                "Scale, X, Y, Z, Rotate: set before the point|Corner, XYZ: the scale by a corner or per axis"},
    {"-PAGESETUP", "Paper: A4, A3, A2, A1, A0, Letter, Legal, Tabloid|Portrait, Landscape|"
                   "Scale: paper units = drawing units, or Fit|Area: Layout, Extents, Limits, Display, Window|"
                   "Placement: the plot offset or Centre, and whether upside down"},
    {"-PURGE", "Blocks, Dimstyles, LAyers, LTypes, STyles, All: what to purge|Names (wildcards)|"
               "Yes, No: whether each name is verified"},
    {"-WBLOCK", "Output file, then a block, = (the block named as the file), * (the whole drawing) or objects"},
    {"-LAYER", "?: lists layers|Make: creates and sets current|Set: current layer|New: creates|ON, OFF, Freeze, "
               "Thaw, LOck, Unlock: name lists (wildcards)|Color, Ltype, LWeight: a value, then a name list|"
               "stAte: ? Save Restore Delete named layer states"},
    {"-LINETYPE", "?: lists the loaded line types|Load: names (* for all) and the line type file|"
                  "Set: the current line type (CELTYPE)"},
    {"-STYLE", "Style name (or ?), font, height (0: asked with each text), width factor, obliquing angle|"
               "Yes, No: whether it becomes the current style"},
    {"-DIMSTYLE", "Save: the current settings as a style|Restore: a style by name, ? to list, Enter to take a "
                  "dimension's|STatus: the DIM variables|Variables: a style's values|Apply: selected dimensions "
                  "take the current settings|?: lists the styles"},
    {"ALIGN", "Objects, then one, two or three pairs of source and destination points|Yes, No: with two pairs, "
              "whether the objects are scaled"},
    {"ANNOTATIVEINTERNAL", ""},
    {"ARC", "Start point, second point, end point (three points)|Center: centre, start point, end point|"
            "End: from the start point to an end point, then the centre"},
    {"AREA", "Corner points, Enter for the area|Object: a closed object's area|"
             "Add, Subtract: a total over several outlines and objects"},
    {"BREAK", "Object picked at the first break point, then the second point|First: both points asked anew|"
              "The same point twice: the object split in two"},
    {"ARRAY", "Objects|Rectangular: rows (Angle: the direction), columns and their distances|"
              "Polar: centre, number of items, angle to fill, whether items turn|ASsociative: one block reference or copies"},
    {"ATTDEF", "Invisible, Constant, Verify, Preset: the modes|Tag, prompt, default value|"
               "Justify, Style: the text, then its start point, height and rotation"},
    {"BLOCK", "Block name (?: lists the blocks), base point, objects|Retain, Convert, Delete: what becomes of the objects"},
    {"CHAMFER", "Two lines (or adjacent polyline segments), each picked on the part that stays|"
                "Polyline: every corner of a polyline|Distance: the two distances (CHAMFERA, CHAMFERB)|"
                "Angle: a length on the first line and an angle|Trim: Trim or No trim (TRIMMODE)|"
                "mEthod: Distance or Angle|Multiple: corners until Enter"},
    {"CIRCLE", "Center point, then radius|Diameter: the diameter instead of the radius|"
               "3P: three points on the circle|2P: the two ends of a diameter"},
    {"CLOSE", "Yes, No, Cancel: whether a changed drawing is saved first"},
    {"CLOSEALL", "Yes, No, Cancel for each changed drawing"},
    {"COPY", "Objects, base point, then each second point|Multiple, Single: copies until Enter or once"},
    {"DDEDIT", "Texts and multi-line texts to edit, by any selection method, then their new contents"},
    {"DIMALIGNED", "Two extension line origins, or Enter and an object, then the line's location|"
                   "Mtext, Text: the text (<> the measurement)|Angle: the text's angle"},
    {"DIMARC", "An arc, then the location of the dimension arc|Partial: two points of the arc, the part "
               "measured|Mtext, Text, Angle: the text"},
    {"DIMANGULAR", "Two lines, an arc, a circle, or Enter and a vertex with two end points, then the arc's "
                   "location|Mtext, Text, Angle: the text"},
    {"DIMBASELINE", "Next origins, each from the base dimension's first one|Select: another base dimension|"
                    "Undo: takes back the last dimension"},
    {"DIMCONTINUE", "Next origins, each from the last dimension's second one|Select: another dimension to go on "
                    "from|Undo: takes back the last dimension"},
    {"DIMDIAMETER", "A circle or an arc, then the location|Mtext, Text, Angle: the text"},
    {"DIMJOGGED", "A circle or an arc, the overriding centre, the text's location, then the jog's|Mtext, Text, "
                  "Angle: the text"},
    {"DIMLINEAR", "Two extension line origins, or Enter and an object, then the line's location|"
                  "Horizontal, Vertical, Rotated: the direction measured|Mtext, Text: the text (<> the "
                  "measurement)|Angle: the text's angle"},
    {"DIMORDINATE", "A feature, then the leader's end|Xdatum, Ydatum: the datum measured|Mtext, Text, Angle: the "
                    "text"},
    {"DIMRADIUS", "A circle or an arc, then the location|Mtext, Text, Angle: the text"},
    {"DIMSTYLE", "The same options as -DIMSTYLE"},
    {"DIST", "Two points: distance, angle in the XY plane, from the XY plane and the deltas"},
    {"DOCINIT", ""},
    {"DONUT", "Inside and outside diameters, then centres until Enter"},
    {"DROPGEOMETRY", ""},
    {"DTEXT", "Start point, height, rotation, then lines until an empty one|"
              "Justify: Align, Fit, Center, Middle, Right, TL, TC, TR, ML, MC, MR, BL, BC, BR|"
              "Style: the text style (or ?)"},
    {"EDITSCALELIST", "?: lists the scales|Add: a name, paper units and drawing units|"
                      "Delete: a scale by name|Reset: the default scales|Exit"},
    {"ELLIPSE", "Two ends of an axis, then the distance to the other axis|Center: the centre and one end|"
                "Rotation: turned about the first axis|Arc: then the start and end angles"},
    {"ERASE", "Objects to erase, by any selection method"},
    {"EXIT", ""},
    {"EXPLODE", "Objects: polylines, block references, dimensions, hatches and multi-line texts into their parts"},
    {"EXTEND", "Boundary edges (Enter: every object), then objects to extend at the end picked, until Enter|"
               "Fence: objects a fence crosses|Crossing: objects a window meets|"
               "Edge: Extend or No extend, whether edges count as extended (EDGEMODE)"},
    {"FILLET", "Two objects (lines, arcs, circles, adjacent polyline segments), each picked on the part that stays|"
               "Polyline: every corner of a polyline|Radius: the arc's radius (FILLETRAD; 0 meets at the corner)|"
               "Trim: Trim or No trim (TRIMMODE)|Multiple: corners until Enter"},
    {"HATCH", "Internal points: the area round each, with its islands|Objects: the selected objects bound it|"
              "Pattern: a name, Solid, User (spacing, crossed) or Gradient (name, two colour indices)|"
              "Scale, ANgle: of the pattern|Islands: Normal, Outer, Ignore|ASsociative: Yes, No|"
              "Undo: takes back the last boundary"},
    {"HELP", "The command to look up (typed after HELP, or searched in the window)"},
    {"ID", "A point: its X, Y and Z"},
    {"JOIN", "Source and objects to join: lines on one line, arcs of one circle, paths end to end"},
    {"LENGTHEN", "DElta: a length added|Percent: of the length|Total: the new length|"
                 "DYnamic: the end to a point|Then objects, each at the end picked"},
    {"INSERT", "Block name or DXF file, insertion point, X and Y scale, rotation, attribute values|"
               "Scale, X, Y, Z, Rotate: set before the point|Corner, XYZ: the scale by a corner or per axis"},
    {"LAYER", "The layer dialog (the questions of -LAYER in scripts and with FILEDIA 0)"},
    {"LEADER", "Start point, next points|Annotation: lines of text, or None|Format: Spline, STraight, Arrow, "
               "None|Undo: takes back the last point"},
    {"LINE", "Points, each ending a segment|Undo: takes back the last segment|"
             "Close: a segment back to the first point"},
    {"LINETYPE", "?: lists the loaded line types|Load: names (* for all) and the line type file|"
                 "Set: the current line type (CELTYPE)"},
    {"PROPERTIES", "Shows the properties palette of the selected objects"},
    {"PROPERTIESCLOSE", "Hides the properties palette"},
    {"LIST", "Objects: the properties of each"},
    {"LOADSCRIPT", "The script file to run"},
    {"MASSPROP", "Regions: area, perimeter, bounding box, centroid and moments"},
    {"MATCHPROP", "A source object, then the destination objects|Settings: the properties taken (colour, layer, "
                  "line type and scale, line weight, thickness, text, dimension)"},
    {"MIRROR", "Objects, two points on the mirror line|Yes, No: whether the source objects are erased"},
    {"MOVE", "Objects, base point (or a displacement), second point"},
    {"MODELMODE", "As MSPACE: the status bar's switch into the sheet's viewport"},
    {"MSPACE", "On a sheet: its first viewport onto the model becomes current (a double click picks another)"},
    {"MTEXT", "First corner, opposite corner, then the text (lines until an empty one, or the dialog)|"
              "Height, Justify (TL ... BR), Rotation, Style, Width: the settings before the opposite corner"},
    {"MVIEW", "Two corners: one viewport on the sheet|2, 3: the rectangle divided (Horizontal, Vertical)|"
              "4: four quarters|Fit: the sheet's limits as the rectangle|Object: a viewport clipped by a closed "
              "object|ON, OFF: viewports switched"},
    {"NEW", "The template to start from"},
    {"OFFSET", "Distance, or Through: a point to pass through|Erase: the source after offsetting|"
               "Layer: Current or Source|Object, then the side|Multiple: copies from each last copy"},
    {"OPEN", "The drawing file to open"},
    {"PAGESETUP", "A dialog of the settings -PAGESETUP asks for; in scripts and while FILEDIA is 0 it asks as "
                  "-PAGESETUP does"},
    {"PAN", "Base point and second point: the view moves by their distance"},
    {"PEDIT", "A polyline (a line or arc turns into one), or several|Close, Open|Join: objects whose ends meet|"
              "Width: for every segment|Fit, Spline, Decurve: arcs, a curve, straight segments|Undo|eXit"},
    {"PLINE", "Points, each ending a segment|Close: a segment back to the start|Undo: takes back the last segment"},
    {"PLOT", "The layout plotted with its page setup, to a printer or a PDF file"},
    {"POINT", "The point's location"},
    {"POLYGON", "Number of sides, then the centre|Inscribed, Circumscribed: the radius to the corners or to the "
                "sides' middles|Edge: the two ends of one side"},
    {"PREVIEW", "Shows the current sheet as it would print"},
    {"PSPACE", "On a sheet: the sheet itself becomes current again"},
    {"PURGE", "Blocks, Dimstyles, LAyers, LTypes, STyles, All: what to purge|Names (wildcards)|"
              "Yes, No: whether each name is verified"},
    {"QSAVE", "Saves under the drawing's name; a new drawing asks for one"},
    {"RAY", "Start point, then through points"},
    {"RECORDMACRO", "Starts recording the drawing's actions as an action macro"},
    {"RECTANG", "First corner, other corner|Chamfer, Fillet, Width: the corners and the line width|"
                "Elevation, Thickness: the height and the thickness|"
                "Dimensions: length and width, then the side of the corner|Area: the area and one side|"
                "Rotation: the angle of the sides"},
    {"REDEFINE", "A built-in command's name that UNDEFINE hid: it runs that command again"},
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
    {"SHEETMODE", "As PSPACE: the status bar's switch back to the sheet"},
    {"SHEET_CONTROL", ""},
    {"SMARTNEW", "The template to start from"},
    {"SNAPGRIP", "The grip pressed on the picked objects, then the point it goes to; Enter or Space: the "
                 "next mode (Stretch, Move, Rotate, Scale, Mirror)|Base point: another base for the point|"
                 "eXit: ends without a change"},
    {"SPLINE", "Fit points until Enter, then the end tangents|Close: closed, then one tangent|"
               "Fit tolerance: how near the curve passes the points"},
    {"STOPMACRO", "Ends the recording; the name of the new action macro, which then runs as a command"},
    {"STRETCH", "A crossing window, then base point and second point|Displacement: the displacement itself|"
                "Points inside the window move, the rest stays"},
    {"STYLE", "The text style dialog; in scripts the questions of -STYLE"},
    {"TEXT", "Start point, height, rotation, then lines until an empty one|"
             "Justify: Align, Fit, Center, Middle, Right, TL, TC, TR, ML, MC, MR, BL, BC, BR|"
             "Style: the text style (or ?)"},
    {"TEXTEDIT", "Texts and multi-line texts to edit, by any selection method, then their new contents"},
    {"TRIM", "Cutting edges (Enter: every object), then objects to trim at the part picked, until Enter|"
             "Fence: objects a fence crosses|Crossing: objects a window meets|"
             "Edge: Extend or No extend, whether edges count as extended (EDGEMODE)"},
    {"U", "Undoes the last step"},
    {"UCS", "A new origin|World: the world system|Origin: a new origin|3point: origin, X axis and XY plane|"
            "Z: turned about the Z axis|Previous: the system before|NAmed: Restore, Save, Delete or list (?)"},
    {"UNDEFINE", "A built-in command's name: it no longer runs it (a LISP command of the name runs instead; "
                 "\".\" before the name still runs it)"},
    {"UNDO", "The number of steps to undo|Mark: sets a mark|Back: undoes to the last mark|"
             "Auto: ON or OFF|Control: All, None or One step kept|BEgin, Group: the commands up to End are one step|"
             "End: ends the group"},
    {"XLINE", "A point, then through points|Hor, Ver: horizontal or vertical|Ang: at an angle|"
              "Bisect: halving an angle|Offset: parallel to a line, at a distance or Through a point"},
    {"WBLOCK", "Output file, then a block, = (the block named as the file), * (the whole drawing) or objects"},
    {"ZOOM", "Window corners, or a scale factor|All: the limits or extents|Extents: everything drawn|"
             "Previous: the view before|Window: two corners"},
};

// Brings a name as typed or stored into the table's form: " _.line" becomes "LINE", and "_-layer"
// becomes "-LAYER".
QString bare(const QString& name)
{
  QString text = name.trimmed().toUpper();
  // Takes off the prefixes in whatever order and number they come, so "_.", "._" and "." alone all
  // work. Only leading characters go: the underscore inside SHEET_CONTROL stays. The loop ends on
  // an empty text, so a name made of prefixes alone becomes empty and finds no row.
  while (text.startsWith(QLatin1Char('_')) || text.startsWith(QLatin1Char('.')))
    text.remove(0, 1);
  return text;
}

// The pointer leads into the constant table, so the caller neither frees it nor has to watch its
// lifetime; null means that no row has the name.
const Row* rowOf(const QString& globalName)
{
  // Kept in a variable because the lambda below refers to it, and so the conversion is done once
  // and not for each row.
  const QByteArray wanted = bare(globalName).toLatin1();
  // A plain search from the first row to the last, so a lookup does not depend on the rows being
  // sorted. Should a name stand in the table twice, the first row wins. The comparison is of the
  // text, not of the pointers, since one side is a QByteArray.
  const Row* row = std::find_if(std::begin(kRows), std::end(kRows),
                                [&](const Row& r) { return wanted == r.command; });
  return row == std::end(kRows) ? nullptr : row;
}
} // namespace

// The list is built anew on each call, so it follows the translators installed at that moment. An
// empty list has two causes, a name without a row and a row with an empty text;
// KrHasCommandOptionsRow tells them apart.
QStringList KrCommandOptionsOf(const QString& globalName)
{
  const Row* row = rowOf(globalName);
  // An empty text has to be caught here: splitting it would give one empty part, and the caller
  // would get a list with a blank line. EXIT is such a row.
  if (!row || !*row->options)
    return {};
  QStringList lines;
  // The row is split before it is translated, so each option is a translation entry of its own.
  // For CLOSE that is the single text "Yes, No, Cancel: whether a changed drawing is saved first";
  // for COPY there are two. The source text is the key: rewording an option, or moving a "|",
  // leaves its old translation unmatched, and Qt then returns the source text. The order of the
  // options in the row is the order of the lines returned.
  for (const QString& line : QString::fromUtf8(row->options).split(QLatin1Char('|')))
    lines << QCoreApplication::translate("KrCommandOptions", line.toUtf8().constData());
  return lines;
}

// True for EXIT too, whose row has an empty text, although KrCommandOptionsOf returns nothing for
// it.
bool KrHasCommandOptionsRow(const QString& globalName) { return rowOf(globalName) != nullptr; }

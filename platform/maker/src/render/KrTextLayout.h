// Texts of the display geometry laid out once: the glyphs of each line and
// where they start, in the units of a font of kFontPixels pixels, the size
// the painter scales its texts from. Laying out needs Qt's fonts (and their
// lock) and is done on the thread that builds the display geometry; what it
// keeps (outlines and places) is read by any thread that draws.
#pragma once

#include "KrLentArray.h"

#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace KrPaint
{
struct TextRun;
}

namespace KrText
{
// The pixel size of the font that layouts are in.
const double kFontPixels = 100.0;

// One typeface: its cap height and the outlines of the glyphs met so far,
// at kFontPixels, baseline at y 0, y down.
struct Face
{
  int index = 0;
  double capHeight = 1.0;
  QRawFont raw; // only on the laying-out thread
  std::unordered_map<quint32, QPainterPath> outlines;
  // What the font gave for each character met, and the advance of each
  // glyph kerned by the one after it (kerning goes by pairs; a glyph that
  // ends a line is keyed as followed by ~0), on the laying-out thread.
  std::unordered_map<char16_t, quint32> glyphOf;
  std::unordered_map<quint64, double> advanceOf;
};

// A glyph and where it starts along its line; each line opens with an entry
// that holds its number of glyphs and its advance instead.
struct Place
{
  quint32 glyph = 0;
  float x = 0.0f;
};

struct Layout
{
  const Face* face = nullptr; // null when the text could not be laid out
  KrDisplay::LentArray<Place> places; // lent by the packed storage once packed
  std::uint32_t count = 0; // entries of places
  std::uint32_t lines = 0;
  size_t bytes() const { return count * sizeof(Place); }
};

// The world box (x0, y0, x1, y1) of a laid-out run's glyphs: their outlines
// where its placement puts them, turned and scaled with it; false when it is
// not laid out. The box of a text without ink is its origin.
bool glyphBounds(const KrPaint::TextRun& run, const Layout& layout, double box[4]);

// The faces of the families met, and the layout of texts in them.
class Faces
{
public:
  Faces() = default;
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  // The run's lines (wrapped at its wrap width) as glyphs of its family.
  // False when some character has no glyph in the family or needs shaping
  // beyond one glyph a character: the text is then drawn by the painter.
  bool layOut(const KrPaint::TextRun& run, Layout& out);
  size_t size() const { return m_faces.size(); }
  // The face of the family that other's face is of, with the glyphs, advances
  // and outlines other met in it (null when the family has no face here).
  const Face* adopt(const Faces& other, const Face& face);
  // The fonts let go (what was laid out and the outlines stay), on the
  // thread that laid out in them: a font is only of use there.
  void releaseFonts();

private:
  Face* faceOf(const QString& family);
  bool lineGlyphs(Face& face, const QString& line, std::vector<quint32>& glyphs, std::vector<float>& x, float& width);
  // The glyphs of the line and their advances, kerned, as the font gives
  // them for the whole line; false when a character is beyond one glyph.
  bool glyphsAndAdvances(Face& face, const QString& line, std::vector<quint32>& glyphs,
                         std::vector<double>& advances);
  std::vector<QString> wrappedLines(Face& face, const KrPaint::TextRun& run);

  std::vector<std::unique_ptr<Face>> m_faces;
  QHash<QString, Face*> m_byFamily;
  // Kept from one line to the next, so that laying out allocates no more
  // than what it keeps.
  std::vector<quint32> m_indexes, m_glyphs;
  std::vector<double> m_advances;
  std::vector<float> m_x;
  std::vector<Place> m_places;
};
} // namespace KrText

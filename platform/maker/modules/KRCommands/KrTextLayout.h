// Where the text commands put their texts: the justifications of a single
// line, the line below the last, the sizes of aligned and fitted texts and
// the place of a multi-line text in the frame of its two corners.
#pragma once

#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/GePoint3d.h>

#include <QString>

// One justification of a single-line text: its keyword and the kit's modes.
struct CKrTextJustification
{
  const char* keyword; // "Left" for the default (no keyword)
  OdDb::TextHorzMode horizontal;
  OdDb::TextVertMode vertical;
};

// Left first, then Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR:
// the order of the Justify keywords after Left.
const CKrTextJustification* KrTextJustifications(int& count);
// The justification of a keyword (case ignored), or null.
const CKrTextJustification* KrTextJustificationNamed(const QString& keyword);
// The prompt for the point of the justification ("Specify start point of text" for Left).
QString KrTextPointPrompt(const CKrTextJustification& justification);

// The point one line below the given one for texts of the height turned by
// the rotation (radians): the line spacing is 5/3 of the height.
OdGePoint3d KrTextNextLine(const OdGePoint3d& point, double height, double rotation);

// Aligned text between two points: the height that fills the length with the
// characters at 0.7 height times the width factor each (the kit's measure),
// 0 for an empty text or points that coincide.
double KrAlignedTextHeight(const OdGePoint3d& first, const OdGePoint3d& second, int characters, double widthFactor);
// Fitted text of the height between two points: the width factor that fills
// the length; 0 for an empty text, points that coincide or a height not above 0.
double KrFittedWidthFactor(const OdGePoint3d& first, const OdGePoint3d& second, int characters, double height);

// A multi-line text in the frame from the first corner to the opposite one,
// turned by the rotation (radians) about the first corner.
struct CKrMTextFrame
{
  OdGePoint3d location; // the attachment point
  double width = 0.0;   // across the frame, along the rotation
};
CKrMTextFrame KrMTextFrame(const OdGePoint3d& first, const OdGePoint3d& opposite, double rotation,
                           OdDbMText::AttachmentPoint attachment);
// The attachment of a Justify keyword of MTEXT (TL ... BR, case ignored), 0 for none.
int KrMTextAttachmentNamed(const QString& keyword);

// Typed lines to multi-line contents (joined by the paragraph code) and back.
QString KrMTextJoinLines(const QStringList& lines);
QStringList KrMTextSplitLines(const QString& contents);

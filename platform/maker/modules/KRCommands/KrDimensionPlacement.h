// What the dimension commands share once the points are known: the text
// options of the location prompt (Mtext, Text, Angle), the dimension put in
// the drawing with the current dimension settings, and the dimension a
// chain continues from.
#pragma once

#include "KrCommandInput.h"

#include <kit/DbDimension.h>

// The text a dimension shows and the text's angle, as the options set them.
struct CKrDimensionText
{
  bool hasText = false;
  QString text; // "<>" stands for the measurement
  bool hasAngle = false;
  double angle = 0.0;
};

// The location prompts' keywords start with these three, in this order.
enum
{
  kKrDimMtext = 0,
  kKrDimText = 1,
  kKrDimAngle = 2
};

// Asks for the text (Mtext, Text; the measurement offered) or its angle.
void KrAskDimensionText(CKrCommandInput& input, int keyword, const QString& measured, CKrDimensionText& text);

// The dimension's text as it shows with the drawing's current settings.
QString KrMeasuredText(OdDbDatabase* database, OdDbDimension* dimension);

// Gives the dimension the current style and settings and the chosen text,
// puts it in the current space (its block made) and writes "Dimension text = ...".
OdDbObjectId KrAddDimension(OdDbDatabase* database, CKrCommandInput& input, OdDbDimension* dimension,
                            const CKrDimensionText& text = CKrDimensionText());

// The newest dimension of the current space that a chain can continue
// (linear, aligned, three-point angular, ordinate), or a null id.
OdDbObjectId KrLastChainableDimension(OdDbDatabase* database);


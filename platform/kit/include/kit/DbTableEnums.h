// Enumerations that tables and table styles share.
#pragma once

namespace OdDb
{
enum RowType { kUnknownRow = 0, kDataRow = 1, kTitleRow = 2, kHeaderRow = 4 };
enum FlowDirection { kTtoB = 0, kBtoT = 1 };
enum CellAlignment
{
  kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
  kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
};
// Bits: a value may name several grid lines.
enum GridLineType
{
  kInvalidGridLine = 0, kHorzTop = 1, kHorzInside = 2, kHorzBottom = 4, kVertLeft = 8, kVertInside = 16,
  kVertRight = 32, kHorzGridLineTypes = kHorzTop | kHorzBottom | kHorzInside,
  kVertGridLineTypes = kVertLeft | kVertRight | kVertInside, kOuterGridLineTypes = kHorzTop | kHorzBottom | kVertLeft | kVertRight,
  kInnerGridLineTypes = kHorzInside | kVertInside, kAllGridLineTypes = kOuterGridLineTypes | kInnerGridLineTypes
};
enum CellMargin
{
  kCellMarginTop = 1, kCellMarginLeft = 2, kCellMarginBottom = 4, kCellMarginRight = 8,
  kCellMarginHorzSpacing = 16, kCellMarginVertSpacing = 32
};
}

/*
 * Each hook ignores its arguments and returns true at once, so the points stay unwritten.
 */
#include "printpreview/KrLayoutPaper.h"

bool CKrLayoutPaper::drawPaper(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) { return true; }

bool CKrLayoutPaper::drawBorder(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) { return true; }

bool CKrLayoutPaper::drawMargins(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) { return true; }

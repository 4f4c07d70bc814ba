/*
 * Opens the object behind a layout id and holds it as a layout.
 */
#include <maker/KrExport.h>

CKrLayout::CKrLayout(const OdDbObjectId& layoutId) : m_layout(OdDbLayout::cast(layoutId.openObject())) {}

// What the display and preview interfaces draw. The kit's drawables are its
// database objects (entities and block records); the interfaces pass them
// as OdGiDrawable pointers, which these two conversions make and undo.
#pragma once

class OdDbObject;
class OdGiDrawable;

inline OdGiDrawable* odgiDrawable(OdDbObject* object) { return reinterpret_cast<OdGiDrawable*>(object); }
inline OdDbObject* oddbObjectOf(OdGiDrawable* drawable) { return reinterpret_cast<OdDbObject*>(drawable); }

/*
 * Lets a caller work on any wrapper as a plain omObject without knowing its class. Most methods
 * cast the object to omEntity or omDbObject through onEntity or onDbObject and forward to the
 * method of that wrapper, whose result is returned; an object of another class gives 0. Methods
 * that hand out an object first set the caller's pointer to null. CompareObjects takes another
 * way: it checks the type codes and leaves the decision to SameByType.
 */
#include "omEntityHelper_o.h"

#include <kit/OdError.h>

#include "object/omDbObject.h"

namespace
{
// Null for a null object as well as for one of another class, so the callers of both casts need a
// single test.
omEntity* entityOf(omObject* object) { return dynamic_cast<omEntity*>(object); }
omDbObject* dbObjectOf(omObject* object) { return dynamic_cast<omDbObject*>(object); }

// Runs call on the entity side of object: 0 without one.
template <class Call>
int onEntity(omObject* object, Call call)
{
  omEntity* entity = entityOf(object);
  return entity != nullptr ? call(entity) : 0;
}

// Same pattern for what belongs to database objects in general, such as handle, erased state,
// custom data and extension dictionary.
template <class Call>
int onDbObject(omObject* object, Call call)
{
  omDbObject* dbObject = dbObjectOf(object);
  return dbObject != nullptr ? call(dbObject) : 0;
}

// A kit error thrown by the wrapper gives 0 and goes no further.
template <class Call>
int guarded(Call call)
{
  try
  {
    return call();
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Accepts a null out, so methods can call it before their own null test.
template <class T>
void clearOut(T** out)
{
  if (out != nullptr)
    *out = nullptr;
}
} // namespace

omEntityHelper_o* omEntityHelper_o::instance()
{
  // Deleted at process exit with whatever interface object is its child.
  static omEntityHelper_o* helper = new omEntityHelper_o();
  return helper;
}

// Comparing pointers is enough, because the constructor is private and instance() creates just one
// helper.
int omEntityHelper_o::IsSame(omEntityHelper* other) { return other == this ? 1 : 0; }

int omEntityHelper_o::GetColor(omObject* object, omColor** color)
{
  // Cleared before anything can fail, so an object that is no entity leaves null behind and not an
  // old pointer.
  clearOut(color);
  return color == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->get_Color(color); });
}

int omEntityHelper_o::SetColor(omObject* object, omColor* color)
{
  return color == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->put_Color(color); });
}

int omEntityHelper_o::GetLayer(omObject* object, QString* layer)
{
  return onEntity(object, [&](omEntity* e) { return e->get_Layer(layer); });
}

int omEntityHelper_o::SetLayer(omObject* object, const QString& layer)
{
  return onEntity(object, [&](omEntity* e) { return e->put_Layer(layer); });
}

int omEntityHelper_o::GetLineStyle(omObject* object, QString* style)
{
  return style == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->get_LineStyle(style); });
}

int omEntityHelper_o::SetLineStyle(omObject* object, const QString& style)
{
  return onEntity(object, [&](omEntity* e) { return e->put_LineStyle(style); });
}

int omEntityHelper_o::GetVisible(omObject* object, bool* visible)
{
  return visible == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->get_Visible(visible); });
}

int omEntityHelper_o::SetVisible(omObject* object, bool visible)
{
  return onEntity(object, [&](omEntity* e) { return e->put_Visible(visible); });
}

int omEntityHelper_o::GetLineWeight(omObject* object, omLineWeight_e* weight)
{
  return weight == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->get_LineWeight(weight); });
}

int omEntityHelper_o::SetLineWeight(omObject* object, omLineWeight_e weight)
{
  return onEntity(object, [&](omEntity* e) { return e->put_LineWeight(weight); });
}

int omEntityHelper_o::GetCustomData(omObject* object, const QString& application, omCustomData** data)
{
  clearOut(data);
  // Custom data goes through omDbObject and not omEntity, so it also works for wrappers that are
  // no entities.
  return data == nullptr ? 0 : onDbObject(object, [&](omDbObject* o) { return o->GetCustomData(application, data); });
}

int omEntityHelper_o::SetCustomData(omObject* object, const QString& application, omCustomData* data)
{
  return data == nullptr ? 0 : onDbObject(object, [&](omDbObject* o) { return o->SetCustomData(application, data); });
}

int omEntityHelper_o::Select(omObject* object, bool select, bool* selected)
{
  return selected == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->Select(select, selected); });
}

int omEntityHelper_o::GetHyperLink(omObject* object, omHyperLink** link)
{
  clearOut(link);
  return link == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->GetHyperLink(link); });
}

int omEntityHelper_o::SetHyperLink(omObject* object, omHyperLink* link)
{
  return link == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->SetHyperLink(link); });
}

int omEntityHelper_o::DeleteCustomData(omObject* object, const QString& application)
{
  return onDbObject(object, [&](omDbObject* o) { return o->DeleteCustomData(application); });
}

int omEntityHelper_o::DeleteHyperLink(omObject* object)
{
  return onEntity(object, [&](omEntity* e) { return e->DeleteHyperLink(); });
}

// The return value says whether a comparison was possible, *equal how it ended. An exporter (code
// 14) and a drawing properties object (code 116) give 1 with *equal false.
int omEntityHelper_o::CompareObjects(omObject* object, omObject* other, bool* equal)
{
  if (equal == nullptr)
    return 0;
  *equal = false;
  // By now *equal is false, so a caller that ignores the 0 still reads a defined value.
  if (object == nullptr || other == nullptr)
    return 0;
  const int type = static_cast<int>(object->getOmType());
  // Different codes settle the matter without asking a class. Code 0 ends here too, so two objects
  // that both have it count as unequal, even if they are the same object.
  if (type == 0 || type != static_cast<int>(other->getOmType()))
    return 1;
  const int same = SameByType(type, object, other);
  // A negative answer means that the shared code has no entry in the table; this is reported as a
  // failed call, not as unequal.
  if (same < 0)
    return 0;
  *equal = same == 1;
  return 1;
}

int omEntityHelper_o::GetHandle(omObject* object, QString* handle)
{
  if (handle == nullptr)
    return 0;
  return onDbObject(object, [&](omDbObject* o) {
    // Emptied first, since the result of get_Handle is not used: if the wrapper writes nothing,
    // the caller gets an empty text together with 1.
    handle->clear();
    o->get_Handle(handle);
    return 1;
  });
}

int omEntityHelper_o::GetErased(omObject* object, bool* erased)
{
  return erased == nullptr ? 0 : onDbObject(object, [&](omDbObject* o) { return o->get_Erased(erased); });
}

int omEntityHelper_o::SetErased(omObject* object, bool erased)
{
  return onDbObject(object, [&](omDbObject* o) { return o->put_Erased(erased); });
}

int omEntityHelper_o::CreateExtensionDictionary(omObject* object, omDictionary** dictionary)
{
  clearOut(dictionary);
  if (dictionary == nullptr)
    return 0;
  // The three extension dictionary calls run inside guarded, so an OdError from the wrapper
  // becomes 0; other exception types still pass through.
  return onDbObject(object, [&](omDbObject* o) { return guarded([&] { return o->CreateExtensionDictionary(dictionary); }); });
}

int omEntityHelper_o::GetExtensionDictionary(omObject* object, omDictionary** dictionary)
{
  clearOut(dictionary);
  if (dictionary == nullptr)
    return 0;
  return onDbObject(object, [&](omDbObject* o) { return guarded([&] { return o->GetExtensionDictionary(dictionary); }); });
}

int omEntityHelper_o::ReleaseExtensionDictionary(omObject* object, bool* released)
{
  if (released == nullptr)
    return 0;
  return onDbObject(object, [&](omDbObject* o) { return guarded([&] { return o->ReleaseExtensionDictionary(released); }); });
}

int omEntityHelper_o::GetPrintStyle(omObject* object, QString* style)
{
  return onEntity(object, [&](omEntity* e) {
    // Done inside the lambda, so the text is emptied only for an entity; for other objects it
    // keeps its old content.
    if (style != nullptr)
      style->clear();
    return e->get_PrintStyle(style);
  });
}

int omEntityHelper_o::SetPrintStyle(omObject* object, const QString& style)
{
  return onEntity(object, [&](omEntity* e) { return e->put_PrintStyle(style); });
}

int omEntityHelper_o::GetTransparency(omObject* object, omTransparency** transparency)
{
  clearOut(transparency);
  return transparency == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->get_Transparency(transparency); });
}

int omEntityHelper_o::SetTransparency(omObject* object, omTransparency* transparency)
{
  return transparency == nullptr ? 0 : onEntity(object, [&](omEntity* e) { return e->put_Transparency(transparency); });
}

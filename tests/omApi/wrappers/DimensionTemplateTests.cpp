// The dimension level over a stand-in typed dimension wrapper of an aligned
// dimension: text, style, elevation, associativity under the layer lock, and
// the general view that is found again instead of made again.
#include "WrapperFixture.h"

#include "omAlignedDimension_u.h"
#include "dimensions/omDimensionImpl.h"
#include "dimensions/omTypedDimensions.h"

#include <kit/DbAlignedDimension.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>

namespace
{
// Checks the common wrapper layer of dimensions against a drawing built by the fixture. A test
// typically appends an aligned dimension to model space, asks the document for the wrapper of its
// id, calls it, and compares the answer code (1 done, 0 refused) and the stored value. Wrappers
// got through wrap belong to the document, which gives the same pointer for the same id and class,
// so a test does not delete them; wrappers constructed directly are held by the test. Lock tests
// put the dimension on the layer first and lock the layer afterwards.
class Aligned_o : public omGeneralDimension_o<omAlignedDimension_u>
{
public:
  Aligned_o(omObject* parent, const OdDbObjectId& id) : omGeneralDimension_o(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(54));
  }
};

const double kPi = 3.141592653589793;

class DimensionTemplateTest : public WrapperFixture
{
protected:
  OdDbObjectId addDimension(const OdString& layer = L"0")
  {
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setDatabaseDefaults(db.get());
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
    dimension->setDimLinePoint(OdGePoint3d(5, 3, 0));
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(dimension.get());
    dimension->setLayer(layer);
    return id;
  }
  // Ties the dimension to a new association object.
  OdDbObjectId associate(const OdDbObjectId& id)
  {
    // A new dimension has no extension dictionary, so one is created before it is opened. The
    // association goes under the key ACAD_DIMASSOC, where get_Related finds it, and setAt returns
    // its id, by which a test can see later whether it was erased.
    OdDbObjectPtr dimension = id.safeOpenObject(OdDb::kForWrite);
    dimension->createExtensionDictionary();
    OdDbDictionaryPtr dictionary = dimension->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    return dictionary->setAt(L"ACAD_DIMASSOC", OdDbDimAssoc::createObject().get());
  }
  Aligned_o* wrap(const OdDbObjectId& id) { return omDocument_o::getOmObject<Aligned_o>(id, document.get()); }
};

TEST_F(DimensionTemplateTest, TextPositionRotationAndOverrideReadBackAsStored)
{
  Aligned_o* dimension = wrap(addDimension());
  ASSERT_EQ(dimension->SetTextPosition(3, 4), 1);
  double x = 0, y = 0;
  ASSERT_EQ(dimension->GetTextPosition(&x, &y), 1);
  EXPECT_DOUBLE_EQ(x, 3.0);
  EXPECT_DOUBLE_EQ(y, 4.0);

  // Angles from 0 to 2 pi are kept, the upper end included, so 2 pi stays 2 pi. Others are brought
  // in by whole turns: -pi/2 becomes 3 pi/2, -2 pi becomes 0 and 5 pi becomes pi. The reduction is
  // floating-point arithmetic, hence the tolerance of 1e-12.
  const struct { double given, stored; } rotations[] = {
      {-kPi / 2, 3 * kPi / 2}, {-2 * kPi, 0.0}, {2 * kPi, 2 * kPi}, {5 * kPi, kPi}};
  for (const auto& r : rotations)
  {
    double angle = -1;
    ASSERT_EQ(dimension->put_TextRotation(r.given), 1) << r.given;
    ASSERT_EQ(dimension->get_TextRotation(&angle), 1);
    EXPECT_NEAR(angle, r.stored, 1e-12) << r.given;
  }
  EXPECT_EQ(dimension->put_TextRotation(std::nan("")), 0);

  // A bare "<>" only stands for the measured value, so it counts as no override and reads back
  // empty, while "<> mm" adds text and is kept whole. The output starts as "old", so an empty
  // result must have been written by the getter.
  const struct { const char* text; const char* read; } overrides[] = {{"<>", ""}, {"<> mm", "<> mm"}, {"", ""}};
  for (const auto& o : overrides)
  {
    QString text = QStringLiteral("old");
    ASSERT_EQ(dimension->put_TextOverride(QString::fromLatin1(o.text)), 1);
    ASSERT_EQ(dimension->get_TextOverride(&text), 1);
    EXPECT_EQ(text, QString::fromLatin1(o.read)) << o.text;
  }
}

TEST_F(DimensionTemplateTest, TheStyleIsSetByNameOfAnExistingRecordOnly)
{
  Aligned_o* dimension = wrap(addDimension());
  QString name;
  ASSERT_EQ(dimension->get_DimensionStyle(&name), 1);
  EXPECT_EQ(dimension->put_DimensionStyle(QStringLiteral("NoSuchStyle")), 0);
  QString after;
  ASSERT_EQ(dimension->get_DimensionStyle(&after), 1);
  EXPECT_EQ(after, name);
  EXPECT_EQ(dimension->put_DimensionStyle(name), 1);
}

TEST_F(DimensionTemplateTest, AssociativityIsReadAndDroppedButNotOnALockedLayer)
{
  addLayer(L"Locked", false);
  const OdDbObjectId id = addDimension(L"Locked");
  Aligned_o* dimension = wrap(id);
  bool related = true;
  ASSERT_EQ(dimension->get_Related(&related), 1);
  EXPECT_FALSE(related);
  EXPECT_EQ(dimension->DropRelated(), 0);  // no extension dictionary

  const OdDbObjectId association = associate(id);
  ASSERT_EQ(dimension->get_Related(&related), 1);
  EXPECT_TRUE(related);
  // The lock has to be looked at before the association is erased. A check made after the erasure
  // would still answer 0 but lose the link, which the isErased test on the saved id would show.
  setLocked(L"Locked", true);
  EXPECT_EQ(dimension->DropRelated(), 0);
  EXPECT_FALSE(association.isErased());
  setLocked(L"Locked", false);
  EXPECT_EQ(dimension->DropRelated(), 1);
  EXPECT_TRUE(association.isErased());
}

TEST_F(DimensionTemplateTest, AnErasedDimensionIsReadButNotMeasuredOrChanged)
{
  const OdDbObjectId id = addDimension();
  Aligned_o* dimension = wrap(id);
  double value = 0;
  ASSERT_EQ(dimension->get_Measurement(&value), 1);
  EXPECT_DOUBLE_EQ(value, 10.0);
  // The measurement was read with success just before, so its 0 after this line comes from the
  // erasure alone. The elevation is a stored property and can still be read; changes are refused.
  erase(id);
  EXPECT_EQ(dimension->get_Measurement(&value), 0);
  EXPECT_EQ(dimension->get_Elevation(&value), 1);
  EXPECT_EQ(dimension->put_Elevation(2.0), 0);
  EXPECT_EQ(dimension->SetUseDefaultPosition(), 0);
}

TEST_F(DimensionTemplateTest, TheGeneralViewIsOneWrapperHoweverOftenItIsAskedFor)
{
  const OdDbObjectId id = addDimension();
  Aligned_o* dimension = wrap(id);
  omGeneralDimension* view = nullptr;
  ASSERT_EQ(dimension->GetGeneralDimension(&view), 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getOmType(), static_cast<omObjectType_e>(53));
  // A view made anew at each call would fail at the second round and would also add to the
  // children of the document. In the end there are two: the typed wrapper and its view. Both cover
  // one object id, so the lookup must also tell them apart by class.
  for (int i = 0; i < 10000; ++i)
  {
    omGeneralDimension* again = nullptr;
    ASSERT_EQ(dimension->GetGeneralDimension(&again), 1);
    ASSERT_EQ(again, view) << i;
  }
  EXPECT_EQ(childCount(), 2);
  EXPECT_EQ(wrap(id), dimension);
  ASSERT_EQ(view->put_Elevation(1.5), 1);
  double elevation = 0;
  ASSERT_EQ(dimension->get_Elevation(&elevation), 1);
  EXPECT_DOUBLE_EQ(elevation, 1.5);
}

TEST_F(DimensionTemplateTest, TheNormalTheStyleObjectAndTheOverridesObject)
{
  addLayer(L"Locked", false);
  Aligned_o* dimension = wrap(addDimension());
  Aligned_o* locked = wrap(addDimension(L"Locked"));
  setLocked(L"Locked", true);
  omMathVector* normal = nullptr;
  ASSERT_EQ(dimension->GetNormal(&normal), 1);
  std::unique_ptr<omMathVector> first(normal);
  ASSERT_EQ(dimension->GetNormal(&normal), 1);
  std::unique_ptr<omMathVector> second(normal);
  EXPECT_NE(first.get(), second.get()) << "a new vector each time";
  // The vector of length 5 shows that SetNormal does not ask for a unit vector. A zero vector has
  // no direction and is refused like a null pointer.
  omMathVector_o up(nullptr, 0, 0, 1), zero(nullptr), longer(nullptr, 0, 5, 0);
  EXPECT_EQ(first->IsSame(&up), 1);
  EXPECT_EQ(dimension->SetNormal(&zero), 0);
  EXPECT_EQ(dimension->SetNormal(nullptr), 0);
  ASSERT_EQ(dimension->SetNormal(&longer), 1);
  EXPECT_EQ(locked->SetNormal(&longer), 0) << "the kit refuses a change on a locked layer";

  omDimensionStyle* style = nullptr;
  ASSERT_EQ(dimension->GetDimensionStyleData(&style), 1);
  ASSERT_NE(style, nullptr);
  QString name, expected;
  ASSERT_EQ(style->get_Name(&name), 1);
  ASSERT_EQ(dimension->get_DimensionStyle(&expected), 1);
  EXPECT_EQ(name, expected);
  omDimensionStyle* again = nullptr;
  ASSERT_EQ(locked->GetDimensionStyleData(&again), 1);
  EXPECT_EQ(again, style) << "one wrapper per style record";
  EXPECT_EQ(dimension->GetDimensionStyleData(nullptr), 0);

  omDimensionStyleUserData* overrides = nullptr;
  ASSERT_EQ(dimension->GetDimensionStyleUserData(&overrides), 1);
  ASSERT_NE(overrides, nullptr);
  EXPECT_EQ(overrides->getOmParent(), dimension);
  omDimensionStyleUserData* same = nullptr;
  ASSERT_EQ(dimension->GetDimensionStyleUserData(&same), 1);
  EXPECT_EQ(same, overrides);

  // An entity in no database has no overrides object.
  OdDbAlignedDimensionPtr loose = OdDbAlignedDimension::createObject();
  std::unique_ptr<omGeneralDimensionView_o> held(new omGeneralDimensionView_o(nullptr, OdDbObjectPtr(loose.get())));
  ASSERT_EQ(held->GetDimensionStyleUserData(&same), 1);
  EXPECT_EQ(same, nullptr);
}

// The document hands out a dimension as the wrapper of its kind; a wrapper of
// a kind that names another kit class opens nothing, yet its general view does.
TEST_F(DimensionTemplateTest, TypedWrappersComeByKindAndAcceptTheirKitClassOnly)
{
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (OdDbDimension* d : {static_cast<OdDbDimension*>(rotated.get()), static_cast<OdDbDimension*>(radial.get())})
    d->setDatabaseDefaults(db.get());
  const OdDbObjectId rotatedId = model->appendOdDbEntity(rotated.get());
  const OdDbObjectId radialId = model->appendOdDbEntity(radial.get());
  const OdDbObjectId alignedId = addDimension();
  // The kit pointers are dropped here so that the new entities are closed before the document
  // opens them again by handle.
  model = nullptr, rotated = nullptr, radial = nullptr;

  const struct { OdDbObjectId id; int type; } kinds[] = {{rotatedId, 55}, {radialId, 58}, {alignedId, 54}};
  for (const auto& k : kinds)
  {
    QString handle;
    omObjectType_e type = static_cast<omObjectType_e>(0);
    omObject* wrapper = nullptr;
    handle = QString::number(static_cast<qulonglong>(k.id.getHandle().value()), 16);
    ASSERT_EQ(document->GetObjectByHandle(handle, &type, &wrapper), 1) << k.type;
    EXPECT_EQ(static_cast<int>(type), k.type);
    EXPECT_EQ(static_cast<int>(wrapper->getOmType()), k.type);
  }

  // This wrapper expects a large radial dimension but is given the id of a plain radial one, so
  // what has to open the entity answers 0. The erased flag then reads true although nothing was
  // erased: it tells that the object does not open as this class.
  std::unique_ptr<omJoggedDimension_o> jogged(new omJoggedDimension_o(document.get(), radialId));
  QString layer;
  EXPECT_EQ(jogged->get_Layer(&layer), 0) << "a radial dimension is no jogged one";
  bool erased = false;
  EXPECT_EQ(jogged->get_Erased(&erased), 1);
  EXPECT_TRUE(erased);
  omGeneralDimension* view = nullptr;
  ASSERT_EQ(jogged->GetGeneralDimension(&view), 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->get_Layer(&layer), 1);
  EXPECT_EQ(jogged->GetGeneralDimension(nullptr), 0);
  // What needs no open still works on a drawing object of another class.
  double x = 0, y = 0;
  EXPECT_EQ(jogged->GetTextPosition(&x, &y), 0);
  QString handle;
  ASSERT_EQ(jogged->get_Handle(&handle), 1);
  EXPECT_EQ(handle, QString::number(static_cast<qulonglong>(radialId.getHandle().value()), 16).toUpper());
}

// A wrapper made from a kit object holds it only when it is of its own class;
// each finished wrapper reports its own type code, its general view 53.
TEST_F(DimensionTemplateTest, AWrapperOfAKitObjectHoldsOnlyItsOwnClass)
{
  const OdDbObjectPtr radial = OdDbRadialDimension::createObject();
  omJoggedDimension_o refused(nullptr, radial);
  bool erased = true;
  EXPECT_EQ(refused.get_Erased(&erased), 0);
  // The invalid start value is never dereferenced; it proves that the getter itself writes null. A
  // wrapper that refused its kit object has nothing to view, and the answer is still 1.
  omGeneralDimension* view = reinterpret_cast<omGeneralDimension*>(1);
  ASSERT_EQ(refused.GetGeneralDimension(&view), 1);
  EXPECT_EQ(view, nullptr);

  std::unique_ptr<omObject> wrappers[] = {
      std::make_unique<omJoggedDimension_o>(nullptr, OdDbObjectPtr(OdDbRadialDimensionLarge::createObject())),
      std::make_unique<omOrdinateDimension_o>(nullptr, OdDbObjectPtr(OdDbOrdinateDimension::createObject())),
      std::make_unique<omRadialDimension_o>(nullptr, radial),
      std::make_unique<omRotatedDimension_o>(nullptr, OdDbObjectPtr(OdDbRotatedDimension::createObject()))};
  const int codes[] = {59, 60, 58, 55};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(static_cast<int>(wrappers[i]->getOmType()), codes[i]) << i;
  auto* held = dynamic_cast<omRadialDimension_o*>(wrappers[2].get());
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->GetGeneralDimension(&view), 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(static_cast<int>(view->getOmType()), 53);
  EXPECT_EQ(held->get_Erased(&erased), 1);
  EXPECT_FALSE(erased);
  // The wrapper has no document as its parent, so the view made from it is released by the test.
  delete view;
}
} // namespace

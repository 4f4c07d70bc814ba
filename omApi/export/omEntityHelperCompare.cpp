// The type-aware identity test of the entity helper: each type code's class
// answers with its own IsSame.
#include "omEntityHelper_o.h"

#include <om/omApplication.h>
#include <om/omDocument.h>
#include <om/omModel.h>
#include <om/omSheet.h>
#include <om/omSelectionManager.h>
#include <om/omBlockDefinition.h>
#include <om/omBlockInstance.h>
#include <om/omAttributeDefinition.h>
#include <om/omExternalReference.h>
#include <om/omAttributeInstance.h>
#include <om/omPrintManager.h>
#include <om/omSketchManager.h>
#include <om/omReferenceImage.h>
#include <om/omDocumentExporter.h>
#include <om/omCommand.h>
#include <om/omUserCommand.h>
#include <om/omMenuItem.h>
#include <om/omToolbar.h>
#include <om/omToolbarItem.h>
#include <om/omCommandMessage.h>
#include <om/omLine.h>
#include <om/omCircle.h>
#include <om/omCircleArc.h>
#include <om/omSimpleNote.h>
#include <om/omPoint.h>
#include <om/omEllipseArc.h>
#include <om/omPolyLine.h>
#include <om/omRay.h>
#include <om/omInfiniteLine.h>
#include <om/omNote.h>
#include <om/omLayer.h>
#include <om/omColor.h>
#include <om/omLayerManager.h>
#include <om/omTextStyleManager.h>
#include <om/omTextStyle.h>
#include <om/omDimensionStyle.h>
#include <om/omDimensionStyleManager.h>
#include <om/omSelectionFilter.h>
#include <om/omRichLine.h>
#include <om/omRichLineStyle.h>
#include <om/omRichLineStyleManager.h>
#include <om/omCustomData.h>
#include <om/omDimensionStyleAngularDimensionOptions.h>
#include <om/omDimensionStyleArrowsOptions.h>
#include <om/omDimensionStyleDualDimensionOptions.h>
#include <om/omDimensionStyleLinearDimensionOptions.h>
#include <om/omDimensionStyleRadialDiameterDimensionOptions.h>
#include <om/omDimensionStyleFitOptions.h>
#include <om/omDimensionStyleLineOptions.h>
#include <om/omDimensionStyleTextOptions.h>
#include <om/omDimensionStyleToleranceOptions.h>
#include <om/omAngularDimension.h>
#include <om/omGeneralDimension.h>
#include <om/omAlignedDimension.h>
#include <om/omRotatedDimension.h>
#include <om/omArcLengthDimension.h>
#include <om/omDiameterDimension.h>
#include <om/omRadialDimension.h>
#include <om/omJoggedDimension.h>
#include <om/omOrdinateDimension.h>
#include <om/omLeader.h>
#include <om/omTolerance.h>
#include <om/omCustomPropertyControl.h>
#include <om/omHyperLink.h>
#include <om/omPolyLine3D.h>
#include <om/omSpline.h>
#include <om/omFace.h>
#include <om/omSolid.h>
#include <om/omPolygonMesh.h>
#include <om/omPolyFaceMesh.h>
#include <om/omHatch.h>
#include <om/omHatchPattern.h>
#include <om/omHatchBoundaryLoop.h>
#include <om/omMathUtility.h>
#include <om/omMathTransform.h>
#include <om/omMathPoint.h>
#include <om/omMathLine.h>
#include <om/omMathVector.h>
#include <om/omMathPlane.h>
#include <om/omCustomCoordinateSystemManager.h>
#include <om/omCustomCoordinateSystem.h>
#include <om/omViewManager.h>
#include <om/omNamedView.h>
#include <om/omModelNamedView.h>
#include <om/omSheetNamedView.h>
#include <om/omEmbeddedObject.h>
#include <om/omOMWindow.h>
#include <om/omRegion.h>
#include <om/omTable.h>
#include <om/omSystemFiles.h>
#include <om/omTableStyle.h>
#include <om/omTableStyleManager.h>
#include <om/omViewport.h>
#include <om/omEntityHelper.h>
#include <om/omGroup.h>
#include <om/omApplicationOptions.h>
#include <om/omTracker.h>
#include <om/omDictionary.h>
#include <om/omXRecord.h>
#include <om/omShape.h>
#include <om/omLineStyle.h>
#include <om/omLineStyleManager.h>
#include <om/omShapeManager.h>
#include <om/omLispFunction.h>
#include <om/omLispParameter.h>
#include <om/omDimensionStyleUserData.h>
#include <om/omMathCircArc.h>
#include <om/omMathEllipArc.h>
#include <om/omDrawingSupportFiles.h>
#include <om/omInterfaceFiles.h>
#include <om/omTrace.h>
#include <om/omContextMenuItem.h>
#include <om/omHighlightSet.h>
#include <om/omMacroManager.h>
#include <om/omColorPicker.h>
#include <om/omDrawingProperties.h>
#include <om/omSolidBackground.h>
#include <om/omGradientBackground.h>
#include <om/omImageBackground.h>
#include <om/omTransparency.h>
#include <om/omViewTile.h>

namespace
{
// Every instance of sameAs has this one signature whatever its class, which is what lets unrelated
// interface classes share a single array and be called with plain omObject pointers.
typedef int (*SameFunction)(omObject*, omObject*);

// One function is generated per class in the table. The cast and the call need the full definition
// of T, so each class listed must have its header included above. What counts as the same is left
// to the class: two omDocumentExporter_o objects match when they have the same parent, while
// omEntityHelper_o matches only itself. The answer is 1 or 0 and never negative, which keeps -1
// free for SameByType to report an unknown code.
template <class T>
int sameAs(omObject* first, omObject* second)
{
  // The cast tests the real class of the object, whereas the type code is only a number the object
  // was given. An object whose code does not fit its class ends up as null here and gives 0
  // instead of a call through a wrong pointer. A null first gives null as well.
  T* a = dynamic_cast<T*>(first);
  // The second object needs its own cast because IsSame takes a pointer to the interface class,
  // and nothing before this point has shown that both objects are of that class.
  T* b = dynamic_cast<T*>(second);
  // The null tests must stay in front of the call, as a is dereferenced there. Only an answer of
  // exactly 1 counts as the same; any other value is turned into 0, so callers can compare the
  // result with 1.
  return a != nullptr && b != nullptr && a->IsSame(b) == 1 ? 1 : 0;
}

// By type code, from 1.
const SameFunction kSame[] = {
    &sameAs<omApplication>,
    &sameAs<omDocument>,
    &sameAs<omModel>,
    &sameAs<omSheet>,
    &sameAs<omSelectionManager>,
    &sameAs<omBlockDefinition>,
    &sameAs<omBlockInstance>,
    &sameAs<omAttributeDefinition>,
    &sameAs<omExternalReference>,
    &sameAs<omAttributeInstance>,
    &sameAs<omPrintManager>,
    &sameAs<omSketchManager>,
    &sameAs<omReferenceImage>,
    &sameAs<omDocumentExporter>,
    &sameAs<omCommand>,
    &sameAs<omUserCommand>,
    &sameAs<omMenuItem>,
    &sameAs<omToolbar>,
    &sameAs<omToolbarItem>,
    &sameAs<omCommandMessage>,
    &sameAs<omLine>,
    &sameAs<omCircle>,
    &sameAs<omCircleArc>,
    &sameAs<omSimpleNote>,
    &sameAs<omPoint>,
    &sameAs<omEllipseArc>,
    &sameAs<omPolyLine>,
    &sameAs<omRay>,
    &sameAs<omInfiniteLine>,
    &sameAs<omNote>,
    &sameAs<omLayer>,
    &sameAs<omColor>,
    &sameAs<omLayerManager>,
    &sameAs<omTextStyleManager>,
    &sameAs<omTextStyle>,
    &sameAs<omDimensionStyle>,
    &sameAs<omDimensionStyleManager>,
    &sameAs<omSelectionFilter>,
    &sameAs<omRichLine>,
    &sameAs<omRichLineStyle>,
    &sameAs<omRichLineStyleManager>,
    &sameAs<omCustomData>,
    &sameAs<omDimensionStyleAngularDimensionOptions>,
    &sameAs<omDimensionStyleArrowsOptions>,
    &sameAs<omDimensionStyleDualDimensionOptions>,
    &sameAs<omDimensionStyleLinearDimensionOptions>,
    &sameAs<omDimensionStyleRadialDiameterDimensionOptions>,
    &sameAs<omDimensionStyleFitOptions>,
    &sameAs<omDimensionStyleLineOptions>,
    &sameAs<omDimensionStyleTextOptions>,
    &sameAs<omDimensionStyleToleranceOptions>,
    &sameAs<omAngularDimension>,
    &sameAs<omGeneralDimension>,
    &sameAs<omAlignedDimension>,
    &sameAs<omRotatedDimension>,
    &sameAs<omArcLengthDimension>,
    &sameAs<omDiameterDimension>,
    &sameAs<omRadialDimension>,
    &sameAs<omJoggedDimension>,
    &sameAs<omOrdinateDimension>,
    &sameAs<omLeader>,
    &sameAs<omTolerance>,
    &sameAs<omCustomPropertyControl>,
    &sameAs<omHyperLink>,
    &sameAs<omPolyLine3D>,
    &sameAs<omSpline>,
    &sameAs<omFace>,
    &sameAs<omSolid>,
    &sameAs<omPolygonMesh>,
    &sameAs<omPolyFaceMesh>,
    &sameAs<omHatch>,
    &sameAs<omHatchPattern>,
    &sameAs<omHatchBoundaryLoop>,
    &sameAs<omMathUtility>,
    &sameAs<omMathTransform>,
    &sameAs<omMathPoint>,
    &sameAs<omMathLine>,
    &sameAs<omMathVector>,
    &sameAs<omMathPlane>,
    &sameAs<omCustomCoordinateSystemManager>,
    &sameAs<omCustomCoordinateSystem>,
    &sameAs<omViewManager>,
    &sameAs<omNamedView>,
    &sameAs<omModelNamedView>,
    &sameAs<omSheetNamedView>,
    &sameAs<omEmbeddedObject>,
    &sameAs<omOMWindow>,
    &sameAs<omRegion>,
    &sameAs<omTable>,
    &sameAs<omSystemFiles>,
    &sameAs<omTableStyle>,
    &sameAs<omTableStyleManager>,
    &sameAs<omViewport>,
    &sameAs<omEntityHelper>,
    &sameAs<omGroup>,
    &sameAs<omApplicationOptions>,
    &sameAs<omTracker>,
    &sameAs<omDictionary>,
    &sameAs<omXRecord>,
    &sameAs<omShape>,
    &sameAs<omLineStyle>,
    &sameAs<omLineStyleManager>,
    &sameAs<omShapeManager>,
    &sameAs<omLispFunction>,
    &sameAs<omLispParameter>,
    &sameAs<omDimensionStyleUserData>,
    &sameAs<omMathCircArc>,
    &sameAs<omMathEllipArc>,
    &sameAs<omDrawingSupportFiles>,
    &sameAs<omInterfaceFiles>,
    &sameAs<omTrace>,
    &sameAs<omContextMenuItem>,
    &sameAs<omHighlightSet>,
    &sameAs<omMacroManager>,
    &sameAs<omColorPicker>,
    &sameAs<omDrawingProperties>,
    &sameAs<omSolidBackground>,
    &sameAs<omGradientBackground>,
    &sameAs<omImageBackground>,
    &sameAs<omTransparency>,
    &sameAs<omViewTile>,
};
} // namespace

// Picks the comparison by position in kSame, so the order of that table is part of the contract
// with the codes that constructors pass to setOmType. An entry inserted or removed in the middle
// would shift all codes after it: with one more entry near the top, code 14 would no longer reach
// omDocumentExporter. A further class belongs at the end, with the next free code. The result has
// three values: 1 for the same, 0 for different or for objects not of the class, and -1 for a code
// without an entry. CompareObjects depends on telling the last two apart.
int omEntityHelper_o::SameByType(int typeCode, omObject* first, omObject* second)
{
  // Taken from the array itself, so the limit follows when the table grows; at present it is 121.
  // The cast to int keeps the comparison below signed. Against an unsigned count, a negative code
  // would be converted to a very large number.
  const int count = static_cast<int>(sizeof kSame / sizeof kSame[0]);
  // Both ends need the test, because codes start at 1 and the array at 0. Code 1 reaches
  // omApplication and code 121 reaches omViewTile, while 0 and 122 are turned away before the
  // array is read.
  if (typeCode < 1 || typeCode > count)
    return -1;
  // Subtracting 1 turns the code into an index: 116 reads element 115, omDrawingProperties. The
  // objects need no null check here, since the casts in sameAs let null through and the answer is
  // then 0.
  return kSame[typeCode - 1](first, second);
}

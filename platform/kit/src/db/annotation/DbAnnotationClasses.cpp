#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>

void odDbInitAnnotationClasses()
{
  OdDbText::desc();
  OdDbAttributeDefinition::desc();
  OdDbAttribute::desc();
  OdDbMText::desc();
  OdDbBlockReference::desc();
  OdDbMInsertBlock::desc();
}

// The kind of value that a DXF group code (or a result-buffer code) carries.
#pragma once

#include <kit/OdPlatform.h>

class KIT_EXPORT OdDxfCode
{
public:
  enum Type
  {
    Unknown = 0,
    Name = 1,
    String = 2,
    Bool = 3,
    Integer8 = 4,
    Integer16 = 5,
    Integer32 = 6,
    Double = 7,
    Angle = 8,
    Point = 9,
    BinaryChunk = 10,
    LayerName = 11,
    Handle = 12,
    ObjectId = 13,
    SoftPointerId = 14,
    HardPointerId = 15,
    SoftOwnershipId = 16,
    HardOwnershipId = 17,
    Integer64 = 18
  };

  // The group-code ranges of the drawing exchange format, the result-buffer
  // codes from 5000 on (5001 real, 5002 and 5009 points, 5003 short, 5004 and
  // 5008 angles, 5005 text, 5006 object, 5010 long) and the negative codes
  // of entity lists. Codes without a value (5000, 5007 selection set, 5011
  // colour, -3 ...) are Unknown.
  static Type _getType(int code);

  static bool isObjectIdType(Type t) { return t >= ObjectId && t <= HardOwnershipId; }
  static bool isTextType(Type t) { return t == Name || t == String || t == LayerName || t == Handle; }
  static bool isIntegerType(Type t) { return t == Bool || (t >= Integer8 && t <= Integer32) || t == Integer64; }
  static bool isRealType(Type t) { return t == Double || t == Angle; }
};

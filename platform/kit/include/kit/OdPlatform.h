// Basic types of the drawing kit.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int8_t OdInt8;
typedef uint8_t OdUInt8;
typedef int16_t OdInt16;
typedef uint16_t OdUInt16;
typedef int32_t OdInt32;
typedef uint32_t OdUInt32;
typedef int64_t OdInt64;
typedef uint64_t OdUInt64;
typedef wchar_t OdChar;
typedef OdUInt8 OdUInt8Type;

#define KIT_EXPORT __attribute__((visibility("default")))
#define ODRX_ABSTRACT
#define ODA_ASSUME(x)

// Kit version reported by modules through odrxGetAPIVersion.
enum { kKitMajorVersion = 3, kKitMinorVersion = 9, kKitMajorBuild = 1, kKitMinorBuild = 0 };

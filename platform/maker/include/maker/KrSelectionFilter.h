// Selection filter lists: group code and value pairs that an entity must
// match to be selected, with -4 groupings (<AND AND>, <OR OR>, <NOT NOT>,
// <XOR XOR>) and -4 relational tests ("=", "!=", "/=", "<>", "<", "<=", ">",
// ">=", "*") on the number that follows.
//
// Codes read: 0 entity type (the DXF name), 8 layer, 6 linetype, 2 block name
// of a block reference (texts are wildcard patterns, case ignored: "*", "?",
// "#" a digit, "@" a letter, "." neither, "~" at the start negates, ","
// separates alternatives), 62 colour index (256 by layer, 0 by block), 67 space
// (0 model, 1 paper). An element of any other code, or a malformed list,
// matches nothing.
#pragma once

class OdDbEntity;
struct zpt_resbufW;

// True when there is no filter or the entity matches the whole list.
bool KrEntityPassesFilter(const OdDbEntity* entity, const zpt_resbufW* filter);

// Whether the text matches the wildcard pattern (case ignored).
bool KrWildcardMatch(const wchar_t* pattern, const wchar_t* text);

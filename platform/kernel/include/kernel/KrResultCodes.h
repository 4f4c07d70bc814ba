// Result codes of prompts, commands and the C-level interface. They are plain
// int constants, since every interface that carries them (returns, result
// arguments, the type of a result value) is an int. tools/result-codes
// writes these names where hand-written code had the bare numbers.
#pragma once

inline constexpr int kKrResultNormal = 5100;
// No value: an empty answer, or nothing to do. Also the type code that ends
// a value chain (kKrTypeEnd).
inline constexpr int kKrResultNone = 5000;
// A value or a list could not be made: memory ran out.
inline constexpr int kKrResultNoMemory = -5000;
inline constexpr int kKrResultError = -5001;
inline constexpr int kKrResultCancel = -5002;
inline constexpr int kKrResultRejected = -5003;
inline constexpr int kKrResultKeyword = -5005;

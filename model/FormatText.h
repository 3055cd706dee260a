#pragma once

#include <cstdarg>

/** The editor's printf-like formatter (kilo notation "1k23", '%b' binary, '%n'
    repeat, '?' for an unknown conversion). Writes at most capacity - 1 characters
    and a NUL, returns the length written. Uses no heap. */
int formatText (char* out, int capacity, const char* format, ...);
int formatTextV (char* out, int capacity, const char* format, va_list args);

/** Reads an optionally signed decimal number ('.' fraction, or 'k' for kilo:
    "1k25" = 1250). Returns the characters read; *out is 0 when no digit was read. */
int parseNumber (const char* text, int length, float* out) noexcept;

/** Reads an optionally signed integer ('%' first: binary). Saturates instead of
    overflowing. Returns the characters read. */
int parseInteger (const char* text, int length, int* out) noexcept;

// numeric/real48.h: the 6-byte real form of typed answers and plot units.
//
// 1 sign bit, an 8-bit exponent with bias 129 (0 means the value 0) and 39
// stored fraction bits behind an implicit 1: 40 significant bits, magnitudes
// from 2^-128 to just under 2^127.
#pragma once

#include "numeric/real.h"
#include "platform/error.h"

namespace datenbild {

// The value `x` becomes in the 6-byte form: its first 40 significant bits,
// rounded up by one unit of the last kept bit when the first dropped bit is 1
// (whatever follows it). A rounded magnitude below 2^-128 becomes 0 (the form
// has no negative zero, +0 is returned); so does any 80-bit denormal.
// Returns false, leaving `stored` untouched, when the rounded magnitude reaches
// 2^127 (x at or beyond 2^127 - 2^86), or x is not finite.
bool to_real48(Real x, Real& stored);

// As to_real48, but a value the form cannot hold ends the program with
// run-time error 205 at `site`, `cause` naming it on standard error.
Real store_real48(Real x, ErrorSite site, const ErrorCause& cause);

}  // namespace datenbild

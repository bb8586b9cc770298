// numeric/log_power.h: decimal logarithm and power for the logarithmic axes.
#pragma once

#include "numeric/real.h"

namespace datenbild {

// ln(x) times the ten-digit constant 0.4342944819 (80-bit significand
// DE5BD8A93001D3D5): every result is about 7.5e-12 smaller in magnitude than
// the true decimal logarithm, so lg(10) is 0.99999999999251... Callers that
// need whole decades round. For x <= 0 writes the console line
// "Argumentfehler: lg(x): x <= 0 !!!" and gives 0.
Real lg(Real x);

// x to the power y: e^(y ln x) for x > 0. For x <= 0 only whole exponents
// from -32767 to 32767 pass (0 for x = 0, the signed power for x < 0);
// otherwise the console line "x_hoch_y(x,y): nur ganzzahlige Exponenten
// zulässig bei x<0" and 0. x = y = 0 writes "x_hoch_y(x,y): x = 0 und y = 0"
// first and gives 0.
Real x_hoch_y(Real x, Real y);

// The factor of lg, built from its bits.
Real lg_factor();

}  // namespace datenbild

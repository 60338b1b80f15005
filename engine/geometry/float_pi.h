// pi and its multiples as the 32-bit floats the drawing's angles are stored and specified with:
// every angle derived from them comes out the same on every machine.
#pragma once

inline constexpr float pi_f_ = 3.1415927f;
inline constexpr float two_pi_f_ = 6.2831855f;  // the 32-bit product 2 x pi_f_
inline constexpr float half_pi_f_ = 1.5707964f;

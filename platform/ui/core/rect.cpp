/*
 * Multiplies and divides in 64 bits so that the product cannot overflow, and rounds on magnitudes
 * so that both signs behave alike: for MulDiv(-7, 1, 2), (7 + 1) / 2 = 4 gives -4.
 */
#include "platform/ui/core/rect.h"

#include <cstdint>
#include <limits>

namespace platform {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t half = (c < 0 ? -static_cast<std::int64_t>(c) : c) / 2;
  bool negative = (product < 0) != (c < 0);
  std::int64_t magnitude = (product < 0 ? -product : product) + half;
  std::int64_t quotient = magnitude / (c < 0 ? -static_cast<std::int64_t>(c) : c);
  if (quotient > std::numeric_limits<int>::max()) return -1;  // as Windows: overflow gives -1
  return static_cast<int>(negative ? -quotient : quotient);
}

}  // namespace platform

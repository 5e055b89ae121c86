// A rectangle in pixels as the Windows calls use it: left/top inclusive,
// right/bottom exclusive.
#pragma once

namespace platform {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// MulDiv as Windows computes it: a * b / c in 64 bits, rounded half away from
// zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace platform

// Beep(frequency, duration): a short audible signal. The window system's bell
// stands for the tone (its pitch and length are the desktop's); the call
// returns at once rather than blocking for the duration.
#pragma once

#include <cstdint>

namespace platform {

bool Beep(std::uint32_t frequencyHz, std::uint32_t durationMs);

// How many times Beep has been called in this process (tests count signals).
int BeepCount();

}  // namespace platform

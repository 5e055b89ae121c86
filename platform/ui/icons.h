// Icons: the programs' icon resources (read from the current resource source)
// and the system's standard message icons.
#pragma once

#include <cstdint>

#include <QIcon>

namespace platform {

inline constexpr std::uint16_t IDI_APPLICATION = 32512;
inline constexpr std::uint16_t IDI_HAND = 32513;
inline constexpr std::uint16_t IDI_QUESTION = 32514;
inline constexpr std::uint16_t IDI_EXCLAMATION = 32515;
inline constexpr std::uint16_t IDI_ASTERISK = 32516;

// Icon resource `id` of the current resource source; a null icon when absent.
QIcon LoadIconResource(std::uint16_t id);

// One of the IDI_* icons above, drawn by the current style; null for others.
QIcon LoadStandardIcon(std::uint16_t idi);

}  // namespace platform

// The compiled resources of both programs, built into them: the bytes of
// lexinstall.res and dictpick.res (32-bit .res files). A program registers its
// block as its own resources at start-up (platform::SetProgramResources).
#pragma once

#include <cstdint>
#include <span>

namespace resources {

std::span<const std::uint8_t> LexinstallResourceData();
std::span<const std::uint8_t> DictpickResourceData();

}  // namespace resources

#include "resources/embedded_resources.h"

#include <cstddef>

namespace resources {

// Defined in the sources generated from the .res files.
extern const std::uint8_t kLexinstallRes[];
extern const std::size_t kLexinstallResSize;
extern const std::uint8_t kDictpickRes[];
extern const std::size_t kDictpickResSize;

std::span<const std::uint8_t> LexinstallResourceData() {
  return {kLexinstallRes, kLexinstallResSize};
}

std::span<const std::uint8_t> DictpickResourceData() {
  return {kDictpickRes, kDictpickResSize};
}

}  // namespace resources

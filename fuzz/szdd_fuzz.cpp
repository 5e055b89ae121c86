// Expands arbitrary bytes as an SZDD file into a sink capped at 256 KiB, with the
// source fed in uneven pieces, and checks the contract of the result: a count
// equal to what reached the sink, or a negative error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lz/lz_error.h"
#include "platform/lz/memory_stream.h"
#include "platform/lz/szdd_expander.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t chunk = size > 0 ? 1 + data[size - 1] % 97 : 1;
  for (std::size_t piece : {static_cast<std::size_t>(-1), chunk}) {
    platform::MemorySource source(bytes, piece);
    platform::MemorySink sink(256 << 10);
    long result = platform::ExpandSzdd(source, sink);
    if (result >= 0 && static_cast<std::size_t>(result) != sink.Bytes().size()) std::abort();
    if (result < 0 && result != platform::LZERROR_READ && result != platform::LZERROR_WRITE &&
        result != platform::LZERROR_UNKNOWNALG) {
      std::abort();
    }
  }
  return 0;
}

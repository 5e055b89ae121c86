// Two properties on arbitrary bytes:
// - expanded as an SZDD file (into a sink capped at 256 KiB, the source fed
//   whole and in uneven pieces), the result is a count equal to what reached
//   the sink, or one of the documented negative errors;
// - compressed and expanded again, the bytes come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lz/lz_error.h"
#include "platform/files/host/memory_stream.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_expander.h"

namespace {

void CheckExpansion(std::string_view bytes, std::size_t piece) {
  platform::MemorySource source(bytes, piece);
  platform::MemorySink sink(256 << 10);
  long result = platform::ExpandSzdd(source, sink);
  if (result >= 0 && static_cast<std::size_t>(result) != sink.Bytes().size()) std::abort();
  if (result < 0 && result != platform::LZERROR_READ && result != platform::LZERROR_WRITE &&
      result != platform::LZERROR_UNKNOWNALG) {
    std::abort();
  }
}

void CheckRoundTrip(std::string_view bytes) {
  platform::MemorySource plain(bytes);
  platform::MemorySink packed;
  if (platform::CompressSzdd(plain, static_cast<std::uint32_t>(bytes.size()), 'x', packed) < 0) std::abort();
  platform::MemorySource source(packed.Bytes());
  platform::MemorySink unpacked;
  if (platform::ExpandSzdd(source, unpacked) != static_cast<long>(bytes.size())) std::abort();
  if (unpacked.Bytes() != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckExpansion(bytes, static_cast<std::size_t>(-1));
  CheckExpansion(bytes, size > 0 ? 1 + data[size - 1] % 97 : 1);
  CheckRoundTrip(bytes);
  return 0;
}

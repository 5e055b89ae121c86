// The decoder keeps its history in the output buffer itself: the 4096 bytes
// before the write point are the ring's contents, so a match is a copy from a
// fixed distance back and never needs a modulo per byte. When the buffer
// fills, its new part goes to the sink and the last 4096 bytes move to the
// front. Whole groups (a control byte and its eight items) are decoded without
// bounds checks while enough input, output room and expected length remain;
// the careful per-item path only runs near the ends.
#include "platform/lz/szdd_expander.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/lz/lz_error.h"

namespace platform {
namespace {

constexpr std::size_t kInputBlock = 64 * 1024;
constexpr std::size_t kOutputBlock = 256 * 1024;
constexpr std::size_t kGroupInput = 1 + 8 * 2;              // largest coded group
constexpr std::size_t kGroupOutput = 8 * kSzddMaxMatch;     // largest decoded group
constexpr std::size_t kOutputSlack = kSzddMaxMatch;         // room for a copy's overrun
constexpr std::size_t kPaddingItemBytes = 2;                // one match, or one or two literals

class SzddDecoder {
 public:
  SzddDecoder(ByteSource& source, std::uint32_t expandedLength, ByteSink& sink,
              std::uint8_t* input, std::uint8_t* output)
      : source_(source), sink_(sink), length_(expandedLength), inBuf_(input), outBuf_(output) {
    std::memset(outBuf_, kSzddWindowFill, kSzddWindowSize);
    out_ = outBuf_ + kSzddWindowSize;
    outLimit_ = outBuf_ + kSzddWindowSize + kOutputBlock;
    // ring position of out_ is (out_ - outBuf_ + ringBias_) & mask
    ringBias_ = kSzddFirstWritePosition - kSzddWindowSize;
  }

  long Run();

 private:
  std::uint64_t Produced() const { return flushed_ + static_cast<std::size_t>(out_ - (outBuf_ + kSzddWindowSize)); }
  std::size_t InputLeft() const { return static_cast<std::size_t>(inEnd_ - in_); }
  bool Refill();
  bool Flush();
  bool EnsureOutputRoom(std::size_t bytes);
  void DecodeGroupsFast();
  void CopyMatch(std::uint8_t b1, std::uint8_t b2);
  enum class Step { kGroupDone, kLengthReached, kInputEnded, kFailed };
  Step DecodeGroupCarefully();
  long CheckOnlyPaddingFollows(bool atGroupBoundary);

  ByteSource& source_;
  ByteSink& sink_;
  const std::uint64_t length_;
  std::uint8_t* const inBuf_;
  std::uint8_t* const outBuf_;
  const std::uint8_t* in_ = nullptr;
  const std::uint8_t* inEnd_ = nullptr;
  bool sourceEnded_ = false;
  std::uint8_t* out_;
  std::uint8_t* outLimit_;
  std::size_t ringBias_;
  std::uint64_t flushed_ = 0;
  long error_ = 0;
};

// Keeps the unread bytes and tops the input buffer up from the source.
bool SzddDecoder::Refill() {
  std::size_t left = InputLeft();
  if (left > 0 && in_ != inBuf_) std::memmove(inBuf_, in_, left);
  in_ = inBuf_;
  inEnd_ = inBuf_ + left;
  while (!sourceEnded_ && InputLeft() < kInputBlock) {
    long got = source_.Read(inBuf_ + InputLeft(), kInputBlock - InputLeft());
    if (got < 0) {
      error_ = LZERROR_READ;
      return false;
    }
    if (got == 0) sourceEnded_ = true;
    inEnd_ += got;
  }
  return true;
}

bool SzddDecoder::Flush() {
  std::uint8_t* fresh = outBuf_ + kSzddWindowSize;
  std::size_t count = static_cast<std::size_t>(out_ - fresh);
  if (count == 0) return true;
  if (!sink_.Write(fresh, count)) {
    error_ = LZERROR_WRITE;
    return false;
  }
  std::memmove(outBuf_, out_ - kSzddWindowSize, kSzddWindowSize);
  ringBias_ += count;
  flushed_ += count;
  out_ = fresh;
  return true;
}

bool SzddDecoder::EnsureOutputRoom(std::size_t bytes) {
  return static_cast<std::size_t>(outLimit_ - out_) >= bytes || Flush();
}

inline void SzddDecoder::CopyMatch(std::uint8_t b1, std::uint8_t b2) {
  std::size_t position = b1 | (static_cast<std::size_t>(b2 & 0xF0) << 4);
  std::size_t length = (b2 & 0x0F) + kSzddMinMatch;
  std::size_t ring = static_cast<std::size_t>(out_ - outBuf_) + ringBias_;
  std::size_t distance = ((ring - position - 1) & kSzddWindowMask) + 1;
  const std::uint8_t* from = out_ - distance;
  if (distance >= kSzddMaxMatch) {
    std::memcpy(out_, from, kSzddMaxMatch);  // may overrun into the slack; harmless
  } else {
    for (std::size_t i = 0; i < length; ++i) out_[i] = from[i];  // overlapping: byte order matters
  }
  out_ += length;
}

void SzddDecoder::DecodeGroupsFast() {
  std::uint8_t* lengthEnd = out_ + (length_ - Produced());
  while (InputLeft() >= kGroupInput && static_cast<std::size_t>(outLimit_ - out_) >= kGroupOutput &&
         lengthEnd - out_ >= static_cast<std::ptrdiff_t>(kGroupOutput)) {
    unsigned control = *in_++;
    for (int item = 0; item < 8; ++item, control >>= 1) {
      if (control & 1) {
        *out_++ = *in_++;
      } else {
        CopyMatch(in_[0], in_[1]);
        in_ += 2;
      }
    }
  }
}

// One group with every read and write checked; used near the end of the input,
// of the output buffer or of the expected length.
SzddDecoder::Step SzddDecoder::DecodeGroupCarefully() {
  if (InputLeft() < kGroupInput && !sourceEnded_ && !Refill()) return Step::kFailed;
  if (InputLeft() == 0) return Step::kInputEnded;
  if (!EnsureOutputRoom(kGroupOutput + kOutputSlack)) return Step::kFailed;
  unsigned control = *in_++;
  for (int item = 0; item < 8; ++item, control >>= 1) {
    if (Produced() == length_) {
      error_ = CheckOnlyPaddingFollows(false);
      return error_ == 0 ? Step::kLengthReached : Step::kFailed;
    }
    if (control & 1) {
      if (InputLeft() < 1) return Step::kInputEnded;
      *out_++ = *in_++;
      continue;
    }
    if (InputLeft() < 2) return Step::kInputEnded;
    std::size_t matchLength = (in_[1] & 0x0F) + kSzddMinMatch;
    if (matchLength > length_ - Produced()) {
      error_ = LZERROR_READ;  // a match running past the expected length
      return Step::kFailed;
    }
    CopyMatch(in_[0], in_[1]);
    in_ += 2;
  }
  return Step::kGroupDone;
}

// After the expected length. Compressors may flush one padding item (the
// mscompress tool writes a stray literal for an empty file), so up to one
// item's bytes, plus the control byte it needs at a group boundary, are
// ignored. Anything longer means the header understates the data: damage.
long SzddDecoder::CheckOnlyPaddingFollows(bool atGroupBoundary) {
  std::size_t allowed = atGroupBoundary ? 1 + kPaddingItemBytes : kPaddingItemBytes;
  if (InputLeft() <= allowed && !sourceEnded_ && !Refill()) return error_;
  return InputLeft() > allowed ? LZERROR_READ : 0;
}

long SzddDecoder::Run() {
  for (;;) {
    if (Produced() == length_) {
      long status = CheckOnlyPaddingFollows(true);
      if (status != 0) return status;
      break;
    }
    if (InputLeft() < kGroupInput && !sourceEnded_ && !Refill()) return error_;
    if (!EnsureOutputRoom(kGroupOutput + kOutputSlack)) return error_;
    DecodeGroupsFast();
    if (Produced() == length_) continue;
    Step step = DecodeGroupCarefully();
    if (step == Step::kFailed) return error_;
    if (step == Step::kInputEnded) return LZERROR_READ;  // the data end before the length
    if (step == Step::kLengthReached) break;
  }
  if (!Flush()) return error_;
  return static_cast<long>(length_);
}

// Reads until `size` bytes arrived or the source ended; -1 on a failed read.
long ReadFully(ByteSource& source, std::uint8_t* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    long n = source.Read(buffer + got, size - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

}  // namespace

long ExpandSzddData(ByteSource& source, std::uint32_t expandedLength, ByteSink& sink) {
  std::unique_ptr<std::uint8_t[]> input(new (std::nothrow) std::uint8_t[kInputBlock]);
  std::unique_ptr<std::uint8_t[]> output(
      new (std::nothrow) std::uint8_t[kSzddWindowSize + kOutputBlock + kOutputSlack]);
  if (!input || !output) return LZERROR_GLOBALLOC;
  SzddDecoder decoder(source, expandedLength, sink, input.get(), output.get());
  return decoder.Run();
}

long ExpandSzdd(ByteSource& source, ByteSink& sink) {
  std::uint8_t bytes[kSzddHeaderSize];
  SzddHeader header;
  long got = ReadFully(source, bytes, sizeof bytes);
  if (got < 0 || !ParseSzddHeader(bytes, static_cast<std::size_t>(got), header)) return LZERROR_READ;
  if (header.mode != kSzddModeA) return LZERROR_UNKNOWNALG;
  return ExpandSzddData(source, header.expandedLength, sink);
}

}  // namespace platform

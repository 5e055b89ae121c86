// The encoder slides over the input in blocks, keeping the 4096 bytes before
// the current position (the decoder's ring) in front of the block. Every
// position is entered into a hash chain keyed by its next three bytes; a match
// search walks the chain back at most kMaxChain steps within the window. One
// step of lazy evaluation (prefer a longer match starting one byte later)
// gains a few percent on text at little cost.
//
// Output byte i sits at ring position (4096 - 16 + i) mod 4096, so a match
// from input position c is coded with that ring position of c.
#include "platform/lz/szdd_compressor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/lz/lz_error.h"
#include "platform/lz/szdd_header.h"

namespace platform {
namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kHistory = kSzddWindowSize;
constexpr std::size_t kBufferSize = kHistory + kBlock;
constexpr std::uint64_t kMaxDistance = kSzddWindowSize - 1;
constexpr int kHashBits = 14;
constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
constexpr int kMaxChain = 96;
constexpr std::uint32_t kNone = 0;  // chains store position + 1

struct Match {
  std::size_t length = 0;
  std::uint64_t from = 0;
};

class SzddEncoder {
 public:
  SzddEncoder(ByteSource& source, std::uint32_t length, ByteSink& sink, std::uint8_t* buffer)
      : source_(source), sink_(sink), length_(length), buf_(buffer), head_(kHashSize, kNone),
        prev_(kSzddWindowSize, kNone) {
    out_.reserve(kBlock + kGroupBytes);
  }

  long Run(char lastNameChar);

 private:
  static constexpr std::size_t kGroupBytes = 1 + 8 * 2;

  const std::uint8_t* At(std::uint64_t position) const { return buf_ + (position - base_); }
  std::size_t Lookahead() const { return static_cast<std::size_t>(end_ - pos_); }
  bool Refill();
  std::size_t HashAt(std::uint64_t position) const;
  void Insert(std::uint64_t position);
  Match FindMatch(std::uint64_t position) const;
  void EmitLiteral(std::uint8_t byte);
  void EmitMatch(const Match& match);
  void EndItem();
  bool FlushOutput(bool all);

  ByteSource& source_;
  ByteSink& sink_;
  const std::uint64_t length_;
  std::uint8_t* const buf_;
  std::uint64_t base_ = 0;      // input position of buf_[0]
  std::uint64_t pos_ = 0;       // next position to code
  std::uint64_t end_ = 0;       // input position after the last byte read
  std::uint64_t inserted_ = 0;  // positions below this are in the chains
  bool sourceEnded_ = false;
  long error_ = 0;
  std::vector<std::uint32_t> head_;
  std::vector<std::uint32_t> prev_;
  std::uint8_t group_[kGroupBytes] = {};
  std::size_t groupSize_ = 1;
  int groupItems_ = 0;
  std::vector<std::uint8_t> out_;
  std::uint64_t written_ = 0;
};

// Moves the window to the front when needed and reads more input, never past
// one byte beyond the announced length (so a longer source is noticed).
bool SzddEncoder::Refill() {
  if (pos_ - base_ > kHistory) {
    std::uint64_t keepFrom = pos_ - kHistory;
    std::size_t shift = static_cast<std::size_t>(keepFrom - base_);
    std::memmove(buf_, buf_ + shift, static_cast<std::size_t>(end_ - keepFrom));
    base_ = keepFrom;
  }
  while (!sourceEnded_ && end_ - base_ < kBufferSize) {
    std::size_t room = static_cast<std::size_t>(kBufferSize - (end_ - base_));
    std::uint64_t wanted = length_ + 1 - end_;
    long got = source_.Read(buf_ + (end_ - base_), static_cast<std::size_t>(std::min<std::uint64_t>(room, wanted)));
    if (got < 0) {
      error_ = LZERROR_READ;
      return false;
    }
    if (got == 0) sourceEnded_ = true;
    end_ += static_cast<std::uint64_t>(got);
    if (end_ > length_) {
      error_ = LZERROR_READ;  // the source holds more than announced
      return false;
    }
  }
  return true;
}

std::size_t SzddEncoder::HashAt(std::uint64_t position) const {
  const std::uint8_t* p = At(position);
  std::uint32_t key = p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
  return (key * 2654435761u) >> (32 - kHashBits);
}

void SzddEncoder::Insert(std::uint64_t position) {
  if (position < inserted_ || position + kSzddMinMatch > end_) return;
  std::size_t hash = HashAt(position);
  prev_[position & kSzddWindowMask] = head_[hash];
  head_[hash] = static_cast<std::uint32_t>(position + 1);
  inserted_ = position + 1;
}

Match SzddEncoder::FindMatch(std::uint64_t position) const {
  Match best;
  std::size_t limit = std::min<std::size_t>(kSzddMaxMatch, static_cast<std::size_t>(end_ - position));
  if (limit < kSzddMinMatch) return best;
  const std::uint8_t* here = At(position);
  std::uint32_t link = head_[HashAt(position)];
  if (link == position + 1) link = prev_[position & kSzddWindowMask];  // skip the position itself
  for (int steps = 0; link != kNone && steps < kMaxChain; ++steps) {
    std::uint64_t candidate = link - 1;
    if (candidate >= position || position - candidate > kMaxDistance) break;
    const std::uint8_t* there = At(candidate);
    if (there[best.length] == here[best.length] || best.length == 0) {
      std::size_t n = 0;
      while (n < limit && there[n] == here[n]) ++n;
      if (n > best.length) {
        best.length = n;
        best.from = candidate;
        if (n == limit) break;
      }
    }
    std::uint32_t next = prev_[candidate & kSzddWindowMask];
    if (next == kNone || next - 1 >= candidate) break;
    link = next;
  }
  if (best.length < kSzddMinMatch) best.length = 0;
  return best;
}

void SzddEncoder::EmitLiteral(std::uint8_t byte) {
  group_[0] |= static_cast<std::uint8_t>(1u << groupItems_);
  group_[groupSize_++] = byte;
  EndItem();
}

void SzddEncoder::EmitMatch(const Match& match) {
  std::size_t ring = (kSzddFirstWritePosition + match.from) & kSzddWindowMask;
  group_[groupSize_++] = static_cast<std::uint8_t>(ring & 0xFF);
  group_[groupSize_++] = static_cast<std::uint8_t>(((ring >> 4) & 0xF0) | (match.length - kSzddMinMatch));
  EndItem();
}

void SzddEncoder::EndItem() {
  if (++groupItems_ < 8) return;
  out_.insert(out_.end(), group_, group_ + groupSize_);
  group_[0] = 0;
  groupSize_ = 1;
  groupItems_ = 0;
}

bool SzddEncoder::FlushOutput(bool all) {
  if (all && groupItems_ > 0) {
    out_.insert(out_.end(), group_, group_ + groupSize_);
    groupItems_ = 0;
    groupSize_ = 1;
  }
  if (out_.empty() || (!all && out_.size() < kBlock)) return true;
  if (!sink_.Write(out_.data(), out_.size())) {
    error_ = LZERROR_WRITE;
    return false;
  }
  written_ += out_.size();
  out_.clear();
  return true;
}

long SzddEncoder::Run(char lastNameChar) {
  std::uint8_t header[kSzddHeaderSize];
  WriteSzddHeader({kSzddModeA, static_cast<std::uint8_t>(lastNameChar), static_cast<std::uint32_t>(length_)},
                  header);
  if (!sink_.Write(header, sizeof header)) return LZERROR_WRITE;
  written_ = sizeof header;
  Match pending;  // a match found one position early by the lazy step
  bool havePending = false;
  for (;;) {
    if (Lookahead() < kSzddMaxMatch + 1 && !sourceEnded_ && !Refill()) return error_;
    if (Lookahead() == 0) break;
    Insert(pos_);
    Match match = havePending ? pending : FindMatch(pos_);
    havePending = false;
    if (match.length >= kSzddMinMatch && match.length < kSzddMaxMatch && Lookahead() > match.length) {
      Insert(pos_ + 1);
      Match later = FindMatch(pos_ + 1);
      if (later.length > match.length) {
        EmitLiteral(*At(pos_));
        ++pos_;
        pending = later;
        havePending = true;
        if (!FlushOutput(false)) return error_;
        continue;
      }
    }
    if (match.length == 0) {
      EmitLiteral(*At(pos_));
      ++pos_;
    } else {
      EmitMatch(match);
      for (std::uint64_t p = pos_ + 1; p < pos_ + match.length; ++p) Insert(p);
      pos_ += match.length;
    }
    if (!FlushOutput(false)) return error_;
  }
  if (end_ != length_) return LZERROR_READ;  // the source ended early
  if (!FlushOutput(true)) return error_;
  return static_cast<long>(written_);
}

}  // namespace

long CompressSzdd(ByteSource& source, std::uint32_t length, char lastNameChar, ByteSink& sink) {
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kBufferSize]);
  if (!buffer) return LZERROR_GLOBALLOC;
  SzddEncoder encoder(source, length, sink, buffer.get());
  return encoder.Run(lastNameChar);
}

}  // namespace platform

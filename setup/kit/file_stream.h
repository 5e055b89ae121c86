// A kit stream on a host file, through POSIX calls. The kit loads and saves
// host paths; mapping Windows paths onto the machine image is the caller's
// business.
#pragma once

#include <string>

#include "setup/kit/kit_stream.h"

class KitFileStream : public KitStream {
 public:
  KitFileStream() = default;
  KitFileStream(const KitFileStream&) = delete;
  KitFileStream& operator=(const KitFileStream&) = delete;
  ~KitFileStream() override;  // closes, ignoring errors

  // Opens an existing file read-only. False when it cannot be opened or is
  // not a regular file.
  bool OpenForReading(const std::string& path);
  // Writes into `fd`, which the stream neither owns nor closes.
  void WriteInto(int fd);
  // False when the close reports an error (data may not have reached the disk).
  bool Close();

  std::ptrdiff_t Read(std::uint8_t* buffer, std::size_t size) override;
  bool Write(const std::uint8_t* data, std::size_t size) override;
  std::uint64_t Remaining() const override;

 private:
  int fd_ = -1;
  bool owned_ = true;
  std::uint64_t length_ = 0;    // at opening, for reading
  std::uint64_t position_ = 0;  // bytes read so far
};

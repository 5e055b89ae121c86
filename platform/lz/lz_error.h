// Result codes of the LZ expansion calls, with their Windows values. Every LZ
// operation returns a count (>= 0) or one of these.
#pragma once

namespace platform {

inline constexpr long LZERROR_BADINHANDLE = -1;   // source handle invalid or not opened
inline constexpr long LZERROR_BADOUTHANDLE = -2;  // destination handle invalid
inline constexpr long LZERROR_READ = -3;          // source unreadable, truncated or damaged
inline constexpr long LZERROR_WRITE = -4;         // destination write failed
inline constexpr long LZERROR_GLOBALLOC = -5;     // no memory for buffers or handles
inline constexpr long LZERROR_BADVALUE = -7;      // argument out of range
inline constexpr long LZERROR_UNKNOWNALG = -8;    // SZDD with a compression mode other than 'A'

}  // namespace platform

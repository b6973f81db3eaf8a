// Little-endian integers in byte buffers: the one place that knows byte order.
//
// Every file format of the system (DBF, DBT, IND, SQZ) stores its integers
// little-endian and unaligned. These helpers are built from shifts, so they
// assume nothing about the host. They take the offset of the field and
// assert that it lies inside the buffer: a format owner checks lengths read
// from a file against the bytes actually present before it decodes, so an
// out-of-range offset here is our own bug, never a file problem.
#ifndef KIT_BASE_BYTES_H_
#define KIT_BASE_BYTES_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kit {

inline std::uint16_t GetU16Le(std::span<const std::uint8_t> bytes, std::size_t at) {
  assert(at + 2 <= bytes.size());
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t GetU32Le(std::span<const std::uint8_t> bytes, std::size_t at) {
  assert(at + 4 <= bytes.size());
  return static_cast<std::uint32_t>(bytes[at]) |
         (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::int32_t GetI32Le(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int32_t>(GetU32Le(bytes, at));
}

inline void PutU16Le(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  assert(at + 2 <= bytes.size());
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutU32Le(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  assert(at + 4 <= bytes.size());
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

inline void PutI32Le(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value) {
  PutU32Le(bytes, at, static_cast<std::uint32_t>(value));
}

}  // namespace kit

#endif  // KIT_BASE_BYTES_H_

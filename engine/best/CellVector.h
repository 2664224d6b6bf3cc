// Eight cells of a row of edit costs in one vector, so that a row fills side by side. Written
// with the compiler's vector extension (every target has one), and only with shifts that fill
// with zero, which the compilers turn into single instructions.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace lexmoor {

using CCells = int16_t __attribute__((vector_size(16)));
constexpr int kCellsPerVector = 8;

inline CCells LoadCells(const int16_t* From) {
  CCells v;
  std::memcpy(&v, From, sizeof v);
  return v;
}

inline void StoreCells(int16_t* To, CCells V) {
  std::memcpy(To, &V, sizeof V);
}

inline CCells SplatCells(int16_t Value) {
  return CCells{} + Value;
}

inline CCells MinCells(CCells A, CCells B) {
  return A < B ? A : B;
}

inline CCells MaxCells(CCells A, CCells B) {
  return A > B ? A : B;
}

// Every cell moved Count places up; the first Count cells are 0.
template <int Count>
inline CCells ShiftUp(CCells V) {
  static_assert(Count > 0 && Count < kCellsPerVector);
  constexpr int z = kCellsPerVector;  // a cell of the zero vector
  return __builtin_shufflevector(V, CCells{}, 0 >= Count ? 0 - Count : z,
                                 1 >= Count ? 1 - Count : z, 2 >= Count ? 2 - Count : z,
                                 3 >= Count ? 3 - Count : z, 4 >= Count ? 4 - Count : z,
                                 5 >= Count ? 5 - Count : z, 6 >= Count ? 6 - Count : z, 7 - Count);
}

// V one cell up, with the last cell of Before as its first.
inline CCells ShiftIn(CCells V, CCells Before) {
  constexpr int z = kCellsPerVector;
  return ShiftUp<1>(V) | __builtin_shufflevector(Before, CCells{}, 7, z, z, z, z, z, z, z);
}

// Each cell the largest of itself and the cells before it, all at least 0 (the cells of V are).
inline CCells RunningMax(CCells V) {
  V = MaxCells(V, ShiftUp<1>(V));
  V = MaxCells(V, ShiftUp<2>(V));
  return MaxCells(V, ShiftUp<4>(V));
}

inline CCells SplatLast(CCells V) {
  return __builtin_shufflevector(V, V, 7, 7, 7, 7, 7, 7, 7, 7);
}

inline int16_t LeastCell(CCells V) {
  V = MinCells(V, __builtin_shufflevector(V, V, 4, 5, 6, 7, 0, 1, 2, 3));
  V = MinCells(V, __builtin_shufflevector(V, V, 2, 3, 0, 1, 6, 7, 4, 5));
  V = MinCells(V, __builtin_shufflevector(V, V, 1, 0, 3, 2, 5, 4, 7, 6));
  return V[0];
}

// Bit j: cell j is at most Limit. The answers, narrowed to a byte each, are gathered into one
// byte by a product.
inline uint32_t CellsAtMost(CCells V, int16_t Limit) {
  using CBytes = int8_t __attribute__((vector_size(8)));
  auto within = __builtin_convertvector(V <= SplatCells(Limit), CBytes);  // 0 or -1 each
  uint64_t bytes;
  std::memcpy(&bytes, &within, sizeof bytes);
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  constexpr uint64_t kBitPerByte = 0x8040'2010'0804'0201, kSum = 0x0101'0101'0101'0101;
  return static_cast<uint32_t>(((bytes & kBitPerByte) * kSum) >> 56);
}

}  // namespace lexmoor

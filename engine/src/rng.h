// Seeded random numbers shared by every build: Mulberry32 and reservoir choice.
#ifndef TARVONA_ENGINE_RNG_H_
#define TARVONA_ENGINE_RNG_H_

#include <cstdint>

namespace tarvona {

class Mulberry32 {
 public:
  explicit Mulberry32(uint32_t seed) : state_(seed) {}

  // A draw in [0, 1).
  double Next() {
    state_ += 0x6D2B79F5u;
    uint32_t t = state_;
    t = (t ^ (t >> 15)) * (t | 1u);
    t = (t + ((t ^ (t >> 7)) * (t | 61u))) ^ t;
    return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
  }

  // Uniform index in [0, n); n > 0.
  int Index(int n) { return static_cast<int>(Next() * n); }

  uint32_t state() const { return state_; }

 private:
  uint32_t state_;
};

// Uniform choice among tied candidates seen one by one: the k-th replaces the
// current choice when a draw times k is below 1.
struct Reservoir {
  int count = 0;
  bool Offer(Mulberry32& rng) {
    ++count;
    return count == 1 || rng.Next() * count < 1.0;
  }
};

}  // namespace tarvona

#endif  // TARVONA_ENGINE_RNG_H_

/*
 * Converts a solver instance to and from two flat buffers, one of integers and one of doubles.
 * Decoding reads the integers front to back through a small bounds-checked cursor, fills a local
 * instance and hands it over only after the last check. Encoding writes the same sequence without
 * checking values, so a field added or moved in one direction must change in the other too. Later
 * sections depend on earlier ones: the header counts size and bound the cells, resources and
 * units, and units look up resources already read.
 */
#include "instance.h"

namespace tarvona {
namespace {

// Magic and version, plus the ten integers read by the header chain in DecodeInstance.
constexpr int kHeaderSize = 12;
constexpr size_t kFloatCount = kWeightCount + 1;

class Reader {
 public:
  Reader(const int32_t* data, size_t size) : data_(data), size_(size) {}
  bool Next(int32_t* v) {
    if (pos_ >= size_) return false;
    *v = data_[pos_++];
    return true;
  }
  bool Range(int32_t lo, int32_t hi, int32_t* v) {
    return Next(v) && *v >= lo && *v <= hi;
  }
  bool done() const { return pos_ == size_; }
  bool exhausted() const { return pos_ >= size_; }

 private:
  const int32_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Judges by the cursor position alone, so call it straight after the failing read.
DecodeStatus Fail(const Reader& r) {
  return r.exhausted() ? DecodeStatus::kTruncated : DecodeStatus::kOutOfRange;
}

}  // namespace

// Leaves *out untouched on every failure, because the one write to it follows the final checks.
DecodeStatus DecodeInstance(const int32_t* ints, size_t int_count,
                            const double* floats, size_t float_count,
                            Instance* out) {
  // The length test must come first: it makes ints[0], ints[1] and the rest of the header
  // readable.
  if (int_count < kHeaderSize || ints[0] != kInstanceMagic) return DecodeStatus::kBadHeader;
  if (ints[1] != kInstanceVersion) return DecodeStatus::kBadVersion;
  if (float_count != kFloatCount) return DecodeStatus::kBadHeader;
  Instance in;
  Reader r(ints + 2, int_count - 2);
  int32_t periods, mask, branches, resources, units, seed;
  Options& o = in.options;
  // Evaluation runs left to right, so the order here is the buffer layout. The mask has one bit
  // per day, hence 127 for seven days; the seed may be any bit pattern and so has no range.
  if (!r.Range(0, kMaxPeriods, &periods) || !r.Range(0, 127, &mask) ||
      !r.Range(0, kMaxCount, &branches) || !r.Range(0, kMaxCount, &resources) ||
      !r.Range(0, kMaxCount, &units) || !r.Next(&seed) ||
      !r.Range(0, INT32_MAX, &o.max_repair_steps) ||
      !r.Range(0, INT32_MAX, &o.repair_stagnation) ||
      !r.Range(0, INT32_MAX, &o.max_improve_steps) ||
      !r.Range(0, INT32_MAX, &o.improve_stagnation)) {
    return Fail(r);
  }
  o.seed = static_cast<uint32_t>(seed);
  in.periods = periods;
  for (int d = 0; d < kDays; ++d) {
    if (mask & (1 << d)) {
      in.work_days.push_back(d);
      in.is_work_day[d] = true;
    }
  }
  // Every day has slots, worked or not: 6 periods give 42 cells per branch.
  const int slots = kDays * periods;
  in.cells.assign(branches, std::vector<int32_t>(slots));
  for (auto& row : in.cells) {
    for (int32_t& c : row) {
      // With no units the upper bound is -1, which leaves just the three negative cell states.
      if (!r.Range(kCellForeign, units - 1, &c)) return Fail(r);
    }
  }
  in.resources.resize(resources);
  for (Resource& res : in.resources) {
    int32_t kind;
    if (!r.Range(0, 1, &kind) || !r.Range(0, kNoLimit, &res.daily_limit) ||
        !r.Range(0, kNoLimit, &res.consecutive_limit)) {
      return Fail(r);
    }
    res.teacher = kind == 0;
    for (int32_t& k : res.kept_day) {
      if (!r.Range(0, kMaxKeptPerDay, &k)) return Fail(r);
    }
    res.flags.resize(slots);
    for (uint8_t& f : res.flags) {
      int32_t v;
      if (!r.Range(0, kUnavailable | kKeptBusy, &v)) return Fail(r);
      f = static_cast<uint8_t>(v);
    }
  }
  in.units.resize(units);
  for (Unit& u : in.units) {
    int32_t nb, nr, block, skip, movable;
    // A unit needs at least one branch, so units in an instance without branches are refused.
    if (!r.Range(1, branches, &nb)) return Fail(r);
    u.branches.resize(nb);
    for (int32_t& b : u.branches) {
      if (!r.Range(0, branches - 1, &b)) return Fail(r);
    }
    if (!r.Range(0, resources, &nr)) return Fail(r);
    u.resources.resize(nr);
    for (int32_t& x : u.resources) {
      if (!r.Range(0, resources - 1, &x)) return Fail(r);
      // The teacher list is derived, not stored, which is why resources must be decoded before
      // units.
      if (in.resources[x].teacher) u.teachers.push_back(x);
    }
    if (!r.Range(1, kNoLimit, &u.max_per_day) || !r.Range(0, 1, &block) ||
        !r.Range(0, 1 << 20, &u.hours) || !r.Range(0, 1 << 20, &u.need) ||
        !r.Range(1, 1 << 20, &u.even_cap) || !r.Range(0, 4, &skip) ||
        !r.Range(0, 1, &movable)) {
      return Fail(r);
    }
    u.block = block == 1;
    u.skip = static_cast<Skip>(skip);
    u.movable = movable == 1;
    for (int32_t& k : u.kept_day) {
      if (!r.Range(0, kMaxKeptPerDay, &k)) return Fail(r);
    }
  }
  if (!r.done()) return DecodeStatus::kTrailingData;
  // Weights come in enum order with the temperature last; the count check above guarantees all of
  // them exist.
  for (int w = 0; w < kWeightCount; ++w) o.weights[w] = floats[w];
  o.temperature = floats[kWeightCount];
  *out = std::move(in);
  return DecodeStatus::kOk;
}

void EncodeInstance(const Instance& in, std::vector<int32_t>* ints,
                    std::vector<double>* floats) {
  const Options& o = in.options;
  int32_t mask = 0;
  // Days 0 to 4 give 31.
  for (int d : in.work_days) mask |= 1 << d;
  *ints = {kInstanceMagic, kInstanceVersion, in.periods, mask, in.branch_count(),
           static_cast<int32_t>(in.resources.size()), in.unit_count(),
           static_cast<int32_t>(o.seed), o.max_repair_steps, o.repair_stagnation,
           o.max_improve_steps, o.improve_stagnation};
  auto& v = *ints;
  for (const auto& row : in.cells) v.insert(v.end(), row.begin(), row.end());
  for (const Resource& res : in.resources) {
    v.push_back(res.teacher ? 0 : 1);
    v.push_back(res.daily_limit);
    v.push_back(res.consecutive_limit);
    v.insert(v.end(), res.kept_day, res.kept_day + kDays);
    v.insert(v.end(), res.flags.begin(), res.flags.end());
  }
  for (const Unit& u : in.units) {
    v.push_back(static_cast<int32_t>(u.branches.size()));
    v.insert(v.end(), u.branches.begin(), u.branches.end());
    v.push_back(static_cast<int32_t>(u.resources.size()));
    v.insert(v.end(), u.resources.begin(), u.resources.end());
    // The record length varies: 16 integers plus one for each branch and each resource.
    v.insert(v.end(), {u.max_per_day, u.block ? 1 : 0, u.hours, u.need, u.even_cap,
                       static_cast<int32_t>(u.skip), u.movable ? 1 : 0});
    v.insert(v.end(), u.kept_day, u.kept_day + kDays);
  }
  floats->assign(o.weights, o.weights + kWeightCount);
  floats->push_back(o.temperature);
}

}  // namespace tarvona

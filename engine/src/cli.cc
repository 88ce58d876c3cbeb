// Native tool for tests and benchmarks: makes random instances and solves
// instance files (JSON {"ints": [...], "floats": [...]}) in timed slices.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "instance.h"
#include "random_instance.h"
#include "result.h"
#include "solver.h"

namespace {

using Clock = std::chrono::steady_clock;

int Usage() {
  std::fprintf(stderr,
               "usage: tarvona-engine-cli gen SEED [small|medium]\n"
               "       tarvona-engine-cli solve FILE [--slice STEPS] [--timing]\n");
  return 2;
}

int Gen(uint32_t seed, const std::string& size) {
  tarvona::RandomShape shape;
  // Any other size, a misspelt one included, keeps RandomShape's defaults.
  if (size == "medium") {
    shape.branches = 12;
    shape.teachers = 20;
    shape.rooms = 3;
    shape.periods = 8;
    shape.shared = 3;
  }
  std::vector<int32_t> ints;
  std::vector<double> floats;
  tarvona::EncodeInstance(tarvona::RandomInstance(seed, shape), &ints, &floats);
  // These are the same two arrays that Solve reads, so the output can be saved and passed to
  // solve.
  std::cout << nlohmann::json{{"ints", ints}, {"floats", floats}}.dump() << "\n";
  return 0;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs the solver to the end in slices of `slice` steps and prints the encoded result as JSON.
// Returns 1 when the file cannot be opened, is not JSON or does not decode.
int Solve(const std::string& path, int64_t slice, bool timing) {
  std::ifstream f(path);
  if (!f) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  // With exceptions off, bad JSON yields a discarded value, tested next, instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
  if (doc.is_discarded()) {
    std::fprintf(stderr, "%s is not JSON\n", path.c_str());
    return 1;
  }
  const auto ints = doc.at("ints").get<std::vector<int32_t>>();
  const auto floats = doc.at("floats").get<std::vector<double>>();
  tarvona::Instance in;
  const auto status = tarvona::DecodeInstance(ints.data(), ints.size(), floats.data(),
                                              floats.size(), &in);
  if (status != tarvona::DecodeStatus::kOk) {
    std::fprintf(stderr, "bad instance (status %d)\n", static_cast<int>(status));
    return 1;
  }
  const auto start = Clock::now();
  tarvona::Solver solver(std::move(in));
  double phase_ms[3] = {0, 0, 0}, longest = 0;
  int64_t slices = 0;
  for (;;) {
    // Read before the step, so a slice that crosses into another phase is charged wholly to the
    // one it began in.
    const auto phase = static_cast<int>(solver.progress().phase);
    const auto t0 = Clock::now();
    const tarvona::Progress p = solver.Step(slice);
    const double ms = Ms(Clock::now() - t0);
    // Only three phases have a bucket; a slice begun in a later one still counts in longest and
    // slices.
    if (phase < 3) phase_ms[phase] += ms;
    longest = std::max(longest, ms);
    ++slices;
    if (p.done) break;
  }
  // Taken before encoding, so wall covers building the solver and running the slices but not the
  // output.
  const double wall = Ms(Clock::now() - start);
  std::vector<int32_t> rints;
  std::vector<double> rfloats;
  tarvona::EncodeResult(solver, &rints, &rfloats);
  nlohmann::json out{{"ints", rints}, {"floats", rfloats}};
  // Without the flag the output holds no clock readings, which differ from run to run.
  if (timing) {
    const auto& st = solver.stats();
    out["timing"] = {{"wallMs", wall}, {"longestSliceMs", longest}, {"slices", slices},
                     {"phaseMs", {phase_ms[0], phase_ms[1], phase_ms[2]}},
                     {"phaseSteps", {st.construct_steps, st.repair_steps, st.improve_steps}}};
  }
  std::cout << out.dump() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Both commands need an argument after their name: a seed or a file.
  if (argc < 3) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "gen") {
    return Gen(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)),
               argc > 3 ? argv[3] : "small");
  }
  if (cmd != "solve") return Usage();
  int64_t slice = 2000;
  bool timing = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    // The value is consumed with ++i; a --slice with nothing after it falls through to Usage.
    if (a == "--slice" && i + 1 < argc) {
      slice = std::strtoll(argv[++i], nullptr, 10);
    } else if (a == "--timing") {
      timing = true;
    } else {
      return Usage();
    }
  }
  return Solve(argv[2], slice, timing);
}

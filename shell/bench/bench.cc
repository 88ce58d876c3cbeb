// Prints the shell's figures against a bare WebKitGTK window loading the same
// page in the same run: exec to first paint and resident memory (UI process
// plus web process) as ratios; then asset serving, the bridge round trip and
// a 10 MB save_file inside the shell. Prints, never judges.
//   tarvona-bench <page folder> <bare window binary> [runs]
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "core/asset_server.h"
#include "shell_process.h"

using namespace tarvona::e2e;

namespace {

// Figures of one launch. The memory fields must start at zero because MeasureMemory adds to them
// process by process.
struct Sample {
  double paint_ms = 0;
  double rss_mib = 0;      // UI process + web process
  double all_rss_mib = 0;  // every process of the tree
};

// Wall-clock time rather than a steady clock, because RunOnce subtracts it from an epoch timestamp
// reported by the page in another process.
double NowEpochMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Takes one snapshot of /proc, from which MeasureMemory works out who descends from whom. If /proc
// can't be opened the table is empty.
std::map<int, std::pair<int, std::string>> ProcessTable() {  // pid -> (ppid, comm)
  std::map<int, std::pair<int, std::string>> table;
  DIR* proc = opendir("/proc");
  for (dirent* e; proc && (e = readdir(proc));) {
    int pid = std::atoi(e->d_name);
    // atoi gives 0 for names that aren't numbers, which drops entries such as "self" and
    // "meminfo".
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name sits in parentheses and may itself hold spaces or parentheses, so it ends at the
    // last ')'. For "42 (a) b) S 7" the name is "a) b", and the state S and parent 7 are read
    // after it.
    size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    int ppid;
    rest >> state >> ppid;
    table[pid] = {ppid, stat.substr(open + 1, close - open - 1)};
  }
  if (proc) closedir(proc);
  return table;
}

// VmRSS is given in kB, so 204800 becomes 200 MiB. A process that has exited since the snapshot,
// or has no such line, counts as 0.
double RssMib(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

void MeasureMemory(int root, Sample& s) {
  auto table = ProcessTable();
  std::vector<int> tree{root};
  // The list grows while it is walked: each process found is later searched for children of its
  // own, until no new ones turn up. Indexing stays valid when push_back reallocates, where
  // iterators would not.
  for (size_t i = 0; i < tree.size(); ++i) {
    for (const auto& [pid, info] : table) {
      if (info.first == tree[i]) tree.push_back(pid);
    }
  }
  for (int pid : tree) {
    double rss = RssMib(pid);
    s.all_rss_mib += rss;
    // The kernel cuts process names to 15 characters, hence the missing final "s". Other
    // descendants, such as WebKit's network process, count only towards all_rss_mib.
    if (pid == root || table[pid].second.rfind("WebKitWebProces", 0) == 0) s.rss_mib += rss;
  }
}

// Launches the binary once with a scratch home of its own, waits for the page's paint probe, then
// samples memory. Returns nothing if no paint arrives within 30 seconds.
std::optional<Sample> RunOnce(const ShellOptions& options) {
  ScratchHome home;
  // Taken before the process is constructed, so the paint figure includes the cost of launching
  // it.
  double started = NowEpochMs();
  ShellProcess process(home, options);
  std::optional<nlohmann::json> paint = process.WaitForProbe("paint", std::chrono::seconds(30));
  if (!paint) {
    std::fprintf(stderr, "no paint from %s\n%s\n", options.binary.c_str(), process.Stderr().c_str());
    return std::nullopt;
  }
  Sample s;
  s.paint_ms = (*paint)["epochMs"].get<double>() - started;
  std::this_thread::sleep_for(std::chrono::seconds(2));  // let start-up work settle
  MeasureMemory(process.pid(), s);
  return s;
}

// The shell's own share of serving: every entry of the embedded table, looked up and decompressed.
double ServeAllInProcessMs() {
  const tarvona::AssetTable& table = tarvona::EmbeddedAssetTable();
  tarvona::AssetServer server(table, "");
  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) {
    auto t = std::chrono::steady_clock::now();
    for (const tarvona::AssetEntry& e : table.entries) {
      // One failed lookup or decompression gives up the whole measurement, and -1 stands in for
      // the time.
      if (!server.Serve(e.path).ok()) return -1;
    }
    rounds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  std::sort(rounds.begin(), rounds.end());
  // With five rounds this is the third fastest, so a slow first round doesn't set the figure.
  return rounds[rounds.size() / 2];
}

// Takes a copy, so sorting leaves the caller's samples in run order. An even count yields the
// upper middle value, not a mean: 10, 20, 30, 40 gives 30. No samples give 0.
double Median(std::vector<double> xs) {
  std::sort(xs.begin(), xs.end());
  return xs.empty() ? 0 : xs[xs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tarvona-bench <page folder> <bare window binary> [runs]\n");
    return 2;
  }
  const std::string pages = argv[1], bare = argv[2];
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;

  ShellOptions shell_run;  // the shell's test binary: the same code with a probe channel
  shell_run.start = "/index.html";
  ShellOptions bare_run;
  bare_run.binary = bare;
  bare_run.args = {"file://" + pages + "/index.html"};

  // Index 0 holds the bare window's samples and index 1 the shell's; the loop and the rows below
  // rely on that order.
  std::vector<double> paint[2], rss[2], all[2];
  for (int i = 0; i < runs; ++i) {
    for (int which : {0, 1}) {  // alternate so drift hits both alike
      std::optional<Sample> s = RunOnce(which == 0 ? bare_run : shell_run);
      // One failed launch abandons the benchmark, so the medians printed later always cover the
      // full number of runs.
      if (!s) return 1;
      paint[which].push_back(s->paint_ms);
      rss[which].push_back(s->rss_mib);
      all[which].push_back(s->all_rss_mib);
    }
  }

  std::printf("\n== Tarvona shell vs bare WebKitGTK window (median of %d runs each)\n", runs);
  std::printf("%-38s %10s %10s %8s\n", "", "bare", "shell", "ratio");
  auto row = [](const char* name, const std::vector<double>& b, const std::vector<double>& s, const char* unit) {
    double mb = Median(b), ms = Median(s);
    // The ratio is shell over bare, so 1.20x means the shell needs a fifth more. A bare median of
    // 0 prints 0 instead of dividing by it.
    std::printf("%-38s %8.1f%s %8.1f%s %7.2fx\n", name, mb, unit, ms, unit, mb > 0 ? ms / mb : 0);
  };
  row("exec -> first paint", paint[0], paint[1], "ms");
  row("resident memory, UI + web process", rss[0], rss[1], "Mi");
  row("resident memory, whole process tree", all[0], all[1], "Mi");
  std::printf("(aims: first paint <= 1.20x, UI + web process memory <= 1.15x)\n");

  ScratchHome home;
  ShellOptions figures_run;
  figures_run.start = "/index.html?figures";
  figures_run.save_answer = home.path() + "/olcum.bin";
  // A separate launch after the timed ones, so the figures page can't affect the paint and memory
  // samples. It stays up until main returns, since its Stderr is still needed if the probe fails.
  ShellProcess shell(home, figures_run);
  std::optional<nlohmann::json> f = shell.WaitForProbe("figures", std::chrono::seconds(180));
  // A timeout and an error reported by the page both end here; only then are the fields below
  // read.
  if (!f || f->contains("error")) {
    std::fprintf(stderr, "figures failed: %s\n%s\n", f ? f->dump().c_str() : "no answer", shell.Stderr().c_str());
    return 1;
  }
  double save_ms = (*f)["save10MbMs"].get<double>();
  std::printf("\n== Inside the shell\n");
  // The divisor is at least 1, so an asset count of 0 doesn't divide by zero.
  std::printf("serving all %d assets (%.1f MiB), one fetch after another: %.1f ms (%.3f ms each)\n",
              (*f)["assets"].get<int>(), (*f)["assetBytes"].get<double>() / 1048576.0,
              (*f)["serveAllMs"].get<double>(),
              (*f)["serveAllMs"].get<double>() / std::max(1, (*f)["assets"].get<int>()));
  std::printf("serving all assets, all requests at once:  %.1f ms\n", (*f)["serveAllParallelMs"].get<double>());
  std::printf("serving all assets in-process (lookup + Brotli): %.1f ms\n", ServeAllInProcessMs());
  std::printf("bridge round trip (refused command):  %.3f ms mean of 1000\n", (*f)["roundTripMs"].get<double>());
  std::printf("copy_text round trip:                 %.3f ms mean of 200\n", (*f)["copyTextMs"].get<double>());
  // Throughput comes from the median, not the best time: 125 ms for 10 MiB prints 80 MiB/s.
  std::printf("save_file of 10 MiB:                  %.1f ms median, %.1f ms best (%.0f MiB/s; aim < 150 ms)\n",
              save_ms, (*f)["save10MbMinMs"].get<double>(), save_ms > 0 ? 10.0 / (save_ms / 1000.0) : 0);
  return 0;
}

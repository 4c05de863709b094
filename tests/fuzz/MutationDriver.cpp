// Stands in for libFuzzer where the toolchain has none: feeds each seed file and then seeded
// random mutations of them (bit flips, byte changes, cuts, copies of slices, JSON punctuation)
// to the target. Takes libFuzzer's -max_total_time=S, -runs=N and -seed=N; other -flags are
// ignored; every other argument is a seed file or folder. A crash is the process dying.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Defined by the fuzz target this driver is linked with. The driver knows nothing else about the
// target and ignores its return value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void Run(const std::string& s) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// Works on its own copy, so corpus entries stay as read. All choices come from rng, so the same
// generator state and input give the same mutation.
std::string Mutate(std::string s, std::mt19937_64& rng) {
  static const char kTokens[] = "{}[]\",:0123456789.eE-+tfn\\";
  // Yields an index in [0, n), and 0 for n == 0, where the modulo would divide by zero.
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 6) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1:
        // The - 1 leaves out the literal's terminating null.
        if (!s.empty()) s[pick(s.size())] = kTokens[pick(sizeof kTokens - 1)];
        break;
      case 2:
        // size() + 1 positions include the end, so this edit also works on an empty string.
        s.insert(pick(s.size() + 1), 1, kTokens[pick(sizeof kTokens - 1)]);
        break;
      case 3:
        if (!s.empty()) {
          size_t at = pick(s.size());
          // Removes at least one byte and never runs past the end: at 3 of 10 bytes, it takes 1 to
          // 7.
          s.erase(at, pick(s.size() - at) + 1);
        }
        break;
      case 4:
        // Strings of 1 MiB or more are not grown by copying. A copied slice is 1 to 256 bytes
        // long.
        if (!s.empty() && s.size() < (1u << 20)) {
          size_t at = pick(s.size()), n = pick(std::min<size_t>(s.size() - at, 256)) + 1;
          s.insert(pick(s.size() + 1), s.substr(at, n));
        }
        break;
      default:
        s = s.substr(0, pick(s.size() + 1));
        break;
    }
  }
  return s;
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = 10.0;
  // Negative means no limit by count, so the time limit applies.
  long long runs = -1;
  uint64_t seed = 1;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("-max_total_time=", 0) == 0)
      seconds = std::atof(a.c_str() + 16);
    else if (a.rfind("-runs=", 0) == 0)
      runs = std::atoll(a.c_str() + 6);
    else if (a.rfind("-seed=", 0) == 0)
      seed = std::strtoull(a.c_str() + 6, nullptr, 10);
    else if (a[0] == '-')
      continue;
    else if (std::filesystem::is_directory(a)) {
      // The folder is walked in no specified order, so a -seed repeats a run only if the corpus
      // order is the same.
      for (auto& e : std::filesystem::recursive_directory_iterator(a))
        if (e.is_regular_file()) seeds.push_back(e.path().string());
    } else {
      seeds.push_back(a);
    }
  }
  std::vector<std::string> corpus;
  for (auto& f : seeds) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    corpus.push_back(ss.str());
    // Seeds run unchanged before any mutation and are not counted in `done`.
    Run(corpus.back());
  }
  // Without seeds, mutation starts from an empty string, and the modulo below has a non-zero size.
  if (corpus.empty()) corpus.push_back("");
  std::mt19937_64 rng(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long long done = 0;
  // A given run count replaces the time limit: -runs=0 stops after the seeds, and -runs=1000 runs
  // 1000 mutations however long they take.
  while ((runs < 0 || done < runs) && (runs >= 0 || std::chrono::steady_clock::now() < end)) {
    Run(Mutate(corpus[rng() % corpus.size()], rng));
    ++done;
  }
  std::printf("mutation driver: %zu seeds, %lld mutated inputs, seed %llu\n", corpus.size(), done,
              static_cast<unsigned long long>(seed));
  return 0;
}

/*
 * Exercises the JSON text helpers and the file functions that store such text. The text tests pin
 * down exact float output, limits on input, error positions, number conversion and the shortening
 * of long values. The file tests work in folders under the system's temporary directory, named
 * after the process number so that runs side by side stay apart, and look at what a write leaves
 * behind: content, links, permissions and temporaries.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/io/File.h"
#include "engine/io/Json.h"

using namespace engine;

TEST(JsonTextTest, ShortestFloatReadsBackExactly) {
  // 123456.789f is stored as 123456.7890625, and eight digits are enough to find that float again,
  // hence 123456.79.
  struct Case {
    float v;
    const char* text;
  } cases[] = {{0.1f, "0.1"}, {1.5f, "1.5"}, {-2.25f, "-2.25"}, {1e-7f, "1e-07"}, {123456.789f, "123456.79"}};
  for (auto& c : cases) EXPECT_EQ(JsonText::ShortestFloat(c.v), c.text);
  // Starts at the bit pattern of 1.0f and takes every seventh float above it, 715 in all. Such
  // close neighbours differ late in their digits, so a text that is too short would read back as
  // another value.
  for (uint32_t bits = 0x3f800000u; bits < 0x3f800000u + 5000u; bits += 7) {
    float f;
    std::memcpy(&f, &bits, 4);
    Json j = JsonText::FromFloat(f);
    float back = static_cast<float>(Json::parse(j.dump()).get<double>());
    ASSERT_EQ(back, f) << bits;
  }
}

TEST(FileTest, AtomicWriteReplacesAndLeavesNoTemporary) {
  auto dir = std::filesystem::temp_directory_path() / ("hk-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string p = (dir / "a.json").string();
  File::WriteAllText(p, "first");
  File::WriteAllText(p, "second");
  EXPECT_EQ(File::ReadAllText(p), "second");
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
  EXPECT_EQ(n, 1);
  EXPECT_THROW(File::WriteAllText((dir / "missing" / "x").string(), "x"), std::runtime_error);
  EXPECT_THROW(File::ReadAllText((dir / "nope").string()), std::runtime_error);
  std::filesystem::remove_all(dir);
}

TEST(JsonTextTest, OutsideTextIsBoundedAndEveryErrorNamesTheFileAndThePlace) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) s += "{\"a\":";
    return s + "1" + std::string(50000, '}');
  }();
  // The columns can be worked out: the 129th bracket stands in column 129, while one level of the
  // object text is five characters long, so its 129th brace stands at 128 * 5 + 1 = 641. For 1e400
  // the column is that of the number's last character.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {deep, "f.json: line 1, column 129: nested deeper than 128 levels"},
      {deepObject, "f.json: line 1, column 641: nested deeper than 128 levels"},
      {"{\"a\":\n  [1,\n   1e400]}", "f.json: line 3, column 8: number overflow parsing '1e400'"},
      {"{\"a\":\n tru}", "f.json: line 2, column 5: syntax error"},
      {"[1,2", "f.json: line 1, column 5: syntax error"},
      {"[1] 2", "f.json: line 1, column 5: syntax error"},
      {"\"" + std::string(1 << 20, 'x'), "f.json: line 1, column"},
  };
  for (auto& c : cases) {
    try {
      JsonText::Parse(c.text, "f.json");
      ADD_FAILURE() << c.message;
    } catch (const JsonReadError& e) {
      std::string m = e.what();
      EXPECT_EQ(m.rfind(c.message, 0), 0u) << m;
      EXPECT_LT(m.size(), 300u) << "the bad text is echoed at length";
    }
  }
  // Exactly at the limit still reads; the size limit is checked before any parsing.
  EXPECT_NO_THROW(JsonText::Parse(std::string(128, '[') + std::string(128, ']'), "f.json"));
  EXPECT_THROW(JsonText::Parse("[1, 2, 3]", "f.json", JsonLimits{128, 8}), JsonReadError);
}

TEST(JsonTextTest, ObjectsKeepKeyOrderAndTheLastOfARepeatedKeyEvenWhenLarge) {
  for (int keys : {3, 40000}) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // With three keys the text holds k0, k1, k2 and k1 again: the size stays 3, k1 keeps its
    // second place and takes the value -1.
    text += "\"k1\":-1}";
    Json j = JsonText::Parse(text, "f.json");
    ASSERT_EQ(j.size(), static_cast<size_t>(keys)) << keys;
    EXPECT_EQ(j.begin().key(), "k0");
    EXPECT_EQ(std::next(j.begin()).key(), "k1");
    EXPECT_EQ(j["k1"], -1);
    EXPECT_EQ(j["k" + std::to_string(keys - 1)], keys - 1);
  }
}

TEST(JsonTextTest, IntegersAndFloatsMustFitTheirType) {
  // What counts is the value, not the spelling: 3.0 and 1e2 are integers, 2.5 is not. 2147483648
  // is one too many for an int but fine as a float, and 1e39 exceeds the largest float, about
  // 3.4e38.
  struct Case {
    const char* text;
    bool fitsInt;
    bool fitsFloat;
  } cases[] = {
      {"7", true, true},
      {"-2147483648", true, true},
      {"2147483647", true, true},
      {"3.0", true, true},
      {"1e2", true, true},
      {"2147483648", false, true},
      {"-2147483649", false, true},
      {"3e9", false, true},
      {"1e10", false, true},
      {"4294967296.0", false, true},
      {"18446744073709551615", false, true},
      {"2.5", false, true},
      {"1e39", false, false},
      {"-1e300", false, false},
      {"\"3\"", false, false},
      {"true", false, false},
  };
  for (auto& c : cases) {
    Json j = JsonText::Parse(c.text, "f.json");
    // A value found in none of the cases, so the check below shows that a failed conversion leaves
    // its target alone.
    int i = 12345;
    float f = 0.5f;
    EXPECT_EQ(JsonText::ToInteger(j, i), c.fitsInt) << c.text;
    if (!c.fitsInt) {
      EXPECT_EQ(i, 12345) << c.text;
    }
    EXPECT_EQ(JsonText::ToFloat(j, f), c.fitsFloat) << c.text;
  }
  std::uint64_t u = 0;
  // A detour through double would round this largest 64-bit value to 2^64, so it has to be handled
  // as an integer throughout.
  EXPECT_TRUE(JsonText::ToInteger(Json::parse("18446744073709551615"), u));
  EXPECT_EQ(u, UINT64_MAX);
  EXPECT_FALSE(JsonText::ToInteger(Json::parse("-1"), u));
}

TEST(JsonTextTest, QuotedValuesAreCutToAReadableLength) {
  const std::string longText(10 << 20, 'z');
  EXPECT_LT(JsonText::Quote(longText).size(), 100u);
  EXPECT_EQ(JsonText::Quote("short"), "\"short\"");
  // Never inside a UTF-8 sequence: the cut lands before a two-byte letter.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";
  // A cut after 63 bytes would split the 32nd letter, so 62 bytes, or 31 letters, are kept and a
  // dot follows at index 62.
  std::string cut = JsonText::Cut(accents, 63);
  EXPECT_EQ(cut.substr(0, 62), accents.substr(0, 62));
  EXPECT_EQ(cut[62], '.');
  EXPECT_LT(JsonText::Brief(Json(longText)).size(), 100u);
}

namespace {
// Owns its folder: it starts empty even if an earlier process with the same number left one
// behind, and is removed with the object.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("hk-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  int Temporaries() const {
    int n = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(path))
      n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
  }
};

// A process number that no process holds any longer.
pid_t DeadPid() {
  // The child ends at once through _exit, which skips the exit handlers inherited from the test.
  // Waiting for it matters: an ended child keeps its number until it is collected.
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}
}  // namespace

TEST(FileTest, ALinkIsWrittenThroughAtomicallyInItsTargetsFolder) {
  namespace fs = std::filesystem;
  TempDir t("links");
  fs::create_directories(t.path / "save");
  fs::create_directories(t.path / "real");
  // The relative case is resolved from the folder of the link, not from the working directory; the
  // chain passes through a second link on its way to the file.
  struct Case {
    const char* name;
    std::function<void(const fs::path& link, const fs::path& target)> make;
  } cases[] = {
      {"relative", [](auto& l, auto&) { fs::create_symlink("../real/file.json", l); }},
      {"absolute", [](auto& l, auto& tg) { fs::create_symlink(tg, l); }},
      {"chain",
       [&](auto& l, auto& tg) {
         fs::create_symlink(tg, t.path / "real" / "hop.json");
         fs::create_symlink(t.path / "real" / "hop.json", l);
       }},
  };
  for (auto& c : cases) {
    const fs::path link = t.path / "save" / "file.json", target = t.path / "real" / "file.json";
    // Removes the link itself and not the file it points to; the creation in make would fail on an
    // existing name.
    fs::remove(link);
    fs::remove(t.path / "real" / "hop.json");
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    c.make(link, target);
    File::WriteAllText(link.string(), "new");
    // A rename onto the path as given would have put a plain file in the link's place.
    EXPECT_TRUE(fs::is_symlink(link)) << c.name;
    EXPECT_EQ(File::ReadAllText(target.string()), "new") << c.name;
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << c.name;
    EXPECT_EQ(t.Temporaries(), 0) << c.name;
  }
  // A link that leads nowhere yet creates its target.
  fs::remove(t.path / "real" / "file.json");
  File::WriteAllText((t.path / "save" / "file.json").string(), "made");
  EXPECT_EQ(File::ReadAllText((t.path / "real" / "file.json").string()), "made");
}

TEST(FileTest, AFifoOrADeviceIsWrittenInPlaceAndAFolderIsAnError) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's file system under the web build has no FIFOs or devices";
#endif
  namespace fs = std::filesystem;
  TempDir t("special");
  const fs::path fifo = t.path / "dump.json", null = t.path / "null.json", dir = t.path / "dir.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/null", null);
  fs::create_directories(dir);
  // Nobody reads the FIFO: an error at once, not a hang.
  EXPECT_THROW(File::WriteAllText(fifo.string(), "x"), std::runtime_error);
  std::string got;
  // Opening a FIFO for reading waits for a writer, so the reader needs its own thread. The text it
  // got may be looked at after the join.
  std::thread reader([&] { got = File::ReadAllText(fifo.string()); });
  // The reader may not have opened its end yet: try until it has.
  for (int i = 0; i < 500; ++i) {
    try {
      File::WriteAllText(fifo.string(), "through the pipe");
      break;
    } catch (const std::runtime_error&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  reader.join();
  EXPECT_EQ(got, "through the pipe");
  EXPECT_NO_THROW(File::WriteAllText(null.string(), "gone"));
  EXPECT_THROW(File::WriteAllText(dir.string(), "x"), std::runtime_error);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(null) && fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(File::KindOf(fifo.string()), File::Kind::Other);
  EXPECT_EQ(File::KindOf(dir.string()), File::Kind::Directory);
  EXPECT_EQ(t.Temporaries(), 0);
}

// A temporary is kept only while a process of this program with its number lives: one of a
// dead process, of this very process (an earlier one with its number), or of a live process of
// another program (the number was taken again) is removed.
TEST(FileTest, OnlyTemporariesThisProgramMayStillBeWritingAreKept) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build is one process: every pid reads the same";
#endif
  namespace fs = std::filesystem;
  TempDir t("stale");
  // A live copy of this program: a child that waits for the test to end it.
  int gate[2];
  // The child sleeps in a read on this pipe until its write ends are closed, which is how the test
  // ends it. The child closes its own copy first, or it would never see the end of input.
  ASSERT_EQ(::pipe(gate), 0);
  const pid_t copy = ::fork();
  if (copy == 0) {
    char c;
    ::close(gate[1]);
    // Tries again if a signal interrupts the read; end of input returns 0 and leaves the loop.
    while (::read(gate[0], &c, 1) < 0) {
    }
    ::_exit(0);
  }
  ::close(gate[0]);
  const std::string dead = std::to_string(DeadPid()), other = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid()), live = std::to_string(copy);
  // The first three carry a.json's name and may go. The live copy's stays, as do one that belongs
  // to b.json, one whose suffix is not a number, and the file itself.
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {".a.json.tmp-" + dead, true},
      {".a.json.tmp-" + own, true},
      {".a.json.tmp-" + other, true},
      {".a.json.tmp-" + live, false},
      {".b.json.tmp-" + dead, false},
      {".a.json.tmp-1x", false},
      {"a.json", false},
  };
  for (auto& c : cases) std::ofstream(t.path / c.name) << "partial";
  EXPECT_EQ(File::RemoveStaleTemporaries((t.path / "a.json").string()), 3);
  for (auto& c : cases) EXPECT_EQ(fs::exists(t.path / c.name), !c.removed) << c.name;
  ::close(gate[1]);
  ::waitpid(copy, nullptr, 0);
}

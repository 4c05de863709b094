#pragma once
#include <filesystem>
#include <optional>
#include <string>

/// Where the runner's read-only data lives, found from the program's own location rather than
/// from a path fixed at build time, so that a build tree and an installed copy both run from any
/// working folder:
///
///   installed    <prefix>/bin/harvest-keep   data in <prefix>/share/harvest-keep/
///   build tree   <build>/harvest-keep        data in <build>/share/harvest-keep/, which the
///                                            build fills with links to the sources and the art
///
/// The data folder holds content/ (the shipped content), generated/ (the art our tools draw at
/// build time) and tools/ (balance_report.py, which --report runs to draw its plots).
struct DataPaths {
  /// The data folder's path below the prefix, and inside the build tree (set by the build).
  static constexpr const char* kSubdir = HK_DATA_SUBDIR;

  std::string content;
  std::string generated;
  std::string reportScript;

  /// The data folder of a program that lives in programDir: the installed layout first, then
  /// the build tree's; nothing when neither holds content/build.json.
  static std::optional<DataPaths> Find(const std::filesystem::path& programDir);
  /// The folder of the running program (empty when the platform does not tell).
  static std::filesystem::path ProgramDir();
  /// Find(ProgramDir()); throws std::runtime_error naming the folders it looked in.
  static DataPaths BesideProgram();
};

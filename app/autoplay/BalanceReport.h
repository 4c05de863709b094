#pragma once
#include <string>
#include <vector>

#include "RaidRecorder.h"

/// The balance report of an autoplay run: levels.csv, one row per raid, and report.html with
/// its plots, which the plotting script in tools/ draws from the table.
class BalanceReport {
 public:
  /// The table's header line (without the newline).
  static std::string Header();
  /// One row of the table (without the newline).
  static std::string Line(const RaidRecorder::Row& row);
  /// Writes DIR/levels.csv; throws std::runtime_error naming the file when it cannot.
  static void WriteCsv(const std::string& dir, const std::vector<RaidRecorder::Row>& rows);
  /// Runs the plotting script on DIR with Debian's python; false (and a logged warning) when
  /// it could not draw the report, which leaves the table as it is.
  static bool DrawPlots(const std::string& dir, const std::string& script);
};

/*
 * Wraps the deciding bot and the raid recorder in the one interface the runner drives. Each step
 * Think returns the bot's input and Observe hands the recorder the bot's latest survey and
 * set-aside count. Finish closes the recorder first, then tallies its rows and writes the report
 * from them.
 */
#include "autoplay/AutoplayBot.h"

#include <cstdio>

#include "autoplay/Autoplay.h"
#include "autoplay/BalanceReport.h"
#include "autoplay/RaidRecorder.h"
#include "engine/core/Debug.h"

using engine::Debug;

namespace {

class AutoplayBot : public RunBot {
 public:
  explicit AutoplayBot(const RunOptions& options) : _options(options) { _recorder.SetSeed(options.seed); }

  std::vector<InputScript::Step> Think(engine::Scene& scene, double now) override {
    return _bot.Think(scene, now);
  }

  // True once the requested number of raids has finished and the run has left the last one; with
  // levels at 0 it stays false.
  bool Observe(engine::Scene& scene, double now) override {
    _recorder.Observe(scene, now, _bot.survey(), _bot.setAsideCount());
    // The last raid's reward is collected and saved once the run is back out of the raid.
    return _options.levels > 0 && _recorder.finishedRaids() >= _options.levels && !_recorder.inRaid();
  }

  void Finish(double now) override {
    _recorder.Finish(now);
    int won = 0, lost = 0;
    for (const auto& row : _recorder.rows()) {
      // A row with some other result counts as neither, so the logged total can be smaller than
      // the number of rows.
      if (row.result == "win") ++won;
      if (row.result == "lose") ++lost;
    }
    char line[200];
    std::snprintf(line, sizeof line, "autoplay: %d raids played, %d won, %d lost, %d goals set aside",
                  won + lost, won, lost, _bot.setAsideCount());
    Debug::Log(line);
    if (_options.levels > 0 && _recorder.finishedRaids() < _options.levels)
      Debug::LogError("autoplay: the run ended after " + std::to_string(_recorder.finishedRaids()) + " of " +
                      std::to_string(_options.levels) + " raids");
    if (_options.reportDir.empty()) return;
    // A table that cannot be written throws past DrawPlots, so no plots are drawn from it, and
    // ends here as a logged error.
    try {
      BalanceReport::WriteCsv(_options.reportDir, _recorder.rows());
      if (BalanceReport::DrawPlots(_options.reportDir, _options.reportScript))
        Debug::Log("autoplay: report written to " + _options.reportDir + "/report.html");
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
    }
  }

 private:
  const RunOptions& _options;
  Autoplay _bot;
  RaidRecorder _recorder;
};

}  // namespace

std::unique_ptr<RunBot> MakeAutoplayBot(const RunOptions& options) {
  return std::make_unique<AutoplayBot>(options);
}

#pragma once
#include <memory>

#include "Runner.h"

/// The bot of --autoplay with the record of its raids, as the runner plugs it in. `options`
/// must outlive the bot (the runner's own); its report folder and script are read at the end.
std::unique_ptr<RunBot> MakeAutoplayBot(const RunOptions& options);

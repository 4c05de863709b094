/*
 * Turns a JSON list of timed actions into checked steps and hands them out as run time passes.
 * Load reads a regular file and passes its text to Parse, which either returns a whole script or
 * throws ContentError at the first bad step. Parse keeps the steps in time order, and TakeDue
 * relies on that order to walk them with a single forward index.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

using engine::ContentError;
using engine::Json;

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
  Json j;
  try {
    j = engine::JsonText::Parse(text, fileName);
  } catch (const engine::JsonReadError& e) {
    throw ContentError(e.what());
  }
  if (!j.is_array()) throw ContentError(fileName + ": expected a list of steps [{\"at\": seconds, ...}]");
  InputScript s;
  double last = 0.0;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& n = j[i];
    std::string where = fileName + ": step " + std::to_string(i + 1);
    // Throws, so the code after a failed check can rely on the value having the right type and
    // range.
    auto fail = [&](const std::string& why) {
      throw ContentError(where + ": " + why + " (got " + engine::JsonText::Brief(n, 80) + ")");
    };
    if (!n.is_object()) fail("expected an object");
    if (!n.contains("at") || !n["at"].is_number()) fail("\"at\" must be a number of seconds");
    Step st;
    st.at = n["at"].get<double>();
    // Written as a negated comparison so that NaN fails too; infinity needs the separate test.
    if (!(st.at >= 0.0) || !std::isfinite(st.at)) fail("\"at\" must be zero or more");
    // Equal times pass, and such steps keep their order in the file.
    if (st.at < last) fail("steps must be in time order");
    last = st.at;
    int actions = 0;
    for (auto it = n.begin(); it != n.end(); ++it) {
      const std::string& k = it.key();
      const Json& v = it.value();
      if (k == "at") continue;
      ++actions;
      if (k == "joystick") {
        float x = 0.0f, y = 0.0f;
        if (!v.is_array() || v.size() != 2 || !engine::JsonText::ToFloat(v[0], x) ||
            !engine::JsonText::ToFloat(v[1], y))
          fail("\"joystick\" must be [x, y]");
        st.kind = Step::Kind::Joystick;
        st.axis = {x, y};
        float m = std::hypot(st.axis.x, st.axis.y);
        // Only directions longer than 1 are scaled: [3, 4] has length 5 and becomes [0.6, 0.8],
        // while [0.3, 0.4] keeps its half strength.
        if (m > 1.0f) st.axis /= m;
      } else if (k == "key") {
        if (!v.is_string()) fail("\"key\" must be a key name such as \"F2\"");
        st.kind = Step::Kind::Key;
        st.keyName = v.get<std::string>();
        st.key = engine::Input::KeyFromName(st.keyName);
        if (st.key == engine::Key::None) fail("unknown key " + engine::JsonText::Quote(st.keyName));
      } else if (k == "tap") {
        if (!v.is_string() || v.get<std::string>().empty()) fail("\"tap\" must name a UI object");
        st.kind = Step::Kind::Tap;
        st.target = v.get<std::string>();
      } else if (k == "pause") {
        if (!v.is_boolean()) fail("\"pause\" must be true or false");
        st.kind = Step::Kind::Pause;
        st.flag = v.get<bool>();
      } else if (k == "quit") {
        // False is refused rather than ignored, since a Quit step carries no flag and would end
        // the run anyway.
        if (!v.is_boolean() || !v.get<bool>()) fail("\"quit\" must be true");
        st.kind = Step::Kind::Quit;
      } else {
        fail("unknown action " + engine::JsonText::Quote(k) + " (joystick, key, tap, pause, quit)");
      }
    }
    // Catches a step with only "at" (0 actions) as well as one with two, where the later key would
    // have overwritten the kind.
    if (actions != 1) fail("each step takes exactly one action besides \"at\"");
    s._steps.push_back(st);
  }
  return s;
}

InputScript InputScript::Load(const std::string& path) {
  // A FIFO or a device would block the start (or never end): a script is a file.
  const engine::File::Kind kind = engine::File::KindOf(path);
  if (kind == engine::File::Kind::Directory || kind == engine::File::Kind::Other)
    throw ContentError(path + ": cannot read the input script (" +
                       (kind == engine::File::Kind::Directory ? "a folder" : "not a regular file") +
                       "; --input takes a regular file)");
  std::string text;
  try {
    text = engine::File::ReadAllText(path, engine::JsonLimits{}.maxBytes);
  } catch (const std::exception& e) {
    throw ContentError(path + ": cannot read the input script (" + e.what() + ")");
  }
  return Parse(text, path);
}

// The index only moves forward, so each step is returned once, and a late call returns all the
// steps it passed. The tolerance covers rounding in summed frame times: at time 0.4999999995 a
// step at 0.5 is already due.
std::vector<InputScript::Step> InputScript::TakeDue(double time) {
  std::vector<Step> out;
  while (_next < _steps.size() && _steps[_next].at <= time + 1e-9) out.push_back(_steps[_next++]);
  return out;
}

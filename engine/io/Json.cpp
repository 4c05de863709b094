#include "engine/io/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::JsonText {

std::string ShortestFloat(float v) {
  if (std::isnan(v) || std::isinf(v)) return "0";
  char buf[48];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    // Reading goes through double (that is what the JSON parser does), so test that path.
    if (static_cast<float>(std::strtod(buf, nullptr)) == v) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

Json FromFloat(float v) {
  if (std::isnan(v) || std::isinf(v)) return Json(0.0);
  if (v == std::floor(v) && std::fabs(v) < 1e7f) return Json(static_cast<double>(v));
  return Json(std::strtod(ShortestFloat(v).c_str(), nullptr));
}

std::string Compact(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::JsonText

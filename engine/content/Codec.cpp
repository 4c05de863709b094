/*
 * Converts plain values, vectors, rotations and colors between JSON and their C++ types. A read
 * checks the kind of JSON it got and reports a mismatch through the ReadContext. The vector reads
 * share one helper that takes a list or a keyed object, and rotations go through the Vector3 codec
 * as euler angles.
 */
#include "engine/content/Codec.h"

namespace engine {

void Codec<bool>::Read(bool& v, const Json& j, ReadContext& c) {
  // Returning the void call reports the error and leaves `v` as it was.
  if (!j.is_boolean()) return c.Expected("true or false", j);
  v = j.get<bool>();
}
Json Codec<bool>::Write(const bool& v, WriteContext&) {
  return v;
}

// These must match the extern template list in Codec.h: a width declared there but not
// instantiated here fails to link where it is used.
template struct IntegerCodec<int>;
template struct IntegerCodec<unsigned>;
template struct IntegerCodec<int64_t>;
template struct IntegerCodec<uint64_t>;

void Codec<float>::Read(float& v, const Json& j, ReadContext& c) {
  // A number that ToFloat refuses gets the range message; any other kind of JSON is told that a
  // number was expected.
  if (!JsonText::ToFloat(j, v)) c.Expected(j.is_number() ? JsonText::kFloatRange : "a number", j);
}
Json Codec<float>::Write(const float& v, WriteContext&) {
  return JsonText::FromFloat(v);
}

void Codec<double>::Read(double& v, const Json& j, ReadContext& c) {
  if (!j.is_number()) return c.Expected("a number", j);
  v = j.get<double>();
}
Json Codec<double>::Write(const double& v, WriteContext&) {
  return v;
}

void Codec<std::string>::Read(std::string& v, const Json& j, ReadContext& c) {
  if (!j.is_string()) return c.Expected("a text", j);
  v = j.get<std::string>();
}
Json Codec<std::string>::Write(const std::string& v, WriteContext&) {
  return v;
}

void Codec<Json>::Read(Json& v, const Json& j, ReadContext&) {
  v = j;
}

Json Codec<Json>::Write(const Json& v, WriteContext&) {
  return v;
}

void Codec<Json>::Copy(const Json& s, Json& d, CopyContext&) {
  d = s;
}

namespace detail {
// Returns false after reporting an error, by which time `out` may be partly overwritten. Callers
// therefore pass a local array and assign their value only on true.
template <int N>
bool ReadFloats(float* out, const char* const* keys, const Json& j, ReadContext& c, const char* what) {
  if (j.is_array() && j.size() == N) {
    for (int i = 0; i < N; ++i) {
      if (!JsonText::ToFloat(j[i], out[i])) {
        c.Expected(what, j);
        return false;
      }
    }
    return true;
  }
  if (j.is_object()) {
    // Every key is checked before a value is stored: with N = 2, {"x": 1, "z": 2} is refused
    // because of "z".
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (int i = 0; i < N; ++i) known = known || it.key() == keys[i];
      if (!known) {
        c.Expected(what, j);
        return false;
      }
    }
    for (int i = 0; i < N; ++i) {
      auto it = j.find(keys[i]);
      // A missing key keeps what the caller put in `out`: {"y": 5} read over (1, 2) gives (1, 5).
      if (it == j.end()) continue;
      if (!JsonText::ToFloat(*it, out[i])) {
        c.Expected(what, j);
        return false;
      }
    }
    return true;
  }
  c.Expected(what, j);
  return false;
}
// The body is visible only in this source, so another N needs its own line here.
template bool ReadFloats<2>(float*, const char* const*, const Json&, ReadContext&, const char*);
template bool ReadFloats<3>(float*, const char* const*, const Json&, ReadContext&, const char*);
template bool ReadFloats<4>(float*, const char* const*, const Json&, ReadContext&, const char*);
}  // namespace detail

void Codec<Vector2>::Read(Vector2& v, const Json& j, ReadContext& c) {
  static const char* const k[] = {"x", "y"};
  float f[2] = {v.x, v.y};
  if (detail::ReadFloats<2>(f, k, j, c, "a 2D vector [x, y]")) v = {f[0], f[1]};
}

Json Codec<Vector2>::Write(const Vector2& v, WriteContext&) {
  return Json{{"x", JsonText::FromFloat(v.x)}, {"y", JsonText::FromFloat(v.y)}};
}

void Codec<Vector3>::Read(Vector3& v, const Json& j, ReadContext& c) {
  static const char* const k[] = {"x", "y", "z"};
  float f[3] = {v.x, v.y, v.z};
  if (detail::ReadFloats<3>(f, k, j, c, "a 3D vector [x, y, z]")) v = {f[0], f[1], f[2]};
}

Json Codec<Vector3>::Write(const Vector3& v, WriteContext&) {
  Json o = Json::object();
  o["x"] = JsonText::FromFloat(v.x);
  o["y"] = JsonText::FromFloat(v.y);
  o["z"] = JsonText::FromFloat(v.z);
  return o;
}

void Codec<Quaternion>::Read(Quaternion& q, const Json& j, ReadContext& c) {
  // Starting from zero means that {"y": 90} gives 0 for x and z, not the angles of the current
  // rotation.
  Vector3 e{0.0f};
  Codec<Vector3>::Read(e, j, c);
  q = Quat::Euler(e);
}

Json Codec<Quaternion>::Write(const Quaternion& q, WriteContext& w) {
  return Codec<Vector3>::Write(Quat::EulerAngles(q), w);
}

void Codec<Color>::Read(Color& v, const Json& j, ReadContext& c) {
  if (j.is_string()) {
    if (!Color::TryParseHtml(j.get<std::string>(), v)) c.Expected("a color \"#RRGGBB\"", j);
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha defaults to 1, so [1, 0, 0] becomes (1, 0, 0, 1). The local array keeps `v` intact if
    // a later entry is bad.
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!JsonText::ToFloat(j[i], f[i])) return c.Expected("a color [r, g, b, a]", j);
    }
    v = {f[0], f[1], f[2], f[3]};
    return;
  }
  c.Expected("a color \"#RRGGBB\" or [r, g, b, a]", j);
}

Json Codec<Color>::Write(const Color& v, WriteContext&) {
  return v.ToHtml();
}

}  // namespace engine

/*
 * Keeps a material's named offsets and reals in two maps, reads and writes such maps as JSON
 * objects, and lists the authored fields for binding. A lookup that misses yields a default, while
 * a set adds the name or replaces its value.
 */
#include "engine/render/Material.h"

#include "engine/content/Codec.h"

namespace engine {

// Named shader properties are authored as JSON objects keyed by property name:
// "floats": {"_Arc2": 90}, "textureOffsets": {"_MainTex": [0, 0.5]}.
template <class V>
struct Codec<std::map<std::string, V>> {
  static void Read(std::map<std::string, V>& m, const Json& j, ReadContext& c) {
    // A value of the wrong kind leaves the map as it was, because this return comes before the
    // clear.
    if (!j.is_object()) return c.Expected("an object keyed by property name", j);
    // The authored object replaces the whole map; names it leaves out do not survive.
    m.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      ReadContext::Scope s(c, it.key());
      V v{};
      Codec<V>::Read(v, it.value(), c);
      m[it.key()] = v;
    }
  }
  static Json Write(const std::map<std::string, V>& m, WriteContext& w) {
    Json j = Json::object();
    for (auto& [k, v] : m) j[k] = Codec<V>::Write(v, w);
    return j;
  }
  static void Copy(const std::map<std::string, V>& s, std::map<std::string, V>& d, CopyContext&) { d = s; }
};

Vector2 Material::GetTextureOffset(const std::string& property) const {
  auto it = _textureOffsets.find(property);
  return it == _textureOffsets.end() ? Vector2{0.0f} : it->second;
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
  _textureOffsets[property] = offset;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  // Using find adds no entry, so asking for a name never makes HasFloat true.
  auto it = _floats.find(property);
  return it == _floats.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  _floats[property] = value;
}

bool Material::HasFloat(const std::string& property) const {
  return _floats.count(property) > 0;
}

// The caller owns the copy, and its maps are separate from this one's. Fields are copied one by
// one, so a new field must be added here as well as in Bind.
std::unique_ptr<Material> Material::Clone() const {
  auto m = std::make_unique<Material>();
  m->SetName(name() + " (Instance)");
  m->color = color;
  m->texture = texture;
  m->shader = shader;
  m->_textureOffsets = _textureOffsets;
  m->_floats = _floats;
  return m;
}

void Material::Bind(Binder<Material>& b) {
  b.Field("color", &Material::color);
  b.Field("texture", &Material::texture);
  b.Field("shader", &Material::shader);
  b.Field("textureOffsets", &Material::_textureOffsets);
  b.Field("floats", &Material::_floats);
}

}  // namespace engine

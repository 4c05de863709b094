/*
 * Drives the sound forward in step with the caller's time. Each Advance takes over the player's
 * volumes, refreshes the sources' levels, turns seconds into whole samples, and has the mixer
 * either make them or skip them. Made samples become 16-bit PCM for the device, the recording or
 * both. Sources are held by Ref and can vanish between calls, so each is checked before use.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Not owned: whoever calls SetCurrent keeps the system alive, and the destructor clears the
// pointer if it is still this one.
AudioSystem* gCurrent = nullptr;

int16_t ToPcm(float x) {
  return static_cast<int16_t>(std::lrint(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in 4 bytes is 44 AC 00 00.
void PutLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

// The jitter's seed is the run's, turned, so it never walks in step with the game's generator.
AudioSystem::AudioSystem(Options options) : _options(options), _jitter(options.seed ^ 0xA0D10A0D10A0D1ull) {
  _mixer.SetGroupVolume(AudioGroup::Music, Audio::musicVolume());
  _mixer.SetGroupVolume(AudioGroup::Effects, Audio::effectsVolume());
}

// Voice ids belong to this mixer. A source that outlives it must forget its id, since another
// mixer counts from 1 again and could give the same number to a different sound.
AudioSystem::~AudioSystem() {
  if (gCurrent == this) gCurrent = nullptr;
  for (auto& s : _sources)
    if (SoundSource* src = s.get()) src->_voice = 0;
}

AudioSystem* AudioSystem::Current() {
  return gCurrent;
}

void AudioSystem::SetCurrent(AudioSystem* system) {
  gCurrent = system;
}

// A name that fails to load, or loads as another type, goes into _missing and is not tried again
// by this system. Without a database nothing is remembered, so a later call can still succeed.
const AudioClip* AudioSystem::FindClip(const std::string& name) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db || name.empty()) return nullptr;
  if (std::find(_missing.begin(), _missing.end(), name) != _missing.end()) return nullptr;
  try {
    if (auto* clip = dynamic_cast<const AudioClip*>(&db->Load("audio/" + name))) return clip;
    Debug::LogError("audio: audio/" + name + " is not an AudioClip");
  } catch (const std::exception& e) {
    Debug::LogError(std::string("audio: ") + e.what());
  }
  _missing.push_back(name);
  return nullptr;
}

Vector3 AudioSystem::listener() const {
  if (Camera* cam = Camera::main()) return cam->transform().position();
  return Vector3{0.0f};
}

void AudioSystem::AddSource(SoundSource& s) {
  _sources.push_back(Ref<SoundSource>(s));
}

// Also sweeps out entries whose source is already gone.
void AudioSystem::RemoveSource(SoundSource& s) {
  _sources.erase(std::remove_if(_sources.begin(), _sources.end(),
                                [&](const Ref<SoundSource>& r) { return !r || r.get() == &s; }),
                 _sources.end());
}

// Recomputes the level on each advance, so a spatial source follows its own movement and the
// listener's. Ids of ended voices are dropped.
void AudioSystem::UpdateSources() {
  for (auto& r : _sources)
    if (SoundSource* s = r.get())
      if (s->_voice) {
        if (!_mixer.IsPlaying(s->_voice))
          s->_voice = 0;
        else
          _mixer.SetVoiceVolume(s->_voice, s->currentLevel());
      }
}

void AudioSystem::Advance(double seconds) {
  if (!_opened) {
    // Lazily, so a run that never gets this far never touches a device.
    _opened = true;
    if (_options.device) _backend = AudioBackend::OpenDevice(AudioClip::kSampleRate);
  }
  _mixer.SetGroupVolume(AudioGroup::Music, Audio::musicVolume());
  _mixer.SetGroupVolume(AudioGroup::Effects, Audio::effectsVolume());
  UpdateSources();
  // A frame of 1/144 s is worth 306.25 samples: 306 are mixed now and 0.25 waits in _carry. Time
  // too short for one sample is kept as well.
  _carry += seconds * AudioClip::kSampleRate;
  const auto frames = static_cast<int>(std::floor(_carry));
  if (frames <= 0) return;
  _carry -= frames;
  if (!_options.record && !_backend) {
    // Nobody hears or keeps this run's sound (headless, no device): the voices move on, and
    // what the game asks of them stays true, but no sample is made.
    _mixer.Skip(frames);
    return;
  }
  _block.resize(static_cast<size_t>(frames));
  _mixer.Mix(_block.data(), frames);
  _pcm.resize(_block.size());
  std::transform(_block.begin(), _block.end(), _pcm.begin(), ToPcm);
  if (_options.record) _recording.insert(_recording.end(), _pcm.begin(), _pcm.end());
  if (_backend) _backend->Submit(_pcm.data(), frames);
}

// The header takes 44 bytes, and the size after RIFF leaves out the first 8 bytes of the file. 100
// samples give data = 200, a RIFF size of 236 and 244 bytes in all.
std::string AudioSystem::WavBytes(const std::vector<int16_t>& samples, int sampleRate) {
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + data);
  s += "RIFF";
  PutLe(s, 36 + data, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, 1, 2);  // PCM
  PutLe(s, 1, 2);  // mono
  PutLe(s, static_cast<uint32_t>(sampleRate), 4);
  PutLe(s, static_cast<uint32_t>(sampleRate) * 2, 4);
  PutLe(s, 2, 2);
  PutLe(s, 16, 2);
  s += "data";
  PutLe(s, data, 4);
  for (int16_t v : samples) PutLe(s, static_cast<uint16_t>(v), 2);
  return s;
}

// Without the record option the recording is empty and the file holds only the header.
void AudioSystem::WriteWav(const std::string& path) const {
  File::WriteAllText(path, WavBytes(_recording, AudioClip::kSampleRate));
}

}  // namespace engine

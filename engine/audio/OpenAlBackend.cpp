#include <deque>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"

#if defined(HK_HAVE_OPENAL)
#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#endif

namespace engine {

#if defined(HK_HAVE_OPENAL)
namespace {

// Streams the mixer's output through a handful of queued buffers. The simulation makes sound
// at the rate the device plays it (the window runs as many fixed steps as real time asks), so
// a short queue is enough; when the game falls behind the source runs dry and is restarted,
// and when it runs ahead the backlog is cut so the latency stays short.
class OpenAlBackend final : public AudioBackend {
 public:
  static constexpr int kBuffers = 6;
  static constexpr int kChunk = 1024;

  OpenAlBackend(ALCdevice* device, ALCcontext* context, int rate)
      : _device(device), _context(context), _rate(rate) {
    alGenSources(1, &_source);
    alGenBuffers(kBuffers, _buffers);
    for (ALuint b : _buffers) _free.push_back(b);
  }
  ~OpenAlBackend() override {
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
    alDeleteBuffers(kBuffers, _buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  void Submit(const int16_t* samples, int count) override {
    ALint done = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(_source, 1, &b);
      _free.push_back(b);
    }
    _pending.insert(_pending.end(), samples, samples + count);
    while (static_cast<int>(_pending.size()) >= kChunk && !_free.empty()) {
      ALuint b = _free.front();
      _free.pop_front();
      alBufferData(b, AL_FORMAT_MONO16, _pending.data(), kChunk * 2, _rate);
      alSourceQueueBuffers(_source, 1, &b);
      _pending.erase(_pending.begin(), _pending.begin() + kChunk);
    }
    if (static_cast<int>(_pending.size()) > kChunk * 4)
      _pending.erase(_pending.begin(), _pending.end() - kChunk);
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING && queued >= 2) alSourcePlay(_source);
  }

 private:
  ALCdevice* _device;
  ALCcontext* _context;
  int _rate;
  ALuint _source = 0;
  ALuint _buffers[kBuffers] = {};
  std::deque<ALuint> _free;
  std::vector<int16_t> _pending;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice(int sampleRate) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Debug::Log("audio: no sound device, playing silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Debug::Log("audio: the sound device cannot be used, playing silently");
    return nullptr;
  }
#if defined(__EMSCRIPTEN__)
  // The page resumes this context on the first touch or key (browsers start it suspended) and
  // its test reads its state.
  EM_ASM({
    if (typeof AL != 'undefined' && AL.currentCtx) Module['hkAudioContext'] = AL.currentCtx.audioCtx;
  });
#endif
  return std::make_unique<OpenAlBackend>(device, context, sampleRate);
}

#else

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice(int) {
  return nullptr;
}

#endif

}  // namespace engine

/*
 * Plays voices as OpenAL sources, with each wave uploaded once into a buffer that its voices
 * share. Start and Change drive the sources, and Advance has to be called regularly, since it
 * frees the sources that have ended and the buffers that nobody needs. The template does this work
 * for the loudspeakers and for Loopback, which adds rendering into memory. OpenAL calls act on the
 * current context, which the constructor sets and the destructor clears. The functions at the end
 * give null when no context could be made.
 */
#include "engine/audio/openal_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace Engine {
namespace {

// OpenAL refuses a negative pitch and would keep the old one, and at pitch 0 a voice would never
// end. Lower values are raised to this, so -1 plays at 0.01.
constexpr float kLowestPitch = 0.01f;

/// The device, its context and everything that lives in them.
template <class Interface>
class OpenAlDevice : public Interface {
public:
    // A null device is allowed and leaves the context null, which IsOpen reports. The attributes
    // are kept by pointer for Reset, so they must outlive the device.
    OpenAlDevice(ALCdevice* device, const ALCint* attributes)
        : attributes_(attributes),
          device_(device, &alcCloseDevice),
          context_(device ? alcCreateContext(device, attributes) : nullptr, &alcDestroyContext) {
        if (context_) alcMakeContextCurrent(context_.get());
    }

    ~OpenAlDevice() override {
        if (!context_) return;
        // Sources go before buffers, because OpenAL does not delete a buffer that a source still
        // uses. Both need the context to be current, so it is released last.
        for (const auto& [id, voice] : voices_) alDeleteSources(1, &voice.source);
        for (const auto& [wave, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
    }

    bool IsOpen() const { return context_ != nullptr; }

    VoiceId Start(const std::string&, std::shared_ptr<const Wave> wave, const VoiceSettings& settings) override {
        ALuint source = 0;
        // Clears any error left by an earlier call, so that the check below speaks for
        // alGenSources alone. The number of sources is limited, and when they run out the sound is
        // skipped.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return VoiceId::None;

        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(wave)));
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Stereo music goes straight to the loudspeakers rather than through positional panning.
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        // Ids count up from 1 and are not reused, so the id of an ended sound cannot reach a newer
        // one.
        const VoiceId id{++lastId_};
        voices_[id] = {source, std::move(wave)};
        // The new source is in AL_INITIAL, so this call applies the settings and also starts it,
        // unless they say paused.
        Change(id, settings);
        return id;
    }

    void Change(VoiceId voice, const VoiceSettings& settings) override {
        const auto source = LiveSource(voice);
        if (!source) return;
        alSourcef(*source, AL_GAIN, std::max(settings.gain, 0.0f));
        alSourcef(*source, AL_PITCH, std::max(settings.pitch, kLowestPitch));
        alSourcei(*source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
        // Playing a source that already plays would rewind it, hence the check of the state.
        // Pausing one that has not begun leaves it in AL_INITIAL, so it starts at the first change
        // that is not paused.
        const ALint state = StateOf(*source);
        if (settings.paused) {
            alSourcePause(*source);
        } else if (state == AL_INITIAL || state == AL_PAUSED) {
            alSourcePlay(*source);
        }
    }

    void Stop(VoiceId voice) override {
        if (const auto entry = voices_.extract(voice)) alDeleteSources(1, &entry.mapped().source);
    }

    std::optional<float> Position(VoiceId voice) const override {
        const auto source = LiveSource(voice);
        if (!source) return std::nullopt;
        ALfloat seconds = 0.0f;
        alGetSourcef(*source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void Advance(float) override {
        // Voices are swept before buffers: each erased voice lets go of its wave, so the second
        // sweep can free the buffer in the same call. A count of 1 means that the map's own key is
        // the last owner; while anyone else holds the wave, its buffer stays ready for the next
        // start.
        std::erase_if(voices_, [](const auto& entry) {
            const bool ended = StateOf(entry.second.source) == AL_STOPPED;
            if (ended) alDeleteSources(1, &entry.second.source);
            return ended;
        });
        std::erase_if(buffers_, [](const auto& entry) {
            const bool unused = entry.first.use_count() == 1;
            if (unused) alDeleteBuffers(1, &entry.second);
            return unused;
        });
    }

    void Reset() override { alcResetDeviceSOFT(device_.get(), attributes_); }

protected:
    ALCdevice* Device() const { return device_.get(); }

private:
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const Wave> wave;  ///< Keeps the buffer from being freed while it plays.
    };

    static ALint StateOf(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    // A source that has played to its end counts as gone at once, even before Advance removes it.
    std::optional<ALuint> LiveSource(VoiceId voice) const {
        const auto found = voices_.find(voice);
        if (found == voices_.end() || StateOf(found->second.source) == AL_STOPPED) return std::nullopt;
        return found->second.source;
    }

    ALuint BufferOf(const std::shared_ptr<const Wave>& wave) {
        // The key is the wave's address, not its content. alBufferData copies the samples, and its
        // size is in bytes: one second of stereo at 44100 is 88200 samples, or 176400 bytes.
        const auto [entry, isNew] = buffers_.try_emplace(wave, 0);
        if (isNew) {
            alGenBuffers(1, &entry->second);
            alBufferData(entry->second, wave->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         wave->samples.data(), static_cast<ALsizei>(wave->samples.size() * sizeof(std::int16_t)),
                         wave->sampleRate);
        }
        return entry->second;
    }

    const ALCint* attributes_;  ///< Static, or none.
    // Declared before the context, so that it is destroyed after it: a device is closed once its
    // context is gone.
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device_;
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context_;
    std::map<VoiceId, Voice> voices_;
    std::map<std::shared_ptr<const Wave>, ALuint> buffers_;
    std::uint64_t lastId_ = 0;
};

class Loopback final : public OpenAlDevice<LoopbackAudioDevice> {
public:
    Loopback() : OpenAlDevice(alcLoopbackOpenDeviceSOFT(nullptr), kFormat.data()) {}

    std::vector<float> Listen(float seconds) override {
        // Half a second is 22050 frames and, with two channels, 44100 floats.
        const auto frames = static_cast<ALCsizei>(seconds * kSampleRate);
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        alcRenderSamplesSOFT(Device(), samples.data(), frames);
        return samples;
    }

private:
    static constexpr std::array<ALCint, 7> kFormat{
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kSampleRate, 0};
};

/// Discards what the process writes to its error output, for as long as it exists.
class MutedErrorOutput {
public:
    // Keeps a duplicate of the error output to restore later. If that fails, nothing is
    // redirected.
    MutedErrorOutput() : original_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        const int sink = original_ < 0 ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink >= 0) ReplaceWith(sink);
    }
    MutedErrorOutput(const MutedErrorOutput&) = delete;
    ~MutedErrorOutput() {
        if (original_ >= 0) ReplaceWith(original_);
    }

private:
    static void ReplaceWith(int descriptor) {
        dup2(descriptor, STDERR_FILENO);
        close(descriptor);
    }

    int original_;
};

template <class Device>
std::unique_ptr<Device> IfOpen(std::unique_ptr<Device> device) {
    if (!device->IsOpen()) device.reset();
    return device;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenDefaultAudioDevice() {
    // The drivers complain of each device that they try in vain. Only somebody who asked for their log wants that.
    std::optional<MutedErrorOutput> muted;
    if (!std::getenv("ALSOFT_LOGLEVEL")) muted.emplace();
    // The device is opened while `muted` still exists; the error output comes back on return.
    return IfOpen(std::make_unique<OpenAlDevice<AudioDevice>>(alcOpenDevice(nullptr), nullptr));
}

std::unique_ptr<LoopbackAudioDevice> OpenLoopbackAudioDevice() {
    return IfOpen(std::make_unique<Loopback>());
}

}  // namespace Engine

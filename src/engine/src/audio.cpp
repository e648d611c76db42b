/*
 * Plays named sounds through a fixed pool of OpenAL sources, and goes on working without sound
 * when there is no device. The three open functions build an Impl and, except for the silent one,
 * attach a device to it; a null context marks the silent case throughout. load fills a name-sorted
 * table with one buffer a sound, and play looks a name up there, picks a voice and starts it. Gain
 * and pitch belong to the sound, not the voice, so they are stored even in silence and passed on
 * to voices already playing it. OpenAL's current context is shared by the process, so bind comes
 * before the OpenAL calls of each operation.
 */
#include "engine/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>  // the loopback device of OpenAL Soft; Emscripten's OpenAL has none
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/sound_file.h"

namespace eng {
namespace {

// The most sounds that can be heard at once; a 33rd play must take over a voice or be dropped.
constexpr int voice_count = 32;
constexpr int loopback_channels = 2;  // ALC_STEREO_SOFT

struct Sound {
    std::string name;
    ALuint buffer = 0;  // 0 while silent: no device, or the file could not be read
    double gain = 1;
    double pitch = 1;
};

struct Voice {
    ALuint source = 0;
    // Stays set after the sound has run out, until the voice is reused or the table is reloaded;
    // -1 means the voice has played nothing from this table.
    int sound = -1;  // index into the sound table
    int priority = 0;
    std::uint64_t started = 0;  // play order, so equal priorities give up the oldest voice
};

// ALSA reports a missing sound card with a page of lines on stderr from inside the library,
// and no setting of OpenAL's reaches it, so the descriptor itself is muted while the device
// opens.
class MutedStderr {
public:
    MutedStderr() {
        // Text buffered before the mute has to leave now, or it would be flushed into /dev/null.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // Redirected only when the old descriptor was saved, since otherwise stderr could not be
        // restored.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~MutedStderr() {
        // The other way round: what the library buffered while muted must go to /dev/null before
        // the real descriptor returns.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    int saved_ = -1;
};

// OpenAL rejects negative gains and pitches (and NaN); the stored value is the one applied.
double non_negative(double value) { return std::max(0.0, value); }

}  // namespace

struct Audio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;                             // null for a silent Audio
    void (*render)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;  // loopback only
    std::vector<Sound> sounds;                                 // sorted by name: lookups allocate nothing
    std::array<Voice, voice_count> voices{};
    std::uint64_t plays = 0;
    std::vector<float> mix;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { close_device(); }

    // Takes ownership of the device; on failure it is closed and the Audio stays silent.
    bool attach(ALCdevice* opened, const ALCint* attributes) {
        ALCcontext* created = alcCreateContext(opened, attributes);
        if (!created || !alcMakeContextCurrent(created)) {
            if (created) alcDestroyContext(created);
            alcCloseDevice(opened);
            return false;
        }
        // Stored before the sources are made, because close_device does nothing without a context
        // and is what cleans up if that fails.
        device = opened;
        context = created;
        // OpenAL holds an error until it is read, so an old one is cleared here to keep it from
        // being blamed on alGenSources.
        alGetError();
        std::array<ALuint, voice_count> sources{};
        alGenSources(voice_count, sources.data());
        if (alGetError() != AL_NO_ERROR) {
            close_device();
            return false;
        }
        for (int i = 0; i < voice_count; ++i) voices[i].source = sources[i];
        return true;
    }

    void close_device() {
        // Makes a second call harmless, as when attach has failed and the destructor runs
        // afterwards.
        if (!context) return;
        bind();
        // Sources go before buffers, because a buffer still attached to a source cannot be
        // deleted. The context goes after both and the device last, each being needed by what is
        // torn down before it.
        for (Voice& voice : voices)
            if (voice.source) alDeleteSources(1, &voice.source);
        voices = {};
        delete_buffers();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    // Several Audio objects may exist (tests); OpenAL has one current context per process.
    void bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // OpenAL refuses to delete a buffer that a source still holds.
    void release_buffers() {
        for (Voice& voice : voices) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            // The index points into the table that load is about to rebuild; kept, it could make
            // set change a voice for an unrelated sound.
            voice.sound = -1;
        }
        delete_buffers();
    }

    // Leaves the buffer numbers in the table, so callers must discard the table or the whole Impl
    // next.
    void delete_buffers() {
        for (Sound& sound : sounds)
            if (sound.buffer) alDeleteBuffers(1, &sound.buffer);
    }

    // Binary search, which holds only while sounds is sorted by name; -1 for an unknown name.
    int find(std::string_view name) const {
        const auto it = std::lower_bound(sounds.begin(), sounds.end(), name,
                                         [](const Sound& s, std::string_view n) { return s.name < n; });
        return it != sounds.end() && it->name == name ? static_cast<int>(it - sounds.begin()) : -1;
    }

    // Replaces the whole table, so gains and pitches set earlier return to 1 and sounds still
    // playing are cut off. False means at least one sound could not be loaded; the others are
    // still usable.
    bool load(const Manifest& manifest, const std::filesystem::path& dir) {
        if (context) {
            bind();
            release_buffers();
        }
        sounds.clear();
        for (const SoundInfo& info : manifest.sounds) sounds.push_back({info.name});
        std::sort(sounds.begin(), sounds.end(),
                  [](const Sound& a, const Sound& b) { return a.name < b.name; });
        // unique removes only neighbours, hence the sort first.
        sounds.erase(std::unique(sounds.begin(), sounds.end(),
                                 [](const Sound& a, const Sound& b) { return a.name == b.name; }),
                     sounds.end());
        // A silent Audio keeps the names, so gain and pitch still work, but opens no sound file
        // and reports success.
        if (!context) return true;

        bool all_loaded = true;
        for (const SoundInfo& info : manifest.sounds) {
            // The index is not tested for -1 because every name in the manifest was put into the
            // table above.
            Sound& sound = sounds[find(info.name)];
            if (sound.buffer) continue;  // a repeated name keeps its first file
            std::string error;
            if (!fill_buffer(sound, dir / info.file, error)) {
                std::fprintf(stderr, "audio: %s: %s: %s; it stays silent\n", info.name.c_str(),
                             (dir / info.file).string().c_str(), error.c_str());
                all_loaded = false;
            }
        }
        return all_loaded;
    }

    bool fill_buffer(Sound& sound, const std::filesystem::path& file, std::string& error) {
        const std::optional<PcmSound> pcm = read_sound(file, error);
        if (!pcm) return false;
        alGetError();
        alGenBuffers(1, &sound.buffer);
        // OpenAL copies the samples, so pcm may go when this function returns. The size is in
        // bytes: 1000 samples of 16 bits make 2000.
        alBufferData(sound.buffer, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     pcm->samples.data(), static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)),
                     pcm->sample_rate);
        if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
            if (sound.buffer) alDeleteBuffers(1, &sound.buffer);
            // Back to 0, the mark play uses to skip a sound that has no samples.
            sound.buffer = 0;
            error = "OpenAL refused the samples (error " + std::to_string(code) + ")";
            return false;
        }
        return true;
    }

    // A stopped voice if there is one, else the lowest priority voice if it does not outrank
    // the new play.
    Voice* voice_for(int priority) {
        // The voice to give up if all are playing: lowest priority first, then the earliest
        // started. Among priorities 5, 1, 1 started as plays 3, 9, 4, the third is chosen. A new
        // play of priority 1 takes it, while one of priority 0 gets null and is dropped.
        Voice* victim = nullptr;
        for (Voice& voice : voices) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return &voice;
            if (!victim || voice.priority < victim->priority ||
                (voice.priority == victim->priority && voice.started < victim->started))
                victim = &voice;
        }
        return victim->priority <= priority ? victim : nullptr;
    }

    void play(std::string_view name, int priority, bool loop) {
        const int index = find(name);
        // Also covers the silent Audio, whose buffers are all 0, so the code below can count on a
        // context.
        if (index < 0 || !sounds[index].buffer) return;
        bind();
        Voice* voice = voice_for(priority);
        if (!voice) return;
        const Sound& sound = sounds[index];
        // The voice may be a victim still playing, and OpenAL does not let the buffer of a playing
        // source be changed. Every setting is then written again, because the source keeps those
        // of its last sound.
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(sound.buffer));
        alSourcef(voice->source, AL_GAIN, static_cast<ALfloat>(sound.gain));
        alSourcef(voice->source, AL_PITCH, static_cast<ALfloat>(sound.pitch));
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(voice->source);
        *voice = {voice->source, index, priority, ++plays};
    }

    // Shared by gain and pitch: field says which number of the Sound to store, parameter which
    // OpenAL property matches it. An unknown name is ignored. A gain of -0.5 is stored as 0, and
    // get then returns 0.
    void set(std::string_view name, double Sound::*field, ALenum parameter, double value) {
        const int index = find(name);
        if (index < 0) return;
        sounds[index].*field = non_negative(value);
        if (!context) return;
        bind();
        for (const Voice& voice : voices)
            if (voice.sound == index)
                alSourcef(voice.source, parameter, static_cast<ALfloat>(sounds[index].*field));
    }

    double get(std::string_view name, double Sound::*field) const {
        const int index = find(name);
        // An unknown name answers 1, the same as a sound nobody has adjusted.
        return index < 0 ? 1.0 : sounds[index].*field;
    }

    // Advances the loopback device by that many frames and returns the loudest sample, from 0 to
    // 1; 0 without a loopback device. Sound moves on only as far as it is rendered here, so 512
    // frames fill 1024 floats, left and right in turn.
    double render_peak(int frames) {
        if (!render || frames <= 0) return 0;
        bind();
        mix.resize(static_cast<std::size_t>(frames) * loopback_channels);
        render(device, mix.data(), frames);
        float peak = 0;
        for (float sample : mix) peak = std::max(peak, std::abs(sample));
        return std::min(1.0, static_cast<double>(peak));
    }
};

Audio::Audio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Audio::~Audio() = default;

// Never returns null: without a device the caller gets a silent Audio and a line on stderr.
std::unique_ptr<Audio> Audio::open() {
    // A user who asked for OpenAL's log gets it, ALSA's included.
    const bool quiet = !std::getenv("ALSOFT_LOGLEVEL");
    if (quiet) setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto impl = std::make_unique<Impl>();
    ALCenum error = ALC_NO_ERROR;
    {
        // Lives only to the end of this block, so stderr is back before the message below is
        // printed.
        std::optional<MutedStderr> muted;
        if (quiet) muted.emplace();
        ALCdevice* device = alcOpenDevice(nullptr);
        // Asked with a null device because a failed open leaves none to ask.
        error = device ? ALC_NO_ERROR : alcGetError(nullptr);
        if (device) impl->attach(device, nullptr);
    }
    if (!impl->context)
        std::fprintf(stderr, "audio: no sound device (ALC error 0x%X), playing silently\n", error);
    return std::unique_ptr<Audio>(new Audio(std::move(impl)));
}

std::unique_ptr<Audio> Audio::open_silent() {
    return std::unique_ptr<Audio>(new Audio(std::make_unique<Impl>()));
}

// Unlike open, returns null when the device cannot be had, so a caller can tell that nothing would
// be rendered.
std::unique_ptr<Audio> Audio::open_loopback(int sample_rate) {
#ifndef ALC_SOFT_loopback
    (void)sample_rate;
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    const auto open_device = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto is_supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // All three functions are looked up at run time, and any of them may come back null.
    if (!open_device || !is_supported || !render) return nullptr;

    ALCdevice* device = open_device(nullptr);
    if (!device) return nullptr;
    if (!is_supported(device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // The context must use the format that was just checked, stereo floats, because render_peak
    // sizes and reads its buffer that way. The list ends with 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sample_rate,
                                 0};
    auto impl = std::make_unique<Impl>();
    // attach has already closed the device on failure, so closing it here would do so twice.
    if (!impl->attach(device, attributes)) return nullptr;
    impl->render = render;
    return std::unique_ptr<Audio>(new Audio(std::move(impl)));
#endif
}

bool Audio::load(const Manifest& manifest, const std::filesystem::path& dir) {
    return impl_->load(manifest, dir);
}
bool Audio::has_device() const { return impl_->context != nullptr; }
void Audio::play(std::string_view sound, int priority, bool loop) { impl_->play(sound, priority, loop); }
void Audio::set_gain(std::string_view sound, double gain) { impl_->set(sound, &Sound::gain, AL_GAIN, gain); }
double Audio::gain(std::string_view sound) const { return impl_->get(sound, &Sound::gain); }
void Audio::set_pitch(std::string_view sound, double pitch) {
    impl_->set(sound, &Sound::pitch, AL_PITCH, pitch);
}
double Audio::pitch(std::string_view sound) const { return impl_->get(sound, &Sound::pitch); }
double Audio::render_peak(int frames) { return impl_->render_peak(frames); }

}  // namespace eng

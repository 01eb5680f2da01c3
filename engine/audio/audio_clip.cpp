/*
 * Loads WAV files as 16-bit samples in the machine's byte order, at the file's own rate. Load
 * finds and reads the bytes, and Decode lets SDL parse and convert them. Either step reports
 * trouble as a ContentError that names the file.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace Engine {
namespace {

Wave Decode(std::string_view bytes, const std::string& file) {
    // Reads SDL's error text when it is called, so call it straight after the SDL function that
    // failed.
    const auto failure = [&file] { return ContentError(file, "", std::string("bad WAV file: ") + SDL_GetError()); };
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 size = 0;
    // A file that claims more than it holds is damaged; SDL would otherwise play what there is of it.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* input = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // SDL_TRUE makes SDL close the input, even when loading fails.
    if (input == nullptr || SDL_LoadWAV_RW(input, SDL_TRUE, &format, &data, &size) == nullptr) throw failure();
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> ownedData(data, &SDL_FreeWAV);

    // Mono stays mono and anything else becomes stereo, so six channels are mixed down to two.
    Wave wave{.samples = {}, .channels = format.channels == 1 ? 1 : 2, .sampleRate = format.freq};
    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(wave.channels), format.freq) < 0)
        throw failure();
    if (size == 0) return wave;

    // SDL converts in place and says how much room it needs for that.
    wave.samples.resize(std::size_t{size} * conversion.len_mult / sizeof(std::int16_t) + 1);
    // 1000 bytes of 8-bit mono with a len_mult of 2 get 1000 * 2 / 2 + 1 = 1001 samples of room.
    // The extra one makes up for an odd byte that the division drops.
    std::memcpy(wave.samples.data(), data, size);
    conversion.buf = reinterpret_cast<Uint8*>(wave.samples.data());
    conversion.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&conversion) < 0) throw failure();
    // len_cvt is the converted size in bytes, often less than the room reserved, so the unused
    // tail is cut off.
    wave.samples.resize(conversion.len_cvt / sizeof(std::int16_t));
    wave.samples.shrink_to_fit();
    return wave;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const std::string file = path + ".wav";
    const auto bytes = ReadFile(Assets::Locate(file));
    if (!bytes) throw ContentError(file, "", "cannot be read");
    return std::make_shared<AudioClip>(path, Decode(*bytes, file));
}

}  // namespace Engine

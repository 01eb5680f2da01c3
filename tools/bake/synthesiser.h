#pragma once

#include <string>

#include "engine/audio/wave.h"
#include "tools/bake/entry.h"

namespace Studio {

/// Plays an expanded sound recipe. The same recipe always gives the same samples. Throws `ContentError`.
Engine::Wave Synthesise(const Entry& recipe);

/// The bytes of a 16-bit WAV file.
std::string EncodeWave(const Engine::Wave& wave);

}  // namespace Studio

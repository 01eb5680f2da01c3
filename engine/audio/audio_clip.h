#pragma once

#include <memory>
#include <string>

#include "engine/audio/wave.h"

namespace Engine {

/// A sound in memory. As a field it is a `std::shared_ptr<AudioClip>`, authored as a path such as "sounds/pop".
class AudioClip {
public:
    AudioClip(std::string name, Wave wave)
        : name_(std::move(name)), wave_(std::make_shared<const Wave>(std::move(wave))) {}

    /// Reads "`path`.wav". Throws ContentError. `Assets::Resource<AudioClip>` gives the shared one.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    /// Its content path.
    const std::string& Name() const { return name_; }
    /// In seconds, at pitch 1.
    float Length() const { return wave_->Length(); }
    const std::shared_ptr<const Wave>& Samples() const { return wave_; }

private:
    std::string name_;
    std::shared_ptr<const Wave> wave_;
};

}  // namespace Engine

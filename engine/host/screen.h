#pragma once

#include "engine/base/math.h"

namespace Engine {

/// The part of the window that the game draws in, in real pixels from its bottom left corner.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {width_, height_}; }
    static float Aspect() { return static_cast<float>(width_) / height_; }
    /// That of a phone 4.8 inches tall, whatever the size of the window: 200 at the default size.
    static float Dpi() { return height_ / kInchesTall; }
    /// What no notch or system bar covers.
    static Rect SafeArea() { return {safeShare_.min * Size(), safeShare_.max * Size()}; }

    /// For the window, and for tests.
    static void SetSize(int width, int height) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
    }
    /// In shares of the screen, from 0 to 1.
    static void SetSafeArea(const Rect& share) { safeShare_ = share; }

    /// "540x960". None when it is malformed or absurd.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);

    /// The largest centred area of a window that has the shape of a phone or a tablet held upright.
    static Rect Letterbox(Vec2 window);

private:
    static constexpr float kInchesTall = 4.8f;

    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline Rect safeShare_{{0, 0}, {1, 1}};
};

}  // namespace Engine

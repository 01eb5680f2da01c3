#pragma once

#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace StandIns {

using namespace Engine;

/// A line of text near the bottom of the screen, above everything, as a phone shows one: it comes, stays a moment and
/// goes by itself, on unscaled time and across scene loads. It takes no touches. A new one takes the last one's place.
class Notice : public Component {
public:
    static void Describe(Fields<Notice>& f);
    static Notice& Show(const std::string& text);
    /// The one on the screen, if any.
    static Notice* Current() { return current_.Get(); }

    const std::string& GetText() const;

private:
    void OnUpdate() override;

    static inline Handle<Notice> current_;

    Handle<Text> label_;
    Handle<CanvasGroup> group_;
    Seconds duration_ = 3s;
    Seconds shownFor_{};
};

/// Tells the player that a link has gone to the browser, which may open out of sight or, without a browser, not at
/// all.
void ShowOpenedLinks();

}  // namespace StandIns

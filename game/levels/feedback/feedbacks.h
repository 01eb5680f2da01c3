#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "game/core/panels/base_panel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Sanavel {

/// Praise or teasing that pops up over the game, wobbles, goes away and destroys itself.
class BaseFeedback : public BasePanel {
public:
    static void Describe(Fields<BaseFeedback>& f);

    /// Of one swing of the wobble.
    void SetDuration(Seconds duration) { duration_ = duration; }
    void SetScale(float scale) { scale_ = scale; }
    void SetRotationAngle(float degrees) { rotationAngle_ = degrees; }
    void SetRotationRepeat(int swings) { rotationRepeat_ = swings; }
    void SetAppearPosition(Vec2 position) { appearPosition_ = position; }
    void SetDisappearPosition(Vec2 position) { disappearPosition_ = position; }
    /// Whether it flies off and fades, instead of turning back and shrinking.
    void SetHasFadeOnDisappear(bool fades) { hasFadeOnDisappear_ = fades; }

protected:
    void Initialize() override;
    void PreAppear() override;
    void PostDisappear() override;

    /// Fills the sequence at whose end the feedback disappears.
    virtual void Animate(Sequence sequence);

    Handle<Node> content_;

private:
    Seconds duration_ = 0.25s;
    float scale_ = 1;
    float rotationAngle_ = 30;
    int rotationRepeat_ = 5;
    Vec2 appearPosition_{};
    Vec2 disappearPosition_{0, 50};
    bool hasFadeOnDisappear_ = true;
};

enum class EmojiType {
    BeamingFace,
    HeartEyes,
    NerdFace,
    PartyFace,
    SmilingFace,
    CryingFace,
    RollingEyes,
    LoudlyCrying,
    WearyFace
};

struct EmojiDetail {
    static void Describe(Fields<EmojiDetail>& f);

    Sprite emojiSprite;
    EmojiType type = EmojiType::BeamingFace;
};

class EmojiFeedback : public BaseFeedback {
public:
    static void Describe(Fields<EmojiFeedback>& f);

    void SetEmoji(EmojiType type) { emojiType_ = type; }
    const std::vector<EmojiDetail>& EmojiSprites() const { return emojiSprites_; }

protected:
    void PreAppear() override;

private:
    Handle<Image> image_;
    std::vector<EmojiDetail> emojiSprites_;
    EmojiType emojiType_ = EmojiType::CryingFace;
};

class TextFeedback : public BaseFeedback {
public:
    static void Describe(Fields<TextFeedback>& f);

    void SetText(std::string text) { text_ = std::move(text); }

protected:
    void PreAppear() override;

private:
    Handle<Text> textLabel_;
    std::string text_ = "Feedback";
};

/// A message that rises, waits and fades, in place of the wobble.
class ToastFeedback : public BaseFeedback {
public:
    static void Describe(Fields<ToastFeedback>& f);

    ToastFeedback& SetText(std::string text);
    ToastFeedback& SetWaitDuration(Seconds duration);

protected:
    void Animate(Sequence sequence) override;

private:
    Handle<Text> notificationText_;
    Seconds waitDuration_ = 0.3s;
};

}  // namespace Sanavel

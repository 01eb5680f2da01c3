#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "game/core/panels/base_panel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Sanavel {

class PanelFactory;

class IFeedback {
public:
    virtual ~IFeedback() = default;
};

/// Praise or teasing that pops up over the game, wobbles, goes away and destroys itself.
class BaseFeedback : public BasePanel, public IFeedback {
public:
    using Factory = PanelFactory;

    static void Describe(Fields<BaseFeedback>& f);

    /// Of one swing of the wobble.
    Seconds Duration() const { return motion_.duration; }
    void SetDuration(Seconds duration) { motion_.duration = duration; }
    float Scale() const { return motion_.scale; }
    void SetScale(float scale) { motion_.scale = scale; }
    float RotationAngle() const { return motion_.rotationAngle; }
    void SetRotationAngle(float degrees) { motion_.rotationAngle = degrees; }
    int RotationRepeat() const { return motion_.rotationRepeat; }
    void SetRotationRepeat(int swings) { motion_.rotationRepeat = swings; }
    Vec2 AppearPosition() const { return motion_.appearPosition; }
    void SetAppearPosition(Vec2 position) { motion_.appearPosition = position; }
    Vec2 DisappearPosition() const { return motion_.disappearPosition; }
    void SetDisappearPosition(Vec2 position) { motion_.disappearPosition = position; }
    /// Whether it flies off and fades, instead of turning back and shrinking.
    bool HasFadeOnDisappear() const { return motion_.hasFadeOnDisappear; }
    void SetHasFadeOnDisappear(bool fades) { motion_.hasFadeOnDisappear = fades; }

    /// For a pool: each stops the feedback and makes it as new.
    void OnSpawn() { Reset(); }
    void OnDespawn() { Reset(); }

protected:
    /// Not at creation: that waits for the first appearance, and would undo what the caller has set.
    void OnLoaded() override { SetDefaults(); }
    void PreAppear() override;
    void PostDisappear() override;

    virtual void SetDefaults();
    /// Fills the sequence at whose end the feedback disappears.
    virtual void Animate(Sequence sequence);

    Handle<Node> content_;

private:
    struct Motion {
        Seconds duration = 0.25s;
        float scale = 1;
        float rotationAngle = 30;
        int rotationRepeat = 5;
        Vec2 appearPosition{};
        Vec2 disappearPosition{0, 50};
        bool hasFadeOnDisappear = true;
    };

    void Reset();

    Motion motion_;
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
    void SetDefaults() override;
    void PreAppear() override;

private:
    Handle<Image> image_;
    std::vector<EmojiDetail> emojiSprites_;
    EmojiType emojiType_{};
};

class TextFeedback : public BaseFeedback {
public:
    static void Describe(Fields<TextFeedback>& f);

    void SetText(std::string text) { text_ = std::move(text); }

protected:
    void SetDefaults() override;
    void PreAppear() override;

private:
    Handle<Text> textLabel_;
    std::string text_;
};

/// A message that rises, waits and fades, in place of the wobble.
class ToastFeedback : public BaseFeedback {
public:
    static void Describe(Fields<ToastFeedback>& f);

    ToastFeedback& SetText(std::string text);
    ToastFeedback& SetWaitDuration(Seconds duration);

protected:
    void SetDefaults() override;
    void Animate(Sequence sequence) override;

private:
    Handle<Text> notificationText_;
    Seconds waitDuration_{};
};

}  // namespace Sanavel

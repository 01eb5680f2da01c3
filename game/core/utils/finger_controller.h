#pragma once

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "game/core/utils/singleton_component.h"

namespace Engine {
class Image;
}

namespace Sanavel {

class SaveService;

/// A hand with a shadow that follows the first touch and presses in with it. Its look is stored. It removes its own
/// node in its first frame, so it is never seen in play.
class FingerController : public SingletonComponent<FingerController> {
public:
    static constexpr std::string_view SaveKeyPrefix = "Yeln.FingerController";

    static void Describe(Fields<FingerController>& f);

    // Every setter stores its value and applies all of the settings.
    float Scale() const;
    void SetScale(float scale);
    /// Degrees.
    float Rotation() const;
    void SetRotation(float rotation);
    bool IsActive() const;
    void SetActive(bool active);
    /// Whether the hand stays between touches.
    bool IsAlwaysActive() const;
    void SetAlwaysActive(bool always);
    /// Modulo the number of sprites.
    int ImageIndex() const;
    void SetImageIndex(int index);

    void OnSettingsChanged();
    void ShowHand();
    void HideHand();
    void DownAnim();
    void UpAnim();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { Tween::KillAll(this); }

    template <class T>
    void Store(std::string_view suffix, T value);
    int WrapIndex(int index) const;
    /// Ends the running animation and starts an empty one.
    Sequence Animate();
    void AppendFade(Sequence sequence, float visibility) const;
    void AppendScale(Sequence sequence, float factor) const;
    void Follow(Vec2 pointer);

    std::vector<Sprite> handSprites_;
    Handle<Image> handImage_, shadowImage_;
    Handle<Node> screenPosBottomLeft_, screenPosTopRight_;
    SaveService* saveService_ = nullptr;
};

}  // namespace Sanavel

#pragma once

#include "engine/scene/node.h"
#include "engine/ui/sprite.h"
#include "game/levels/order/level_service.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Sanavel {

/// One patient of the room.
class PatientProgressionBarPoint : public Component {
public:
    static void Describe(Fields<PatientProgressionBarPoint>& f);

    RectTransform& rect() const;
    /// The image's size as authored.
    Vec2 InitSize() const { return initSize_; }

    void SetCompleted() { Show(completedSprite_); }
    void SetCurrent() { Show(currentSprite_); }
    void SetIncoming() { Show(incomingSprite_); }
    void SetInactive() { GetNode().SetActive(false); }
    void ShowTick();

private:
    void OnCreate() override;
    void Show(const Sprite& sprite);

    Handle<Image> pointImage_;
    Sprite completedSprite_, currentSprite_, incomingSprite_;
    Handle<Node> tick_;
    Vec2 initSize_;
};

class RoomNameTextHandler : public Component {
public:
    static void Describe(Fields<RoomNameTextHandler>& f);

    void Init(const LevelService::Progress& progress);

private:
    Handle<Text> roomNumberText_;
};

/// The room's name, and a point for each of its patients as far as there are points.
class IngamePatientProgressionHandler : public Component {
public:
    static void Describe(Fields<IngamePatientProgressionHandler>& f);

    void Init();

private:
    void SetPointActivity();

    Handle<RoomNameTextHandler> roomNameHandler_;
    std::vector<Handle<PatientProgressionBarPoint>> points_;
    LevelService* levelService_ = nullptr;
    int totalPatientCount_ = 0;
    int currentPatientIndex_ = 0;
};

}  // namespace Sanavel

#pragma once

#include <functional>

#include "game/levels/data/handler_base.h"
#include "game/levels/diseases/disease_handler.h"
#include "game/levels/diseases/disease_service.h"
#include "game/levels/tools/tool_data.h"

namespace Sanavel {

class CameraService;
class GameService;
class TutorialService;

/// The instrument of one treatment step, as the tool service and the step flow see it.
class IToolHandler {
public:
    virtual ~IToolHandler() = default;

    /// Where the step's completion particles appear.
    virtual Node& PivotTransform() const = 0;
    virtual ToolData* Data() const = 0;
    // The authored ranges of movement, lowest and highest.
    virtual Vec2 MovementClampX() const = 0;
    virtual Vec2 MovementClampY() const = 0;
    virtual void Init(DiseaseData* diseaseData) = 0;
    virtual void Show() = 0;
    /// Shrinks away, and then destroys the tool.
    virtual void DestroyYourself() = 0;
};

/// What the clamped and the free tools have in common: services, pausing, scaling in and out, and achievements.
/// Tools derive from `ToolHandlerBase` or `AdvancedToolHandlerBase`.
class ToolHandler : public HandlerBase<ToolData>, public IToolHandler {
public:
    static void Describe(Fields<ToolHandler>& f);

    ToolData* Data() const final { return HandlerBase::Data(); }
    void Init(DiseaseData* diseaseData) override;
    void Show() override;
    /// Does nothing, and never calls back, unless the tool is shown. The tweens of both have the tool as their id.
    virtual void Hide(std::function<void()> callback);
    void DestroyYourself() final;

    bool IsShown() const { return isShown_; }
    DiseaseData* GetDiseaseData() const { return diseaseData_; }
    /// The point that finds and takes hold of the ailment, which the player aims with: "workingPoint" when that is
    /// authored, and otherwise the point that the tool's own code measures from.
    virtual Node& WorkingPoint() const { return OrOwn(workingPoint_); }
    /// What a player must see of the tool around its working point: "head" when that is authored, and otherwise all
    /// of it. A handle may run off the screen.
    Node& Head() const { return OrOwn(head_); }

protected:
    /// Forwards a finger that is already down.
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnTouchDown() {}
    /// Every frame with a finger on the screen, moving or not.
    virtual void OnDrag() = 0;
    virtual void OnTouchUp() {}
    /// What `Show` and `Hide` scale.
    virtual Node& ScaleTransform() const = 0;

    void EvaluateAchievement();
    Node* CenterOfOrgan() const { return organHandler_->Center(); }
    /// The organ as the kind that this tool is made for. Throws std::bad_cast on another organ.
    template <class Organ>
    Organ& OrganAs() const {
        return dynamic_cast<Organ&>(*organHandler_);
    }
    /// Where a point of the world is seen, in the units of hints.
    Vec2 WorldToCanvas(Vec3 point) const;
    /// `node`, or the tool's own when that is not set.
    Node& OrOwn(const Handle<Node>& node) const { return node ? *node : GetNode(); }

    SignalBus* signalBus_ = nullptr;
    DiseaseService* diseaseService_ = nullptr;
    CameraService* cameraService_ = nullptr;
    GameService* gameService_ = nullptr;
    TutorialService* tutorialService_ = nullptr;
    Handle<OrganHandler> organHandler_;
    DiseaseData* diseaseData_ = nullptr;
    bool isShown_ = false;
    Handle<Node> workingPoint_;
    Handle<Node> head_;
    /// Every change of the game's state sets it: false for paused, true for any other.
    bool canMove_ = true;
};

}  // namespace Sanavel

#pragma once

#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Sanavel {

/// A part of a scene that can be locked and, once, completed. Content wires its actions and events.
class SubObjectBase : public Component {
public:
    static void Describe(Fields<SubObjectBase>& f);

    virtual void SetProgress(float progress) { previousProgress_ = progress; }
    void Lock();
    /// Drops the listeners of `OnCompleted` when it has told them.
    void Complete();

    bool IsLocked() const { return isLocked_; }
    bool IsCompleted() const { return isCompleted_; }
    float PreviousProgress() const { return previousProgress_; }

    AuthoredEvent OnLocked;
    Event<SubObjectBase&> OnCompleted;

private:
    AuthoredEvent authoredOnCompleted_;
    bool isLocked_ = false;
    bool isCompleted_ = false;
    float previousProgress_ = 0;
};

}  // namespace Sanavel

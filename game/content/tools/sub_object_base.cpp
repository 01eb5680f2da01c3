/*
 * Keeps the lock and completion flags of a scene part and notifies listeners: each `Lock` call
 * fires its event, while completion fires once.
 */
#include "game/content/tools/sub_object_base.h"

#include "engine/assets/fields.h"

namespace Sanavel {

REGISTER_TYPE(SubObjectBase);

void SubObjectBase::Describe(Fields<SubObjectBase>& f) {
    f.Optional("OnLocked", &SubObjectBase::OnLocked);
    f.Optional("OnCompleted", &SubObjectBase::authoredOnCompleted_);
    f.Action("SetProgress", &SubObjectBase::SetProgress);
    f.Action("Lock", &SubObjectBase::Lock);
    f.Action("Complete", &SubObjectBase::Complete);
}

void SubObjectBase::Lock() {
    isLocked_ = true;
    OnLocked.Fire();
}

void SubObjectBase::Complete() {
    // The flag is set before the events fire, so a listener that calls `Complete` again returns
    // here.
    if (std::exchange(isCompleted_, true)) return;
    authoredOnCompleted_.Fire();
    OnCompleted.Fire(*this);
    OnCompleted.Clear();
}

}  // namespace Sanavel

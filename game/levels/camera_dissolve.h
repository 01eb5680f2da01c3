#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace Engine {
class CameraDirector;
class Image;
}  // namespace Engine

namespace Sanavel {

/// Veils the middle of every camera blend with an image, so that the way between the clinic and an organ
/// is seen as a dissolve and not as a flight through the furniture.
class CameraDissolve : public Component {
public:
    static void Describe(Fields<CameraDissolve>& f);

protected:
    void OnLateUpdate() override;

private:
    Handle<CameraDirector> director_;
    Handle<Image> veil_;
};

}  // namespace Sanavel

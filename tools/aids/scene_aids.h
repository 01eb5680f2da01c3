#pragma once

#include "engine/scene/node.h"
#include "tools/prelude.h"

namespace Studio {

/// Tells the "bend" shader of the renderer beside it where its target is. It writes to the shared material, so all that
/// use the material bend around the same point.
class Bender : public Component {
public:
    static void Describe(Fields<Bender>& f);

protected:
    void OnUpdate() override;

private:
    Handle<Node> target_;
};

/// In a development run on a tall screen, keeps the interface clear of an imagined notch and home bar.
class SafeAreaEditorSimulation : public Component {
public:
    static bool IsTallScreen();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool isSimulating_ = false;
};

}  // namespace Studio

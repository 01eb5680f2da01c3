#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// An ailment in a patch of skin whose blend shape 0 opens a hole and whose blend shape 1 closes it.
class SkinHole : public DiseaseHandler {
public:
    /// The progress at which a hole gives up what is in it.
    static constexpr float kClosingProgress = 0.97f;

    /// Weights from 0 to 100.
    void SetAnimationBlend(float enlargeValue, float shrinkValue);

protected:
    void OnCreate() override { SetAnimationBlend(0, 0); }

    /// Opens the hole as far as the progress has come.
    void ShowProgress();
    /// The hole relaxes, waits and closes. More can be appended.
    Sequence CloseHole(Seconds blendTime, Seconds pause);
    /// Closes the hole, and then shrinks the whole ailment away: 5 s in all.
    void CloseAndShrinkAway();

    /// Declares the field for a kind with one skin mesh.
    template <class Kind>
    static void DescribeSkin(Fields<Kind>& f, std::string_view name) {
        f.Self().skins_.resize(1);
        if (const auto source = f.Take(name)) ReadValue(*source, f.Self().skins_.front());
        f.Check(static_cast<bool>(f.Self().skins_.front()), name, "is required");
    }

    std::vector<Handle<MeshRenderer>> skins_;
};

/// Ends a sequence: the node stays for 2 s, and then shrinks to nothing in 2 s.
void AppendShrinkAway(Sequence sequence, Node& node);
/// Lets what has come out of a hole fall away, and destroys it 2 s later.
void LetFall(Node& node, Rigidbody& body);

}  // namespace Sanavel

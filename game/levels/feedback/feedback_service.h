#pragma once

#include "engine/di/container.h"
#include "game/levels/feedback/feedbacks.h"
#include "game/levels/panel_templates.h"

namespace Sanavel {

/// Creates feedbacks on the game's canvas. A feedback is used once.
class FeedbackService {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<Template> feedbackTemplates;
    };

    FeedbackService(Container& container, Settings& settings) : container_(container), settings_(settings) {}

    /// The canvas that the game scene binds without an identifier.
    Canvas& GetCanvas() const;

    /// Not shown yet, and on top of the canvas. None, and logged, when no template is a `T`.
    template <class T>
    T* Create(Canvas* canvas = nullptr, const Template& feedback = {}) {
        Node* node = CreateNode(canvas, feedback ? feedback : FindTemplateOf<T>(settings_.feedbackTemplates));
        return node ? &node->Require<T>() : nullptr;
    }
    template <class T>
    void Show(Timing delay = {}, Timing duration = {}) {
        if (T* feedback = Create<T>()) feedback->Appear(delay, duration);
    }
    /// The newest `T` that still exists.
    template <class T>
    T* Get() const {
        for (auto node = created_.rbegin(); node != created_.rend(); ++node) {
            if (T* feedback = *node ? (*node)->GetComponent<T>() : nullptr) return feedback;
        }
        return nullptr;
    }
    template <class T>
    void Hide(Timing delay = {}, Timing duration = {}) const {
        if (T* feedback = Get<T>()) feedback->Disappear(delay, duration);
    }

private:
    Node* CreateNode(Canvas* canvas, const Template& feedback);

    Container& container_;
    Settings& settings_;
    std::vector<Handle<Node>> created_;
};

}  // namespace Sanavel

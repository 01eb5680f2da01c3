#pragma once

#include "engine/di/container.h"
#include "game/levels/feedback/feedbacks.h"
#include "game/levels/panel_factory.h"

namespace Sanavel {

/// Creates feedbacks on the game's canvas. A feedback is used once.
class FeedbackService {
public:
    struct Settings {
        static void Describe(Fields<Settings>& f);

        std::vector<Template> feedbackTemplates;
    };

    FeedbackService(BaseFeedback::Factory& factory, Settings& settings) : factory_(factory), settings_(settings) {}

    Canvas& GetCanvas() const { return factory_.DefaultCanvas(); }

    /// Not shown yet, and on top of the canvas. None, and logged, when no template is a `T`.
    template <class T>
    T* Create(Canvas* canvas = nullptr, const Template& feedback = {}) {
        const Template chosen = PanelFactory::Choose<T>(feedback, settings_.feedbackTemplates);
        if (!chosen) {
            ReportMissingTemplate();
            return nullptr;
        }
        T& created = factory_.Create<T>(chosen, canvas);
        std::erase(created_, nullptr);
        created_.emplace_back(&created);
        return &created;
    }
    template <class T>
    void Show(Timing delay = {}, Timing duration = {}) {
        if (T* feedback = Create<T>()) feedback->Appear(delay, duration);
    }
    /// The newest `T` that still exists.
    template <class T>
    T* Get() const {
        for (auto entry = created_.rbegin(); entry != created_.rend(); ++entry) {
            if (T* feedback = dynamic_cast<T*>(entry->Get())) return feedback;
        }
        return nullptr;
    }
    template <class T>
    void Hide(Timing delay = {}, Timing duration = {}) const {
        if (T* feedback = Get<T>()) feedback->Disappear(delay, duration);
    }

private:
    static void ReportMissingTemplate();

    BaseFeedback::Factory& factory_;
    Settings& settings_;
    std::vector<Handle<BaseFeedback>> created_;
};

}  // namespace Sanavel

#pragma once

#include "framework/backend/client/application.h"
#include "framework/privacy/custom_dialog_services.h"

// Draws the privacy dialogs as alerts. A dialog goes when its presenter does.
namespace YelnGames::Framework {

/// Draws the backend client's terms and erasure dialogs.
class NativeDialogPresenter : public Object, public Harbex::INativeDialogPresenter {
public:
    void Show(const Harbex::NativeDialog& dialog, std::function<void(std::size_t)> onButton) override;
};

/// Lends the backend client a `NativeDialogPresenter` for as long as the container lives.
class NativeDialogBinding : public IInitializable, public IDisposable {
public:
    void Initialize() override { Harbex::Application::SetDialogPresenter(presenter_); }
    void Dispose() override { presenter_->EndLifetime(); }

private:
    std::shared_ptr<NativeDialogPresenter> presenter_ = std::make_shared<NativeDialogPresenter>();
};

class AgeCheckPresenter : public Object, public IAgeCheckPresenter {
public:
    static constexpr int kYoungest = 1;
    static constexpr int kOldest = 120;

    /// Its button works only while the field holds an age in that range.
    Task<int> ShowWithResultAsync() override;
};

class GdprPresenter : public Object, public IGdprPresenter {
public:
    explicit GdprPresenter(IConsentsService& consents) : consents_(consents) {}

    /// Shows the consent's own texts where the backend has sent them.
    Task<bool> ShowWithResultAsync() override;

private:
    std::string TextOf(std::string_view sectionId, std::string fallback) const;
    std::string Link(std::string_view sectionId, std::string fallbackText) const;

    IConsentsService& consents_;
};

}  // namespace YelnGames::Framework

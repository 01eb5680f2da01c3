/*
 * Turns privacy questions into alerts and button presses into results. Both asking methods show an
 * alert whose callback completes a completion source. The age check then reads its input field,
 * while the consent question takes its answer from the index of the pressed button. Consent
 * wording comes from the consent record where it has any, and from built-in text otherwise.
 */
#include "framework/privacy/presenters.h"

#include "engine/base/strings.h"
#include "engine/ui/alert_dialog.h"
#include "engine/ui/input_field.h"

namespace YelnGames::Framework {
namespace {

constexpr const char* kIcon = "sprites/framework/privacy";

// Both ends of the range count: 1 and 120 are accepted, 0 and 121 are not. Text that gives no
// number fails at the first comparison, since an empty optional is less than any value.
std::optional<int> AgeIn(std::string_view text) {
    const auto age = ParseNumber<int>(text);
    return age >= AgeCheckPresenter::kYoungest && age <= AgeCheckPresenter::kOldest ? age : std::nullopt;
}

}  // namespace

void NativeDialogPresenter::Show(const Harbex::NativeDialog& dialog, std::function<void(std::size_t)> onButton) {
    AlertDialog::Show(this, {dialog.Title, dialog.Body, dialog.Buttons, kIcon}, std::move(onButton));
}

Task<int> AgeCheckPresenter::ShowWithResultAsync() {
    const CompletionSource<> confirmed;
    const AlertDialog::Content content{"How old are you?",
                                       "Your age decides which features are right for you.",
                                       {"Continue"},
                                       kIcon,
                                       Template("templates/privacy/age_dialog")};
    const AlertDialog& dialog = AlertDialog::Show(this, content, [confirmed](std::size_t) { confirmed.SetResult(); });
    const Handle<Button> button = dialog.Buttons().front();
    const Handle<InputField> field = dialog.GetNode().GetComponentInChildren<InputField>();

    // The field has no valid age yet, so the button starts disabled and the handler below switches
    // it on and off with each change.
    button->SetInteractable(false);
    field->OnValueChanged.Subscribe(
        &dialog, [button](const std::string& text) { button->SetInteractable(AgeIn(text).has_value()); });
    field->OnSubmit.Subscribe(&dialog, [button] {
        // Submitting from the field takes the same path as a press, and the check stops it from
        // confirming an age that the button would refuse.
        if (button->AcceptsClicks()) button->OnClick.Fire();
    });
    co_await confirmed.GetTask();
    // The text is parsed afresh after confirmation; `value()` throws if it does not hold an age in
    // range.
    co_return AgeIn(field->GetText()).value();
}

Task<bool> GdprPresenter::ShowWithResultAsync() {
    const CompletionSource<bool> accepted;
    const AlertDialog::Content content{
        TextOf("title", "Personalised adverts"),
        TextOf("body", "May we and our partners use your data to show you adverts that suit you?"),
        {TextOf("button-accept", "Accept"), "Not now"},
        kIcon,
        Template("templates/privacy/gdpr_dialog")};
    const AlertDialog& dialog =
        AlertDialog::Show(this, content, [accepted](std::size_t button) { accepted.SetResult(button == 0); });

    Node& links = *dialog.GetNode().FindDescendant("Links");
    const std::string text =
        Link(GdprService::SectionPrivacy, "Privacy policy") + Link(GdprService::SectionOptions, "Options");
    links.Require<Text>().SetText(text);
    // Either link can come back empty; the row is hidden only when both do.
    links.SetActive(!text.empty());
    return accepted.GetTask();
}

std::string GdprPresenter::TextOf(std::string_view sectionId, std::string fallback) const {
    // A missing consent, a missing section and an empty text all lead to the fallback.
    const auto* consent = consents_.GetConsent(GdprService::ConsentId);
    const auto* section = consent ? consent->FindSection(sectionId) : nullptr;
    return section && !section->Text.empty() ? section->Text : fallback;
}

/// Empty when the section has no address, or when what the server sent could break out of the markup.
std::string GdprPresenter::Link(std::string_view sectionId, std::string fallbackText) const {
    const std::string url = ConsentExtensions::GetSectionUrl(consents_.GetConsent(GdprService::ConsentId), sectionId);
    const std::string text = TextOf(sectionId, std::move(fallbackText));
    if (url.empty() || (url + text).find_first_of("<>\"") != std::string::npos) return {};
    return fmt::format("  <link=\"{}\"><u>{}</u></link>  ", url, text);
}

}  // namespace YelnGames::Framework

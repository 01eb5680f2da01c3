/*
 * Edits a line of text that is stored in its label, from keyboard input polled each frame. One
 * static handle says which field has the focus, so focusing a field takes it from the previous one
 * without a call to that field. Typing, Backspace and SetText all go through SetValue, which keeps
 * the placeholder in step and reports changes.
 */
#include "engine/ui/input_field.h"

#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text/utf8.h"

namespace Engine {
namespace {

constexpr float kBlinkPeriod = 1;

}  // namespace

REGISTER_TYPE(InputField);

void InputField::Describe(Fields<InputField>& f) {
    f.Required("label", &InputField::label_);
    f.Optional("placeholder", &InputField::placeholder_);
    f.Optional("maxLength", &InputField::maxLength_);
    f.Optional("digitsOnly", &InputField::digitsOnly_);
    f.Optional("selectOnFocus", &InputField::selectsOnFocus_);
    f.Optional("onSubmit", &InputField::OnSubmit);
}

void InputField::SetText(std::string text) {
    SetValue(std::move(text));
    Select(selectsOnFocus_);
}

void InputField::SetValue(std::string text) {
    // Runs before the check for an unchanged text, so the placeholder is put right even when no
    // event fires.
    if (placeholder_) placeholder_->SetActive(text.empty());
    if (text.empty()) Select(false);
    if (text == GetText()) return;
    label_->SetText(text);
    OnValueChanged.Fire(text);
}

void InputField::Select(bool selected) {
    isSelected_ = selected && !GetText().empty();
    label_->SetSelected(isSelected_);
}

void InputField::Focus() {
    // Only gaining the focus selects; focusing again leaves the selection as it is.
    if (!HasFocus()) Select(selectsOnFocus_);
    focused_ = this;
    Input::SetTextInputActive(true);
}

void InputField::OnPointerDown(const PointerEvent&) {
    // A tap on the field that has the keyboard already puts the bar after the text.
    if (HasFocus()) Select(false);
    Focus();
}

void InputField::OnUpdate() {
    // While the field is empty its placeholder shows, and the bar stands before the placeholder rather than over it.
    const bool blinksOn = HasFocus() && Repeat(Time::UnscaledNow(), kBlinkPeriod) < kBlinkPeriod / 2;
    Text* hint = placeholder_ && placeholder_->IsActiveSelf() ? placeholder_->GetComponent<Text>() : nullptr;
    label_->SetCaret(blinksOn && !hint && !isSelected_ ? Text::Caret::AtEnd : Text::Caret::Hidden);
    if (hint) hint->SetCaret(blinksOn ? Text::Caret::AtStart : Text::Caret::Hidden);
    label_->SetSelected(isSelected_ && HasFocus());
    if (!HasFocus()) return;
    Type(Input::TypedText());
    for (const Key key : Input::EditingKeys()) {
        if (key == Key::Backspace) {
            // Cuts a whole character, which may be several bytes, or the entire text if it is
            // selected.
            SetValue(isSelected_ ? std::string() : std::string(Utf8::Prefix(GetText(), Utf8::Length(GetText()) - 1)));
        }
        // Returns at once, so nothing here touches the field after the submit handlers have run.
        if (key == Key::Enter) return OnSubmit.Fire();
    }
}

void InputField::OnDisable() {
    // Another field may hold the keyboard by now, and must not lose it.
    if (!HasFocus()) return;
    focused_ = nullptr;
    Input::SetTextInputActive(false);
}

void InputField::Type(std::string_view typed) {
    std::string accepted(typed);
    // The byte is unsigned so that those of multi-byte characters, 128 and up, don't count as
    // negative and get dropped as control characters.
    std::erase_if(accepted, [this](unsigned char byte) { return digitsOnly_ ? byte < '0' || byte > '9' : byte < ' '; });
    if (accepted.empty()) {
        // A text that was authored rather than set hides the placeholder too.
        if (placeholder_ && placeholder_->IsActiveSelf() != GetText().empty())
            placeholder_->SetActive(GetText().empty());
        return;
    }
    // Read before Select clears the flag. A selected text counts as nothing, so the typed one has
    // the full length to itself; otherwise 30 characters of 32 leave room for two more.
    const std::string before = isSelected_ ? std::string() : GetText();
    Select(false);
    SetValue(before + std::string(Utf8::Prefix(accepted, maxLength_ - Utf8::Length(before))));
}

}  // namespace Engine

#pragma once

#include "engine/scene/authored_event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace Engine {

/// A one-line text field. It takes the keyboard when it is enabled or tapped, and typing goes to the end of the text.
/// One that selects on focus shows a text that it is given, or that it holds as it takes the keyboard, as selected:
/// the first key then replaces it, and a tap keeps it for typing after.
class InputField : public Component, public IPointerHandler {
public:
    static void Describe(Fields<InputField>& f);

    const std::string& GetText() const { return label_->GetText(); }
    void SetText(std::string text);
    bool IsSelected() const { return isSelected_; }

    bool HasFocus() const { return focused_ == this; }
    void Focus();

    void OnPointerDown(const PointerEvent&) override;

    Event<const std::string&> OnValueChanged;
    /// The enter key.
    AuthoredEvent OnSubmit;

protected:
    void OnEnable() override { Focus(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Type(std::string_view typed);
    void SetValue(std::string text);
    void Select(bool selected);

    static inline Handle<InputField> focused_;

    Handle<Text> label_;
    Handle<Node> placeholder_;
    int maxLength_ = 32;  ///< Characters.
    bool digitsOnly_ = false;
    bool selectsOnFocus_ = false;
    bool isSelected_ = false;
};

}  // namespace Engine

#pragma once

#include <functional>

#include "engine/scene/template.h"
#include "engine/ui/button.h"

namespace Engine {

class CanvasGroup;
class Image;
class Text;

/// What a phone would show as a native alert: a modal window above every scene, which only its buttons close. It grows
/// with its content, and draws all texts as they stand, without markup.
class AlertDialog : public Component {
public:
    struct Content {
        std::string title;
        std::string body;
        /// The main one first. Each button's node is named for its text.
        std::vector<std::string> buttons;
        /// A sprite's path, or empty.
        std::string icon{};
        /// A template that nests this one may add controls to the node "Window".
        Template layout{"templates/ui/alert"};
    };

    static void Describe(Fields<AlertDialog>& f);

    /// `onButton` gets the index of the button that closed it; the dialog's nodes can still be read then. When `owner`
    /// ends first, the dialog goes without an answer.
    static AlertDialog& Show(const Object* owner, const Content& content, std::function<void(std::size_t)> onButton);

    const std::string& Title() const { return title_; }
    const std::vector<Handle<Button>>& Buttons() const { return buttons_; }

protected:
    void OnUpdate() override;

private:
    void Fill(const Content& content);
    void Answer(std::size_t button);
    void ShowOpening();

    Handle<Node> window_;
    Handle<CanvasGroup> group_;
    Handle<Node> ribbon_;
    Handle<Text> ribbonText_;
    Handle<Text> heading_;  ///< Takes a title that is too long for the ribbon.
    Handle<Image> icon_;
    Handle<Text> body_;
    /// By position; the last one repeats.
    std::vector<Template> buttonTemplates_;
    Vec2 buttonSize_{440, 110};

    ObjectId owner_;
    std::string title_;
    std::vector<Handle<Button>> buttons_;
    std::function<void(std::size_t)> onButton_;
    float opening_ = 0;  ///< From 0 to 1.
};

}  // namespace Engine

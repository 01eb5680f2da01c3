/*
 * Checks layout, input and drawing of the interface on a screen of known size. A test builds a
 * canvas from JSON, steps the runtime so that the layout is done, and then compares screen
 * rectangles or injects taps, drags, keys and text. Clicked buttons leave their node's name in
 * `clicks`, which shows who took a tap and in what order. Buttons ignore presses until they have
 * been in sight for a while, so tests settle before a tap that should count.
 */
#include "engine/ui/canvas.h"

#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/fixtures.h"
#include "tests/support/interface.h"
#include "tests/support/matchers.h"

namespace Engine {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

/// One canvas unit is one pixel, unless a test resizes the screen.
class CanvasTest : public RuntimeTest {
protected:
    CanvasTest() { Screen::SetSize(750, 1000); }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    ~CanvasTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // `children` is the inside of a JSON array, so several nodes are separated by commas. Only
    // buttons that exist now report their clicks; one made later has to be subscribed by its test.
    void Build(const std::string& children) {
        root = &Instantiate(Template::FromJson(R"({"components": {"Canvas": {}}, "children": [)" + children + "]}"));
        for (Button* button : root->GetComponentsInChildren<Button>()) {
            button->OnClick.Subscribe(button, [this, button] { clicks.push_back(button->GetNode().Name()); });
        }
        runtime.Step();
    }
    /// Long enough for a button that has just come into sight to take presses.
    void Settle() { runtime.StepFor(Seconds(Button::kResettleSeconds + 0.05f)); }
    // The name must exist below the root, as the result is dereferenced unchecked.
    Node& Find(std::string_view name) const { return *root->FindDescendant(name); }
    // Gives left, bottom, right and top in whole pixels, with y growing upwards.
    Vec4 Edges(std::string_view name) const {
        const Rect rect = CanvasSystem::ScreenRectOf(Find(name));
        return {glm::round(rect.min), glm::round(rect.max)};
    }

    Node* root = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(CanvasTest, AnchorsFollowTheScreenAndKeepWhatMovedTheNode) {
    Build(
        R"({"name": "Bar", "components": {"RectTransform": {"anchor": "StretchTop", "pivot": "Top", "size": [-50, 100]}},
              "children": [{"name": "Dot", "components": {"RectTransform": {"anchor": "Right", "at": [-20, 0], "size": 20}}}]})");
    // The bar is 750 - 50 = 700 wide, centered, and hangs from the top edge. The dot's center lies
    // 20 left of the bar's right edge, at 705.
    EXPECT_EQ(Edges("Bar"), Vec4(25, 900, 725, 1000));
    EXPECT_EQ(Edges("Dot"), Vec4(695, 940, 715, 960));

    Find("Bar").SetLocalPosition(Find("Bar").LocalPosition() - kUp * 10.f);
    Screen::SetSize(1500, 3000);
    runtime.Step();
    // The width doubled, so one unit is now two pixels, even though the height tripled. The bar
    // keeps the 10 units it was moved down, so its top is at 3000 - 20 = 2980.
    EXPECT_EQ(Edges("Bar"), Vec4(50, 2780, 1450, 2980));
    EXPECT_THAT(Find("Dot").Position(), IsNear(Vec3(1410, 2880, 0)));
}

TEST_F(CanvasTest, ThroughACameraItsNodesLieWhereThatCameraSeesThem) {
    Build(R"({"name": "Dot", "components": {"RectTransform": {"anchor": "TopLeft", "at": [75, -100]}}})");
    auto& camera =
        Instantiate<Camera>(Template::FromJson(R"({"rotation": [20, 70, 0], "components": {"Camera": {}}})"));
    root->Require<Canvas>().SetWorldCamera(&camera);
    // 75 of 750 units from the left is 0.1 and 100 of 1000 from the top is 0.9. The camera is
    // turned so that a canvas left in the world's own axes would fail.
    EXPECT_THAT(camera.WorldToViewportPoint(Find("Dot").Position()), IsNear(Vec3(0.1f, 0.9f, 10)));
}

TEST_F(CanvasTest, AColumnFitsItsActiveChildren) {
    Build(R"({"name": "Column", "components": {
                "RectTransform": {"size": 200}, "LayoutGroup": {"axis": "Vertical", "spacing": 10, "padding": [30, 0], "fit": true}},
              "children": [{"name": "A", "components": {"RectTransform": {"size": 100, "pivot": "Top"}}},
                           {"active": false, "components": {"RectTransform": {"size": 100}}},
                           {"name": "B", "components": {"RectTransform": {"size": 60}}}]})");
    // Padding 30, A's 100, spacing 10 and B's 60 add up to 200. The inactive child must add
    // neither its 100 nor a second gap.
    EXPECT_EQ(Edges("Column"), Vec4(275, 400, 475, 600));
    EXPECT_EQ(Edges("A"), Vec4(325, 470, 425, 570));
    EXPECT_EQ(Edges("B"), Vec4(345, 400, 405, 460));
}

TEST_F(CanvasTest, ATapGoesToTheTopmostThingThatStopsIt) {
    Build(
        R"({"name": "Raised", "components": {"Canvas": {"sortingOrder": 1}, "RectTransform": {"size": 50}, "Button": {}}},
             {"name": "Below", "components": {"RectTransform": {"size": 100}, "Button": {}}},
             {"name": "Above", "components": {"RectTransform": {"size": 100}, "Button": {}, "CanvasGroup": {}}},
             {"name": "Decoration", "components": {"Image": {}}})");
    auto& group = Find("Above").Require<CanvasGroup>();
    Settle();
    // `Decoration` is drawn last but does not stop taps, so `Above` gets this one. `Raised` stays
    // at the bottom, as its sorting order has no effect until it overrides the sorting.
    Tap(*root);
    group.SetInteractable(false);
    // The group still blocks rays, so this tap is swallowed: neither `Above` nor `Below` is
    // clicked.
    Tap(*root);
    EXPECT_FALSE(Find("Below").Require<Button>().TapPoint());
    group.SetBlocksRaycasts(false);
    // `Below` has only now come into reach and must be in sight for a while before it takes a
    // press.
    Settle();
    Tap(*root);
    Find("Raised").Require<Canvas>().SetOverrideSorting(true);
    Settle();
    Tap(*root);
    // A swipe that begins on a button is not a click, so no fourth name may turn up.
    Swipe(CenterOf(*root), {0, 0});

    EXPECT_THAT(clicks, ElementsAre("Above", "Below", "Raised"));
    // `Below` reaches from 325 to 425 across the middle of the screen, so 415 is on it and 435 is
    // not.
    EXPECT_TRUE(Input::IsOverInterface({415, 500}));
    EXPECT_FALSE(Input::IsOverInterface({435, 500}));
    root->Require<Canvas>().SetEnabled(false);
    EXPECT_FALSE(Input::IsOverInterface(CenterOf(*root)));
}

TEST_F(CanvasTest, AButtonTakesOnlyAPressThatBeganAfterItWasInSightForAMoment) {
    Build(R"({"name": "Under", "components": {"RectTransform": {"size": 200}, "Button": {}}},
             {"name": "Popup", "components": {"RectTransform": {"size": 200}, "CanvasGroup": {}},
              "children": [{"name": "Claim", "components": {"RectTransform": {"size": 100}, "Button": {}}}]},
             {"name": "Cover", "active": false, "components": {"Canvas": {"sortingOrder": 5, "overrideSorting": true},
              "RectTransform": {"size": 300}, "Image": {"raycastTarget": true}}})");
    Node& popup = Find("Popup");
    Node& cover = Find("Cover");
    popup.SetActive(false);
    Settle();
    const auto show = [&](float alpha) {
        popup.SetActive(true);
        popup.Require<CanvasGroup>().SetAlpha(alpha);
    };
    const Vec2 point = CenterOf(*root);
    // It shows, and a finger goes on tapping at it, each tap down for `down` and up for `up`.
    const auto tapInRhythm = [&](int taps, Seconds down, Seconds up) {
        show(1);
        for (int tap = 0; tap < taps; ++tap) {
            Input::InjectDown(0, point);
            runtime.StepFor(down);
            Input::InjectUp(0, point);
            runtime.StepFor(up);
        }
    };
    const std::function<void()> cases[] = {
        // It shows under a finger that is already down.
        [&] {
            Input::InjectDown(0, point);
            runtime.Step();
            show(1);
            Settle();
            Input::InjectUp(0, point);
            runtime.Step();
        },
        // Taps land on it in the frame it shows, and a little later.
        [&] {
            show(1);
            Tap(*root);
            runtime.StepFor(Seconds(Button::kSettleSeconds / 2));
            Tap(*root);
        },
        // It was there but faint, still fading in.
        [&] {
            show(0.3f);
            Settle();
            popup.Require<CanvasGroup>().SetAlpha(1);
            Tap(*root);
        },
        // What lay in front of it has just gone.
        [&] {
            show(1);
            cover.SetActive(true);
            Settle();
            cover.SetActive(false);
            Tap(*root);
        },
        // Taps in a gauge's rhythm go on over it: a fifth of a second down, a third up; or slower, with longer pauses
        // than it takes to settle.
        [&] { tapInRhythm(8, 0.2s, 0.3s); },
        [&] { tapInRhythm(5, 0.3s, 0.6s); },
    };
    for (const auto& tapAtOnce : cases) {
        tapAtOnce();
        // This also proves that `Under` got nothing: a popup button that is not ready yet must not
        // let the tap through to what lies behind it.
        EXPECT_THAT(clicks, IsEmpty());
        Settle();
        Tap(*root);
        EXPECT_THAT(clicks, ElementsAre("Claim"));
        clicks.clear();
        popup.SetActive(false);
        // Lets `Under` come back into sight and the tapping fade, so that no case affects the
        // next.
        Settle();
    }
}

TEST_F(CanvasTest, AListRecyclesItsCellsAndADragIsNoClick) {
    Build(
        R"({"name": "List", "components": {"RectTransform": {"size": 250}, "RectMask": {}, "ScrollList": {"content": "Content"}},
              "children": [{"name": "Content", "components": {"RectTransform": {"anchor": "Stretch"}}}]})");
    auto& list = Find("List").Require<ScrollList>();
    const auto cell = Template::FromJson(R"({"components": {"RectTransform": {"size": [250, 100]}, "Button": {}}})");
    list.Reload(cell, 1000, [this](Node& node, int index) {
        node.SetName(std::to_string(index));
        // A recycled cell still has the subscription from its earlier index, and without this one
        // tap would be noted more than once.
        node.Require<Button>().OnClick.Clear();
        node.Require<Button>().OnClick.Subscribe(&node, [this, &node] { clicks.push_back(node.Name()); });
    });
    Settle();
    // The list is 250 high and cell 2 covers 200 to 300 from its top, so the cell's center lies on
    // the list's lower edge. 40 above it is visible, 40 below it is masked.
    Tap(Find("2"), {0, 40});
    EXPECT_FALSE(Input::IsOverInterface(CenterOf(Find("2")) - Vec2(0, 40))) << "the mask hides that half";

    Swipe(CenterOf(Find("1")), CenterOf(Find("1")) + Vec2(0, 90));
    EXPECT_LT(list.NormalizedPosition().y, 1);
    // A position far out of range has to be held at the end, where the last cell's lower edge
    // meets the list's.
    list.SetNormalizedPosition({0, -5});
    Settle();
    Tap(Find("999"));
    EXPECT_THAT(clicks, ElementsAre("2", "999"));
    EXPECT_EQ(Edges("999").y, Edges("List").y);
    // Cells 100 high can show in at most four places of a 250 high list, so 1000 entries need no
    // more nodes than that.
    EXPECT_LE(Find("Content").Children().size(), 4);
}

TEST_F(CanvasTest, AFieldCountsAndErasesWholeCharacters) {
    Build(R"({"name": "Field", "components": {"Text": {}, "InputField": {"label": ".", "maxLength": 3}}})");
    const auto& field = Find("Field").Require<InputField>();
    Input::InjectText("Zoë!");
    runtime.Step();
    // The ë takes two bytes in UTF-8, so this text has three characters but four bytes. Backspace
    // below has to remove both bytes at once.
    EXPECT_EQ(field.GetText(), "Zoë");
    Input::InjectKey(Key::Backspace, true);
    runtime.Step();
    EXPECT_EQ(field.GetText(), "Zo");
    Find("Field").SetActive(false);
    EXPECT_FALSE(Input::IsTextInputActive());
}

TEST_F(CanvasTest, AFieldThatSelectsOnFocusGivesItsTextToTheFirstKeyUnlessTapped) {
    Build(R"({"name": "Field", "components": {"RectTransform": {"size": [400, 80]}, "Text": {},
                                              "InputField": {"label": ".", "selectOnFocus": true}}})");
    auto& field = Find("Field").Require<InputField>();
    const auto typeAfter = [&](std::function<void()> first, std::string_view typed) {
        // Setting the text selects it anew for each round: in the last one Backspace clears the
        // whole name, where erasing one letter would end in "Your NamB".
        field.SetText("Your Name");
        first();
        Input::InjectText(typed);
        runtime.Step();
        return field.GetText();
    };
    EXPECT_EQ(typeAfter([] {}, "Al"), "Al");
    EXPECT_EQ(typeAfter([&] { Tap(Find("Field")); }, "!"), "Your Name!");
    EXPECT_EQ(typeAfter(
                  [&] {
                      Input::InjectKey(Key::Backspace, true);
                      runtime.Step();
                  },
                  "B"),
              "B");
}

TEST_F(CanvasTest, AnEmptyFieldBlinksBeforeItsPlaceholderAndThenAfterTheText) {
    Build(R"({"name": "Field", "components": {"InputField": {"label": "Value", "placeholder": "Hint"}},
              "children": [{"name": "Hint", "components": {"Text": {"text": "Your age"}}},
                           {"name": "Value", "components": {"Text": {}}}]})");
    const Text& hint = Find("Hint").Require<Text>();
    const Text& value = Find("Value").Require<Text>();
    runtime.Step();
    EXPECT_EQ(hint.GetCaret(), Text::Caret::AtStart);
    EXPECT_EQ(value.GetCaret(), Text::Caret::Hidden);
    Input::InjectText("4");
    runtime.Step();
    runtime.Step();
    EXPECT_FALSE(Find("Hint").IsActiveSelf());
    EXPECT_EQ(value.GetCaret(), Text::Caret::AtEnd);
}

TEST_F(CanvasTest, SpritesAndTextShareOneDrawCallAndFlatNodesStayFinite) {
    Build(
        R"({"name": "Panel", "components": {"RectTransform": {"size": 300}, "Image": {"type": "Sliced"}, "Text": {"text": "Hi", "stroke": 4}}},
             {"scale": 0, "components": {"Text": {"text": "Flat"}}})");
    Find("Panel").Require<Image>().SetSprite(std::make_shared<Texture>(Bitmap(64, 64)));
    DrawList list;
    Runtime::Use<CanvasSystem>().Draw(list);
    EXPECT_EQ(list.Batches().size(), 1);
    for (const DrawVertex& vertex : list.Vertices()) {
        // The panel's corners lie 150 * 1.414 from the center. A scale of 0 could bring a division
        // by zero, and a NaN that came of it would fail this comparison too.
        EXPECT_LE(glm::distance(Vec2(vertex.position), CenterOf(*root)), 150 * 1.42f);
    }
}

}  // namespace
}  // namespace Engine

/*
 * Builds the answer screen in code and sends the chosen answer back once. Open closes the screen
 * before it, lays out a panel sized to the number of options, and gives each button a handle to
 * the screen and its option's index. A press goes to Choose, which runs that option's report after
 * asking for the screen's destruction. The handle behind current() lets Open and Current find the
 * screen on show.
 */
#include "game/platform/account/RealNameScreen.h"

#include "engine/host/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

namespace {

constexpr int kOverEverything = 30000;
constexpr int kColumns = 2;

// Both anchors are the same point, so `size` is the element's real size and does not stretch with
// the parent.
eng::GameObject* element(const std::string& name, eng::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    eng::GameObject* o = parent.world().createObject(name, &parent.transform());
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

eng::UIText* label(eng::GameObject& o, const std::string& text, int size, glm::vec4 color) {
    auto* t = o.AddComponent<eng::UIText>();
    t->text = text;
    t->fontSize = size;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->color = color;
    // The text lies over its button's image; it must not take the touch meant for the button.
    t->raycastTarget = false;
    return t;
}

struct Shown {
    eng::Handle<RealNameScreen> screen;
};
// Kept with the engine context rather than in a static, so Open and Current of the same engine see
// one handle.
eng::Handle<RealNameScreen>& current(eng::World& world) { return world.engine().local<Shown>().screen; }

}  // namespace

RealNameScreen* RealNameScreen::Open(eng::World& world, const std::string& title, const std::string& subtitle,
                                     std::vector<Option> options) {
    // One check at a time: a screen still up gives way to the new one.
    if (RealNameScreen* old = current(world).get()) eng::GameObject::Destroy(&old->gameObject());

    eng::GameObject* root = world.createObject("SimulatedRealName");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>()->sortingOrder = kOverEverything;
    root->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 0.5f;

    // Catches every touch: nothing of the game can be pressed while the service asks.
    eng::GameObject* backdrop = world.createObject("Backdrop", &root->transform());
    auto* backRect = backdrop->AddComponent<eng::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the backdrop fill the root at any
    // screen size.
    backRect->setAnchors({0, 0}, {1, 1});
    backRect->sizeDelta = {0, 0};
    backdrop->AddComponent<eng::UIImage>()->color = {0.05f, 0.07f, 0.12f, 0.94f};

    // Rounds up, so an odd last option gets its own row: 5 options give (5 + 1) / 2 = 3 rows and a
    // height of 240 + 330 = 570.
    const size_t rows = (options.size() + kColumns - 1) / kColumns;
    const float height = 240.0f + 110.0f * float(rows);
    eng::GameObject* panel = element("Panel", *root, {0.5f, 0.5f}, {0, 0}, {1160, height});
    panel->AddComponent<eng::UIImage>()->color = {0.96f, 0.97f, 1, 1};
    label(*element("Title", *panel, {0.5f, 1}, {0, -70}, {1100, 80}), title, 44, {0.1f, 0.15f, 0.3f, 1});
    label(*element("Subtitle", *panel, {0.5f, 1}, {0, -140}, {1100, 50}), subtitle, 30, {0.3f, 0.35f, 0.45f, 1});

    auto* screen = root->AddComponent<RealNameScreen>();
    // `options` is moved from here on, so the loop below must read screen->options_.
    screen->options_ = std::move(options);
    const size_t count = screen->options_.size();
    for (size_t i = 0; i < count; ++i) {
        // A single answer is centred; otherwise even indices go left and odd ones right. With 5
        // options (height 570) the rows lie at y = 55, -55 and -165, measured from the panel's
        // centre.
        const float x = count == 1 ? 0.0f : (i % kColumns == 0 ? -275.0f : 275.0f);
        const float y = height / 2 - 230.0f - 110.0f * float(i / kColumns);
        eng::GameObject* b = element("Answer" + std::to_string(i), *panel, {0.5f, 0.5f}, {x, y}, {520, 90});
        // The first option alone is green, so callers put the favourable answer first.
        b->AddComponent<eng::UIImage>()->color = i == 0 ? glm::vec4{0.2f, 0.6f, 0.3f, 1} : glm::vec4{0.75f, 0.3f, 0.25f, 1};
        auto* button = b->AddComponent<eng::UIButton>();
        label(*element("Label", *b, {0.5f, 0.5f}, {0, 0}, {500, 80}), screen->options_[i].label, 30, {1, 1, 1, 1});
        button->onClick.AddListener([self = eng::Handle<RealNameScreen>(screen), i] {
            if (RealNameScreen* s = self.get()) s->Choose(i);
        });
        screen->buttons_.emplace_back(button);
    }
    current(world) = eng::Handle<RealNameScreen>(screen);
    return screen;
}

RealNameScreen* RealNameScreen::Current(eng::World& world) { return current(world).get(); }

eng::UIButton* RealNameScreen::button(size_t index) const {
    // An index past the last button gives null, as does a button that no longer exists.
    return index < buttons_.size() ? buttons_[index].get() : nullptr;
}

void RealNameScreen::Choose(size_t index) {
    // answered_ makes a second press harmless while the destroyed screen may still receive one, so
    // an answer is reported at most once.
    if (answered_ || index >= options_.size()) return;
    answered_ = true;
    // Copied out first, because options_ belongs to the component that the next line destroys.
    const std::function<void()> report = options_[index].report;
    eng::GameObject::Destroy(&gameObject());
    if (report) report();
}


}  // namespace game

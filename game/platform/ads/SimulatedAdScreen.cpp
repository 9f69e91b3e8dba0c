#include "game/platform/ads/SimulatedAdScreen.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

namespace {

constexpr int kOverEverything = 30000;

eng::GameObject* element(const std::string& name, eng::GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                         glm::vec2 position, glm::vec2 size) {
    eng::GameObject* o = eng::GameObject::Create(name, parent.transform());
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

}  // namespace

SimulatedAdScreen* SimulatedAdScreen::Open(std::weak_ptr<SimulatedAdNetwork> network, SimulatedAdNetwork::Kind kind,
                                           std::string placementId, const SimulatedAdNetwork::Settings& settings) {
    eng::EngineContext& ctx = network.lock()->engine();
    eng::GameObject* root = ctx.world.createObject("SimulatedAd");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>()->sortingOrder = kOverEverything;
    root->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 0.5f;

    // The backdrop catches every touch, so nothing of the game underneath can be pressed.
    eng::GameObject* backdrop = element("Backdrop", *root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<eng::UIImage>()->color = {0, 0, 0, 0.92f};

    eng::GameObject* picture = element("Picture", *root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    auto* image = picture->AddComponent<eng::UIImage>();
    image->sprite = settings.picture;
    image->preserveAspect = true;

    eng::GameObject* badge = element("Badge", *root, {0, 1}, {0, 1}, {90, -50}, {120, 60});
    badge->AddComponent<eng::UIImage>()->color = {1, 0.8f, 0.1f, 1};
    eng::GameObject* badgeLabel = element("Label", *badge, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* badgeText = badgeLabel->AddComponent<eng::UIText>();
    badgeText->text = "AD";
    badgeText->fontSize = 40;
    badgeText->alignment = eng::TextAnchor::MiddleCenter;
    badgeText->color = {0, 0, 0, 1};
    badgeText->raycastTarget = false;

    eng::GameObject* countdown = element("Countdown", *root, {1, 1}, {1, 1}, {-330, -50}, {360, 60});
    auto* countdownText = countdown->AddComponent<eng::UIText>();
    countdownText->fontSize = 36;
    countdownText->alignment = eng::TextAnchor::MiddleRight;
    countdownText->raycastTarget = false;

    eng::GameObject* close = element("CloseButton", *root, {1, 1}, {1, 1}, {-70, -50}, {80, 80});
    close->AddComponent<eng::UIImage>()->color = {0.2f, 0.2f, 0.2f, 0.9f};
    auto* closeButton = close->AddComponent<eng::UIButton>();
    eng::GameObject* closeLabel = element("Label", *close, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* closeText = closeLabel->AddComponent<eng::UIText>();
    closeText->text = "X";
    closeText->fontSize = 44;
    closeText->alignment = eng::TextAnchor::MiddleCenter;
    closeText->raycastTarget = false;
    close->SetActive(false);

    auto* screen = root->AddComponent<SimulatedAdScreen>();
    screen->network_ = std::move(network);
    screen->kind_ = kind;
    screen->placementId_ = std::move(placementId);
    const bool video = kind == SimulatedAdNetwork::Kind::RewardedVideo;
    screen->duration_ = std::max(0.0f, video ? settings.rewardSeconds : settings.interSeconds);
    screen->closeAfter_ = std::clamp(video ? settings.rewardCloseAfter : settings.interCloseAfter, 0.0f, screen->duration_);
    screen->countdown_ = countdownText;
    screen->closeButton_ = closeButton;
    closeButton->onClick.AddListener([self = eng::Handle<SimulatedAdScreen>(screen)] {
        if (SimulatedAdScreen* s = self.get()) s->Close();
    });
    screen->savedTimeScale_ = ctx.time.timeScale();
    ctx.time.setTimeScale(0);
    screen->refresh();
    return screen;
}

void SimulatedAdScreen::Update() {
    if (closed_) return;
    elapsed_ += engine().time.unscaledDeltaTime();
    if (!finished_ && elapsed_ >= duration_) {
        finished_ = true;
        if (auto n = network_.lock()) n->screenFinished(kind_, placementId_);
    }
    refresh();
}

void SimulatedAdScreen::refresh() {
    if (eng::UIText* t = countdown_.get()) {
        if (finished_) {
            t->text = kind_ == SimulatedAdNetwork::Kind::RewardedVideo ? "Reward earned" : "";
        } else {
            // Rounded up, so 4.2 seconds left reads "5 s" and 0.3 left still reads "1 s".
            const int seconds = int(std::ceil(remainingSeconds()));
            t->text = (kind_ == SimulatedAdNetwork::Kind::RewardedVideo ? "Reward in " : "") + std::to_string(seconds) + " s";
        }
    }
    // SetActive is called only when the state has to change, not on every frame.
    if (eng::UIButton* b = closeButton_.get())
        if (closable() != b->gameObject().activeSelf()) b->gameObject().SetActive(closable());
}

// A rewarded video with the default settings can be closed from 5 seconds on, but finished_ stays
// false until 15, so a close in between reports an unfinished view.
bool SimulatedAdScreen::closable() const { return !closed_ && (finished_ || elapsed_ >= closeAfter_); }

eng::UIButton* SimulatedAdScreen::closeButton() const { return closeButton_.get(); }

float SimulatedAdScreen::remainingSeconds() const { return std::max(0.0f, duration_ - elapsed_); }

const std::string& SimulatedAdScreen::countdownText() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const eng::UIText* t = countdown_.get();
    return t ? t->text : none;
}

void SimulatedAdScreen::Close() {
    if (!closable()) return;
    closed_ = true;
    engine().time.setTimeScale(savedTimeScale_);
    if (auto n = network_.lock()) n->screenClosed(kind_, placementId_, finished_);
    eng::GameObject::Destroy(&gameObject());
}

void SimulatedAdScreen::OnDestroy() {
    // Taken down without a close (a scene change, a test clearing the world): time runs again.
    if (!closed_) engine().time.setTimeScale(savedTimeScale_);
}

}  // namespace game

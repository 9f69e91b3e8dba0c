#include "game/player/GameCamera.h"
#include "engine/host/EngineContext.h"

#include <cmath>
#include <string>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

TRICKDOOR_ENUM_NAMES(game::GameOrientation, {"Portrait", 0}, {"Landscape", 1});

namespace game {

void GameCamera::Awake() {
    claimInstance();
    // A camera already assigned wins over the one on this object.
    if (!curCamera) curCamera.reset(GetComponent<eng::Camera>());
}

void GameCamera::Start() {
    SetCameraSize();
    SetLeftRightPos();
}

namespace {
// The squarest screen a landscape game is laid out for.
constexpr float kSquarest = 4.0f / 3.0f;
}  // namespace

float GameCamera::WidestAspect() const {
    // The narrowest view (sizeMin) may grow sideways until it is as wide as the squarest screen's
    // view (sizeMax at 4:3); any wider and it would show what no laid-out screen shows.
    return sizeMax * kSquarest / std::max(sizeMin, 0.1f);
}

float GameCamera::FitSize(glm::vec2 screen) const {
    const bool portrait = gameOrientation == GameOrientation::Portrait;
    if (limited_) screen = eng::Camera::viewport(screen, minAspect(), maxAspect()).size;
    const float r = portrait ? screen.y / std::max(screen.x, 1.0f) : screen.x / std::max(screen.y, 1.0f);
    if (r >= rateMax) return portrait ? sizeMax : sizeMin;
    if (r >= rateMin) return sizeMax - (r - rateMin) / (rateMax - rateMin) * (sizeMax - sizeMin);
    if (portrait) return sizeMin;
    // A landscape game in a window narrower than 4:3 with an unlimited view (the title screen):
    // keep that screen's width in view and show more sky and ground instead.
    return std::max(sizeMax, sizeMax * kSquarest / std::max(r, 0.1f));
}

float GameCamera::minAspect() const {
    if (!limited_) return 0;
    return gameOrientation == GameOrientation::Portrait ? 1.0f / WidestAspect() : kSquarest;
}

float GameCamera::maxAspect() const {
    if (!limited_) return 0;
    return gameOrientation == GameOrientation::Portrait ? 1.0f / kSquarest : WidestAspect();
}

void GameCamera::LimitView(bool on) {
    limited_ = on;
    if (eng::Camera* camera = curCamera.get()) {
        camera->minAspect = minAspect();
        camera->maxAspect = maxAspect();
    }
    if (fitted_) {
        SetCameraSize();
        SetLeftRightPos();
    }
}

void GameCamera::SetCameraSize() {
    const glm::vec2 screen = glm::vec2(engine().renderer().outputSize());
    width = screen.x;
    height = screen.y;
    const bool portrait = gameOrientation == GameOrientation::Portrait;
    rate = portrait ? height / width : width / height;
    engine().log.error(std::to_string(rate) + "  rate");
    if (rate >= rateMax) engine().log.info("1");
    else if (rate >= rateMin) engine().log.info("3 " + std::to_string(rate));
    else engine().log.info("2");
    const float size = FitSize(screen);
    eng::Camera* camera = curCamera.get();
    // A refit keeps whatever scale the level put on the base size.
    const bool refit = fitted_ && camera && cameraSize > 0;
    const float scale = refit ? camera->orthographicSize / cameraSize : 1.0f;
    cameraSize = size;
    fitted_ = true;
    if (camera) camera->orthographicSize = size * scale;
}

void GameCamera::Update() {
    const glm::vec2 screen = glm::vec2(engine().renderer().outputSize());
    if (screen.x <= 0 || screen.y <= 0 || (screen.x == width && screen.y == height)) return;
    SetCameraSize();
    SetLeftRightPos();
}

glm::vec3 GameCamera::screenToWorld(glm::vec2 pixel) const {
    const eng::Camera* camera = curCamera.get();
    if (!camera) return glm::vec3(0.0f);
    return camera->ScreenToWorldPoint(pixel, glm::vec2(width, height), 10.0f);
}

glm::vec2 GameCamera::edgeMidpoint(glm::vec2 along) const {
    // The edges of the world's viewport (the window's, unless the view is letterboxed); `along`
    // runs 0..1 from the left and from the top of the screen as the player sees it.
    const eng::Camera* camera = curCamera.get();
    const eng::PixelRect port = camera ? camera->viewport(glm::vec2(width, height)) : eng::PixelRect{{0, 0}, {width, height}};
    return port.min + port.size * along;
}

// The stored points belong to the camera's placement at this moment; after it moves, the Border
// methods must be called again to refresh them.
void GameCamera::SetLeftRightPos() {
    BorderLeftX();
    BorderRightX();
    BorderTopY();
    BorderBottomY();
}

float GameCamera::BorderLeftX() {
    leftCenterPos = screenToWorld(edgeMidpoint({0, 0.5f}));
    return leftCenterPos.x;
}

float GameCamera::BorderRightX() {
    rightCenterPos = screenToWorld(edgeMidpoint({1, 0.5f}));
    return rightCenterPos.x;
}

float GameCamera::BorderTopY() {
    topCenterPos = screenToWorld(edgeMidpoint({0.5f, 0}));
    return topCenterPos.y;
}

float GameCamera::BorderBottomY() {
    bottomCenterPos = screenToWorld(edgeMidpoint({0.5f, 1}));
    return bottomCenterPos.y;
}

glm::vec3 GameCamera::GetLeftCenterPos() {
    BorderLeftX();
    return leftCenterPos;
}

void GameCamera::AttachTo(eng::Transform& target, const void* by) {
    eng::Camera* camera = curCamera.get();
    if (!camera) {
        engine().log.error("GameCamera: no curCamera to attach");
        return;
    }
    if (!attached_) {
        eng::Transform* parent = camera->transform().parent();
        homeParent_.reset(parent ? &parent->gameObject() : nullptr);
        attached_ = true;
    }
    attachedBy_ = by;
    camera->transform().setParent(&target, true);
}

void GameCamera::ReturnCameraHome(const void* by) {
    eng::Camera* camera = curCamera.get();
    if (!camera || !attached_) return;
    // Without a caller any attachment is undone; with one, a later AttachTo by someone else is
    // left alone.
    if (by && by != attachedBy_) return;
    attached_ = false;
    attachedBy_ = nullptr;
    eng::GameObject* home = homeParent_.get();
    camera->transform().setParent(home ? &home->transform() : nullptr, true);
    // Turning with the character may have left the camera half a turn about y; keep only its roll.
    const glm::vec3 up = camera->transform().up();
    // A half turn about y leaves the up vector unchanged, so it drops out here: up (0, 1) gives 0
    // degrees and up (-1, 0) gives 90.
    const float roll = glm::degrees(std::atan2(-up.x, up.y));
    camera->transform().setRotation(eng::quatFromEuler(glm::vec3(0, 0, roll)));
    camera->transform().setLocalScale(glm::vec3(1.0f));
}

TRICKDOOR_REFLECT(GameCamera) {
    t.field("gameOrientation", &GameCamera::gameOrientation);
    t.field("lightCamera", &GameCamera::lightCamera);
    t.field("curCamera", &GameCamera::curCamera);
    t.field("sizeMin", &GameCamera::sizeMin);
    t.field("sizeMax", &GameCamera::sizeMax);
    t.field("rateMin", &GameCamera::rateMin);
    t.field("rateMax", &GameCamera::rateMax);
}

}  // namespace game

#pragma once
// The game's orthographic camera: fits its size to the screen's aspect ratio at start and again
// whenever the window changes shape (the base every level scales and restores), and knows where
// the screen's edge midpoints lie.
#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "game/core/Singleton.h"
#include "game/player/GameOrientation.h"

namespace game {

class GameCamera : public Singleton<GameCamera> {
public:
    GameOrientation gameOrientation = GameOrientation::Landscape;
    eng::Handle<eng::Camera> lightCamera;
    eng::Handle<eng::Camera> curCamera;  // the game camera
    float width = 0, height = 0;         // screen pixels, taken at start
    float rate = 0;
    float sizeMin = 5;
    float sizeMax = 9;
    float rateMin = 1.334f;
    float rateMax = 1.77f;
    glm::vec3 leftCenterPos{0}, rightCenterPos{0}, topCenterPos{0}, bottomCenterPos{0};
    float cameraSize = 5;  // the fitted orthographic size
    float CameraSize() const { return cameraSize; }

    void Awake() override;
    void Start() override;
    // A window that changed shape refits the camera before the frame is drawn.
    void Update() override;

    // While a level plays, the world is shown only in the shapes levels are laid out for (4:3 to
    // the widest aspect); a window of another shape letterboxes it. Off (the title screen), the
    // view fills any window.
    void LimitView(bool on);
    bool isViewLimited() const { return limited_; }
    float WidestAspect() const;

    void SetCameraSize();
    // The fitted size for a screen of that many pixels (with this camera's settings).
    float FitSize(glm::vec2 screen) const;
    void SetLeftRightPos();
    float BorderLeftX();
    float BorderRightX();
    float BorderTopY();
    float BorderBottomY();
    glm::vec3 GetLeftCenterPos();

    // Makes the camera a child of `target`, keeping its world placement (a level gluing the
    // camera to the character). `by` is who asked, so only it or the level release undoes it.
    void AttachTo(eng::Transform& target, const void* by = nullptr);
    // Puts an attached camera back under the parent it had before, keeping its world position;
    // releasing a level calls it (with no `by`), so no follow outlives its level. With `by`, only
    // an attachment made by that caller is undone.
    void ReturnCameraHome(const void* by = nullptr);
    bool isAttached() const { return attached_; }

private:
    glm::vec3 screenToWorld(glm::vec2 pixel) const;
    glm::vec2 edgeMidpoint(glm::vec2 along) const;
    float minAspect() const;
    float maxAspect() const;
    bool limited_ = false;
    eng::Handle<eng::GameObject> homeParent_;  // empty: the scene root
    bool attached_ = false;
    bool fitted_ = false;
    const void* attachedBy_ = nullptr;  // compared only, never followed
};

}  // namespace game

#pragma once
// The orthographic camera: position from its transform, roll = the transform's z rotation,
// orthographicSize = half the visible height in world units. Screen pixels have their origin at
// the top left and y pointing down.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class World;

// World <-> screen mapping of one camera at one output size.
struct CameraView {
    // The part of the output the world is drawn in: its top-left corner and size in output pixels
    // (the whole output unless the camera limits its shape).
    glm::vec2 origin{0};
    glm::vec2 screenSize{1920, 1080};
    glm::vec3 position{0};  // the camera's world position
    float rollDegrees = 0;
    float pixelsPerUnit = 108;
    float cosRoll = 1, sinRoll = 0;

    // Pixel position; z is the point's distance in front of the camera (world z - camera z).
    glm::vec3 toScreen(glm::vec3 world) const;
    glm::vec2 toScreen2(glm::vec3 world) const { return glm::vec2(toScreen(world)); }
    // The world point under a pixel, `depth` in front of the camera.
    glm::vec3 toWorld(glm::vec2 pixel, float depth = 0) const;
};

// A rectangle of output pixels, origin at the top left.
struct PixelRect {
    glm::vec2 min{0}, size{0};
    glm::vec2 max() const { return min + size; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

struct WorldBounds {
    glm::vec2 min{0}, max{0};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The narrowest and widest shape (width / height) the world may be shown in; 0: no limit. An
    // output outside the range shows the world in a centred viewport of the nearest allowed shape
    // (bands above and below, or at the sides), and the bands in `bandColor`.
    float minAspect = 0, maxAspect = 0;
    glm::vec4 bandColor{0.08f, 0.07f, 0.13f, 1};

    // Where on an output of that size the world is drawn.
    PixelRect viewport(glm::vec2 screenSize) const;
    static PixelRect viewport(glm::vec2 screenSize, float minAspect, float maxAspect);

    // The first enabled camera on an active object; null when there is none.
    static Camera* main(const World& world);

    float roll() const;  // degrees
    // Output size used by the overloads without one: the renderer installed on its context.
    glm::vec2 screenSize() const;
    CameraView view(glm::vec2 screenSize) const;
    CameraView view() const { return view(screenSize()); }

    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const { return view(screenSize).toScreen(world); }
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return view().toScreen(world); }
    glm::vec3 ScreenToWorldPoint(glm::vec2 pixel, glm::vec2 screenSize, float depth = 0) const {
        return view(screenSize).toWorld(pixel, depth);
    }
    glm::vec3 ScreenToWorldPoint(glm::vec2 pixel) const { return view().toWorld(pixel); }
    // The smallest axis-aligned box holding everything the camera sees (rolled or not).
    WorldBounds viewWorldBounds(glm::vec2 screenSize) const;
    WorldBounds viewWorldBounds() const { return viewWorldBounds(screenSize()); }
};

}  // namespace eng

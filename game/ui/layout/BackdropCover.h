#pragma once
// A tiled backdrop far behind the world that grows to cover whatever the camera shows: after the
// camera moved, turned or zoomed, its sprite's size takes the view's reach around the backdrop's
// own position (it never shrinks), so no window shape and no level's camera size lets the clear
// colour show at the edges. The tiles stay where they are; only more of them are drawn.
#include "engine/scene/Component.h"

namespace game {

class BackdropCover : public eng::Component {
public:
    float margin = 2;  // world units beyond the view on every side

    void LateUpdate() override;
};

}  // namespace game

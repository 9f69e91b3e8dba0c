#pragma once
// The launcher's timed studio logo: after logoDurTime seconds the next scene loads.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class LogoPanel : public eng::Component {
public:
    float logoDurTime = 2.0f;
    std::string NextScene = "Main";

    void Start() override;
    void LoadGameScene();
};

}  // namespace game

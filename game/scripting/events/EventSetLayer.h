#pragma once
// Moves an object and its switched-on descendants to a named layer.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EventSetLayer : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> targetObj;
    std::string targetLayer;

    void SetLayer();
};

}  // namespace game

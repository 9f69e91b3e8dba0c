#pragma once
// A question a trigger asks before it fires. Triggers call conditions directly, so a condition
// may sit on a switched-off object.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class BaseCondition : public eng::Behaviour {
public:
    // Whether the condition holds; asking it changes nothing.
    virtual bool VerifyCondition() = 0;
    // What in the level data keeps this condition from being asked, or empty when it can be.
    virtual std::string levelDataProblem() const { return {}; }
};

}  // namespace game

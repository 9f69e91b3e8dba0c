#pragma once
// The real-name screen of the simulated identity services: a canvas over everything with a title,
// a line of explanation and one button per answer the tester may give. A button reports its
// answer and closes the screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class UIButton;
class World;
}  // namespace eng

namespace game {

class RealNameScreen : public eng::Component {
public:
    struct Option {
        std::string label;
        std::function<void()> report;
    };

    // Builds the screen as a new root object of the world.
    static RealNameScreen* Open(eng::World& world, const std::string& title, const std::string& subtitle,
                                std::vector<Option> options);
    // The world's screen on show, if any (tests).
    static RealNameScreen* Current(eng::World& world);

    // Reports the answer of that button and closes the screen.
    void Choose(size_t index);
    const std::vector<Option>& options() const { return options_; }
    eng::UIButton* button(size_t index) const;

private:
    std::vector<Option> options_;
    std::vector<eng::Handle<eng::UIButton>> buttons_;
    bool answered_ = false;
};

}  // namespace game

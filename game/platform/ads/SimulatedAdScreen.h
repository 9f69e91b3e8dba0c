#pragma once
// The full-screen advertisement of the simulated network: a canvas over everything with the ad
// picture, a countdown and a close button that appears after a while. Game time stands still
// while it is up, as the game does behind a real network's ad.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/platform/ads/SimulatedAdNetwork.h"

namespace eng {
class UIButton;
class UIText;
}  // namespace eng

namespace game {

class SimulatedAdScreen : public eng::Component {
public:
    // Builds the screen as a new root object.
    static SimulatedAdScreen* Open(std::weak_ptr<SimulatedAdNetwork> network, SimulatedAdNetwork::Kind kind,
                                   std::string placementId, const SimulatedAdNetwork::Settings& settings);

    void Update() override;
    void OnDestroy() override;

    // The player's close; ignored until the close button shows.
    void Close();

    SimulatedAdNetwork::Kind kind() const { return kind_; }
    const std::string& placementId() const { return placementId_; }
    bool closable() const;
    bool watchedToTheEnd() const { return finished_; }
    float remainingSeconds() const;
    eng::UIButton* closeButton() const;
    const std::string& countdownText() const;

private:
    void refresh();

    std::weak_ptr<SimulatedAdNetwork> network_;
    SimulatedAdNetwork::Kind kind_ = SimulatedAdNetwork::Kind::Interstitial;
    std::string placementId_;
    float duration_ = 0, closeAfter_ = 0, elapsed_ = 0;
    bool finished_ = false, closed_ = false;
    float savedTimeScale_ = 1;
    eng::Handle<eng::UIText> countdown_;
    eng::Handle<eng::UIButton> closeButton_;
};

}  // namespace game

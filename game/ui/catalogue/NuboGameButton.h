#pragma once
// Catalogue components of the scene: a fixed button for one of the studio's titles, an
// advertisement tile showing a chosen or random title, and the players' QQ-group button.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EGameType.h"
#include "game/core/NuboGameData.h"

namespace eng {
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace game {

// Shows its title's Chinese name and icon and opens its store page; hidden when the catalogue
// has no record of the title.
class NuboGameButton : public eng::Component {
public:
    EGameType gameType = EGameType::None;
    eng::Handle<eng::UIImage> gameIcon;
    eng::Handle<eng::UIText> nameText;
    eng::Handle<eng::UIButton> gameBtn;
    std::optional<NuboGameData> nuboGameData;

    void Start() override;
    void OnButtonPress();
};

// An advertisement tile: adType None picks a random title of Main.adGameList each time it is
// switched on. A title without a record or without an icon hides the tile.
class NuboGameItem : public eng::Component {
public:
    bool isKb = false;
    EGameType gameType = EGameType::None;  // declared, not read
    std::optional<NuboGameData> data;
    eng::Handle<eng::UIButton> btn;
    eng::Handle<eng::UIImage> icon;
    eng::Handle<eng::UIText> name;
    eng::Handle<eng::UIText> introduce;
    eng::Handle<eng::UIText> adText;
    eng::Handle<eng::UIText> moreGameText;  // may be absent
    EGameType adType = EGameType::None;

    void Start() override;
    void OnEnable() override;
    void OnOpen();

private:
    void Show();
};

// Opens the players' QQ group.
class JoinQQ : public eng::Component {
public:
    eng::Handle<eng::UIButton> btn;
    void Start() override;
};

}  // namespace game

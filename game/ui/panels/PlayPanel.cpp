#include "game/ui/panels/PlayPanel.h"

#include "engine/scene/Transform.h"

namespace game {

namespace {
void place(const eng::Handle<ButtonPress>& button, glm::vec3 position) {
    if (ButtonPress* b = button.get()) b->transform().setPosition(position);
}
}  // namespace

void PlayPanel::SetCrlBtnPosWorng() {
    place(leftBtn, jumpBtnPos);
    place(rightBtn, leftBtnPos);
    place(jumpBtn, rightBtnPos);
}

void PlayPanel::ResetCrlBtn() {
    place(leftBtn, leftBtnPos);
    place(rightBtn, rightBtnPos);
    place(jumpBtn, jumpBtnPos);
}

}  // namespace game

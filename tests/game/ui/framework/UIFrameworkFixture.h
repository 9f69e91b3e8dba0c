#pragma once
// The UI root on a canvas with the shipped message box and fly-tip prefabs, as the main scene
// lays them out.
#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/scene/Loader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/framework/MessageBoxUI.h"
#include "game/ui/framework/MessageTipUI.h"
#include "game/ui/framework/UIManager.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {

class UIFrameworkFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine().platform.reset();
        engine().platform.setHeadless(true);
        canvasObject = world().createObject("UIRootCanvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<eng::RectTransform>();
        canvas = canvasObject->AddComponent<eng::Canvas>();
        scaler = canvasObject->AddComponent<eng::CanvasScaler>();
        ui = canvasObject->AddComponent<UIManager>();
        ui->canvasScaler = scaler;
        ui->rootCanvas = canvas;
        eng::GameObject* boxObject = engine().loader.instantiate("Prefab/UI/MessageBoxUI", &canvasObject->transform());
        box = boxObject ? boxObject->GetComponent<MessageBoxUI>() : nullptr;
        ui->messageBoxUI = box;
        canvasObject->SetActive(true);
    }
    void TearDown() override {
        engine().input.reset();
        engine().platform.reset();
        GameFixture::TearDown();
    }
    // One frame: pending starts run, so every panel has wired its buttons.
    void frame(float dt = 0.02f) { engine().frame.run(dt); }

    eng::GameObject* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::CanvasScaler* scaler = nullptr;
    UIManager* ui = nullptr;
    MessageBoxUI* box = nullptr;
};

}  // namespace game::test

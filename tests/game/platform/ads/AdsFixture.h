#pragma once
// The ad layer as the main scene builds it: the manager prefab with its adapters, a UI root
// with the fly-tip template and the thank-you letter, and a fresh simulated network that
// answers quickly.
#include <memory>
#include "engine/io/Log.h"
#include "engine/host/EngineContext.h"
#include <string>

#include "engine/host/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Main.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/platform/ads/SimulatedAdNetwork.h"
#include "game/platform/ads/SimulatedAdScreen.h"
#include "game/platform/ads/ThanksUI.h"
#include "game/platform/ads/TopOnInter.h"
#include "game/platform/ads/TopOnRewardVideo.h"
#include "game/platform/ads/TopOnSDK.h"
#include "game/ui/framework/MessageTipUI.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {

using Kind = SimulatedAdNetwork::Kind;

class AdsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        network = std::make_shared<SimulatedAdNetwork>(engine());
        network->settings.loadSeconds = 0.5f;
        network->settings.interSeconds = 2.0f;
        network->settings.interCloseAfter = 1.0f;
        network->settings.rewardSeconds = 3.0f;
        network->settings.rewardCloseAfter = 1.0f;
        TopOnSdkHost::install(engine(), network);

        // The application root's start would run the ad start-up itself; the tests run it.
        Main::Instance(world())->setEnabled(false);
        engine().log.setEnabled(true);  // the application root follows its debug flag
        Localization::Instance(world())->SetLanguage(SystemLanguage::English);

        eng::GameObject* canvas = world().createObject("UIRootCanvas");
        canvas->AddComponent<eng::RectTransform>();
        auto* rootCanvas = canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasScaler>();
        ui = canvas->AddComponent<UIManager>();
        ui->rootCanvas = rootCanvas;
        letter = engine().loader.instantiate("Prefab/UI/ThanksUI", &canvas->transform())->GetComponent<ThanksUI>();
        ui->thanksUI = letter;

        manager = engine().loader.instantiate("Prefab/SDKManagerV2")->GetComponent<SDKManagerV2>();
        topOn = manager->topOnSDK.get();
        engine().frame.run(0.02f);  // start hooks: panels wire their buttons
    }
    void TearDown() override {
        GameFixture::TearDown();
        TopOnSdkHost::install(engine(), nullptr);
    }

    // Start-up with the build's flags, then a frame so the placements subscribe.
    void initSdk() {
        manager->InitSdk();
        engine().frame.run(0.02f);
    }
    void loadEverything() {
        manager->LoadInterAd();
        manager->LoadRewardVideo();
        runFor(network->settings.loadSeconds + 0.1f);
    }
    // Plays the rewarded video on screen to its end and closes it.
    void watchToTheEnd() {
        SimulatedAdScreen* screen = network->screen();
        ASSERT_NE(screen, nullptr);
        runFor(network->settings.rewardSeconds + 0.1f);
        ASSERT_TRUE(screen->closable());
        screen->closeButton()->Press();
        runFor(0.1f);
    }

    // Texts of the fly tips on show.
    std::vector<std::string> flyTips() const {
        std::vector<std::string> out;
        for (MessageTipUI* tip : world().findAll<MessageTipUI>(true))
            if (tip->IsShow() && tip->content) out.push_back(tip->content->text);
        return out;
    }

    std::shared_ptr<SimulatedAdNetwork> network;
    UIManager* ui = nullptr;
    ThanksUI* letter = nullptr;
    SDKManagerV2* manager = nullptr;
    TopOnSDK* topOn = nullptr;
};

}  // namespace game::test

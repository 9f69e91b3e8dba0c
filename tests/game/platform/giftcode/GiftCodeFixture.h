#pragma once
// The gift-code flow as the main scene builds it: a UI root with the loading panel, the fly-tip
// template and the gift-code panel, the application root (channel, install id), the SDK manager
// for the configuration record, and the client.
#include <chrono>
#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/io/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/core/LoadingPanel.h"
#include "game/core/Main.h"
#include "game/platform/ServiceConfig.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/platform/giftcode/GiftCodeManager.h"
#include "game/platform/giftcode/GiftCodeUI.h"
#include "game/ui/framework/MessageTipUI.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {

class GiftCodeFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ServiceConfig::Reload(engine());
        main = Main::Instance(world());
        main->setEnabled(false);  // its start would run the whole platform start-up
        main->utid = "1700000000000123";
        main->channelType = EChannelType::None;
        engine().log.setEnabled(true);
        Localization::Instance(world())->SetLanguage(SystemLanguage::English);

        eng::GameObject* canvas = world().createObject("UIRootCanvas");
        canvas->AddComponent<eng::RectTransform>();
        auto* rootCanvas = canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::CanvasScaler>();
        ui = canvas->AddComponent<UIManager>();
        ui->rootCanvas = rootCanvas;
        panel = engine().loader.instantiate("Prefab/UI/GiftCodeUI", &canvas->transform())->GetComponent<GiftCodeUI>();
        ui->giftCodeUI = panel;
        loading = engine().loader.instantiate("Prefab/UI/LoadingPanel", &canvas->transform())->GetComponent<LoadingPanel>();
        ui->loadingPanel = loading;
        SDKManagerV2::Instance(world());
        client = world().createObject("GiftCodeManager")->AddComponent<GiftCodeManager>();
        engine().frame.run(0.02f);  // start hooks: panels wire their buttons
    }
    void TearDown() override {
        engine().http.waitForTest(0);
        if (client && client->pendingRequest()) engine().http.cancel(client->pendingRequest());
        GameFixture::TearDown();
        ServiceConfig::Reload(engine());
    }

    // Types into the panel's field and presses OK.
    void enter(const std::string& code) {
        panel->inputField->setText(code);
        panel->okBtn->Press();
    }
    // Frames until the client's request has been answered (or the time is up).
    void waitForAnswer(double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (client->pendingRequest() != 0 && std::chrono::steady_clock::now() < deadline) {
            engine().frame.run(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine().frame.run(0.02f);  // the fly tip starts
    }
    std::vector<std::string> flyTips() {
        std::vector<std::string> out;
        for (MessageTipUI* tip : world().findAll<MessageTipUI>(true))
            if (tip->IsShow() && tip->content) out.push_back(tip->content->text);
        return out;
    }
    bool tipShown(const std::string& text) {
        for (const std::string& t : flyTips())
            if (t == text) return true;
        return false;
    }
    // The n-th info line after the one that starts with `prefix`.
    std::string lineAfter(const std::string& prefix, size_t n) const {
        const auto& lines = log_lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("[info] " + prefix, 0) == 0 && i + n < lines.size()) return lines[i + n];
        return "(no line \"" + prefix + "\")";
    }
    const std::vector<std::string>& log_lines() const { return const_cast<GiftCodeFixture*>(this)->log().lines(); }

    Main* main = nullptr;
    UIManager* ui = nullptr;
    GiftCodeUI* panel = nullptr;
    LoadingPanel* loading = nullptr;
    GiftCodeManager* client = nullptr;
};

}  // namespace game::test

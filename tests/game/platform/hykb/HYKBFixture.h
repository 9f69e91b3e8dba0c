#pragma once
// The HYKB services' client as the launcher scene holds it: the manager with its launcher
// interface, the application root (title, version) and the event bus, with a record of every
// "HYKB_LogicFinish" pushed.
#include <string>
#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"

#include "engine/io/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"
#include "game/platform/ServiceConfig.h"
#include "game/platform/hykb/HYKBManager.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {

class HYKBFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ServiceConfig::Reload(engine());
        main = Main::Instance(world());
        main->setEnabled(false);  // its start would run the whole platform start-up
        main->gameType = EGameType::TrickDoor;
        main->curVersion = 1;
        uiRoot = world().createObject("UIRoot");
        kb = world().createObject("HYKBManager")->AddComponent<HYKBManager>();
        engine().log.setEnabled(true);  // the manager's creation follows its isDebug, off here
        kb->uiRoot.reset(uiRoot);
        finished_ = NBEvent::EventManager::Instance(world())->Register(
            UConst::Event_HYKBLogicFinish,
            NBEvent::EventHandler([this](const std::any&, const NBEvent::Event&) { ++logicFinished; }));
    }
    void TearDown() override {
        engine().http.waitForTest(0);
        finished_.reset();
        ServiceConfig::Reload(engine());
        GameFixture::TearDown();
    }
    // Polls until both requests have their answers (or five seconds have passed).
    void waitForAnswers() {
        for (int i = 0; i < 500 && (kb->pendingActivityKey() || kb->pendingCheckUpdate()); ++i) {
            engine().http.waitForTest(0.01);
        }
    }
    bool uiShown() const { return uiRoot->activeSelf(); }

    Main* main = nullptr;
    HYKBManager* kb = nullptr;
    eng::GameObject* uiRoot = nullptr;
    int logicFinished = 0;

private:
    NBEvent::Subscription finished_;
};

}  // namespace game::test

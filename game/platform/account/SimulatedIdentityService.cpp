#include "game/platform/account/SimulatedIdentityService.h"

#include <charconv>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/platform/ServiceConfig.h"
#include "game/platform/account/RealNameScreen.h"

namespace game {

namespace {

// The command line's answer, one per engine context.
struct AnswerOverride {
    std::string text;
};
std::string& answerOverride(eng::EngineContext& ctx) { return ctx.local<AnswerOverride>().text; }

struct Installed {
    std::shared_ptr<IUnionFcmSdk> hykb;
    std::shared_ptr<ITapAntiAddiction> tap;
};
// Fills only the empty slots. When both are empty they share one simulated object, so its HYKB and
// Tap records sit side by side.
Installed& installed(eng::World& world) {
    Installed& i = world.engine().local<Installed>();
    if (i.hykb && i.tap) return i;
    auto simulated = std::make_shared<SimulatedIdentityService>(world);
    if (!i.hykb) i.hykb = simulated;
    if (!i.tap) i.tap = simulated;
    return i;
}

}  // namespace

std::string KbUser::ToString() const { return "KbUser{userId=" + userId + ", nick=" + nick + "}"; }

namespace IdentityServicesHost {
IUnionFcmSdk& hykb(eng::World& world) { return *installed(world).hykb; }
ITapAntiAddiction& tap(eng::World& world) { return *installed(world).tap; }
void install(eng::World& world, std::shared_ptr<IUnionFcmSdk> hykb, std::shared_ptr<ITapAntiAddiction> tap) {
    // Lets go of the previous services. The references from hykb() and tap() own nothing, so fetch
    // them again after an install.
    world.engine().local<Installed>() = {std::move(hykb), std::move(tap)};
}
}  // namespace IdentityServicesHost

// The list order is the button order on the screen, with success first to get the green button.
const std::vector<SimulatedIdentityService::Choice>& SimulatedIdentityService::HykbChoices() {
    static const std::vector<Choice> choices{
        {0, "实名成功 / verified", ""},
        {2003, "2003 未实名 / not verified", "用户未完成实名认证"},
        {2005, "2005 未成年限玩 / minor, no play", "未成年用户当前时段无法进入游戏"},
        {2004, "2004 网络异常 / network", "网络异常，请稍后重试"},
        {2001, "2001 取消登录 / cancelled", "用户取消了登录"},
    };
    return choices;
}

// There is no entry for 0 here, so Start turns success into 500 before the lookup.
const std::vector<SimulatedIdentityService::Choice>& SimulatedIdentityService::TapChoices() {
    static const std::vector<Choice> choices{
        {500, "500 可进入游戏 / may play", "玩家可以进入游戏"},
        {1000, "1000 退出账号 / logged out", "退出账号"},
        {1001, "1001 切换账号 / switch", "切换账号"},
        {1030, "1030 未成年禁玩 / minor", "未成年玩家当前无法进行游戏"},
        {1050, "1050 无可玩时长 / no time", "用户无可玩时长"},
        {1200, "1200 请求失败 / request failed", "数据请求失败"},
        {9002, "9002 关闭实名窗 / closed", "实名过程中点击了关闭实名窗"},
        {1100, "1100 其他结果 / other", "未定义的结果"},
    };
    return choices;
}

SimulatedIdentityService::Choice SimulatedIdentityService::ChoiceFor(const std::vector<Choice>& choices, int code) {
    for (const Choice& c : choices)
        if (c.code == code) return c;
    // A code outside the list is still reported: 7 gives the label "7" and the message "simulated
    // result 7".
    return {code, std::to_string(code), "simulated result " + std::to_string(code)};
}

SimulatedIdentityService::Answer SimulatedIdentityService::ParseAnswer(eng::Log& log, const std::string& text) {
    if (text.empty() || text == "ask") return {};
    if (text == "success") return {false, 0};
    int code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec == std::errc() && end == text.data() + text.size()) return {false, code};
    log.error("fcm answer: \"" + text + "\" is not ask, success or a result code; asking instead");
    return {};
}

void SimulatedIdentityService::SetAnswerOverride(eng::EngineContext& ctx, std::string text) {
    answerOverride(ctx) = std::move(text);
}

SimulatedIdentityService::Answer SimulatedIdentityService::CurrentAnswer(eng::EngineContext& ctx) {
    const std::string& override = answerOverride(ctx);
    return ParseAnswer(ctx.log, override.empty() ? ServiceConfig::Get(ctx).fcmAnswer : override);
}

SimulatedIdentityService::~SimulatedIdentityService() {
    // Destroying a std::thread that is still joinable ends the program, so the destructor waits
    // here for every report to finish.
    for (std::thread& t : reporters_)
        if (t.joinable()) t.join();
}

// Each report gets its own thread, so two reports started one after the other may arrive in either
// order. The finished threads stay in the list until the destructor joins them.
void SimulatedIdentityService::Later(std::function<void()> report) { reporters_.emplace_back(std::move(report)); }

void SimulatedIdentityService::AnswerHykb(IUnionFcmListener& listener, const Choice& choice, const std::string& userId) {
    if (choice.code == 0) {
        const KbUser user{userId, "simulated"};
        listener.OnSucceed(&user);
    } else {
        listener.OnFailed(choice.code, choice.message);
    }
}

void SimulatedIdentityService::AnswerTap(const ResultCallback& callback, const Choice& choice) {
    if (callback) callback(choice.code, choice.message);
}

void SimulatedIdentityService::Init(const std::string& gameId, int orientation,
                                    std::shared_ptr<IUnionFcmListener> listener) {
    gameId_ = gameId;
    orientation_ = orientation;
    if (!listener) return;
    const Answer answer = CurrentAnswer(world_->engine());
    world_->engine().log.info("simulated HYKB union service: game " + gameId + ", " +
                   (answer.ask ? std::string("asking the tester") : "answering " + std::to_string(answer.code)));
    if (!answer.ask) {
        const Choice choice = ChoiceFor(HykbChoices(), answer.code);
        // The user id comes from the configuration, read here on the main thread.
        const std::string userId = ServiceConfig::Get(world_->engine()).fcmUserId;
        Later([listener, choice, userId] {
            if (choice.code == 0) {
                const KbUser user{userId, "simulated"};
                listener->OnSucceed(&user);
            } else {
                listener->OnFailed(choice.code, choice.message);
            }
        });
        return;
    }
    std::vector<RealNameScreen::Option> options;
    for (const Choice& c : HykbChoices())
        options.push_back({c.label, [listener, c, &ctx = world_->engine()] {
                               AnswerHykb(*listener, c, ServiceConfig::Get(ctx).fcmUserId);
                           }});
    RealNameScreen::Open(*world_, "好游快爆 实名认证 (simulated HYKB union service)",
                         "Game " + gameId + ": choose what the service reports", std::move(options));
}

void SimulatedIdentityService::Start(const std::string& clientId, ResultCallback callback) {
    tapClientId_ = clientId;
    const Answer answer = CurrentAnswer(world_->engine());
    world_->engine().log.info(std::string("simulated Tap anti-addiction service: ") +
                   (answer.ask ? "asking the tester" : "answering " + std::to_string(answer.code)));
    if (!answer.ask) {
        // "success" is the Tap service's 500.
        const Choice choice = ChoiceFor(TapChoices(), answer.code == 0 ? 500 : answer.code);
        Later([callback, choice] { AnswerTap(callback, choice); });
        return;
    }
    std::vector<RealNameScreen::Option> options;
    for (const Choice& c : TapChoices()) options.push_back({c.label, [callback, c] { AnswerTap(callback, c); }});
    RealNameScreen::Open(*world_, "TapTap 防沉迷 (simulated Tap anti-addiction service)",
                         "Choose what the service reports", std::move(options));
}

}  // namespace game

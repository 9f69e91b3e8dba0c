#include "game/platform/hykb/HYKBManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/host/EngineContext.h"
#include "engine/host/Platform.h"
#include "engine/io/Digest.h"
#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"
#include "game/platform/ServiceConfig.h"

namespace game {


namespace {

// A text of one table in Config/HYKB.json for a title; empty when the title has none.
std::string hykbTable(const eng::Resources& resources, const char* table, EGameType gameType) {
    if (gameType == EGameType::None) return {};
    std::string error;
    std::optional<nlohmann::json> j = eng::loadJsonResource(resources, "Config/HYKB", &error);
    if (!j) {
        resources.log().error("Config/HYKB: " + error);
        return {};
    }
    auto rows = j->find(table);
    if (rows == j->end() || !rows->is_object()) return {};
    auto it = rows->find(ToString(gameType));
    if (it == rows->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::optional<nlohmann::json> parseObject(const std::string& body) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A text field; a missing one reads as empty, one of another kind fails.
bool text(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::string trimmed(const std::string& s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto b = std::find_if_not(s.begin(), s.end(), space);
    auto e = std::find_if_not(s.rbegin(), std::string::const_reverse_iterator(b), space).base();
    return std::string(b, e);
}

// The answer's three lines, as the services' clients log them.
void logAnswer(eng::Log& log, const eng::HttpResponse& response) {
    log.info(response.error);
    log.info(std::to_string(response.status));
    log.info(response.body);
}

}  // namespace

std::optional<CheckUpdateData> CheckUpdateData::Decode(const std::string& body) {
    const std::optional<nlohmann::json> j = parseObject(body);
    if (!j) return std::nullopt;
    CheckUpdateData data;
    auto code = j->find("code");
    if (code == j->end() || !code->is_string()) return std::nullopt;
    data.code = code->get<std::string>();
    auto result = j->find("result");
    if (result != j->end() && result->is_object()) {
        CheckUpdateResultData r;
        if (text(*result, "msg", r.msg) && text(*result, "download_url", r.download_url) &&
            text(*result, "force_update", r.force_update) && text(*result, "tiptxt", r.tiptxt) &&
            text(*result, "last_client_version", r.last_client_version))
            data.result = r;
    }
    return data;
}

std::optional<ActivityKeyData> ActivityKeyData::Decode(const std::string& body) {
    const std::optional<nlohmann::json> j = parseObject(body);
    if (!j) return std::nullopt;
    ActivityKeyData data;
    auto code = j->find("code");
    if (code == j->end() || !code->is_string() || !text(*j, "msg", data.msg)) return std::nullopt;
    data.code = code->get<std::string>();
    return data;
}

void HYKBManager::Awake() {
    claimInstance();
    world().markPersistent(&gameObject());
    engine().log.info("start main");
    engine().log.setEnabled(isDebug);
    engine().log.setLevelFromEnv();  // TRICKDOOR_LOG=on|off has the last word
}

void HYKBManager::OnDestroy() {
    // Answers after the manager is gone have nobody to tell.
    if (checkUpdateRequest_ != 0) engine().http.cancel(checkUpdateRequest_);
    if (activityKeyRequest_ != 0) engine().http.cancel(activityKeyRequest_);
    checkUpdateRequest_ = activityKeyRequest_ = 0;
}

EGameType HYKBManager::Title() {
    if (gameType != EGameType::None) return gameType;
    return Main::Instance(world())->gameType;
}

void HYKBManager::Init() {
    if (isInit) return;
    StopMovie();
    if (!engine().platform.networkReachable()) {
        HideUIRoot();
        engine().log.info("当前设备无网络，直接进游戏");
        return;
    }
    if (editorMode) CheckUpdate();
    isInit = true;
}

void HYKBManager::HideUIRoot() {
    HideHYKBUIRoot();
    EventManager::Instance(world())->PushEvent(UConst::Event_HYKBLogicFinish);
}

void HYKBManager::HideHYKBUIRoot() {
    if (eng::GameObject* root = uiRoot.get()) root->SetActive(false);
}


std::string HYKBManager::GetTimeSpan() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double unix = duration_cast<milliseconds>(now.time_since_epoch()).count() / 1000.0;
    const long long seconds = std::llround(unix + double(local.tm_gmtoff) - 8 * 3600.0);
    return std::to_string(seconds + clockOffsetSeconds);
}

std::optional<int> HYKBManager::LastVersionPart(const std::string& version) {
    if (version.empty()) return std::nullopt;
    const std::string last = version.substr(version.rfind('.') == std::string::npos ? 0 : version.rfind('.') + 1);
    if (last.empty() || last.size() > 9 || !std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    return std::stoi(last);
}

void HYKBManager::CheckUpdate() {
    const std::string gameid = GetHYKBGameId(engine(), Title());
    const std::string ts = GetTimeSpan();
    const ServiceConfig& config = ServiceConfig::Get(engine());
    const std::string token = MD5Str("#" + gameid + "&" + config.hykbVersionSecret + "*" + ts + "|");
    const std::string url = checkUpdateUrl.empty() ? config.hykbCheckUpdateUrl : checkUpdateUrl;
    if (checkUpdateRequest_ != 0) engine().http.cancel(checkUpdateRequest_);
    eng::Handle<HYKBManager> self(this);
    checkUpdateRequest_ = engine().http.postForm(
        url, {{"gameid", gameid}, {"ac", "readgameversion"}, {"ts", ts}, {"token", token}},
        [self](const eng::HttpResponse& response) {
            if (HYKBManager* m = self.get()) m->OnCheckUpdateAnswer(response);
        },
        config.HttpOptions());
}

void HYKBManager::OnCheckUpdateAnswer(const eng::HttpResponse& response) {
    checkUpdateRequest_ = 0;
    updateAvailable = false;
    logAnswer(engine().log, response);
    if (!response.error.empty()) engine().log.error("HYKBManager: no answer from the version service (" + response.error + ")");
    const std::optional<CheckUpdateData> data = response.error.empty() ? CheckUpdateData::Decode(response.body) : std::nullopt;
    if (!data) {
        engine().log.info("解析失败");
        HideUIRoot();
        return;
    }
    engine().log.info("解析成功 : " + data->code);
    if (!data->result) {
        engine().log.info("result 解析失败");
        HideUIRoot();
        return;
    }
    const std::optional<int> last = LastVersionPart(data->result->last_client_version);
    if (data->code == "100" && data->result->force_update != "-1" && last) {
        if (*last > Main::Instance(world())->curVersion) {
            engine().log.info("版本比较低，需要弹窗");
            updateAvailable = true;
            return;
        }
        engine().log.info("当前版本比较高,不需要弹窗");
    }
    HideUIRoot();
}

void HYKBManager::UseActivityKey(const std::string& activityKey, bool havePermission, std::function<void()> successCallBack) {
    useActivityKeySuccessCallBack = std::move(successCallBack);
    UseActivityKeyFinal(activityKey, havePermission);
}

void HYKBManager::UseActivityKeyFinal(const std::string& activityKey, bool havePermission) {
    SetFilePaths();
    const std::string key = trimmed(activityKey);
    const std::string ts = GetTimeSpan();
    const EGameType title = Title();
    const std::string gid = GetHYKBGameId(engine(), title);
    const std::string secure = GetHYKBGameSecure(engine(), title);
    const std::string device = editorMode ? kEditorDeviceId : GetDeveiceId(havePermission);
    const std::string token = MD5Str("#kb2" + ts + "|" + key + "$");
    const ServiceConfig& config = ServiceConfig::Get(engine());
    const std::string url = activityKeyUrl.empty() ? config.hykbActivityKeyUrl : activityKeyUrl;
    // A key still out is replaced: only the latest redemption's answer counts.
    if (activityKeyRequest_ != 0) engine().http.cancel(activityKeyRequest_);
    lastKeyCode.clear();
    eng::Handle<HYKBManager> self(this);
    activityKeyRequest_ = engine().http.postForm(
        url,
        {{"ac", "checkkey"}, {"ts", ts}, {"key", key}, {"gid", gid}, {"secure", secure}, {"device", device}, {"token", token}},
        [self](const eng::HttpResponse& response) {
            if (HYKBManager* m = self.get()) m->OnActivityKeyAnswer(response);
        },
        config.HttpOptions());
}

void HYKBManager::OnActivityKeyAnswer(const eng::HttpResponse& response) {
    activityKeyRequest_ = 0;
    lastKeyCode.clear();
    logAnswer(engine().log, response);
    if (!response.error.empty()) {
        engine().log.error("HYKBManager: no answer from the key service (" + response.error + ")");
        return;
    }
    const std::optional<ActivityKeyData> data = ActivityKeyData::Decode(response.body);
    if (!data) {
        engine().log.error("HYKBManager: the key service's answer cannot be read (status " + std::to_string(response.status) + ")");
        return;
    }
    lastKeyCode = data->code;
    if (data->code == "100" && useActivityKeySuccessCallBack) {
        const std::function<void()> callBack = useActivityKeySuccessCallBack;
        callBack();
    }
}

std::string HYKBManager::GetHYKBGameId(eng::EngineContext& ctx, EGameType gameType) {
    return hykbTable(ctx.resources, "gameIds", gameType);
}
std::string HYKBManager::GetHYKBGameSecure(eng::EngineContext& ctx, EGameType gameType) {
    return hykbTable(ctx.resources, "secure", gameType);
}
std::string HYKBManager::GetHYKBGameUrl(eng::EngineContext& ctx, EGameType gameType) {
    return hykbTable(ctx.resources, "gamePages", gameType);
}
std::string HYKBManager::GetHYKBForumUrl(eng::EngineContext& ctx, EGameType gameType) {
    return hykbTable(ctx.resources, "forumPages", gameType);
}

void HYKBManager::OpenOnHYKBApp(eng::EngineContext& engine, const std::string& gameId) {
    const bool digits = !gameId.empty() && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) {
        return std::isdigit(c);
    });
    if (!digits) {
        engine.log.error("OpenOnHYKBApp: no HYKB game id (\"" + gameId + "\")");
        return;
    }
    engine.platform.openUrl(UConst::Url(engine, "HYKBGamePage", "https://www.3839.com/a/") + gameId + ".htm");
}

std::string HYKBManager::GetKeyCodeTip(eng::Log& log, const std::string& code) {
    static const std::pair<const char*, const char*> kTips[] = {
        {"100", "兑换成功"},           {"101", "请求过期，请尝试校准你的手机时间。"},
        {"102", "token错误，请重试！"}, {"103", "礼包码格式错误"},
        {"104", "礼包码不存在或类型错误"}, {"105", "礼包码维护中"},
        {"106", "礼包码尚未开启"},     {"107", "礼包码已过期"},
        {"108", "礼包码已被使用"},     {"109", "服务器开小差了，请重试！"},
        {"110", "请求非法"},           {"111", "礼包编号不能为空"},
        {"112", "112"},                {"114", "礼包验证中，请稍后"},
        {"115", "礼包码不存在"},       {"116", "设备号为空或格式错误"},
    };
    std::string message;
    for (auto& [c, m] : kTips)
        if (code == c) message = m;
    log.info("------code:" + code + " message" + message);
    return message;
}

std::string HYKBManager::MD5Str(const std::string& input) { return eng::md5Hex(input); }

void HYKBManager::SetFilePaths() {
    const std::filesystem::path dir = engine().platform.externalStorageDirectory() / "nubogame";
    fileDir = dir.string();
    txtDir = (dir / "nubo.txt").string();
    engine().log.info("---------------------------" + fileDir);
    engine().log.info("---------------------------" + txtDir);
}

std::string HYKBManager::GetDeveiceId(bool havePermission) {
    if (fileDir.empty()) SetFilePaths();
    auto now = [this] {
        uniqueId = std::to_string(Main::LocalMilliseconds());
        engine().log.info("当前毫秒时间戳：" + uniqueId);
    };
    if (!havePermission) {
        now();
    } else {
        std::error_code ec;
        if (!std::filesystem::exists(fileDir, ec)) {
            std::filesystem::create_directories(fileDir, ec);
            engine().log.info("------ 创建filedir " + fileDir);
        }
        if (std::filesystem::exists(txtDir, ec)) {
            engine().log.info("读取关卡数据");
            std::ifstream in(txtDir, std::ios::binary);
            if (!in || !std::filesystem::is_regular_file(txtDir, ec)) {
                in.close();
                engine().log.error("HYKBManager: the device-id file cannot be read: " + txtDir);
            }
            std::string line, found;
            int i = 0;
            for (; std::getline(in, line); ++i) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                engine().log.info("读取的第" + std::to_string(i) + "条数据为：" + line);
                if (line.rfind("utid:", 0) == 0) found = line.substr(5);
            }
            if (i == 0) engine().log.info("读取失败");
            uniqueId = found;
        } else {
            now();
            const std::string written = "utid:" + uniqueId;
            engine().log.info("开始写入时间戳utid：" + written);
            std::ofstream out(txtDir, std::ios::binary | std::ios::trunc);
            out << written;
            if (!out) engine().log.error("HYKBManager: the device-id file cannot be written: " + txtDir);
            else engine().log.info("完成写入时间戳utid：" + written);
        }
    }
    engine().log.info("android_id : " + uniqueId);
    return uniqueId;
}

TRICKDOOR_REFLECT(HYKBManager) {
    t.field("isDebug", &HYKBManager::isDebug);
    t.field("uiRoot", &HYKBManager::uiRoot);
    t.field("gameType", &HYKBManager::gameType);
    t.field("activityKeyUrl", &HYKBManager::activityKeyUrl);
    t.field("checkUpdateUrl", &HYKBManager::checkUpdateUrl);
    t.field("editorMode", &HYKBManager::editorMode);
    t.field("clockOffsetSeconds", &HYKBManager::clockOffsetSeconds);
    t.operation("Init", &HYKBManager::Init);
    t.operation("CheckUpdate", &HYKBManager::CheckUpdate);
    t.operation("HideUIRoot", &HYKBManager::HideUIRoot);
    t.operation("HideHYKBUIRoot", &HYKBManager::HideHYKBUIRoot);
    t.operation("CallFcm", &HYKBManager::CallFcm);
    HYKBManager::describeLauncher(t);
}

}  // namespace game

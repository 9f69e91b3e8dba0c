/*
 * Looks up HYKB game ids, opens game pages, turns answer codes into messages and provides a device
 * id. The id lookup, page opening and message table are static and keep no state. GetDeveiceId is
 * the stateful part: it has SetFilePaths fill the two paths on first use, then reads the id from
 * the file, or makes one from the clock, and leaves it in uniqueId.
 */
#include "game/platform/hykb/HYKBManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/host/EngineContext.h"
#include "engine/io/Digest.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/UConst.h"

namespace game {

void HYKBManager::Awake() { claimInstance(); }

// Loads the configuration anew on each call. A missing file, a missing gameIds object, an unlisted
// title and a value that is not a string all end in an empty result, which OpenOnHYKBApp refuses.
std::string HYKBManager::GetHYKBGameId(EGameType gameType) {
    std::string error;
    std::optional<nlohmann::json> j = eng::loadJsonResource("Config/HYKB", &error);
    if (!j) {
        eng::log::error("Config/HYKB: " + error);
        return {};
    }
    auto ids = j->find("gameIds");
    if (ids == j->end() || !ids->is_object()) return {};
    auto it = ids->find(ToString(gameType));
    if (gameType == EGameType::None || it == ids->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void HYKBManager::OpenOnHYKBApp(eng::EngineContext& engine, const std::string& gameId) {
    // The empty check is needed because all_of is true for an empty range; "123" passes, "12a" and
    // "" do not.
    const bool digits = !gameId.empty() && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) {
        return std::isdigit(c);
    });
    if (!digits) {
        eng::log::error("OpenOnHYKBApp: no HYKB game id (\"" + gameId + "\")");
        return;
    }
    engine.platform.openUrl(UConst::Url("HYKBGamePage", "https://www.3839.com/a/") + gameId + ".htm");
}

std::string HYKBManager::GetKeyCodeTip(const std::string& code) {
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
    // Codes are compared as text, so " 100" or "0100" finds nothing. 113 is absent from the table
    // and gives an empty message.
    for (auto& [c, m] : kTips)
        if (code == c) message = m;
    eng::log::info("------code:" + code + " message" + message);
    return message;
}

std::string HYKBManager::MD5Str(const std::string& input) { return eng::md5Hex(input); }

void HYKBManager::SetFilePaths() {
    const std::filesystem::path dir = engine().platform.externalStorageDirectory() / "nubogame";
    fileDir = dir.string();
    txtDir = (dir / "nubo.txt").string();
    eng::log::info("---------------------------" + fileDir);
    eng::log::info("---------------------------" + txtDir);
}

// Without permission each call takes a new clock value, so two calls can return different ids;
// with permission the value written once is read back later.
std::string HYKBManager::GetDeveiceId(bool havePermission) {
    if (fileDir.empty()) SetFilePaths();
    auto now = [this] {
        uniqueId = std::to_string(Main::LocalMilliseconds());
        eng::log::info("当前毫秒时间戳：" + uniqueId);
    };
    if (!havePermission) {
        now();
    } else {
        // Passing an error code makes these filesystem calls report failure through it instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::exists(fileDir, ec)) {
            std::filesystem::create_directories(fileDir, ec);
            eng::log::info("------ 创建filedir " + fileDir);
        }
        if (std::filesystem::exists(txtDir, ec)) {
            eng::log::info("读取关卡数据");
            std::ifstream in(txtDir, std::ios::binary);
            // Closing the stream makes the first getline below fail, so an unreadable path gives
            // an empty id and is not overwritten.
            if (!in || !std::filesystem::is_regular_file(txtDir, ec)) {
                in.close();
                eng::log::error("HYKBManager: the device-id file cannot be read: " + txtDir);
            }
            std::string line, found;
            int i = 0;
            for (; std::getline(in, line); ++i) {
                // The file is opened in binary mode, so a line ending in CR LF still carries its
                // CR here.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                eng::log::info("读取的第" + std::to_string(i) + "条数据为：" + line);
                // The prefix is five characters long: "utid:1700" gives "1700". A later match
                // replaces an earlier one.
                if (line.rfind("utid:", 0) == 0) found = line.substr(5);
            }
            if (i == 0) eng::log::info("读取失败");
            uniqueId = found;
        } else {
            now();
            const std::string written = "utid:" + uniqueId;
            eng::log::info("开始写入时间戳utid：" + written);
            std::ofstream out(txtDir, std::ios::binary | std::ios::trunc);
            out << written;
            if (!out) eng::log::error("HYKBManager: the device-id file cannot be written: " + txtDir);
            else eng::log::info("完成写入时间戳utid：" + written);
        }
    }
    eng::log::info("android_id : " + uniqueId);
    return uniqueId;
}

TRICKDOOR_REFLECT(HYKBManager) {}

}  // namespace game

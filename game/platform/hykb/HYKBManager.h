#pragma once
// The game's services on the HYKB platform: the version check and the gift-pack key redemption
// against the HYKB web services (resources/Config/Services.json gives their addresses; the local
// build/bin/trickdoor-services answers them), the per-device id file those requests carry, which
// HYKB game id and key-service secret each catalogue title has (resources/Config/HYKB.json), and
// opening a game's page in the HYKB app (on the desktop, its page on the HYKB website).
//
// The same component runs the launcher scene (the start-up video while the main scene loads);
// that part lives in HYKBLauncher.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/EGameType.h"
#include "game/core/Singleton.h"

namespace eng {
class EngineContext;
class Log;
struct HttpResponse;
struct SceneLoadOperation;
class UIImage;
class VideoPlayer;
template <class C> class TypeBuilder;
}  // namespace eng

namespace game {

// The version service's answer.
struct CheckUpdateResultData {
    std::string msg;
    std::string download_url;
    std::string force_update;  // "-1": no update
    std::string tiptxt;
    std::string last_client_version;  // dot-separated, e.g. 1.0.12
};
struct CheckUpdateData {
    std::string code;  // "100": success
    std::optional<CheckUpdateResultData> result;
    // None when the text is not a JSON object with a text "code"; a "result" that is not an
    // object of texts reads as absent.
    static std::optional<CheckUpdateData> Decode(const std::string& body);
};

// The key service's answer.
struct ActivityKeyData {
    std::string code;  // "100": success
    std::string msg;
    static std::optional<ActivityKeyData> Decode(const std::string& body);
};

class HYKBManager : public Singleton<HYKBManager> {
public:
    bool isDebug = false;  // the engine's log output on
    eng::Handle<eng::GameObject> uiRoot;  // the launcher's own interface
    EGameType gameType = EGameType::None;  // which catalogue title this build is (None: Main's)
    std::string activityKeyUrl;  // empty: Config/Services.json's hykbActivityKeyUrl
    std::string checkUpdateUrl;  // empty: Config/Services.json's hykbCheckUpdateUrl
    std::function<void()> useActivityKeySuccessCallBack;
    std::string fileDir;
    std::string txtDir;
    std::string uniqueId;
    bool isInit = false;
    // The desktop stands in for the authoring editor when this is on: Init runs the version check
    // and a key redemption sends kEditorDeviceId instead of the device-id file's id.
    bool editorMode = false;
    // How far this device's clock is off, in seconds (a tester's switch: the services refuse a
    // request whose time is more than a few minutes off with code 101).
    int clockOffsetSeconds = 0;

    static inline const std::string kEditorDeviceId = "1700000000000";

    // What the latest requests ended in (read by tests and by callers that want the message):
    // the key service's code ("" while out, after a transport failure or an unreadable answer),
    // and whether the version check found a newer version on the service.
    std::string lastKeyCode;
    bool updateAvailable = false;

    void Awake() override;
    void OnDestroy() override;

    // Once: without a network, hides the launcher interface (the game goes on); with one, in
    // editor mode, starts the version check.
    void Init();
    // Asks the version service; an older build than the service's keeps the launcher interface
    // up, anything else (newer or equal, no update, no answer, an unreadable answer) hides it.
    void CheckUpdate();
    // Redeems a gift-pack key; successCallBack runs when the service answers "100".
    void UseActivityKey(const std::string& activityKey, bool havePermission, std::function<void()> successCallBack);
    void UseActivityKeyFinal(const std::string& activityKey, bool havePermission);

    // From resources/Config/HYKB.json ("gameIds" and "secure": title name -> text); empty for
    // other titles. The secure values are credentials: never logged.
    static std::string GetHYKBGameId(eng::EngineContext& ctx, EGameType gameType);
    static std::string GetHYKBGameSecure(eng::EngineContext& ctx, EGameType gameType);
    // The HYKB game and forum pages ("gamePages", "forumPages" in Config/HYKB.json).
    static std::string GetHYKBGameUrl(eng::EngineContext& ctx, EGameType gameType);
    static std::string GetHYKBForumUrl(eng::EngineContext& ctx, EGameType gameType);
    // No app bridge on the desktop: opens the game's web page ("HYKBGamePage" in Config/Urls
    // followed by the id and ".htm"). An id that is not all digits opens nothing (error line).
    static void OpenOnHYKBApp(eng::EngineContext& engine, const std::string& gameId);

    // The message of a key-service answer code; empty for codes outside the table.
    static std::string GetKeyCodeTip(eng::Log& log, const std::string& code);
    // 32 lowercase hexadecimal digits.
    static std::string MD5Str(const std::string& input);
    // Seconds from 1970-01-01 08:00:00 to the local time now (Unix time on a UTC+8 device), plus
    // clockOffsetSeconds, as decimal text.
    std::string GetTimeSpan() const;
    // The HYKB version of an answer's last_client_version: its last dot-separated part as an
    // integer (0 when it is not one); none when the text has no part at all.
    static std::optional<int> LastVersionPart(const std::string& version);

    // The device id kept in "nubo.txt" in the folder "nubogame" of the per-user data folder's
    // "external" folder (it stands for the device's shared storage). With permission the file is
    // read (the last "utid:" line wins; none: empty) or made with the local millisecond clock;
    // without permission the clock's value is used and nothing is written.
    void SetFilePaths();
    std::string GetDeveiceId(bool havePermission);

    // Hides the launcher interface and pushes "HYKB_LogicFinish" on the event bus.
    void HideUIRoot();
    // Hides the launcher interface only.
    void HideHYKBUIRoot();
    void CallFcm() {}

    // launcher (video helper): HYKBLauncher.cpp
    // At start the main scene is asked for and held back while `videoUrl` plays on `videoPlayer`
    // (full screen, white around it); at the movie's end `bgImage` turns white and LoadMainScene
    // lets the main scene in. A movie that cannot be played lets it in at once (one error line).
    std::string videoUrl = "Video/Startup";
    std::string mainScene = "Main";
    eng::Handle<eng::UIImage> bgImage;
    eng::Handle<eng::VideoPlayer> videoPlayer;
    std::shared_ptr<eng::SceneLoadOperation> gameScene;
    void Start() override;
    void LoadMainScene();
    // Plays `videoUrl` again, logging its start and its end.
    void PlayMovie();
    // Switches the video player off; a launcher still waiting for the movie lets the main scene in.
    void StopMovie();
    static void describeLauncher(eng::TypeBuilder<HYKBManager>& t);

    // The requests still out, 0 when none (tests).
    uint64_t pendingCheckUpdate() const { return checkUpdateRequest_; }
    uint64_t pendingActivityKey() const { return activityKeyRequest_; }

    // What an answer of each service does (the requests' callbacks; tests hand answers in).
    void OnCheckUpdateAnswer(const eng::HttpResponse& response);
    void OnActivityKeyAnswer(const eng::HttpResponse& response);

private:
    EGameType Title();

    uint64_t checkUpdateRequest_ = 0;
    uint64_t activityKeyRequest_ = 0;
};

}  // namespace game

#include "engine/host/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/io/Log.h"

namespace eng {

namespace {

constexpr int kMaxJobs = 256;  // more threads than that is surely a typo

std::optional<int> toInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text: "12" gives 12, while "12a", an empty string and a
    // number too big for int give nothing. Negative numbers pass, so callers check the range.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<glm::ivec2> toSize(const std::string& s) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    // "1280x720" splits at index 4 into 1280 and 720. Only the first x splits, so "1280x720x2"
    // fails in toInt on "720x2".
    auto w = toInt(s.substr(0, x)), h = toInt(s.substr(x + 1));
    // Bigger than any screen is surely a typo.
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return std::nullopt;
    return glm::ivec2(*w, *h);
}

}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to pass over the program name. A null entry becomes an empty string, which parse
    // then reports as an unknown option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto problem = [&](std::string text) {
        // Said before any context exists, and even in a release build: the player typed it.
        logToStderr(LogLevel::Error, "command line: " + text);
        cl.errors.push_back(std::move(text));
    };
    static const char* const kWithValue[] = {"--replay", "--level", "--frames", "--channel", "--language",
                                             "--screenshot", "--size", "--fps", "--renderer", "--fcm-answer",
                                             "--ads", "--launcher", "--jobs"};
    bool jobsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            if (auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        bool needsValue = false;
        for (const char* o : kWithValue) needsValue |= name == o;

        if (!needsValue) {
            if (value) { problem(name + " takes no value"); continue; }
            if (name == "--headless") cl.headless = true;
            else if (name == "--offline") cl.network = NetworkOverride::Offline;
            else if (name == "--online") cl.network = NetworkOverride::Online;
            else if (name == "--exit-after-first-frame") cl.exitAfterFirstFrame = true;
            else if (name == "--help" || name == "-h") cl.help = true;
            else if (name == "--whole-game") cl.wholeGame = true;
            else if (name == "--log") cl.log = true;
            else problem("unknown option \"" + name + "\"");
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) { problem(name + " needs a value"); continue; }
            value = args[++i];
        }
        const std::string& v = *value;
        if (name == "--replay") cl.replays.push_back(v);
        else if (name == "--level") cl.level = v;
        else if (name == "--channel") cl.channel = v;
        else if (name == "--language") cl.language = v;
        else if (name == "--fcm-answer") cl.fcmAnswer = v;
        else if (name == "--ads") cl.ads = v;
        else if (name == "--launcher") {
            if (v == "logo" || v == "video" || v == "hykb") cl.launcher = v;
            else problem("--launcher wants logo, video or hykb, not \"" + v + "\"");
        }
        else if (name == "--screenshot") cl.screenshot = v;
        else if (name == "--frames") {
            auto n = toInt(v);
            if (n && *n >= 0) cl.frames = *n;
            else problem("--frames wants a whole number of frames, not \"" + v + "\"");
        } else if (name == "--fps") {
            auto n = toInt(v);
            if (n && *n > 0 && *n <= 1000) cl.fps = *n;
            else problem("--fps wants frames per second from 1 to 1000, not \"" + v + "\"");
        } else if (name == "--renderer") {
            if (v == "auto") cl.renderer = RendererChoice::Auto;
            else if (v == "hardware") cl.renderer = RendererChoice::Hardware;
            else if (v == "software") cl.renderer = RendererChoice::Software;
            else problem("--renderer wants auto, hardware or software, not \"" + v + "\"");
        } else if (name == "--jobs") {
            auto n = toInt(v);
            if (n && *n >= 1 && *n <= kMaxJobs) {
                cl.jobs = *n;
                jobsGiven = true;
            } else problem("--jobs wants a number of threads from 1 to " + std::to_string(kMaxJobs) + ", not \"" + v + "\"");
        } else if (name == "--size") {
            if (auto s = toSize(v)) cl.size = *s;
            else problem("--size wants WIDTHxHEIGHT such as 1280x720, not \"" + v + "\"");
        }
    }
    // Threads play replays, each in a context of its own; the window and --whole-game are one session.
    if (jobsGiven) {
        const char* why = !cl.headless         ? "--jobs plays replays headless only (add --headless)"
                          : cl.wholeGame       ? "--jobs plays --replay files, not --whole-game"
                          : cl.replays.empty() ? "--jobs needs replays to play (--replay FILE)"
                                               : nullptr;
        if (why) {
            problem(why);
            cl.jobs = 1;
        }
    }
    return cl;
}

const char* CommandLine::usage() {
    return "usage: trickdoor [options]\n"
           "  --headless           no window, no sound, fixed frame time\n"
           "  --replay FILE        play an input script and report its result (again for more)\n"
           "  --jobs N             with --headless and several --replay files: play them on N threads,\n"
           "                       each in an engine of its own; results in the order given\n"
           "  --whole-game         from the start panel, win every level in order by its win replay\n"
           "  --level NAME         start in this level\n"
           "  --frames N           stop after N frames\n"
           "  --fps N              frame rate (headless: frame time 1/N)\n"
           "  --size WxH           window or screen size, 1280x720 by default\n"
           "  --screenshot FILE    write a PNG after the frames, then quit\n"
           "  --renderer KIND      auto (GPU when there is one), hardware or software\n"
           "  --launcher KIND      first scene: logo (the studio logo, the default), video (the start-up\n"
           "                       movie) or hykb (the HYKB launcher: the movie while the main scene loads)\n"
           "  --channel NAME       distribution channel\n"
           "  --language NAME      system language, e.g. English, ChineseTraditional\n"
           "  --offline, --online  force the network state\n"
           "  --fcm-answer A       simulated anti-addiction answer: ask (the real-name screen), success or a code\n"
           "  --ads NET            the build's ad network: topon (simulated), topon-fail (its loads fail),\n"
           "                       admob or tapadn (not connected: no ad, no reward), none\n"
           "  --exit-after-first-frame  start-up timing: print \"first frame presented\" and quit\n"
           "  --log                the log on stderr (a release build is silent without it; also TRICKDOOR_LOG=on)\n";
}

}  // namespace eng

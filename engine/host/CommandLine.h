#pragma once
// The game's command line. Unknown options and bad values give an error line each and are
// otherwise ignored, so a typo never stops the game.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkOverride { None, Offline, Online };

// How a window draws: Auto picks the GPU when the machine has one, SDL's software renderer otherwise.
enum class RendererChoice { Auto, Hardware, Software };

struct CommandLine {
    bool headless = false;
    std::vector<std::string> replays;   // --replay FILE, one or more: played one after another
    int jobs = 1;                       // --jobs N: headless replays on N threads, each in a context of its own
    std::string level;                  // --level NAME
    std::optional<int> frames;          // --frames N (N >= 0)
    std::string channel;                // --channel NAME
    std::string language;               // --language NAME ("French")
    std::string launcher;               // --launcher logo|video|hykb: which first scene (empty: the build's own)
    std::string fcmAnswer;              // --fcm-answer ask|success|CODE: the simulated identity services' answer
    std::string ads;                    // --ads topon|topon-fail|admob|tapadn|none: the build's ad network
    NetworkOverride network = NetworkOverride::None;  // --offline / --online (the last one wins)
    std::string screenshot;             // --screenshot FILE: a PNG after the frames, then quit
    std::optional<glm::ivec2> size;     // --size WxH
    std::optional<int> fps;             // --fps N (N > 0)
    RendererChoice renderer = RendererChoice::Auto;  // --renderer auto|hardware|software
    bool exitAfterFirstFrame = false;   // --exit-after-first-frame: straight to the start panel, one frame, quit
    bool help = false;                  // --help
    bool log = false;                   // --log: the log on in a release build too (as TRICKDOOR_LOG=on)
    bool wholeGame = false;             // --whole-game: every level from the start panel, by its win replay
    std::vector<std::string> errors;    // one line per problem found

    // Options may be written "--frames 10" or "--frames=10".
    static CommandLine parse(int argc, const char* const* argv);
    static CommandLine parse(const std::vector<std::string>& args);  // without the program name
    static const char* usage();

    // The frame time of a headless run: 1 / fps, 1/60 s by default.
    float headlessFrameTime() const { return fps ? 1.0f / float(*fps) : 1.0f / 60.0f; }
};

}  // namespace eng

// mergegame: the player. Starts the game on the player's save and runs it until they quit.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <optional>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/sdk/EventLog.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberParse.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/window/Window.h"
#include "engine/window/WindowPlayer.h"
#include "game/core/InitData.h"
#include "game/core/TestLoadJS.h"
#include "game/scenes/GameScenes.h"

namespace {

std::atomic<bool> g_interrupted{false};
// The handler only sets a flag, since little else is allowed inside a signal handler. The loops in
// main look at it between frames and then go on to the ordinary shutdown.
void onSignal(int) { g_interrupted = true; }

// C linkage makes this the process's own environment table even inside the unnamed namespace, so
// the spawned program gets the game's environment.
extern "C" char** environ;

// xdg-open with the address as its one argument (no shell between), reaped once it has handed the page on.
void openWithDesktop(const std::string& url) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test, and an address with a leading space fails it. It also means the argument cannot begin
    // with a dash and be read as an option.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0) {
        engine::Log::Warning("not a web address, not opened: " + url);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number instead of setting errno. Nonzero
    // means no child was started, so there is nothing to wait for.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("xdg-open is not there; the page is not opened");
        return;
    }
    // A finished child stays a zombie until someone waits for it, and waiting here would hold up
    // the frame, so a detached thread does it. It copies pid because the local is gone by then.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

struct Args {
    std::string savePath;
    std::string contentDir = MERGE_CONTENT_DIR;
    bool headless = false;
    // -1 means no count was given. parse refuses negative numbers, so the two cannot be confused,
    // while 0 is a real count.
    long frames = -1;
    std::string screenshot;  // window: draw frame N into this PNG
    std::string script;      // window: timed taps, drags and keys
    std::optional<std::uint32_t> seed;       // the random source's seed
    std::optional<engine::DateTime> start;   // where the clocks start (local time)
};

// A variable that is set but empty counts as unset. With only HOME=/home/player the result is
// /home/player/.local/share/mergegame/save.db; with neither variable the save lands in the temp
// folder.
std::string defaultSavePath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return (base / "mergegame" / "save.db").string();
}

void usage() {
    std::puts(
        "usage: mergegame [--save PATH] [--content DIR] [--headless] [--frames N] [--screenshot FILE]\n"
        "                 [--script FILE] [--seed N] [--start \"yyyy-MM-dd HH:mm:ss\"]\n"
        "  --save PATH        the save file (default: ~/.local/share/mergegame/save.db)\n"
        "  --headless         no window; with --frames N, run N frames of virtual time and exit\n"
        "  --screenshot FILE  with --frames N: draw frame N into a PNG (no display needed) and exit\n"
        "  --script FILE      play timed taps, drags and keys on virtual time (see the README)\n"
        "  --seed N           the random source's seed (virtual-time runs default to a fixed one)\n"
        "  --start TIME       the clocks start at this local time, \"yyyy-MM-dd HH:mm:ss\" (virtual-time\n"
        "                     runs default to 2026-01-05 09:00:00)\n"
        "  The window opens when a display is there: the mouse is the finger, Escape is the back key,\n"
        "  closing the window saves and quits.\n"
        "  In the terminal: q then Enter quits, Escape is the back key, Ctrl-C also quits and saves.");
}

// Options are read left to right, and a repeated one replaces the earlier value. False means a
// usage error, which main answers with the usage text and exit code 2.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. When nothing follows, it returns false and leaves `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (s == "--save") {
            if (!value(a.savePath)) return false;
        } else if (s == "--content") {
            if (!value(a.contentDir)) return false;
        } else if (s == "--screenshot") {
            if (!value(a.screenshot)) return false;
        } else if (s == "--script") {
            if (!value(a.script)) return false;
        } else if (s == "--seed") {
            std::string n;
            std::int64_t seed = 0;
            // The number is parsed as 64 bits so that its range can be checked before narrowing:
            // 4294967296 is refused here, while the cast alone would turn it into 0.
            if (!value(n) || !engine::TryParse(n, seed) || seed < 0 || seed > 0xFFFFFFFFLL) {
                std::fprintf(stderr, "--seed takes a whole number from 0 to 4294967295\n");
                return false;
            }
            a.seed = static_cast<std::uint32_t>(seed);
        } else if (s == "--start") {
            std::string t;
            engine::DateTime at;
            if (!value(t) || !engine::DateTime::TryParseExact(t, "yyyy-MM-dd HH:mm:ss", at)) {
                std::fprintf(stderr, "--start takes a local time as \"yyyy-MM-dd HH:mm:ss\"\n");
                return false;
            }
            a.start = at;
        } else if (s == "--headless") {
            a.headless = true;
        } else if (s == "--frames") {
            std::string n;
            if (!value(n)) return false;
            // std::stol throws both for text with no number and for a number too large for a long;
            // either becomes a usage error.
            try {
                a.frames = std::stol(n);
            } catch (...) {
                return false;
            }
            if (a.frames < 0) return false;
        } else if (s == "--help" || s == "-h") {
            usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option: %s\n", s.c_str());
            return false;
        }
    }
    return true;
}

// The terminal as the device's keys: q quits, Escape is the back key.
class Terminal {
public:
    Terminal() {
        // When input comes from a pipe or a file there are no terminal settings to change: raw_
        // stays false, and poll() still reads the bytes.
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios raw = saved_;
            // Without ICANON a key arrives as it is typed, not a line at a time, and without ECHO
            // it is not printed. ISIG stays as it was, so Ctrl-C can still raise SIGINT.
            raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            raw.c_cc[VMIN] = 0;
            raw.c_cc[VTIME] = 0;
            raw_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
        }
    }
    ~Terminal() {
        // These settings belong to the terminal and outlast the process, so without this the shell
        // would be left without echo.
        if (raw_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    // Feeds what was typed; true when the player asked to quit.
    bool poll() {
        if (eof_) return false;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        // The zero timeout keeps the frame from waiting for a key. The loop takes everything
        // queued, stopping early at a q. The leading :: picks the system call over this method.
        while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            char c;
            if (read(STDIN_FILENO, &c, 1) != 1) {
                // Input at its end keeps reporting that it is readable, so the end is remembered
                // and later calls return at once. It is not a request to quit: the game plays on
                // without a keyboard.
                eof_ = true;
                return false;
            }
            if (c == 'q' || c == 'Q') return true;
            if (c == 27) engine::Input::TapKey(engine::KeyCode::Escape);
        }
        return false;
    }

private:
    termios saved_{};
    bool raw_ = false;
    bool eof_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        usage();
        return 2;
    }
    if (args.savePath.empty()) args.savePath = defaultSavePath();

    // The window front end (engine/window): the default when a display is there; screenshots and
    // scripts draw offscreen without one.
    if (!args.screenshot.empty() && args.frames < 0) {
        std::fprintf(stderr, "--screenshot needs --frames N\n");
        return 2;
    }
    // A screenshot is drawn offscreen even on a desktop. With --headless and --script, display is
    // false but windowed is true, so the script still plays through WindowPlayer.
    bool display = !args.headless && args.screenshot.empty() && engine::Window::DisplayAvailable();
    bool windowed = display || !args.screenshot.empty() || !args.script.empty();
    engine::WindowPlayer::Options windowOptions;
    windowOptions.offscreen = !display;
    windowOptions.frames = args.frames;
    windowOptions.screenshot = args.screenshot;
    windowOptions.script = args.script;
    int windowResult = 0;

    // --headless on its own is not virtual time: it falls through to the terminal loop below and
    // runs in real time.
    bool virtualTime = (args.headless && args.frames >= 0) ||
                       (windowed && engine::WindowPlayer::VirtualTime(windowOptions));

    // Line buffering sends out each line as it ends, even into a pipe. It has to be set before
    // anything is written to stdout.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    engine::AppOptions options;
    options.savePath = args.savePath;
    options.contentDir = args.contentDir;
    options.realTime = !virtualTime;
    // Virtual-time runs (scripts, screenshots, counted frames) come out the same on every run: the
    // App's fixed seed and clock start, unless the options name others.
    if (args.seed)
        options.seed = *args.seed;
    else if (!virtualTime)
        options.seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::App app(options);
    if (args.start)  // the local time asked for, as the device's clocks have their zone
        engine::Clocks::SetUtcNow(engine::DateTime(
            (*args.start - engine::TimeSpan::FromSeconds(engine::Clocks::zoneOffsetSeconds())).Ticks(),
            engine::DateTimeKind::Utc));
    if (app.saveOpened().recovered) std::printf("%s\n", app.saveOpened().message.c_str());
    engine::Log::Info("save: " + args.savePath);

    // The stand-in SDK plays as the shipped script says, then as the tester's sdk.json beside the save.
    auto& sdk = engine::PublisherSdkStandIn::current();
    sdk.loadFile(args.contentDir + "/sdk/sdk.json");
    // For a bare file name such as "save.db" the parent path is empty, so this is sdk.json in the
    // current folder.
    const std::string sdkScript = (std::filesystem::path(args.savePath).parent_path() / "sdk.json").string();
    if (sdk.loadFile(sdkScript)) engine::Log::Info("SDK script: " + sdkScript);
    sdk.onShow = [](const std::string& what) { engine::Log::Info("SDK shows " + what); };
    sdk.onExitDialog = [&app] { app.quit(); };
    engine::EventLog eventLog(engine::EventLog::PathBeside(args.savePath));  // what the services would get
    eventLog.attach();
    if (display && !virtualTime)  // a page opens in the desktop's browser only while a person plays
        engine::Application::SetURLOpener(openWithDesktop);
    engine::AudioDevice::current().onPlay = [](const engine::AudioDevice::Played& p) {
        engine::Log::Info("sound: " + p.clip);
    };

#ifdef MERGE_CHEAT
    InitData::SetCheat(true);  // a developer build
#endif
    // The scenes are registered before scene 0 is asked for, and the hooks above are in place
    // before it loads.
    registerGameScenes(app.scenes());
    engine::SceneManager::LoadScene(0);

    if (windowed) {
        windowResult = engine::WindowPlayer::Run(app, windowOptions, [] { return g_interrupted.load(); });
    } else if (virtualTime) {
        // Frames run one by one so that a quit or a signal takes effect between them: with
        // --frames 5 and a quit during the second, the last three are skipped.
        for (long i = 0; i < args.frames && !app.quitRequested() && !g_interrupted; ++i) app.runFrames(1);
    } else {
        Terminal terminal;
        std::puts("The game is running. Press q to quit (Escape is the back key).");
        using clock = std::chrono::steady_clock;
        const auto frameLength = std::chrono::duration<double>(engine::App::kFrameSeconds);
        auto last = clock::now();
        while (!app.quitRequested() && !g_interrupted) {
            if (terminal.poll()) break;
            auto now = clock::now();
            // The game advances by the time that really passed since the last frame began, so a
            // slow frame is followed by a larger step. The first step is close to zero.
            app.frame(std::chrono::duration<double>(now - last).count());
            last = now;
            // The deadline counts from the frame's start, so its work is part of its length: 5 ms
            // of work in a 20 ms frame leaves about 15 ms of sleep. A deadline already past does
            // not sleep.
            std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(frameLength));
        }
    }
    // Checked after whichever loop ran. A failed start still shuts the App down, but exits with 1
    // in place of the window's result.
    if (!TestLoadJS::startupFailure().empty()) {
        std::fprintf(stderr, "%s\n", TestLoadJS::startupFailure().c_str());
        app.shutdown();
        return 1;
    }
    app.shutdown();
    engine::Log::Info("saved; goodbye");
    return windowResult;
}

/*
 * Forks a child that commits one numbered frame after another to a save, kills it with SIGKILL
 * after a partly random delay, then opens the file in the parent and checks that it holds one
 * whole frame. The child sends a frame number through a pipe only after that frame's commit, so
 * the last number read is the least the file must hold. Every value is derived from the frame
 * number, so a mix of two frames shows up as mismatches.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/ScratchFolder.h"

namespace {

constexpr int kBatch = 200;  // keys of each type written every frame, all carrying the frame number

// The child: a game that saves a whole batch each frame and reports each frame once it is committed.
[[noreturn]] void playUntilKilled(const std::string& save, int reportFd) {
    engine::Prefs prefs;
    if (!prefs.open(save).ok) _exit(2);
    // Longer than the parent's 20 s wait plus its kill delay, yet it ends a child whose parent is
    // gone.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int frame = 1; std::chrono::steady_clock::now() < giveUp; ++frame) {
        if (frame % 3 == 0) prefs.DeleteAll();  // a reset followed by the new values, in the same frame
        for (int k = 0; k < kBatch; ++k) {
            const std::string n = std::to_string(k);
            prefs.SetInt("int" + n, frame);
            prefs.SetFloat("float" + n, static_cast<float>(frame) + 0.5f);
            prefs.SetString("text" + n, "frame " + std::to_string(frame));
        }
        prefs.SetInt("frame", frame);
        if (!prefs.commit()) _exit(3);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
    _exit(0);
}

TEST(PrefsCrashTest, AKilledGameLeavesTheLastCommittedFrameWhole) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (const int baseDelayMs : {0, 3, 20, 90, 300}) {
        // Adds 0 to 24 ms, so a base of 20 kills somewhere from 20 to 44 ms and runs hit different
        // points of a commit.
        const int delayMs = baseDelayMs + static_cast<int>(rng() % 25);
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the first commit");
        ScratchFolder dir;
        const std::string save = dir.file("prefs.db");

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Leaves only by _exit or the kill, so the child never runs its copy of the
            // ScratchFolder destructor, which would delete the save under the parent.
            playUntilKilled(save, fds[1]);
        }
        ::close(fds[1]);

        pollfd ready{fds[0], POLLIN, 0};
        // poll leaves the number in the pipe for the loop below. An early exit of the child also
        // ends this wait; the status check then catches it.
        const bool started = poll(&ready, 1, 20000) == 1;
        if (started) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int reported = 0;
        for (int frame = 0; read(fds[0], &frame, sizeof frame) == sizeof frame;) reported = frame;
        ::close(fds[0]);
        ASSERT_TRUE(started) << "the child never committed a frame";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill";

        engine::Prefs prefs;
        const engine::Prefs::OpenResult result = prefs.open(save);
        ASSERT_TRUE(result.ok) << result.message;
        ASSERT_FALSE(result.recovered) << result.message;
        const int frame = prefs.GetInt("frame", -1);
        // The frame being reported when the kill came may already be in the file.
        EXPECT_TRUE(frame == reported || frame == reported + 1)
            << "frame " << frame << ", reported " << reported;
        EXPECT_EQ(prefs.keys().size(), 3u * kBatch + 1);
        int mismatches = 0;
        for (int k = 0; k < kBatch; ++k) {
            const std::string n = std::to_string(k);
            mismatches += prefs.GetInt("int" + n, -1) != frame;
            mismatches += std::bit_cast<std::uint32_t>(prefs.GetFloat("float" + n, -1.0f)) !=
                          std::bit_cast<std::uint32_t>(static_cast<float>(frame) + 0.5f);
            mismatches += prefs.GetString("text" + n) != "frame " + std::to_string(frame);
        }
        EXPECT_EQ(mismatches, 0) << "keys of another frame than " << frame;
    }
}

}  // namespace

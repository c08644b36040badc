#include "engine/files/DiskWorker.h"

#include "engine/base/Engine.h"
#include "engine/files/DiskFileStore.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::testing_support::TempFolder;

TEST(DiskWorker, RunsJobsInOrderOffTheFrameThreadAndAnswersOnALaterFrame) {
    engine::Engine engine;
    engine::DiskWorker worker(engine.GetDispatcher());
    const auto frameThread = std::this_thread::get_id();
    std::vector<int> ran; // written by the worker only, read after WaitIdle
    std::atomic<bool> offThread{true};
    std::vector<engine::Task<int>> tasks;
    for (int i = 0; i < 5; ++i)
        tasks.push_back(worker.Run<int>([&, i] {
            offThread = offThread && std::this_thread::get_id() != frameThread;
            ran.push_back(i);
            return i * 10;
        }));
    engine::Task<void> failing = worker.Run<void>([] { throw std::runtime_error("disk full"); });
    worker.WaitIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(offThread);
    EXPECT_FALSE(tasks[0].IsDone()) << "answers come through the frame dispatcher";
    engine.Tick();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tasks[static_cast<std::size_t>(i)].Result(), i * 10);
    ASSERT_TRUE(failing.IsDone());
    EXPECT_FALSE(failing.Succeeded());
}

TEST(DiskWorker, DestroyingItFinishesTheQueuedJobsAndDropsTheirAnswers) {
    engine::Engine engine;
    int ran = 0;
    engine::Task<void> last;
    {
        engine::DiskWorker worker(engine.GetDispatcher());
        for (int i = 0; i < 20; ++i)
            last = worker.Run<void>([&ran] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                ++ran;
            });
    }
    EXPECT_EQ(ran, 20);
    engine.Tick();
    EXPECT_FALSE(last.Succeeded());
}

// A process killed while its disk worker replaces the save leaves the old save or the new one, whole.
TEST(DiskWorker, AKillDuringTheWorkersWriteLeavesAWholeSave) {
    TempFolder folder;
    const std::filesystem::path save = folder.Path() / "save.json";
    const std::string older(64 * 1024, 'a');
    const std::string newer(64 * 1024, 'b');
    engine::DiskFileStore().WriteTextAtomic(save, older);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes the two saves in turn on its worker until it is killed.
            engine::Dispatcher dispatcher;
            engine::DiskFileStore files;
            engine::DiskWorker worker(dispatcher);
            for (int i = 0;; ++i) {
                auto written =
                    worker.Run<void>([&, i] { files.WriteTextAtomic(save, i % 2 == 0 ? newer : older); });
                worker.WaitIdle();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 2));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string left = engine::testing_support::ReadFile(save);
        EXPECT_TRUE(left == older || left == newer) << "round " << round << ": " << left.size() << " bytes";
    }
}

} // namespace

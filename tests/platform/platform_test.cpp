/*
 * Runs the platform layer against the real operating system: files go through a scratch folder,
 * and a forked child is listed and then ended by signal. The argument list and the installed
 * dialog handler outlast a single call, so the tests that set them finish by putting back a bare
 * program name and the built-in dialogs. The process priority is lowered and not raised again.
 * Failure is checked through return values, and a refused file replacement must also fill in its
 * error text.
 */
#include "platform/Filer.h"
#include "platform/Kommandolinje.h"
#include "platform/ScriptedDialoger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct FilerTest : ::testing::Test {
    // The folder name is fixed under the working directory, so two runs started from the same
    // place at once would delete each other's files.
    fs::path dir = fs::current_path() / "filer";
    void SetUp() override {
        // Cleared before each test, not after, because leftovers from an earlier run would spoil
        // the folder listings below.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
};

TEST_F(FilerTest, ReplaceFileSwapsContentsAndLeavesNoTemporaryFile) {
    const std::string target = (dir / "Kunde.KU2").string();
    std::string error;
    ASSERT_TRUE(ReplaceFile(target, Bytes("first"), error)) << error;
    ASSERT_TRUE(ReplaceFile(target, Bytes("second, longer"), error)) << error;
    EXPECT_EQ(Slurp(target), "second, longer");
    // Listing the whole folder finds a leftover temporary file whatever its name.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Kunde.KU2"});
}

TEST_F(FilerTest, FailedReplaceKeepsThePreviousFile) {
    const fs::path target = dir / "keep.ku2";
    std::ofstream(target, std::ios::binary) << "old";
    std::string error;
    // A folder in the way of the rename: the write fails and the old file stays.
    fs::create_directories(dir / "blocked.ku2" / "inner");
    EXPECT_FALSE(ReplaceFile((dir / "blocked.ku2").string(), Bytes("new"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReplaceFile((dir / "missing" / "x.ku2").string(), Bytes("new"), error));
    EXPECT_EQ(Slurp(target), "old");
    // Only keep.ku2 is a regular file here, as blocked.ku2 is a folder. A temporary file left in
    // this folder by a failed call would make the count 2.
    int count = 0;
    for (const auto& e : fs::directory_iterator(dir)) count += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(count, 1);
}

TEST_F(FilerTest, ReadWholeFileHonoursItsLimitAndNamesAsGiven) {
    std::ofstream(dir / "Data.txt", std::ios::binary) << "0123456789";
    std::string error;
    // The limit is inclusive: the ten bytes pass at 10 and are refused at 9.
    auto all = ReadWholeFile((dir / "Data.txt").string(), 10, error);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 10u);
    EXPECT_FALSE(ReadWholeFile((dir / "Data.txt").string(), 9, error).has_value());
    // The name must match in case, which holds only on a case-sensitive file system.
    EXPECT_FALSE(ReadWholeFile((dir / "DATA.TXT").string(), 100, error).has_value());
    EXPECT_TRUE(FileExists((dir / "Data.txt").string()));
    EXPECT_FALSE(FileExists((dir / "data.txt").string()));
    EXPECT_FALSE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists(""));
}

TEST(Kommandolinje, RunsWithWindowFollowsTheFirstTwoArguments) {
    struct Case {
        std::vector<std::string> args;
        bool withWindow;
    };
    // A first argument of only blanks counts as none. Otherwise the second must be exactly "1", so
    // " 1" gives no window.
    const std::vector<Case> cases = {
        {{"zantu"}, true},
        {{"zantu", "x.dat"}, false},
        {{"zantu", "x.dat", "1"}, true},
        {{"zantu", "x.dat", "2"}, false},
        {{"zantu", "x.dat", " 1"}, false},
        {{"zantu", "  "}, true},
        {{"zantu", "", "0"}, true},
    };
    for (const Case& c : cases) {
        SetProgramArgs(c.args);
        EXPECT_EQ(RunsWithWindow(), c.withWindow) << c.args.size() << " " << ParamStr(1) << "|" << ParamStr(2);
    }
    SetProgramArgs(std::vector<std::string>{"zantu"});
    EXPECT_EQ(TrimBlanks("\t x.dat \r"), "x.dat");
}

TEST(Dialoger, BuiltInOnesCancelAndScriptedOnesAnswerInOrder) {
    TFilDialog d{"Hent kunde", "Kunde (*.KU2)|*.KU2", "KU2", "old.KU2", ""};
    EXPECT_FALSE(AktiveDialoger().ExecuteOpen(d));
    EXPECT_EQ(d.FileName, "old.KU2");

    ScriptedDialoger s;
    // One queue serves both dialogs: open takes "a.KU2", then save takes the nullopt, which acts
    // as a cancel and leaves FileName alone.
    s.FilSvar = {std::string("a.KU2"), std::nullopt};
    InstallDialoger(&s);
    EXPECT_TRUE(AktiveDialoger().ExecuteOpen(d));
    EXPECT_EQ(d.FileName, "a.KU2");
    EXPECT_FALSE(AktiveDialoger().ExecuteSave(d));
    EXPECT_EQ(d.FileName, "a.KU2");
    ASSERT_EQ(s.AabneKald.size(), 1u);
    // The recorded call holds the dialog as it was on entry, before the answer replaced its name.
    EXPECT_EQ(s.AabneKald[0].FileName, "old.KU2");
    EXPECT_EQ(s.GemKald.size(), 1u);
    // The handler is a local object, so it must be uninstalled before it goes out of scope.
    InstallDialoger(nullptr);
    EXPECT_FALSE(AktiveDialoger().ExecuteOpen(d));
}

}  // namespace

#include "platform/System.h"

#include <csignal>
#include <cerrno>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(System, OwnProcessesAndProcessorInformation) {
    EXPECT_FALSE(ReadUserName().empty());
    EXPECT_GE(ProcessorCount(), 1);
#if defined(__x86_64__)
    EXPECT_EQ(ProcessorType(), 8664);
#endif

    // The child waits in pause until a signal ends it; _exit keeps it from running the test
    // program's own cleanup.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto list = ListOwnProcesses();
    auto has = [&](int pid) {
        return std::any_of(list.begin(), list.end(), [&](const TProces& p) { return p.Pid == pid; });
    };
    EXPECT_TRUE(has(::getpid()));
    EXPECT_TRUE(has(child));
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& a, auto& b) { return a.Pid < b.Pid; }));
    EXPECT_TRUE(TerminateOwnProcess(child));
    int status = 0;
    // Reaps the child and tells how it ended. Without the signal sent above, this wait would
    // block.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // To kill, 0 and -1 mean a whole process group and every reachable process, so neither may be
    // passed on.
    EXPECT_FALSE(TerminateOwnProcess(0));
    EXPECT_FALSE(TerminateOwnProcess(-1));
}

TEST(System, IdlePriorityIsTheLowest) {
    SetIdlePriority();
    // getpriority can return -1 as a valid priority, so errno must be cleared first to tell an
    // error from a value.
    errno = 0;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), 19);
    EXPECT_EQ(errno, 0);
}

}  // namespace

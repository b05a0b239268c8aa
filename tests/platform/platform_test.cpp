/*
 * Runs the platform layer against the real system: files in a scratch folder, command-line
 * arguments, file dialogs, and processes. The file tests provoke failures with blocked paths,
 * replaced write calls, a FIFO and leftover temporaries, then compare the folder's contents and
 * the error text. The write call, the program arguments and the installed dialogs are
 * process-wide, so tests that change them put them back. The process tests fork real children and
 * must collect them.
 */
#include "platform/Filer.h"
#include "platform/Kommandolinje.h"
#include "platform/ScriptedDialoger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The folder lies under the working directory and is emptied before each test, not after, so the
// files of the last run test remain for inspection.
struct FilerTest : ::testing::Test {
    fs::path dir = fs::current_path() / "filer";
    void SetUp() override {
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
    std::vector<std::string> names;
    // The folder is listed whole, hidden names included, so a temporary left under a dotted name
    // would show up as a second entry.
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Kunde.KU2"});
}

TEST_F(FilerTest, FailedReplaceKeepsThePreviousFile) {
    const fs::path target = dir / "keep.ku2";
    std::ofstream(target, std::ios::binary) << "old";
    std::string error;
    // A folder in the way of the rename: the write fails and the old file stays.
    fs::create_directories(dir / "blocked.ku2" / "inner");
    // A file cannot be renamed over a folder, so the new contents may be written in full and still
    // fail at the last step.
    EXPECT_FALSE(ReplaceFile((dir / "blocked.ku2").string(), Bytes("new"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReplaceFile((dir / "missing" / "x.ku2").string(), Bytes("new"), error));
    EXPECT_EQ(Slurp(target), "old");
    int count = 0;
    // Only keep.ku2 may be counted; a second regular file would be a temporary that a failed save
    // left behind.
    for (const auto& e : fs::directory_iterator(dir)) count += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(count, 1);
}

// The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9, not shortened.
// Names are matched with their case as given, and a folder does not count as an existing file.
TEST_F(FilerTest, ReadWholeFileHonoursItsLimitAndNamesAsGiven) {
    std::ofstream(dir / "Data.txt", std::ios::binary) << "0123456789";
    std::string error;
    auto all = ReadWholeFile((dir / "Data.txt").string(), 10, error);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 10u);
    EXPECT_FALSE(ReadWholeFile((dir / "Data.txt").string(), 9, error).has_value());
    EXPECT_FALSE(ReadWholeFile((dir / "DATA.TXT").string(), 100, error).has_value());
    EXPECT_TRUE(FileExists((dir / "Data.txt").string()));
    EXPECT_FALSE(FileExists((dir / "data.txt").string()));
    EXPECT_FALSE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists(""));
}

// Directory iteration has no defined order, so the names are sorted before they are compared with
// a list.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Write calls that fail the way a full disk does.
ssize_t FullAtOnce(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}
// Odd calls store up to three bytes and even calls fail. The counter lives on between saves, so a
// save that writes three bytes and then fails uses two calls and the next one again begins with a
// short write.
ssize_t FullAfterThreeBytes(int fd, const void* data, std::size_t n) {
    static int calls = 0;
    if (++calls % 2 == 1) return ::write(fd, data, std::min<std::size_t>(n, 3));
    errno = ENOSPC;
    return -1;
}
// A return of 0 is no error and sets no errno, so the writer needs a message of its own. One that
// merely tried again would never finish.
ssize_t StoresNothing(int, const void*, std::size_t) { return 0; }

// The first failing call's reason reaches the message, whatever runs after it;
// the file that was there stays and no temporary is left.
TEST_F(FilerTest, FailedWriteNamesItsFirstError) {
    struct Case {
        const char* name;
        FileWriteCall call;
        const char* reason;
        bool existing;
    };
    const Case cases[] = {
        {"full disk, new file", FullAtOnce, ": No space left on device", false},
        {"full disk, replaced file", FullAtOnce, ": No space left on device", true},
        {"full after a short write", FullAfterThreeBytes, ": No space left on device", false},
        {"a write that stores nothing", StoresNothing, ": the write stored no bytes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder: the second leaves its old Kunde.KU2 in place, and the
        // third expects no file at all.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path target = dir / "Kunde.KU2";
        if (c.existing) std::ofstream(target, std::ios::binary) << "old";
        SetFileWriteCall(c.call);
        std::string error;
        EXPECT_FALSE(ReplaceFile(target.string(), Bytes("new contents"), error));
        // The replacement is removed before the checks, so that no failing write call stays
        // installed for other code in the process.
        SetFileWriteCall(nullptr);
        EXPECT_EQ(error, target.string() + c.reason);
        // A failed save of a new file must leave nothing, and a failed replacement only the old
        // file.
        EXPECT_EQ(Names(dir), c.existing ? std::vector<std::string>{"Kunde.KU2"} : std::vector<std::string>{});
        if (c.existing) {
            EXPECT_EQ(Slurp(target), "old");
        }
        SetFileWriteCall(c.call);
        EXPECT_FALSE(AppendFile(target.string(), Bytes("new contents"), error));
        SetFileWriteCall(nullptr);
        EXPECT_EQ(error, target.string() + c.reason);
    }
}

// A save killed between its temporary and the rename leaves the temporary;
// the next save of the same file removes it, but not one of a running save,
// of another file or of the user's own.
TEST_F(FilerTest, NextSaveRemovesTheTemporariesOfKilledSaves) {
    // Gives a process number that was real but no longer runs. The wait is needed because an
    // exited child keeps its number until it is collected and could still look alive.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string d = std::to_string(dead);
    // The parent is a running process other than this one, so its number stands for another
    // program in the middle of a save.
    const std::string live = std::to_string(::getppid());
    // Only the first name should go: it has the right file name, a dead process number and the
    // exact shape. The others differ in one respect each: a live process, another file, no number,
    // or an extra ending.
    for (const std::string& n : std::vector<std::string>{".Kunde.KU2.tmp-" + d + "-a1B2c3", ".Kunde.KU2.tmp-" + live + "-a1B2c3",
                                 ".Andet.KU2.tmp-" + d + "-a1B2c3", ".Kunde.KU2.tmp-noter",
                                 ".Kunde.KU2.tmp-" + d + "-a1B2c3.gem"})
        std::ofstream(dir / n) << "x";
    std::string error;
    ASSERT_TRUE(ReplaceFile((dir / "Kunde.KU2").string(), Bytes("case"), error)) << error;
    std::vector<std::string> kept = {".Andet.KU2.tmp-" + d + "-a1B2c3", ".Kunde.KU2.tmp-" + d + "-a1B2c3.gem",
                                     ".Kunde.KU2.tmp-" + live + "-a1B2c3", ".Kunde.KU2.tmp-noter", "Kunde.KU2"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir), kept);
    EXPECT_EQ(Slurp(dir / "Kunde.KU2"), "case");
}

// Only regular files are read, and a FIFO is refused without waiting for a
// writer; a name holding a NUL byte is not cut at it.
TEST_F(FilerTest, OnlyRegularFilesUnderTheWholeNameAreRead) {
    std::ofstream(dir / "Kunde.KU2", std::ios::binary) << "case";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The NUL is added as a counted string, since a plain literal would end at it. Cut there, the
    // name would be that of the existing Kunde.KU2, and the reader would wrongly succeed.
    const std::string withNul = (dir / "Kunde.KU2").string() + std::string(1, '\0') + "x";
    struct Case {
        std::string path;
        const char* problem;
        std::string error;  // of the reader
    };
    // The short problem text and the reader's message differ on purpose: a path that runs through
    // a regular file is simply not found in the first, while the second gives the system's reason.
    // The NUL is shown as \0 in the message.
    const std::vector<Case> cases = {
        {(dir / "Kunde.KU2").string(), "", ""},
        {(dir / "fifo").string(), "not a regular file", (dir / "fifo").string() + ": not a regular file"},
        {dir.string(), "not a regular file", dir.string() + ": not a regular file"},
        {"/dev/null", "not a regular file", "/dev/null: not a regular file"},
        {withNul, "not found", (dir / "Kunde.KU2").string() + "\\0x: a file name cannot hold a NUL byte"},
        {(dir / "Kunde.KU2" / "x").string(), "not found",
         (dir / "Kunde.KU2" / "x").string() + ": Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileProblem(c.path), c.problem);
        EXPECT_EQ(FileExists(c.path), c.error.empty());
        std::string error;
        const auto bytes = ReadWholeFile(c.path, 100, error);
        EXPECT_EQ(bytes.has_value(), c.error.empty());
        if (!bytes) {
            EXPECT_EQ(error, c.error);
        }
    }
    std::string error;
    // Writing is held to the same rules. A name cut at the NUL would overwrite the existing file,
    // so its contents and the folder's names are checked afterwards.
    EXPECT_FALSE(ReplaceFile(withNul, Bytes("new"), error));
    EXPECT_FALSE(AppendFile(withNul, Bytes("new"), error));
    EXPECT_FALSE(AppendFile((dir / "fifo").string(), Bytes("new"), error));
    EXPECT_EQ(Slurp(dir / "Kunde.KU2"), "case");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"Kunde.KU2", "fifo"}));
}

// The window is used when the first argument after the program name is missing or blank, or when
// the second is exactly 1. Blanks are ignored in the first but not in the second, so " 1" runs
// without a window.
TEST(Kommandolinje, RunsWithWindowFollowsTheFirstTwoArguments) {
    struct Case {
        std::vector<std::string> args;
        bool withWindow;
    };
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
    // Puts the arguments back to the bare program name, so later tests do not see the last case's
    // values.
    SetProgramArgs(std::vector<std::string>{"zantu"});
    EXPECT_EQ(TrimBlanks("\t x.dat \r"), "x.dat");
}

TEST(Dialoger, BuiltInOnesCancelAndScriptedOnesAnswerInOrder) {
    TFilDialog d{"Hent kunde", "Kunde (*.KU2)|*.KU2", "KU2", "old.KU2", ""};
    EXPECT_FALSE(AktiveDialoger().ExecuteOpen(d));
    EXPECT_EQ(d.FileName, "old.KU2");

    ScriptedDialoger s;
    // Open and save take their answers from this one queue. The first call gets a.KU2, and the
    // second gets the empty answer, which counts as a cancel and leaves the file name alone.
    s.FilSvar = {std::string("a.KU2"), std::nullopt};
    InstallDialoger(&s);
    EXPECT_TRUE(AktiveDialoger().ExecuteOpen(d));
    EXPECT_EQ(d.FileName, "a.KU2");
    EXPECT_FALSE(AktiveDialoger().ExecuteSave(d));
    EXPECT_EQ(d.FileName, "a.KU2");
    ASSERT_EQ(s.AabneKald.size(), 1u);
    // The record holds the dialog as it was when called, so it shows old.KU2 even though the
    // answer has since replaced the name.
    EXPECT_EQ(s.AabneKald[0].FileName, "old.KU2");
    EXPECT_EQ(s.GemKald.size(), 1u);
    // The scripted object is local, so it must be uninstalled before it goes out of scope; the
    // built-in dialogs then cancel again.
    InstallDialoger(nullptr);
    EXPECT_FALSE(AktiveDialoger().ExecuteOpen(d));
}

}  // namespace

#include "platform/System.h"

#include <csignal>
#include <algorithm>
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

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sleeps until a signal ends it, so it is sure to be running when the list is taken.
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
    // Waits for the child to end and collects it. The status then shows that SIGTERM ended it, not
    // a normal exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // For the system's kill call, 0 means the whole process group and -1 every process the user
    // may signal, so these must be refused before they get that far.
    EXPECT_FALSE(TerminateOwnProcess(0));
    EXPECT_FALSE(TerminateOwnProcess(-1));
}

TEST(System, IdlePriorityIsTheLowest) {
    SetIdlePriority();
    // getpriority can return -1 as a real value, so errno is cleared first and checked afterwards
    // to tell an error from a result. The value 19 is the weakest priority on Linux.
    errno = 0;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), 19);
    EXPECT_EQ(errno, 0);
}

}  // namespace

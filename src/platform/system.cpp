/*
 * Answers questions about the user, the machine and the running processes through libc calls and
 * /proc. Listing and terminating both go by the owner of a process's /proc folder, so they reach
 * only processes of the effective user. A query that fails gives an empty, zero or false result,
 * or a count of one processor.
 */
#include "platform/System.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <fstream>

std::string ReadUserName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
    if (const char* u = std::getenv("USER")) return u;
    return {};
}

void SetIdlePriority() { ::setpriority(PRIO_PROCESS, 0, 19); }

std::vector<TProces> ListOwnProcesses() {
    std::vector<TProces> list;
    DIR* proc = ::opendir("/proc");
    if (!proc) return list;
    const uid_t me = ::geteuid();
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Keeps the folders named by a number; the upper bound makes the later cast to int
        // lossless.
        if (!end || *end != '\0' || pid <= 0 || pid > INT_MAX) continue;
        const std::string dir = std::string("/proc/") + e->d_name;
        struct stat st {};
        // A process may end between readdir and stat; it is then left out.
        if (::stat(dir.c_str(), &st) != 0 || st.st_uid != me) continue;
        char buf[4096];
        const ssize_t n = ::readlink((dir + "/exe").c_str(), buf, sizeof buf - 1);
        std::string name;
        if (n > 0) {
            // readlink writes no terminating zero, so the length comes from n.
            name.assign(buf, static_cast<std::size_t>(n));
        } else {
            std::ifstream comm(dir + "/comm");
            std::getline(comm, name);
        }
        list.push_back({static_cast<int>(pid), name});
    }
    ::closedir(proc);
    std::sort(list.begin(), list.end(), [](const TProces& a, const TProces& b) { return a.Pid < b.Pid; });
    return list;
}

int OwnProcessId() { return static_cast<int>(::getpid()); }

bool TerminateOwnProcess(int pid) {
    // kill takes zero and negative numbers as process groups, so they stop here.
    if (pid <= 0 || pid == OwnProcessId()) return false;
    struct stat st {};
    const std::string dir = "/proc/" + std::to_string(pid);
    if (::stat(dir.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return false;
    return ::kill(pid, SIGTERM) == 0;
}

int ProcessorCount() {
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int ProcessorType() {
    utsname u {};
    if (::uname(&u) != 0) return 0;
    const std::string m = u.machine;
    if (m == "x86_64") return 8664;
    // Matches "i386" as well as "i686".
    if (m.size() == 4 && m[0] == 'i' && m.substr(2) == "86") return 586;
    return 0;
}

// Stand-ins for the operating-system calls of the window: the user's name,
// the idle priority, the user's own processes and the processor information.
#pragma once

#include <string>
#include <vector>

// The logged-on user's name; empty when the system knows none.
std::string ReadUserName();

// Lowers the whole process to the lowest scheduling priority, so that a
// calculation yields to every other program.
void SetIdlePriority();

struct TProces {
    int Pid;
    std::string ExeName;  // the executable's path as the system gives it, or its name
};
// The running processes of the current user, in process-id order.
std::vector<TProces> ListOwnProcesses();
// This program's own process id.
int OwnProcessId();
// Ends one of the user's own processes; false when it cannot.
bool TerminateOwnProcess(int pid);

int ProcessorCount();
// The processor type number the system information shows (8664 for
// x86-64, 586 for 32-bit x86, 0 for others).
int ProcessorType();
